// The writing of one job's automatic billing from its gathered costs: the
// lines of the chosen layout, the markup line, tax and profit, the number,
// and the billed marks of the costs and their cost records. The invoice is
// built in memory first: an invoice that comes to 0 writes nothing, so its
// costs stay unbilled and their cost records as they were.
#include <algorithm>

#include "jobbilling/AutoBilling.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/ARTCODE.h"
#include "platform/dictionary/JCCOST.h"
#include "platform/kits/ZunMisc.h"
#include "platform/runtime/FieldLimits.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/FieldNames.h"

namespace kv {

namespace BillingInvoiceWriterInternal {

const std::string Hyphens(54, '-');
constexpr const char* LineBreak = "\r\n";

const char* typeHeading(char type) {
  switch (type) {
    case 'L': return "LABOR:";
    case 'M': return "MATERIAL:";
    case 'S': return "SUBCONTRACT:";
    case 'E': return "EQUIPMENT:";
    case 'G': return "GENERAL:";
    case 'B': return "BURDEN:";
    default: return "";
  }
}

const char* typeTotal(char type) {
  switch (type) {
    case 'L': return "LABOR COSTS: ";
    case 'M': return "MATERIAL COSTS: ";
    case 'S': return "SUBCONTRACT COSTS: ";
    case 'E': return "EQUIPMENT COSTS: ";
    case 'G': return "GENERAL COSTS: ";
    case 'B': return "BURDEN COSTS: ";
    default: return "";
  }
}

std::string currency(const Decimal& amount) { return CLIP(EDITCURRENCY(amount, "Amount", "")); }

struct LabourSummary {
  ULONG EMPLOYEEID = 0;
  LONG DATE = 0;
  std::string BILLINGCRAFTCODE;
  Decimal UNITPRICE;
  std::string BILLINGCRAFTDESCRIPTION;
  Decimal HOURS, AMOUNT, AMOUNTBILLED;
};

class Writer {
public:
  Writer(JobCosts& costs, const JCHEADERRecord& job, const AutoBillingOptions& options)
      : costs_(costs), job_(job), options_(options) {}

  void write();
  std::vector<ARDETBRecord> lines;
  std::vector<const CostTransaction*> billed;  // in the order billed
  Decimal amount, taxable, markup;

private:
  const PhaseEntry* phaseOf(const std::string& phaseID) const {
    auto at = std::find_if(costs_.phases.begin(), costs_.phases.end(),
                           [&](const PhaseEntry& p) { return p.PHASEID == phaseID; });
    return at == costs_.phases.end() ? nullptr : &*at;
  }
  // The methods of a cost: its phase's, or the job's when it has none.
  int methodOf(const CostTransaction& tq) const {
    const PhaseEntry* phase = tq.PHASEID.empty() ? nullptr : phaseOf(tq.PHASEID);
    return MethodOfType(phase ? *phase : WholeJobPhase(job_), tq.COSTTYPE);
  }
  bool setRate(const CostTransaction& tq) const { return BilledAtSetRate(tq.COSTTYPE, methodOf(tq)); }
  // What a cost puts into its line: the billing amount, or its cost when
  // the markup goes on a line of its own (the markup then counted there).
  Decimal lineAmount(const CostTransaction& tq) {
    if (!options_.separateMarkup || setRate(tq)) return tq.AMOUNTBILLED;
    markup += MarkupOfCost(tq.AMOUNTBILLED, tq.AMOUNT);
    return tq.AMOUNT;
  }
  std::string incomeAccount(const std::string& phaseAccount) const {
    return FirstAccount({phaseAccount, job_.IncomeControl.view()});
  }
  void text(const std::string& text) {
    ARDETBRecord line{};
    line.TEXTFLAG = 1;
    line.TEXT = text;
    lines.push_back(line);
  }
  void amountLine(ARDETBRecord line, const Decimal& value) {
    line.AMOUNT = value;
    line.TOTALAMOUNT = value;
    line.TAXABLE = options_.makeLinesTaxable ? 1 : 0;
    if (value.isZero()) return;
    if (options_.makeLinesTaxable) taxable += value;
    amount += value;
    lines.push_back(line);
  }
  void transactionLine(const CostTransaction& tq, const Decimal& value, const std::string& indent,
                       const std::string& phaseAccount) {
    ARDETBRecord line{};
    line.Description = indent + tq.ARIBDESCRIPTION;
    line.DATE = tq.TRANSDATE;
    if (options_.includeQuantities) line.QUANTITY = tq.QUANTITY;
    if (!tq.QUANTITY.isZero()) {
      CLEAR(JCCOST);
      JCC.RecordID = costRecordKey(tq);
      GET(JCCOST, JCC.KEYRECORDID);
      if (ERRORCODE() == 0) line.UnitName = JCC.UnitName;
      if (options_.includeUnitPrices) line.UNITPRICE = UnitPriceOfLine(value, tq.QUANTITY);
    }
    line.IncomeAccount = incomeAccount(phaseAccount);
    amountLine(line, value);
  }
  void phases();
  void costTypes();
  void summaryLines(std::vector<LabourSummary>& summary, const std::string& phaseAccount);
  void markupLines();

