// The runtime's dialogs on screen: message boxes answered through their
// buttons, popup menus, and several procedures at once, one of them held up
// by a question while the others go on.
#include <QLineEdit>
#include <QMenu>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>

#include "DesktopFixture.h"
#include "platform/qt/Dialogs.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/Message.h"
#include "platform/ui/Events.h"
#include "platform/ui/UiSession.h"
#include "platform/ui/Window.h"

namespace kv::desktop {
namespace {

// In P2 the OK button is field 3, which its procedure waits for. P3 can be resized and starts at
// 160 by 80 units, the base for the sizes expected in the sizing test.
const LayoutRegistration dialogLayout{"desktop-dialog-test.txt", R"(
module "test$dialogs"
window "P2$WINDOW"
  title "Second Procedure"
  at _,_,160,50
  control 1 PROMPT "Note" at=8,8,_,_
  control 2 ENTRY "@s20" use=?LOC:Note var=STRING(20) at=50,8,100,10
  control 3 BUTTON "OK" use=?OK default at=100,30,50,14
end
window "P3$WINDOW"
  title "Sizable"
  attributes resize
  at _,_,160,80
  control 1 BUTTON "Close" use=?CLOSE at=100,60,50,14
end
)"};

// Looks once, without waiting, and ignores the "&" of access keys; nullptr when no button has the
// caption.
QPushButton* buttonCaptioned(QMessageBox* box, const QString& caption) {
  for (QAbstractButton* button : box->buttons()) {
    if (button->text().remove(QLatin1Char('&')) == caption) return qobject_cast<QPushButton*>(button);
  }
  return nullptr;
}

// Gives the visible box named "message", or nullptr when none shows within waitFor's default time.
QMessageBox* shownMessage() {
  QMessageBox* box = nullptr;
  waitFor([&] { return (box = shownWidget<QMessageBox>("message")) != nullptr; });
  return box;
}

using DesktopDialogs = DesktopTest;

TEST_F(DesktopDialogs, AMessageBoxIsAnsweredThroughItsButton) {
  int answer = 0;
  start([&] {
    // The "|" in the text becomes a line break on screen. The last argument names the default
    // button, here No.
    answer = MESSAGE("Delete this customer?|It cannot be undone.", "Confirm Delete", Icon::Question,
                     Button::YES | Button::NO, Button::NO);
  });
  QMessageBox* box = shownMessage();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->windowTitle(), QStringLiteral("Confirm Delete"));
  EXPECT_EQ(box->text(), QStringLiteral("Delete this customer?\nIt cannot be undone."));
  EXPECT_FALSE(box->iconPixmap().isNull());
  ASSERT_NE(box->defaultButton(), nullptr);
  EXPECT_EQ(box->defaultButton()->text(), QStringLiteral("No"));
  QTest::mouseClick(buttonCaptioned(box, QStringLiteral("Yes")), Qt::LeftButton);
  // The answer is written by the procedure's thread into this test's local variable, so it is read
  // only after the procedure has finished.
  ASSERT_TRUE(waitFor([this] { return finished(); }));
  EXPECT_EQ(answer, Button::YES);
}

// A file saved is told in a box that waits for nobody: the procedure goes on
// while it shows the path.
TEST_F(DesktopDialogs, AFileSavedIsToldWithItsPathWhileTheProcedureGoesOn) {
  start([] { TellFileSaved("The PDF file", "/home/dana/Documents/Aging - All Customers.pdf"); });
  // Waiting for the end of the procedure before looking for the box proves that nobody had to
  // answer it.
  ASSERT_TRUE(waitFor([this] { return finished(); })) << "the procedure did not wait for the box";
  QMessageBox* box = nullptr;
  // This box is named "notice", so shownMessage(), which looks for "message", would not find it.
  ASSERT_TRUE(waitFor([&] { return (box = shownWidget<QMessageBox>("notice")) != nullptr; }));
  EXPECT_EQ(box->windowTitle(), QStringLiteral("File Saved"));
  EXPECT_EQ(box->text(), QStringLiteral("The PDF file is saved as:\n/home/dana/Documents/Aging - All Customers.pdf"));
  EXPECT_NE(buttonCaptioned(box, QStringLiteral("Open Folder")), nullptr);
  // No procedure waits for this box, so the test removes it; otherwise it would stay among the
  // top-level widgets for the tests that follow.
  delete box;
}

// A short message under a longer caption is wide enough for the caption,
// which a narrow box would cut off in its title bar ("Process Comple").
TEST_F(DesktopDialogs, AMessageBoxIsWideEnoughForItsCaption) {
  MessageRequest request;
  request.text = "Done.";
  request.caption = "The Merge Process Is Complete";
  request.icon = "Asterisk";
  // Built directly, with no procedure and no parent, so the unique_ptr is the box's only owner.
  std::unique_ptr<QMessageBox> box(makeMessageBox(request, nullptr));
  // The caption is measured in bold, and the box must leave 60 pixels beyond that width.
  QFont bold = box->font();
  bold.setBold(true);
  EXPECT_GE(box->sizeHint().width(), QFontMetrics(bold).horizontalAdvance(box->windowTitle()) + 60);
}

// One message, what the user presses, and the code or position the procedure must receive.
struct ButtonCase {
  MessageRequest request;
  const char* pressed;   // a caption, or "Esc"
  int answer;
};

TEST_F(DesktopDialogs, ButtonsAnswerTheirCodesOrPositionsAndEscTheCancelButton) {
  // A defaultButton of 0 names no default; the buttons are a sum of Button flags.
  auto standard = [](int buttons, int defaultButton) {
    MessageRequest r;
    r.text = "Save changes?";
    r.buttons = buttons;
    r.defaultButton = defaultButton;
    return r;
  };
  // Custom captions are divided by "|" and answer by position instead of by code.
  auto custom = [](const char* captions) {
    MessageRequest r;
    r.text = "Post the draw?";
    r.customButtons = captions;
    return r;
  };
  // Esc answers Cancel where there is one. With Yes and No it answers No, even when Yes is the
  // default, and a lone OK answers OK. Custom buttons count from 1, so "Undo" in "&Finish|&Undo"
  // answers 2.
  const ButtonCase cases[] = {
      {standard(Button::YES | Button::NO | Button::CANCEL, 0), "Cancel", Button::CANCEL},
      {standard(Button::YES | Button::NO | Button::CANCEL, 0), "Esc", Button::CANCEL},
      {standard(Button::YES | Button::NO, Button::YES), "Esc", Button::NO},
      {standard(Button::RETRY | Button::CANCEL, 0), "Retry", Button::RETRY},
      {standard(Button::OK, 0), "Esc", Button::OK},
      {custom("&Finish|&Undo"), "Undo", 2},
      {custom("&Yes|&No|&Ignore"), "Ignore", 3},
  };
  for (const ButtonCase& c : cases) {
    int answer = 0;
    start([&] { answer = ShowMessage(c.request); });
    QMessageBox* box = shownMessage();
    ASSERT_NE(box, nullptr);
    // Made a std::string so that the characters are compared and not the pointers.
    if (std::string(c.pressed) == "Esc") {
      QTest::keyClick(box, Qt::Key_Escape);
    } else {
      QPushButton* button = buttonCaptioned(box, QString::fromLatin1(c.pressed));
      ASSERT_NE(button, nullptr) << c.pressed;
      QTest::mouseClick(button, Qt::LeftButton);
    }
    // The procedure holds references to answer and c, so it must end before the loop goes on to
    // the next case.
    ASSERT_TRUE(waitFor([this] { return finished(); }));
    EXPECT_EQ(answer, c.answer) << c.request.text << " " << c.pressed;
    // Turns the events once more before the next case, because shownMessage() accepts any visible
    // box named "message".
    QCoreApplication::processEvents();
  }
}

TEST_F(DesktopDialogs, APopupMenuAnswersTheChosenItemCountingNoSeparators) {
  // Starts at -1, a value that can be told from a position and from the 0 of a menu closed without
  // a choice.
  int choice = -1;
  start([&] { choice = POPUP("~&Copy|Cu&t|-|&Paste"); });
  QMenu* menu = nullptr;
  ASSERT_TRUE(waitFor([&] { return (menu = shownWidget<QMenu>("popup")) != nullptr; }));
  QList<QAction*> actions = menu->actions();
  ASSERT_EQ(actions.size(), 4);
  EXPECT_FALSE(actions[0]->isEnabled()) << "\"~\" greys an item";
  EXPECT_TRUE(actions[2]->isSeparator());
  // The fourth action is Paste. Copy counts as 1 although it is greyed, Cut as 2, the separator
  // not at all, so the answer is 3.
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(actions[3]).center());
  ASSERT_TRUE(waitFor([this] { return finished(); }));
  EXPECT_EQ(choice, 3);
}

