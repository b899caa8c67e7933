// Each kind of control as a widget that does what the runtime expects of it:
// toolbars, menus, sheets and tabs, option groups, spin boxes, text boxes and
// progress bars.
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

#include "DesktopFixture.h"
#include "platform/expression/Bindings.h"
#include "platform/qt/ControlWidgets.h"
#include "platform/ui/Events.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"

namespace kv::desktop {
namespace {

// The number after "control" is the field number the procedure compares with w.field(): 3 is the
// sheet, 14 is Close. The menu entries have no number here. The item names its parent as -1, and
// its press is expected to arrive as field -2. A parent= also places a control: the two entries
// belong to tabs 4 and 6, and the radios 9 and 10 to option 8.
const LayoutRegistration kindsLayout{"desktop-kinds-test.txt", R"(
module "test$kinds"
window "P4$WINDOW"
  title "Every Kind"
  at _,_,260,170
  menu "&File" use=?FILEMENU
  item "&Refresh" use=?REFRESHITEM parent=-1
  control 1 TOOLBAR use=?TOOLBAR at=0,0,260,16
  control 2 BUTTON "Go" use=?GO parent=1 at=2,2,30,12
  control 3 SHEET use=?SHEET at=4,4,160,80
  control 4 TAB "&First" use=?TAB1 parent=3
  control 5 ENTRY "@s10" use=?LOC:One var=STRING(10) parent=4 at=10,24,60,10
  control 6 TAB "&Second" use=?TAB2 parent=3
  control 7 ENTRY "@s10" use=?LOC:Two var=STRING(10) parent=6 at=10,24,60,10
  control 8 OPTION "Kind" use=?LOC:Kind var=STRING(1) at=170,4,80,40
  control 9 RADIO "Trade" use=?KIND:1 parent=8 value="T" at=176,14,60,10
  control 10 RADIO "Progress" use=?KIND:2 parent=8 value="P" at=176,26,60,10
  control 11 SPIN "@n3" use=?LOC:Count var=LONG range="1,5" at=170,50,40,10
  control 12 TEXT "" use=?LOC:Memo var=STRING(100) at=4,90,160,40
  control 13 PROGRESS use=?LOC:Done var=LONG at=4,136,160,8
  control 14 BUTTON "Close" use=?CLOSE at=200,150,50,14
end
)"};

// Bound variables and notes of the one procedure that SetUp starts. The procedure's thread writes
// them, so tests read them after closeAndWait().
struct KindsRun {
  STRING<10> One, Two;
  STRING<1> Kind;
  LONG Count = 0;
  STRING<100> Memo;
  LONG Done = 0;
  std::vector<int> accepted;
  int tabChosen = 0;
};

class ControlKinds : public DesktopTest {
protected:
  // Runs the window's whole life on a procedure thread and returns once the window has settled, so
  // a test begins with OpenWindow already handled. Each bound name must match a use=?LOC: name in
  // the layout.
  void SetUp() override {
    start([this] {
      Bindings names;
      names.bindVariable("LOC:One", run.One);
      names.bindVariable("LOC:Two", run.Two);
      names.bindVariable("LOC:Kind", run.Kind);
      names.bindVariable("LOC:Count", run.Count);
      names.bindVariable("LOC:Memo", run.Memo);
      names.bindVariable("LOC:Done", run.Done);
      // Set before the window opens, so that the radio with value="T" is the one checked at the
      // start.
      run.Kind = "T";
      Window w("test$kinds", "P4$WINDOW");
      w.open(&names);
      while (w.accept()) {
        if (w.event() == Event::OpenWindow) run.Done = 40;
        // CHOICE counts tabs from 1, so the second tab is noted as 2.
        if (w.event() == Event::NewSelection && w.field() == 3) run.tabChosen = CHOICE(3);
        if (w.event() == Event::Accepted) {
          run.accepted.push_back(w.field());
          // Close is the one control that ends the loop; the other accepted controls are just
          // recorded, in the order they arrive.
          if (w.field() == 14) w.post(Event::CloseWindow);
        }
      }
    });
    window = windowFor("P4$WINDOW");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(settle());
  }
  // The cast gives nullptr when the control's widget is of another class, so the template argument
  // also states which kind of widget the control must have become.
  template <typename Widget>
  Widget* field(std::string_view use) {
    return qobject_cast<Widget*>(window->controlWidget(use));
  }
  // Ends the procedure through its own button and waits for its thread to finish with run.
  // Anything a test checks on screen has to be checked before this call.
  void closeAndWait() {
    QTest::mouseClick(field<QPushButton>("?CLOSE"), Qt::LeftButton);
    ASSERT_TRUE(waitFor([this] { return finished(); }));
  }

