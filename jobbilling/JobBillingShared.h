// What the job-billing runs share: the limits and queues the automatic
// billing's job list hands to its run (one set per thread, as the other
// hand-off globals), the failure that ends a run and rolls it back, the
// files a run keeps open, and the writing of an unposted invoice's header
// and lines.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/File.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Types.h"

namespace kv {

// One billing the automatic run created: the job, its name and the amount.
struct CreatedBilling {
  std::string IQJOBID;
  std::string IQJOBNAME;
  Decimal IQAMOUNT;
};

// The tagged jobs, the cost limits and the created billings of automatic
// job billing; the date limits are the time billing's too. They keep their
// values from one opening of the windows to the next on this thread.
struct JobBillingHandOff {
  std::vector<ULONG> AutoJobTagQue;  // JCH:RecordID of the tagged jobs, ascending, once each
  BYTE SELECTFP = 0;
  USHORT FPFROM = 0, FPTO = 0;
  std::string FPFROMDESC, FPTODESC;
  BYTE SELECTDATES = 0;
  LONG DATEFROM = 0, DATETO = 0;
  std::vector<CreatedBilling> CreatedBillingsQueue;
  // A line for each tagged job the run billed nothing for: the job and why.
  std::vector<std::string> NotBilledQueue;
  // What the customer selector answers for a job without a customer.
  ULONG BillingCustomerID = 0;
  BYTE SkipJob = 0;     // "&Skip this Job": the run ends at the job
  BYTE ChoseCustomer = 0;
};

JobBillingHandOff& JobBillingLimits();

// Adds the ID to an ascending tag list when absent, removes it when
// present; true when it is tagged afterwards.
bool ToggleTag(std::vector<ULONG>& tags, ULONG id);
bool IsTagged(const std::vector<ULONG>& tags, ULONG id);

// The first write, read or commit of a run that failed: the runtime's
// error text and what was being done. The run rolls back.
struct BillingFailed {
  std::string what;
};

// Throws BillingFailed with the runtime's error text and `what` when the
// last file statement failed.
void CheckBillingStep(std::string_view what);

// Opens the files a run needs that are not open yet, and closes them again.
class BillingFiles {
public:
  explicit BillingFiles(std::initializer_list<File*> files);
  ~BillingFiles();
  BillingFiles(const BillingFiles&) = delete;
  BillingFiles& operator=(const BillingFiles&) = delete;
  // Empty when every file opened, else what failed.
  std::string failure;

private:
  std::vector<File*> opened_;
};

// Runs `body` in one transaction over the files, waiting at most 5 seconds
// for their locks, and commits it: empty when it held, else what failed
// (the body's BillingFailed, or the begin or commit of "the " + `run`),
// everything rolled back.
std::string RunInOneTransaction(std::string_view run, std::span<File* const> files,
                                const std::function<void()>& body);
inline std::string RunInOneTransaction(std::string_view run, std::initializer_list<File*> files,
                                       const std::function<void()>& body) {
  return RunInOneTransaction(run, std::span<File* const>(files.begin(), files.size()), body);
}

// The company record (SYSTEMS, first record; empty when there is none).
// Throws BillingFailed.
SYSTEMSRecord ReadBillingCompany();

// The customer on file, or nothing. Throws BillingFailed.
std::optional<ARCUSTRecord> BillingCustomer(ULONG customerID);

// What every invoice of a run takes from the company and the batch.
struct BillingCompany {
  SYSTEMSRecord record;
  std::string batchAccount;
};

// A new unposted invoice of the customer in the batch, its ID taken from
// the file: the receivables account (the batch's, the customer's, the
// company's), the company's memo, the customer's terms and the due date
// they give, dated today, taxable unless the customer is exempt. Throws
// BillingFailed.
ARINVBRecord NewBillingInvoice(const ARCUSTRecord& customer, USHORT batchID, LONG today,
                               const BillingCompany& company);

// Inserts the header in ARIB's place. Throws BillingFailed.
void InsertBillingInvoice(const ARINVBRecord& invoice);

// A date as the billing texts write it: mm/dd/yy, empty when 0.
std::string BillingTextDate(LONG date);

// The first account that is not blank, or blank.
std::string FirstAccount(std::initializer_list<std::string_view> accounts);

// Whether a run may put its invoices into the batch: a batch of 0, or one
// not on file, would leave them where no batch list shows them. When it
// may not, the user is told "Please enter an Invoice Batch ID." and false
// comes back. ARBATCH must be open; the batch buffer is left as it was.
bool BillingBatchChosen(USHORT batchID);

// The receivables account a new invoice of the batch takes from the batch
// (blank when it has none or is not on file). ARBATCH must be open.
std::string BatchARAccount(USHORT batchID);

// Gives the line in ARDB an automatic ID, the invoice and the sequence
// number after every line of the file, and inserts it.
// Throws BillingFailed.
void InsertBillingLine(ULONG invoiceID);

// The next number of the company's counter, taken inside the run's
// transaction. Throws BillingFailed naming the failed write, told once.
std::string TakeBillingInvoiceNo();

// "n$-17.2" and the like, left-justified without blanks.
std::string AmountText(const Decimal& amount, std::string_view picture);

}  // namespace kv
