// A form and its list driven through real widgets: typing, Tab, check
// boxes, drop lists, list rows and buttons reach the procedure as the
// runtime's events, and what the procedure shows comes back on screen.
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeView>

#include "DesktopFixture.h"
#include "platform/expression/Bindings.h"
#include "platform/qt/ListModel.h"
#include "platform/runtime/Queue.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"

namespace kv::desktop {
namespace {

// The procedure below compares these field numbers: 7 is the list, 8 is OK, the default button
// that Enter presses, and 9 is Cancel. "upper" on the name and the pictures on the amounts account
// for the text the tests expect, such as "1,234.50" for 1234.5. In the drop list each shown text
// is followed by its stored code, "Progress" by "P".
const LayoutRegistration formLayout{"desktop-form-test.txt", R"(
module "test$desktop"
window "P1$WINDOW"
  title "Desktop Test Form"
  font "Segoe UI" 9 charset=0 color=-1 style=400
  at _,_,240,150
  control 1 PROMPT "&Name" at=8,8,_,_
  control 2 ENTRY "@s20" use=?LOC:Name var=STRING(20) upper at=60,8,100,10
  control 3 PROMPT "&Amount" at=8,22,_,_
  control 4 ENTRY "@n-12.2" use=?LOC:Amount var=DECIMAL(9,2) at=60,22,60,10
  control 5 CHECK "Active" use=?LOC:Active var=BYTE at=60,36,60,10
  control 6 DROPLIST "" use=?LOC:Kind var=STRING(1) from="Trade|#T|Progress|#P" at=60,50,80,12
  control 7 LIST use=?LIST at=8,66,224,56
    column "Name" width=80 colored picture="@s20" field=LOC:RowName
    column "Amount" width=40 right colored picture="@n-10.2" field=LOC:RowAmount
  control 8 BUTTON "OK" use=?OK default at=130,130,50,14
  control 9 BUTTON "Cancel" use=?CANCEL at=184,130,50,14
end
)"};

// A row of the list's queue. kvFields() gives the fields in the order of the layout's two columns,
// name and then amount; keep the two in step.
struct Row {
  STRING<20> Name;
  DECIMAL<9, 2> Amount;
  std::vector<FieldRef> kvFields() { return {fieldRef(Name), fieldRef(Amount)}; }
};

// What the form's procedure saw, read once it has ended.
struct FormRun {
  STRING<20> Name;
  DECIMAL<9, 2> Amount;
  BYTE Active = 0;
  STRING<1> Kind;
  int listChoice = 0;
  // Columns are counted from 1, so 0 means that no heading was pressed.
  int headerColumn = 0;
  std::vector<int> alertKeys;
  bool okPressed = false;
};

class DesktopForm : public DesktopTest {
protected:
  // The form: OK ends it as completed, Cancel and the close box as
  // cancelled; F2 is alerted on the window, to see it arrive.
  void startForm() {
    start([this] {
      Bindings names;
      names.bindVariable("LOC:Name", run.Name);
      names.bindVariable("LOC:Amount", run.Amount);
      names.bindVariable("LOC:Active", run.Active);
      names.bindVariable("LOC:Kind", run.Kind);
      // The list is given a pointer to this queue, so it is declared before the window and
      // outlives it.
      Queue<Row> rows;
      for (auto [name, amount] : {std::pair{"Alpha Supply", "-12.5"}, {"Beta Builders", "1234.5"}, {"Gamma Yard", "0"}}) {
        rows.Name = name;
        rows.Amount = Decimal::parse(amount).value();
        rows.Add();
      }
      Window w("test$desktop", "P1$WINDOW");
      w.open(&names);
      while (w.accept()) {
        switch (w.event()) {
          case Event::OpenWindow:
            w.alert(KeyCode::F2);
            // The queue is attached while OpenWindow is handled, so the list has its rows by the
            // time startForm() has settled.
            w["?LIST"].queue = &rows;
            // Every other row green, as lists colour their rows.
            w["?LIST"].cellColors = [](int row, int) { return CellColors{-1, row % 2 ? 0xC0FFC0 : -1}; };
            break;
          case Event::NewSelection:
            if (w.field() == 7) run.listChoice = CHOICE(7);
            break;
          case Event::HeaderPressed:
            run.headerColumn = w.headerColumn();
            break;
          case Event::AlertKey:
            run.alertKeys.push_back(w.keyCode());
            break;
          case Event::Accepted:
            // Only OK sets okPressed. Cancel posts the same CloseWindow without it, which is how
            // the tests tell the two endings apart.
            if (w.field() == 8) {
              run.okPressed = true;
              w.post(Event::CloseWindow);
            }
            if (w.field() == 9) w.post(Event::CloseWindow);
            break;
          default:
            break;
        }
      }
    });
    ASSERT_NE(windowFor("P1$WINDOW"), nullptr);
    // Keyboard focus needs an active window; without this wait the hasFocus() checks and the keys
    // sent to the controls could come too early.
    ASSERT_TRUE(QTest::qWaitForWindowActive(windowFor("P1$WINDOW")));
    // The procedure has handled its opening events and waits for the user, so tests can act at
    // once.
    ASSERT_TRUE(settle());
  }

