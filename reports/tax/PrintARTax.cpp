// PrintARTax: the sales tax report of one tax format (its ID in
// REPORTFILTER), of the format's type: "I" the summary by tax code with
// each invoice and cash register sale, "S" the streamlined report of each
// state's codes, "R" the sales register of every invoice with its totals
// per tax code. Every band printed writes its export line. It reads only.
//
// Invoices and sales that charged tax without a tax code are never left
// out: the summary lists them under "No Tax Code" even when the format
// skips the invoices without a code, and the streamlined report after its
// states, each time under a warning; the register lists every invoice.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "frame/FileErrorWarning.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETAIL.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARTCODE.h"
#include "platform/dictionary/ARTITEM.h"
#include "platform/dictionary/CSDETAIL.h"
#include "platform/dictionary/CSHEADER.h"
#include "platform/dictionary/InvoiceType.h"
#include "platform/dictionary/PRSTATE.h"
#include "platform/reportengine/Report.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "receivables/TaxReportFigures.h"
#include "reports/tax/TaxFamilyReport.h"
#include "reports/tax/TaxReportSelection.h"

namespace kv {

namespace PrintARTaxInternal {

// The first tax is the state's, the other four are the locals', so TaxCount stays LocalCount + 1.
// Loops that start at index 1 walk just the local taxes.
constexpr std::size_t TaxCount = 5;
constexpr std::size_t LocalCount = 4;
constexpr int RatePlaces = 4;

// One invoice or cash sale of the run.
struct TaxRow {
  ULONG customer = 0;
  std::string name;
  std::string invoiceNo;
  LONG invoiceDate = 0, paidDate = 0;
  // Stays empty for a cash sale, since saleRow does not set it; the register, which groups by this
  // field, builds its rows from invoices.
  std::string taxCode;
  TaxReportFigures figures;
};

// One tax code of the streamlined report.
struct CodeSummary {
  std::string code, description, state;
  // The percent is the code's own TOTALRATE, not tax divided by taxable, so it can differ from
  // what the two amounts beside it would give.
  Decimal taxable, percent, tax;
};

// One line of the register's totals: the grand total, or a tax code's.
struct RegisterLine {
  std::string label;
  RegisterTotals totals;
};

// The letters by which the bands name their fields: the detail lines (D),
// those without a tax code (N), the code headers (H) and totals (T), the
// totals without a code (U), the report totals (G), the register (R), the
// state listing (S) and its totals (Y).
constexpr std::string_view BandTags = "DNHTUGRSY";

// Twelve titles for the twelve fields rowFields gives when all taxes are asked for: eight fixed
// ones and four local taxes. A column added here needs its field in rowFields and sectionFields
// too.
const std::vector<std::string> DetailTitles{"Customer ID & Name", "Invoice #", "Inv Date", "Paid Date",
                                            "Amount", "NonTaxable", "Taxable", "State", "Local 1",
                                            "Local 2", "Local 3", "Local 4"};
// The order must match queueRegisterRow, which queues thirteen fields; printRegisterTotal fills
// the first twelve columns and leaves "Tax Code" off.
const std::vector<std::string> RegisterTitles{"Invoice No.", "Date", "Customer", "Taxable Sales", "Nontax Sales",
                                              "Sales Total", "Discount", "Tax", "Retention", "Freight",
                                              "Other", "Total", "Tax Code"};
const std::vector<std::string> SummaryTitles{"Tax Code", "Description", "Taxable Amount", "Tax Rate", "Tax Amount"};

// The double becomes a decimal of four places before it is formatted, and the picture's leading
// blanks are trimmed: 6.25 gives "6.2500".
std::string rateText(double rate) { return TRIM(FORMAT(Decimal::fromDouble(rate, RatePlaces), "@n-12.4")); }

// Each type of the report works the same way: read the selected records into rows, copy a row or
// total into the member variables the bands are bound to, print the band, then queue the matching
// export line. The members hold one row or total at a time, so they must be filled before each
// print. Records are gathered into vectors first because building a row reads further files.
class ARTaxReport : public TaxFamilyReport {
public:
  ARTaxReport() : TaxFamilyReport("PrintARTax", "zunar$zunarrpt", 42, "Sales Tax Summary Report.pdf") {
    for (RELATIONMANAGER* f : {&RELATE::ARINV, &RELATE::ARCUST, &RELATE::ARTCODE, &RELATE::ARTITEM,
                               &RELATE::PRSTATE, &RELATE::CSHEADER, &RELATE::CSDETAIL}) {
      AddFile(*f);
    }
    // Binding once in the constructor is enough: the names refer to the member variables, whose
    // values change from band to band.
    bindNames();
  }

protected:
  // The order matters. The type must be known before setUpType and startExport, which both choose
  // by it, and closed_ and grand_ must be set before any section prints. The parameter lines
  // describe the format as saved, while the selections test the copy with closed bounds. Any type
  // other than "R" or "S" prints the summary.
  void TakeFormat() override {
    takeFormat();
    type_ = TRIM(format().REPORTTYPE.view());
    setUpType();
    startExport();
    setParameterLines(TaxReportParameterLines(format(), lists_, periodLabel));
    closed_ = TaxFormatWithClosedBounds(format(), TODAY());
    // Totals start from zero for each format taken, as the sections only ever add to them.
    grand_ = TaxSectionTotals();
    if (type_ == "R") {
      printRegister();
    } else if (type_ == "S") {
      printStates();
    } else {
      printSummary();
    }
  }

private:
  // ---- set-up ----
  template <class Variable>
  void bindInBands(const std::string& name, Variable& variable) {
    // The colons go, then one name is bound for each letter of BandTags. "ART:TAXCODE" becomes
    // "ARTTAXCODE" and is bound as "LOC:DARTTAXCODE", "LOC:NARTTAXCODE" and so on, nine names for
    // one variable.
    std::string bare = name;
    bare.erase(std::remove(bare.begin(), bare.end(), ':'), bare.end());
    for (char band : BandTags) Names.bindVariable("LOC:" + std::string(1, band) + bare, variable);
  }

