// The send-to window: a list's contents to a file, the printer or an
// e-mail message, reached from the lists' Send To buttons; and the texts it
// makes of a list.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/kits/SendToWindow.h"
#include "platform/runtime/Queue.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Window.h"
#include "siblings/SentList.h"
#include "tests/siblings/MiscWindowsSupport.h"

namespace kv::testing {
namespace {

std::string contentsOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void write(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
}

struct CellCase {
  const char* cell;
  char delimiter;
  const char* written;
};

class DelimitedCells : public ::testing::TestWithParam<CellCase> {};

// Quotes only where the delimiter, a quote or a line break needs them; a
// text a spreadsheet would take for a formula stays text; numbers stay.
TEST_P(DelimitedCells, AreWrittenSoThatASpreadsheetReadsThemBack) {
  EXPECT_EQ(DelimitedCell(GetParam().cell, GetParam().delimiter), GetParam().written);
}

INSTANTIATE_TEST_SUITE_P(Cells, DelimitedCells,
                         ::testing::Values(CellCase{"Service call", ',', "Service call"},
                                           CellCase{"5,869.00", ',', "\"5,869.00\""},
                                           CellCase{"5,869.00", '\t', "5,869.00"},
                                           CellCase{"12\" pipe", ',', "\"12\"\" pipe\""},
                                           CellCase{"two\r\nlines", '\t', "\"two\r\nlines\""},
                                           CellCase{"-1,030.00", ',', "\"-1,030.00\""},
                                           CellCase{"(12.00)", ',', "(12.00)"},
                                           CellCase{"=HYPERLINK(\"x\")", ',', "\"'=HYPERLINK(\"\"x\"\")\""},
                                           CellCase{"+1 555 0100", ',', "'+1 555 0100"},
                                           CellCase{"-call back", '\t', "'-call back"},
                                           CellCase{"@SUM(A1)", ',', "'@SUM(A1)"}));

struct TotalCase {
  std::vector<std::string> cells;
  const char* total;
};

class ColumnTotals : public ::testing::TestWithParam<TotalCase> {};

TEST_P(ColumnTotals, SumTheAmountsAsShown) { EXPECT_EQ(ColumnTotal(GetParam().cells), GetParam().total); }

INSTANTIATE_TEST_SUITE_P(Totals, ColumnTotals,
                         ::testing::Values(TotalCase{{"5,869.00", "8,224.80", "95.00"}, "14,188.80"},
                                           TotalCase{{"1,000.00", "(250.00)", "100.00-", "-50.00"}, "600.00"},
                                           TotalCase{{"$10.5", "", "n/a", "0.125"}, "10.625"},
                                           TotalCase{{"Open", ""}, ""}));

// A list of numbered amounts whose queue holds a page of it at a time, as
// a browse that pages by key gives it: PutPage puts the next `page` rows,
// failing at page `failAt` (0 never). Row n holds n cubed and a quarter.
struct AmountRow {
  ULONG Number = 0;
  DECIMAL<12, 2> Amount;
  std::vector<FieldRef> kvFields() { return {fieldRef(Number), fieldRef(Amount)}; }
};

constexpr const char* pagedListLayout =
    "module \"test$sentlist\"\nwindow \"P1$WINDOW\"\n  control 1 LIST use=?AMOUNTS at=0,0,100,50\n"
    "  column \"Number\" width=40 picture=@n_6 field=LOC:Number\n"
    "  column \"Amount\" width=60 picture=@n-12.2 field=LOC:Amount right\nend\n";

class PagedAmounts : public ListPages {
public:
  PagedAmounts(Queue<AmountRow>& queue, int rows, int page, int failAt) : queue_(queue), rows_(rows), page_(page), failAt_(failAt) {
    putOwn();
  }
  long PutPage(bool first) override {
    if (first) next_ = 1;
    if (++pagesPut_ == failAt_) return -1;
    queue_.Free();
    for (int i = 0; i < page_ && next_ <= rows_; ++i) add(next_++);
    return static_cast<long>(queue_.records());
  }
  void PutOwnPage() override {
    ++ownPagesPut;
    putOwn();
  }
  int ownPagesPut = 0;

private:
  void add(int n) {
    queue_.Number = static_cast<ULONG>(n);
    queue_.Amount = Decimal::fromScaled(n * n * n * 100 + 25, 2);
    queue_.Add();
  }
  // The page the list shows of its own: rows 5 to 7.
  void putOwn() {
    queue_.Free();
    for (int n = 5; n <= 7; ++n) add(n);
  }
  Queue<AmountRow>& queue_;
  int rows_;
  int page_;
  int failAt_;
  int next_ = 1;
  int pagesPut_ = 0;
};

class SentListPages : public ::testing::Test {
protected:
  static void SetUpTestSuite() { LayoutLibrary::instance().addSource("test-sentlist/SentList.txt", pagedListLayout); }

