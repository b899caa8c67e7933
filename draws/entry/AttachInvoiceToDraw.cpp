// AttachInvoiceToDraw: "Attach an Invoice to a Historical Draw". The
// invoices of the job of the snapshot in the JCBILLHD buffer that a draw made
// and that no snapshot of the job is tied to (the caller's attached-invoice
// list): unposted ones from their batches first, then posted ones.
// "&Select" answers in REPORTFILTER "1" (posted) or "0" (unposted) and the
// invoice ID in ten digits; "&Cancel" leaves it empty.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "draws/entry/DrawHistory.h"
#include "frame/QueueListWindow.h"
#include "platform/data/OpenedFor.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/JCBILLHD.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Value.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"
#include "receivables/DrawFigures.h"

namespace kv {

namespace AttachInvoiceToDrawInternal {

// Init reads the candidate invoices into a queue once, and a double click or the Select button
// both end in choose, which packs the highlighted row into REPORTFILTER and completes the request.
// The caller must have loaded the JCBILLHD buffer and the thread's attached-invoice list before
// the call, because fill takes the job from the one and its exclusions from the other. No file is
// written here: the caller decodes the answer and stores the tie.
struct InvoiceRow {
  STRING<20> InvoiceType;
  SHORT Batch = 0;
  STRING<20> InvoiceNo;
  LONG InvoiceDate = 0;
  DECIMAL<15, 2> Amount;
  DECIMAL<15, 2> Retention;
  DECIMAL<15, 2> Net;
  ULONG InvoiceID = 0;
  BYTE Posted = 0;

  std::vector<FieldRef> kvFields() {
    return {fieldRef(InvoiceType), fieldRef(Batch), fieldRef(InvoiceNo), fieldRef(InvoiceDate), fieldRef(Amount),
            fieldRef(Retention),   fieldRef(Net),   fieldRef(InvoiceID), fieldRef(Posted)};
  }
};

// The ID is looked up together with the posted flag, since the rows come from two files: a tie to
// unposted invoice 57 does not hide posted invoice 57.
bool attached(ULONG invoiceID, BYTE posted) {
  const std::vector<AttachedInvoice>& list = ThisThreadAttachedInvoices();
  return std::find(list.begin(), list.end(), AttachedInvoice{invoiceID, posted}) != list.end();
}

class ThisWindow : public QueueListWindow {
public:
  explicit ThisWindow(Window& window) : QueueListWindow("AttachInvoiceToDraw"), QuickWindow(window) {}

  int Init() override {
    if (int level = InitFrame()) return level;
    openOnList(QuickWindow, Rows, "AttachInvoiceToDraw");
    AddItem(QuickWindow.number("?CANCEL"), RequestCancelled);
    fill(CLIP(JCBH.JOBID.view()));
    // Rows count from 1; an empty list selects 0, which choose turns away.
    QuickWindow[List].selected = Rows.Records() > 0 ? 1 : 0;
    DISPLAY();
    return Level::Benign;
  }

  int TAKEFIELDEVENT() override {
    if (FIELD() == List && EVENT() == Event::AlertKey && KEYCODE() == KeyCode::MouseLeft2) {
      choose();
      return Level::Notify;
    }
    return QueueListWindow::TAKEFIELDEVENT();
  }

  int TAKEACCEPTED() override {
    if (int level = QueueListWindow::TAKEACCEPTED()) return level;
    if (ACCEPTED() == QuickWindow.number("?SELECT")) choose();
    return Level::Benign;
  }

private:
  void fill(const std::string& jobID) {
    OpenedFor open({&ACCESS::ARINV, &ACCESS::ARINVB});
    // When the files cannot be opened the list stays empty and the window still shows.
    if (!open.opened()) return;
    Rows.Free();
    // The rest of the buffer is cleared so that the job ID alone sets the key; the 1 below holds
    // the scan to that first key field.
    CLEAR(ARINVB);
    ARIB.JobID = jobID;
    (void)ScanMatching(ARINVBRecord::KEYJOBID, 1, [&] {
      // Leaving the lambda skips this record only; the scan goes on to the next one.
      if (ARIB.AIADRAW != 1 || attached(ARIB.InvoiceID, 0)) return;
      add("Unposted", static_cast<SHORT>(std::atol(CLIP(ARIB.BatchNo.view()).c_str())), ARIB.InvoiceNo.view(),
          ARIB.INVOICEDATE, ARIB.AMOUNT, ARIB.RETENTION, ARIB.InvoiceID, 0);
    });
    // Read second, so posted rows follow the unposted ones; they have no batch and carry 0.
    CLEAR(ARINV);
    ARI.JobID = jobID;
    (void)ScanMatching(ARINVRecord::KEYJOBID, 1, [&] {
      if (ARI.AIADraw != 1 || attached(ARI.InvoiceID, 1)) return;
      add("Posted", 0, ARI.InvoiceNo.view(), ARI.InvoiceDate, ARI.Amount, ARI.Retention, ARI.InvoiceID, 1);
    });
  }

  void add(const char* type, SHORT batch, std::string_view number, LONG date, const Decimal& amount,
           const Decimal& retention, ULONG id, BYTE posted) {
    Rows.InvoiceType = type;
    Rows.Batch = batch;
    Rows.InvoiceNo = CLIP(number);
    Rows.InvoiceDate = date;
    Rows.Amount = amount;
    Rows.Retention = retention;
    Rows.Net = DrawBillingNetOfRetention(amount, retention);
    Rows.InvoiceID = id;
    Rows.Posted = posted;
    Rows.Add();
  }

  void choose() {
    const int row = QuickWindow[List].selected;
    if (row < 1 || row > Rows.Records()) return;
    const InvoiceRow& chosen = Rows.row(static_cast<std::size_t>(row));
    // Posted invoice 4711 gives "10000004711", unposted gives "00000004711". The flag must stay
    // one character, as the caller takes the ID from the second character on.
    REPORTFILTER = std::string(chosen.Posted == 1 ? "1" : "0") + FORMAT(Value(static_cast<long long>(chosen.InvoiceID)), "n_010");
    SETRESPONSE(RequestCompleted);
  }

  Window& QuickWindow;
  ::kv::Queue<InvoiceRow> Rows;
};

}  // namespace AttachInvoiceToDrawInternal

void AttachInvoiceToDraw() {
  using namespace AttachInvoiceToDrawInternal;
  Window QuickWindow("zunar$zunaraia", "ATTACHINVOICETODRAW$WINDOW");
  ThisWindow manager(QuickWindow);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

// BrowseJCBillHd starts this window through CallProcedure under this name.
KV_EXPORTED_PROCEDURE(AttachInvoiceToDraw);

}  // namespace kv
