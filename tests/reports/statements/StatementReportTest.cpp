// The standard statement run on a small company: its pages and export lines
// against golden dumps (statement date and today fixed apart, so that every
// age must come from the statement date), the mailed run's one PDF with
// each customer's pages in the queue, the one-customer statement from the
// customer form, the clearing process and the customers skipped.
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETAIL.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/dictionary/ARSPCUST.h"
#include "platform/dictionary/ARSPINV.h"
#include "platform/dictionary/CONTACT.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/LIMLIST.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/kits/ZunMisc.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "reports/formats/FormatKinds.h"
#include "reports/statements/StatementEmailQueue.h"
#include "reports/statements/StatementLogoSize.h"
#include "reports/statements/StatementRun.h"
#include "tests/support/PdfTestSupport.h"
#include "tests/support/ReportDumps.h"
#include "tests/frame/ReportFrameFixture.h"
#include "tests/support/DemoCompanyCopy.h"
#include "tests/support/Money.h"
#include "tests/support/RecordBuilders.h"

namespace kv::testing {
namespace StatementReportTestInternal {

using testsupport::money;

const LONG March15 = DATE(3, 15, 2026);

class StatementReportTest : public ReportFrameTest {
protected:
  void SetUp() override {
    ReportFrameTest::SetUp();
    for (File* f : files()) {
      CREATE(*f);
      OPEN(*f);
    }
    clock::fixToday(DATE(4, 20, 2026));
    CompanyName = "Larchmont Supply";
    CLEAR(SYSTEMS);
    SYS.AgingDays1 = 30;
    SYS.AgingDays2 = 60;
    SYS.AgingDays3 = 90;
    SYS.AgingDays4 = 120;
    SYS.CompanyName = "Larchmont Supply";
    SYS.Address1 = "200 Harbor Way";
    SYS.City = "Portland";
    SYS.State = "OR";
    SYS.Zip = "97201";
    SYS.Phone = "555-0100";
    SYS.Fax = "555-0199";
    SYS.LetterheadFlags = 1 | 2 | 4;
    SYS.DEFAULTARMEMO = "Thank you for your business.";
    ADD(SYSTEMS);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    addCustomer(1, "Smith;John", "12 Elm Street", "", "", "", "555-0101");
    addCustomer(2, "Baker Tools", "4 Mill Road", "Suite 9", "Salem", "OR", "555-0102", "1.50", "ap@bakertools.com");
    addCustomer(3, "Cole Paving", "9 Quarry Lane", "", "Bend", "OR", "555-0103");
    setPrintStatements(3, 0);
    // Smith: an open invoice 14 days past due, a paid one, an unapplied
    // receipt and a receipt of 1,000.00 with a 30.00 card fee, 600.00 applied.
    addInvoice(10, 1, DATE(3, 1, 2026), "250.00");
    addInvoice(11, 1, DATE(1, 10, 2026), "600.00");
    addReceipt(20, 1, DATE(1, 29, 2026), "100.00", "0");
    addReceipt(21, 1, DATE(3, 1, 2026), "1000.00", "30.00");
    apply(21, 11, "600.00");
    // Baker: 40.00 left of an invoice 42 days past due.
    addInvoice(12, 2, DATE(2, 1, 2026), "140.00");
    addReceipt(22, 2, DATE(2, 20, 2026), "100.00", "0");
    apply(22, 12, "100.00");
    addInvoice(13, 3, DATE(3, 10, 2026), "75.00");
    addFormat(7, 1, 3);
    StatementPrintDate = March15;
    StatementEmailRun = 0;
    StatementEmailQ.clear();
    RXQUEUE.Free();
  }
  void TearDown() override {
    for (File* f : files()) {
      while (IsOpen(*f)) CLOSE(*f);
    }
    clock::reset();
    StatementPrintDate = 0;
    StatementEmailRun = 0;
    DECIMALVARIABLE = Decimal();
    ReportFrameTest::TearDown();
  }
  static std::vector<File*> files() {
    return {&SYSTEMS, &ARLIMITS, &LIMLIST, &ARINV,   &ARRCPT,   &ARINVREC, &ARDETAIL,
            &ARSPCUST, &ARSPINV, &CONTACT, &IMAGES, &JCHEADER};
  }
  // A run closes what it opened; the test reads and writes on.
  static void reopen() {
    for (File* f : files()) {
      if (!IsOpen(*f)) OPEN(*f);
    }
  }