  void bindNames() {
    Names.bindVariable("REPORTTITLE", title_);
    // Each band names its fields after itself, so that no name stands twice
    // in the layout; every band's name of a field shows the same value.
    bindInBands("ART:TAXCODE", code_);
    bindInBands("ART:DESCRIPTION", codeDescription_);
    bindInBands("ART:STATEID", codeState_);
    bindInBands("PRS:SALESTAXRATE", stateRate_);
    bindInBands("PRS:STATENAME", stateName_);
    // The layout counts from 1 and the arrays from 0, so "ART:LOCAL1" shows locals_[0].
    for (std::size_t i = 0; i < LocalCount; ++i) {
      bindInBands("ART:LOCAL" + std::to_string(i + 1), locals_[i]);
      bindInBands("LOCRATE" + std::to_string(i + 1), localRates_[i]);
    }
    bindInBands("LSQ:CUSTOMERID", row_.customer);
    bindInBands("LSQ:CUSTOMERNAME", row_.name);
    bindInBands("LSQ:INVOICENO", row_.invoiceNo);
    bindInBands("LSQ:INVOICEDATE", row_.invoiceDate);
    bindInBands("LSQ:PAIDDATE", row_.paidDate);
    bindInBands("LSQ:FULLAMOUNT", row_.full);
    bindInBands("LSQ:NONTAXABLE", row_.nonTaxable);
    bindInBands("LSQ:TAXABLEAMOUNT", row_.taxable);
    bindInBands("LSQ:PRETAXAMOUNT", row_.preTax);
    bindInBands("LSQ:NETAMOUNT", row_.net);
    bindInBands("LSQ:DISCOUNT", row_.discount);
    bindInBands("LSQ:RETENTION", row_.retention);
    bindInBands("LSQ:FREIGHT", row_.freight);
    bindInBands("LSQ:OTHER", row_.other);
    bindInBands("LSQ:TAXCODE", row_.taxCode);
    bindInBands("LSQ:TOTALTAX", row_.totalTax);
    // section_ serves the totals of a tax code, of the rows without a code and of a state in turn,
    // so it holds just the section printed last. The report totals have their own copy in
    // grandShown_.
    bindInBands("TOTALAMOUNT", section_.amount);
    bindInBands("NONTAXTOTAL", section_.nonTaxable);
    bindInBands("TOTALTAXABLE", section_.taxable);
    bindInBands("GRANDTOTALAMOUNT", grandShown_.amount);
    bindInBands("GRANDNONTAX", grandShown_.nonTaxable);
    bindInBands("GRANDTOTALTAXABLE", grandShown_.taxable);
    for (std::size_t i = 0; i < TaxCount; ++i) {
      std::string n = std::to_string(i + 1);
      bindInBands("LSQ:TAX" + n, row_.taxes[i]);
      bindInBands("TOTALTAX" + n, section_.taxes[i]);
      bindInBands("GRANDTOTALTAX" + n, grandShown_.taxes[i]);
    }
    bindInBands("RTQ:LABEL", register_.label);
    // These names follow the order of the amounts array in printRegisterTotal. Changing one list
    // without the other would show amounts under the wrong names, with nothing to report it.
    const char* registerNames[] = {"RTQ:TAXABLE", "RTQ:NONTAXABLE", "RTQ:PRETAX", "RTQ:DISCOUNT", "RTQ:TAX",
                                   "RTQ:RETENTION", "RTQ:FREIGHT", "RTQ:OTHER", "RTQ:NET"};
    for (std::size_t i = 0; i < std::size(register_.amounts); ++i) {
      bindInBands(registerNames[i], register_.amounts[i]);
    }
    bindInBands("QTAXCODE", summary_.code);
    bindInBands("QDESCRIPTION", summary_.description);
    bindInBands("QTAXABLEAMOUNT", summary_.taxable);
    bindInBands("QTAXPERCENT", summary_.percent);
    bindInBands("QTAXAMOUNT", summary_.tax);
  }