  WindowWidget* window = nullptr;
  KindsRun run;
};

TEST_F(ControlKinds, ToolbarButtonsAndMenuItemsAreAcceptedAsTheirControls) {
  auto* go = field<QPushButton>("?GO");
  EXPECT_EQ(go->parentWidget()->objectName(), QStringLiteral("toolbar"));
  QTest::mouseClick(go, Qt::LeftButton);
  QMenuBar* bar = window->findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->actions().size(), 1);
  EXPECT_EQ(bar->actions()[0]->text(), QStringLiteral("&File"));
  // value(0) gives nullptr for an empty menu, where [0] would be out of range, so the assertion
  // below can report it.
  QAction* refresh = bar->actions()[0]->menu()->actions().value(0);
  ASSERT_NE(refresh, nullptr);
  refresh->trigger();
  ASSERT_TRUE(settle());
  closeAndWait();
  // The order is that of the presses: Go is 2, the menu item -2 and Close 14.
  EXPECT_EQ(run.accepted, (std::vector<int>{2, -2, 14}));
}

TEST_F(ControlKinds, ATabShowsItsOwnControlsOnceTheRuntimeHasChosenIt) {
  EXPECT_TRUE(field<QWidget>("?LOC:One")->isVisible());
  EXPECT_FALSE(field<QWidget>("?LOC:Two")->isVisible());
  auto* sheet = field<QTabWidget>("?SHEET");
  QTabBar* tabs = sheet->tabBar();
  // Qt counts tabs from 0, so tabRect(1) is the "Second" tab that the procedure knows as choice 2.
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
  ASSERT_TRUE(settle());
  EXPECT_FALSE(field<QWidget>("?LOC:One")->isVisible());
  EXPECT_TRUE(field<QWidget>("?LOC:Two")->isVisible());
  closeAndWait();
  EXPECT_EQ(run.tabChosen, 2);
}

TEST_F(ControlKinds, RadiosSetTheirOptionAndTheRuntimeChecksTheChosenOne) {
  EXPECT_TRUE(field<QRadioButton>("?KIND:1")->isChecked());
  QTest::mouseClick(field<QRadioButton>("?KIND:2"), Qt::LeftButton);
  // The click only starts the change. After settling, both buttons must agree with the option's
  // variable, the old one unchecked as well as the new one checked.
  ASSERT_TRUE(settle());
  EXPECT_FALSE(field<QRadioButton>("?KIND:1")->isChecked());
  EXPECT_TRUE(field<QRadioButton>("?KIND:2")->isChecked());
  closeAndWait();
  EXPECT_EQ(run.Kind.clip(), "P");
}

TEST_F(ControlKinds, SpinBoxesStepWithinTheirRangeAndTextBoxesKeepTheirLines) {
  auto* spin = field<SpinEdit>("?LOC:Count");
  spin->setFocus();
  // Count starts at 0 and the range is 1 to 5, so seven steps up are more than enough to run past
  // the end if nothing stopped them.
  for (int step = 0; step < 7; ++step) QTest::keyClick(spin->editor(), Qt::Key_Up);
  EXPECT_EQ(spin->text(), QStringLiteral("5")) << "the range ends at 5";
  auto* memo = field<QPlainTextEdit>("?LOC:Memo");
  memo->setFocus();
  QTest::keyClicks(memo, "line one");
  // Shift+Enter breaks the line inside the text box; the variable is expected to hold that break
  // as a carriage return and a line feed.
  QTest::keyClick(memo, Qt::Key_Return, Qt::ShiftModifier);
  QTest::keyClicks(memo, "line two");
  // No Tab follows the typing, so the text must reach Memo by the time Close has ended the
  // procedure.
  closeAndWait();
  EXPECT_EQ(run.Count, 5);
  EXPECT_EQ(run.Memo.clip(), "line one\r\nline two");
}

TEST_F(ControlKinds, AProgressBarShowsItsVariable) {
  // The 40 is assigned while OpenWindow is handled, after the window was opened, so the bar must
  // have followed a change of its variable.
  EXPECT_EQ(field<QProgressBar>("?LOC:Done")->value(), 40);
  closeAndWait();
}

}  // namespace
}  // namespace kv::desktop
