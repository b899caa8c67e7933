// The aging view on the rows of an aging run: its headings, sort, totals
// and count, the reprint hand-off and the bookkeeping export, driven by
// script as a user drives it.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "frame/TagPtrQueue.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETAIL.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/GLFISCAL.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/kits/SendToWindow.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/DocumentOpener.h"
#include "platform/ui/ProcedureRun.h"
#include "platform/ui/Script.h"
#include "platform/ui/ScriptContext.h"
#include "platform/ui/ScriptedDriver.h"
#include "platform/ui/UiSession.h"
#include "reports/aging/AgingParameterLines.h"
#include "reports/aging/AgingRowFigures.h"
#include "reports/aging/AgingViewText.h"
#include "reports/aging/AgingViewRows.h"
#include "reports/aging/AgingViewSort.h"
#include "reports/aging/AgingViewTotals.h"
#include "reports/aging/BookkeepingExport.h"
#include "reports/aging/HistoryViewRows.h"
#include "reports/aging/HistoryViewSort.h"
#include "reports/formats/ViewMode.h"
#include "tests/frame/ReportFrameFixture.h"
#include "tests/support/KorvaneProgram.h"
#include "tests/support/Money.h"

namespace kv::testing {
namespace {

using testsupport::money;

AgingViewRow viewRow(ULONG id, const char* table, ULONG ref, const char* number, LONG date, const char* current,
                     const char* last, ULONG period = 0) {
  AgingViewRow r;
  r.customerId = 7;
  r.customerName = "Harbor Mills";
  r.table = table;
  r.ref = ref;
  r.invRcptNo = number;
  r.date = date;
  r.current = money(current);
  r.agingLast = money(last);
  r.fiscalPeriod = period;
  r.fpLabel = "P" + std::to_string(20 - period) + ".";
  r.recordId = id;
  return r;
}

// The rows of the example customer: four invoices and a receipt.
std::vector<AgingViewRow> exampleRows() {
  std::vector<AgingViewRow> rows = {
      viewRow(1, "ARInv", 11, "Inv. 1004", DATE(3, 2, 2025), "0", "250.00", 3),
      viewRow(2, "ARInv", 12, "Bill 1003", DATE(5, 1, 2025), "0", "0", 5),
      viewRow(3, "ARInv", 13, "Inv. 1002", DATE(5, 2, 2025), "0", "0", 5),
      viewRow(4, "ARInv", 14, "Inv. 1001", DATE(6, 1, 2025), "500.00", "0", 6),
      viewRow(5, "ARRcpt", 3, "Rcpt 3", 0, "0", "-200.00", 4),
  };
  rows[1].aging2 = money("910.00");
  rows[2].aging1 = money("300.00");
  return rows;
}

// Keeps the first window it is shown, then plays its script.
class WindowKeepingDriver : public ScriptedDriver {
public:
  using ScriptedDriver::ScriptedDriver;
  UserAction nextAction(const WindowView& window, int timer) override {
    if (!first) first = window;
    return ScriptedDriver::nextAction(window, timer);
  }
  std::optional<WindowView> first;
};

class AgingViewTest : public ReportFrameTest {
protected:
  void SetUp() override {
    ReportFrameTest::SetUp();
    for (File* f : {&SYSTEMS, &ARCUST, &ARINV, &ARDETAIL, &ARRCPT, &ARLIMITS, &GLFISCAL}) {
      CREATE(*f);
      OPEN(*f);
    }
    CLEAR(SYSTEMS);
    SYS.AgingDays1 = 30;
    SYS.AgingDays2 = 60;
    SYS.AgingDays3 = 90;
    ADD(SYSTEMS);
    AgingDetailQueue.assign(exampleRows());
    LimitStringQueue = {"All customers", "Detail"};
    TagPtrQueue.clear();
  }
  void TearDown() override {
    for (File* f : {&SYSTEMS, &ARCUST, &ARINV, &ARDETAIL, &ARRCPT, &ARLIMITS, &GLFISCAL}) {
      while (IsOpen(*f)) CLOSE(*f);
    }
    AgingDetailQueue.clear();
    HistoryDetailQueue.clear();
    AgingHistoryViewMode = ViewMode::Print;
    ReportFrameTest::TearDown();
  }

  ProcedureRunResult view(const std::string& text, BYTE mode = ViewMode::Aging) {
    Script script = ParseScript(text);
    ScriptedDriver driver(script, ReadNamedValue);
    UiSession scripted(driver);
    scripted.addObserver(shown);
    AgingHistoryViewMode = mode;
    SetDocumentOpenerDefault(DocumentOpenerKind::Record);
    return RunProcedureOnThread(*ProcedureRegistry::instance().find("ListARAgingHistory"), 0, scripted, &script,
                                &driver);
  }

