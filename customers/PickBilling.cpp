// PickBilling: "Select an Invoice for Lien Release Creation", the pick list
// of a customer's invoices that carry a job, unposted ones first, newest
// first within each kind.
//
// DECIMALVARIABLE brings the customer's number and takes back the choice:
// the invoice's ID for an unposted invoice, the ID plus 0.1 for a posted
// one, 0 when nothing was chosen.
#include "customers/PickBilling.h"

#include <algorithm>
#include <optional>

#include "frame/ChoiceListWindow.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/OpenedFor.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace PickBillingInternal {

constexpr LONG UnpostedIcon = 1;
constexpr LONG PostedIcon = 2;

// The same struct serves as the queue's buffer, which addRow fills, and as a stored row, which
// Choose reads back.
struct BillingRow {
  LONG Icon = UnpostedIcon;
  DATE InvoiceDate;
  STRING<20> InvoiceNo;
  STRING<10> JobID;
  STRING<50> JobName;
  DECIMAL<15, 2> Amount;
  BYTE Posted = 0;       // carried, not shown
  ULONG InvoiceID = 0;

  std::vector<FieldRef> kvFields() {
    return {fieldRef(Icon),   fieldRef(InvoiceDate), fieldRef(InvoiceNo), fieldRef(JobID),
            fieldRef(JobName), fieldRef(Amount),     fieldRef(Posted),    fieldRef(InvoiceID)};
  }
};

class ThisWindow : public ChoiceListWindow {
public:
  ThisWindow(Window& window, Queue<BillingRow>& rows) : ChoiceListWindow("PickBilling"), Form(window), Rows(rows) {
    RemembersPosition = true;
    UsesStartPosition = true;
  }

  // The customer's number is taken out of DECIMALVARIABLE before the variable is zeroed for the
  // answer. From then on only Choose writes to it here, so a failed open or a closed window leaves
  // 0.
  int Init() override {
    if (int level = InitFrame()) return level;
    Customer = static_cast<ULONG>(Decimal(DECIMALVARIABLE).toInt64());
    DECIMALVARIABLE = Decimal(0);
    if (!openFiles()) return Level::Notify;
    OpenFrameWindow(Form);
    SetUpChoice("?INVOICELIST", "?SELECT");
    AddItem(window->number("?CLOSE"), RequestCancelled);
    fillList();
    SetUpResizer();
    ApplyUserFont();
    AlertFrameKeys();
    SetUpHelp("");
    return Level::Benign;
  }

  // The level of the base Kill is kept while the files are released after it. When Init returned
  // before openFiles, readFiles_ is empty and the reset does nothing.
  int Kill() override {
    int level = FrameWindowManager::Kill();
    readFiles_.reset();
    return level;
  }

private:
  bool openFiles() {
    readFiles_.emplace({&ACCESS::ARINV, &ACCESS::ARINVB, &ACCESS::JCHEADER});
    return readFiles_->opened();
  }

  // Looks the job up by key through the JCHEADER buffer, once for each listed invoice. Any failed
  // fetch gives "Not Found", so the invoice stays in the list and can still be chosen.
  std::string jobName(std::string_view job) {
    JCH.JobID = job;
    if (ACCESS::JCHEADER.TryFetch(JCHEADERRecord::KEYJOBID) != Level::Benign) return "Not Found";
    return CLIP(JCH.JobName.view());
  }

  // Sets every field of the queue's buffer before Add, so nothing carries over from the row added
  // before it.
  void addRow(bool posted, LONG date, std::string_view number, std::string_view job, const Decimal& amount,
              ULONG id) {
    Rows.Posted = posted ? 1 : 0;
    Rows.Icon = posted ? PostedIcon : UnpostedIcon;
    Rows.InvoiceDate = date;
    Rows.InvoiceNo = number;
    Rows.JobID = job;
    Rows.JobName = jobName(job);
    Rows.Amount = amount;
    Rows.InvoiceID = id;
    Rows.Add();
  }

  void fillList() {
    Rows.Free();
    CLEAR(ARINVB);
    ARIB.CustomerID = Customer;
    for (std::int64_t position : PositionsMatching(ARIB.KEYCUSTOMERID, 1, &ARIB)) {
      // An invoice that cannot be read is passed over like one without a job: it is missing from
      // the list, and no message is shown.
      GET(ARINVB, position);
      if (ERRORCODE() != 0 || ARIB.JobID.empty()) continue;
      addRow(false, ARIB.INVOICEDATE, ARIB.InvoiceNo.view(), ARIB.JobID.view(), ARIB.AMOUNT, ARIB.InvoiceID);
    }
    CLEAR(ARINV);
    ARI.CustomerID = Customer;
    for (std::int64_t position : PositionsMatching(ARI.KEYCUSTOMERID, 1, &ARI)) {
      GET(ARINV, position);
      if (ERRORCODE() != 0 || ARI.JobID.empty()) continue;
      addRow(true, ARI.InvoiceDate, ARI.InvoiceNo.view(), ARI.JobID.view(), ARI.Amount, ARI.InvoiceID);
    }
    // Posted is 0 or 1, so ascending order puts the unposted first whatever their dates. Unposted
    // invoices of days 100 and 105 and a posted one of day 110 are listed as 105, 100, 110.
    Rows.Sort({ascending(&BillingRow::Posted), descending(&BillingRow::InvoiceDate)});
    Control& rows = (*window)[ChoiceList];
    rows.queue = &Rows;
    // Rows count from 1; 0 means no row, which Choose turns away when the list is empty.
    rows.selected = Rows.Records() > 0 ? 1 : 0;
    // Odd rows, beginning with the first, get the bar colour; even rows keep the default colours.
    rows.cellColors = [](int row, int) {
      return row % 2 == 1 ? CellColors{-1, static_cast<long>(GLO.LISTBOXGREENBAR)} : CellColors{};
    };
  }

  void Choose() override {
    int row = (*window)[ChoiceList].selected;
    if (row < 1 || row > Rows.Records()) return;
    const BillingRow& chosen = Rows.row(static_cast<std::size_t>(row));
    Decimal value(chosen.InvoiceID);
    // Invoice 4127 is answered as 4127 when unposted and 4127.1 when posted, so the caller can
    // tell which file the ID belongs to. The tenth is parsed from text to stay an exact decimal,
    // which a binary fraction could not be.
    if (chosen.Posted) value = value + *Decimal::parse("0.1");
    DECIMALVARIABLE = value;
    SETRESPONSE(RequestCompleted);
  }

  Window& Form;
  Queue<BillingRow>& Rows;
  ULONG Customer = 0;
  // The files the window reads: without them it does not open (the failed
  // open was told).
  std::optional<OpenedFor> readFiles_;
};

}  // namespace PickBillingInternal

void PickBilling() {
  using namespace PickBillingInternal;
  // The queue and the window are declared before the manager, which keeps references to both, so
  // they outlive it.
  Queue<BillingRow> rows;
  Window Form("zunar$zunardb", "P80$WINDOW");
  ThisWindow manager(Form, rows);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(PickBilling);

}  // namespace kv
