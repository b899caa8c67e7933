// The previewer and the other dialogs a procedure asks for, answered on
// screen.
#include <QCalendarWidget>
#include <QListWidget>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include <filesystem>

#include "DesktopFixture.h"
#include "platform/pages/PageWriter.h"
#include "platform/qt/PreviewWindow.h"
#include "platform/qt/PrintDialog.h"
#include "platform/reportengine/PrintSpooler.h"
#include "platform/runtime/DateTime.h"

namespace kv::desktop {
namespace {

// Letter pages in a folder of their own, each with its number printed.
class PageFiles {
public:
  // Writes the files at once, so they exist before any preview is built from them. mkdtemp
  // replaces the X's in place, which is why the pattern is a writable array and not a string
  // literal.
  explicit PageFiles(int count) {
    char pattern[] = "/tmp/kv-preview-XXXXXX";
    folder_ = mkdtemp(pattern);
    for (int page = 1; page <= count; ++page) {
      // Letter size in thousandths of an inch: 8500 by 11000 is 8.5 by 11 inches.
      pages::PageWriter writer(8500, 11000);
      writer.selectObject(writer.createFont({.height = pages::heightForPoints(24), .face = "Arial"}));
      writer.textOut({1000, 1000}, "Customer List page " + std::to_string(page));
      std::string file = folder_ + "/page" + std::to_string(page) + ".wmf";
      std::string error;
      // A fatal assertion cannot be used in a constructor, so a failed save is recorded and the
      // loop goes on.
      EXPECT_TRUE(writer.save(file, error)) << error;
      files.push_back(file);
    }
  }
  // Takes the whole folder along, so the object has to outlive each preview that may still read a
  // page.
  ~PageFiles() { std::filesystem::remove_all(folder_); }
  std::vector<std::string> files;

private:
  std::string folder_;
};

// A request that offers PDF and email but says nothing of export; tests change single fields of it
// to get their case.
PreviewRequest reportOf(const PageFiles& pages) {
  PreviewRequest request;
  request.procedure = "PrintCustomerList";
  request.title = "Customer List";
  request.pageFiles = pages.files;
  request.canPdf = true;
  request.canEmail = true;
  return request;
}

TEST(Preview, PagesAreDrawnPageByPageAtTheChosenZoom) {
  PageFiles pages(3);
  PreviewWindow preview(reportOf(pages));
  auto* place = preview.findChild<QLabel*>(QStringLiteral("place"));
  EXPECT_EQ(place->text(), QStringLiteral("Page 1 of 3"));
  ASSERT_FALSE(preview.pageImage().isNull());
  // A Letter page at 100% on a 96 dpi screen.
  EXPECT_EQ(preview.pageImage().width(), 816);
  // Eleven inches at 96 dots each are 1056 pixels.
  EXPECT_EQ(preview.pageImage().height(), 1056);
  // The tool buttons are looked up by object name, so renaming one in the window breaks these
  // lookups.
  QTest::mouseClick(preview.findChild<QToolButton*>(QStringLiteral("last")), Qt::LeftButton);
  EXPECT_EQ(preview.page(), 3);
  QTest::mouseClick(preview.findChild<QToolButton*>(QStringLiteral("next")), Qt::LeftButton);
  EXPECT_EQ(preview.page(), 3) << "there is no page after the last";
  // The ignored click on "next" must leave no trace: one step back from page 3 has to land on 2.
  QTest::mouseClick(preview.findChild<QToolButton*>(QStringLiteral("previous")), Qt::LeftButton);
  EXPECT_EQ(place->text(), QStringLiteral("Page 2 of 3"));
  // Zoom is a percentage of the 96 dpi size, so half of 816 is 408.
  preview.setZoom(50);
  EXPECT_EQ(preview.pageImage().width(), 408);
}

// Two buttons are missing for different reasons: email is switched off here, while export was
// never offered by reportOf.
TEST(Preview, OnlyTheButtonsTheReportOffersAreShown) {
  PageFiles pages(1);
  PreviewRequest request = reportOf(pages);
  request.canEmail = false;
  PreviewWindow preview(request);
  EXPECT_NE(preview.findChild<QPushButton*>(QStringLiteral("Print")), nullptr);
  EXPECT_NE(preview.findChild<QPushButton*>(QStringLiteral("Generate PDF File")), nullptr);
  EXPECT_EQ(preview.findChild<QPushButton*>(QStringLiteral("Email Report (pdf)")), nullptr);
  EXPECT_EQ(preview.findChild<QPushButton*>(QStringLiteral("Export report")), nullptr);
}

TEST(Preview, APageThatCannotBeReadIsSaidSoAndTheOthersShow) {
  PageFiles pages(2);
  // Cut to 10 bytes the file still exists and opens, but holds no complete page. This tests a
  // damaged page rather than a missing one.
  std::filesystem::resize_file(pages.files[0], 10);
  PreviewWindow preview(reportOf(pages));
  EXPECT_TRUE(preview.pageImage().isNull());
  EXPECT_TRUE(preview.findChild<QLabel*>(QStringLiteral("paper"))->text().startsWith(QStringLiteral("Page 1 cannot be shown")));
  preview.showPage(2);
  EXPECT_FALSE(preview.pageImage().isNull());
}

using DesktopPreview = DesktopTest;

TEST_F(DesktopPreview, TheProcedureLearnsWhichButtonTheUserChose) {
  PageFiles pages(2);
  // Starts as an answer other than the one expected, so the final check can only pass if the click
  // came through.
  PreviewAnswer answer = PreviewAnswer::Close;
  PreviewRequest request = reportOf(pages);
  // The lambda writes to locals of this test by reference, so the test has to wait for finished()
  // before it reads the answer or returns.
  start([&] { answer = ShowPreview(request); });
  PreviewWindow* preview = nullptr;
  // The predicate stores the window it finds, so the pointer is set once the wait succeeds.
  ASSERT_TRUE(waitFor([&] { return (preview = shownWidget<PreviewWindow>("preview")) != nullptr; }));
  QTest::mouseClick(preview->findChild<QPushButton*>(QStringLiteral("Generate PDF File")), Qt::LeftButton);
  ASSERT_TRUE(waitFor([this] { return finished(); }));
  EXPECT_EQ(answer, PreviewAnswer::Pdf);
}

// The rows are the spool folder, the default printer, then "Office" and "Warehouse". The default
// printer is the entry with an empty printer name, and the folder's row drops out when no folder
// is given.
TEST(PrintDialog, TheSpoolFolderAndTheDefaultPrinterComeBeforeTheCupsPrinters) {
  std::vector<PrintDestination> offered = printDestinations("/var/spool/korvane", {"Office", "Warehouse"});
  ASSERT_EQ(offered.size(), 4u);
  EXPECT_EQ(offered[0].spoolFolder, "/var/spool/korvane");
  EXPECT_EQ(offered[1].caption, "Default printer");
  EXPECT_EQ(offered[1].printer, "");
  EXPECT_EQ(offered[3].printer, "Warehouse");
  EXPECT_EQ(printDestinations("", {}).size(), 1u) << "without a spool folder the default printer is left";
}

TEST_F(DesktopPreview, PrintAsksForThePrinterAndSetsItBeforeAnswering) {
  PageFiles pages(1);
  SavedPrinterSettings restore;
  // A spool folder is set first, so that the dialog has its row 0 and the later change to the
  // default printer can be seen.
  SetPrinterSettings({"", "/tmp/kv-spool-test", 1});
  PreviewAnswer answer = PreviewAnswer::Close;
  PreviewRequest request = reportOf(pages);
  start([&] { answer = ShowPreview(request); });
  PreviewWindow* preview = nullptr;
  ASSERT_TRUE(waitFor([&] { return (preview = shownWidget<PreviewWindow>("preview")) != nullptr; }));
  QTest::mouseClick(preview->findChild<QPushButton*>(QStringLiteral("Print")), Qt::LeftButton);
  PrintDialog* print = nullptr;
  // The print dialog is looked up as a child of the preview; it must be visible too, since an
  // object that exists may not be open yet.
  ASSERT_TRUE(waitFor([&] { return (print = preview->findChild<PrintDialog*>()) != nullptr && print->isVisible(); }));
  EXPECT_EQ(print->destinations()->currentRow(), 0) << "the spool folder in use is chosen";
  // Row 1 is the default printer, after the spool folder in row 0.
  print->destinations()->setCurrentRow(1);
  print->accept();
  ASSERT_TRUE(waitFor([this] { return finished(); }));
  EXPECT_EQ(answer, PreviewAnswer::Print);
  // Choosing a printer must clear the folder, and must have done so by the time the procedure has
  // its answer.
  EXPECT_EQ(CurrentPrinterSettings().spoolFolder, "") << "the default printer was chosen";
}

TEST_F(DesktopPreview, TheCopiesSetNextToPrintReachTheProcedureOnlyWhenItPrints) {
  PageFiles pages(1);
  SavedPrinterSettings restore;
  SetPrinterSettings({"", "/tmp/kv-spool-test", 1});
  struct Case {
    const char* button;
    int copies;  // what the procedure is told; -1 untouched
  };
  // Both rounds raise the box from 3 to 5. Printing hands 5 to the procedure; closing leaves its
  // variable at -1, though the box showed 5 as well.
  for (Case c : {Case{"Print", 5}, Case{"Close", -1}}) {
    // No real number of copies is -1, so an untouched variable can be told from one set to the
    // offered 3.
    int copies = -1;
    PreviewRequest request = reportOf(pages);
    request.copies = 3;
    start([&] { ShowPreview(request, &copies); });
    PreviewWindow* preview = nullptr;
    ASSERT_TRUE(waitFor([&] { return (preview = shownWidget<PreviewWindow>("preview")) != nullptr; }));
    auto* box = preview->findChild<QSpinBox*>(QStringLiteral("copies"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->value(), 3) << "the box starts at the copies the report offers";
    box->setValue(5);
    QTest::mouseClick(preview->findChild<QPushButton*>(QString::fromLatin1(c.button)), Qt::LeftButton);
    // Only Print opens a second dialog; waiting for one after Close would run into the time limit.
    if (c.copies > 0) {
      PrintDialog* print = nullptr;
      ASSERT_TRUE(waitFor([&] { return (print = preview->findChild<PrintDialog*>()) != nullptr && print->isVisible(); }));
      print->accept();
    }
    ASSERT_TRUE(waitFor([this] { return finished(); }));
    EXPECT_EQ(copies, c.copies) << c.button;
  }
}

TEST_F(DesktopPreview, TheCalendarAnswersTheChosenDay) {
  std::optional<long> chosen;
  CalendarRequest request{"Invoice Date", DATE(3, 14, 2026)};
  // The day travels as the runtime's date number in both directions, while the widget works with
  // QDate; the two checks cover one conversion each.
  start([&] { chosen = AskCalendar(request); });
  QDialog* calendar = nullptr;
  ASSERT_TRUE(waitFor([&] { return (calendar = shownWidget<QDialog>("calendar")) != nullptr; }));
  auto* month = calendar->findChild<QCalendarWidget*>();
  EXPECT_EQ(month->selectedDate(), QDate(2026, 3, 14));
  month->setSelectedDate(QDate(2026, 3, 20));
  calendar->accept();
  ASSERT_TRUE(waitFor([this] { return finished(); }));
  // An empty optional is unequal to any number, so a calendar that answered nothing fails here
  // too.
  EXPECT_EQ(chosen, static_cast<long>(DATE(3, 20, 2026)));
}

TEST_F(DesktopPreview, TheCalculatorAnswersItsResultAndNothingWhenCancelled) {
  for (bool ok : {true, false}) {
    // Neither round expects "unset", so a call that never assigned its result would be noticed.
    std::optional<std::string> result = "unset";
    start([&] { result = AskCalculator({"", "1,250.00"}); });
    QDialog* calculator = nullptr;
    ASSERT_TRUE(waitFor([&] { return (calculator = shownWidget<QDialog>("calculator")) != nullptr; }));
    // The keys go on from the starting value: 1,250.00 times 2 is 2500, answered without the comma
    // or decimals. The sum is finished in both rounds, so Escape has to discard a result that is
    // already there.
    QTest::keyClicks(calculator, "*2=");
    if (ok) {
      QTest::keyClick(calculator, Qt::Key_Return);
    } else {
      QTest::keyClick(calculator, Qt::Key_Escape);
    }
    ASSERT_TRUE(waitFor([this] { return finished(); }));
    EXPECT_EQ(result, ok ? std::optional<std::string>("2500") : std::nullopt);
    // Lets pending events of the closed calculator run before the next round looks for a window of
    // the same name.
    QCoreApplication::processEvents();
  }
}

}  // namespace
}  // namespace kv::desktop
