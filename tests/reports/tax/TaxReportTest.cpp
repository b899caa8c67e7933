// The sales and use tax reports run on their formats: the summary with
// invoice detail, the streamlined report by state and the sales register,
// and the combined report of use and sales tax, each against golden dumps
// of its pages and export lines (today fixed); what the formats select and
// how they restate it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frame/ApplyReportAppearance.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/APDETAIL.h"
#include "platform/dictionary/APINV.h"
#include "platform/dictionary/APVENDOR.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETAIL.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/ARTCODE.h"
#include "platform/dictionary/ARTITEM.h"
#include "platform/dictionary/CSDETAIL.h"
#include "platform/dictionary/CSHEADER.h"
#include "platform/dictionary/GLFISCAL.h"
#include "platform/dictionary/LIMLIST.h"
#include "platform/dictionary/PRSTATE.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "reports/formats/FormatKinds.h"
#include "reports/tax/TaxReportSelection.h"
#include "tests/reports/FileSetReportFixture.h"
#include "tests/support/ReportDumps.h"
#include "tests/support/Money.h"
#include "tests/support/RecordBuilders.h"

namespace kv::testing {
namespace TaxReportTestInternal {

using testsupport::money;

// Later than all the dates the helpers below write (June 5, 10, 12 and 20, 2025), so no document
// lies in the future when a report runs. The golden dumps were taken with this day, and moving it
// can change what they have to hold.
const LONG Today = DATE(7, 1, 2025);

// Compared as a whole export line as well as looked for on the pages, so the wording has to match
// the report's to the last character, full stop included.
const char* const NoTaxCodeWarningText =
    "Tax was charged without a tax code: these amounts are in no tax code's totals.";

// Filled with designated initializers, so the members have to be named in the order they stand
// here. Amounts are text, which lets money() turn them into exact decimals. An empty code means an
// invoice without a tax code.
struct Invoice {
  ULONG id;
  ULONG customer;
  const char* number;
  const char* code;
  const char* amount;
  const char* tax1 = "0";
  const char* tax2 = "0";
  // The tests use 0 for a trade invoice, 2 for a progress billing, 3 for a retention billing and 4
  // for another kind that the register still lists.
  BYTE type = 0;
  ULONG voided = 0;
  // Zero stands for an invoice that was never paid; otherwise the paid date.
  LONG paid = 0;
  const char* retention = "0";
};

// Each test fills the files through the add helpers, stores a format, runs the report on the
// format's number and then looks at the kept pages or the export lines. Rows have to be there
// before runReport, and previewAnswer has to be Export before it when the test reads export lines.
// A test that runs twice clears user.keptPages in between, or the second check would still find
// the first run's text.
class TaxReportTest : public FileSetReportTest {
protected:
  TaxReportTest()
      : FileSetReportTest({&ARLIMITS, &LIMLIST, &ARINV, &ARDETAIL, &ARTCODE, &ARTITEM, &PRSTATE, &CSHEADER, &CSDETAIL,
                           &APINV, &APDETAIL, &APVENDOR, &GLFISCAL},
                          Today) {}
  // The base has to set up first, since the customers are added to the files it prepares. Customer
  // 999, used in the register test, is deliberately not among them.
  void SetUp() override {
    FileSetReportTest::SetUp();
    testsupport::addCustomer({.id = 901, .name = "Acme"});
    testsupport::addCustomer({.id = 902, .name = "Birchwood Builders"});
  }

