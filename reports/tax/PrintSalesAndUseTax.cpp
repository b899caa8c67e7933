// PrintSalesAndUseTax: the combined sales tax report of one tax format (its
// ID in REPORTFILTER): for each tax code the purchases and use tax of the
// posted payables invoices, one line per invoice and code, and the sales
// and sales tax of the posted invoices and (when the format asks) cash
// register sales, with totals per code and, for more than one code, for
// the report. Every band printed writes its export line. It reads only.
//
// Invoices and sales that charged tax without a tax code follow the codes
// in a group of their own, "No Tax Code", under a warning, whatever the
// format's code and state ranges: their tax is in the report totals too.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "frame/FileErrorWarning.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/APDETAIL.h"
#include "platform/dictionary/APINV.h"
#include "platform/dictionary/APVENDOR.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARTCODE.h"
#include "platform/dictionary/CSHEADER.h"
#include "platform/reportengine/Report.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "receivables/TaxReportFigures.h"
#include "reports/tax/TaxFamilyReport.h"
#include "reports/tax/TaxReportSelection.h"

namespace kv {

namespace PrintSalesAndUseTaxInternal {

// One line of the report.
struct CombinedLine {
  std::string code;
  LONG date = 0;
  std::string description;
  CombinedTaxLine figures;
  ULONG payablesInvoice = 0;  // the payables invoice whose lines of this code it sums; 0 a sale
};

struct CodeEntry {
  std::string description, state;
};

// "name #number", or the name alone when the document has no number.
std::string describe(const std::string& name, std::string_view number) {
  std::string n = CLIP(number);
  return TRIM(n).empty() ? name : name + " #" + n;
}

class CombinedTaxReport : public TaxFamilyReport {
public:
  CombinedTaxReport() : TaxFamilyReport("PrintSalesAndUseTax", "zunar$zunarrpt", 82, "Combined Sales Tax Report.pdf") {
    for (RELATIONMANAGER* f : {&RELATE::ARINV, &RELATE::ARCUST, &RELATE::CSHEADER, &RELATE::APINV,
                               &RELATE::APVENDOR, &RELATE::APDETAIL, &RELATE::ARTCODE}) {
      AddFile(*f);
    }
    bindNames();
  }

protected:
  void TakeFormat() override {
    takeFormat();
    queue({CLIP(CompanyName.view())});
    queue({"Combined Sales Tax Report"});
    queue({""});
    queue({"", "Date", "Description", "", "", "", "", "Purchases", "Use Tax", "Sales", "Sales Tax", "Total Tax"});
    setParameterLines(CombinedTaxParameterLines(format(), lists_, periodLabel));
    closed_ = TaxFormatWithClosedBounds(format(), TODAY());
    lines_.clear();
    codes_.clear();
    noCodeLines_.clear();
    gatherInvoices();
    if (closed_.CHANGEORDERS != 0) gatherCashSales();
    gatherPayables();
    dropUnselectedCodes();
    printCodes();
  }

private:
  void bindNames() {
    // The code's name stands in its header (H) and its totals (T).
    Names.bindVariable("LOC:HLTQTAXCODE", code_);
    Names.bindVariable("LOC:TLTQTAXCODE", code_);
    Names.bindVariable("LOC:HLTQDESCRIPTION", codeDescription_);
    Names.bindVariable("LOC:DLPQDATE", line_.date);
    Names.bindVariable("LOC:DLPQDESCRIPTION", line_.description);
    bindAmounts("LOC:DLPQPURCHASES", "LOC:DLPQUSETAX", "LOC:DLPQSALES", "LOC:DLPQSALESTAX", "LOC:DLPQTOTALTAX",
                line_.amounts);
    bindAmounts("TOTALPURCHASES", "TOTALUSETAX", "TOTALSALES", "TOTALSALESTAX", "TOTALTAX", codeTotals_);
    bindAmounts("GRANDPURCHASES", "GRANDUSETAX", "GRANDSALES", "GRANDSALESTAX", "GRANDTOTALTAX", grandTotals_);
  }

  void bindAmounts(const char* purchases, const char* useTax, const char* sales, const char* salesTax,
                   const char* totalTax, DECIMAL<15, 2> (&amounts)[5]) {
    const char* names[] = {purchases, useTax, sales, salesTax, totalTax};
    for (std::size_t i = 0; i < 5; ++i) Names.bindVariable(names[i], amounts[i]);
  }

  // ---- gathering ----
  static std::string customerName(ULONG id) {
    CLEAR(ARCUST);
    ARC.CustomerID = id;
    GET(ARCUST, ARC.KEYCUSTOMERID);
    return ERRORCODE() == 0 ? CLIP(ARC.CustomerName.view()) : std::string();
  }