  std::filesystem::path exportFile() const { return root / "data" / "QBARInvoices.csv"; }

  // The view as it first stands before the user, in the mode given.
  WindowView firstSight(BYTE mode) {
    Script script = ParseScript("close\n");
    WindowKeepingDriver driver(script, ReadNamedValue);
    UiSession scripted(driver);
    AgingHistoryViewMode = mode;
    ProcedureRunResult run =
        RunProcedureOnThread(*ProcedureRegistry::instance().find("ListARAgingHistory"), 0, scripted, &script, &driver);
    EXPECT_EQ(run.status, 0) << run.failure;
    return driver.first.value_or(WindowView{});
  }
};

TEST_F(AgingViewTest, OpensOnTheAgingRowsWithBucketHeadingsTotalsAndCount) {
  ProcedureRunResult run = view(R"(
window "AR Aging & History Report View"
expect rows ?AGINGLIST 5
expect hidden ?HISTORYTAB
expect field ?TOTALAGING4 "50.00"
expect field ?TOTALCURRENT "500.00"
expect field ?TOTALAGING2 "910.00"
expect field ?LOC:RECORDCOUNTDISPLAY2 "5 Records"
expect rows ?LIMITLIST 2
close
)");
  EXPECT_EQ(run.status, 0) << run.failure;
  EXPECT_EQ(AgingHistoryViewMode, ViewMode::Print);
}

// Two clicks on "Cust" mark it [+] then [-]; the totals do not move; a
// shift+click puts back customer, table, date order and plain headings,
// the bucket captions among them.
TEST_F(AgingViewTest, HeadingClicksSortBothWaysAndShiftClickRestores) {
  ProcedureRunResult run = view(R"(
header ?AGINGLIST 16
expect row ?AGINGLIST 1 "3"
header ?AGINGLIST 16
expect row ?AGINGLIST 1 "14"
header ?AGINGLIST 15 shift
expect row ?AGINGLIST 1 "Inv. 1004"
expect row ?AGINGLIST 5 "Rcpt 3"
expect field ?TOTALAGING4 "50.00"
close
)");
  EXPECT_EQ(run.status, 0) << run.failure;
}

TEST_F(AgingViewTest, ReprintHandsTheListedInvoicesInListOrder) {
  ProcedureRunResult run = view(R"(
header ?AGINGLIST 3
press ?PRINTINVOICES
expect message "Are you sure?"
answer "Yes"
expect value DECIMALVARIABLE "99.99"
expect value GLOBALREPORTLIMIT "0"
close
)");
  EXPECT_EQ(run.status, 0) << run.failure;
  EXPECT_EQ(TagPtrQueue, (std::vector<LONG>{12, 14, 13, 11}));
}

TEST_F(AgingViewTest, AListOfReceiptsExportsTheHeaderAloneAndHasNothingToReprint) {
  AgingDetailQueue.assign({exampleRows()[4]});
  ProcedureRunResult run = view(R"(
press ?EXPORT
expect message "No invoices were found for export."
answer 1
press ?PRINTINVOICES
expect message "There are no invoices to reprint."
answer 1
select ?CURRENTTAB 3
press ?EXPORT
expect message "Please select the other tab"
answer 1
close
)");
  EXPECT_EQ(run.status, 0) << run.failure;
  EXPECT_EQ(testsupport::ReadWholeFile(exportFile()), std::string(BookkeepingHeader) + "\r\n");
}

TEST_F(AgingViewTest, TheExportWritesTradeLinesAndOneBillingLineOfSixteenColumns) {
  CLEAR(ARCUST);
  ARC.CustomerID = 7;
  ARC.CustomerName = "Harbor \"North\" Mills";
  ARC.DueTerms = "Net 30";
  ADD(ARCUST);
  CLEAR(ARINV);
  ARI.InvoiceID = 14;
  ARI.CustomerID = 7;
  ARI.Type = 0;
  ARI.InvoiceNo = "1001";
  ARI.InvoiceDate = DATE(5, 2, 2025);
  ARI.DueDate = DATE(6, 1, 2025);
  ARI.TaxRate1 = 6.25;
  ARI.TaxRate2 = 1;
  ARI.TaxRate3 = 0.75;
  ADD(ARINV);
  CLEAR(ARINV);
  ARI.InvoiceID = 12;
  ARI.CustomerID = 7;
  ARI.Type = 2;
  ARI.InvoiceNo = "1003";
  ARI.Description = "Phase 1";
  ARI.Amount = money("1000.00");
  ARI.Tax1 = money("60.00");
  ARI.TaxRate1 = 6;
  ADD(ARINV);
  struct Line { ULONG id; BYTE text; const char* item; const char* qty; const char* total; const char* tax; };
  for (Line l : {Line{1, 0, "PIPE", "2", "200.00", "16.00"}, Line{2, 1, "", "0", "0", "0"},
                 Line{3, 0, "LABOR", "0", "100.00", "0"}}) {
    CLEAR(ARDETAIL);
    ARD.DETAILID = l.id;
    ARD.INVOICEID = 14;
    ARD.TEXTFLAG = l.text;
    ARD.ItemID = l.item;
    ARD.QUANTITY = money(l.qty);
    ARD.TOTALAMOUNT = money(l.total);
    ARD.TaxAmount = money(l.tax);
    ARD.TAXABLE = 1;
    ARD.DATE = DATE(5, 2, 2025);
    ADD(ARDETAIL);
  }
  AgingDetailQueue.assign({exampleRows()[3], exampleRows()[1], exampleRows()[4]});
  ProcedureRunResult run = view("press ?EXPORT\nclose\n");
  EXPECT_EQ(run.status, 0) << run.failure;
  std::string head = "\"1001\",\"Harbor \"\"North\"\" Mills\",05/02/2025,06/01/2025,\"Net 30\",,,";
  std::string bill = "\"1003\",\"Harbor \"\"North\"\" Mills\",,,\"Net 30\",,,";
  EXPECT_EQ(testsupport::ReadWholeFile(exportFile()),
            std::string(BookkeepingHeader) + "\r\n" +                                   //
                head + "\"PIPE\",,2.00,,200.00,8%,16.00,,05/02/2025\r\n" +             //
                head + "\"LABOR\",,,,100.00,Exempt,,,05/02/2025\r\n" +                 //
                bill + "Job Billing,\"Phase 1\",,,1000.00,6.00%,60.00,,\r\n");
  std::vector<TraceRecord> opened = shown.ofKind("open");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_NE(opened[0].toJson().find("QBARInvoices.csv"), std::string::npos) << opened[0].toJson();
  EXPECT_NE(opened[0].toJson().find("Notepad.exe"), std::string::npos) << opened[0].toJson();
}

TEST(AgingViewText, CountsAndHeadings) {
  struct Count { std::size_t rows; const char* text; };
  for (Count c : {Count{0, "0 Records"}, Count{1, "1 Record"}, Count{2, "2 Records"}, Count{1000, "1,000 Records"}}) {
    EXPECT_EQ(RecordCountText(c.rows), c.text);
  }
  struct Click { const char* shown; const char* heading; bool ascending; };
  for (Click c : {Click{"Cust", "Cust[+]", true}, Click{"Cust[+]", "Cust[-]", false}, Click{"Cust[-]", "Cust[+]", true},
                  Click{"", "[+]", true}}) {
    HeadingClick click = ClickOnHeading(c.shown, c.shown[0] ? "Cust" : "");
    EXPECT_EQ(click.heading, c.heading) << c.shown;
    EXPECT_EQ(click.ascending, c.ascending) << c.shown;
  }
  EXPECT_FALSE(AgingColumnSorts(AgingViewFlagColumn));
}

// "FP" sorts by the period's number: labels P17., P15., P14. read the
// other way round as text.
TEST(AgingViewText, TheFiscalPeriodColumnSortsByNumber) {
  AgingViewRecords rows("the test's rows");
  rows.assign(exampleRows());
  SortAgingRows(rows, 5, true);
  std::vector<ULONG> periods;
  for (const AgingViewRow& r : rows) periods.push_back(r.fiscalPeriod);
  EXPECT_EQ(periods, (std::vector<ULONG>{3, 4, 5, 5, 6}));
  EXPECT_EQ(rows[2].recordId, 2u);  // equal keys keep their order
}

// The view's rows kept in their work file come back as they were added,
// from the file and from memory: amounts of other places than two, of many
// digits and below zero, and texts of every length up to the widest number.
TEST(AgingViewText, RowsComeBackWholeFromTheirWorkFile) {
  auto rowNumber = [](std::size_t n) {
    AgingViewRow r;
    r.customerId = static_cast<ULONG>(n / 7 + 1);
    r.customerName = "Customer " + std::to_string(n / 7);
    r.invRcptNo = std::string("Rcpt. Ref# ").substr(0, n % 12) + std::string(n % 20, 'x');
    r.fpLabel = n % 5 ? std::to_string(n % 24 + 1) + "." : "";
    r.job = n % 3 ? "J" + std::to_string(n) : "";
    r.drFlag = n % 4 ? "" : "D";
    r.date = static_cast<LONG>(80000 + n);
    r.dueDate = n % 2 ? static_cast<LONG>(80030 + n) : 0;
    r.discRet = n % 6 ? money("0.125") : money("-1234567890123456789.01");
    r.aging3 = money(("-" + std::to_string(n) + ".37").c_str());
    r.ref = static_cast<ULONG>(n * 3 + 1);
    r.table = n % 2 ? "ARInv" : "ARRcpt";
    r.fiscalPeriod = static_cast<ULONG>(n % 24 + 1);
    r.recordId = static_cast<ULONG>(n + 1);
    return r;
  };
  for (std::size_t count : {std::size_t{0}, std::size_t{3}, 2 * AgingViewRecords::PageRecords + 5}) {
    AgingViewRecords rows("the test's rows");
    for (std::size_t n = 0; n < count; ++n) rows.push_back(rowNumber(n));
    ASSERT_EQ(rows.size(), count);
    std::size_t n = 0;
    for (const AgingViewRow& got : rows) {
      AgingViewRow want = rowNumber(n);
      ASSERT_EQ(got.customerId, want.customerId) << n;
      ASSERT_EQ(got.customerName, want.customerName) << n;
      ASSERT_EQ(got.invRcptNo, want.invRcptNo) << n;
      ASSERT_EQ(got.fpLabel, want.fpLabel) << n;
      ASSERT_EQ(got.job, want.job) << n;
      ASSERT_EQ(got.drFlag, want.drFlag) << n;
      ASSERT_EQ(got.date, want.date) << n;
      ASSERT_EQ(got.dueDate, want.dueDate) << n;
      ASSERT_EQ(got.discRet.value().toString(), want.discRet.value().toString()) << n;
      ASSERT_EQ(got.aging3.value().toString(), want.aging3.value().toString()) << n;
      ASSERT_TRUE(got.current.isZero()) << n;
      ASSERT_EQ(got.ref, want.ref) << n;
      ASSERT_EQ(got.table, want.table) << n;
      ASSERT_EQ(got.fiscalPeriod, want.fiscalPeriod) << n;
      ASSERT_EQ(got.recordId, want.recordId) << n;
      ++n;
    }
    EXPECT_EQ(n, count);
  }
}

// A list longer than a sort holds in memory at once is sorted through its
// work file: by the clicked column either way, rows of equal keys in the
// order they had, none lost or changed.
TEST(AgingViewText, ALongListSortsByItsColumnAndKeepsTheOrderOfEqualKeys) {
  constexpr ULONG Rows = 25000;
  static_assert(Rows > AgingViewRecords::Sorting{}.runRecords, "the list must not fit one sort run");
  auto rowNumber = [](ULONG n) {
    std::string number = "Inv. " + std::to_string(n * 7 % 97);  // 97 numbers, each many times
    return viewRow(n, "ARInv", n, number.c_str(), DATE(5, 1, 2025) + static_cast<LONG>(n * 13 % 40), "1.00", "0");
  };
  struct Case {
    int column;
    bool ascending;
  };
  for (Case c : {Case{6, true}, Case{6, false}, Case{3, true}, Case{3, false}}) {
    AgingViewRecords rows("the test's rows");
    for (ULONG n = 1; n <= Rows; ++n) rows.push_back(rowNumber(n));
    SortAgingRows(rows, c.column, c.ascending);
    ASSERT_EQ(rows.size(), Rows);
    std::vector<bool> seen(Rows + 1, false);
    std::optional<AgingViewRow> previous;
    for (const AgingViewRow& r : rows) {
      ASSERT_GE(r.recordId, 1u);
      ASSERT_LE(r.recordId, Rows);
      ASSERT_FALSE(seen[r.recordId]) << r.recordId;
      seen[r.recordId] = true;
      AgingViewRow want = rowNumber(r.recordId);
      ASSERT_EQ(r.invRcptNo, want.invRcptNo);
      ASSERT_EQ(r.date, want.date);
      if (previous) {
        auto order = c.column == 6 ? previous->date <=> r.date : previous->invRcptNo <=> r.invRcptNo;
        if (c.ascending) ASSERT_TRUE(order <= 0) << c.column << " at row " << r.recordId;
        else ASSERT_TRUE(order >= 0) << c.column << " at row " << r.recordId;
        if (order == 0) ASSERT_LT(previous->recordId, r.recordId) << "equal keys keep their order";
      }
      previous = r;
    }
  }
}

// The view's totals are kept in cents while the amounts have two places
// or fewer: they must come out as the totals field's own addition, row by
// row, makes them, whatever places the amounts have (each sum rounded to
// cents as it goes) and however large the sums grow (past the field's 15
// digits it tells the overflow, even when a later row would bring the sum
// back).
TEST(AgingViewText, TotalsAreTheFieldsOwnRunningSums) {
  struct Case { std::vector<const char*> amounts; };
  for (const Case& c : {Case{{"10.25", "-3", "0.5", "1200.10"}},
                        Case{{"1.00", "-0.005", "2.004", "0.0049", "-7.125"}},
                        Case{{"9999999999999.99", "-1.00", "0.01"}},
                        Case{{"9999999999999.99", "0.01", "-5.00"}},
                        Case{{}}}) {
    AgingViewRecords rows("the test's rows");
    DECIMAL<15, 2> expected;
    bool overflows = false;
    for (const char* amount : c.amounts) {
      AgingViewRow r;
      r.aging2 = money(amount);
      rows.push_back(r);
      try {
        if (!overflows) expected += money(amount);
      } catch (const DecimalOverflow&) {
        overflows = true;
      }
    }
    if (overflows) {
      EXPECT_THROW(AgingViewTotalsOf(rows), DecimalOverflow) << c.amounts.size();
      continue;
    }
    AgingViewTotals t = AgingViewTotalsOf(rows);
    EXPECT_EQ(t.aging2, expected) << (c.amounts.empty() ? "none" : c.amounts[0]);
    EXPECT_TRUE(t.current.value().isZero());
  }
}

// An aging row's figures packed small come back as the very Decimals they
// were, value and scale; figures too large or too fine to pack are kept
// beside the rows and come back whole too.
TEST(AgingRowFigures, EveryFigureComesBackAsItWas) {
  struct Case {
    AgingRowFigures figures;
    bool wide;
  };
  std::vector<Case> cases = {
      {{money("1234.50"), money("0"), money("-12.25")}, false},
      {{Decimal(), Decimal(7), money("0.5")}, false},  // scales 0 and 1 stay as they are
      {{money("-92233720368547758.08"), money("92233720368547758.07"), money("1")}, false},  // 64 bits' ends
      {{money("92233720368547758.08"), money("0"), money("0")}, true},  // one past them
      {{money("1"), money("-99999999999999999999999.99"), money("0")}, true},
      {{money("1"), money("0"), Decimal::fromScaled(1, 20)}, true},  // too many places
  };
  AgingFiguresStore store;
  std::vector<PackedAgingFigures> packed;
  for (const Case& c : cases) packed.push_back(store.pack(c.figures));
  EXPECT_EQ(store.wideRows(), 3u);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    AgingRowFigures back = store.unpack(packed[i]);
    EXPECT_EQ(packed[i].wide != 0, cases[i].wide);
    const Decimal* was[] = {&cases[i].figures.open, &cases[i].figures.discount, &cases[i].figures.retention};
    const Decimal* is[] = {&back.open, &back.discount, &back.retention};
    for (std::size_t k = 0; k < 3; ++k) {
      EXPECT_EQ(*is[k], *was[k]);
      EXPECT_EQ(is[k]->scale(), was[k]->scale());
      EXPECT_EQ(is[k]->toString(), was[k]->toString());
    }
  }
}

// The view's repeated texts are kept once, and read, compare and sort as
// the strings they are.
TEST(AgingViewText, RepeatedTextsAreKeptOnceAndCompareAsStrings) {
  AgingViewText a = std::string("Harbor Mills"), b = "Harbor Mills", c = std::string_view("Harbor");
  EXPECT_EQ(&a.str(), &b.str());
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  EXPECT_TRUE(c < a);
  EXPECT_EQ(a, "Harbor Mills");
  EXPECT_EQ(std::string(a), "Harbor Mills");
  EXPECT_EQ(UPPER(a), "HARBOR MILLS");
  EXPECT_TRUE(AgingViewText().empty());
  EXPECT_EQ(AgingViewText(), AgingViewText(""));
  std::vector<AgingViewText> texts = {"b", "", "B", "a"};
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts, (std::vector<AgingViewText>{"", "B", "a", "b"}));  // as std::string orders them
}

