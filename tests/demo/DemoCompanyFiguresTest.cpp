// The demo company agrees with itself: every figure its rows store is what
// the money rules of receivables/ make of its other rows, and every row it
// names (customer, job, tax code, invoice, receipt) is there. The demo is
// built once; each test reads its rows and names every row that disagrees,
// so that a failure lists the whole of what is wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "demo/Demo.h"
#include "platform/data/DataFolder.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/ARINVREB.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/dictionary/ARRCPTB.h"
#include "platform/dictionary/ARRETREC.h"
#include "platform/dictionary/ARTCODE.h"
#include "platform/dictionary/CSAUTHB.h"
#include "platform/dictionary/CSHEADER.h"
#include "platform/dictionary/JCCOH.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/JCPHASE.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/Strings.h"
#include "receivables/CustomerBalance.h"
#include "receivables/InvoiceAmounts.h"
#include "receivables/JobStatusFigures.h"
#include "receivables/PayStatus.h"
#include "receivables/PostedReceiptAmounts.h"
#include "receivables/ProgressBilling.h"
#include "receivables/ReceiptAmounts.h"
#include "receivables/ReceiptApplication.h"

namespace kv::testing {
namespace {

constexpr BYTE ProgressBilling = 2;
constexpr BYTE RetentionBilling = 3;

// Every record of a file, read whole.
template <class Record>
std::vector<Record> rowsOf(File& file, Record& buffer) {
  std::vector<Record> rows;
  OPEN(file);
  EXPECT_EQ(ERRORCODE(), 0) << NAME(file) << ": " << ERROR();
  ScanResult scan = ScanFile(file, [&] { rows.push_back(buffer); });
  EXPECT_FALSE(scan.failed()) << NAME(file) << ": " << ERROR();
  CLOSE(file);
  return rows;
}

std::string clipped(std::string_view text) { return CLIP(text); }

std::string money(const Decimal& amount) { return amount.toString(2); }

// What a fault list prints: one fault a line.
std::string listed(const std::vector<std::string>& faults) {
  std::ostringstream out;
  for (const std::string& fault : faults) out << "\n  " << fault;
  return out.str();
}

class DemoCompanyFigures : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    folder = new std::filesystem::path(std::filesystem::temp_directory_path() /
                                       ("kv-demo-figures-" + std::to_string(::getpid())));
    std::filesystem::remove_all(*folder);
    std::ostringstream out, err;
    built = RunDemo({"--data", folder->string()}, out, err) == 0;
    if (!built) *buildReport = out.str() + err.str();
  }

  static void TearDownTestSuite() {
    CloseIdleConnections();
    std::filesystem::remove_all(*folder);
    delete folder;
    folder = nullptr;
  }

  void SetUp() override {
    ASSERT_TRUE(built) << *buildReport;
    SetDataFolder(folder->string());
    customers = rowsOf(ARCUST, ARC);
    invoices = rowsOf(ARINV, ARI);
    receipts = rowsOf(ARRCPT, ARR);
    links = rowsOf(ARINVREC, ARIR);
    unpostedInvoices = rowsOf(ARINVB, ARIB);
    unpostedReceipts = rowsOf(ARRCPTB, ARRB);
    unpostedLinks = rowsOf(ARINVREB, ARIRB);
    jobs = rowsOf(JCHEADER, JCH);
    taxCodes = rowsOf(ARTCODE, ART);
    retentionShares = rowsOf(ARRETREC, ARRR);
  }

  void TearDown() override { CloseIdleConnections(); }

  bool customerExists(ULONG id) const {
    return std::any_of(customers.begin(), customers.end(), [&](const ARCUSTRecord& c) { return c.CustomerID == id; });
  }
  const JCHEADERRecord* jobNamed(std::string_view id) const {
    for (const JCHEADERRecord& j : jobs)
      if (clipped(j.JobID.view()) == id) return &j;
    return nullptr;
  }
  bool taxCodeExists(std::string_view code) const {
    return std::any_of(taxCodes.begin(), taxCodes.end(),
                       [&](const ARTCODERecord& t) { return clipped(t.TAXCODE.view()) == code; });
  }
  const ARINVRecord* invoiceWithID(ULONG id) const {
    for (const ARINVRecord& i : invoices)
      if (i.InvoiceID == id) return &i;
    return nullptr;
  }
  const ARRCPTRecord* receiptNumbered(ULONG number) const {
    for (const ARRCPTRecord& r : receipts)
      if (r.ReceiptNumber == number) return &r;
    return nullptr;
  }
  bool unpostedReceiptExists(ULONG number) const {
    return std::any_of(unpostedReceipts.begin(), unpostedReceipts.end(),
                       [&](const ARRCPTBRecord& r) { return r.ReceiptNumber == number; });
  }