  static std::string vendorName(ULONG id) {
    CLEAR(APVENDOR);
    APV.VendorID = id;
    GET(APVENDOR, APV.KEYVENDORID);
    return ERRORCODE() == 0 ? CLIP(APV.VendorName.view()) : std::string();
  }

  // The code enters the list of codes with its description and state.
  void enterCode(const std::string& code) {
    if (codes_.count(code)) return;
    CLEAR(ARTCODE);
    ART.TAXCODE = code;
    GET(ARTCODE, ART.KEYTAXCODE);
    if (ERRORCODE() == 0) {
      codes_[code] = {CLIP(ART.DESCRIPTION.view()), CLIP(ART.STATEID.view())};
    } else {
      codes_[code] = {"Not Found in Dictionary", ""};
    }
  }

  void addLine(CombinedLine line) {
    enterCode(line.code);
    lines_.push_back(std::move(line));
  }

  // A sale under its code; one without a code counts only when it charged
  // tax, in the group of its own.
  void addSalesLine(CombinedLine line) {
    if (!TRIM(line.code).empty()) {
      addLine(std::move(line));
    } else if (!line.figures.salesTax.isZero()) {
      noCodeLines_.push_back(std::move(line));
    }
  }

  void gatherInvoices() {
    std::vector<ARINVRecord> invoices;
    ScanResult scan = ScanFile(ARINV, [&] { invoices.push_back(ARI); });
    if (scan.failed()) FileErrorWarningText(35, NAME(ARINV));
    std::stable_sort(invoices.begin(), invoices.end(),
                     [](const ARINVRecord& a, const ARINVRecord& b) { return a.InvoiceDate < b.InvoiceDate; });
    for (const ARINVRecord& invoice : invoices) {
      if (!TaxInvoiceSelected(closed_, lists_, invoice, TaxRules::Summary)) continue;
      addSalesLine({CLIP(invoice.TaxCode.view()), invoice.InvoiceDate,
                    describe(customerName(invoice.CustomerID), invoice.InvoiceNo.view()), CombinedInvoiceLine(invoice)});
    }
  }

  void gatherCashSales() {
    std::vector<CSHEADERRecord> sales;
    ScanResult scan = ScanFile(CSHEADER, [&] { sales.push_back(CSH); });
    if (scan.failed()) FileErrorWarningText(35, NAME(CSHEADER));
    for (const CSHEADERRecord& sale : sales) {
      if (!TaxCashSaleSelected(closed_, lists_, sale, false)) continue;
      std::string description = sale.CUSTOMERID != 0 ? customerName(sale.CUSTOMERID) + " #Cash Register Sale"
                                                     : CLIP(sale.BILLTOLINE1.view());
      addSalesLine({CLIP(sale.TaxCode.view()), sale.Date, description, CombinedCashSaleLine(sale)});
    }
  }

  void gatherPayables() {
    std::vector<APINVRecord> invoices;
    ScanResult scan = ScanFile(APINV, [&] {
      if (UseTaxInvoiceSelected(closed_, API)) invoices.push_back(API);
    });
    if (scan.failed()) FileErrorWarningText(35, NAME(APINV));
    for (const APINVRecord& invoice : invoices) {
      std::vector<APDETAILRecord> details;
      CLEAR(APDETAIL);
      APD.InvoiceID = invoice.InvoiceID;
      ScanResult lines = ScanMatching(APD.KEYINVOICEID, 1, [&] { details.push_back(APD); });
      if (lines.failed()) FileErrorWarningText(35, NAME(APDETAIL));
      addPayablesLines(invoice, details);
    }
  }

  // The invoice's lines of one code make one report line.
  void addPayablesLines(const APINVRecord& invoice, const std::vector<APDETAILRecord>& details) {
    std::map<std::string, std::size_t> ofCode;
    for (const APDETAILRecord& detail : details) {
      std::string code = UseTaxCodeOf(detail);
      if (TRIM(code).empty()) continue;
      auto [at, added] = ofCode.try_emplace(code, lines_.size());
      if (added) {
        addLine({code, invoice.InvoiceDate, describe(vendorName(invoice.VendorID), invoice.InvoiceNo.view()), {},
                 invoice.InvoiceID});
      }
      lines_[at->second].figures.addUseTaxLine(detail);
    }
  }

