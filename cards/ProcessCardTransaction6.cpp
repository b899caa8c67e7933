// ProcessCardTransaction6: the card window of the virtual-terminal gateway
// (card processor 6). As soon as the window is drawn it asks the gateway to
// start a modal credit sale for the amount (a JSON request with the
// company's bearer token) and shows the gateway's reply; the user closes
// the window. No payment is recorded, so REPORTFILTER stays empty.
//
// Settings (docs/payments.md): "VirtualTerminalAddress" (the API's base
// address, ".../virtualterminal/v1"), "VirtualTerminalOrganisationID",
// "VirtualTerminalToken" (the API token, sealed as the mail password is),
// "VirtualTerminalPageAddress"; the card processor's CA bundle and resolve
// list. The token reaches no trace or log.
#include <nlohmann/json.hpp>

#include <random>
#include <string>

#include "cards/ExpressCardTransaction.h"
#include "frame/FrameWindowManager.h"
#include "platform/data/Levels.h"
#include "platform/kits/HttpsRequest.h"
#include "platform/kits/MailSettings.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace ProcessCardTransaction6Internal {

constexpr const char* Section = "Blenmar Korvane";
constexpr std::size_t ExternalIDLength = 16;
constexpr std::size_t ReplyWidth = 5000;
constexpr std::size_t RequestWidth = 3000;

struct VirtualTerminalSettings {
  std::string address, organisationID, token, caBundle;
  std::vector<std::string> resolve;
  long replySeconds = 60;
};

VirtualTerminalSettings readSettings() {
  std::string file = SetUpIniFile();
  auto setting = [&](const char* entry, const char* fallback = "") {
    return CLIP(GETINI(Section, entry, fallback, file));
  };
  VirtualTerminalSettings s;
  s.address = setting("VirtualTerminalAddress");
  s.organisationID = setting("VirtualTerminalOrganisationID");
  s.token = OpenMailPassword(setting("VirtualTerminalToken")).value_or("");
  s.caBundle = setting("CardCABundle");
  s.resolve = ResolveListOf(setting("CardServerResolve"));
  s.replySeconds = SecondsSetting(setting("CardServerReplySeconds"), s.replySeconds);
  return s;
}

// A fresh identifier of letters and digits for each request.
std::string externalID() {
  static const char* characters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::random_device random;
  std::string id;
  for (std::size_t i = 0; i < ExternalIDLength; ++i) id += characters[random() % 36];
  return id;
}

// The start request: the amount written with its two places, as a number.
std::string startRequest(const Decimal& amount) {
  constexpr const char* AmountMark = "\"@BASEAMOUNT@\"";
  nlohmann::ordered_json request;
  request["TRANSACTIONTYPE"] = "CreditSale";
  request["METHOD"] = "modal";
  request["FIELDS"]["BASEAMOUNT"] = "@BASEAMOUNT@";
  request["FIELDS"]["EXTERNALTRANID"] = externalID();
  std::string text = request.dump();
  text.replace(text.find(AmountMark), std::string(AmountMark).size(), amount.rounded(2).toString(2));
  return text.substr(0, RequestWidth);
}

class ThisWindow : public FrameWindowManager {
public:
  ThisWindow(Window& window, const ExpressCardCall& call)
      : FrameWindowManager("ProcessCardTransaction6"), Form(window), Call(call) {}

  int Init() override {
    if (int level = InitFrame()) return level;
    OpenFrameWindow(Form);
    for (const char* note : {"?PageNote", "?PageNote2", "?PageNote3"}) Form[note].text = "";
    Form["?PageCancel"].hidden = true;
    return Level::Benign;
  }

  int TAKEWINDOWEVENT() override {
    if (EVENT() == Event::OpenWindow) start();
    return FrameWindowManager::TAKEWINDOWEVENT();
  }

private:
  void start() {
    VirtualTerminalSettings s = readSettings();
    HttpsRequest request;
    request.url = s.address + "/orgs/" + s.organisationID + "/transactions/start";
    std::string body = startRequest(Call.Amount);
    request.body = body;
    request.headers = {"Content-Type: application/json", "Authorization: Bearer " + s.token, "Pragma: no-cache"};
    request.caBundle = s.caBundle;
    request.resolve = s.resolve;
    request.transferSeconds = s.replySeconds;
    HttpsAnswer answer = SendHttps(request);
    if (!answer.sent) {
      MESSAGE(NotPostedMessage(answer.errorNumber, answer.errorText));
      return;
    }
    MESSAGE(CLIP(answer.body.substr(0, ReplyWidth)));
  }

  Window& Form;
  const ExpressCardCall& Call;
};

}  // namespace ProcessCardTransaction6Internal

void ProcessCardTransaction6(const ExpressCardCall& call) {
  using namespace ProcessCardTransaction6Internal;
  Window form("zunar$zunarcc", "ProcessCardTransaction5$WINDOW");
  ThisWindow manager(form, call);
  manager.Run();
  REPORTFILTER = "";
}

namespace ProcessCardTransaction6Internal {

// Called by name, with no arguments: a sale of nothing.
void registered() { ProcessCardTransaction6(ExpressCardCall{}); }

}  // namespace ProcessCardTransaction6Internal

static const ProcedureRegistration processCardTransaction6Registration{
    "ProcessCardTransaction6", ProcedureKind::Exported, &ProcessCardTransaction6Internal::registered};

}  // namespace kv