TEST_F(DesktopDialogs, APopupMenuClosedUnchosenAnswersNothing) {
  int choice = -1;
  start([&] { choice = POPUP("&Copy|&Paste"); });
  QMenu* menu = nullptr;
  ASSERT_TRUE(waitFor([&] { return (menu = shownWidget<QMenu>("popup")) != nullptr; }));
  QTest::keyClick(menu, Qt::Key_Escape);
  ASSERT_TRUE(waitFor([this] { return finished(); }));
  // The change from -1 to 0 shows that POPUP returned, and with nothing chosen.
  EXPECT_EQ(choice, 0);
}

TEST_F(DesktopDialogs, AProcedureHeldByAQuestionDoesNotHoldUpAnother) {
  int firstAnswer = 0;
  bool secondDone = false;
  start([&] { firstAnswer = MESSAGE("Recalculate every balance?", "Question", Icon::Question, Button::YES | Button::NO); });
  QMessageBox* box = shownMessage();
  ASSERT_NE(box, nullptr);
  // The second procedure binds this variable by reference, so it is declared outside the thread's
  // body and outlives it.
  STRING<20> note;
  start([&] {
    Bindings names;
    names.bindVariable("LOC:Note", note);
    Window w("test$dialogs", "P2$WINDOW");
    w.open(&names);
    while (w.accept()) {
      if (w.event() == Event::Accepted && w.field() == 3) w.post(Event::CloseWindow);
    }
    secondDone = true;
  });
  auto* entry = control<QLineEdit>("P2$WINDOW", "?LOC:Note");
  ASSERT_NE(entry, nullptr);
  // The driver must count as settled although the first procedure's question is still open.
  ASSERT_TRUE(waitFor([this] { return driver.settled(); }));
  QTest::keyClicks(entry, "called back");
  QTest::mouseClick(control<QPushButton>("P2$WINDOW", "?OK"), Qt::LeftButton);
  // finished() would need both procedures to end, and the first is still held by its question.
  ASSERT_TRUE(waitFor([&] { return secondDone; }));
  EXPECT_EQ(note.clip(), "called back");
  EXPECT_TRUE(box->isVisible()) << "the first procedure still waits for its answer";
  // Still the initial 0: the first MESSAGE has not returned while the second procedure ran from
  // start to end.
  EXPECT_EQ(firstAnswer, 0);
  QTest::mouseClick(buttonCaptioned(box, QStringLiteral("No")), Qt::LeftButton);
  ASSERT_TRUE(waitFor([this] { return finished(); }));
  EXPECT_EQ(firstAnswer, Button::NO);
}

