// BrowseJCBillHd: "Draw History for Job ...". The draw history snapshots of
// the job in the JCHEADER buffer, newest application first, each with the
// invoice made from it: reprint a past draw from its snapshot, and, with
// every snapshot shown, attach an invoice made by a draw to a snapshot
// without one or detach a snapshot's invoice. By default only snapshots tied
// to an invoice are listed.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "draws/entry/DrawHistory.h"
#include "frame/QueueListWindow.h"
#include "platform/data/Levels.h"
#include "platform/data/OpenedFor.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/JCBILLHD.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/WriteFailures.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/ListHelpers.h"
#include "platform/ui/Requests.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace BrowseJCBillHdInternal {

// Lists one job's snapshots and acts on the highlighted one. The list holds copies, and scans
// reuse the JCBILLHD buffer, so reprint, attach and detach first fetch their snapshot again by
// BILLINGID through reloadHighlighted. Attach and detach then change the two tie fields in that
// buffer and pass to writeSnapshot, which saves and rebuilds the list. Attach also shares the
// JCBILLHD buffer, the thread's attached-invoice list and REPORTFILTER with the
// AttachInvoiceToDraw window.
struct HistoryRow {
  USHORT AppNo = 0;
  LONG APPDATE = 0;
  LONG PERIODTO = 0;
  DECIMAL<15, 2> TOTALRETAMT;
  DECIMAL<15, 2> CURRENTPAYMENTDUE;
  STRING<40> InvoiceType;
  STRING<20> InvoiceNo;
  LONG InvoiceDate = 0;
  // Identifies the snapshot behind the row; AppNo would not do, as the sort allows for several
  // snapshots with the same number.
  ULONG BILLINGID = 0;

  std::vector<FieldRef> kvFields() {
    return {fieldRef(AppNo),       fieldRef(APPDATE),   fieldRef(PERIODTO),    fieldRef(TOTALRETAMT),
            fieldRef(CURRENTPAYMENTDUE), fieldRef(InvoiceType), fieldRef(InvoiceNo), fieldRef(InvoiceDate),
            fieldRef(BILLINGID)};
  }
};

class ThisWindow : public QueueListWindow {
public:
  explicit ThisWindow(Window& window) : QueueListWindow("BrowseJCBillHd"), QuickWindow(window) {
    RemembersPosition = true;
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    // Copied once, so later refreshes do not depend on what the JCHEADER buffer holds by then.
    JobID = CLIP(JCH.JobID.view());
    Names.bindVariable("SHOWALL", ShowAll);
    Names.bindVariable("LOC:RECORDCOUNTDISPLAY", RecordCountDisplay);
    openOnList(QuickWindow, Rows, "BrowseJCBillHd", &Names);
    QuickWindow.title = "Draw History for Job " + JobID + " - " + CLIP(JCH.JobName.view());
    AddItem(QuickWindow.number("?CLOSE"), RequestCancelled);
    QuickWindow["?LOC:RECORDCOUNTDISPLAY"].hidden = GLO.RECORDCOUNTS == 0;
    refresh();
    return Level::Benign;
  }

  int TAKEFIELDEVENT() override {
    if (FIELD() == List && EVENT() == Event::AlertKey && KEYCODE() == KeyCode::MouseLeft2) {
      reprint();
      return Level::Notify;
    }
    return QueueListWindow::TAKEFIELDEVENT();
  }