  // A group the layout does not have is passed over. The controls directly inside the group are
  // switched along with it, found by their parent number; controls nested deeper are not touched.
  void showGroup(const std::string& use, bool shown) {
    ReportControl* group = report().find("?" + use);
    if (group == nullptr) return;
    group->hidden = !shown;
    for (auto& c : report().controls()) {
      if (c->parent == group->number()) c->hidden = !shown;
    }
  }

  void setUpType() {
    // The three conditions exclude each other, so one heading group shows for any type, and an
    // unknown type gets the detail headings, in step with TakeFormat and columnTitles.
    showGroup("DETAILGROUP", type_ != "R" && type_ != "S");
    showGroup("REGISTERGROUP", type_ == "R");
    showGroup("SUMMARYGROUP", type_ == "S");
    title_ = type_ == "R" ? "Sales Register" : "Sales Tax Summary Report";
  }

  const std::vector<std::string>& columnTitles() const {
    if (type_ == "R") return RegisterTitles;
    if (type_ == "S") return SummaryTitles;
    return DetailTitles;
  }

  // Company, title, a blank line, the column titles and another blank line go out before any
  // section, so the rows queued later fall under their titles.
  void startExport() {
    queue({CLIP(CompanyName.view())});
    queue({type_ == "R" ? "Sales Register" : "Sales Tax Summary Report"});
    queue({""});
    queue(columnTitles());
    queue({""});
  }

  // ---- reading ----
  static std::string customerName(ULONG id) {
    // A customer not on file gives an empty name, and the row still prints with its ID. The read
    // replaces the ARCUST record in memory.
    CLEAR(ARCUST);
    ARC.CustomerID = id;
    GET(ARCUST, ARC.KEYCUSTOMERID);
    return ERRORCODE() == 0 ? CLIP(ARC.CustomerName.view()) : std::string();
  }

  static std::vector<ARDETAILRecord> linesOf(ULONG invoice) {
    std::vector<ARDETAILRecord> lines;
    CLEAR(ARDETAIL);
    ARD.INVOICEID = invoice;
    ScanResult scan = ScanMatching(ARD.KEYINVOICEID, 1, [&] { lines.push_back(ARD); });
    // A failed scan gives a warning and the lines read up to then are still returned; the other
    // scans here do the same.
    if (scan.failed()) FileErrorWarningText(35, NAME(ARDETAIL));
    return lines;
  }

  static std::vector<CSDETAILRecord> saleLinesOf(ULONG sale) {
    std::vector<CSDETAILRecord> lines;
    CLEAR(CSDETAIL);
    CSD.HEADERID = sale;
    ScanResult scan = ScanMatching(CSD.KEYHEADERID, 1, [&] { lines.push_back(CSD); });
    if (scan.failed()) FileErrorWarningText(35, NAME(CSDETAIL));
    return lines;
  }

  static TaxRow invoiceRow(const ARINVRecord& invoice) {
    TaxRow row;
    row.customer = invoice.CustomerID;
    row.name = customerName(invoice.CustomerID);
    row.invoiceNo = LTRIM(invoice.InvoiceNo.view());
    row.invoiceDate = invoice.InvoiceDate;
    row.paidDate = invoice.PaidDate;
    row.taxCode = CLIP(invoice.TaxCode.view());
    // Detail lines are read for trade and time-and-material invoices; for other types
    // TaxInvoiceFigures gets an empty list and has the invoice record alone to work from.
    bool byLines =
        IsInvoiceType(invoice.Type, InvoiceType::Trade) || IsInvoiceType(invoice.Type, InvoiceType::TimeAndMaterial);
    row.figures = TaxInvoiceFigures(invoice, byLines ? linesOf(invoice.InvoiceID) : std::vector<ARDETAILRecord>{});
    return row;
  }

