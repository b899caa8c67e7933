// UpdateQuote: the form of one price quote (ORQHEAD) with its lines and
// bundles. GLOBALREQUEST: 1 insert, 2 change, 3 delete, 6 view; the quote
// to change is in the ORQHEAD buffer. An insert while the quote copy lists
// hold a quote (QuoteCopy.h) makes the new quote a duplicate of it.
// GLOBALRESPONSE answers 1 when a quote was saved.
//
// What it shares with the order form is OrderFormWindow's; its own are the
// expiry date of a new quote, the duplicate, and Create Order, which opens
// the order form on the quote and marks the quote converted once the order
// is saved.
#include <optional>
#include <string>
#include <vector>

#include "frame/CompanySetUp.h"
#include "orders/entry/OrderForm.h"
#include "orders/entry/OrderPrintCalls.h"
#include "orders/entry/QuoteCopy.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/RelationManager.h"
#include "platform/dictionary/ORQASHD.h"
#include "platform/dictionary/ORQDET.h"
#include "platform/dictionary/ORQHEAD.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace UpdateQuoteInternal {

// A quote is open until an order is made from it.
constexpr BYTE Converted = 2;
constexpr int DaysToExpiry = 30;

const OrderFormKind& quoteKind() {
  static const OrderFormKind kind{
      .procedure = "UpdateQuote",
      .files = QuoteFiles(),
      .header = QuoteHeader,
      .headerFile = []() -> RELATIONMANAGER& { return RELATE::ORQHEAD; },
      .numberKey = ORQHEADRecord::KEYQUOTENUMBER,
      .numberField = "QuoteNumber",
      .prefix = "?ORQH:",
      .insertTitle = "Adding a Price Quote",
      .changeTitle = "Changing a Price Quote",
      .saveTitle = "Save Quote?",
      .componentDeleteText = "You cannot delete an individual component from this screen.  Please|edit the Bundle "
                             "Header record if you wish to delete a component.",
      .numberName = "Quote",
      .lineForm = "UpdateQuoteDetail",
      .bundleForm = "UpdateORQAsHd",
      .notesOwner = "Q",
      .shipToFilter = "Q",
      .help = "html/SO_Price_Quotes.htm#so_pq_inserting_or_changing_a_price_quote",
      .dateFields = {"QuoteDate", "QUOTEREQUIREDDATE", "QuoteExpirationDate"},
      .autoNumbers = []() -> BYTE& { return SYS.AutoQuoteNumbers; },
      .nextNumber = []() -> ULONG& { return SYS.NextQuoteNumber; },
      .numberPrefix = []() -> STRING<10>& { return SYS.QuoteNumberPrefix; },
  };
  return kind;
}

bool fetchQuoteLine(ULONG detailID) {
  CLEAR(ORQDET);
  ORQD.DETAILID = detailID;
  GET(ORQDET, ORQDETRecord::KEYDETAILID);
  return ERRORCODE() == 0;
}

// The line in the ORQDET buffer again, as a line of the new quote or a
// component of its new bundle, at the next sequence number.
bool addCopiedLine(ULONG quoteID, ULONG bundleID) {
  std::optional<ULONG> sequence = NextOrderLineSequence(QuoteFiles());
  if (!sequence) return false;
  const ORQDETRecord source = ORQD;
  // The number is drawn on a record of its own sequence number: the
  // source's is the source line's.
  CLEAR(ORQDET);
  ORQD.SEQUENCENO = *sequence;
  if (ACCESS::ORQDET.TryPrimeAutoInc() != Level::Benign) {
    MESSAGE(ERROR() + " Autoincrementing ORQDet");
    return false;
  }
  const ULONG id = ORQD.DETAILID;
  ORQD = source;
  ORQD.DETAILID = id;
  ORQD.QUOTEID = quoteID;
  ORQD.ASSEMBLYID = bundleID;
  ORQD.SEQUENCENO = *sequence;
  if (ACCESS::ORQDET.TryInsert() == Level::Benign) return true;
  MESSAGE(ERROR() + " Inserting ORQDet");
  return false;
}

