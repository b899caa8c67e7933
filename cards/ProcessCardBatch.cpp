// ProcessCardBatch: the window "Credit Card Batch Summary", which asks the
// processor of card-processor setting 1 for the summary of its open card
// batch when it opens, shows the counts and amounts, and closes the batch
// with "Close Batch". The close request sends back the batch number and the
// amount texts exactly as the summary gave them.
#include <optional>
#include <string>

#include "frame/CompanySetUp.h"
#include "frame/FrameWindowManager.h"
#include "platform/data/Levels.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/expression/Bindings.h"
#include "platform/kits/CardDeviceClient.h"
#include "platform/runtime/CardGlobals.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace ProcessCardBatchInternal {

// Controls of the window "ProcessCardBatch$WINDOW".
constexpr int CloseBatchButton = 1;
constexpr int CloseButton = 19;
constexpr int HelpButton = 20;

// Goes as the Memo element into both the summary request and the close request.
constexpr const char* Memo = "Blenmar POS Module Ver 1.7.1";
// Amount texts are cut to this width before they are parsed and before they are kept for the
// close, so the figure shown and the text sent back come from the same characters. "1234567.89"
// has exactly 10 and passes whole.
constexpr std::size_t AmountTextWidth = 10;
constexpr const char* ServerNotFound =
    "|No Processing Servers found.|||1. Check your Internet Connection.||2. Make sure DSIClientX has been "
    "installed on this computer.||3. Check your firewall, port 9000 may be blocked.|";

class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("ProcessCardBatch"), Form(window) {
    RemembersPosition = true;
    Names.bindVariable("BATCHITEMCOUNT", BatchItemCount);
    Names.bindVariable("NETBATCHTOTAL", NetBatchTotal);
    // The index ties each pair to Kinds: 0 is CreditPurchase, 1 CreditReturn, 2 DebitPurchase, 3
    // DebitReturn. A change of order here needs the same change there, or figures appear under the
    // wrong heading.
    Names.bindVariable("CREDITPURCHASECOUNT", Counts[0]);
    Names.bindVariable("CREDITPURCHASEAMOUNT", Amounts[0]);
    Names.bindVariable("CREDITRETURNCOUNT", Counts[1]);
    Names.bindVariable("CREDITRETURNAMOUNT", Amounts[1]);
    Names.bindVariable("DEBITPURCHASECOUNT", Counts[2]);
    Names.bindVariable("DEBITPURCHASEAMOUNT", Amounts[2]);
    Names.bindVariable("DEBITRETURNCOUNT", Counts[3]);
    Names.bindVariable("DEBITRETURNAMOUNT", Amounts[3]);
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    OpenFrameWindow(Form, &Names);
    // Stays disabled until readSummary has found something to close, so a summary that fails
    // leaves no way to send a close request without a batch number.
    Form[CloseBatchButton].disabled = true;
    ApplyUserFont();
    AlertFrameKeys();
    SetUpHelp("ProcessCardBatch");
    return Level::Benign;
  }

  int TAKEWINDOWEVENT() override {
    // The summary is read before the base class handles the opening.
    if (EVENT() == Event::OpenWindow) readSummary();
    return FrameWindowManager::TAKEWINDOWEVENT();
  }

  int TAKEACCEPTED() override {
    if (int level = FrameWindowManager::TAKEACCEPTED()) return level;
    if (ACCEPTED() == CloseBatchButton) closeBatch();
    else if (ACCEPTED() == CloseButton) POST(Event::CloseWindow);
    else if (ACCEPTED() == HelpButton) PRESSKEY(KeyCode::F1);
    return Level::Benign;
  }