  // The fault of a job reference: the job is missing, or is another
  // customer's, or lacks what a billing of it prints.
  std::optional<std::string> jobFault(std::string_view job, ULONG customer, BYTE type) const {
    if (job.empty()) return std::nullopt;
    const JCHEADERRecord* j = jobNamed(job);
    if (j == nullptr) return "names job " + std::string(job) + ", which JCHEADER lacks";
    if (j->CustomerID != customer) return "names job " + std::string(job) + " of customer " + std::to_string(j->CustomerID);
    if (clipped(j->JobName.view()).empty()) return "names job " + std::string(job) + ", which has no name";
    if ((type == ProgressBilling || type == RetentionBilling) && Decimal(j->CurrentContract).sign() <= 0)
      return "bills job " + std::string(job) + ", which has no contract";
    return std::nullopt;
  }

  static std::filesystem::path* folder;
  static bool built;
  static std::string* buildReport;

  std::vector<ARCUSTRecord> customers;
  std::vector<ARINVRecord> invoices;
  std::vector<ARRCPTRecord> receipts;
  std::vector<ARINVRECRecord> links;
  std::vector<ARINVBRecord> unpostedInvoices;
  std::vector<ARRCPTBRecord> unpostedReceipts;
  std::vector<ARINVREBRecord> unpostedLinks;
  std::vector<JCHEADERRecord> jobs;
  std::vector<ARTCODERecord> taxCodes;
  std::vector<ARRETRECRecord> retentionShares;
};

std::filesystem::path* DemoCompanyFigures::folder = nullptr;
bool DemoCompanyFigures::built = false;
std::string* DemoCompanyFigures::buildReport = new std::string;

// An invoice's reconciled amounts are what the posted receipts applied to
// it; its pay status is what the rule makes of them; its in-process marks
// are the parts of the unposted receipt's links; the retention billed again
// is what the retention billings spread onto it.
TEST_F(DemoCompanyFigures, EveryInvoiceStoresWhatItsApplicationsAddUpTo) {
  std::vector<std::string> faults;
  OPEN(ARINVREC);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  for (const ARINVRecord& invoice : invoices) {
    std::string who = "invoice " + std::to_string(invoice.InvoiceID) + " (" + clipped(invoice.InvoiceNo.view()) + "): ";
    Applications posted;
    ASSERT_FALSE(ReadApplicationsToInvoice(invoice.InvoiceID, std::nullopt, posted).failed()) << ERROR();
    if (Decimal(invoice.AmountReconciled) != posted.amount)
      faults.push_back(who + "AmountReconciled " + money(invoice.AmountReconciled) + ", applied " + money(posted.amount));
    if (Decimal(invoice.DiscountReconciled) != posted.discount)
      faults.push_back(who + "DiscountReconciled " + money(invoice.DiscountReconciled) + ", taken " +
                       money(posted.discount));
    if (Decimal(invoice.RetentionReconciled) != posted.retention)
      faults.push_back(who + "RetentionReconciled " + money(invoice.RetentionReconciled) + ", received " +
                       money(posted.retention));
    // A voided invoice is settled by its void, whatever it owed.
    if (InvoiceCountsInBalance(invoice) && invoice.PayStatusFlag.view() != std::string(1, PayStatusOf(invoice)))
      faults.push_back(who + "PayStatusFlag \"" + clipped(invoice.PayStatusFlag.view()) + "\", the rule says \"" +
                       std::string(1, PayStatusOf(invoice)) + "\" (" +
                       money(InvoiceOpenAmount(InvoiceAmountsOf(invoice))) + " open)");

    InvoiceMarks pending;
    for (const ARINVREBRecord& link : unpostedLinks) {
      if (link.InvoiceID != invoice.InvoiceID) continue;
      LinkParts parts{link.AmountReceived, link.DiscountTaken, link.RetentionReceived};
      pending.currentReceipt = link.ReceiptNumber;
      pending.pendingPayments += parts.payment();
      pending.pendingDiscounts += parts.discountTaken;
      pending.pendingRetention += parts.retentionReceived;
    }
    InvoiceMarks stored = MarksOf(invoice);
    if (stored.currentReceipt != pending.currentReceipt || stored.pendingPayments != pending.pendingPayments ||
        stored.pendingDiscounts != pending.pendingDiscounts || stored.pendingRetention != pending.pendingRetention)
      faults.push_back(who + "held by receipt " + std::to_string(stored.currentReceipt) + " with " +
                       money(stored.pendingPayments) + "/" + money(stored.pendingDiscounts) + "/" +
                       money(stored.pendingRetention) + " pending, its unposted links say receipt " +
                       std::to_string(pending.currentReceipt) + " with " + money(pending.pendingPayments) + "/" +
                       money(pending.pendingDiscounts) + "/" + money(pending.pendingRetention));

    Decimal billedAgain;
    for (const ARRETRECRecord& share : retentionShares)
      if (share.InvoiceReconciled == invoice.InvoiceID) billedAgain += share.Amount;
    if (Decimal(invoice.RetentionBillingsApplied) != billedAgain)
      faults.push_back(who + "RetentionBillingsApplied " + money(invoice.RetentionBillingsApplied) +
                       ", the retention billings' shares " + money(billedAgain));
    if (invoice.Type == RetentionBilling) {
      Decimal spread;
      for (const ARRETRECRecord& share : retentionShares)
        if (share.InvoiceID == invoice.InvoiceID) spread += share.Amount;
      if (Decimal(invoice.Amount) != spread)
        faults.push_back(who + "a retention billing of " + money(invoice.Amount) + " with shares of " + money(spread));
    }
  }
  CLOSE(ARINVREC);
  EXPECT_TRUE(faults.empty()) << listed(faults);
}