  void addCustomer(ULONG id, const char* name, const char* address, const char* address2, const char* city,
                   const char* state, const char* phone, const char* financeCharge = "0", const char* email = "") {
    testsupport::addCustomer({.id = id, .name = name, .address = address, .address2 = address2, .city = city,
                              .state = state, .zip = TRIM(std::string(city)).empty() ? "" : "97301", .phone = phone,
                              .email = email, .financeCharge = financeCharge, .printStatements = 1});
  }
  void setPrintStatements(ULONG id, BYTE print) {
    CLEAR(ARCUST);
    ARC.CustomerID = id;
    GET(ARCUST, ARC.KEYCUSTOMERID);
    ARC.PRINTSTATEMENTS = print;
    PUT(ARCUST);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  // An open invoice numbered after its ID, dated 30 days before it is due.
  void addInvoice(ULONG id, ULONG customer, LONG due, const char* amount) {
    testsupport::addInvoice({.id = id, .customer = customer, .number = std::to_string(id), .date = due - 30,
                             .due = due, .amount = amount, .payStatus = "O"});
  }
  void addReceipt(ULONG number, ULONG customer, LONG date, const char* amount, const char* fee) {
    testsupport::addReceipt({.number = number, .customer = customer, .date = date, .amount = amount, .fee = fee,
                             .check = "C" + std::to_string(number)});
  }
  void apply(ULONG receipt, ULONG invoice, const char* amount) {
    CLEAR(ARINVREC);
    ARIR.RECORDID = receipt * 1000 + invoice;
    ARIR.ReceiptNumber = receipt;
    ARIR.InvoiceID = invoice;
    ARIR.AmountReceived = money(amount);
    ADD(ARINVREC);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  // A format of the customers from `from` to `to`, open items, voided
  // items left out, the stamp from more than 30 days and the memo.
  void addFormat(ULONG id, ULONG from, ULONG to, BYTE mailed = 0, const char* process = "U") {
    CLEAR(ARLIMITS);
    StatementFormat format(ARL);
    format.Id() = id;
    format.Kind() = StatementKind;
    format.Title() = "Statements";
    format.Process() = process;
    format.ExcludeVoidedItems() = 1;
    format.PastDueStamp() = 1;
    format.PastDueDays() = 30;
    format.DefaultMemo() = 1;
    format.SendViaEmail() = mailed;
    ARL.PRINTORDER = "I";
    ARL.SELECTEDCUSTOMERS = 1;
    ARL.CUSTOMERFROM = from;
    ARL.CUSTOMERTO = to;
    ADD(ARLIMITS);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  void run(ULONG format, ULONG single = 0) {
    REPORTFILTER = std::to_string(format);
    DECIMALVARIABLE = Decimal(static_cast<long long>(single));
    ASSERT_TRUE(CallProcedure("PrintARStatement"));
    DECIMALVARIABLE = Decimal();
    reopen();
  }
  const MessageRequest* messageTitled(const std::string& caption) const {
    for (const MessageRequest& m : user.messages) {
      if (m.caption == caption) return &m;
    }
    return nullptr;
  }
};

TEST_F(StatementReportTest, StatementsPrintLetterheadItemsStampMemoAndAgingFromTheStatementDate) {
  user.previewAnswer = PreviewAnswer::Export;
  user.fileAnswers = {""};
  run(7);
  ASSERT_EQ(user.previews.size(), 1u);
  expectGoldenDump("statement-pages.txt", pageDumpOf(user.keptPages));
  expectGoldenDump("statement-export.txt", exportDumpOf());
  // The skipped customer is told before the preview.
  const MessageRequest* skipped = messageTitled("Customers Skipped");
  ASSERT_NE(skipped, nullptr);
  EXPECT_NE(skipped->text.find("     (3) Cole Paving|"), std::string::npos);
  // The export goes through the work files, with the statement date.
  EXPECT_EQ(GLOBALREPORTLIMIT, March15);
  std::size_t rows = 0;
  CLEAR(ARSPCUST);
  ARSC.UserID = "ABC";
  EXPECT_FALSE(ScanMatching(ARSC.KEYUSERID, 1, [&] { ++rows; }).failed());
  EXPECT_EQ(rows, 2u);
  EXPECT_EQ(REPORTFILTER.str(), "ARStatement");
}

// A mailed run: one PDF of every statement, each customer's pages in the
// queue, numbered per customer on the pages themselves.
TEST_F(StatementReportTest, MailedRunWritesOnePdfAndNotesEachCustomersPages) {
  addCustomer(4, "Dunmore Hall", "1 Main Street", "", "Eugene", "OR", "555-0104", "0", "office@dunmore.org");
  for (ULONG i = 0; i < 100; ++i) addInvoice(100 + i, 4, DATE(3, 1, 2026), "10.00");
  addFormat(8, 1, 4, 1);
  run(8);
  EXPECT_EQ(StatementEmailRun, 1);
  std::filesystem::path pdf = pdfFolder / "Customer Statement.pdf";
  ASSERT_TRUE(std::filesystem::exists(pdf));
  EXPECT_EQ(pdftest::pageCount(pdf.string()), 5);
  EXPECT_TRUE(user.dialogs.empty()) << "the mailed run's PDF is written without asking";
  struct Expected {
    ULONG customer;
    const char* range;
    const char* from;
    const char* to;
    const char* problem;
  };
  const Expected expected[] = {{1, "1", "1", "1", "Missing"},
                               {2, "2", "2", "2", "Valid"},
                               {4, "3-5", "3", "5", "Valid"}};
  ASSERT_EQ(StatementEmailQ.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(StatementEmailQ[i].EQCUSTID, expected[i].customer) << i;
    EXPECT_EQ(StatementEmailQ[i].EQPAGERANGE, expected[i].range) << i;
    EXPECT_EQ(StatementEmailQ[i].EQPAGEFROM, expected[i].from) << i;
    EXPECT_EQ(StatementEmailQ[i].EQPAGETO, expected[i].to) << i;
    EXPECT_EQ(StatementEmailQ[i].EQPROBLEM, expected[i].problem) << i;
  }
  // Each customer's pages are numbered from 1: the last customer's three
  // pages read 1, 2, 3.
  std::vector<int> numbers;
  for (const pages::TextItem& item : textOf(user.keptPages)) {
    std::string text = TRIM(item.text);
    if (item.y == 10300 && !text.empty() && std::isdigit(static_cast<unsigned char>(text[0]))) {
      numbers.push_back(std::stoi(text));
    }
  }
  EXPECT_EQ(numbers, (std::vector<int>{1, 1, 1, 2, 3}));
  // Two customers and more: the whole-run mail has no one recipient.
  EXPECT_EQ(StatementEmailAddress.str(), "...");
}

// From the customer form: a cleared format, whatever the format's own
// range, mailing or the customer's 'Print Statements' box say; no finance
// charge note.
TEST_F(StatementReportTest, OneCustomerPrintsFromAClearedFormat) {
  addFormat(9, 1, 1, 1);
  setPrintStatements(2, 0);
  StatementEmailRun = 1;
  run(9, 2);
  EXPECT_EQ(StatementEmailRun, 0);
  EXPECT_TRUE(StatementEmailQ.empty());
  ASSERT_EQ(user.previews.size(), 1u);
  std::string pages = pageDumpOf(user.keptPages);
  EXPECT_NE(pages.find("Baker Tools"), std::string::npos);
  EXPECT_EQ(pages.find("Smith"), std::string::npos);
  EXPECT_EQ(pages.find("Finance Charge"), std::string::npos);
  EXPECT_EQ(StatementEmailAddress.str(), "ap@bakertools.com");
  EXPECT_EQ(messageTitled("Customers Skipped"), nullptr);
}

// One customer's statement mailed from the previewer: the recipient and
// the subject are shown before anything goes, Send writes the message to
// the outbox and says so, naming the folder; Cancel sends nothing.
TEST_F(StatementReportTest, OneCustomersStatementMailedFromThePreviewIsShownFirstAndToldAfter) {
  addFormat(9, 1, 1, 1);
  for (int answer : {2, 1}) {
    SCOPED_TRACE(answer == 1 ? "Send" : "Cancel");
    user.messages.clear();
    user.messageAnswers = {answer};
    user.previewAnswer = PreviewAnswer::Email;
    run(9, 2);
    const MessageRequest* confirm = messageTitled("Email Report");
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->text.find("To: Baker Tools <ap@bakertools.com>|Subject: "), 0u) << confirm->text;
    EXPECT_NE(confirm->text.find("|Attached: "), std::string::npos) << confirm->text;
    std::vector<std::string> texts = messageTexts();
    bool told = std::any_of(texts.begin(), texts.end(), [&](const std::string& t) {
      return t.find("was written to the outbox folder|" + outbox.string() + "|") != std::string::npos;
    });
    EXPECT_EQ(told, answer == 1);
    EXPECT_EQ(filesIn(outbox).size(), answer == 1 ? 1u : 0u);
  }
}

// Clearing prints nothing, marks the settled items in one go and says so
// once, with no "nothing to print" after it.
TEST_F(StatementReportTest, ClearingMarksSettledItemsAndSaysSoOnce) {
  addFormat(10, 1, 3, 0, "C");
  run(10);
  EXPECT_TRUE(user.previews.empty());
  ASSERT_EQ(user.messages.size(), 1u);
  EXPECT_EQ(user.messages[0].text, "Reconciled Items have been|cleared from future statements");
  EXPECT_EQ(user.messages[0].caption, "Statements");
  auto invoiceMarked = [](ULONG id) {
    CLEAR(ARINV);
    ARI.InvoiceID = id;
    GET(ARINV, ARI.KEYINVOICEID);
    return ARI.StatementPrinted;
  };
  auto receiptMarked = [](ULONG number) {
    CLEAR(ARRCPT);
    ARR.ReceiptNumber = number;
    GET(ARRCPT, ARR.KEYRECEIPTNUMBER);
    return ARR.StatementPrinted;
  };
  EXPECT_EQ(invoiceMarked(11), 1);  // paid off
  EXPECT_EQ(invoiceMarked(10), 0);  // open
  EXPECT_EQ(receiptMarked(22), 1);  // used up
  EXPECT_EQ(receiptMarked(21), 0);  // 400.00 unapplied
}

TEST_F(StatementReportTest, NothingFoundListsTheSkippedCustomers) {
  addFormat(11, 3, 3);
  run(11);
  EXPECT_TRUE(user.previews.empty());
  const MessageRequest* nothing = messageTitled("Nothing to Print...");
  ASSERT_NE(nothing, nullptr);
  EXPECT_EQ(nothing->text,
            "No Invoices or Receipts were found within the specified|limits.|Also, the following customers were "
            "skipped because|the 'Print Statements' box is unchecked in the |Customer Entry window:|     (3) Cole "
            "Paving|");
}

// The statement logo moves the letterhead as its placement says: beside
// it, under it (text above), in place of it, or not at all. The picture is
// 653 x 333 pixels (6,802 x 3,469 at the screen's resolution): brought down
// to 850 high it is 1,667 wide, so the letterhead beside it moves right by
// 1,667 - 920, not by the layout box's width.
TEST_F(StatementReportTest, TheLogoPlacesTheLetterhead) {
  struct Case {
    const char* placement;
    const char* textPosition;
    ULONG scale;
    bool letterheadShown;
    int x, y;  // the company name's place on the page
  };
  const Case cases[] = {
      {"N", "", 100, true, 300, 300},     {"C", "Above", 100, true, 3300, 1350}, {"C", "Above", 50, true, 3300, 925},
      {"C", "Left", 300, true, 1047, 300}, {"L", "", 100, false, 0, 0},
  };
  ULONG record = 0;
  for (const Case& c : cases) {
    CLEAR(IMAGES);
    IMG.RECORDID = ++record;
    IMG.FILENAME = (kv::testsupport::sourceDir() / "docs" / "screenshots" / "shipto-list.png").string();
    STOREIMAGEFILE();
    EMPTY(IMAGES);
    IMG.Type = "ARStatement";
    IMG.NUMERICID = 1;
    IMG.PLACEMENT = c.placement;
    IMG.TEXTPOSITION = c.textPosition;
    IMG.SCALE = c.scale;
    ADD(IMAGES);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    user.keptPages.clear();
    run(7, 2);
    std::vector<pages::TextItem> name = itemsNamed(textOf(user.keptPages), "Larchmont Supply");
    if (!c.letterheadShown) {
      EXPECT_TRUE(name.empty()) << c.placement;
      continue;
    }
    ASSERT_FALSE(name.empty()) << c.placement << c.textPosition;
    EXPECT_EQ(name[0].x, c.x) << c.placement << c.textPosition << c.scale;
    EXPECT_EQ(name[0].y, c.y) << c.placement << c.textPosition << c.scale;
  }
  EXPECT_TRUE(std::none_of(user.messages.begin(), user.messages.end(),
                           [](const MessageRequest& m) { return m.icon == "Exclamation"; }))
      << "the logo could not be drawn";
}

// A picture's own size at the screen's resolution, 96 dots an inch.
TEST(StatementLogo, APictureShowsAtItsPixelsOnTheScreensResolution) {
  auto file = std::filesystem::temp_directory_path() / ("statement-logo-" + std::to_string(::getpid()) + ".png");
  GdkPixbuf* picture = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 48, 24);
  gdk_pixbuf_fill(picture, 0xFFFFFFFF);
  ASSERT_TRUE(gdk_pixbuf_save(picture, file.c_str(), "png", nullptr, nullptr));
  g_object_unref(picture);
  std::string error;
  auto size = NaturalPictureSize(file, error);
  std::filesystem::remove(file);
  ASSERT_TRUE(size) << error;
  EXPECT_EQ(size->width, 500);
  EXPECT_EQ(size->height, 250);
  EXPECT_FALSE(NaturalPictureSize(file, error));
  EXPECT_NE(error.find(file.filename().string()), std::string::npos);
}

// Only a picture taller than 850 is brought down, keeping its shape; the
// percentage then applies to both sides, one outside 50 to 250 counting as
// 100.
TEST(StatementLogo, TallPicturesComeDownToTheLetterheadThenScale) {
  struct Case {
    int width, height;
    unsigned long percent;
    int printedWidth, printedHeight;
  };
  const Case cases[] = {
      {1500, 850, 100, 1500, 850},  {6802, 3469, 100, 1667, 850}, {500, 250, 200, 1000, 500},
      {500, 250, 49, 500, 250},     {500, 250, 251, 500, 250},    {500, 250, 50, 250, 125},
      {500, 250, 250, 1250, 625},   {3000, 1700, 150, 2250, 1275}, {400, 851, 100, 400, 850},
  };
  for (const Case& c : cases) {
    ReportArea picture;
    picture.width = c.width;
    picture.height = c.height;
    ReportArea printed = StatementLogoSize(picture, c.percent);
    EXPECT_EQ(printed.width, c.printedWidth) << c.width << "x" << c.height << " at " << c.percent;
    EXPECT_EQ(printed.height, c.printedHeight) << c.width << "x" << c.height << " at " << c.percent;
  }
}

// ---- the run driver ----

TEST(StatementSubject, TheFirstPlaceholderInAnyCaseBecomesTheCompany) {
  struct Case {
    const char* subject;
    const char* company;
    std::string expected;
  };
  const std::string sixty = std::string(50, 'x') + " [COMPANY]";
  const std::string forty = std::string(38, 'C') + "  ";
  const Case cases[] = {
      {"Statement from [COMPANY]", "Larchmont Supply    ", "Statement from Larchmont Supply"},
      {"Your [company] statement", "Larchmont Supply", "Your Larchmont Supply statement"},
      {"[Company] and [COMPANY]", "Larchmont", "Larchmont and [COMPANY]"},
      {"Monthly statement", "Larchmont", "Monthly statement"},
      {"", "Larchmont", ""},
      {sixty.c_str(), forty.c_str(), (std::string(50, 'x') + " " + std::string(38, 'C')).substr(0, 70)},
  };
  for (const Case& c : cases) EXPECT_EQ(StatementSubjectFor(c.subject, c.company), c.expected) << c.subject;
}

TEST(StatementFormPath, SplitsAtTheLastBackslash) {
  struct Case {
    const char* path;
    const char* folder;
    const char* file;
  };
  const Case cases[] = {{"C:\\Forms\\Statements\\monthly.rpt  ", "C:\\Forms\\Statements\\", "monthly.rpt"},
                        {"monthly.rpt", "", "monthly.rpt"},
                        {"", "", ""}};
  for (const Case& c : cases) {
    StatementFormLocation location = SplitStatementFormPath(c.path);
    EXPECT_EQ(location.folder, c.folder) << c.path;
    EXPECT_EQ(location.file, c.file) << c.path;
  }
}

class StatementRunDriverTest : public StatementReportTest {
protected:
  void SetUp() override {
    StatementReportTest::SetUp();
    CLEAR(SYSTEMS);
    SET(SYSTEMS);
    NEXT(SYSTEMS);
    SYS.StatementEmailSubject = "Statement from [company]";
    SYS.StatementEmailBody = "Your statement is attached.";
    PUT(SYSTEMS);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    StatementPrintDate = 0;
  }
  void setForm(const char* format, const char* file) {
    CLEAR(SYSTEMS);
    SET(SYSTEMS);
    NEXT(SYSTEMS);
    SYS.StatementFormat = format;
    SYS.StatementFormFile = file;
    PUT(SYSTEMS);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  // The driver as the format list starts it.
  void runDriver(ULONG format, const char* dateButton) {
    user.pressInWindow["Statement Date"] = dateButton;
    CLEAR(ARLIMITS);
    ARL.LimitID = format;
    GET(ARLIMITS, ARL.KEYLIMITID);
    ASSERT_EQ(ERRORCODE(), 0);
    ASSERT_TRUE(RunStatements());
    reopen();
  }
  bool emailWindowShown() const {
    for (const TraceRecord& r : shown.ofKind("window")) {
      if (r.toJson().find("Email Statements to Customers") != std::string::npos) return true;
    }
    return false;
  }
  bool noticeOf(const std::string& procedure) const {
    for (const std::string& text : messageTexts()) {
      if (text == MissingProcedureText(procedure)) return true;
    }
    return false;
  }
};

// Customers of one, one and three pages: one PDF of five pages, each
// customer's range in the queue, then the e-mail window, whose closing takes
// the run's PDF with it; the subject names the company.
TEST_F(StatementRunDriverTest, MailedRunPrintsFivePagesAndOpensTheEmailWindow) {
  addCustomer(4, "Dunmore Hall", "1 Main Street", "", "Eugene", "OR", "555-0104", "0", "office@dunmore.org");
  for (ULONG i = 0; i < 100; ++i) addInvoice(100 + i, 4, DATE(3, 1, 2026), "10.00");
  addFormat(8, 1, 4, 1);
  runDriver(8, "?CONTINUE");
  EXPECT_EQ(StatementPrintDate, TODAY());
  ASSERT_EQ(user.previews.size(), 1u);
  EXPECT_EQ(user.previews[0].pageFiles.size(), 5u);
  EXPECT_FALSE(std::filesystem::exists(pdfFolder / "Customer Statement.pdf"));
  std::vector<std::string> ranges;
  for (const StatementEmailRow& row : StatementEmailQ) ranges.push_back(row.EQPAGERANGE);
  EXPECT_EQ(ranges, (std::vector<std::string>{"1", "2", "3-5"}));
  EXPECT_EQ(CLIP(StatementEmailSubject.view()), "Statement from Larchmont Supply");
  EXPECT_EQ(CLIP(StatementEmailBody.view()), "Your statement is attached.");
  EXPECT_TRUE(emailWindowShown());
}

// Cancel in the date window: nothing printed and no e-mail window, though
// the format is mailed.
TEST_F(StatementRunDriverTest, CancelInTheDateWindowEndsTheRun) {
  addFormat(8, 1, 2, 1);
  runDriver(8, "?CANCEL");
  EXPECT_EQ(StatementPrintDate, 0);
  EXPECT_TRUE(user.previews.empty());
  EXPECT_FALSE(std::filesystem::exists(pdfFolder / "Customer Statement.pdf"));
  EXPECT_FALSE(emailWindowShown());
  EXPECT_FALSE(noticeOf("PrintARStatement"));
}

// The user-designed form: a missing file is told and nothing printed, yet
// a mailed run still opens the e-mail window; a form that exists runs the
// work files and the form. Other letter case means the standard statement.
TEST_F(StatementRunDriverTest, TheCompanysStatementFormChoosesTheRoad) {
  addFormat(8, 1, 2, 1);
  setForm("Quillet", "C:\\Forms\\missing.rpt");
  runDriver(8, "?CONTINUE");
  std::vector<std::string> texts = messageTexts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Quillet filename: C:\\Forms\\missing.rpt does not exist."),
            texts.end());
  EXPECT_TRUE(user.previews.empty());
  EXPECT_TRUE(emailWindowShown());

