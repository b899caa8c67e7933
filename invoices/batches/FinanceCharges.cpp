/*
 * Bills one run of finance charges from start to end: it opens the files, starts a transaction,
 * reads the company record and the customers into memory, and writes an invoice with two lines for
 * each customer who has something to charge on. The record buffers (SYS, ARC, ARIB, ARDB) are
 * shared by all the steps, so what is needed later is copied out before the next read or clear.
 * Failed steps throw FileStepFailed, which BillFinanceCharges turns into a rollback and a message.
 * Invoice numbers are counted in a copy of the company record, which goes back to SYSTEMS after
 * the last invoice.
 */
#include "invoices/batches/FinanceCharges.h"


#include "frame/CompanySetUp.h"
#include "invoices/batches/BatchInvoices.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/FileStepChecks.h"
#include "platform/data/Levels.h"
#include "platform/data/OpenedFor.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/kits/ZunMisc.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/FieldLimits.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "receivables/FinanceChargeAmounts.h"
#include "receivables/TermsDates.h"

namespace kv {

namespace FinanceChargesInternal {

constexpr const char* Description = "Finance Charge Billing";
constexpr const char* UnnumberedInvoice = "FinanceCharge";

// The order of the list is the order of preference, and an account of blanks counts as none: "", "
// ", "1200" gives "1200". When all are blank the answer is empty.
std::string firstOf(std::initializer_list<std::string_view> accounts) {
  for (std::string_view account : accounts) {
    if (!CLIP(account).empty()) return CLIP(account);
  }
  return "";
}

struct Company {
  SYSTEMSRecord record{};
  bool found = false;
};

// A set-up record that is neither read nor unreadable is no failure: `found` stays false, the run
// bills without company defaults, and saveCompany then writes nothing.
Company readCompany() {
  Company company;
  const SetUpRecord read = ReadCompanySetUpRecord();
  if (read == SetUpRecord::Read) {
    company.record = SYS;
    company.found = true;
  } else if (read == SetUpRecord::Unreadable) {
    throw FileStepFailed{ERROR() + " Getting Systems"};
  }
  return company;
}

// A batch that is not on file gives an empty account, so that firstOf moves on to the customer's
// own.
std::string batchAccount(USHORT batchID) {
  CLEAR(ARBATCH);
  ARB.BatchID = batchID;
  GET(ARBATCH, ARB.KEYBATCHID);
  if (ERRORCODE() == ErrorCode::RecordNotFound) return "";
  if (ERRORCODE() != 0) throw FileStepFailed{ERROR() + " Getting ARBatch"};
  return CLIP(ARB.ARAccount.view());
}

std::vector<ARCUSTRecord> customersOf(const FinanceChargeRun& run) {
  std::vector<ARCUSTRecord> customers;
  CLEAR(ARCUST);
  // The range includes both ends. Reading starts at customerFrom in key order, so the first number
  // above customerTo ends it; without a selection it starts at 0 and customerTo is ignored.
  ARC.CustomerID = run.selectCustomers ? run.customerFrom : 0;
  SET(ARC.KEYCUSTOMERID, ARC.KEYCUSTOMERID);
  for (;;) {
    NEXT(ARCUST);
    if (ERRORCODE() == ErrorCode::RecordNotAvailable) break;
    if (ERRORCODE() != 0) throw FileStepFailed{ERROR() + " Getting ARCust"};
    if (run.selectCustomers && ARC.CustomerID > run.customerTo) break;
    customers.push_back(ARC);
  }
  return customers;
}

struct Billing {
  const FinanceChargeRun& run;
  Company& company;
  std::string batchAccount;
  std::string incomeAccount;
};

// Each call uses up a number: at 1041 it returns "1041" and leaves 1042 in the copy. Call it once
// per invoice. A company that does not number its invoices, or whose next number is 0, gets the
// fixed text instead.
std::string nextInvoiceNo(Billing& billing) {
  SYSTEMSRecord& sys = billing.company.record;
  if (!billing.run.numberInvoices) return "";
  if (sys.UseNextInvoiceNo != 1 || sys.NextInvoiceNo == 0) return UnnumberedInvoice;
  std::string number = std::to_string(sys.NextInvoiceNo);
  sys.NextInvoiceNo = sys.NextInvoiceNo + 1;
  return number;
}

void addLine(ULONG invoiceID) {
  // The filled line is set aside while the buffer is primed, then put back with only the new
  // DETAILID taken over, so nothing else that priming leaves in ARDB reaches the file.
  ARDETBRecord line = ARDB;
  ThrowOnFileError(ACCESS::ARDETB.TryPrimeAutoInc(), "Autoincrementing ARDetB");
  ULONG detail = ARDB.DETAILID;
  ARDB = line;
  ARDB.DETAILID = detail;
  ARDB.INVOICEID = invoiceID;
  ThrowOnFileError(ACCESS::ARDETB.TryInsert(), "Inserting ARDetB");
}

// Overdue invoices that each fit can add up, at a high rate, to a charge
// the invoice cannot hold; the run then writes nothing and says whose
// charge it was, before anything of that customer is written.
void refuseAChargePastItsField(const ARCUSTRecord& customer, const Decimal& amount) {
  using Amount = decltype(ARIB.AMOUNT);
  if (Amount::holds(amount)) return;
  throw FileStepFailed{"The finance charge of customer " + std::to_string(customer.CustomerID) + ": " +
                       TooLargeForField("Amount", amount.textAtMost(Amount::places), Amount::digits, Amount::places)};
}

FinanceChargeInvoice bill(Billing& billing, const ARCUSTRecord& customer, const Decimal& overdue) {
  const FinanceChargeRun& run = billing.run;
  const SYSTEMSRecord& sys = billing.company.record;
  const Decimal open = overdue - customer.CurrentFinanceCharge;
  // With 1,150.00 overdue, of which 50.00 is open finance charges, the basis is 1,150.00 when
  // compounding and 1,100.00 otherwise.
  const Decimal basis = run.compoundInterest ? overdue : open;
  Decimal price = FinanceChargePrice(basis, customer.FinanceCharge, sys.MinimumFinanceCharge);
  // The line's unit price takes the unrounded price; the invoice, the line amounts and the result
  // share this one rounded amount, so they agree.
  Decimal amount = price.rounded(2);
  refuseAChargePastItsField(customer, amount);

  CLEAR(ARINVB);
  ThrowOnFileError(ACCESS::ARINVB.TryPrimeAutoInc(), "Autoincrementing ARInvB");
  ULONG invoiceID = ARIB.InvoiceID;
  // Only the new number is kept from priming; the second clear gives the fields not set below
  // their blank values.
  CLEAR(ARINVB);
  ARIB.InvoiceID = invoiceID;
  ARIB.BatchNo = BatchNoText(run.batchID);
  ARIB.EnterDate = run.today;
  ARIB.CustomerID = customer.CustomerID;
  ARIB.ARAccount = firstOf({billing.batchAccount, customer.ARAccount.view(), sys.DefaultARAccount.view()});
  ARIB.TYPE = 0;
  ARIB.InvoiceNo = nextInvoiceNo(billing);
  ARIB.INVOICEDATE = run.today;
  // Terms that give no due date leave the new invoice without one.
  ARIB.DUEDATE = DueDateFromTerms(run.today, customer.DueType.view()[0], customer.DueDays).value_or(0);
  ARIB.DISCOUNTEXPIRES = run.today;
  ARIB.Terms = customer.DueTerms.view();
  ARIB.MEMO = sys.DEFAULTARMEMO.view();
  ARIB.Description = Description;
  ARIB.TAXABLE = customer.TAXEXEMPT == 1 ? 0 : 1;
  ARIB.IncomeAccount = billing.incomeAccount;
  ARIB.PRETAXAMOUNT = amount;
  ARIB.AMOUNT = amount;
  ARIB.FinanceCharges = amount;
  ThrowOnFileError(ACCESS::ARINVB.TryInsert(), "Inserting ARInvB");
  FinanceChargeInvoice made{invoiceID, customer.CustomerID, CLIP(customer.CustomerName.view()),
                            CLIP(ARIB.InvoiceNo.view()), amount};

  CLEAR(ARDETB);
  ARDB.ItemID = "FINANCE";
  ARDB.Description = "Finance Charge";
  ARDB.QUANTITY = 1;
  ARDB.UNITPRICE = price;
  ARDB.AMOUNT = amount;
  ARDB.IncomeAccount = billing.incomeAccount;
  ARDB.TOTALAMOUNT = amount;
  ARDB.FinanceChargeLine = 1;
  addLine(invoiceID);

  // The text line leaves quantity, price and amounts cleared, so it adds nothing to the invoice.
  CLEAR(ARDETB);
  ARDB.TEXTFLAG = 1;
  ARDB.TEXT = FinanceChargeText(open, customer.FinanceCharge);
  addLine(invoiceID);
  return made;
}

void saveCompany(const Company& company) {
  if (!company.found) return;
  // The record is read afresh and only the next number is carried over, so the other fields keep
  // what is on file now.
  if (ReadCompanySetUpRecord() != SetUpRecord::Read) throw FileStepFailed{ERROR() + " Getting Systems"};
  SYS.NextInvoiceNo = company.record.NextInvoiceNo;
  PUT(SYSTEMS);
  if (ERRORCODE() != 0) throw FileStepFailed{ERROR() + " Saving Systems"};
}

void billAll(const FinanceChargeRun& run, const std::function<void(double)>& progress,
             FinanceChargeResult& result) {
  Company company = readCompany();
  const SYSTEMSRecord& sys = company.record;
  // Billing refers to `company` rather than copying it; that is how the numbers used up in
  // nextInvoiceNo reach saveCompany below.
  Billing billing{run, company, batchAccount(run.batchID),
                  firstOf({sys.FinanceChargeAccount.view(), sys.AlternateIncomeAccount.view(),
                           sys.DefaultIncomeAccount.view()})};
  std::vector<ARCUSTRecord> customers = customersOf(run);
  double step = customers.empty() ? 0.0 : 100.0 / static_cast<double>(customers.size());
  double done = 0.0;
  for (const ARCUSTRecord& customer : customers) {
    // Progress moves before the customer is examined, so those passed over count too: with 8
    // customers each adds 12.5.
    done += step;
    if (progress) progress(done);
    if (Decimal(customer.FinanceCharge).isZero() || Decimal(customer.CurrentBalance).isZero()) continue;
    std::optional<Decimal> overdue = CustomerOverdueBalance(customer.CustomerID, run.today);
    if (!overdue) throw FileStepFailed{ERROR() + " Getting ARInv"};
    Decimal basis = run.compoundInterest ? *overdue : *overdue - customer.CurrentFinanceCharge;
    // The same basis as in `bill`, tested first so that no invoice is made for nothing or for a
    // credit: 40.00 overdue that is all open finance charges gives 0 and is skipped, unless
    // interest is compounded.
    if (basis.sign() <= 0) continue;
    result.invoices.push_back(bill(billing, customer, *overdue));
  }
  if (run.numberInvoices) saveCompany(company);
}

}  // namespace FinanceChargesInternal

std::string FinanceChargeText(const Decimal& balance, const Decimal& yearlyRate) {
  return "Finance Charge is based on current outstanding balance of " + CLIP(EDITCURRENCY(balance, "Amount", "")) +
         " and an annual percentage rate of " + FORMAT(yearlyRate, "@n6.2~%~") + ".";
}

FinanceChargeResult BillFinanceCharges(const FinanceChargeRun& run, const std::function<void(double)>& progress) {
  using namespace FinanceChargesInternal;
  FinanceChargeResult result;
  // The run's files, open for as long as it lasts; a failure is the run's
  // to tell.
  OpenedFor files(
      {&ACCESS::ARCUST, &ACCESS::ARINV, &ACCESS::ARBATCH, &ACCESS::SYSTEMS, &ACCESS::ARINVB, &ACCESS::ARDETB},
      OpenedFor::Failure::Kept);
  if (!files.opened()) {
    RestoreError(files.failure());
    result.failure = ERROR() + " Opening " + ERRORFILE();
    return result;
  }
  // Only the three files the run writes are in the transaction; the customers, posted invoices and
  // batch are just read.
  LOGOUT(5, ARINVB, ARDETB, SYSTEMS);
  if (ERRORCODE() != 0) {
    result.failure = ERROR() + " Starting the finance-charge billing";
    return result;
  }
  try {
    billAll(run, progress, result);
    COMMIT();
    if (ERRORCODE() != 0) throw FileStepFailed{ERROR() + " Committing the finance-charge billing"};
  } catch (const FileStepFailed& failed) {
    // A failed COMMIT also lands here, when the transaction may already be over, hence the test.
    // The list is emptied because the invoices in it were not kept.
    if (InTransaction()) ROLLBACK();
    result.invoices.clear();
    result.failure = failed.what;
  }
  return result;
}

}  // namespace kv
