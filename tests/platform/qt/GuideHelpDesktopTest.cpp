// The Help button of a window on the desktop, clicked through its widget,
// opens the user's guide at the window's section, as a scripted press does.
#include <QPushButton>

#include <mutex>

#include "DemoCompany.h"
#include "DesktopFixture.h"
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

TEST_F(GuideHelpDesktop, TheHelpButtonOpensTheGuideAtTheWindowsSection) {
  start([] { ProcedureRegistry::instance().find("BrowseARAgingLimits")->body(); });
  auto* help = control<QPushButton>("AR Aging & History Reports", "?Help");
  ASSERT_NE(help, nullptr);
  ASSERT_TRUE(settle());
  QTest::mouseClick(help, Qt::LeftButton);
  ASSERT_TRUE(waitFor([this] { return recorder.records().size() == 2; }));
  std::vector<std::string> shown = recorder.records();
  EXPECT_NE(shown[0].find(R"("kind":"guide","window":"BrowseARAgingLimits","section":"aging")"), std::string::npos)
      << shown[0];
  EXPECT_NE(shown[1].find(R"("kind":"open","file":"file://)"), std::string::npos) << shown[1];
  EXPECT_NE(shown[1].find("/docs/guide.md#aging\""), std::string::npos) << shown[1];
  QTest::mouseClick(control<QPushButton>("AR Aging & History Reports", "?Close"), Qt::LeftButton);
  ASSERT_TRUE(waitFor([this] { return finished(); }));
}

}  // namespace
}  // namespace kv::desktop