  // The list of `rows` rows, `page` at a time, failing at page `failAt`.
  void list(int rows, int page, int failAt = 0) {
    pages.emplace(queue, rows, page, failAt);
    Control& amounts = window["?AMOUNTS"];
    amounts.queue = &queue;
    amounts.pages = &*pages;
  }

  std::optional<SentList> sent(bool totals = true) {
    SendToParameters parameters;
    parameters.listControl = "?AMOUNTS";
    parameters.totals = totals;
    parameters.totalledColumns = {2};
    return SentListOf(window, parameters);
  }

  Window window{"test$sentlist", "P1$WINDOW"};
  Queue<AmountRow> queue;
  std::optional<PagedAmounts> pages;
};

// The list is read through once from its top, a page at a time, and its
// own page put back; each destination writes the rows of that reading.
TEST_F(SentListPages, EveryRowGoesOutInOrderAndTheOwnPageComesBack) {
  list(10, 4);
  std::optional<SentList> amounts = sent();
  ASSERT_TRUE(amounts);
  EXPECT_FALSE(amounts->unreadable);
  EXPECT_EQ(amounts->rows, 10u);
  EXPECT_EQ(amounts->totals, (std::vector<std::string>{"Total", "3,027.50"}));
  std::vector<std::string> lines;
  EXPECT_TRUE(PutDelimitedLines(*amounts, ',', [&](const std::string& line) { lines.push_back(line); }));
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines.front(), "Number,Amount");
  EXPECT_EQ(lines[1], "1,1.25");
  EXPECT_EQ(lines[10], "10,\"1,000.25\"");
  EXPECT_EQ(lines.back(), "Total,\"3,027.50\"");
  PrintedLines printed(*amounts);
  ASSERT_FALSE(printed.failed());
  std::vector<std::string> paper;
  for (std::string line; printed.next(line);) paper.push_back(line);
  ASSERT_EQ(paper.size(), 12u);
  EXPECT_EQ(paper[0], "Number    Amount");
  EXPECT_EQ(paper[1], "     1      1.25") << "the widths are those of every page";
  EXPECT_EQ(paper.back(), " Total  3,027.50");
  EXPECT_EQ(pages->ownPagesPut, 1) << "the list is read through once";
  ASSERT_EQ(queue.records(), 3u);
  EXPECT_EQ(queue.row(1).Number, 5u);
}

// Rows that cannot be read on make the list unreadable, and its file's
// lines fail, never a shorter list told as sent.
TEST_F(SentListPages, RowsThatCannotBeReadAreNoListSent) {
  list(10, 4, 2);
  std::optional<SentList> amounts = sent();
  ASSERT_TRUE(amounts);
  EXPECT_TRUE(amounts->unreadable);
  std::vector<std::string> lines;
  EXPECT_FALSE(PutDelimitedLines(*amounts, ',', [&](const std::string& line) { lines.push_back(line); }));
  EXPECT_EQ(queue.row(1).Number, 5u) << "the own page is back";
}

// Each destination writes the rows of the one reading: a list that could
// not be read through a second time still goes out whole, twice.
TEST_F(SentListPages, EveryDestinationWritesTheRowsOfTheOneReading) {
  list(10, 4, 5);  // the fifth page asked for, a second reading's first, fails
  std::optional<SentList> amounts = sent();
  ASSERT_TRUE(amounts);
  ASSERT_FALSE(amounts->unreadable);
  for (int destination = 0; destination < 2; ++destination) {
    std::vector<std::string> lines;
    ASSERT_TRUE(PutDelimitedLines(*amounts, ',', [&](const std::string& line) { lines.push_back(line); }));
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[3], "3,27.25");
  }
  EXPECT_EQ(pages->ownPagesPut, 1);
}

// The cells kept past the block size come back from the work file as they
// went, block after block, and then the rows still in memory.
TEST(SentCells, RowsComeBackInOrderFromTheWorkFileAndFromMemory) {
  SentCells cells(100);
  std::vector<std::vector<std::string>> rows;
  for (int n = 0; n < 50; ++n) {
    rows.push_back({std::to_string(n), std::string(static_cast<std::size_t>(n % 7), 'x'), "", "end " + std::to_string(n)});
    if (n % 10 == 3) rows.back().pop_back();  // rows of fewer cells
    cells.add(rows.back());
  }
  EXPECT_EQ(cells.rows(), rows.size());
  for (int reading = 0; reading < 2; ++reading) {
    SentCells::Reader reader(cells);
    std::vector<std::string> row;
    for (const std::vector<std::string>& expected : rows) {
      ASSERT_TRUE(reader.next(row));
      EXPECT_EQ(row, expected);
    }
    EXPECT_FALSE(reader.next(row));
    EXPECT_FALSE(reader.failed());
  }
}