  JobCosts& costs_;
  const JCHEADERRecord& job_;
  const AutoBillingOptions& options_;

public:
  static std::string costRecordKey(const CostTransaction& tq) {
    return LEFT(tq.JOBID, 10) + LEFT(tq.COSTCODE, 10) + std::string(1, tq.COSTTYPE) + LEFT(tq.GROUPCODE, 3);
  }
};

void Writer::phases() {
  std::stable_sort(costs_.transactions.begin(), costs_.transactions.end(),
                   [](const CostTransaction& a, const CostTransaction& b) { return a.PHASESORT < b.PHASESORT; });
  for (PhaseEntry& phase : costs_.phases) {
    for (const CostTransaction& tq : costs_.transactions) {
      if (tq.PHASEID != phase.PHASEID || tq.AMOUNTBILLED.isZero()) continue;
      const Decimal value = lineAmount(tq);
      phase.AMOUNT += value;
      phase.QUANTITY += tq.QUANTITY;
      billed.push_back(&tq);
      if (options_.mode == 'T') transactionLine(tq, value, "", phase.GLACCOUNT);
    }
    if (options_.mode == 'P') {
      ARDETBRecord line{};
      line.ItemID = "Auto-Bill";
      line.Description = phase.DESCRIPTION;
      if (options_.includeQuantities) line.QUANTITY = phase.QUANTITY;
      if (options_.includeUnitPrices && !phase.QUANTITY.isZero()) {
        line.UNITPRICE = UnitPriceOfLine(phase.AMOUNT, phase.QUANTITY);
      }
      line.IncomeAccount = incomeAccount(phase.GLACCOUNT);
      amountLine(line, phase.AMOUNT);
    } else if (!phase.AMOUNT.isZero()) {
      text(Hyphens + LineBreak + phase.DESCRIPTION + " Total: " + currency(phase.AMOUNT) + LineBreak);
    }
  }
}

void Writer::summaryLines(std::vector<LabourSummary>& summary, const std::string& phaseAccount) {
  std::stable_sort(summary.begin(), summary.end(), [](const LabourSummary& a, const LabourSummary& b) {
    return std::tie(a.DATE, a.BILLINGCRAFTCODE) < std::tie(b.DATE, b.BILLINGCRAFTCODE);
  });
  const int labourMethod = MethodOfType(WholeJobPhase(job_), 'L');
  for (const LabourSummary& s : summary) {
    ARDETBRecord line{};
    std::string description = "    ";
    if (s.DATE != 0) description += BillingTextDate(s.DATE) + ";";
    description += " " + TRIM(FORMAT(s.HOURS, "@n15.2")) + " hrs @ " + currency(s.UNITPRICE);
    if (!s.BILLINGCRAFTDESCRIPTION.empty()) description += "; " + s.BILLINGCRAFTDESCRIPTION;
    line.Description = description;
    line.DATE = s.DATE;
    const bool atCost = options_.separateMarkup && labourMethod != 5 && labourMethod != 6;
    const Decimal value = atCost ? s.AMOUNT : s.AMOUNTBILLED;
    if (options_.includeQuantities) line.QUANTITY = s.HOURS;
    if (!s.HOURS.isZero()) {
      line.UnitName = "Hours";
      // The price of the line's own amount, so that hours times price give
      // the amount billed, as on the other layouts.
      if (options_.includeUnitPrices) {
        Decimal price = UnitPriceOfLine(value, s.HOURS);
        line.UNITPRICE = price.sign() < 0 ? -price : price;
      }
    }
    line.IncomeAccount = incomeAccount(phaseAccount);
    amountLine(line, value);
  }
  summary.clear();
}

void Writer::costTypes() {
  std::stable_sort(costs_.transactions.begin(), costs_.transactions.end(),
                   [](const CostTransaction& a, const CostTransaction& b) {
                     return std::tie(a.COSTTYPE, a.COSTCODE, a.BILLINGCRAFTCODE) <
                            std::tie(b.COSTTYPE, b.COSTCODE, b.BILLINGCRAFTCODE);
                   });
  std::stable_sort(costs_.costTypes.begin(), costs_.costTypes.end(),
                   [](const CostTypeEntry& a, const CostTypeEntry& b) { return a.SORT < b.SORT; });
  std::stable_sort(costs_.costCodes.begin(), costs_.costCodes.end(),
                   [](const CostCodeEntry& a, const CostCodeEntry& b) { return a.COSTCODE < b.COSTCODE; });
  const std::size_t codeLength = COSTCODELEN == 0 ? 10 : COSTCODELEN;
  for (CostTypeEntry& type : costs_.costTypes) {
    text(typeHeading(type.TYPE));
    for (CostCodeEntry& code : costs_.costCodes) {
      if (code.COSTTYPE != type.TYPE) continue;
      const PhaseEntry* codePhase = phaseOf(code.PHASEID);
      const std::string phaseAccount = codePhase ? codePhase->GLACCOUNT : "";
      std::vector<LabourSummary> summary;
      if (options_.mode == 't') text("  " + code.COSTCODE.substr(0, std::min(codeLength, code.COSTCODE.size())) +
                                     " " + code.DESCRIPTION);
      bool codeAtSetRate = false;
      for (const CostTransaction& tq : costs_.transactions) {
        if (tq.COSTTYPE != type.TYPE || tq.ENTRYMASK != code.COSTCODE || tq.AMOUNTBILLED.isZero()) continue;
        if (options_.mode == 'C') {
          codeAtSetRate = codeAtSetRate || setRate(tq);
          code.AMOUNTBILLED += tq.AMOUNTBILLED;
          code.AMOUNT += tq.AMOUNT;
          code.QUANTITY += tq.QUANTITY;
          lineAmount(tq);
          billed.push_back(&tq);
          continue;
        }
        if (tq.DESCRIPTION.starts_with("Burden:") && methodOf(tq) > 1) continue;
        const Decimal value = lineAmount(tq);
        type.AMOUNT += value;
        type.QUANTITY += tq.QUANTITY;
        billed.push_back(&tq);
        const PhaseEntry* phase = tq.PHASEID.empty() ? nullptr : phaseOf(tq.PHASEID);
        const std::string account = phase ? phase->GLACCOUNT : "";
        if (options_.summarizeLabor && type.TYPE == 'L') {
          const Decimal rate = UnitPriceOfLine(tq.AMOUNTBILLED, tq.QUANTITY);
          auto at = std::find_if(summary.begin(), summary.end(), [&](const LabourSummary& s) {
            return s.EMPLOYEEID == tq.EMPLOYEEID && s.DATE == tq.CHECKDATE &&
                   s.BILLINGCRAFTCODE == tq.BILLINGCRAFTCODE && s.UNITPRICE == rate;
          });
          if (at == summary.end()) {
            summary.push_back({tq.EMPLOYEEID, tq.CHECKDATE, tq.BILLINGCRAFTCODE, rate, tq.BILLINGCRAFTDESCRIPTION,
                               {}, {}, {}});
            at = summary.end() - 1;
          }
          at->HOURS += tq.QUANTITY;
          at->AMOUNT += tq.AMOUNT;
          at->AMOUNTBILLED += tq.AMOUNTBILLED;
        } else {
          transactionLine(tq, value, "    ", account);
        }
      }
      if (options_.mode == 't' && !summary.empty()) summaryLines(summary, phaseAccount);
      if (options_.mode == 'C') {
        ARDETBRecord line{};
        if (options_.includeQuantities) line.QUANTITY = code.QUANTITY;
        line.UnitName = code.UNITNAME;
        const Decimal value = options_.separateMarkup && !codeAtSetRate ? code.AMOUNT : code.AMOUNTBILLED;
        if (options_.includeUnitPrices && !code.QUANTITY.isZero()) {
          Decimal price = UnitPriceOfLine(value, code.QUANTITY);
          line.UNITPRICE = price.sign() < 0 ? -price : price;
        }
        line.IncomeAccount = incomeAccount(phaseAccount);
        amountLine(line, value);
        // The type's total line sums its code lines as it sums the
        // transaction lines of the other layout.
        type.AMOUNT += value;
        type.QUANTITY += code.QUANTITY;
      }
    }
    if (!type.AMOUNT.isZero()) text(Hyphens + LineBreak + typeTotal(type.TYPE) + currency(type.AMOUNT) + LineBreak);
  }
}

void Writer::markupLines() {
  if (markup.isZero()) return;
  text(Hyphens + LineBreak + "SUBTOTAL BEFORE MARKUP: " + currency(amount) + LineBreak);
  ARDETBRecord line{};
  line.ItemID = "MARKUP";
  line.IncomeAccount = CLIP(job_.IncomeControl.view());
  if (costs_.laborAtChargeRate && costs_.equipmentAtChargeRate) {
    line.Description = "Billing Markup (excludes Labor and Equipment billed at set Charge Rates)";
  } else if (costs_.laborAtChargeRate) {
    line.Description = "Billing Markup (excludes Labor billed at set Charge Rates)";
  } else if (costs_.equipmentAtChargeRate) {
    line.Description = "Billing Markup (excludes Equipment billed at set Charge Rates)";
  } else {
    line.Description = "Billing Markup";
  }
  amountLine(line, markup);
}

void Writer::write() {
  if (options_.mode == 'P' || options_.mode == 'T') {
    phases();
  } else {
    costTypes();
  }
  markupLines();
}

std::string limitsText(const JobBillingHandOff& limits) {
  if (!limits.SELECTFP && !limits.SELECTDATES) return "";
  std::string text = "Billing for costs incurred through";
  if (limits.SELECTDATES) text += " " + BillingTextDate(limits.DATETO);
  if (limits.SELECTDATES && limits.SELECTFP) text += " and";
  if (limits.SELECTFP) text += " Fiscal Period " + LEFT(limits.FPTODESC, 20);
  return text;
}

// The invoice's tax code: the customer's when it is on file.
std::string taxCodeOf(const ARCUSTRecord& customer) {
  if (CLIP(customer.TaxCode.view()).empty()) return "";
  CLEAR(ARTCODE);
  ART.TAXCODE = customer.TaxCode;
  GET(ARTCODE, ART.KEYTAXCODE);
  if (ERRORCODE() == ErrorCode::RecordNotFound) return "";
  CheckBillingStep("Getting ARTCode");
  return CLIP(customer.TaxCode.view());
}

void markCost(const CostTransaction& tq, ULONG invoiceID) {
  CLEAR(GLTRANS);
  GLT.RECORDID = tq.RECORDID;
  GET(GLTRANS, GLT.KEYRECORDID);
  CheckBillingStep("Getting GLTrans Record");
  GLT.BILLED = 2;
  GLT.BILLINGINVOICEID = invoiceID;
  GLT.AMOUNTBILLED = tq.AMOUNTBILLED;
  PUT(GLTRANS);
  CheckBillingStep("Saving GLTrans Record");
  CLEAR(JCCOST);
  JCC.RecordID = Writer::costRecordKey(tq);
  GET(JCCOST, JCC.KEYRECORDID);
  if (ERRORCODE() == ErrorCode::RecordNotFound) return;
  CheckBillingStep("Getting JCCost");
  JCC.BilledLastBilling = Decimal(JCC.BilledLastBilling) + tq.AMOUNTBILLED;
  JCC.BilledToDate = Decimal(JCC.BilledToDate) + tq.AMOUNTBILLED;
  PUT(JCCOST);
  CheckBillingStep("Saving JCCost");
}

// Why the invoice built in memory, or a cost it bills, would not fit the
// fields it is written to; "" when everything fits. The totals are worked
// out into `inv` here, as the writing takes them.
std::string refusalOfBilling(Writer& writer, ARINVBRecord& inv, const ARCUSTRecord& customer,
                             const JCHEADERRecord& job) {
  using Amount = decltype(ARDB.AMOUNT);
  for (const CostTransaction* tq : writer.billed) {
    if (!decltype(GLT.AMOUNTBILLED)::holds(tq->AMOUNTBILLED)) {
      return "the billing amount of a cost: " +
             TooLargeForField("Amount Billed", tq->AMOUNTBILLED.textAtMost(Amount::places),
                              decltype(GLT.AMOUNTBILLED)::digits, decltype(GLT.AMOUNTBILLED)::places);
    }
  }
  try {
    inv.AMOUNT = writer.amount;
    AutomaticBillingTotals(inv, writer.taxable, customer.TaxRate, job.PROFITRATE);
  } catch (const FieldOverflow& overflow) {
    std::string name = RecordFieldNameAt(overflow.field(), ARINVB, &inv);
    return "its invoice's " + TooLargeForField(name.empty() ? "Amount" : name, overflow);
  }
  return {};
}

}  // namespace BillingInvoiceWriterInternal

std::optional<CreatedBilling> WriteJobInvoice(JobCosts& costs, const JCHEADERRecord& job,
                                              const ARCUSTRecord& customer, const AutoBillingOptions& options,
                                              const JobBillingHandOff& limits, const BillingCompany& company,
                                              std::string& refusal) {
  using namespace BillingInvoiceWriterInternal;
  refusal.clear();
  Writer writer(costs, job, options);
  const std::string limitText = limitsText(limits);
  if (!limitText.empty()) {
    ARDETBRecord line{};
    line.TEXTFLAG = 1;
    line.TEXT = limitText;
    writer.lines.push_back(line);
  }
  // A line's amount is kept in its field as it is built: one that does not
  // fit stops the building, before anything of the job is written.
  try {
    writer.write();
  } catch (const FieldOverflow& overflow) {
    refusal = "a line of its invoice: " + TooLargeForField("Amount", overflow);
    return std::nullopt;
  }
  if (writer.amount.isZero()) return std::nullopt;

  ARINVBRecord inv = NewBillingInvoice(customer, options.batchID, options.today, company);
  inv.TYPE = 1;
  inv.JobID = job.JobID;
  inv.CostCode = "0000000000";
  inv.PurchaseOrderID = job.DefaultPONumber;
  inv.TAXABLE = customer.TAXEXEMPT != 0 || job.TaxExempt != 0 ? 0 : 1;
  inv.IncomeAccount = job.IncomeControl;
  ULONG lowest = 0;
  for (const CostTransaction& tq : costs.transactions) {
    if (lowest == 0 || tq.RECORDID < lowest) lowest = tq.RECORDID;
  }
  inv.AUTOBILLPOSITION = lowest;
  inv.TaxCode = taxCodeOf(customer);
  refusal = refusalOfBilling(writer, inv, customer, job);
  if (!refusal.empty()) {
    ACCESS::ARINVB.CancelAutoInc();
    return std::nullopt;
  }
  if (options.nextAvailableNumber) {
    inv.InvoiceNo = TakeBillingInvoiceNo();
  } else {
    inv.InvoiceNo = options.invoiceNumber;
  }
  InsertBillingInvoice(inv);
  for (const ARDETBRecord& line : writer.lines) {
    ARDB = line;
    InsertBillingLine(inv.InvoiceID);
  }
  for (const CostTransaction* tq : writer.billed) markCost(*tq, inv.InvoiceID);
  return CreatedBilling{CLIP(job.JobID.view()), CLIP(job.JobName.view()), Decimal(inv.AMOUNT)};
}

}  // namespace kv