  static TaxRow saleRow(const CSHEADERRecord& sale) {
    TaxRow row;
    row.customer = sale.CUSTOMERID;
    // Customer 0 is a sale without an account, so no look-up is made. A customer number that is
    // not on file gives an empty name instead.
    row.name = sale.CUSTOMERID != 0 ? customerName(sale.CUSTOMERID) : std::string("Cash Customer");
    // Cut to the 15 characters of the band's invoice field, so the printed line and the export
    // show the same number.
    row.invoiceNo = LTRIM(sale.INVOICENO.view()).substr(0, 15);
    row.invoiceDate = sale.Date;
    // A cash sale is paid when it is made, so both date columns show the sale's date.
    row.paidDate = sale.Date;
    row.figures = TaxCashSaleFigures(sale, saleLinesOf(sale.RECORDID));
    return row;
  }

  // The invoices of the tax code ("" none) in the order of the key, those
  // without a code by ID.
  std::vector<ARINVRecord> invoicesOfCode(const std::string& code) {
    std::vector<ARINVRecord> invoices;
    CLEAR(ARINV);
    ARI.TaxCode = code;
    // The records are copied out before any is used, so that the look-ups made for a row cannot
    // disturb the scan.
    ScanResult scan = ScanMatching(ARI.KEYTAXCODE, 1, [&] { invoices.push_back(ARI); });
    if (scan.failed()) FileErrorWarningText(35, NAME(ARINV));
    if (code.empty()) {
      std::stable_sort(invoices.begin(), invoices.end(),
                       [](const ARINVRecord& a, const ARINVRecord& b) { return a.InvoiceID < b.InvoiceID; });
    }
    return invoices;
  }

  std::vector<CSHEADERRecord> salesOfCode(const std::string& code) {
    std::vector<CSHEADERRecord> sales;
    CLEAR(CSHEADER);
    CSH.TaxCode = code;
    ScanResult scan = ScanMatching(CSH.KEYTAXCODE, 1, [&] { sales.push_back(CSH); });
    if (scan.failed()) FileErrorWarningText(35, NAME(CSHEADER));
    if (code.empty()) {
      std::stable_sort(sales.begin(), sales.end(),
                       [](const CSHEADERRecord& a, const CSHEADERRecord& b) { return a.RECORDID < b.RECORDID; });
    }
    return sales;
  }

  // The rows of one tax code, or of the invoices and sales without one:
  // its invoices, then (when the format asks) its cash sales.
  std::vector<TaxRow> rowsOfCode(const std::string& code) {
    // Within a code the invoices come first and the cash sales after them, each in the order its
    // reader returned.
    std::vector<TaxRow> rows;
    for (const ARINVRecord& invoice : invoicesOfCode(code)) {
      if (TaxInvoiceSelected(closed_, lists_, invoice, TaxRules::Summary)) rows.push_back(invoiceRow(invoice));
    }
    // The CHANGEORDERS field of a tax format is the switch for cash sales: at 0 the sales file is
    // not read for the code at all.
    if (closed_.CHANGEORDERS != 0) {
      for (const CSHEADERRecord& sale : salesOfCode(code)) {
        if (TaxCashSaleSelected(closed_, lists_, sale)) rows.push_back(saleRow(sale));
      }
    }
    return rows;
  }

  std::vector<ARTCODERecord> selectedCodes() {
    std::vector<ARTCODERecord> codes;
    CLEAR(ARTCODE);
    SET(ART.KEYTAXCODE);
    for (NEXT(ARTCODE); ERRORCODE() == 0; NEXT(ARTCODE)) {
      // A code record with a blank code would match the same rows as rowsOfCode(""), and these are
      // handled on their own; keeping it would count them twice.
      if (TRIM(ART.TAXCODE.view()).empty()) continue;
      if (TaxCodeSelected(closed_, ART.TAXCODE.view(), ART.STATEID.view())) codes.push_back(ART);
    }
    // The loop stops on any error. Running out of records is the normal end; anything else gives a
    // warning, and the codes read so far are still reported.
    if (ERRORCODE() != ErrorCode::RecordNotAvailable) FileErrorWarningText(35, NAME(ARTCODE));
    return codes;
  }

  // The state's name and rate; a missing state has no rate.
  bool readState(std::string_view id) {
    // On success the state stays in PRS, and callers take its name or rate from there at once,
    // before another read can replace it.
    CLEAR(PRSTATE);
    PRS.STATEID = id;
    GET(PRSTATE, PRS.KEYSTATEID);
    return ERRORCODE() == 0;
  }

