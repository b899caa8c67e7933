// Automatic job billing: each tagged job's unbilled posted costs (GLTRANS
// job-cost lines) are gathered and priced by the billing method of their
// cost type, and become one unposted invoice of the chosen batch whose lines
// follow the chosen layout; each cost billed is marked with the invoice and
// the amount it was billed at, and its cost record's billed amounts rise.
//
// The gathering (CostGathering.cpp) fills the queues below; the writing
// (BillingInvoiceWriter.cpp) turns them into the invoice; the run
// (AutoBillingRun.cpp) does both for every tagged job in one transaction.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "jobbilling/JobBillingShared.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/GLTRANS.h"
#include "platform/dictionary/JCCOST.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Types.h"
#include "receivables/JobBillingAmounts.h"

namespace kv {

// The cost types in their order: labour, material, subcontract, equipment,
// general, burden. The methods and markups of a job or phase are held in
// this order.
inline constexpr std::array<char, 6> CostTypes{'L', 'M', 'S', 'E', 'G', 'B'};
// 1 to 6 for the types above, 0 for any other.
int CostTypeSort(char type);

// The options of a run, as the run's window keeps them.
struct AutoBillingOptions {
  char mode = 'P';                 // 'P' a line per phase; 'T' per cost by phase; 't' per cost by type; 'C' per code
  bool includeQuantities = false;
  bool includeUnitPrices = false;
  bool summarizeLabor = false;     // mode 't': labour summed by paid date
  bool makeLinesTaxable = false;
  bool separateMarkup = false;     // lines carry cost; the markup goes on one extra line
  std::string apDetailDesc = "Default";
  std::string prDetailDesc = "Default";
  USHORT batchID = 0;
  bool nextAvailableNumber = false;
  std::string invoiceNumber;       // the user-defined number of every invoice of the run
  LONG today = 0;
};

struct PhaseEntry {
  std::string PHASEID;
  ULONG SORTID = 0;
  std::string DESCRIPTION;
  std::array<int, 6> methods{};
  std::array<Decimal, 6> markups{};
  std::string GLACCOUNT;
  Decimal AMOUNT, QUANTITY;
};

struct CostTransaction {
  ULONG RECORDID = 0;
  LONG TRANSDATE = 0;
  Decimal AMOUNT;          // signed cost
  Decimal QUANTITY;        // signed
  std::string DESCRIPTION;
  std::string JOURNALID;
  Decimal JOURNALNO, LINENO;
  ULONG FISCALPERIOD = 0;
  std::string SUBSIDIARYID;
  std::string JOBID;
  std::string PHASEID;
  ULONG PHASESORT = 0;
  std::string ENTRYMASK;   // cost code, type and group
  std::string COSTCODE;
  char COSTTYPE = ' ';
  std::string GROUPCODE;
  ULONG CODID = 0;
  std::string BILLINGCRAFTCODE;
  std::string BILLINGCRAFTDESCRIPTION;
  ULONG BILLINGINVOICEID = 0;
  BYTE BILLED = 0;
  Decimal AMOUNTBILLED;    // the billing amount
  Decimal UNITPRICE;
  ULONG EMPLOYEEID = 0, VENDORNO = 0, APINVOICEID = 0, APDETAILID = 0;
  std::string ITEMID;
  std::string ARIBDESCRIPTION;  // the line text of modes 'T' and 't'
  LONG CHECKDATE = 0;
};

struct CostCodeEntry {
  std::string COSTCODE;
  char COSTTYPE = ' ';
  std::string PHASEID, DESCRIPTION, UNITNAME;
  Decimal AMOUNT, QUANTITY, AMOUNTBILLED;
};

struct CostTypeEntry {
  char TYPE = ' ';
  int SORT = 0;
  Decimal AMOUNT, QUANTITY, AMOUNTBILLED;
};

// What the gathering hands to the writing for one job.
struct JobCosts {
  std::vector<PhaseEntry> phases;
  std::vector<CostTransaction> transactions;
  std::vector<CostCodeEntry> costCodes;
  std::vector<CostTypeEntry> costTypes;
  bool laborAtChargeRate = false;      // some labour was billed at employee charge rates
  bool equipmentAtChargeRate = false;  // some equipment was billed at its charge rate
  std::size_t postedCosts = 0;         // the job's posted costs read, billed or not
};

// The method and markup a cost of the type has under the phase.
int MethodOfType(const PhaseEntry& phase, char type);
Decimal MarkupOfType(const PhaseEntry& phase, char type);
// Whether a cost of the type is billed at a set rate under the method:
// labour by method 5 or 6, equipment by 5, material by 4.
bool BilledAtSetRate(char type, int method);

// The phase of a job not billed by phase: "1", "Whole Job", the job's
// methods and markups and its income account.
PhaseEntry WholeJobPhase(const JCHEADERRecord& job);

// The billing amount of one cost under its phase's method, and the run's
// charge-rate flags it sets; reads employees, equipment, items and prices,
// charge tables and crafts as the method needs them. A cost its method
// does not price keeps the amount it came with.
Decimal PriceCost(const CostTransaction& cost, const PhaseEntry& phase, BYTE customerPriceLevel,
                  const std::string& jobChargeTable, JobCosts* flags);

// The code, type and group of a cost record as one value (14 characters),
// as a cost transaction's CODETYPEGROUP and a billing code hold them.
std::string CostRecordCode(const JCCOSTRecord& cost);

// Whether a word stands in the text as a whole word ("OT" in "REG OT", not
// in "FOOTING").
bool HasWord(std::string_view text, std::string_view word);

// Fills the queues for the job in JCH, billed to the customer in ARC.
// Stale marks of costs whose unposted invoice is gone are mended on the way
// (1 when the invoice was posted, else 0). Throws BillingFailed.
JobCosts GatherJobCosts(const JCHEADERRecord& job, const ARCUSTRecord& customer, const AutoBillingOptions& options,
                        const JobBillingHandOff& limits);

// Writes the job's invoice from its queues when it comes to an amount that
// is not 0, marks the costs it bills and raises their cost records; an
// invoice of 0 writes nothing, and so does one whose amounts would not
// fit their fields: `refusal` then says which and its limit. The created
// billing, when one was kept. Throws BillingFailed.
std::optional<CreatedBilling> WriteJobInvoice(JobCosts& costs, const JCHEADERRecord& job,
                                              const ARCUSTRecord& customer, const AutoBillingOptions& options,
                                              const JobBillingHandOff& limits, const BillingCompany& company,
                                              std::string& refusal);

// The tagged jobs that cannot be billed, as the job list tells them: the
// message text and title, or nothing when every job may be billed.
struct JobCheckMessage {
  std::string text, title;
  bool warning = false;  // a job the user tagged, not a file that failed
};
std::optional<JobCheckMessage> CheckTaggedJobs(const std::vector<ULONG>& tags);

// Bills the tagged jobs (from the last tagged to the first, closed jobs
// left out) in one transaction: the created billings, or the failure that
// rolled everything back. `customerFor` is asked for the customer of a job
// without one: 0 leaves that job out, nothing ends the run there (the jobs
// billed before it stay billed). Opens what it needs. A tagged job that
// gets no billing has a line in `notBilled` saying why.
struct AutoBillingResult {
  std::vector<CreatedBilling> created;
  std::vector<std::string> notBilled;
  std::string failure;
};
AutoBillingResult RunAutoBilling(const AutoBillingOptions& options, const JobBillingHandOff& limits,
                                 const std::function<std::optional<ULONG>(const JCHEADERRecord&)>& customerFor = {});

// The options of a run, kept in the option record "AutoJobBilling" of
// ARLIMITS under the tagged job's ID ("Multiple" for several jobs); a new
// record starts with the defaults. The user-defined invoice number is kept
// in a field of its own, so that changing it never loses the options.
// False (after telling the failure) when the record could not be read or
// written.
bool LoadAutoBillingOptions(const std::string& title, AutoBillingOptions& options);
bool SaveAutoBillingOptions(const std::string& title, const AutoBillingOptions& options);
// The record's title for the tagged jobs.
std::string AutoBillingOptionsTitle(const std::vector<ULONG>& tags);

// The cost codes of the tagged jobs billed by phase that no billing code
// ties to a phase: the question the run asks before it bills, or nothing.
std::optional<std::string> UnassignedCodesQuestion(const std::vector<ULONG>& tags);

// Once per data folder, the job list drops the invoice link of every job
// cost whose invoice is no automatic billing of the cost's own job, unposted
// or posted; the marks and amounts billed stay. It runs when the set-up
// file's entry "AutoJobBillRepairCompleted" + the data folder reads "0" (or
// is missing), in one transaction, and the entry becomes "1" only when every
// change was saved. False (after telling the failure) when it did not hold.
bool RepairBillingLinksOnce();

// The message the job list shows after a run: one billing, several by job
// name, or none, then why each tagged job was not billed.
struct AutoBillingMessage {
  std::string text, title;
};
AutoBillingMessage AutoBillingResultMessage(std::vector<CreatedBilling> created,
                                            const std::vector<std::string>& notBilled = {});

}  // namespace kv