// A view row's amount packed small is the very Decimal it was given, value
// and scale, also when it is too large or too fine to pack; amounts compare
// and sort by value as Decimals do.
TEST(AgingViewText, AmountsAreTheDecimalsTheyWereGiven) {
  for (const Decimal& d : {money("1234.50"), Decimal(), Decimal(7), money("-0.5"),
                           money("-92233720368547758.08"), money("92233720368547758.07"),
                           money("92233720368547758.08"), money("-99999999999999999999999.99"),
                           Decimal::fromScaled(1, 20)}) {
    AgingViewAmount a = d;
    Decimal back = a;
    EXPECT_EQ(back, d) << d.toString();
    EXPECT_EQ(back.scale(), d.scale()) << d.toString();
    EXPECT_EQ(back.toString(), d.toString());
    EXPECT_EQ(a.isZero(), d.isZero()) << d.toString();
    EXPECT_EQ(a, d);
  }
  AgingViewAmount big = money("92233720368547758.08"), small = money("-3"), zero;
  EXPECT_TRUE(small < zero && zero < big);
  EXPECT_EQ(AgingViewAmount(money("2.50")), AgingViewAmount(money("2.5")));  // by value, as Decimals compare
  std::vector<AgingViewAmount> amounts = {money("10"), money("-92233720368547758.09"), money("0.01")};
  std::sort(amounts.begin(), amounts.end());
  EXPECT_EQ(amounts[0], money("-92233720368547758.09"));
  EXPECT_EQ(amounts[2], money("10"));
}