// A posted receipt applies no more than it received, discount and retention
// alike; an unposted receipt's links are those of a receipt that exists.
TEST_F(DemoCompanyFigures, EveryReceiptAppliesNoMoreThanItHas) {
  std::vector<std::string> faults;
  for (const ARRCPTRecord& receipt : receipts) {
    std::string who = "receipt " + std::to_string(receipt.ReceiptNumber) + ": ";
    std::vector<PostedLinkFigures> own;
    for (const ARINVRECRecord& link : links)
      if (link.ReceiptNumber == receipt.ReceiptNumber)
        own.push_back({.amountReceived = link.AmountReceived, .discountTaken = link.DiscountTaken,
                       .retentionReceived = link.RetentionReceived});
    if (!ReceiptAppliesToInvoices(receipt) && !own.empty()) faults.push_back(who + "a miscellaneous receipt applied to invoices");
    if (!ReceiptAppliesToInvoices(receipt)) continue;
    UnreconciledAmounts left = UnreconciledOf(receipt, own, Decimal());
    if (ReceiptImproperlyReconciled(receipt.Amount, left.amount, left.discount))
      faults.push_back(who + money(receipt.Amount) + " and discount " + money(receipt.DiscountTaken) + " leave " +
                       money(left.amount) + " and " + money(left.discount) + " to apply");
    if (RetentionSignDiffers(left.amount, left.retention) || RetentionLargerThanAmount(left.amount, left.retention))
      faults.push_back(who + "retention " + money(receipt.RetentionPaid) + " leaves " + money(left.retention) +
                       " of retention beside " + money(left.amount) + " to apply");
  }
  EXPECT_TRUE(faults.empty()) << listed(faults);
}

// Every customer's stored balance and last payment are what the balance
// rule makes of its posted invoices, receipts and applications.
TEST_F(DemoCompanyFigures, EveryCustomerStoresWhatItsHistoryAddsUpTo) {
  std::vector<std::string> faults;
  for (const ARCUSTRecord& customer : customers) {
    std::optional<ARValues> values = CalcARValues(customer.CustomerID, 0);
    ASSERT_TRUE(values.has_value()) << customer.CustomerID << ": " << ERROR();
    std::string who = "customer " + std::to_string(customer.CustomerID) + ": ";
    if (Decimal(customer.CurrentBalance) != values->balance)
      faults.push_back(who + "balance " + money(customer.CurrentBalance) + ", its history " + money(values->balance));
    if (LONG(customer.DateLastPayment) != values->lastReceiptDate ||
        Decimal(customer.AmountLastPayment) != values->lastReceiptAmount)
      faults.push_back(who + "last payment " + money(customer.AmountLastPayment) + ", its receipts say " +
                       money(values->lastReceiptAmount));
  }
  EXPECT_TRUE(faults.empty()) << listed(faults);
}