  void addState(const char* id, const char* name, const char* rate) {
    CLEAR(PRSTATE);
    PRS.STATEID = id;
    PRS.STATENAME = name;
    PRS.SALESTAXRATE = std::stod(rate);
    ADD(PRSTATE);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  // A tax code picks up an item through its LOCAL1, so the id given here has to be spelled as in
  // addCode's local1.
  void addItem(const char* id, double rate) {
    CLEAR(ARTITEM);
    ARTI.LOCALID = id;
    ARTI.RATE = rate;
    ADD(ARTITEM);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  // The total rate is stored as given and not added up from the state and the item: a caller who
  // wants 5.75 and 1.25 has to pass 7.0 himself. The state is not looked up either, which lets a
  // test make a code whose state is not on file.
  void addCode(const char* code, const char* description, const char* state, double rate, const char* local1 = "") {
    CLEAR(ARTCODE);
    ART.TAXCODE = code;
    ART.DESCRIPTION = description;
    ART.STATEID = state;
    ART.TOTALRATE = rate;
    ART.LOCAL1 = local1;
    ADD(ARTCODE);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  // Dates each invoice June 10, 2025, which is the 06/10/25 in the expected lines. It writes no
  // detail: a trade invoice needs addLine for its taxable amount, while the progress billings here
  // have no lines and are reported as taxable for their whole amount.
  void addInvoice(const Invoice& i) {
    testsupport::addInvoice({.id = i.id,
                             .customer = i.customer,
                             .number = i.number,
                             .type = i.type,
                             .date = DATE(6, 10, 2025).serial(),
                             .amount = i.amount,
                             .retention = i.retention,
                             .tax = i.tax1,
                             .tax2 = i.tax2,
                             .taxCode = i.code,
                             .paid = i.paid,
                             .voided = i.voided});
  }
  // The next number is the count of rows plus one, which stays unique because the tests only add
  // lines and delete none.
  void addLine(ULONG invoice, const char* amount, BYTE taxable) {
    CLEAR(ARDETAIL);
    ARD.DETAILID = static_cast<ULONG>(RECORDS(ARDETAIL) + 1);
    ARD.INVOICEID = invoice;
    ARD.AMOUNT = money(amount);
    ARD.TAXABLE = taxable;
    ADD(ARDETAIL);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  // One id serves as the header's key, the detail's key and the invoice number, so each sale has
  // exactly one line, and that line is taxable. The total is derived: 100.00 taxable and 7.00 tax
  // make 107.00. The whole tax is booked as state tax. Customer 0 makes a sale without a customer.
  void addCashSale(ULONG id, ULONG customer, const char* code, const char* taxable, const char* tax) {
    CLEAR(CSHEADER);
    CSH.RECORDID = id;
    CSH.CUSTOMERID = customer;
    CSH.BILLTOLINE1 = "Cash Sale";
    CSH.INVOICENO = std::to_string(id);
    CSH.TaxCode = code;
    CSH.TAX = money(tax);
    CSH.StateTax = money(tax);
    CSH.TOTAL = Decimal(money(taxable)) + Decimal(money(tax));
    CSH.Date = DATE(6, 12, 2025);
    ADD(CSHEADER);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLEAR(CSDETAIL);
    CSD.DETAILID = id;
    CSD.HEADERID = id;
    CSD.AMOUNT = money(taxable);
    CSD.TAXABLE = 1;
    ADD(CSDETAIL);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  // Each tuple is the use tax code, the amount and the use tax of one line. The vendor and the
  // invoice share the id, so a second call needs another id. The invoice number comes from it too:
  // 31 becomes V-31.
  void addPayables(ULONG id, const char* vendorName, std::vector<std::tuple<const char*, const char*, const char*>> lines) {
    CLEAR(APVENDOR);
    APV.VendorID = id;
    APV.VendorName = vendorName;
    ADD(APVENDOR);
    CLEAR(APINV);
    API.InvoiceID = id;
    API.VendorID = id;
    API.InvoiceNo = "V-" + std::to_string(id);
    API.InvoiceDate = DATE(6, 5, 2025);
    ADD(APINV);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    for (const auto& [code, amount, useTax] : lines) {
      CLEAR(APDETAIL);
      APD.DetailID = static_cast<ULONG>(RECORDS(APDETAIL) + 1);
      APD.InvoiceID = id;
      APD.UseTaxCode = code;
      APD.Amount = money(amount);
      APD.UseTax = money(useTax);
      ADD(APDETAIL);
      ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    }
  }

  // Gives a format that selects the three kinds of invoices and sets no limits. TaxFormat writes
  // through to the record it is built on, so what is set on t is in f when it is returned. The
  // other switches stay zero: cash sales, invoices without a code and codes without detail are off
  // until a test turns them on. The record is not stored here; the caller passes it to addFormat.
  static ARLIMITSRecord format(ULONG id, const char* type) {
    ARLIMITSRecord f{};
    TaxFormat t(f);
    t.Id() = id;
    t.Kind() = TaxReportKind;
    t.Title() = "Quarterly";
    t.ReportType() = type;
    t.TradeInvoices() = 1;
    t.TimeAndMaterialBillings() = 1;
    t.ProgressBillings() = 1;
    f.ORIENTATION = "P";
    return f;
  }
  // Where a text stands on the page, -1 when it is not there.
  int xOf(const std::string& text) const {
    // Takes the first item whose whole text matches, so pages kept from an earlier run would
    // answer for a later one.
    for (const pages::TextItem& item : textOf(user.keptPages)) {
      if (item.text == text) return item.x;
    }
    return -1;
  }
  // The whole line has to match, trailing bars included: a column added at the end of a band
  // breaks the expected lines even when it is empty.
  bool exports(const std::string& line) const {
    std::vector<std::string> lines = exportLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

  // Codes OH (Ohio, 5.75% and a county item of 1.25%) and TX; a trade
  // invoice of 1,070.00 on OH with taxes 50.00 and 20.00 whose taxable
  // lines come to 800.00, the same invoice voided, a progress billing on
  // TX, an invoice without a code and a cash sale on OH without customer.
  void addSummaryCompany() {
    addState("OH", "Ohio", "5.75");
    addState("TX", "Texas", "6.25");
    addItem("FRANKLIN", 1.25);
    addCode("OH", "Ohio and Franklin County", "OH", 7.0, "FRANKLIN");
    addCode("TX", "Texas", "TX", 6.25);
    addInvoice({.id = 1, .customer = 901, .number = "1001", .code = "OH", .amount = "1070.00", .tax1 = "50.00",
                .tax2 = "20.00"});
    addLine(1, "500.00", 1);
    addLine(1, "300.00", 1);
    // The lines come to 930.00 while the invoice without its taxes is 1,000.00. The difference is
    // wanted: the summary is expected to show 200.00 as not taxable, which is 1,070.00 less 70.00
    // tax less 800.00 taxable, and not the 130.00 of this line.
    addLine(1, "130.00", 0);
    // Equal to invoice 1 but for its number and the void, so counting it by mistake would double
    // the figures of OH.
    addInvoice({.id = 2, .customer = 901, .number = "1002", .code = "OH", .amount = "1070.00", .tax1 = "50.00",
                .tax2 = "20.00", .voided = 3});
    // Has no detail lines, and its amount is without the tax: the summary counts 2,125.00 for it,
    // 2,000.00 taxable and 125.00 tax.
    addInvoice({.id = 4, .customer = 902, .number = "PB-4", .code = "TX", .amount = "2000.00", .tax1 = "125.00",
                .type = 2, .paid = DATE(6, 20, 2025)});
    // Has neither a code nor tax, so it prints only on a summary that asks for invoices without a
    // code.
    addInvoice({.id = 5, .customer = 902, .number = "1005", .code = "", .amount = "40.00"});
    addLine(5, "40.00", 0);
    addCashSale(77, 0, "OH", "100.00", "7.00");
  }
};

// The summary: the section without a code, each code with its rates and
// documents, the voided invoice absent; the export carries each band.
TEST_F(TaxReportTest, TheSummaryListsEachCodesDocumentsWithTheirTaxes) {
  // Both switches are needed to bring out all the sections: the first lets in invoice 1005, the
  // second the cash sale.
  addSummaryCompany();
  ARLIMITSRecord f = format(1, "I");
  TaxFormat(f).InvoicesWithNoTaxCode() = 1;
  TaxFormat(f).CashRegisterSales() = 1;
  addFormat(f);
  user.previewAnswer = PreviewAnswer::Export;
  runReport("PrintARTax", 1);
  expectGoldenDump("tax-summary-pages.txt", pageDumpOf(user.keptPages));
  expectGoldenDump("tax-summary-export.txt", exportDumpOf());
  EXPECT_TRUE(exports("(   901) Acme|1001|06/10/25||1,070.00|200.00|800.00|50.00|20.00|||")) << exportDumpOf();
  // The sale's own date stands in the paid column too, where the unpaid invoice 1001 has a blank.
  EXPECT_TRUE(exports("(      ) Cash Customer|77|06/12/25|06/12/25|107.00|0.00|100.00|7.00||||")) << exportDumpOf();
  EXPECT_FALSE(shows("1002")) << "the voided invoice";
  EXPECT_TRUE(shows("No Tax Code"));
  EXPECT_TRUE(shows("Report Totals"));
  EXPECT_TRUE(exports("Report Parameters:"));
  EXPECT_TRUE(exports("Cash Register sales are included"));
}

// A landscape format spreads the columns by 1.3.
TEST_F(TaxReportTest, ALandscapeFormatSpreadsTheColumns) {
  addSummaryCompany();
  addFormat(format(1, "I"));
  ARLIMITSRecord wide = format(2, "I");
  wide.ORIENTATION = "L";
  addFormat(wide);
  runReport("PrintARTax", 1);
  int portrait = xOf("Report Totals");
  // Without this xOf would find the portrait page's text again and the two positions would be
  // equal.
  user.keptPages.clear();
  runReport("PrintARTax", 2);
  int landscape = xOf("Report Totals");
  ASSERT_GT(portrait, 0);
  // The left edge at 500 stays put and only the distance from it grows: a text at 1500 moves to
  // 1800. Multiplying by 13 before dividing by 10 keeps the integer arithmetic from losing the
  // fraction early.
  EXPECT_EQ(landscape - 500, (portrait - 500) * 13 / 10) << portrait << " " << landscape;
}

// Without the two include boxes only codes with documents print.
TEST_F(TaxReportTest, CodesWithoutDocumentsAreSkippedUnlessAskedFor) {
  addSummaryCompany();
  // No document uses this code, so its description can reach a page only through the switch for
  // codes without detail.
  addCode("ZZ", "Unused", "OH", 1.0);
  addFormat(format(1, "I"));
  ARLIMITSRecord all = format(2, "I");
  TaxFormat(all).CodesWithNoDetail() = 1;
  addFormat(all);
  runReport("PrintARTax", 1);
  EXPECT_FALSE(shows("Unused"));
  EXPECT_FALSE(shows("No Tax Code"));
  EXPECT_FALSE(shows("Cash Customer")) << "cash sales not asked for";
  user.keptPages.clear();
  runReport("PrintARTax", 2);
  EXPECT_TRUE(shows("Unused"));
}

// The register sorts by invoice number as text, totals every invoice and,
// with two codes or more, each code; a code spelled like the grand total
// stays apart from it.
TEST_F(TaxReportTest, TheRegisterTotalsEveryInvoiceAndEachCode) {
  // Added before number 100 so that the order of entry cannot pass for the sorted order.
  addInvoice({.id = 1, .customer = 901, .number = "99", .code = "A", .amount = "107.00", .tax1 = "7.00"});
  addInvoice({.id = 2, .customer = 902, .number = "100", .code = "GrandTotal", .amount = "214.00", .tax1 = "14.00",
              .retention = "50.00"});
  addLine(1, "100.00", 1);
  addLine(2, "200.00", 1);
  // The format does not ask for invoices without a code, yet the register lists this one and gives
  // it a total of its own, unlike the summary.
  addInvoice({.id = 3, .customer = 901, .number = "101", .code = "", .amount = "30.00"});
  addInvoice({.id = 4, .customer = 901, .number = "102", .code = "A", .amount = "90.00", .type = 3});
  // Customer 999 is not on file, and the invoice still has to print. Without lines its 10.00
  // counts as not taxable.
  addInvoice({.id = 5, .customer = 999, .number = "103", .code = "A", .amount = "10.00", .type = 4});
  addFormat(format(1, "R"));
  user.previewAnswer = PreviewAnswer::Export;
  runReport("PrintARTax", 1);
  expectGoldenDump("tax-register-pages.txt", pageDumpOf(user.keptPages));
  expectGoldenDump("tax-register-export.txt", exportDumpOf());
  std::string text = pagesText();
  EXPECT_LT(text.find("100\n"), text.find("99\n")) << "invoice numbers sort as text";
  EXPECT_FALSE(shows("102")) << "a retention billing is never in the register";
  EXPECT_TRUE(shows("103")) << "any other billing is";
  // Taxable 100.00 and 200.00 make 300.00; not taxable 30.00 and 10.00 make 40.00; together
  // 340.00. Adding the tax of 21.00 and taking off the retention of 50.00 leaves 311.00. The
  // retention billing of 90.00 is in none of these.
  EXPECT_TRUE(exports("|Grand Totals:||300.00|40.00|340.00|0.00|21.00|50.00|0.00|0.00|311.00")) << exportDumpOf();
  EXPECT_TRUE(exports("|Totals for Tax Code GrandTotal:||200.00|0.00|200.00|0.00|14.00|50.00|0.00|0.00|164.00"))
      << exportDumpOf();
  EXPECT_TRUE(shows("Totals for Invoices with No Tax Code:"));
  EXPECT_TRUE(shows("Totals for Tax Code A:"));
}

// With one code its total would only repeat the grand total, so the register leaves it out.
TEST_F(TaxReportTest, ARegisterOfOneCodeHasOnlyItsGrandTotal) {
  addInvoice({.id = 1, .customer = 901, .number = "1", .code = "A", .amount = "107.00", .tax1 = "7.00"});
  addInvoice({.id = 2, .customer = 901, .number = "2", .code = "A", .amount = "53.50", .tax1 = "3.50"});
  addFormat(format(1, "R"));
  runReport("PrintARTax", 1);
  EXPECT_TRUE(shows("Grand Totals:"));
  EXPECT_FALSE(shows("Totals for Tax Code A:"));
}

// The streamlined report lists the states in order, a code of a state not
// on file under "State Not Defined", each state with its totals.
TEST_F(TaxReportTest, TheStreamlinedReportTotalsEachState) {
  // Texas goes in before California, so the order checked below has to come from the report's
  // sorting.
  addState("TX", "Texas", "6.25");
  addState("CA", "California", "7.25");
  addCode("T1", "Austin", "TX", 8.25);
  addCode("T2", "Dallas", "TX", 8.0);
  addCode("C1", "Fresno", "CA", 7.975);
  // State QQ is never added, which sends this code to the group for undefined states.
  addCode("Q1", "Elsewhere", "QQ", 5.0);
  addInvoice({.id = 1, .customer = 901, .number = "1", .code = "T1", .amount = "200.00", .tax1 = "16.50", .type = 2});
  addInvoice({.id = 2, .customer = 901, .number = "2", .code = "T2", .amount = "100.00", .tax1 = "8.00", .type = 2});
  addInvoice({.id = 3, .customer = 902, .number = "3", .code = "C1", .amount = "400.00", .tax1 = "31.90", .type = 2});
  addInvoice({.id = 4, .customer = 902, .number = "4", .code = "Q1", .amount = "20.00", .tax1 = "1.00", .type = 2});
  addFormat(format(1, "S"));
  user.previewAnswer = PreviewAnswer::Export;
  runReport("PrintARTax", 1);
  expectGoldenDump("tax-states-pages.txt", pageDumpOf(user.keptPages));
  std::string text = pagesText();
  EXPECT_LT(text.find("California"), text.find("Texas"));
  EXPECT_TRUE(shows("Streamlined Sales Tax (SST) Report"));
  EXPECT_TRUE(shows("State Not Defined"));
  // Austin's 200.00 and Dallas's 100.00 with taxes of 16.50 and 8.00. The rate column stays empty,
  // as the two codes have different rates.
  EXPECT_TRUE(exports("|Texas State Totals|300.00||24.50")) << exportDumpOf();
  EXPECT_TRUE(exports("T1|Austin|200.00|8.25%|16.50")) << exportDumpOf();
}

// Use tax of a payables invoice's lines under two codes, and sales tax of
// an invoice, by code with totals; the tax of an invoice without a code
// follows the codes in a group of its own.
TEST_F(TaxReportTest, TheCombinedReportSetsUseTaxBesideSalesTax) {
  addCode("A", "Code A", "OH", 6.0);
  addCode("B", "Code B", "OH", 6.0);
  // The three lines under A have to merge into one row of 600.00 and 36.00, while B gets its own.
  // The line without a code carries no use tax and enters no total: the grand total is 650.00, not
  // 725.00.
  addPayables(31, "Ferris Lumber", {{"A", "100.00", "6.00"}, {"A", "200.00", "12.00"}, {"A", "300.00", "18.00"},
                                    {"B", "50.00", "3.00"}, {"", "75.00", "0"}});
  addInvoice({.id = 1, .customer = 901, .number = "1001", .code = "A", .amount = "1070.00", .tax1 = "70.00"});
  addInvoice({.id = 2, .customer = 901, .number = "1002", .code = "", .amount = "500.00", .tax1 = "30.00"});
  addFormat(format(1, "C"));
  user.previewAnswer = PreviewAnswer::Export;
  runReport("PrintSalesAndUseTax", 1);
  expectGoldenDump("tax-combined-pages.txt", pageDumpOf(user.keptPages));
  expectGoldenDump("tax-combined-export.txt", exportDumpOf());
  EXPECT_TRUE(exports("|06/05/25|Ferris Lumber #V-31|||||600.00|36.00|0.00|0.00|36.00")) << exportDumpOf();
  // The last column adds both taxes: 36.00 use tax and 70.00 sales tax make 106.00.
  EXPECT_TRUE(exports("|||||Total for A||600.00|36.00|1,070.00|70.00|106.00")) << exportDumpOf();
  EXPECT_TRUE(exports("|||||Total for (none)||0.00|0.00|500.00|30.00|30.00")) << exportDumpOf();
  EXPECT_TRUE(exports("|||||Grand Totals||650.00|39.00|1,570.00|100.00|139.00")) << exportDumpOf();
  EXPECT_TRUE(exports("Report Type: Combined Use Tax & Sales Tax"));
}

// A code outside the state range goes with its lines; one code alone has
// no report totals.
TEST_F(TaxReportTest, TheCombinedReportDropsCodesOutsideTheStateRange) {
  addCode("A", "Code A", "OH", 6.0);
  addCode("B", "Code B", "TX", 6.0);
  addPayables(31, "Ferris Lumber", {{"A", "100.00", "6.00"}, {"B", "50.00", "3.00"}});
  ARLIMITSRecord f = format(1, "C");
  // The range counts only with this switch on. With both ends at OH the parameters restate it as a
  // single state.
  TaxFormat(f).StatesSelected() = 1;
  TaxFormat(f).FirstState() = "OH";
  TaxFormat(f).LastState() = "OH";
  addFormat(f);
  user.previewAnswer = PreviewAnswer::Export;
  runReport("PrintSalesAndUseTax", 1);
  EXPECT_FALSE(shows("Code B"));
  EXPECT_FALSE(shows("Report Totals"));
  // These would be the figures of code A alone; the line must be missing because a single code has
  // no grand total.
  EXPECT_FALSE(exports("|||||Grand Totals||100.00|6.00|0.00|0.00|6.00"));
  EXPECT_TRUE(exports("State: OH"));
}

// An invoice that charged tax without a tax code is never left out: each
// report lists it in a group of its own under a warning, its tax in the
// report's totals, even when the format skips invoices without a code; one
// without a code and without tax stays out.
TEST_F(TaxReportTest, TaxChargedWithoutACodeReachesEveryReport) {
  addSummaryCompany();
  addInvoice({.id = 6, .customer = 902, .number = "1006", .code = "", .amount = "107.00", .tax1 = "7.00"});
  addLine(6, "100.00", 1);
  struct Case {
    const char* type;
    const char* procedure;
    std::vector<std::string> exported;
  };
  // The reports count the progress billing differently. The summary adds its tax, so 1,070.00,
  // 2,125.00 and 107.00 make 3,302.00; the combined report takes the amount as stored, so
  // 1,070.00, 2,000.00 and 107.00 make 3,177.00. The tax is the same in both: 182.00 and 20.00, or
  // 202.00. The cash sale is in neither, since the format does not ask for it.
  const Case cases[] = {
      {"I", "PrintARTax",
       {"No Tax Code", "(   902) Birchwood Builders|1006|06/10/25||107.00|0.00|100.00|7.00",
        "|Totals for No Tax Code|||107.00|0.00|100.00|7.00", "|Report Totals:|||3,302.00|200.00|2,900.00|182.00|20.00|||"}},
      {"S", "PrintARTax", {"No Tax Code", "|Tax charged without a tax code|100.00|0.00%|7.00"}},
      {"C", "PrintSalesAndUseTax",
       {"(none) - No Tax Code", "|06/10/25|Birchwood Builders #1006|||||0.00|0.00|107.00|7.00|7.00",
        "|||||Total for (none)||0.00|0.00|107.00|7.00|7.00", "|||||Grand Totals||0.00|0.00|3,177.00|202.00|202.00"}},
  };
  ULONG id = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    addFormat(format(++id, c.type));
    user.keptPages.clear();
    user.previewAnswer = PreviewAnswer::Export;
    runReport(c.procedure, id);
    EXPECT_TRUE(shows(NoTaxCodeWarningText)) << pagesText();
    EXPECT_TRUE(exports(NoTaxCodeWarningText)) << exportDumpOf();
    for (const std::string& line : c.exported) EXPECT_TRUE(exports(line)) << line << "\n" << exportDumpOf();
    EXPECT_FALSE(shows("1005")) << "no code and no tax";
    // The format's skipping is still restated, although the taxed invoice 1006 was listed in spite
    // of it.
    EXPECT_TRUE(exports("Invoices with no tax code have been skipped."));
  }
}

// No format of that ID: no page, and the message counts the posted lines.
TEST_F(TaxReportTest, AFormatNotOnFilePrintsNothingAndSaysSo) {
  addSummaryCompany();
  addFormat(format(1, "I"));
  runReport("PrintARTax", 9);
  EXPECT_TRUE(user.previews.empty());
  std::vector<std::string> texts = messageTexts();
  ASSERT_FALSE(texts.empty());
  // addSummaryCompany makes four ARDETAIL lines and also four invoices, so adding either there
  // means checking this number again.
  EXPECT_EQ(texts.back(), "Your Limits have excluded all 4 records!");
}

// The range is compared as text: AZ lies between A and B, while B1 comes after B and falls out.
// Closing then fills each empty upper bound with a highest value, even for jobs and names that the
// format does not select by. An empty last date becomes the given day plus 1000 days, here
// September 28, 2027. A state bound of None counts as no bound, which is why WY passes at the end.
TEST(TaxReportSelectionTest, OpenBoundsCloseAndRangesCompareAsText) {
  ARLIMITSRecord f{};
  TaxFormat t(f);
  t.TaxCodesSelected() = 1;
  t.FirstTaxCode() = "A";
  t.LastTaxCode() = "B";
  EXPECT_TRUE(TaxCodeSelected(f, "AZ", "OH"));
  EXPECT_FALSE(TaxCodeSelected(f, "B1", "OH"));
  t.LastTaxCode() = "";
  f.SELECTEDCUSTOMERS = 1;
  f.CUSTOMERFROM = 5;
  f.SELECTEDDATES = 1;
  t.StatesSelected() = 1;
  t.FirstState() = "None";
  t.LastState() = "None";
  ARLIMITSRecord closed = TaxFormatWithClosedBounds(f, DATE(1, 1, 2025));
  EXPECT_EQ(closed.CUSTOMERTO, 99999999u);
  EXPECT_EQ(closed.JobTo.str(), "ZZZZZZZZZZ");
  EXPECT_EQ(closed.DATETO, DATE(1, 1, 2025) + 1000);
  EXPECT_EQ(TRIM(closed.NameFrom.view()), "");
  EXPECT_EQ(closed.NameTo.str(), std::string(50, 'Z'));
  EXPECT_TRUE(TaxCodeSelected(closed, "ZZ", "WY"));
}

// A paid range with both ends empty selects what was never paid. A cash sale counts as paid on its
// own date, so it drops out unless the last argument turns the paid check off.
TEST(TaxReportSelectionTest, CashSalesAndPaidDates) {
  ARLIMITSRecord f{};
  f.TRADEINVOICES = 1;
  f.TMBILLINGS = 1;
  f.PROGRESSBILLINGS = 1;
  FormatListRows lists;
  CSHEADERRecord sale{};
  sale.Date = DATE(6, 1, 2025);
  f.SELECTEDCUSTOMERS = 1;
  f.CUSTOMERFROM = 1;
  f.CUSTOMERTO = 99999999;
  EXPECT_FALSE(TaxCashSaleSelected(f, lists, sale)) << "a sale without customer is customer 0";
  f.SELECTEDCUSTOMERS = 0;
  f.SELECTEDREF = 1;  // both paid bounds empty: only what was never paid
  EXPECT_FALSE(TaxCashSaleSelected(f, lists, sale));
  EXPECT_TRUE(TaxCashSaleSelected(f, lists, sale, false)) << "the combined report leaves sales' paid dates alone";
  ARINVRecord unpaid{}, paid{};
  paid.PaidDate = DATE(6, 2, 2025);
  EXPECT_TRUE(TaxInvoiceSelected(f, lists, unpaid, TaxRules::Summary));
  EXPECT_FALSE(TaxInvoiceSelected(f, lists, paid, TaxRules::Summary));
  f.SELECTEDREF = 0;
  unpaid.Type = 3;
  // Turned off to show that a retention billing does not hang on the progress billings switch;
  // under the register's rules it is left out whatever the switches say.
  f.PROGRESSBILLINGS = 0;
  EXPECT_TRUE(TaxInvoiceSelected(f, lists, unpaid, TaxRules::Summary)) << "no flag leaves out a retention billing";
  EXPECT_FALSE(TaxInvoiceSelected(f, lists, unpaid, TaxRules::Register));
}

// The limit falls in the middle of a number: the label with its blank takes 11 characters, six
// customers with their blanks 36, and the last 3 hold the beginning of 10007. A value of 2 in
// SELECTEDCUSTOMERS takes the customers from the list instead of a range. The combined report puts
// its type line second, where the other reports have the invoice dates.
TEST(TaxReportSelectionTest, ParameterLinesRestateTheFormatCutTo50) {
  ARLIMITSRecord f{};
  TaxFormat t(f);
  t.Title() = "Quarterly";
  t.ReportType() = "I";
  f.SELECTEDCUSTOMERS = 2;
  FormatListRows lists;
  for (ULONG c = 10001; c <= 10012; ++c) lists.customersInOrder.push_back(c);
  f.SELECTEDDATES = 1;
  f.DATEFROM = DATE(4, 1, 2025);
  f.DATETO = DATE(6, 30, 2025);
  std::vector<std::string> lines = TaxReportParameterLines(f, lists, nullptr);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "Report Title: Quarterly");
  EXPECT_EQ(lines[1], "Invoice Dates from 04/01/25 to 06/30/25");
  EXPECT_EQ(lines[2], "Customers: 10001 10002 10003 10004 10005 10006 100");
  EXPECT_EQ(lines[3], "Cash Register sales are NOT included");
  std::vector<std::string> combined = CombinedTaxParameterLines(f, lists, nullptr);
  EXPECT_EQ(combined[1], "Report Type: Sales Tax Summary w/Invoice Detail");
}

}  // namespace TaxReportTestInternal
}  // namespace kv::testing