class SendToWindow : public MiscWindowsTest {
protected:
  void SetUp() override {
    MiscWindowsTest::SetUp();
    std::filesystem::create_directories(out());
  }

  std::filesystem::path out() const { return folder / "out"; }

  // The batch list of the demo's batch 1 sends its invoices; `steps` answer
  // the send-to window.
  Run sendBatch(const std::string& steps) {
    return run("BrowseARBatch", 0, "press ?SENDTO\nwindow \"Send List Contents To\"\n" + steps + "close\n");
  }

  static constexpr const char* batchCsv =
      "Ref,ID,Name,Invoice #,Description,Type,Date,Status,Job ID,Amount\r\n"
      "1,9,Delgado Concrete & M,996,Stone Oak Medical Office - foundations,T,3/11/26,Open,100200,\"5,869.00\"\r\n"
      "2,1,Abbott Mechanical Co,997,Copper and line sets for the Fairborn ya,T,3/13/26,Open,,\"8,224.80\"\r\n"
      "3,4,Benson Excavating In,998,Service call,T,3/15/26,Open,,95.00\r\n";
};

// The batch's invoices as the list shows them, the tag marks left out,
// under a temporary name first: nothing but the file is left beside it.
TEST_F(SendToWindow, TheBatchListsInvoicesGoToAFile) {
  std::filesystem::path file = out() / "batch.csv";
  Run r = sendBatch("expect field ?LOC:Heading \"Unposted AR Invoices in Batch (1) Trade invoices\"\n"
                    "expect field ?LOC:RowCount \"3 rows\"\n"
                    "type ?LOC:FileName \"" + file.string() + "\"\npress ?OK\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(contentsOf(file), batchCsv);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out()), std::filesystem::directory_iterator()), 1);
}

// The other format changes the name's extension and writes tabs.
TEST_F(SendToWindow, TabSeparatedTextTakesItsOwnExtension) {
  std::filesystem::path file = out() / "batch.csv";
  Run r = sendBatch("type ?LOC:FileName \"" + file.string() + "\"\nselect ?LOC:FileFormat 2\n"
                    "expect field ?LOC:FileName \"" + (out() / "batch.txt").string() + "\"\npress ?OK\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  std::string text = contentsOf(out() / "batch.txt");
  EXPECT_EQ(text.substr(0, text.find("\r\n")), "Ref\tID\tName\tInvoice #\tDescription\tType\tDate\tStatus\tJob ID\tAmount");
  EXPECT_NE(text.find("\t5,869.00\r\n"), std::string::npos) << text;
}

// An existing file is replaced only when the user says so.
TEST_F(SendToWindow, AnExistingFileIsReplacedOnlyWhenTheUserAgrees) {
  std::filesystem::path file = out() / "batch.csv";
  write(file, "kept");
  Run r = sendBatch("type ?LOC:FileName \"" + file.string() + "\"\npress ?OK\n"
                    "expect message \"already exists\"\nanswer 4\nwindow \"Send List Contents To\"\npress ?CANCEL\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(contentsOf(file), "kept");
  r = sendBatch("type ?LOC:FileName \"" + file.string() + "\"\npress ?OK\nexpect message \"already exists\"\nanswer 2\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(contentsOf(file), batchCsv);
}

// A file that cannot be written is told, the run fails, the window stays
// for another name, and the user's file is never left half written.
TEST_F(SendToWindow, AFileThatCannotBeWrittenIsTold) {
  write(out() / "blocker", "a file where a folder would go");
  std::filesystem::path file = out() / "blocker" / "batch.csv";
  Run r = sendBatch("type ?LOC:FileName \"" + file.string() + "\"\npress ?OK\n"
                    "expect message \"The list could not be written to\"\nanswer 1\n"
                    "window \"Send List Contents To\"\npress ?CANCEL\n");
  EXPECT_NE(r.result.status, 0);
  EXPECT_NE(r.result.failure.find("could not be written"), std::string::npos) << r.result.failure;
  EXPECT_EQ(contentsOf(out() / "blocker"), "a file where a folder would go");
}

// On paper, the heading and the rows in lined-up columns.
TEST_F(SendToWindow, ThePrinterGetsTheRowsUnderTheirHeadings) {
  Run r = sendBatch("press ?LOC:Destination:RADIO1\npress ?OK\npreview close\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  std::string text = textOf(r.pages);
  for (const char* shown : {"Unposted AR Invoices in Batch (1) Trade invoices", "Ref  ID  Name", "Delgado Concrete & M",
                            "Benson Excavating In", "95.00"}) {
    EXPECT_NE(text.find(shown), std::string::npos) << shown << '\n' << text;
  }
}

// By e-mail, the list goes as an attached file to the address given; an
// address that is none is refused first.
TEST_F(SendToWindow, AMessageCarriesTheListAsAnAttachment) {
  std::filesystem::path outbox = folder / "outbox";
  setenv("KORVANE_MAIL_OUTBOX", outbox.c_str(), 1);
  Run r = sendBatch("press ?LOC:Destination:RADIO3\ntype ?LOC:MailTo \"accounts payable\"\npress ?OK\n"
                    "expect message \"valid email address\"\nanswer 1\n"
                    "type ?LOC:MailTo \"ap@harbor.example\"\npress ?OK\n");
  unsetenv("KORVANE_MAIL_OUTBOX");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  ASSERT_TRUE(std::filesystem::is_directory(outbox));
  std::vector<std::filesystem::path> messages(std::filesystem::directory_iterator(outbox), {});
  ASSERT_EQ(messages.size(), 1u);
  std::string message = contentsOf(messages.front());
  EXPECT_NE(message.find("ap@harbor.example"), std::string::npos) << message;
  EXPECT_NE(message.find("Subject: Unposted AR Invoices in Batch (1) Trade invoices"), std::string::npos) << message;
  EXPECT_NE(message.find("Unposted AR Invoices in Batch (1) Trade invoices.csv"), std::string::npos) << message;
}

// The receipt batch list sends its receipts the same way.
TEST_F(SendToWindow, TheReceiptListSendsItsReceipts) {
  std::filesystem::path file = out() / "receipts.csv";
  Run r = run("BrowseARRecpt", 0, "press ?SENDTO\nwindow \"Send List Contents To\"\n"
                                  "expect field ?LOC:Heading \"Unposted Receipts\"\n"
                                  "type ?LOC:FileName \"" + file.string() + "\"\npress ?OK\nclose\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(contentsOf(file),
            "Receipt #,ID,Name,Invoice #,Date,Check #,Deposit Ref,Cash Acct,Amount\r\n"
            "4110,37,Mesa Verde Stucco,MV-4105,3/15/26,20417,D-0410,1000-00,176.40\r\n");
}

// The customer list sends every customer it lists, not only a page.
TEST_F(SendToWindow, TheCustomerListSendsEveryListedCustomer) {
  std::filesystem::path file = out() / "customers.csv";
  Run r = run("BrowseARCust", 0, "global UserID \"ADM\"\npress ?SENDTO\nwindow \"Send List Contents To\"\n"
                                 "expect field ?LOC:Heading \"Customers\"\nexpect field ?LOC:RowCount \"40 rows\"\n"
                                 "type ?LOC:FileName \"" + file.string() + "\"\npress ?OK\nclose\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  std::string text = contentsOf(file);
  EXPECT_EQ(text.substr(0, text.find("\r\n")), "ID,Customer Name,Address,External ID,Balance,Phone,Contact,Email");
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 41) << text;
  EXPECT_NE(text.find("\r\n465,Zephyr A/B Supply: Rental Yards,77 Depot Spur Rd,,\"1,240.00\",(937) 555-0465,Iris Zeller,\r\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("\r\n500,Granite Falls Paving,2290 Quarry Rd,,\"2,110.00\",(828) 555-0500,Dale Hooper,\r\n"),
            std::string::npos)
      << text;
}

// The invoice form sends its notes (the demo's invoice 2 has one).
TEST_F(SendToWindow, TheInvoiceFormSendsItsNotes) {
  std::filesystem::path file = out() / "notes.csv";
  Run r = run("UpdateARInv", 2, "fetch ARBATCH KEYBATCHID \"1\"\nfetch ARINVB KEYINVOICEID \"2\"\nselect ?SHEET1 6\n"
                                "press ?SENDTO\nwindow \"Send List Contents To\"\n"
                                "type ?LOC:FileName \"" + file.string() + "\"\npress ?OK\npress ?CANCEL\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(contentsOf(file),
            "Date,Heading,Note\r\n"
            "03/16/26,Delivery,Deliver the heat pumps to the Fairborn yard gate; call Ray 30 minutes ahead.\r\n");
}

}  // namespace
}  // namespace kv::testing