// A progress billing withholds retention at its rate, and its percent
// billed is what the job was billed to date of its contract: every invoice
// of the job up to it, as the billing prints it (a retention billing bills
// no part of the contract). A job's billed, retained and reconciled
// retention are what its posted invoices add up to.
TEST_F(DemoCompanyFigures, EveryProgressBillingAgreesWithItsJob) {
  std::vector<std::string> faults;
  std::vector<ARINVRecord> billed;
  for (const ARINVRecord& invoice : invoices)
    if (!clipped(invoice.JobID.view()).empty()) billed.push_back(invoice);
  std::sort(billed.begin(), billed.end(),
            [](const ARINVRecord& a, const ARINVRecord& b) { return a.InvoiceID < b.InvoiceID; });
  struct JobSums {
    Decimal billed, retained, retentionSettled;
  };
  std::map<std::string, JobSums> sums;
  for (const ARINVRecord& invoice : billed) {
    std::string job = clipped(invoice.JobID.view());
    JobSums& s = sums[job];
    s.retentionSettled += Decimal(invoice.RetentionReconciled) + invoice.RetentionBillingsApplied;
    if (invoice.Type == RetentionBilling) continue;
    s.billed += invoice.Amount;
    s.retained += invoice.Retention;
    if (invoice.Type != ProgressBilling) continue;
    std::string who = "billing " + std::to_string(invoice.InvoiceID) + ": ";
    Decimal withheld = RetentionAtRate(invoice.Amount, invoice.RetentionRate, invoice.Retention);
    if (Decimal(invoice.Retention) != withheld)
      faults.push_back(who + "retention " + money(invoice.Retention) + ", at its rate of " +
                       std::to_string(invoice.RetentionRate) + "% " + money(withheld));
    const JCHEADERRecord* j = jobNamed(job);
    if (j == nullptr) continue;  // the references' test names it
    REAL percent = PercentOfWhole(s.billed, j->CurrentContract);
    if (std::abs(invoice.PercentBilled - percent) > 0.005)
      faults.push_back(who + "percent billed " + std::to_string(invoice.PercentBilled) + ", " + money(s.billed) +
                       " of job " + job + "'s contract is " + std::to_string(percent));
  }
  for (const auto& [job, s] : sums) {
    const JCHEADERRecord* j = jobNamed(job);
    if (j == nullptr) continue;
    if (Decimal(j->Billed) != s.billed || Decimal(j->Retained) != s.retained ||
        Decimal(j->RetentionReconciled) != s.retentionSettled)
      faults.push_back("job " + job + ": billed " + money(j->Billed) + ", retained " + money(j->Retained) +
                       ", retention reconciled " + money(j->RetentionReconciled) + "; its invoices say " +
                       money(s.billed) + ", " + money(s.retained) + ", " + money(s.retentionSettled));
  }
  EXPECT_TRUE(faults.empty()) << listed(faults);
}

// A draw job billed through posted draw invoices has billed on its lines
// what those invoices billed, and its lines hold as prior retainage what
// the invoices still hold for a retention billing (neither received nor
// billed again), so that releasing the lines' retainage bills exactly that.
TEST_F(DemoCompanyFigures, EveryDrawJobsLinesHoldWhatItsPostedDrawBillingsDo) {
  struct Sums {
    Decimal billed, retentionHeld;
  };
  std::map<std::string, Sums> invoiced, drawn;
  for (const ARINVRecord& invoice : invoices) {
    if (invoice.AIADraw != 1 || invoice.Type == RetentionBilling) continue;
    Sums& s = invoiced[clipped(invoice.JobID.view())];
    s.billed += invoice.Amount;
    s.retentionHeld += InvoiceOpenRetention(invoice);
  }
  for (const JCPHASERecord& line : rowsOf(JCPHASE, JCP)) {
    Sums& s = drawn[clipped(line.JOBID.view())];
    s.billed += line.PRIORBILLED;
    s.retentionHeld += Decimal(line.PRIORRETAINAGE);
  }
  ASSERT_FALSE(invoiced.empty()) << "no posted draw billings";
  std::vector<std::string> faults;
  for (const auto& [job, s] : invoiced) {
    const Sums& lines = drawn[job];
    if (lines.billed != s.billed || lines.retentionHeld != s.retentionHeld)
      faults.push_back("job " + job + ": its lines billed " + money(lines.billed) + " holding " +
                       money(lines.retentionHeld) + ", its posted draw billings " + money(s.billed) + " holding " +
                       money(s.retentionHeld));
  }
  EXPECT_TRUE(faults.empty()) << listed(faults);
}