// A bundle of the source quote with its components; its first and last
// sequence numbers are those of the components as copied.
void addCopiedBundle(ULONG sourceBundle, ULONG quoteID, const QuoteCopy& copy) {
  CLEAR(ORQASHD);
  ORQA.ASSEMBLYID = sourceBundle;
  GET(ORQASHD, ORQASHDRecord::KEYASSEMBLYID);
  if (ERRORCODE() != 0) return;
  const ORQASHDRecord source = ORQA;
  CLEAR(ORQASHD);
  if (ACCESS::ORQASHD.TryPrimeAutoInc() != Level::Benign) {
    MESSAGE(ERROR() + " Autoincrementing ORQAsHd");
    return;
  }
  const ULONG bundleID = ORQA.ASSEMBLYID;
  ULONG first = 0, last = 0;
  for (const auto& [bundle, line] : copy.components) {
    if (bundle != sourceBundle || !fetchQuoteLine(line) || !addCopiedLine(0, bundleID)) continue;
    if (first == 0) first = ORQD.SEQUENCENO;
    last = ORQD.SEQUENCENO;
  }
  ORQA = source;
  ORQA.ASSEMBLYID = bundleID;
  ORQA.QUOTEID = quoteID;
  ORQA.FIRSTSEQUENCENO = first;
  ORQA.LASTSEQUENCENO = last;
  if (ACCESS::ORQASHD.TryInsert() != Level::Benign) MESSAGE(ERROR() + " Inserting ORQAsHd");
}

// The source quote's terms, charges and notes, its whole description, and
// its lines and bundles; the new quote keeps its own number, dates and no
// customer.
void copyHeader(const ORQHEADRecord& source) {
  ORQH.TYPE = source.TYPE;
  ORQH.Description = source.Description;
  ORQH.ShipVia = source.ShipVia;
  ORQH.FOB = source.FOB;
  ORQH.Terms = source.Terms;
  ORQH.SalesRep = source.SalesRep;
  ORQH.PurchaseOrder = source.PurchaseOrder;
  ORQH.QUOTESUBTOTAL = source.QUOTESUBTOTAL;
  ORQH.TAXABLE = source.TAXABLE;
  ORQH.TAXPERCENT = source.TAXPERCENT;
  ORQH.TaxCode = source.TaxCode;
  ORQH.TAX = source.TAX;
  ORQH.SHIPPING = source.SHIPPING;
  ORQH.OTHER = source.OTHER;
  ORQH.AMOUNT = source.AMOUNT;
  ORQH.NOTES = source.NOTES;
}

class ThisWindow : public OrderFormWindow {
public:
  explicit ThisWindow(Window& window) : OrderFormWindow(window, quoteKind()) {}

  int Init() override {
    if (int level = OrderFormWindow::Init()) return level;
    Form[control("?CreateOrder")].hidden = Request != ChangeRecord || ORQH.Status >= Converted;
    return Level::Benign;
  }

private:
  void primeOwnDefaults() override {
    ORQH.TYPE = 0;
    ORQH.QuoteExpirationDate = TODAY() + DaysToExpiry;
  }

  void fillOnOpening() override {
    QuoteCopy& copy = QuoteCopyLists();
    if (Request != InsertRecord || !copy.header) return;
    copyHeader(*copy.header);
    const ULONG quoteID = ORQH.QUOTEID;
    const ORQHEADRecord kept = ORQH;
    for (ULONG line : copy.lines) {
      if (fetchQuoteLine(line)) addCopiedLine(quoteID, 0);
    }
    for (ULONG bundle : copy.bundles) addCopiedBundle(bundle, quoteID, copy);
    ORQH = kept;
    copy = {};
  }

  bool acceptOwnControl(int accepted) override {
    if (accepted == control("?CreateOrder")) {
      createOrder();
      return true;
    }
    if (accepted == control("?Print")) {
      print();
      return true;
    }
    return false;
  }

  void print() {
    printAsSaved([] {
      ReadCompanySetUpOpening();
      PrintQuoteOnLayout(CLIP(SYS.QuoteForm.view()), CLIP(SYS.QuoteFormFile.view()));
    });
  }

  // The order form makes an order of the quote as the screen shows it;
  // once the order is saved the quote is marked converted, stored, and its
  // window closes.
  void createOrder() {
    if (readOnlyRefused()) return;
    Update();
    const LONG expires = ORQH.QuoteExpirationDate;
    if (expires != 0 && expires < TODAY() &&
        MESSAGE("This quote has expired, are you sure you want to create an order?", "Create Order?",
                Icon::Question, "&Yes|&No", 2) != 1) {
      return;
    }
    DECIMALVARIABLE = static_cast<long long>(ORQH.QUOTEID);
    GLOBALREQUEST = InsertRecord;
    GLOBALRESPONSE = RequestCancelled;
    CallProcedure("UpdateOrder");
    DECIMALVARIABLE = 0;
    if (GLOBALRESPONSE != RequestCompleted) return;
    ORQH.Status = Converted;
    if (RELATE::ORQHEAD.Update() != Level::Benign) return;
    SETRESPONSE(RequestCompleted);
  }
};

}  // namespace UpdateQuoteInternal

void UpdateQuote() {
  using namespace UpdateQuoteInternal;
  Window window("zunar$zunarso", "P4$QUICKWINDOW");
  ThisWindow manager(window);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(UpdateQuote);

}  // namespace kv