private:
  // Asks for the servers first, then for the summary, and fills the bound members from the reply.
  // Values that do not parse become zero, so a reply without usable figures leaves the button
  // disabled.
  void readSummary() {
    ReadCompanySetUpOpening();
    // The set-up record must be read, and the operator taken from it, before request() is called,
    // because both go into the document it builds.
    CardOperatorID = CardOperatorOf(SYS.CardMerchantKey.view());
    client_.SetConnectTimeout(5);
    std::string config = client_.ServerIPConfig(client_.settings().creditHosts, 0);
    if (ExtractReplyValue(config, "CmdStatus") != "Success") {
      MESSAGE(ServerNotFound, "Server Not Found", Icon::Asterisk);
      return;
    }
    std::string reply = client_.ProcessTransaction(request(false), 1, "", "");
    // Kept for closeBatch, which has to name the batch this summary described.
    batchNo_ = ExtractReplyValue(reply, "BatchNo").substr(0, 6);
    BatchItemCount = count(ExtractReplyValue(reply, "BatchItemCount"));
    // The text is kept beside the number because the close request repeats the text, not the
    // number formatted anew.
    netText_ = ExtractReplyValue(reply, "NetBatchTotal").substr(0, AmountTextWidth);
    NetBatchTotal = amount(netText_);
    // The net total alone would not do: one sale of 20.00 and one return of 20.00 net to zero, yet
    // the item count of 2 shows there is a batch to close.
    bool anything = BatchItemCount != 0 || Decimal(NetBatchTotal).sign() != 0;
    for (std::size_t i = 0; i < KindCount; ++i) {
      // The element names are made from the kind, such as "CreditPurchaseAmount" and
      // "CreditPurchaseCount".
      amountTexts_[i] = ExtractReplyValue(reply, std::string(Kinds[i]) + "Amount").substr(0, AmountTextWidth);
      Counts[i] = count(ExtractReplyValue(reply, std::string(Kinds[i]) + "Count"));
      Amounts[i] = amount(amountTexts_[i]);
      anything = anything || Counts[i] != 0 || Decimal(Amounts[i]).sign() != 0;
    }
    Form[CloseBatchButton].disabled = !anything;
    DISPLAY();
  }

  // Sends the figures of the last summary. With a status other than "Success" the figures and the
  // button stay as they were, so the close can be tried again.
  void closeBatch() {
    std::string reply = client_.ProcessTransaction(request(true), 1, "", "");
    std::string status = LEFT(ExtractReplyValue(reply, "CmdStatus"));
    if (CLIP(status) != "Success") {
      MESSAGE("Problem Encountered - Batch has not been Closed.", CLIP(status), Icon::Asterisk);
      return;
    }
    // Only the shown figures are cleared. The batch number and the amount texts keep the closed
    // batch's values, and the disabled button keeps them from being sent a second time.
    BatchItemCount = 0;
    NetBatchTotal = Decimal();
    for (std::size_t i = 0; i < KindCount; ++i) {
      Counts[i] = 0;
      Amounts[i] = Decimal();
    }
    Form[CloseBatchButton].disabled = true;
    DISPLAY();
    MESSAGE("This batch of card transactions has been successfully closed,|Mercury Payment Systems will now process "
            "the payments.",
            "Batch is Closed", Icon::Asterisk);
  }

  // The summary or the close request of the Admin form.
  std::string request(bool close) const {
    TStreamDocument d;
    d.line(0, "<?xml version=\"1.0\"?>");
    d.line(0, "<TStream>");
    d.line(1, "<Admin>");
    d.line(2, "<IpPort>9000</IpPort>");
    d.element(2, "MerchantID", SYS.MERCHANTNO.view());
    d.element(2, "OperatorID", CardOperatorID.view());
    d.element(2, "Memo", Memo);
    d.element(2, "TranCode", close ? "BatchClose" : "BatchSummary");
    if (close) {
      // The batch number and the amounts come from the kept texts, while the counts are written
      // from the parsed members. This branch therefore needs a summary to have been read first.
      d.element(2, "BatchNo", LEFT(batchNo_));
      d.element(2, "BatchItemCount", std::to_string(BatchItemCount));
      d.element(2, "NetBatchTotal", LEFT(netText_));
      for (std::size_t i = 0; i < KindCount; ++i) {
        d.element(2, std::string(Kinds[i]) + "Count", std::to_string(Counts[i]));
        d.element(2, std::string(Kinds[i]) + "Amount", LEFT(amountTexts_[i]));
      }
    }
    d.line(1, "</Admin>");
    d.line(0, "</TStream>");
    return d.text();
  }

  // The sign is tested before the cast because ULONG has no negative values: "-3", "0" and text
  // that is no number all give 0.
  static ULONG count(const std::string& text) {
    std::optional<Decimal> value = Decimal::parse(TRIM(text));
    return value && value->sign() > 0 ? static_cast<ULONG>(value->toInt64()) : 0;
  }
  // Text that is no number counts as 0.00, so a blank amount does not by itself enable the close.
  static Decimal amount(const std::string& text) { return Decimal::parse(TRIM(text)).value_or(Decimal()).rounded(2); }

  static constexpr std::size_t KindCount = 4;
  static constexpr const char* Kinds[KindCount] = {"CreditPurchase", "CreditReturn", "DebitPurchase", "DebitReturn"};

  Window& Form;
  Bindings Names;
  // One client serves both requests, so the close goes out through the client that readSummary set
  // up.
  CardDeviceClient client_{InstallationCardDeviceSettings()};
  ULONG BatchItemCount = 0;
  DECIMAL<15, 2> NetBatchTotal;
  ULONG Counts[KindCount] = {};
  DECIMAL<15, 2> Amounts[KindCount];
  std::string batchNo_, netText_;
  std::string amountTexts_[KindCount];
};

}  // namespace ProcessCardBatchInternal

void ProcessCardBatch() {
  using namespace ProcessCardBatchInternal;
  Window form("zunar$zunarcc", "ProcessCardBatch$WINDOW");
  // The manager keeps a reference to the form, so the form is declared first and outlives it.
  ThisWindow manager(form);
  manager.Run();
}

KV_EXPORTED_PROCEDURE(ProcessCardBatch);

}  // namespace kv