// A draw job shows in the job status report what its draw list shows: its
// billed to date is what its posted invoices bill, and its approved change
// orders bring its original contract to its current one.
TEST_F(DemoCompanyFigures, EveryDrawJobsStatusAgreesWithItsDrawList) {
  std::map<std::string, JobStatusTotals> status;
  for (const ARINVRecord& invoice : invoices) status[clipped(invoice.JobID.view())].billed += JobStatusBilledAmount(invoice);
  for (const JCCOHRecord& order : rowsOf(JCCOH, JCCO))
    status[clipped(order.JobID.view())].addChangeOrder(order.STATUS.view(), order.APPROVEDAMT);
  std::vector<std::string> faults;
  for (const JCHEADERRecord& job : jobs) {
    if (clipped(job.BillingType.view()) != "A") continue;
    const std::string id = clipped(job.JobID.view());
    const JobStatusTotals& s = status[id];
    if (Decimal(job.Billed) != s.billed)
      faults.push_back("job " + id + ": billed to date " + money(job.Billed) + ", its invoices " + money(s.billed));
    if (Decimal(job.OriginalContract) + s.approvedChangeOrders != Decimal(job.CurrentContract))
      faults.push_back("job " + id + ": contract " + money(job.OriginalContract) + " with " +
                       money(s.approvedChangeOrders) + " of approved change orders, current contract " +
                       money(job.CurrentContract));
  }
  EXPECT_TRUE(faults.empty()) << listed(faults);
}

