// SelectInvBill: "Invoice Type", asked when the batch list adds an invoice.
// The batch's default kind (REPORTFILTER, "P" for progress billings) has the
// first focus; the arrows move between the three kinds, Esc adds nothing.
// The choice goes back as the batch list's billing kind.
#include <cstdlib>
#include <vector>

#include "frame/FrameWindowManager.h"
#include "invoices/batches/BatchShared.h"
#include "invoices/printing/WaitingRetentionBillings.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/Levels.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/InvoiceType.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

// Fills the list from a scan of the whole ARINVB file, clearing it first so that a repeated read
// does not double the entries. After false the list may hold just a part of the billings.
bool ReadWaitingRetentionBillings(std::vector<WaitingRetentionBilling>& billings) {
  billings.clear();
  ScanResult scan = ScanFile(ARINVB, [&] {
    if (!IsInvoiceType(ARIB.TYPE, InvoiceType::RetentionBilling)) return;
    // The batch number is stored as text: " 42" becomes 42, and text that does not start with a
    // number becomes 0.
    billings.push_back({ARIB.InvoiceID, static_cast<ULONG>(std::atol(TRIM(ARIB.BatchNo.view()).c_str())),
                        CLIP(ARIB.JobID.view())});
  });
  return !scan.failed();
}

// One list per thread, given out by reference: readRetentionBillings() fills it and
// WaitingRetentionBillingOf() searches it.
std::vector<WaitingRetentionBilling>& WaitingRetentionBillings() {
  thread_local std::vector<WaitingRetentionBilling> billings;
  return billings;
}

// Gives the first billing of the job in scan order, or nullptr. The pointer leads into this
// thread's list and must not be used after the list is read again.
const WaitingRetentionBilling* WaitingRetentionBillingOf(const std::string& job) {
  for (const WaitingRetentionBilling& billing : WaitingRetentionBillings())
    if (billing.jobID == CLIP(job)) return &billing;
  return nullptr;
}

namespace SelectInvBillInternal {

class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("SelectInvBill"), Form(window) {}

  int Init() override {
    if (int level = InitFrame()) return level;
    // A file that does not open does not stop the window, because the trade and progress choices
    // read nothing from it. The flag lets Kill() close just what was opened here.
    if (ACCESS::ARINVB.Open() == Level::Benign) invoicesOpened_ = true;
    OpenFrameWindow(Form, nullptr);
    // The order is relied on elsewhere: TAKEACCEPTED, the first focus and the arrow keys all go by
    // position, 0 trade, 1 progress, 2 retention.
    buttons_ = {window->number("?TRADE"), window->number("?PROGRESS"), window->number("?RETENTION")};
    ApplyUserFont();
    AlertFrameKeys();
    for (int button : buttons_) {
      (*window)[button].alerts.insert(KeyCode::Up);
      (*window)[button].alerts.insert(KeyCode::Down);
    }
    SetUpHelp("SelectInvBill");
    SELECT(CLIP(REPORTFILTER.view()) == "P" ? buttons_[1] : buttons_[0]);
    return Level::Benign;
  }

  int Kill() override {
    int level = FrameWindowManager::Kill();
    if (invoicesOpened_) ACCESS::ARINVB.Close();
    return level;
  }

  int TAKEACCEPTED() override {
    int level = FrameWindowManager::TAKEACCEPTED();
    if (level) return level;
    int field = ACCEPTED();
    // Position and billing kind differ: positions 0, 1 and 2 stand for kinds 0, 2 and 3. Retention
    // is chosen only once its waiting billings have been read; otherwise the window stays open
    // after the message.
    if (field == buttons_[0]) choose(0);
    else if (field == buttons_[1]) choose(2);
    else if (field == buttons_[2] && readRetentionBillings()) choose(3);
    return Level::Benign;
  }

  int TAKEFIELDEVENT() override {
    if (EVENT() == Event::AlertKey && (KEYCODE() == KeyCode::Up || KEYCODE() == KeyCode::Down)) {
      std::size_t at = 0;
      while (at < buttons_.size() && buttons_[at] != FIELD()) ++at;
      std::size_t count = buttons_.size();
      // Adding count before taking 1 away keeps the unsigned value from wrapping below zero. With
      // three buttons, Up from 0 gives (0 + 3 - 1) % 3 = 2, and Down from 2 gives 3 % 3 = 0.
      std::size_t next = KEYCODE() == KeyCode::Up ? (at + count - 1) % count : (at + 1) % count;
      SELECT(buttons_[next]);
      return Level::Notify;
    }
    return FrameWindowManager::TAKEFIELDEVENT();
  }

private:
  // The kind is stored before the response is set, so a RequestCompleted from this window goes
  // with a kind chosen in it.
  void choose(BYTE kind) {
    SharedBatchList().BillingKind = kind;
    SETRESPONSE(RequestCompleted);
  }

  bool readRetentionBillings() {
    if (ReadWaitingRetentionBillings(WaitingRetentionBillings())) return true;
    MESSAGE(ERROR() + " Reading ARInvB|The retention billings waiting could not be read.", "Invoice Type",
            Icon::Hand);
    return false;
  }

  Window& Form;
  std::vector<int> buttons_;
  bool invoicesOpened_ = false;
};

}  // namespace SelectInvBillInternal

// Left any other way than by a kind's button, the window adds nothing: the
// batch list reads the response, never a kind left from an earlier choice.
void SelectInvBill() {
  using namespace SelectInvBillInternal;
  Window Form("zunar$zunarinv", "SELECTINVBILL$WINDOW");
  ThisWindow manager(Form);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(SelectInvBill);

}  // namespace kv