  template <typename Widget>
  Widget* field(std::string_view use) {
    return control<Widget>("P1$WINDOW", use);
  }

  FormRun run;
};

TEST_F(DesktopForm, TypingAndTabGoThroughThePicturesIntoTheVariables) {
  startForm();
  auto* name = field<QLineEdit>("?LOC:Name");
  auto* amount = field<QLineEdit>("?LOC:Amount");
  ASSERT_TRUE(name && amount);
  EXPECT_TRUE(name->hasFocus()) << "the first control that takes input has the focus";

  QTest::keyClicks(name, "acme yard");
  // Checked before Tab is pressed, so the capitals must come from the entry itself as the keys
  // arrive.
  EXPECT_EQ(name->text(), QStringLiteral("ACME YARD")) << "an upper-case entry turns what is typed to capitals";
  QTest::keyClick(name, Qt::Key_Tab);
  ASSERT_TRUE(settle());
  EXPECT_TRUE(amount->hasFocus()) << "Tab moves on to the next control that takes input";

  QTest::keyClicks(amount, "1234.5");
  QTest::keyClick(amount, Qt::Key_Tab);
  // Leaving the entry hands the text to the procedure's thread, so the formatted amount is back on
  // screen only after settling.
  ASSERT_TRUE(settle());
  EXPECT_EQ(amount->text(), QStringLiteral("1,234.50")) << "the runtime formats the amount by its picture";

  QTest::mouseClick(field<QPushButton>("?OK"), Qt::LeftButton);
  ASSERT_TRUE(waitFor([this] { return finished(); }));
  EXPECT_TRUE(run.okPressed);
  EXPECT_EQ(run.Name.clip(), "ACME YARD");
  // Compared as a decimal value: the thousands comma is part of the display and not of the
  // variable.
  EXPECT_EQ(run.Amount.value(), Decimal::parse("1234.50"));
}

TEST_F(DesktopForm, AnEntryThatItsPictureCannotReadIsRejectedAndShowsTheOldValue) {
  startForm();
  auto* name = field<QLineEdit>("?LOC:Name");
  auto* amount = field<QLineEdit>("?LOC:Amount");
  QTest::keyClick(name, Qt::Key_Tab);
  ASSERT_TRUE(settle());
  EXPECT_TRUE(amount->hasFocus());
  EXPECT_EQ(amount->selectedText(), amount->text()) << "an entry reached by Tab has its text selected";
  // The whole text is selected, so these keys replace the amount shown. The 12.5 accepted here is
  // the old value that the rejected typing must fall back to.
  QTest::keyClicks(amount, "12.5");
  QTest::keyClick(amount, Qt::Key_Tab);
  ASSERT_TRUE(settle());
  QTest::keyClick(field<QComboBox>("?LOC:Kind"), Qt::Key_Tab, Qt::ShiftModifier);
  ASSERT_TRUE(settle());
  ASSERT_TRUE(amount->hasFocus()) << "Shift+Tab goes back";
  QTest::keyClicks(amount, "twelve");
  // Read before Tab, because the entry goes back to its old value once it is left.
  EXPECT_EQ(amount->palette().color(QPalette::Text), QColor(Qt::red)) << "unreadable typing shows red";
  QTest::keyClick(amount, Qt::Key_Tab);
  ASSERT_TRUE(settle());
  // The rejected word is gone, and the 12.5 kept in the variable is shown again through its
  // picture with two decimals.
  EXPECT_EQ(amount->text(), QStringLiteral("12.50"));
  QTest::mouseClick(field<QPushButton>("?OK"), Qt::LeftButton);
  ASSERT_TRUE(waitFor([this] { return finished(); }));
  EXPECT_EQ(run.Amount.value(), Decimal::parse("12.5"));
}

// Letters the code page lacks are not kept as question marks: the typing is
// refused with a message that names them, and the field shows what it held.
TEST_F(DesktopForm, TypingTheCodePageCannotHoldIsRefusedWithAMessage) {
  startForm();
  auto* name = field<QLineEdit>("?LOC:Name");
  // Letters that no key of the test's keyboard gives, as a keyboard of
  // another language types them.
  for (QChar letter : QStringLiteral("\u0141\u00F3d\u017A")) {
    // The event carries only the letter as text, with no key code. sendEvent() delivers it before
    // returning, so an event on the stack is enough.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(letter));
    QApplication::sendEvent(name, &press);
  }
  QTest::keyClick(name, Qt::Key_Tab);
  QMessageBox* box = nullptr;
  // The name is refused when Tab leaves the entry, and the procedure then waits for an answer to
  // the message.
  ASSERT_TRUE(waitFor([&] { return (box = shownWidget<QMessageBox>("message")) != nullptr; }));
  EXPECT_TRUE(box->text().contains(QStringLiteral("U+0141"))) << box->text().toStdString();
  // The letter typed is U+00F3, but the entry turns it into the capital U+00D3, so that is the
  // code the message would have named.
  EXPECT_FALSE(box->text().contains(QStringLiteral("U+00D3"))) << "the code page has \u00D3";
  ASSERT_EQ(box->buttons().size(), 1);
  box->buttons().front()->click();
  ASSERT_TRUE(settle());
  EXPECT_EQ(name->text(), QString()) << "the field shows what it held";
  // The refusal must not leave the entry unusable: typing into it again and pressing OK has to
  // work as usual.
  name->setFocus();
  QTest::keyClicks(name, "north");
  QTest::mouseClick(field<QPushButton>("?OK"), Qt::LeftButton);
  ASSERT_TRUE(waitFor([this] { return finished(); }));
  EXPECT_EQ(run.Name.clip(), "NORTH");
}

TEST_F(DesktopForm, EnterInAnEntryPressesTheDefaultButtonAfterTakingTheTyping) {
  startForm();
  auto* name = field<QLineEdit>("?LOC:Name");
  QTest::keyClicks(name, "north");
  // There is no Tab before Enter, so finding "NORTH" in the variable shows that the typing was
  // accepted before the default button closed the form.
  QTest::keyClick(name, Qt::Key_Return);
  ASSERT_TRUE(waitFor([this] { return finished(); }));
  EXPECT_TRUE(run.okPressed);
  EXPECT_EQ(run.Name.clip(), "NORTH");
}

TEST_F(DesktopForm, CheckBoxesDropListsAndListRowsSetWhatTheProcedureReads) {
  startForm();
  QTest::mouseClick(field<QCheckBox>("?LOC:Active"), Qt::LeftButton);
  auto* kind = field<QComboBox>("?LOC:Kind");
  kind->setFocus();
  // Kind starts empty, so no item is chosen: the first Down reaches "Trade" and the second
  // "Progress".
  QTest::keyClick(kind, Qt::Key_Down);
  QTest::keyClick(kind, Qt::Key_Down);
  ASSERT_TRUE(settle());
  EXPECT_EQ(kind->currentText(), QStringLiteral("Progress"));
  EXPECT_TRUE(field<QCheckBox>("?LOC:Active")->isChecked());

  auto* list = field<QTreeView>("?LIST");
  QRect second = list->visualRect(list->model()->index(1, 0));
  // visualRect() is in the coordinates of the viewport, so the click goes to the viewport and not
  // to the list widget.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
  ASSERT_TRUE(settle());
  QTest::mouseClick(field<QPushButton>("?OK"), Qt::LeftButton);
  ASSERT_TRUE(waitFor([this] { return finished(); }));
  EXPECT_EQ(run.Active, 1);
  // The variable holds the code "P" while the box shows "Progress".
  EXPECT_EQ(run.Kind.clip(), "P");
  // Model row 1 is the second row, and CHOICE counts from 1.
  EXPECT_EQ(run.listChoice, 2);
}

TEST_F(DesktopForm, ListsShowTheRuntimesCellsColoursAndHeadings) {
  startForm();
  auto* list = field<QTreeView>("?LIST");
  QAbstractItemModel* model = list->model();
  ASSERT_EQ(model->rowCount(), 3);
  EXPECT_EQ(model->index(0, 0).data().toString(), QStringLiteral("Alpha Supply"));
  EXPECT_EQ(model->index(1, 1).data().toString(), QStringLiteral("1,234.50"));
  // The role may combine several alignment flags, so only the right-hand one is compared.
  EXPECT_EQ(model->index(0, 1).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight, Qt::AlignRight);
  // The procedure's colour function counts rows from 1 and colours the odd ones, so the model's
  // row 0 is its row 1 and green, and the model's row 1 is its row 2 and left at -1.
  EXPECT_EQ(model->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(0xC0, 0xFF, 0xC0));
  EXPECT_FALSE(model->index(1, 0).data(Qt::BackgroundRole).isValid()) << "-1 leaves the list's own colour";
  EXPECT_EQ(model->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Amount"));

  QHeaderView* header = list->header();
  // Five pixels into section 1, halfway down the heading. Qt counts sections from 0 and the
  // procedure from 1, so this press is reported as column 2.
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                    QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
  ASSERT_TRUE(settle());
  QTest::mouseClick(field<QPushButton>("?CANCEL"), Qt::LeftButton);
  ASSERT_TRUE(waitFor([this] { return finished(); }));
  EXPECT_EQ(run.headerColumn, 2);
  EXPECT_FALSE(run.okPressed);
}

TEST_F(DesktopForm, AlertedKeysReachTheProcedureAndOthersEditAsUsual) {
  startForm();
  auto* name = field<QLineEdit>("?LOC:Name");
  // The window alerts F2, so the key goes to the procedure and leaves the entry's text alone.
  QTest::keyClick(name, Qt::Key_F2);
  QTest::keyClicks(name, "ab");
  QTest::keyClick(name, Qt::Key_Left);  // not alerted: moves the caret
  QTest::keyClicks(name, "x");
  ASSERT_TRUE(settle());
  // The caret stood after "AB", Left put it before the "B", and the "x" went in there as a
  // capital.
  EXPECT_EQ(name->text(), QStringLiteral("AXB"));
  QTest::keyClick(name, Qt::Key_Escape);
  ASSERT_TRUE(waitFor([this] { return finished(); }));
  EXPECT_EQ(run.alertKeys, std::vector<int>{KeyCode::F2});
  EXPECT_FALSE(run.okPressed) << "Esc closes the window without OK";
  // The entry was never left by Tab or Enter, so its text stayed on screen and the variable is
  // still empty.
  EXPECT_EQ(run.Name.clip(), "") << "typing never accepted is not taken";
}

TEST_F(DesktopForm, TheCloseBoxAsksTheProcedureToClose) {
  startForm();
  // close() stands for the user's click on the close box. The procedure has to end its own accept
  // loop before the window can go.
  windowFor("P1$WINDOW")->close();
  ASSERT_TRUE(waitFor([this] { return finished(); }));
  EXPECT_FALSE(run.okPressed);
  // The procedure's thread may finish before the GUI thread has taken the window out of the
  // driver's list, so this waits instead of checking once.
  EXPECT_TRUE(waitFor([this] { return driver.windows().empty(); }));
}

}  // namespace
}  // namespace kv::desktop
