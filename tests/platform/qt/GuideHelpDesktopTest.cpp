// The Help button of a window on the desktop, clicked through its widget,
// shows the user's guide in the program's own guide window at the window's
// section.
#include <QPushButton>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

#include <mutex>

#include "DemoCompany.h"
#include "DesktopFixture.h"
#include "platform/qt/GuideWindow.h"
#include "platform/runtime/Procedures.h"

namespace kv::desktop {
namespace {

// The guide and open records the procedure's thread tells.
class GuideRecorder : public UiObserver {
public:
  void shown(const TraceRecord& record) override {
    if (record.kind != "guide" && record.kind != "open") return;
    std::lock_guard lock(mutex_);
    records_.push_back(record.toJson());
  }
  std::vector<std::string> records() const {
    std::lock_guard lock(mutex_);
    return records_;
  }

private:
  mutable std::mutex mutex_;
  std::vector<std::string> records_;
};

class GuideHelpDesktop : public DesktopTest {
protected:
  void SetUp() override { session.addObserver(recorder); }
  void TearDown() override {
    DesktopTest::TearDown();
    session.removeObserver(recorder);
  }

  DemoCompany company;
  GuideRecorder recorder;
};

// The guide shows inside the program, with its pictures, at the window's
// section; no other program is asked to open it.
TEST_F(GuideHelpDesktop, TheHelpButtonShowsTheGuideAtTheWindowsSectionInsideTheProgram) {
  start([] { ProcedureRegistry::instance().find("BrowseARAgingLimits")->body(); });
  auto* help = control<QPushButton>("AR Aging & History Reports", "?Help");
  ASSERT_NE(help, nullptr);
  ASSERT_TRUE(settle());
  QTest::mouseClick(help, Qt::LeftButton);
  ASSERT_TRUE(waitFor([this] { return recorder.records().size() == 1; }));
  ASSERT_TRUE(waitFor([] { return shownWidget<GuideWindow>("guide") != nullptr; }));
  std::vector<std::string> shown = recorder.records();
  EXPECT_NE(shown[0].find(R"("kind":"guide","window":"BrowseARAgingLimits","section":"aging")"), std::string::npos)
      << shown[0];
  GuideWindow* guide = shownWidget<GuideWindow>("guide");
  EXPECT_EQ(guide->section(), "aging");
  QTextBrowser* text = guide->browser();
  // The section's heading stands at the top of the page.
  QTextBlock top = text->cursorForPosition(QPoint(4, 4)).block();
  EXPECT_EQ(top.text().toStdString(), "10. Aging and history reports");
  // Its picture is drawn from the guide's folder.
  QVariant picture = text->document()->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("guide/aging.png")));
  EXPECT_TRUE(picture.isValid() && !picture.value<QImage>().isNull()) << "the section's picture is shown";
  // A link of the contents moves to its section, and Back comes back.
  QTest::mouseClick(guide->findChild<QPushButton*>(QStringLiteral("guideContents")), Qt::LeftButton);
  EXPECT_EQ(guide->section(), "contents");
  QTest::mouseClick(guide->findChild<QPushButton*>(QStringLiteral("guideBack")), Qt::LeftButton);
  EXPECT_EQ(guide->section(), "aging");
  EXPECT_EQ(recorder.records().size(), 1u) << "no outside program was asked to open the guide";
  guide->close();
  QTest::mouseClick(control<QPushButton>("AR Aging & History Reports", "?Close"), Qt::LeftButton);
  ASSERT_TRUE(waitFor([this] { return finished(); }));
}

// The guide's anchors come out of the text with the heading each names.
TEST(GuideAnchors, EachAnchorNamesTheHeadingBelowIt) {
  std::string markdown = "# Guide\n\n<a id=\"contents\"></a>\n## Contents\n\n1. [Receipts](#receipts)\n\n"
                         "<a id=\"receipts\"></a>\n## 7. Take payments (receipts)\n\nText.\n";
  std::vector<GuideAnchor> anchors = TakeGuideAnchors(markdown);
  ASSERT_EQ(anchors.size(), 2u);
  EXPECT_EQ(anchors[0].id, "contents");
  EXPECT_EQ(anchors[0].heading, "Contents");
  EXPECT_EQ(anchors[1].id, "receipts");
  EXPECT_EQ(anchors[1].heading, "7. Take payments (receipts)");
  EXPECT_EQ(markdown.find("<a id"), std::string::npos);
}

}  // namespace
}  // namespace kv::desktop
