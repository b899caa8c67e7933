// ProcessCardTransaction3: a developer's window that posts one test
// payment to the payment portal as a form (settings "PaymentPortalAddress",
// "PaymentPortalTranscenterID", "PaymentPortalGatewayID"), tells each step
// in a message and closes by itself. The order is CardInvoiceNo and a
// random suffix, the amount DECIMALVARIABLE. It opens only where the
// installation's "DeveloperWindows" setting is 1, and writes no record.
#include <random>
#include <string>

#include "cards/GatewayTestWindows.h"
#include "frame/OneStepWindow.h"
#include "platform/data/Levels.h"
#include "platform/kits/HttpsRequest.h"
#include "platform/kits/SiblingStore.h"
#include "platform/runtime/CardGlobals.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace ProcessCardTransaction3Internal {

constexpr std::size_t ReplyWidth = 2000;

int randomNumber(int low, int high) {
  std::random_device device;
  return std::uniform_int_distribution<int>(low, high)(device);
}

// The portal's fields, in the order the payment control was given them;
// a field given twice keeps its later value.
std::string paymentForm(const std::string& transcenter, const std::string& gateway) {
  char suffix[8];
  std::snprintf(suffix, sizeof suffix, "%04d", randomNumber(1, 9999));
  const std::pair<const char*, std::string> fields[] = {
      {"transcenter_id", transcenter},
      {"gateway_id", gateway},
      {"operation_type", "auth"},
      {"order_id", CLIP(CardInvoiceNo.view()) + "-" + suffix},
      {"total", Decimal(DECIMALVARIABLE).rounded(2).toString(2)},
      {"billing_street1", "123 Test Street"},
      {"shipping_street", "123 Test Street"},
      {"owner_street", "123 Test Street"},
      {"name_on_card", "Testing Account"},
      {"billing_zip", "19130"},
      {"owner_name", "Teating Account"}};
  std::string form;
  for (const auto& [name, value] : fields) form += (form.empty() ? "" : "&") + std::string(name) + "=" + PercentEncoded(value);
  return form;
}

class ThisWindow : public OneStepWindow {
public:
  explicit ThisWindow(Window& window) : OneStepWindow("ProcessCardTransaction3", window) {}

protected:
  void runStep() override { pay(); }

private:
  void pay() {
    std::string file = SetUpIniFile();
    auto setting = [&](const char* entry, const char* fallback) { return CLIP(GETINI("Blenmar Korvane", entry, fallback, file)); };
    HttpsRequest request;
    request.url = setting("PaymentPortalAddress", "");
    std::string body = paymentForm(setting("PaymentPortalTranscenterID", "9353"),
                                   setting("PaymentPortalGatewayID", "5e2f7b14-c0a6-4b83-9d15-63fa08e2c7b9"));
    request.body = body;
    request.headers = {"Content-Type: application/x-www-form-urlencoded"};
    request.caBundle = setting("CardCABundle", "");
    request.resolve = ResolveListOf(setting("CardServerResolve", ""));
    request.connectSeconds = 5;
    HttpsAnswer answer = SendHttps(request);
    MESSAGE("Finished . . . DoCCPayment");
    std::string reply = answer.sent ? answer.body.substr(0, ReplyWidth) : answer.errorText;
    MESSAGE("Finished . . . get_auth_response");
    MESSAGE("XMLResponse=" + reply);
    MESSAGE("Done . . . ");
  }

};

}  // namespace ProcessCardTransaction3Internal

void ProcessCardTransaction3() {
  using namespace ProcessCardTransaction3Internal;
  if (!GatewayTestWindowsAllowed()) return;
  Window form("zunar$zunarcc", "ProcessCardTransaction3$WINDOW");
  ThisWindow manager(form);
  manager.Run();
}

KV_EXPORTED_PROCEDURE(ProcessCardTransaction3);

}  // namespace kv