  int TAKEACCEPTED() override {
    if (int level = QueueListWindow::TAKEACCEPTED()) return level;
    const int field = ACCEPTED();
    const auto is = [&](const char* use) { return field == QuickWindow.number(use); };
    if (is("?SHOWALL")) {
      // The checkbox value has to reach ShowAll before refresh reads it.
      Update();
      refresh();
    } else if (is("?REPRINT")) {
      reprint();
    } else if (is("?ATTACH")) {
      attach();
    } else if (is("?DETACH")) {
      detach();
    } else if (is("?HELP")) {
      PRESSKEY(KeyCode::F1);
    }
    return Level::Benign;
  }

private:
  // The job's snapshots, newest first; only those tied to an invoice unless
  // the box is checked.
  void refresh() {
    OpenedFor open({&ACCESS::JCBILLHD, &ACCESS::ARINV, &ACCESS::ARINVB});
    // The position is kept as a row number, not as a snapshot, so after a change of filter the
    // highlight may rest on another draw.
    const int kept = QuickWindow[List].selected;
    std::vector<JCBILLHDRecord> found;
    CLEAR(JCBILLHD);
    JCBH.JOBID = JobID;
    (void)ScanMatching(JCBILLHDRecord::KEYJOBID, 1, [&] {
      if (ShowAll == 1 || JCBH.InvoiceID != 0) found.push_back(JCBH);
    });
    // Stable, so snapshots with the same application number keep the order they were read in: 1,
    // 3, 2, 3 becomes 3, 3, 2, 1.
    std::stable_sort(found.begin(), found.end(),
                     [](const JCBILLHDRecord& a, const JCBILLHDRecord& b) { return a.AppNo > b.AppNo; });
    Rows.Free();
    for (const JCBILLHDRecord& h : found) {
      Rows.AppNo = h.AppNo;
      Rows.APPDATE = h.APPDATE;
      Rows.PERIODTO = h.PERIODTO;
      Rows.TOTALRETAMT = h.TOTALRETAMT;
      Rows.CURRENTPAYMENTDUE = h.CURRENTPAYMENTDUE;
      Rows.BILLINGID = h.BILLINGID;
      // Fills the invoice columns of the same row buffer, so it has to run before Add.
      describeInvoice(h);
      Rows.Add();
    }
    // A kept row 5 with 3 rows left becomes 3, and the 0 of a first fill becomes 1. The empty list
    // is handled apart because clamp needs an upper bound no lower than 1.
    QuickWindow[List].selected = Rows.Records() == 0 ? 0 : std::clamp(kept, 1, static_cast<int>(Rows.Records()));
    QuickWindow["?ATTACH"].hidden = ShowAll != 1;
    QuickWindow["?DETACH"].hidden = ShowAll != 1;
    RecordCountDisplay = RecordCountText(Rows.Records());
    DISPLAY();
  }

  void describeInvoice(const JCBILLHDRecord& h) {
    // Set first, so a snapshot whose invoice cannot be fetched shows these values too, and nothing
    // carries over from the previous row.
    Rows.InvoiceType = "No associated invoice";
    Rows.InvoiceNo = "";
    Rows.InvoiceDate = 0;
    if (h.InvoiceID == 0) return;
    // The posted flag decides which file the ID belongs to; an ID is never looked up in the other
    // file.
    if (h.INVOICEPOSTED == 1) {
      CLEAR(ARINV);
      ARI.InvoiceID = h.InvoiceID;
      if (ACCESS::ARINV.TryFetch(ARINVRecord::KEYINVOICEID) != Level::Benign) return;
      Rows.InvoiceType = "Posted invoice";
      Rows.InvoiceNo = CLIP(ARI.InvoiceNo.view());
      Rows.InvoiceDate = ARI.InvoiceDate;
      return;
    }
    CLEAR(ARINVB);
    ARIB.InvoiceID = h.InvoiceID;
    if (ACCESS::ARINVB.TryFetch(ARINVBRecord::KEYINVOICEID) != Level::Benign) return;
    Rows.InvoiceType = "Unposted invoice in batch " + CLIP(ARIB.BatchNo.view());
    Rows.InvoiceNo = CLIP(ARIB.InvoiceNo.view());
    Rows.InvoiceDate = ARIB.INVOICEDATE;
  }

  // The highlighted snapshot into the JCBILLHD buffer; false when none.
  bool reloadHighlighted() {
    const int row = QuickWindow[List].selected;
    if (row < 1 || row > Rows.Records()) return false;
    CLEAR(JCBILLHD);
    JCBH.BILLINGID = Rows.row(static_cast<std::size_t>(row)).BILLINGID;
    return ACCESS::JCBILLHD.TryFetch(JCBILLHDRecord::KEYBILLINGID) == Level::Benign;
  }