TEST(AgingViewText, CsvFieldsQuoteAndRound) {
  EXPECT_EQ(CsvText("say \"hi\"  "), "\"say \"\"hi\"\"\"");
  EXPECT_EQ(CsvText("   "), "");
  EXPECT_EQ(CsvText("", true), "\"\"");
  EXPECT_EQ(CsvAmount(money("-12.5")), "-12.50");
  EXPECT_EQ(CsvAmount(money("0")), "");
  EXPECT_EQ(CsvDate(0), "");
}

// "Send to" hands the send-to window the aging list with its amount
// columns totalled and the listing's default name.
// A list longer than the window shows one page of 23 rows (its height over
// a row's); the list's keys move the highlight and the page with it, a
// header click keeps the highlighted row on the page, and the totals and
// count are those of every row.
TEST_F(AgingViewTest, ALongListShowsAPageThatTheListKeysMove) {
  AgingDetailQueue.clear();
  for (ULONG i = 1; i <= 30; ++i) {
    std::string number = "Inv. " + std::to_string(2000 + i);
    AgingDetailQueue.push_back(viewRow(i, "ARInv", 100 + i, number.c_str(), DATE(5, 1, 2025), "1.00", "0"));
  }
  ProcedureRunResult run = view(R"(
expect rows ?AGINGLIST 23
expect row ?AGINGLIST 1 "Inv. 2001"
expect field ?LOC:RECORDCOUNTDISPLAY2 "30 Records"
expect field ?TOTALCURRENT "30.00"
select ?AGINGLIST 1
key PgDn
expect rows ?AGINGLIST 23
expect row ?AGINGLIST 1 "Inv. 2002"
expect row ?AGINGLIST 23 "Inv. 2024"
key End
expect row ?AGINGLIST 1 "Inv. 2008"
expect row ?AGINGLIST 23 "Inv. 2030"
header ?AGINGLIST 3
expect row ?AGINGLIST 23 "Inv. 2030"
key Home
expect row ?AGINGLIST 1 "Inv. 2001"
key Up
expect row ?AGINGLIST 1 "Inv. 2001"
press ?PRINTINVOICES
answer "Yes"
close
)");
  EXPECT_EQ(run.status, 0) << run.failure;
  ASSERT_EQ(TagPtrQueue.size(), 30u) << "every listed invoice, not the page's";
  EXPECT_EQ(TagPtrQueue.front(), 101);
  EXPECT_EQ(TagPtrQueue.back(), 130);
}