  user.messages.clear();
  std::filesystem::create_directories(root / "current" / "forms");
  std::ofstream(root / "current" / "forms" / "monthly.rpt")
      << "type PrintARStatementQZ\nname Monthly\nband breakfooter height=250 on=\"ARSC:RecordID\" newpage\n"
         "  field 0,0,4000,250 ARSC:CustomerName \"@s40\"\nend\n";
  setForm("Quillet", "forms\\monthly.rpt");
  runDriver(8, "?CONTINUE");
  EXPECT_FALSE(noticeOf("PrintARStatementQZ"));
  // The run's PDF goes with the e-mail window that closes after it, so the
  // pages are counted in the preview.
  ASSERT_EQ(user.previews.size(), 1u);
  EXPECT_EQ(user.previews[0].pageFiles.size(), 2u);
  EXPECT_EQ(FRB_REPORTSEARCHPATH.str(), "forms\\");
  EXPECT_EQ(FRB_REPORTFILENAME.str(), "monthly.rpt");
  std::size_t rows = 0;
  CLEAR(ARSPCUST);
  ARSC.UserID = "ABC";
  EXPECT_FALSE(ScanMatching(ARSC.KEYUSERID, 1, [&] { ++rows; }).failed());
  EXPECT_EQ(rows, 2u);

