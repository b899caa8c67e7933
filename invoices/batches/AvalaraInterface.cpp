// AvalaraInterface: "Communicating with Avalara", the client of the
// sales-tax service. Its one parameter, the action, comes in REPORTFILTER:
// the invoice form asks "ARInvB" (the tax of the unposted invoice), the
// batch list "VoidARInvB" when it deletes an invoice that carries the
// service's tax document, the voiding window "VoidARInv"; the other words
// are "ARInv", "CommitARInvB", "CommitARInv", "UncommitARInvB",
// "UncommitARInv", "UnvoidARInvB" and "UnvoidARInv". (The commit after a
// posting runs the same exchange without the window.)
//
// The window opens, the requests of the action go out, and the window shows
// the last request (the service's address, the header lines with the
// credentials masked, and the body) and what the service returned, until
// the user closes it. Each failure is told in a message as it happens. For
// "ARInvB" the tax and the code the service returned are left for the
// invoice form in its shared values.
#include <optional>
#include <string>

#include "frame/CompanySetUp.h"
#include "frame/FrameWindowManager.h"
#include "invoices/batches/TaxServiceExchange.h"
#include "invoices/entry/InvoiceEntryShared.h"
#include "platform/data/OpenedFor.h"
#include "platform/data/RelationManager.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/expression/Bindings.h"
#include "platform/kits/TaxServiceClient.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace AvalaraInterfaceInternal {

class ThisWindow : public FrameWindowManager {
public:
  ThisWindow(Window& window, std::string action)
      : FrameWindowManager("AvalaraInterface"), Client(window), Action(std::move(action)) {
    Names.bindVariable("LOC:PostURL", LOC.PostURL);
    Names.bindVariable("LOC:POSTDATA", LOC.POSTDATA);
    Names.bindVariable("LOC:HEADERDATA", LOC.HEADERDATA);
    Names.bindVariable("LOC:RETURNEDDATA", LOC.RETURNEDDATA);
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    // The exchange writes the tax it gets into the invoice: without its
    // files the window does not open (the failed open was told).
    files_.emplace({&RELATE::ARCUST, &RELATE::ARDETB, &RELATE::ARINV, &RELATE::ARINVB});
    if (!files_->opened()) return Level::Notify;
    OpenFrameWindow(Client, &Names);
    AddItem(window->number("?CLOSE"), RequestCancelled);
    ApplyUserFont();
    AlertFrameKeys();
    SetUpHelp("AvalaraInterface");
    exchange();
    return Level::Benign;
  }

  int Kill() override {
    int level = FrameWindowManager::Kill();
    files_.reset();
    return level;
  }

private:
  // The action's requests, shown as they went; the form's values from the
  // answer of "ARInvB".
  void exchange() {
    TaxServiceExchange service(TaxServiceClient(ReadTaxServiceSettings(SetUpIniFile())),
                               [](const std::string& text, const std::string& title) {
                                 MESSAGE(text, title, Icon::Asterisk);
                               });
    LOC.HEADERDATA = service.headerData();
    service.run(Action);
    LOC.PostURL = service.postURL();
    LOC.POSTDATA = service.postData();
    LOC.RETURNEDDATA = service.returnedData();
    if (Action == "ARInvB") {
      InvoiceEntryShared& shared = SharedInvoiceEntry();
      if (service.returnedTax()) {
        shared.ServiceTaxAmount = *service.returnedTax();
        shared.ServiceTaxReturned = true;
      }
      if (!service.returnedCode().empty()) shared.ServiceTaxTransactionCode = service.returnedCode();
    }
    DISPLAY();
  }

  Window& Client;
  std::string Action;
  Bindings Names;
  struct {
    STRING<200> PostURL;
    STRING<65535> POSTDATA;
    STRING<500> HEADERDATA;
    STRING<65535> RETURNEDDATA;
  } LOC;
  std::optional<OpenedFor> files_;
};

}  // namespace AvalaraInterfaceInternal

void AvalaraInterface() {
  using namespace AvalaraInterfaceInternal;
  std::string action = CLIP(REPORTFILTER.view());
  Window Client("zunar$zunarinv", "AVALARAINTERFACE$QUICKWINDOW");
  ThisWindow manager(Client, action);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(AvalaraInterface);

}  // namespace kv
