// PostToUrl: a developer's window that posts any XML text to an HTTPS
// address, as the XML gateway's client posts (ExpressGateway.h), and shows
// the reply; "Create a Payment Account" fills in a test request for the
// gateway's test services with the test credentials and posts it. It opens
// only where the installation's "DeveloperWindows" setting is 1, and writes
// no record.
//
// Test settings (docs/payments.md), defaulting to the gateway's
// certification values: "ExpressTestAccountID", "ExpressTestAccountToken",
// "ExpressTestAcceptorID", "ExpressTestCardNumber" (no default).
#include <string>

#include "cards/GatewayTestWindows.h"
#include "frame/FrameWindowManager.h"
#include "platform/data/Levels.h"
#include "platform/expression/Bindings.h"
#include "platform/kits/ExpressGateway.h"
#include "platform/kits/HttpsRequest.h"
#include "platform/kits/CardDeviceClient.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace PostToUrlInternal {

// Three buffers carry a posting: the address and the text go out of PostURL and PostData, and the
// reply comes back in ReturnedData. They are bound to names for the window, so a request can be
// typed by hand, or createPaymentAccount fills both and goes through the same post().
class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("PostToUrl"), Form(window) {
    // Bound in the constructor so that Names is complete when Init hands it to OpenFrameWindow.
    Names.bindVariable("LOC:PostURL", PostURL);
    Names.bindVariable("LOC:POSTDATA", PostData);
    Names.bindVariable("LOC:RETURNEDDATA", ReturnedData);
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    OpenFrameWindow(Form, &Names);
    SetUpResizer();
    // Both buttons depend on these settings: createPaymentAccount for the address, namespace and
    // application values, post() for the certificate bundle and the name resolution.
    Settings = InstallationExpressSettings();
    return Level::Benign;
  }

  int TAKEACCEPTED() override {
    if (int level = FrameWindowManager::TAKEACCEPTED()) return level;
    if (ACCEPTED() == Form.number("?PostButton")) post();
    else if (ACCEPTED() == Form.number("?CreateAccount")) createPaymentAccount();
    return Level::Benign;
  }

private:
  void createPaymentAccount() {
    std::string setup = SetUpIniFile();
    // The fallback stands in where the set-up file lacks the entry; CLIP cuts trailing blanks
    // before the value enters the XML.
    auto setting = [&](const char* entry, const char* fallback) { return CLIP(GETINI("Blenmar Korvane", entry, fallback, setup)); };
    // Replaces whatever address the user had typed.
    PostURL = ExpressURL(Settings, ExpressService::Services, true);
    // Values that come from settings pass through EscapeXml, so that a character such as "&" or
    // "<" in them cannot break the document; the fixed texts need no escaping.
    std::string lines[] = {
        "<PaymentAccountCreate xmlns=\"" + EscapeXml(ExpressNamespace(Settings, ExpressService::Services)) + "\">",
        "<Credentials>",
        "<AccountID>" + EscapeXml(setting("ExpressTestAccountID", "2736859")) + "</AccountID>",
        "<AccountToken>" +
            EscapeXml(setting("ExpressTestAccountToken",
                              "A7E19B0C52F8D46E3B9A07C1E85D2F60B4C9A13E7D0F58B26C94E1A07B3D5F82C6E09A1B")) +
            "</AccountToken>",
        "<AcceptorID>" + EscapeXml(setting("ExpressTestAcceptorID", "6140253")) + "</AcceptorID>",
        "</Credentials>",
        "<Application>",
        "<ApplicationID>" + EscapeXml(Settings.applicationID) + "</ApplicationID>",
        "<ApplicationName>Korvane</ApplicationName>",
        "<ApplicationVersion>" + EscapeXml(Settings.applicationVersion) + "</ApplicationVersion>",
        "</Application>",
        "<Address>", "<BillingAddress1></BillingAddress1>", "<BillingZipcode></BillingZipcode>", "</Address>",
        "<Card>",
        "<CardNumber>" + EscapeXml(setting("ExpressTestCardNumber", "")) + "</CardNumber>",
        "<ExpirationMonth>12</ExpirationMonth>", "<ExpirationYear>25</ExpirationYear>", "</Card>",
        "<PaymentAccount>", "<PaymentAccountType>0</PaymentAccountType>",
        "<PaymentAccountReferenceNumber>1234</PaymentAccountReferenceNumber>", "</PaymentAccount>",
        "</PaymentAccountCreate>"};
    std::string text;
    // The line break goes between lines only: text is still empty at the first one, so the request
    // does not start with a blank line.
    for (const std::string& line : lines) text += (text.empty() ? "" : "\r\n") + line;
    PostData = text;
    DISPLAY();
    post();
  }

  void post() {
    // Emptied and redrawn before sending, so that a failed posting does not leave the previous
    // reply on view as if it were the new one.
    ReturnedData = "";
    DISPLAY();
    HttpsRequest request;
    request.url = CLIP(PostURL.view());
    // PostData is a fixed-length field padded with blanks; clipping keeps the padding out of the
    // request.
    std::string body = CLIP(PostData.view());
    request.body = body;
    request.headers = {"Content-Type: text/xml", "Pragma: no-cache"};
    request.caBundle = Settings.caBundle;
    request.resolve = Settings.resolve;
    HttpsAnswer answer = SendHttps(request);
    // With no answer the user gets the error number and text, and the status text keeps what it
    // showed before.
    if (!answer.sent) {
      MESSAGE(NotPostedMessage(answer.errorNumber, answer.errorText));
      return;
    }
    // Counts the reply as received, before ShownReplyText prepares it for display.
    Form["?StatusText"].text = "Downloaded " + std::to_string(answer.body.size()) + " bytes";
    ReturnedData = ShownReplyText(answer.body);
    DISPLAY();
    // Read from the field and not from the answer, so the values in the message come from the text
    // the window shows, at most 5000 characters of it.
    ExpressResponse reply = ReadExpressResponse(CLIP(ReturnedData.view()));
    // A vertical bar starts a new line in a MESSAGE text, so the four values stand one below the
    // other.
    MESSAGE("ExpressResponseCode=" + reply.EXPRESSRESPONSECODE + "|PaymentAccountID=" + reply.PAYMENTACCOUNTID +
            "|PaymentAccountReferenceNumber=" + reply.PAYMENTACCOUNTREFERENCENUMBER +
            "|PaymentBrand=" + reply.PAYMENTBRAND);
  }

  Window& Form;
  Bindings Names;
  ExpressSettings Settings;
  STRING<100> PostURL;
  STRING<3000> PostData;
  STRING<5000> ReturnedData;
};

}  // namespace PostToUrlInternal

void PostToUrl() {
  using namespace PostToUrlInternal;
  // Tested before the window is built, so a refused user sees only the message.
  if (!GatewayTestWindowsAllowed()) return;
  Window form("zunar$zunarcc", "PostToUrl$WINDOW");
  ThisWindow manager(form);
  manager.Run();
}

KV_EXPORTED_PROCEDURE(PostToUrl);

}  // namespace kv