  static double itemRate(std::string_view item) {
    // A blank item means the code has no local tax in that place; like an item not on file, it
    // counts as rate 0.
    if (TRIM(item).empty()) return 0;
    CLEAR(ARTITEM);
    ARTI.LOCALID = item;
    GET(ARTITEM, ARTI.KEYLOCALID);
    return ERRORCODE() == 0 ? ARTI.RATE : 0;
  }

  // ---- the bands and their export lines ----
  void showRow(const TaxRow& row) {
    // Copies the row into the bound fields, and has to run before the detail band is printed. The
    // export line is built from the row itself, not from these copies.
    const TaxReportFigures& f = row.figures;
    row_.customer = row.customer;
    row_.name = row.name;
    row_.invoiceNo = row.invoiceNo;
    row_.invoiceDate = row.invoiceDate;
    row_.paidDate = row.paidDate;
    row_.full = f.full;
    row_.nonTaxable = f.nonTaxable;
    row_.taxable = f.taxable;
    for (std::size_t i = 0; i < TaxCount; ++i) row_.taxes[i] = f.taxes[i];
    row_.preTax = f.preTax;
    row_.net = f.net;
    row_.discount = f.discount;
    row_.retention = f.retention;
    row_.freight = f.freight;
    row_.other = f.other;
    row_.taxCode = row.taxCode;
    row_.totalTax = f.totalTax();
  }

  std::vector<std::string> rowFields(const TaxRow& row, bool allTaxes) const {
    // Customer 0 gets six blanks, as wide as the "@n6" picture, so the names line up: "(      )
    // Cash Customer" beside "(   123) ...".
    std::string id = row.customer == 0 ? std::string(6, ' ') : FORMAT(static_cast<long long>(row.customer), "@n6");
    std::vector<std::string> fields{"(" + id + ") " + row.name, row.invoiceNo, dateText(row.invoiceDate),
                                    dateText(row.paidDate), amountText(row.figures.full),
                                    amountText(row.figures.nonTaxable), amountText(row.figures.taxable),
                                    amountText(row.figures.taxes[0])};
    // Without the local taxes the line has eight fields, matching the eight titles of
    // printNoCodeHeader. The "b" in the picture leaves a zero local tax blank.
    if (allTaxes) {
      for (std::size_t i = 1; i < TaxCount; ++i) fields.push_back(amountText(row.figures.taxes[i], "@n-19.2b"));
    }
    return fields;
  }

  std::vector<std::string> sectionFields(const std::string& caption, const TaxSectionTotals& t, bool allTaxes) const {
    // The caption stands in the invoice column and two empty fields fill the date columns, so the
    // amounts start in the fifth column as they do in rowFields.
    std::vector<std::string> fields{"", caption, "", "", amountText(t.amount), amountText(t.nonTaxable),
                                    amountText(t.taxable), amountText(t.taxes[0])};
    if (allTaxes) {
      for (std::size_t i = 1; i < TaxCount; ++i) fields.push_back(amountText(t.taxes[i], "@n-19.2b"));
    }
    return fields;
  }

  // The running totals are kept in TaxSectionTotals and copied here, into two-place decimals, just
  // before their band prints.
  struct ShownTotals {
    DECIMAL<15, 2> amount, nonTaxable, taxable, taxes[TaxCount];
    void show(const TaxSectionTotals& t) {
      amount = t.amount;
      nonTaxable = t.nonTaxable;
      taxable = t.taxable;
      for (std::size_t i = 0; i < TaxCount; ++i) taxes[i] = t.taxes[i];
    }
  };

  void showSection(const TaxSectionTotals& t) { section_.show(t); }

  void printSpace() {
    print("SPACE");
    queue({""});
  }

  void printNoCodeHeader() {
    print("NONTAXCODEHEADER");
    queue({"No Tax Code"});
    queue({"Customer ID & Name", "Invoice #", "Inv Date", "Paid Date", "Amount", "NonTaxable", "Taxable", "Tax"});
  }

  void printCodeHeaders(const ARTCODERecord& code) {
    // showCode must have run for this code: both bands and the rates in the export lines come from
    // the members it fills.
    print("TAXCODEHEADER1");
    print("TAXCODEHEADER2");
    std::vector<std::string> first{CLIP(code.TAXCODE.view()) + " " + CLIP(code.DESCRIPTION.view())};
    std::vector<std::string> second(7, "");
    // Padding to seven fields puts the state in the eighth column and the locals in the ninth to
    // twelfth, under their titles. The second line starts with seven empty fields, so each rate
    // stands below its name.
    first.resize(7);
    first.push_back(CLIP(code.STATEID.view()));
    second.push_back(rateText(stateRate_));
    for (std::size_t i = 0; i < LocalCount; ++i) {
      first.push_back(CLIP(locals_[i].view()));
      second.push_back(rateText(localRates_[i]) + "%");
    }
    queue(first);
    queue(second);
  }