TEST_F(AgingViewTest, SendToHandsTheListWithItsTotalledColumns) {
  SendToWindowParameters = {};
  ProcedureRunResult run = view(R"(
press ?SENDTOAGING
window "Send List Contents To"
press ?CANCEL
close
)");
  EXPECT_EQ(run.status, 0) << run.failure;
  const SendToParameters& p = SendToWindowParameters;
  EXPECT_EQ(p.version, 3);
  EXPECT_EQ(p.listControl, "?AGINGLIST");
  EXPECT_EQ(p.heading, "AR Aging Listing");
  EXPECT_TRUE(p.totals);
  EXPECT_EQ(p.totalledColumns, (std::vector<int>{9, 11, 12, 13, 14, 15}));
  EXPECT_FALSE(p.greenBarSuppressed);
  EXPECT_EQ(p.destination, 0);
  EXPECT_TRUE(p.defaultFileName.ends_with("/Blenmar/AR Aging Listing")) << p.defaultFileName;
}

// The listing sent to a file ends with the totals of its amount columns.
TEST_F(AgingViewTest, TheSentListingEndsWithItsAmountTotals) {
  std::filesystem::path file = root / "aging.csv";
  ProcedureRunResult run = view(R"(
press ?SENDTOAGING
window "Send List Contents To"
type ?LOC:FileName ")" + file.string() + R"("
press ?OK
close
)");
  ASSERT_EQ(run.status, 0) << run.failure;
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines.front(),
            "Cust,Name,Inv/Rcpt #,Rep,FP,Date,Due,Job,Disc / Ret,,Current,1-30 Days,31-60 Days,61-90 Days,"
            "Over 90 Days,Ref\r");
  // Zero amounts show blank; the label takes the first column not summed.
  EXPECT_EQ(lines.back(), "Total,,,,,,,,,,500.00,300.00,910.00,,50.00,\r");
}

