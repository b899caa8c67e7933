/*
 * Bills timesheet lines customer by customer inside one transaction and builds the text that
 * reports the outcome. BillTimesheets opens the files and hands each customer to billCustomer,
 * which reads and prices the lines first and writes only when all of them and their total fit.
 * Records travel through the shared file buffers (PRDET, ARDB, PRE, ARC), so a buffer has to be
 * filled right before the call that stores it. RefreshUnbilledTimeMarks is a separate pass with
 * its own transaction over the customers.
 */
#include "jobbilling/TimeBilling.h"

#include <algorithm>

#include "frame/LogUserActivity.h"
#include "jobbilling/JobBillingShared.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/PRDETAIL.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/FieldLimits.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Strings.h"
#include "receivables/JobBillingAmounts.h"

namespace kv {

namespace TimeBillingInternal {

constexpr const char* LogTitle = "AR Time Billing";

// The customer's unbilled lines, read whole before any is marked: marking
// moves a line out of the part of the key being read.
std::vector<PRDETAILRecord> unbilledLines(ULONG customerID) {
  std::vector<PRDETAILRecord> lines;
  CLEAR(PRDETAIL);
  PRDET.CustomerID = customerID;
  PRDET.BILLED = 0;
  // Starts at the first entry for this customer with BILLED 0. For customer 9 the loop reads the
  // (9, 0) entries and stops at the first (9, 1), at the next customer, or at the end of the file.
  SET(PRDET.KEYCUSTOMERBILLED, PRDET.KEYCUSTOMERBILLED);
  for (;;) {
    NEXT(PRDETAIL);
    if (ERRORCODE() == ErrorCode::RecordNotAvailable) break;
    CheckBillingStep("Getting PRDetail");
    if (PRDET.CustomerID != customerID || PRDET.BILLED != 0) break;
    lines.push_back(PRDET);
  }
  return lines;
}

std::optional<PREMPRecord> employee(ULONG employeeID) {
  CLEAR(PREMP);
  PRE.EmployeeID = employeeID;
  GET(PREMP, PRE.KEYEMPLOYEEID);
  // A missing employee is an answer, not a failure, so it is tested before CheckBillingStep sees
  // the error. The line is then priced with a rate of zero and described as "Work Performed".
  if (ERRORCODE() == ErrorCode::RecordNotFound) return std::nullopt;
  CheckBillingStep("Getting PREmp");
  return PRE;
}

void markBilled(const PRDETAILRecord& line, const Decimal& amount, ULONG invoiceID) {
  CLEAR(PRDETAIL);
  PRDET.DETAILID = line.DETAILID;
  // The line is read again by its ID because the PRDETAIL buffer still holds whatever the last
  // read left there, and PUT stores the buffer.
  GET(PRDETAIL, PRDET.KEYDETAILID);
  CheckBillingStep("Getting PRDetail");
  PRDET.BILLED = 1;
  PRDET.AMOUNTBILLED = amount;
  PRDET.BILLINGINVOICEID = invoiceID;
  PUT(PRDETAIL);
  CheckBillingStep("Saving PRDetail");
}

// What the customers of a run share, read once. It refers to the caller's run and must not outlive
// it.
struct Billing {
  const TimeBillingRun& run;
  BillingCompany company;
};

std::string invoiceNumber(const Billing& billing) {
  if (!billing.run.nextAvailableNumber) return billing.run.invoiceNumber;
  return TakeBillingInvoiceNo();
}

void writeLine(const PRDETAILRecord& line, const Decimal& amount, const std::optional<PREMPRecord>& worker,
               const Billing& billing, ULONG invoiceID) {
  const Decimal hours = TimesheetHours(line);
  // InsertBillingLine is given only the invoice ID; the line itself goes through the ARDB buffer,
  // so nothing may reuse that buffer before the insert.
  CLEAR(ARDETB);
  ARDB.ItemID = "Time Bill";
  ARDB.Description = TimeBillingLineText(worker ? &*worker : nullptr, line.WorkDate);
  ARDB.QUANTITY = hours;
  ARDB.UnitName = "Hours";
  ARDB.AMOUNT = amount;
  ARDB.TOTALAMOUNT = amount;
  ARDB.UNITPRICE = UnitPriceOfLine(amount, hours);
  ARDB.TAXABLE = 1;
  ARDB.IncomeAccount = billing.company.record.DefaultIncomeAccount.view();
  InsertBillingLine(invoiceID);
}

// Why a priced line would not fit the fields it is written to; "" when it
// fits. Its amount is the sum of the timesheet's amounts when the employee
// has no charge rate, which three full amounts go past.
std::string refusalOfLine(const PRDETAILRecord& line, const Decimal& amount, const std::optional<PREMPRecord>& worker) {
  using Amount = decltype(ARDB.AMOUNT);
  // The same amount goes to the invoice line and to the timesheet mark, so it has to fit both
  // fields.
  if (Amount::holds(amount) && decltype(PRDET.AMOUNTBILLED)::holds(amount)) return {};
  return "the line " + TimeBillingLineText(worker ? &*worker : nullptr, line.WorkDate) + ": " +
         TooLargeForField("Amount", amount.textAtMost(Amount::places), Amount::digits, Amount::places);
}

// `refusal` says why a customer whose lines or invoice would not fit their
// fields gets no invoice; nothing of it is written then.
std::optional<TimeBillingInvoice> billCustomer(const Billing& billing, ULONG customerID, std::string& refusal) {
  const TimeBillingRun& run = billing.run;
  const std::optional<ARCUSTRecord> found = BillingCustomer(customerID);
  // Leaves `refusal` empty, so a customer that is not found appears neither among the invoices nor
  // among those not billed.
  if (!found) return std::nullopt;
  const ARCUSTRecord& customer = *found;
  // The invoice has its ID from here on, before it is inserted: the lines and marks written below
  // refer to it, and leaving without an invoice has to go through CancelAutoInc.
  ARINVBRecord inv = NewBillingInvoice(customer, run.batchID, run.today, billing.company);
  inv.IncomeAccount = billing.company.record.DefaultIncomeAccount.view();
  inv.TYPE = 0;

  // The lines are priced before anything is written: a customer whose
  // lines come to 0 (a day entered and taken back) gets no invoice, takes
  // no number and keeps every line unbilled.
  struct Priced {
    PRDETAILRecord line;
    Decimal amount;
    std::optional<PREMPRecord> worker;
  };
  std::vector<Priced> priced;
  Decimal total;
  for (const PRDETAILRecord& line : unbilledLines(customerID)) {
    // Both end dates are included.
    if (run.selectDates && (line.WorkDate < run.dateFrom || line.WorkDate > run.dateTo)) continue;
    // Keeps the lowest DETAILID among the lines in the date range, with 0 meaning none yet: IDs
    // 48, 31, 57 give 48, 31, 31. It runs before the zero test, so a line priced at 0 counts too.
    if (inv.TIMEBILLPOSITION == 0 || line.DETAILID < inv.TIMEBILLPOSITION) inv.TIMEBILLPOSITION = line.DETAILID;
    std::optional<PREMPRecord> worker = employee(line.EmployeeID);
    const Decimal amount = TimesheetLineAmount(line, worker ? Decimal(worker->ChargeRate) : Decimal());
    // A line priced at 0 is neither written nor marked, so later runs read it again.
    if (amount.isZero()) continue;
    // Only the first line that does not fit is reported.
    if (refusal.empty()) refusal = refusalOfLine(line, amount, worker);
    priced.push_back({line, amount, worker});
    total += amount;
  }
  using Amount = decltype(inv.AMOUNT);
  // Lines that each fit can still add up to more than the invoice's amount holds.
  if (refusal.empty() && !Amount::holds(total)) {
    refusal = "its invoice: " +
              TooLargeForField("Amount", total.textAtMost(Amount::places), Amount::digits, Amount::places);
  }
  if (!refusal.empty()) refusal = "(" + std::to_string(customerID) + ") " + CLIP(customer.CustomerName.view()) + ": " + refusal;
  // The total is tested, not the list: lines of 160 and -160 are both in `priced`, yet come to 0.
  // That case returns with `refusal` empty and goes unreported, while a refusal reaches the
  // caller's list.
  if (total.isZero() || !refusal.empty()) {
    ACCESS::ARINVB.CancelAutoInc();
    return std::nullopt;
  }
  for (const Priced& p : priced) {
    writeLine(p.line, p.amount, p.worker, billing, inv.InvoiceID);
    markBilled(p.line, p.amount, inv.InvoiceID);
  }
  inv.AMOUNT = total;
  inv.PRETAXAMOUNT = total;
  // The number is taken only now, when the invoice is certain to be attempted; a customer turned
  // away above does not use one up.
  inv.InvoiceNo = invoiceNumber(billing);
  InsertBillingInvoice(inv);
  return TimeBillingInvoice{inv.InvoiceID, customerID, CLIP(customer.CustomerName.view()),
                            CLIP(inv.InvoiceNo.view()), total};
}

void logInvoices(const std::vector<TimeBillingInvoice>& invoices) {
  if (GLO.LOGUSERACTIVITY != 2) return;
  for (const TimeBillingInvoice& made : invoices) {
    LogUserActivity(LogTitle, "Created time billing #" + made.invoiceNo + " for customer (" +
                                  std::to_string(made.customerID) + ") " + made.customerName + " for " +
                                  AmountText(made.amount, "n$-22.2"));
  }
}

}  // namespace TimeBillingInternal

std::string TimeBillingLineText(const PREMPRecord* employee, LONG workDate) {
  // A record with EmployeeID 0 counts as no employee.
  if (employee == nullptr || employee->EmployeeID == 0) return "Work Performed " + BillingTextDate(workDate);
  std::string first = LTRIM(employee->FirstName.view());
  // A blank first name gives a space as the initial, so substr is not the source of an empty one:
  // "01/20/25;  . Smith".
  std::string initial = first.empty() ? std::string(" ") : first.substr(0, 1);
  return BillingTextDate(workDate) + "; " + initial + ". " + CLIP(employee->LastName.view());
}

namespace TimeBillingInternal {

// The message of the invoices made alone.
TimeBillingMessage invoicesMessage(std::vector<TimeBillingInvoice> invoices) {
  if (invoices.empty()) return {"No invoices were created.", "No Invoices"};
  if (invoices.size() == 1) {
    const TimeBillingInvoice& made = invoices.front();
    return {"A billing for " + AmountText(made.amount, "n$-22.2") + " was created for Customer (" +
                std::to_string(made.customerID) + ") " + made.customerName + ".",
            "Invoice Created"};
  }
  // Sorts this function's own copy, ignoring case; equal names keep the order in which they were
  // billed.
  std::stable_sort(invoices.begin(), invoices.end(), [](const TimeBillingInvoice& a, const TimeBillingInvoice& b) {
    return UPPER(a.customerName) < UPPER(b.customerName);
  });
  std::string text = "Billings for the following customers were created:||";
  for (const TimeBillingInvoice& made : invoices) {
    text += AmountText(made.amount, "n$-22.2") + " for Customer (" + std::to_string(made.customerID) + ")" +
            made.customerName + "|";
  }
  // The cut can fall inside an entry. The customers not billed are appended later, so they are not
  // lost to it.
  if (text.size() > 2000) text.resize(2000);
  return {text, "Invoices Created"};
}

}  // namespace TimeBillingInternal

TimeBillingMessage TimeBillingResultMessage(std::vector<TimeBillingInvoice> invoices,
                                            const std::vector<std::string>& notBilled) {
  TimeBillingMessage message = TimeBillingInternal::invoicesMessage(std::move(invoices));
  if (notBilled.empty()) return message;
  // The text is not empty in any of its forms, so back() is valid. A list already ends in "|" and
  // needs one more for a blank line; the other texts, or a list cut short, need two.
  message.text += std::string(message.text.back() == '|' ? "|" : "||") + "These customers were not billed:|";
  // With 16 refusals, 15 are listed and "And Others..." stands for the last.
  for (std::size_t i = 0; i < notBilled.size() && i < 15; ++i) message.text += notBilled[i] + "|";
  if (notBilled.size() > 15) message.text += "And Others...|";
  return message;
}

TimeBillingResult BillTimesheets(const TimeBillingRun& run, const std::function<void(double)>& progress) {
  using namespace TimeBillingInternal;
  TimeBillingResult result;
  BillingFiles files{&ARBATCH, &ARCUST, &ARDETB, &SYSTEMS, &ARINVB, &PRDETAIL, &PREMP};
  if (!files.failure.empty()) {
    result.failure = files.failure;
    return result;
  }
  // These are the files a run changes: invoices, their lines, the timesheet marks and the
  // company's invoice counter.
  result.failure = RunInOneTransaction("time billing", {&ARINVB, &ARDETB, &PRDETAIL, &SYSTEMS}, [&] {
    Billing billing{run, {ReadBillingCompany(), BatchARAccount(run.batchID)}};
    std::vector<ULONG> customers = run.customers;
    // An ID given twice makes no second invoice, because its priced lines are already marked
    // billed by then.
    std::sort(customers.begin(), customers.end(), std::greater<>());
    const double step = customers.empty() ? 0.0 : 100.0 / static_cast<double>(customers.size());
    double done = 0.0;
    for (ULONG customerID : customers) {
      done += step;
      // Called before the customer is billed: with three customers it hears about 33.3, 66.7 and
      // 100, the last while the third is still to do. The cap absorbs rounding in the repeated
      // addition.
      if (progress) progress(std::min(done, 100.0));
      std::string refusal;
      if (std::optional<TimeBillingInvoice> made = billCustomer(billing, customerID, refusal)) {
        result.invoices.push_back(*made);
      } else if (!refusal.empty()) {
        result.notBilled.push_back(refusal);
      }
    }
  });
  if (!result.failure.empty()) {
    // Whatever was collected describes work that has been rolled back, so it must not reach the
    // caller.
    result.invoices.clear();
    result.notBilled.clear();
    return result;
  }
  // Logged after the transaction, so the log names only invoices that were kept.
  logInvoices(result.invoices);
  return result;
}

bool RefreshUnbilledTimeMarks() {
  BillingFiles files{&ARCUST, &PRDETAIL};
  if (!files.failure.empty()) {
    MESSAGE(files.failure);
    return false;
  }
  // Parallel lists: marks[i] belongs to the customer at changed[i]. The writes wait until the scan
  // is over, so no customer is rewritten while the file is being read through.
  std::vector<std::int64_t> changed;
  std::vector<BYTE> marks;
  const std::string failure = RunInOneTransaction("unbilled-time marks", {&ARCUST}, [&] {
    SET(ARCUST);
    for (;;) {
      NEXT(ARCUST);
      if (ERRORCODE() == ErrorCode::RecordNotAvailable) break;
      CheckBillingStep("Getting ARCust");
      const ARCUSTRecord customer = ARC;
      const std::int64_t position = POSITION(ARCUST);
      CLEAR(PRDETAIL);
      PRDET.CustomerID = customer.CustomerID;
      PRDET.BILLED = 0;
      SET(PRDET.KEYCUSTOMERBILLED, PRDET.KEYCUSTOMERBILLED);
      // One read is enough, since an unbilled line would come first. A customer 9 with only billed
      // lines lands on (9, 1) and gets mark 0. Amounts are not looked at, so an unbilled line
      // worth 0 still sets the mark.
      NEXT(PRDETAIL);
      bool unbilled = false;
      if (ERRORCODE() == 0) {
        // Reaching the end of the file also means no unbilled line; other errors go to
        // CheckBillingStep.
        unbilled = PRDET.CustomerID == customer.CustomerID && PRDET.BILLED == 0;
      } else if (ERRORCODE() != ErrorCode::RecordNotAvailable) {
        CheckBillingStep("Getting PRDetail");
      }
      const BYTE mark = unbilled ? 1 : 0;
      if (customer.Aging5 != mark) {
        changed.push_back(position);
        marks.push_back(mark);
      }
    }
    for (std::size_t i = 0; i < changed.size(); ++i) {
      // Brings the whole customer record back into the buffer, so that PUT changes nothing but the
      // mark.
      GET(ARCUST, changed[i]);
      CheckBillingStep("Getting ARCust");
      ARC.Aging5 = marks[i];
      PUT(ARCUST);
      CheckBillingStep("Saving ARCust");
    }
  });
  if (failure.empty()) return true;
  MESSAGE(failure);
  return false;
}

}  // namespace kv