  // The code as its headers show it: its items and their rates.
  void showCode(const ARTCODERecord& code) {
    code_ = code.TAXCODE.view();
    codeDescription_ = code.DESCRIPTION.view();
    codeState_ = code.STATEID.view();
    // A state not on file shows rate 0; the rate left in PRS is read only after a successful
    // look-up.
    stateRate_ = readState(code.STATEID.view()) ? PRS.SALESTAXRATE : 0;
    const STRING<8>* items[] = {&code.LOCAL1, &code.LOCAL2, &code.LOCAL3, &code.LOCAL4};
    for (std::size_t i = 0; i < LocalCount; ++i) {
      locals_[i] = items[i]->view();
      localRates_[i] = itemRate(items[i]->view());
    }
  }

  // ---- type I ----
  void printSummary() {
    // TMRECEIPTS at 1 is how a tax format asks for every invoice and sale without a code. This
    // section and the code sections both add to grand_, so the report totals can be shown only
    // after all of them.
    printNoCodeSection(closed_.TMRECEIPTS == 1);
    for (const ARTCODERecord& code : selectedCodes()) printCodeSection(code);
    grandShown_.show(grand_);
    print("GRANDTOTAL");
    queue(sectionFields("Report Totals:", grand_, true));
  }

  // The invoices and sales without a tax code that charged tax.
  std::vector<TaxRow> taxedRowsWithoutCode() {
    std::vector<TaxRow> rows = rowsOfCode("");
    // The test is for a total of zero, not for a positive one, so a credit with tax of -4.20 stays
    // in the list.
    std::erase_if(rows, [](const TaxRow& row) { return row.figures.totalTax().isZero(); });
    return rows;
  }

  // Every invoice and sale without a code when the format asks for them,
  // else those that charged tax; the warning stands over any that did.
  void printNoCodeSection(bool everyOne) {
    std::vector<TaxRow> rows = everyOne ? rowsOfCode("") : taxedRowsWithoutCode();
    bool warns = std::any_of(rows.begin(), rows.end(), [](const TaxRow& r) { return !r.figures.totalTax().isZero(); });
    // SORTDETAILBYJOB here means that sections without rows are headed too. That applies when the
    // format asks for these rows; when it does not, an empty section leaves no trace.
    bool headed = everyOne && closed_.SORTDETAILBYJOB != 0;
    if (headed) printNoCodeHeader();
    if (headed && warns) printNoCodeWarning();
    TaxSectionTotals totals;
    for (const TaxRow& row : rows) {
      // Without that switch the header waits for the first row, and headed then keeps it from
      // printing again.
      if (!headed) {
        printNoCodeHeader();
        if (warns) printNoCodeWarning();
      }
      headed = true;
      totals.add(row.figures);
      grand_.add(row.figures);
      showRow(row);
      print("NONCODEDETAIL");
      queue(rowFields(row, false));
    }
    // No header means no row either, so no total band is printed for the section.
    if (!headed) return;
    showSection(totals);
    print("NONTAXCODETOTAL");
    queue(sectionFields("Totals for No Tax Code", totals, false));
    queue({""});
    printSpace();
  }

  void printCodeSection(const ARTCODERecord& code) {
    showCode(code);
    // With SORTDETAILBYJOB set, a code without rows still gets its headers and a zero total;
    // otherwise the headers wait for the first row, and a code without rows prints nothing.
    bool headed = closed_.SORTDETAILBYJOB != 0;
    if (headed) printCodeHeaders(code);
    TaxSectionTotals totals;
    for (const TaxRow& row : rowsOfCode(CLIP(code.TAXCODE.view()))) {
      if (!headed) printCodeHeaders(code);
      headed = true;
      totals.add(row.figures);
      // Each row goes into the code's totals and the report's totals in the same step, which keeps
      // the report totals equal to the sum of the sections.
      grand_.add(row.figures);
      showRow(row);
      print("DETAIL");
      queue(rowFields(row, true));
    }
    if (!headed) return;
    showSection(totals);
    print("TAXCODETOTAL");
    queue(sectionFields("Totals for " + CLIP(code.TAXCODE.view()), totals, true));
    queue({""});
    printSpace();
  }