  user.messages.clear();
  user.previews.clear();
  setForm("QUILLET", "");
  runDriver(8, "?CONTINUE");
  EXPECT_EQ(user.previews.size(), 1u);
  EXPECT_FALSE(noticeOf("PrintARStatementQZ"));
}

// The demo company's mailed format over all its customers: customer 7's
// forty-two open invoices run onto a second page, the others take one page
// each, and the queue gives every customer its own range of the one PDF;
// the contacts that take statements share their customer's range.
class DemoStatementTest : public ReportFrameTest {
protected:
  void SetUp() override {
    ReportFrameTest::SetUp();
    for (File* f : {&ARCUST, &USERFILE}) {
      while (IsOpen(*f)) CLOSE(*f);
    }
    kv::testsupport::CopyDemoCompany((root / "data").string());
    for (File* f : {&ARCUST, &USERFILE}) OPEN(*f);
    StatementPrintDate = TODAY();
  }
};

TEST_F(DemoStatementTest, TheMailedFormatGivesTheLongStatementTwoPages) {
  REPORTFILTER = "33";
  DECIMALVARIABLE = Decimal();
  ASSERT_TRUE(CallProcedure("PrintARStatement"));
  EXPECT_EQ(StatementEmailRun, 1);
  ASSERT_FALSE(StatementEmailQ.empty());
  int pages = 0;
  bool longOne = false, oneOfOnePage = false, contactRow = false;
  ULONG previous = 0;
  for (const StatementEmailRow& row : StatementEmailQ) {
    int from = std::stoi(row.EQPAGEFROM), to = std::stoi(row.EQPAGETO);
    // A contact's row repeats its customer's pages; each customer's own
    // pages follow the previous customer's.
    if (row.EQCUSTID == previous) {
      contactRow = true;
      EXPECT_EQ(to, pages) << row.EQCUSTID;
      continue;
    }
    previous = row.EQCUSTID;
    EXPECT_EQ(from, pages + 1) << row.EQCUSTID;
    pages = to;
    if (row.EQCUSTID == 7) {
      longOne = true;
      EXPECT_EQ(to - from, 1) << row.EQPAGERANGE;
    } else {
      oneOfOnePage = oneOfOnePage || from == to;
    }
  }
  EXPECT_TRUE(longOne);
  EXPECT_TRUE(oneOfOnePage);
  EXPECT_TRUE(contactRow);
  EXPECT_EQ(pdftest::pageCount((pdfFolder / "Customer Statement.pdf").string()), pages);
}

}  // namespace StatementReportTestInternal
}  // namespace kv::testing