  void reprint() {
    OpenedFor open(ACCESS::JCBILLHD);
    if (!reloadHighlighted()) return;
    // The job is put back after the call, so the buffer still holds it whatever the printing did
    // there.
    const JCHEADERRecord job = JCH;
    CallProcedure("PRINTPRIORDRAW");
    JCH = job;
  }

  void attach() {
    OpenedFor open(ACCESS::JCBILLHD);
    std::vector<AttachedInvoice>& attached = ThisThreadAttachedInvoices();
    // The list outlives this call, so the ties of an earlier attach are dropped first. It is then
    // filled from every snapshot of the job, whatever the list shows.
    attached.clear();
    CLEAR(JCBILLHD);
    JCBH.JOBID = JobID;
    (void)ScanMatching(JCBILLHDRecord::KEYJOBID, 1,
                       [&] { attached.push_back({JCBH.InvoiceID, JCBH.INVOICEPOSTED}); });
    // The scan above moved the buffer through the job's snapshots. This brings back the
    // highlighted one, whose job ID the attach window reads.
    if (!reloadHighlighted()) return;
    if (JCBH.InvoiceID != 0) {
      MESSAGE("This draw already has an invoice attached.", "Cannot Attach Invoice");
      return;
    }
    // Emptied beforehand, because cancelling leaves it untouched and an old answer would pass for
    // a new choice.
    REPORTFILTER = "";
    CallProcedure("AttachInvoiceToDraw");
    const std::string answer = CLIP(REPORTFILTER.view());
    // A usable answer has the flag and at least one digit. The snapshot is fetched again because
    // the buffer was shared with the window just closed, and the update below writes the whole
    // record.
    if (answer.size() < 2 || !reloadHighlighted()) return;
    JCBH.INVOICEPOSTED = static_cast<BYTE>(answer[0] == '1' ? 1 : 0);
    // "10000004711" gives flag 1 and invoice 4711; atol drops the leading zeros.
    JCBH.InvoiceID = static_cast<ULONG>(std::atol(answer.substr(1, 10).c_str()));
    writeSnapshot();
  }

  void detach() {
    OpenedFor open(ACCESS::JCBILLHD);
    if (!reloadHighlighted()) return;
    if (JCBH.InvoiceID == 0) {
      MESSAGE("This draw does not have an invoice attached.", "No Invoice");
      return;
    }
    // MESSAGE returns the number of the button pressed, so only 1, Yes, goes on.
    if (MESSAGE("Are you sure you want to detach|the invoice from this draw?", "Confirm Detach Invoice",
                Icon::Question, "&Yes|&No") != 1) {
      return;
    }
    // Only the snapshot changes, not the invoice. With its tie gone from the next attach's list, a
    // draw invoice can be offered again.
    JCBH.INVOICEPOSTED = 0;
    JCBH.InvoiceID = 0;
    writeSnapshot();
  }

  // A snapshot whose tie could not be kept is told: the list would
  // otherwise show a tie that is not on file.
  void writeSnapshot() {
    if (ACCESS::JCBILLHD.TryUpdate() != Level::Benign) TellWriteFailure(ERROR() + " Saving JCBillHd", "Draw History");
    // Runs after a failed save as well, so the list goes back to what is on file.
    refresh();
  }

  Window& QuickWindow;
  Bindings Names;
  ::kv::Queue<HistoryRow> Rows;
  std::string JobID;
  // Starts at 0, which limits the first fill to tied snapshots and hides Attach and Detach.
  BYTE ShowAll = 0;
  STRING<20> RecordCountDisplay;
};

}  // namespace BrowseJCBillHdInternal

void BrowseJCBillHd() {
  using namespace BrowseJCBillHdInternal;
  Window QuickWindow("zunar$zunaraia", "BROWSEJCBILLHD$WINDOW");
  ThisWindow manager(QuickWindow);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(BrowseJCBillHd);

}  // namespace kv