  // ---- type S ----
  void printStates() {
    std::vector<CodeSummary> entries;
    for (const ARTCODERecord& code : selectedCodes()) {
      TaxSectionTotals totals;
      for (const TaxRow& row : rowsOfCode(CLIP(code.TAXCODE.view()))) totals.add(row.figures);
      CodeSummary entry{CLIP(code.TAXCODE.view()), CLIP(code.DESCRIPTION.view()), CLIP(code.STATEID.view()),
                        totals.taxable, Decimal::fromDouble(code.TOTALRATE, RatePlaces), totals.totalTax()};
      // A code is dropped only when both its taxable amount and its tax are zero and
      // SORTDETAILBYJOB is off. A code with sales but no tax, or tax but no taxable amount, stays.
      if (closed_.SORTDETAILBYJOB != 0 || !entry.taxable.isZero() || !entry.tax.isZero()) entries.push_back(entry);
    }
    // Replaces the title from setUpType before the first band of this type prints.
    title_ = "Streamlined Sales Tax (SST) Report";
    // The loop below starts a new group when a state differs from the one before it, so equal
    // states must stand together; within a state the codes run in order.
    std::stable_sort(entries.begin(), entries.end(), [](const CodeSummary& a, const CodeSummary& b) {
      return a.state != b.state ? a.state < b.state : a.code < b.code;
    });
    StateTaxTotals state;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const CodeSummary& e = entries[i];
      // For TX-A, TX-B and WA-C this prints the TX header, A and B, then the TX total, a space,
      // the WA header and C. The old state's total has to come before the new header, because both
      // use stateName_.
      if (i == 0 || e.state != entries[i - 1].state) {
        if (i != 0) {
          printStateTotal(state);
          printSpace();
          state = StateTaxTotals();
        }
        printStateHeader(e.state);
      }
      printCodeSummary(e);
      state.add(e.taxable, e.tax);
    }
    // The last state has no following header to trigger its total, so it is closed here.
    printStateTotal(state);
    printTaxWithoutCode();
    print("SUMMARYGRANDTOTAL");
  }

  // After the states, the tax charged without a tax code, which no state's
  // totals hold.
  void printTaxWithoutCode() {
    std::vector<TaxRow> rows = taxedRowsWithoutCode();
    if (rows.empty()) return;
    TaxSectionTotals totals;
    for (const TaxRow& row : rows) totals.add(row.figures);
    printSpace();
    // The summary header band shows the state name, so this heading is put in its place. That must
    // wait until the last state's total, which uses the same field, has printed.
    stateName_ = "No Tax Code";
    print("SUMMARYHEADER");
    queue({"No Tax Code"});
    printNoCodeWarning();
    // These rows have no single rate, so the default decimal is passed and the export shows
    // "0.00%".
    printCodeSummary({"", "Tax charged without a tax code", "", totals.taxable, Decimal(), totals.totalTax()});
  }

  void printStateHeader(const std::string& id) {
    // The name stays in stateName_ until the next header, and printStateTotal builds its caption
    // from it, for example "Texas State Totals".
    stateName_ = readState(id) ? CLIP(PRS.STATENAME.view()) : std::string("State Not Defined");
    print("SUMMARYHEADER");
    queue({CLIP(stateName_.view())});
  }

  void printCodeSummary(const CodeSummary& e) {
    summary_.code = e.code;
    summary_.description = e.description;
    summary_.taxable = e.taxable;
    summary_.percent = e.percent;
    summary_.tax = e.tax;
    print("SUMMARYDETAIL");
    // The band's percent field keeps four places while the export line shows two: 8.2500 goes out
    // as "8.25%".
    queue({e.code, e.description, amountText(e.taxable), TRIM(FORMAT(e.percent, "@n-12.2")) + "%",
           amountText(e.tax)});
  }

  void printStateTotal(const StateTaxTotals& state) {
    // The section totals are borrowed for the state: its whole tax, state and local together, goes
    // into the first tax field.
    section_.amount = state.taxable;
    section_.taxes[0] = state.tax;
    print("SUMMARYTOTAL");
    queue({"", CLIP(stateName_.view()) + " State Totals", amountText(state.taxable), "", amountText(state.tax)});
    queue({""});
  }