  void dropUnselectedCodes() {
    for (auto it = codes_.begin(); it != codes_.end();) {
      if (TaxCodeSelected(closed_, it->first, it->second.state)) {
        ++it;
      } else {
        it = codes_.erase(it);
      }
    }
    std::stable_sort(lines_.begin(), lines_.end(), [](const CombinedLine& a, const CombinedLine& b) {
      return a.code != b.code ? a.code < b.code : a.date < b.date;
    });
    std::stable_sort(noCodeLines_.begin(), noCodeLines_.end(),
                     [](const CombinedLine& a, const CombinedLine& b) { return a.date < b.date; });
  }

  // ---- printing ----
  static std::vector<std::string> amountFields(const CombinedTaxLine& f) {
    return {amountText(f.purchases), amountText(f.useTax), amountText(f.sales), amountText(f.salesTax),
            amountText(f.totalTax())};
  }

  static std::vector<std::string> totalFields(const std::string& caption, const CombinedTaxTotals& t) {
    return {"", "", "", "", "", caption, "", amountText(t.purchases), amountText(t.useTax), amountText(t.sales),
            amountText(t.salesTax), amountText(t.totalTax)};
  }

  static void show(DECIMAL<15, 2> (&shown)[5], const CombinedTaxTotals& t) {
    const Decimal amounts[] = {t.purchases, t.useTax, t.sales, t.salesTax, t.totalTax};
    for (std::size_t i = 0; i < 5; ++i) shown[i] = amounts[i];
  }

  void printSpace() {
    print("SPACE");
    queue({""});
  }

  void printCodes() {
    CombinedTaxTotals grand;
    bool first = true;
    for (const auto& [code, entry] : codes_) {
      if (!first) {
        printSpace();
        printSpace();
      }
      first = false;
      code_ = code;
      codeDescription_ = entry.description;
      print("TAXCODEHEADER1");
      queue({code + " - " + entry.description});
      CombinedTaxTotals totals;
      for (const CombinedLine& line : lines_) {
        if (line.code != code) continue;
        printLine(line);
        totals.add(line.figures);
        grand.add(line.figures);
      }
      show(codeTotals_, totals);
      print("TAXCODETOTAL");
      queue(totalFields("Total for " + code, totals));
    }
    if (!noCodeLines_.empty()) {
      if (!first) {
        printSpace();
        printSpace();
      }
      printNoCodeGroup(grand);
    }
    if (codes_.size() + (noCodeLines_.empty() ? 0 : 1) < 2) return;
    printSpace();
    show(grandTotals_, grand);
    print("GRANDTOTAL");
    queue(totalFields("Grand Totals", grand));
  }

  void printNoCodeGroup(CombinedTaxTotals& grand) {
    code_ = "(none)";
    codeDescription_ = "No Tax Code";
    print("TAXCODEHEADER1");
    queue({"(none) - No Tax Code"});
    printNoCodeWarning();
    CombinedTaxTotals totals;
    for (const CombinedLine& line : noCodeLines_) {
      printLine(line);
      totals.add(line.figures);
      grand.add(line.figures);
    }
    show(codeTotals_, totals);
    print("TAXCODETOTAL");
    queue(totalFields("Total for (none)", totals));
  }

  void printLine(const CombinedLine& line) {
    const CombinedTaxLine& f = line.figures;
    line_.date = line.date;
    line_.description = line.description;
    const Decimal amounts[] = {f.purchases, f.useTax, f.sales, f.salesTax, f.totalTax()};
    for (std::size_t i = 0; i < 5; ++i) line_.amounts[i] = amounts[i];
    print("DETAIL");
    std::vector<std::string> fields{"", dateText(line.date), line.description, "", "", "", ""};
    for (const std::string& amount : amountFields(f)) fields.push_back(amount);
    queue(fields);
  }

  // ---- the run's state ----
  ARLIMITSRecord closed_{};
  std::vector<CombinedLine> lines_;
  std::map<std::string, CodeEntry> codes_;  // by code, in code order
  std::vector<CombinedLine> noCodeLines_;   // the sales that charged tax without a code, by date

  // ---- what the bands show ----
  STRING<10> code_;
  STRING<30> codeDescription_;
  struct {
    LONG date = 0;
    STRING<200> description;
    DECIMAL<15, 2> amounts[5];
  } line_;
  DECIMAL<15, 2> codeTotals_[5];
  DECIMAL<15, 2> grandTotals_[5];
};

}  // namespace PrintSalesAndUseTaxInternal

void PrintSalesAndUseTax() { RunTaxFamilyReport<PrintSalesAndUseTaxInternal::CombinedTaxReport>(); }

KV_INTERNAL_PROCEDURE(PrintSalesAndUseTax);

}  // namespace kv