// Every customer, job, tax code, invoice and receipt a row names is there.
TEST_F(DemoCompanyFigures, EveryRowNamesRowsThatExist) {
  std::vector<std::string> faults;
  for (const ARCUSTRecord& customer : customers) {
    std::string code = clipped(customer.TaxCode.view());
    if (!code.empty() && !taxCodeExists(code))
      faults.push_back("customer " + std::to_string(customer.CustomerID) + ": tax code " + code + " is missing");
  }
  for (const JCHEADERRecord& job : jobs) {
    std::string code = clipped(job.TaxCode.view());
    if (!code.empty() && !taxCodeExists(code))
      faults.push_back("job " + clipped(job.JobID.view()) + ": tax code " + code + " is missing");
    if (job.CustomerID != 0 && !customerExists(job.CustomerID))
      faults.push_back("job " + clipped(job.JobID.view()) + ": customer " + std::to_string(job.CustomerID) + " is missing");
  }
  for (const ARINVRecord& invoice : invoices) {
    std::string who = "invoice " + std::to_string(invoice.InvoiceID) + ": ";
    if (!customerExists(invoice.CustomerID)) faults.push_back(who + "customer " + std::to_string(invoice.CustomerID) + " is missing");
    if (auto fault = jobFault(clipped(invoice.JobID.view()), invoice.CustomerID, invoice.Type)) faults.push_back(who + *fault);
    std::string code = clipped(invoice.TaxCode.view());
    if (!code.empty() && !taxCodeExists(code)) faults.push_back(who + "tax code " + code + " is missing");
  }
  for (const ARINVBRecord& invoice : unpostedInvoices) {
    std::string who = "unposted invoice " + std::to_string(invoice.InvoiceID) + ": ";
    if (invoice.CustomerID != 0 && !customerExists(invoice.CustomerID))
      faults.push_back(who + "customer " + std::to_string(invoice.CustomerID) + " is missing");
    if (auto fault = jobFault(clipped(invoice.JobID.view()), invoice.CustomerID, invoice.TYPE)) faults.push_back(who + *fault);
    std::string code = clipped(invoice.TaxCode.view());
    if (!code.empty() && !taxCodeExists(code)) faults.push_back(who + "tax code " + code + " is missing");
  }
  for (const ARRCPTRecord& receipt : receipts) {
    std::string who = "receipt " + std::to_string(receipt.ReceiptNumber) + ": ";
    // A miscellaneous receipt may come from someone who is no customer.
    bool fromNoCustomer = receipt.CustomerID == 0 && !ReceiptAppliesToInvoices(receipt);
    if (!fromNoCustomer && !customerExists(receipt.CustomerID))
      faults.push_back(who + "customer " + std::to_string(receipt.CustomerID) + " is missing");
    if (auto fault = jobFault(clipped(receipt.JobID.view()), receipt.CustomerID, 0)) faults.push_back(who + *fault);
  }
  for (const ARRCPTBRecord& receipt : unpostedReceipts) {
    if (receipt.CUSTOMERID != 0 && !customerExists(receipt.CUSTOMERID))
      faults.push_back("unposted receipt " + std::to_string(receipt.ReceiptNumber) + ": customer " +
                       std::to_string(receipt.CUSTOMERID) + " is missing");
  }
  for (const ARINVRECRecord& link : links) {
    std::string who = "the link of receipt " + std::to_string(link.ReceiptNumber) + " to invoice " +
                      std::to_string(link.InvoiceID) + ": ";
    const ARINVRecord* invoice = invoiceWithID(link.InvoiceID);
    const ARRCPTRecord* receipt = receiptNumbered(link.ReceiptNumber);
    if (invoice == nullptr) faults.push_back(who + "the invoice is missing");
    if (receipt == nullptr) faults.push_back(who + "the receipt is missing");
    if (receipt != nullptr && link.CustomerID != receipt->CustomerID)
      faults.push_back(who + "customer " + std::to_string(link.CustomerID) + ", the receipt's is " +
                       std::to_string(receipt->CustomerID));
    if (invoice != nullptr && clipped(link.JobID.view()) != clipped(invoice->JobID.view()))
      faults.push_back(who + "job \"" + clipped(link.JobID.view()) + "\", the invoice's is \"" +
                       clipped(invoice->JobID.view()) + "\"");
  }
  for (const ARINVREBRecord& link : unpostedLinks) {
    std::string who = "the unposted link of receipt " + std::to_string(link.ReceiptNumber) + " to invoice " +
                      std::to_string(link.InvoiceID) + ": ";
    if (invoiceWithID(link.InvoiceID) == nullptr) faults.push_back(who + "the invoice is missing");
    if (!unpostedReceiptExists(link.ReceiptNumber)) faults.push_back(who + "the receipt is missing");
  }
  for (const ARRETRECRecord& share : retentionShares) {
    const ARINVRecord* billing = invoiceWithID(share.InvoiceID);
    const ARINVRecord* earlier = invoiceWithID(share.InvoiceReconciled);
    std::string who = "the retention share of billing " + std::to_string(share.InvoiceID) + " on invoice " +
                      std::to_string(share.InvoiceReconciled) + ": ";
    if (billing == nullptr || billing->Type != RetentionBilling) faults.push_back(who + "no such retention billing");
    if (earlier == nullptr) faults.push_back(who + "the invoice is missing");
    if (billing != nullptr && earlier != nullptr && clipped(billing->JobID.view()) != clipped(earlier->JobID.view()))
      faults.push_back(who + "of another job");
  }
  EXPECT_TRUE(faults.empty()) << listed(faults);
}

// Every data file of the dictionary is there, as in a company in use, so
// that no window finds a file missing: the files the demo fills nothing
// into are there empty.
TEST_F(DemoCompanyFigures, EveryFileOfTheDictionaryIsThere) {
  std::vector<std::string> missing;
  for (File* file : File::all()) {
    OPEN(*file);
    if (ERRORCODE() != 0) {
      missing.push_back(NAME(*file) + ": " + ERROR());
      continue;
    }
    CLOSE(*file);
  }
  EXPECT_TRUE(missing.empty()) << listed(missing);
}

// A new customer starts with a tax code that exists.
TEST_F(DemoCompanyFigures, NewCustomersStartWithAKnownTaxCode) {
  const std::vector<SYSTEMSRecord> companies = rowsOf(SYSTEMS, SYS);
  ASSERT_EQ(companies.size(), 1u);
  EXPECT_TRUE(taxCodeExists(clipped(companies.front().DefaultTaxCode.view())))
      << clipped(companies.front().DefaultTaxCode.view());
}