// An open-as-of view is titled after the period of the format that ran,
// and its listing named after it.
TEST_F(AgingViewTest, AnOpenAsOfViewIsTitledAfterItsPeriod) {
  CLEAR(GLFISCAL);
  GLF.FiscalPeriod = 17;
  GLF.Description = "05/25 May";
  ADD(GLFISCAL);
  CLEAR(ARLIMITS);
  ARL.LimitID = 4;
  ARL.HISTORICALFP = 17;
  ADD(ARLIMITS);
  SendToWindowParameters = {};
  ProcedureRunResult run = view(R"(
global REPORTFILTER "4"
window "Receivables Open As Of Fiscal Period 17, 05/25"
expect rows ?AGINGLIST 5
press ?SENDTOAGING
window "Send List Contents To"
press ?CANCEL
close
)", ViewMode::OpenAsOf);
  EXPECT_EQ(run.status, 0) << run.failure;
  EXPECT_TRUE(SendToWindowParameters.defaultFileName.ends_with("/Blenmar/AR Open As Of FP 17"))
      << SendToWindowParameters.defaultFileName;
  EXPECT_EQ(AgingHistoryViewMode, ViewMode::Print);
}

HistoryViewRow historyRow(ULONG id, const char* table, ULONG ref, const char* number, ULONG period,
                          const char* amount, const char* received, const char* remaining) {
  HistoryViewRow r;
  r.customerId = 7;
  r.customerName = "Harbor Mills";
  r.table = table;
  r.ref = ref;
  r.invRcptNo = number;
  r.fiscalPeriod = period;
  r.fpLabel = "P" + std::to_string(20 - period) + ".";
  r.amount = money(amount);
  r.received = money(received);
  r.remaining = money(remaining);
  r.recordId = id;
  return r;
}

