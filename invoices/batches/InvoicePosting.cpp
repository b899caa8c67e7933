#include "invoices/batches/InvoicePosting.h"

#include <optional>
#include <string>
#include <vector>

#include "frame/CompanySetUp.h"
#include "invoices/batches/BatchInvoices.h"
#include "invoices/batches/TaxServiceExchange.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARRETRECB.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/InvoiceType.h"
#include "platform/dictionary/NETUSER.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/kits/TaxServiceClient.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Processes.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/TraceRecord.h"
#include "platform/ui/UiSession.h"

namespace kv {

namespace InvoicePostingInternal {

constexpr BYTE ByDays = 0;
constexpr BYTE ByMonths = 1;

// Opens the file for the caller's work and closes it again afterwards when
// it was not open before.
class OpenedFile {
public:
  explicit OpenedFile(File& file) : file_(file), opened_(!IsOpen(file)) {
    if (!opened_) {
      ok_ = true;
      return;
    }
    OPEN(file_);
    ok_ = ERRORCODE() == 0 || ERRORCODE() == ErrorCode::FileAlreadyOpen;
  }
  ~OpenedFile() {
    if (opened_ && IsOpen(file_)) CLOSE(file_);
  }
  bool ok() const { return ok_; }

private:
  File& file_;
  bool opened_;
  bool ok_ = false;
};

bool readUser(std::string_view user) {
  CLEAR(USERFILE);
  USR.USERID = user;
  GET(USERFILE, USR.KEYUSERID);
  return ERRORCODE() == 0;
}

std::vector<USHORT> taggedBatches() {
  std::vector<USHORT> ids;
  for (long i = 1; i <= TAGQUE.Records(); ++i) {
    TAGQUE.Get(i);
    ids.push_back(static_cast<USHORT>(TAGQUE.ID));
  }
  return ids;
}

// Every invoice of the batch into the buffer in turn; false when a read
// failed before the end.
template <class Visit>
bool visitBatchInvoices(USHORT batchID, Visit visit) {
  std::string batchNo = BatchNoText(batchID);
  CLEAR(ARINVB);
  ARIB.BatchNo = batchNo;
  SET(ARIB.KEYBATCHNO, ARIB.KEYBATCHNO);
  for (;;) {
    NEXT(ARINVB);
    if (ERRORCODE() == ErrorCode::RecordNotAvailable) return true;
    if (ERRORCODE() != 0) return false;
    if (CLIP(ARIB.BatchNo.view()) != batchNo) return true;
    if (!visit()) return true;
  }
}

bool readBatch(USHORT batchID) {
  CLEAR(ARBATCH);
  ARB.BatchID = batchID;
  GET(ARBATCH, ARB.KEYBATCHID);
  return ERRORCODE() == 0;
}

PostingRefusal unreadable(std::string_view file) {
  return {ERROR() + " Getting " + std::string(file) + "|Nothing was posted.", "Posting Not Started"};
}

// The retention the billing reconciles: the total of its shares in
// ARRETRECB, which posting moves with it. (The retention waiting on the
// job's posted invoices may belong to another customer's billing of the
// job; the billing's own shares are what it posts.) A file nobody has
// written yet holds no shares.
std::optional<Decimal> retentionReconciled(ULONG invoiceID) {
  OpenedFile shares(ARRETRECB);
  if (!shares.ok()) {
    if (ERRORCODE() == ErrorCode::FileNotFound) return Decimal();
    return std::nullopt;
  }
  Decimal total;
  ARRETRECBRecord kept = ARRRB;
  CLEAR(ARRETRECB);
  ARRRB.InvoiceID = invoiceID;
  SET(ARRRB.KEYINVOICEID, ARRRB.KEYINVOICEID);
  for (;;) {
    NEXT(ARRETRECB);
    if (ERRORCODE() == ErrorCode::RecordNotAvailable) break;
    if (ERRORCODE() != 0) return std::nullopt;
    if (ARRRB.InvoiceID != invoiceID) break;
    total += Decimal(ARRRB.Amount);
  }
  ARRRB = kept;
  return total;
}

std::string busyText(const NETUSERRecord& busy) {
  std::string first, last;
  if (readUser(CLIP(busy.USERID.view()))) {
    first = CLIP(USR.FirstName.view());
    last = CLIP(USR.LastName.view());
  }
  std::string name = first + " " + (last.empty() ? "" : last.substr(0, 1) + ".");
  return "Right now " + name + " is " + CLIP(busy.TASK.view()) + ".|" + "You may post when they are finished.";
}

// A posting that has held its task this long is taken for one that ended
// without letting it go: no posting of a company runs for half a day.
constexpr LONG StaleTaskHours = 12;

// The task of the row in NET is held by a process that is gone: one of this
// machine that no longer runs, or one that took it longer ago than any
// posting lasts. A row that does not say who holds it stays held.
std::optional<std::string> goneHolder(const NETUSERRecord& row) {
  if (row.TASKPID != 0 && CLIP(row.TASKHOST.view()) == ThisHostName() && ProcessIsGone(row.TASKPID)) {
    return "its process (" + std::to_string(row.TASKPID) + ") no longer runs";
  }
  if (row.TASKDATE == 0) return std::nullopt;
  constexpr LONG hundredthsADay = 24L * 60 * 60 * 100;
  long long age = static_cast<long long>(TODAY() - row.TASKDATE) * hundredthsADay + (CLOCK() - row.TASKTIME);
  if (age >= static_cast<long long>(StaleTaskHours) * 60 * 60 * 100) {
    return "it was taken more than " + std::to_string(StaleTaskHours) + " hours ago";
  }
  return std::nullopt;
}

// Lets go of the task of the row in NET, whose holder is gone, and says so
// in the trace.
bool releaseGoneTask(const std::string& why) {
  std::string user = CLIP(NET.USERID.view()), task = CLIP(NET.TASK.view());
  NET.TASK = "";
  NET.TASKPID = 0;
  NET.TASKHOST = "";
  NET.TASKDATE = 0;
  NET.TASKTIME = 0;
  PUT(NETUSER);
  if (ERRORCODE() != 0) return false;
  CurrentUi().notify(TraceRecord("notice").add(
      "text", "User " + user + " was " + task + ", but " + why + ": the task was released."));
  return true;
}

// Another user's row of the company with a task, in NETUSER; false when
// there is none. A task whose holder is gone is released on the way.
// `failed` when the file could not be read or a release not written.
bool findBusyUser(NETUSERRecord& busy, bool& failed) {
  failed = false;
  std::string me = UPPER(CLIP(UserID.view()));
  std::string company = UPPER(CLIP(COMPANYID.view()));
  SET(NETUSER);
  for (;;) {
    NEXT(NETUSER);
    if (ERRORCODE() == ErrorCode::RecordNotAvailable) return false;
    if (ERRORCODE() != 0) {
      failed = true;
      return false;
    }
    if (UPPER(CLIP(NET.USERID.view())) == me || UPPER(CLIP(NET.COMPANYID.view())) != company) continue;
    if (CLIP(NET.TASK.view()).empty()) continue;
    if (std::optional<std::string> gone = goneHolder(NET)) {
      if (releaseGoneTask(*gone)) continue;
      failed = true;
      return false;
    }
    busy = NET;
    return true;
  }
}

// Writes the task into the user's own row (added when missing), with this
// process as its holder; a blank task clears the holder.
bool writeOwnTask(std::string_view task) {
  CLEAR(NETUSER);
  NET.USERID = UserID.view();
  NET.COMPANYID = COMPANYID.view();
  GET(NETUSER, NET.KEYUSERCOMPANY);
  bool found = ERRORCODE() == 0;
  if (!found && ERRORCODE() != ErrorCode::RecordNotFound) return false;
  if (!found) {
    CLEAR(NETUSER);
    NET.USERID = UserID.view();
    NET.COMPANYID = COMPANYID.view();
  }
  bool held = !task.empty();
  NET.TASK = task;
  NET.TASKHOST = held ? ThisHostName() : std::string();
  NET.TASKPID = held ? ThisProcessID() : 0;
  NET.TASKDATE = held ? TODAY() : 0;
  NET.TASKTIME = held ? CLOCK() : 0;
  if (found) PUT(NETUSER);
  else ADD(NETUSER);
  return ERRORCODE() == 0;
}

LONG rollByFrequency(LONG date, const ARBATCHRecord& batch) {
  return batch.FREQUENCYTYPE == ByDays ? RollDateByDays(date, static_cast<int>(Decimal(batch.FREQUENCY).toInt64()))
                                       : RollDateByMonths(date, batch.FREQUENCY2);
}

bool rolls(const ARBATCHRecord& batch) {
  if (batch.REPEATING != 1) return false;
  if (batch.FREQUENCYTYPE == ByDays) return !Decimal(batch.FREQUENCY).isZero();
  return batch.FREQUENCYTYPE == ByMonths && batch.FREQUENCY2 != 0;
}

}  // namespace InvoicePostingInternal

std::optional<bool> MayPostInvoices(std::string_view user) {
  using namespace InvoicePostingInternal;
  OpenedFile users(USERFILE);
  if (!users.ok() || !readUser(user)) return std::nullopt;
  return USR.PostARInvoices != 0;
}

std::optional<PostingRefusal> RefuseTaggedBatches() {
  using namespace InvoicePostingInternal;
  OpenedFile batches(ARBATCH), invoices(ARINVB), posted(ARINV);
  if (!batches.ok()) return unreadable("ARBatch");
  if (!invoices.ok()) return unreadable("ARInvB");
  if (!posted.ok()) return unreadable("ARInv");
  std::vector<USHORT> tagged = taggedBatches();
  std::optional<PostingRefusal> refusal;
  // An invoice without a customer is one still being entered or one left
  // unsaved: posting it would post a receivable of nobody.
  for (USHORT batch : tagged) {
    bool read = visitBatchInvoices(batch, [&] {
      if (ARIB.CustomerID != 0) return true;
      refusal = PostingRefusal{"Invoice " + std::to_string(ARIB.InvoiceID) + " in batch " + std::to_string(batch) +
                                   " has no customer.|Choose its customer or delete it before posting.",
                               "Invoice Cannot Be Posted"};
      return false;
    });
    if (!read) return unreadable("ARInvB");
    if (refusal) return refusal;
  }
  long draws = 0;
  for (USHORT batch : tagged) {
    if (!readBatch(batch)) {
      if (ERRORCODE() == ErrorCode::RecordNotFound) continue;
      return unreadable("ARBatch");
    }
    if (ARB.REPEATING == 0) continue;
    if (!visitBatchInvoices(batch, [&] {
          if (ARIB.AIADRAW == 1) ++draws;
          return true;
        }))
      return unreadable("ARInvB");
  }
  if (draws != 0) {
    return PostingRefusal{"You are attempting to post a repeating batch |that contains a Draw Billing. This billing "
                          "|cannot be posted as part of a repeating batch.  |Please move the Draw billing to a "
                          "different |batch before proceeding with the posting.",
                          "Draw Billing Cannot Be Posted"};
  }
  for (USHORT batch : tagged) {
    bool read = visitBatchInvoices(batch, [&] {
      if (!IsInvoiceType(ARIB.TYPE, InvoiceType::RetentionBilling)) return true;
      std::optional<Decimal> total = retentionReconciled(ARIB.InvoiceID);
      if (!total) {
        refusal = unreadable("ARRetRecB");
        return false;
      }
      if (*total == Decimal(ARIB.AMOUNT)) return true;
      refusal = PostingRefusal{"There is a Retention Billing in batch " + std::string(ARIB.BatchNo.view()) + "|" +
                                   "whose invoice amount is not equal to  |" + "the total of the retention amounts |" +
                                   "being reconciled. You must first rectify |" +
                                   "this situation before proceeding with|" + "the posting.",
                               "Retention Billing Cannot Be Posted"};
      return false;
    });
    if (!read) return unreadable("ARInvB");
    if (refusal) return refusal;
  }
  return std::nullopt;
}

PostingTask TakePostingTask(std::string_view task, std::string& refusal) {
  using namespace InvoicePostingInternal;
  OpenedFile netUsers(NETUSER), users(USERFILE);
  if (!netUsers.ok()) {
    refusal = ERROR() + " Getting NetUser";
    return PostingTask::Failed;
  }
  LOGOUT(5, NETUSER);
  if (ERRORCODE() != 0) {
    refusal = ERROR() + " Getting NetUser";
    return PostingTask::Failed;
  }
  NETUSERRecord busy{};
  bool failed = false;
  if (findBusyUser(busy, failed)) {
    ROLLBACK();
    refusal = busyText(busy);
    return PostingTask::Busy;
  }
  if (failed || !writeOwnTask(task)) {
    refusal = ERROR() + (failed ? " Getting NetUser" : " Saving NetUser");
    ROLLBACK();
    return PostingTask::Failed;
  }
  COMMIT();
  if (ERRORCODE() != 0) {
    refusal = ERROR() + " Saving NetUser";
    return PostingTask::Failed;
  }
  return PostingTask::Taken;
}

std::optional<std::string> ReleasePostingTask() {
  using namespace InvoicePostingInternal;
  OpenedFile netUsers(NETUSER);
  if (!netUsers.ok() || !writeOwnTask("")) return ERROR() + " Saving NetUser";
  return std::nullopt;
}

LONG RollDateByDays(LONG date, int days) { return date > 0 ? date + days : date; }

LONG RollDateByMonths(LONG date, int months) {
  if (date <= 0) return date;
  int month0 = MONTH(date) - 1 + months;
  int year = YEAR(date) + (month0 >= 0 ? month0 / 12 : -((11 - month0) / 12));
  int month = ((month0 % 12) + 12) % 12 + 1;
  int day = std::min(DAY(date), DaysInMonth(month, year));
  return DATE(month, day, year);
}

bool RollRepeatingBatches(std::string& failure) {
  using namespace InvoicePostingInternal;
  for (USHORT id : taggedBatches()) {
    if (!readBatch(id)) {
      if (ERRORCODE() == ErrorCode::RecordNotFound) continue;
      failure = ERROR() + " Getting ARBatch";
      return false;
    }
    if (!rolls(ARB)) continue;
    ARBATCHRecord batch = ARB;
    std::vector<ULONG> ids;
    if (!visitBatchInvoices(id, [&] {
          ids.push_back(ARIB.InvoiceID);
          return true;
        })) {
      failure = ERROR() + " Getting ARInvB";
      return false;
    }
    for (ULONG invoice : ids) {
      CLEAR(ARINVB);
      ARIB.InvoiceID = invoice;
      GET(ARINVB, ARIB.KEYINVOICEID);
      if (ERRORCODE() != 0) {
        failure = ERROR() + " Getting ARInvB";
        return false;
      }
      ARIB.INVOICEDATE = rollByFrequency(ARIB.INVOICEDATE, batch);
      ARIB.DUEDATE = rollByFrequency(ARIB.DUEDATE, batch);
      ARIB.DISCOUNTEXPIRES = rollByFrequency(ARIB.DISCOUNTEXPIRES, batch);
      PUT(ARINVB);
      if (ERRORCODE() != 0) {
        failure = ERROR() + " Saving ARInvB";
        return false;
      }
    }
  }
  return true;
}

bool TaxServiceEnabled() { return GETINI("Blenmar Korvane", "TaxServiceEnabled", "0", SetUpIniFile()) == "1"; }

void CommitPostedTaxDocuments(LONG postingNumber) {
  using namespace InvoicePostingInternal;
  if (!TaxServiceEnabled() || postingNumber == 0) return;
  OpenedFile posted(ARINV);
  if (!posted.ok()) {
    MESSAGE(ERROR() + " Opening ARInv|The tax documents of the posting were not committed at the sales-tax service.",
            "Sales Tax Not Committed", Icon::Exclamation);
    return;
  }
  std::vector<ULONG> ids;
  SET(ARINV);
  for (;;) {
    NEXT(ARINV);
    if (ERRORCODE() != 0) break;
    if (ARI.PostingNumber == postingNumber && !CLIP(ARI.TaxTransactionCode.view()).empty()) ids.push_back(ARI.InvoiceID);
  }
  // The posting waits for nobody: the commits go without the client's
  // window, and what failed is told once at the end.
  TaxServiceClient client(ReadTaxServiceSettings(SetUpIniFile()));
  std::string failures;
  for (ULONG id : ids) {
    CLEAR(ARINV);
    ARI.InvoiceID = id;
    GET(ARINV, ARI.KEYINVOICEID);
    std::string invoice = "Invoice " + (CLIP(ARI.InvoiceNo.view()).empty() ? std::to_string(id) : CLIP(ARI.InvoiceNo.view()));
    if (ERRORCODE() != 0) {
      failures += "|" + invoice + ": " + ERROR() + " Getting ARInv";
      continue;
    }
    TaxServiceExchange service(client, [&](const std::string& text, const std::string& title) {
      failures += "|" + invoice + ": " + (title.empty() ? "" : title + ": ") + text;
    });
    service.run("CommitARInv");
  }
  if (!failures.empty()) {
    MESSAGE("The tax documents of these posted invoices were not committed at the sales-tax service:" + failures,
            "Sales Tax Not Committed", Icon::Exclamation);
  }
}

}  // namespace kv