// The registers sell under a tax code that exists, and their first sale
// number lies past every posted register sale and every invoice, whose
// numbers a register receipt's "Invoice #" shares.
TEST_F(DemoCompanyFigures, TheRegistersSellUnderAKnownCodeAndNumberPastEverySale) {
  const std::vector<SYSTEMSRecord> companies = rowsOf(SYSTEMS, SYS);
  ASSERT_EQ(companies.size(), 1u);
  const SYSTEMSRecord& company = companies.front();
  EXPECT_TRUE(taxCodeExists(clipped(company.RegisterTaxCode.view()))) << clipped(company.RegisterTaxCode.view());
  std::vector<std::string> faults;
  for (const CSHEADERRecord& sale : rowsOf(CSHEADER, CSH))
    if (sale.RECORDID >= company.FirstRegisterSaleNo)
      faults.push_back("posted sale " + std::to_string(sale.RECORDID));
  for (const ARINVRecord& invoice : invoices)
    if (invoice.InvoiceID >= company.FirstRegisterSaleNo)
      faults.push_back("invoice " + std::to_string(invoice.InvoiceID));
  EXPECT_TRUE(faults.empty()) << "at or past the first register sale number " << company.FirstRegisterSaleNo
                              << listed(faults);
}

// Every unposted card authorisation pays one document that is there, the
// whole of a receipt it pays, as an approved sale or return with the
// processor's reference, and keeps no card number: its brand and "****"
// with the last four digits.
TEST_F(DemoCompanyFigures, EveryCardAuthorisationPaysItsDocumentAndKeepsNoCardNumber) {
  std::vector<std::string> faults;
  std::size_t checked = 0;
  for (const CSAUTHBRecord& a : rowsOf(CSAUTHB, CSAB)) {
    // The demo's receipt for the cash receipt printout is older than the
    // card form: it keeps its number masked the older way.
    if (a.CREDITCARDSYSTEM != 1) continue;
    ++checked;
    std::string who = "card authorisation " + std::to_string(a.RECORDID) + ": ";
    int links = (a.HEADERID != 0) + (a.RECEIPTID != 0) + (a.POSTEDRECEIPTID != 0) + (a.POSTEDINVOICEID != 0) +
                (a.INVOICEID != 0);
    if (links != 1) faults.push_back(who + std::to_string(links) + " documents");
    if (a.RECEIPTID != 0) {
      auto receipt = std::find_if(unpostedReceipts.begin(), unpostedReceipts.end(),
                                  [&](const ARRCPTBRecord& r) { return r.ReceiptNumber == a.RECEIPTID; });
      if (receipt == unpostedReceipts.end()) faults.push_back(who + "receipt " + std::to_string(a.RECEIPTID) + " is missing");
      else if (Decimal(receipt->AMOUNT) != Decimal(a.AMOUNT))
        faults.push_back(who + money(Decimal(a.AMOUNT)) + ", the receipt's is " + money(Decimal(receipt->AMOUNT)));
    }
    if (a.INVOICEID != 0 && std::none_of(unpostedInvoices.begin(), unpostedInvoices.end(),
                                         [&](const ARINVBRecord& i) { return i.InvoiceID == a.INVOICEID; }))
      faults.push_back(who + "invoice " + std::to_string(a.INVOICEID) + " is missing");
    std::string kind = clipped(a.TRANTYPE.view()), code = clipped(a.TRANCODE.view());
    if (kind != "Credit" && kind != "Debit") faults.push_back(who + "card kind \"" + kind + "\"");
    if (code != "Sale" && code != "Return") faults.push_back(who + "transaction \"" + code + "\"");
    if (clipped(a.REFNO.view()).empty() || clipped(a.AUTHCODE.view()).empty())
      faults.push_back(who + "no reference or authorisation code");
    std::string card = clipped(a.CARDNO.view());
    bool masked = card.size() == 8 && card.starts_with("****") &&
                  std::all_of(card.begin() + 4, card.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!masked || !clipped(a.EXPIRATION.view()).empty()) faults.push_back(who + "card \"" + card + "\" is not masked");
    if (clipped(a.CARDTYPE.view()).empty()) faults.push_back(who + "no card brand");
  }
  EXPECT_GT(checked, 0u);
  EXPECT_TRUE(faults.empty()) << listed(faults);
}

}  // namespace
}  // namespace kv::testing