// A customer's history: a retention invoice part paid, a trade invoice, and
// a receipt with a card fee applied in part.
std::vector<HistoryViewRow> historyRows() {
  std::vector<HistoryViewRow> rows = {
      historyRow(1, "ARInv", 21, "Inv. 2001", 6, "0.00", "200.00", "300.00"),
      historyRow(2, "ARInv", 22, "Inv. 2002", 4, "750.00", "0.00", "750.00"),
      historyRow(3, "ARRcpt", 9, "Rcpt 9", 5, "-1030.00", "-630.00", "-400.00"),
  };
  rows[0].discRet = money("-500.00");
  rows[0].drFlag = "R";
  rows[2].checkNo = "5531";
  return rows;
}

// A history run's rows open on the history tab with its own totals and
// count; the aging tab is hidden and the limits tab shows the run's lines.
TEST_F(AgingViewTest, AHistoryViewShowsTheHistoryRowsWithTheirTotals) {
  AgingDetailQueue.clear();
  HistoryDetailQueue = historyRows();
  SendToWindowParameters = {};
  ProcedureRunResult run = view(R"(
window "AR Aging & History Report View"
expect rows ?HISTORYLIST 3
expect hidden ?AGINGTAB
expect visible ?HISTORYLIST
expect field ?TOTALAMOUNT "-280.00"
expect field ?TOTALDISCRET "-500.00"
expect field ?TOTALRECEIVED "-430.00"
expect field ?TOTALREMAINING "650.00"
expect field ?LOC:RECORDCOUNTDISPLAY "3 Records"
expect rows ?LIMITLIST 2
press ?SENDTOHISTORY
window "Send List Contents To"
press ?CANCEL
close
)", ViewMode::History);
  EXPECT_EQ(run.status, 0) << run.failure;
  EXPECT_EQ(AgingHistoryViewMode, ViewMode::Print);
  const SendToParameters& p = SendToWindowParameters;
  EXPECT_EQ(p.listControl, "?HISTORYLIST");
  EXPECT_EQ(p.heading, "AR History Listing");
  EXPECT_EQ(p.totalledColumns, (std::vector<int>{9, 10, 12, 13}));
  EXPECT_TRUE(p.defaultFileName.ends_with("/Blenmar/AR History Listing")) << p.defaultFileName;
}