  // ---- type R ----
  void printRegister() {
    std::vector<ARINVRecord> invoices;
    ScanResult scan = ScanFile(ARINV, [&] { invoices.push_back(ARI); });
    if (scan.failed()) FileErrorWarningText(35, NAME(ARINV));
    // Sorting by ID first settles ties: the later sort by invoice number is stable, so invoices
    // that share a number stay in ID order.
    std::stable_sort(invoices.begin(), invoices.end(),
                     [](const ARINVRecord& a, const ARINVRecord& b) { return a.InvoiceID < b.InvoiceID; });
    std::vector<TaxRow> rows;
    for (const ARINVRecord& invoice : invoices) {
      if (TaxInvoiceSelected(closed_, lists_, invoice, TaxRules::Register)) rows.push_back(invoiceRow(invoice));
    }
    // Numbers compare as text after their leading blanks are trimmed, so "1000" comes before
    // "999".
    std::stable_sort(rows.begin(), rows.end(), [](const TaxRow& a, const TaxRow& b) { return a.invoiceNo < b.invoiceNo; });
    // The grand total stands apart from the codes, so that no tax code's
    // spelling can fold into it.
    RegisterLine grand{"Grand Totals:", {}};
    std::vector<RegisterLine> codes;
    std::map<std::string, std::size_t> codeLines;
    for (const TaxRow& row : rows) {
      showRow(row);
      print("REGISTERDETAIL");
      queueRegisterRow(row);
      grand.totals.add(row.figures);
      // The map gives each code its place in codes, and codes.size() is the place a new one will
      // take. For rows with codes A, B, A the places are 0, 1 and again 0. An index is kept
      // because push_back may move the lines in memory.
      auto [at, added] = codeLines.try_emplace(row.taxCode, codes.size());
      if (added) codes.push_back({RegisterTotalsCaption(row.taxCode), {}});
      codes[at->second].totals.add(row.figures);
    }
    if (rows.empty()) return;
    // Printed straight on the report: this band has no export line of its own.
    report().print("?REGISTERTOTALLINE");
    printRegisterTotal(grand);
    // With a single code its totals would repeat the grand totals, so the lines per code are
    // printed from two codes on.
    if (codes.size() < 2) return;
    for (const RegisterLine& line : codes) printRegisterTotal(line);
  }

  void queueRegisterRow(const TaxRow& row) {
    const TaxReportFigures& f = row.figures;
    queue({row.invoiceNo, dateText(row.invoiceDate), row.name, amountText(f.taxable, "@n-15.2"),
           amountText(f.nonTaxable, "@n-15.2"), amountText(f.preTax, "@n-15.2"), amountText(f.discount, "@n-15.2"),
           amountText(f.totalTax(), "@n-15.2"), amountText(f.retention, "@n-15.2"),
           amountText(f.freight, "@n-15.2"), amountText(f.other, "@n-15.2"), amountText(f.net, "@n-15.2"),
           row.taxCode});
  }

  void printRegisterTotal(const RegisterLine& line) {
    const RegisterTotals& t = line.totals;
    // The same order as registerNames and as the titles from "Taxable Sales" to "Total". In the
    // export the label stands in the second column and the amounts start in the fourth.
    const Decimal amounts[] = {t.taxable, t.nonTaxable, t.preTax, t.discount, t.tax,
                               t.retention, t.freight, t.other, t.net};
    register_.label = line.label;
    std::vector<std::string> fields{"", line.label, ""};
    for (std::size_t i = 0; i < std::size(amounts); ++i) {
      register_.amounts[i] = amounts[i];
      fields.push_back(amountText(amounts[i], "@n-15.2"));
    }
    print("REGISTERTOTAL");
    queue(fields);
  }

  // ---- the run's state ----
  std::string type_;
  // The format with its bounds closed as of today. Selections and the section switches read this
  // copy, not format().
  ARLIMITSRecord closed_{};
  TaxSectionTotals grand_;

  // ---- what the bands show ----
  STRING<60> title_;
  STRING<10> code_;
  STRING<30> codeDescription_;
  STRING<2> codeState_;
  REAL stateRate_ = 0;
  STRING<20> stateName_;
  STRING<8> locals_[LocalCount];
  REAL localRates_[LocalCount] = {};
  // Fixed-width copies of the current row for the detail bands, overwritten by each showRow.
  struct {
    ULONG customer = 0;
    STRING<60> name;
    STRING<15> invoiceNo;
    LONG invoiceDate = 0, paidDate = 0;
    DECIMAL<15, 2> full, nonTaxable, taxable, taxes[TaxCount], preTax, net, discount, retention, freight, other,
        totalTax;
    STRING<10> taxCode;
  } row_;
  ShownTotals section_, grandShown_;
  struct {
    STRING<40> label;
    // Nine amounts, the number of entries in registerNames and in the array of printRegisterTotal;
    // all three must grow together, since the loops take their length from one and index the
    // others.
    DECIMAL<15, 2> amounts[9];
  } register_;
  struct {
    STRING<10> code;
    STRING<30> description;
    DECIMAL<15, 2> taxable, tax;
    DECIMAL<7, 4> percent;
  } summary_;
};

}  // namespace PrintARTaxInternal

void PrintARTax() { RunTaxFamilyReport<PrintARTaxInternal::ARTaxReport>(); }

KV_INTERNAL_PROCEDURE(PrintARTax);

}  // namespace kv
