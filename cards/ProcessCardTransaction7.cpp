// ProcessCardTransaction7: the card window of the OAuth 2 payment service
// "Deluxe Payments" (card processor 7). When the window opens it obtains an
// access token by the client-credentials grant, the company's merchant
// number as client ID and its sealed processor key as client secret, and
// its status line says whether the service took them. No payment is
// recorded, so REPORTFILTER stays empty.
//
// Settings (docs/payments.md): "OAuthTokenHost" (the token host; the token
// address is "https://" host "/secservices/oauth2/v2/token"),
// "OAuthPartnerID" (the partner identifier), the card processor's CA
// bundle and resolve list. Neither the secret nor the token reaches a
// trace, a log or the screen.
#include <string>

#include "cards/ExpressCardTransaction.h"
#include "frame/CompanySetUp.h"
#include "frame/FrameWindowManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/kits/HttpsRequest.h"
#include "platform/kits/MailSettings.h"
#include "platform/kits/OAuthClient.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace ProcessCardTransaction7Internal {

constexpr const char* Section = "Blenmar Korvane";
constexpr const char* ServiceName = "Deluxe Payments";
constexpr const char* Scope = "mulesoft_scope";
constexpr const char* TokenPath = "/secservices/oauth2/v2/token";

class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("ProcessCardTransaction7"), Form(window) {}

  int Init() override {
    if (int level = InitFrame()) return level;
    OpenFrameWindow(Form);
    Form.icon = "cc.ico";
    for (const char* note : {"?PageNote", "?PageNote2", "?PageNote3"}) Form[note].text = "";
    Form["?PageCancel"].hidden = true;
    return Level::Benign;
  }

  int TAKEWINDOWEVENT() override {
    if (EVENT() == Event::OpenWindow) signIn();
    return FrameWindowManager::TAKEWINDOWEVENT();
  }

private:
  void signIn() {
    std::string file = SetUpIniFile();
    auto setting = [&](const char* entry) { return CLIP(GETINI(Section, entry, "", file)); };
    OAuthTokenRequest request;
    bool opened = !IsOpen(SYSTEMS);
    if (opened) OPEN(SYSTEMS);
    bool read = ReadCompanySetUpRecord() == SetUpRecord::Read;
    if (read) {
      request.clientID = CLIP(SYS.MERCHANTNO.view());
      request.clientSecret = OpenMailPassword(CLIP(SYS.CardMerchantKey.view())).value_or("").substr(0, 100);
    }
    if (opened) CLOSE(SYSTEMS);
    request.tokenURL = "https://" + setting("OAuthTokenHost") + TokenPath;
    request.scope = Scope;
    request.caBundle = setting("CardCABundle");
    request.resolve = ResolveListOf(setting("CardServerResolve"));
    PartnerID = setting("OAuthPartnerID");
    OAuthToken token = read ? RequestClientCredentialsToken(request) : OAuthToken{false, "", "", "the company set-up cannot be read"};
    AccessToken = token.accessToken;
    Form["?PageNote"].text = token.granted ? std::string(ServiceName) + " accepted this company's credentials."
                                           : std::string(ServiceName) + " did not sign this company in: " + token.failure;
    DISPLAY();
  }

  Window& Form;
  std::string PartnerID;
  std::string AccessToken;  // in memory only, for the payment exchange
};

}  // namespace ProcessCardTransaction7Internal

// The payment exchange after the token is not built yet: the call's amount
// and links wait for it.
void ProcessCardTransaction7(const ExpressCardCall&) {
  using namespace ProcessCardTransaction7Internal;
  Window form("zunar$zunarcc", "ProcessCardTransaction5$WINDOW");
  ThisWindow manager(form);
  manager.Run();
  REPORTFILTER = "";
  GLOBALRESPONSE = manager.Response;
}

namespace ProcessCardTransaction7Internal {

void registered() { ProcessCardTransaction7(ExpressCardCall{}); }

}  // namespace ProcessCardTransaction7Internal

static const ProcedureRegistration processCardTransaction7Registration{
    "ProcessCardTransaction7", ProcedureKind::Exported, &ProcessCardTransaction7Internal::registered};

}  // namespace kv