// The history list sorts by its own columns ("Remaining" is its 13th, the
// flag its 11th, which does not sort), and its totals stay; the
// reprint takes the history rows' invoices in list order.
TEST_F(AgingViewTest, TheHistoryListSortsByItsOwnColumnsAndReprintsItsInvoices) {
  HistoryDetailQueue = historyRows();
  ProcedureRunResult run = view(R"(
header ?HISTORYLIST 13
expect row ?HISTORYLIST 1 "Rcpt 9"
header ?HISTORYLIST 13
expect row ?HISTORYLIST 1 "Inv. 2002"
header ?HISTORYLIST 11
expect row ?HISTORYLIST 1 "Inv. 2002"
expect field ?TOTALREMAINING "650.00"
press ?PRINTINVOICES
expect message "Are you sure?"
answer "Yes"
close
)", ViewMode::History);
  EXPECT_EQ(run.status, 0) << run.failure;
  EXPECT_EQ(TagPtrQueue, (std::vector<LONG>{22, 21}));
}

TEST(HistoryViewSort, ColumnsSortByTheirOwnKeys) {
  struct Case { int column; std::vector<ULONG> ascendingIds; };
  for (Case c : {Case{7, {2, 3, 1}}, Case{9, {3, 1, 2}}, Case{12, {3, 2, 1}}, Case{13, {3, 1, 2}},
                 Case{14, {1, 2, 3}}, Case{16, {3, 1, 2}}}) {
    std::vector<HistoryViewRow> rows = historyRows();
    SortHistoryRows(rows, c.column, true);
    std::vector<ULONG> ids;
    for (const HistoryViewRow& r : rows) ids.push_back(r.recordId);
    EXPECT_EQ(ids, c.ascendingIds) << "column " << c.column;
  }
  EXPECT_FALSE(HistoryColumnSorts(HistoryViewFlagColumn));
  EXPECT_TRUE(HistoryColumnSorts(AgingViewFlagColumn));
}

// A tab's totals: each one's field and the list column it totals (from 1).
struct TotalsRow {
  BYTE mode;
  const char* list;
  const char* caption;
  std::vector<std::pair<const char*, int>> totals;
};

const TotalsRow TotalsRows[] = {
    {ViewMode::History, "?HISTORYLIST", "?HISTORYTOTALS",
     {{"?TOTALAMOUNT", 9}, {"?TOTALDISCRET", 10}, {"?TOTALRECEIVED", 12}, {"?TOTALREMAINING", 13}}},
    {ViewMode::Aging, "?AGINGLIST", "?AGINGTOTALS",
     {{"?TOTALDISCRET2", 9},
      {"?TOTALCURRENT", 11},
      {"?TOTALAGING1", 12},
      {"?TOTALAGING2", 13},
      {"?TOTALAGING3", 14},
      {"?TOTALAGING4", 15}}},
};

// Each total stands under the column it totals, edge to edge, on one row
// after the caption "Totals:"; no button beside them is a blank face.
TEST_F(AgingViewTest, EachTotalStandsCaptionedUnderItsColumnAndEveryButtonShowsWhatItDoes) {
  for (const TotalsRow& row : TotalsRows) {
    SCOPED_TRACE(row.list);
    WindowView window = firstSight(row.mode);
    const ControlView* list = window.find(row.list);
    const ControlView* caption = window.find(row.caption);
    ASSERT_TRUE(list && caption);
    EXPECT_TRUE(window.visible(*caption));
    EXPECT_EQ(caption->text, "Totals:");
    int firstTotal = list->x + list->width;
    for (const auto& [use, column] : row.totals) {
      SCOPED_TRACE(use);
      const ControlView* total = window.find(use);
      ASSERT_TRUE(total);
      ASSERT_LE(static_cast<std::size_t>(column), list->columnWidths.size());
      int left = list->x;
      for (int c = 0; c < column - 1; ++c) left += list->columnWidths[static_cast<std::size_t>(c)];
      EXPECT_TRUE(window.visible(*total));
      EXPECT_EQ(total->x, left);
      EXPECT_EQ(total->x + total->width, left + list->columnWidths[static_cast<std::size_t>(column - 1)]);
      EXPECT_EQ(total->y, caption->y);
      firstTotal = std::min(firstTotal, total->x);
    }
    EXPECT_LE(caption->x + caption->width, firstTotal);
    for (const ControlView& control : window.controls) {
      if (control.type != ControlType::Button || !window.visible(control)) continue;
      EXPECT_FALSE(control.text.empty() && control.icon.empty()) << control.use << " is a blank button";
    }
  }
}

}  // namespace
}  // namespace kv::testing