TEST_F(DesktopDialogs, AWindowTheUserSizesTellsTheProcedureItsSizeInUnits) {
  // Zero stands for "no Sized event yet", which the wait below relies on.
  int width = 0, height = 0;
  start([&] {
    Window w("test$dialogs", "P3$WINDOW");
    w.open();
    while (w.accept()) {
      if (w.event() == Event::Sized) {
        width = w.width;
        height = w.height;
      }
      if (w.event() == Event::Accepted) w.post(Event::CloseWindow);
    }
  });
  WindowWidget* window = windowFor("P3$WINDOW");
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(settle());
  // The button's parent is the client area, whose size is what the procedure is told, without the
  // rest of the window.
  QWidget* client = window->controlWidget(1)->parentWidget();
  // Adds 40 by 20 units, turned into pixels, to the outer size. The client area started at 160 by
  // 80 units, so it should become 200 by 100.
  window->resize(window->width() + window->units().x(40), window->height() + window->units().y(20));
  ASSERT_TRUE(waitFor([&] { return width != 0; }));
  EXPECT_EQ(client->width(), window->units().x(200));
  // Pixels turned back into units may be off by rounding, so one unit either way is accepted.
  EXPECT_NEAR(width, 200, 1);
  EXPECT_NEAR(height, 100, 1);
  QTest::mouseClick(control<QPushButton>("P3$WINDOW", "?CLOSE"), Qt::LeftButton);
  ASSERT_TRUE(waitFor([this] { return finished(); }));
}

TEST_F(DesktopDialogs, AWindowOpenedWhileTheApplicationClosesDownClosesToo) {
  int answer = -1;
  bool toldToCloseDown = false;
  // The order matters: the procedure is held by the question when the close-down comes, and opens
  // its window only afterwards. That late window must be told to close too, or its accept loop
  // would never end.
  start([&] {
    answer = MESSAGE("Print the statements now?", "Question", Icon::Question, Button::YES | Button::NO, Button::NO);
    Window w("test$dialogs", "P3$WINDOW");
    w.open();
    while (w.accept()) toldToCloseDown = toldToCloseDown || w.event() == Event::CloseDown;
  });
  // The close-down must find the question open, so its box is waited for first.
  ASSERT_NE(shownMessage(), nullptr);
  driver.closeDown();
  // Three seconds in place of the default ten, so a window that hangs is reported sooner; TearDown
  // then closes down what is left.
  EXPECT_TRUE(waitFor([this] { return finished(); }, 3000)) << "the window opened after the close-down still waits";
  EXPECT_EQ(answer, Button::NO) << "the question takes its default answer";
  EXPECT_TRUE(toldToCloseDown);
}

}  // namespace
}  // namespace kv::desktop
