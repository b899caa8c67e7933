// The ship-to list and form of the demo company driven through real widgets.
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeView>

#include "DemoCompany.h"
#include "DesktopFixture.h"
#include "platform/dictionary/ARSHIPTO.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/ui/Script.h"
#include "platform/ui/ScriptContext.h"

namespace kv::desktop {
namespace {

// Every test starts one procedure with startProcedure, works its window through QTest events and
// waits for finished() before it reads response, chosenName or the table. The two members are
// written only after the procedure's body has returned, so reading them earlier would give the
// initial values.
class ShipToDesktop : public DesktopTest {
protected:
  // Runs the procedure with the request, after the context steps of a
  // script (globals and fetched records), as the list that calls it would.
  void startProcedure(const char* name, int request, const char* context) {
    // The lambda copies the pointers, not the texts, so name and context must outlive the run. The
    // tests pass string literals, which do.
    start([this, name, request, context] {
      ApplyScriptContext(ParseScript(context));
      // Set after the context steps, so the request given here wins over one that a context step
      // might set.
      GLOBALREQUEST = static_cast<BYTE>(request);
      ProcedureRegistry::instance().find(name)->body();
      // The answer and the chosen name are copied as soon as the body returns, so the tests
      // compare these copies and not the live globals and record buffer.
      response = GLOBALRESPONSE;
      chosenName = ARS.Name.clip();
    });
  }

  DemoCompany company;
  int response = 0;
  std::string chosenName;
};

TEST_F(ShipToDesktop, AnAddressTypedIntoTheFormIsSavedAndDumped) {
  // Request 1 opens the form for a new record, which the window title checked below confirms. The
  // customer has to be fetched first, because the form runs in the context of the record its
  // caller holds.
  startProcedure("UpdateARShipTo", 1, "global REPORTFILTER \"AR\"\nfetch ARCUST KEYCUSTOMERID \"9\"");
  WindowWidget* form = windowFor("P23$QUICKWINDOW");
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(settle());
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Adding a Ship To Address"));
  auto* name = control<QLineEdit>("P23$QUICKWINDOW", "?ARS:Name");
  ASSERT_TRUE(name->hasFocus());
  QTest::keyClicks(name, "Riverside Yard");
  // Tab has to bring the focus to Address1, which is asserted before anything is typed there.
  QTest::keyClick(name, Qt::Key_Tab);
  ASSERT_TRUE(settle());
  auto* address = control<QLineEdit>("P23$QUICKWINDOW", "?ARS:Address1");
  ASSERT_TRUE(address->hasFocus());
  QTest::keyClicks(address, "12 Canal Street");
  // The address is still being edited when OK is clicked, so the dump also shows that OK accepts
  // the field in progress.
  QTest::mouseClick(control<QPushButton>("P23$QUICKWINDOW", "?OK"), Qt::LeftButton);
  ASSERT_TRUE(waitFor([this] { return finished(); }));
  EXPECT_EQ(response, 1);
  std::string dumped = company.dump("ARSHIPTO");
  // The tab in the searched text ties both values to one row, with the address in the column right
  // after the name.
  EXPECT_NE(dumped.find("Riverside Yard\t12 Canal Street"), std::string::npos) << dumped;
}

TEST_F(ShipToDesktop, ThePickListLeavesTheClickedAddressInTheBuffer) {
  // Request 4 opens the list for choosing a row rather than for upkeep, so the procedure ends with
  // the chosen record.
  startProcedure("BrowseARShipTo", 4, "global GLOBALREPORTLIMIT \"9\"");
  ASSERT_NE(windowFor("P498$QUICKWINDOW"), nullptr);
  ASSERT_TRUE(settle());
  auto* list = control<QTreeView>("P498$QUICKWINDOW", "?BROWSE:1");
  // The test clicks the row with index 1, so the demo company must supply at least two addresses.
  ASSERT_GE(list->model()->rowCount(), 2);
  // Read while the window is still open, since the list and its model need not outlive the
  // procedure.
  QString second = list->model()->index(1, 0).data().toString();
  // visualRect gives viewport coordinates, so the click goes to the viewport. Sent to the tree
  // view itself, it would be off by the header and the frame.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 0)).center());
  ASSERT_TRUE(settle());
  QTest::mouseClick(control<QPushButton>("P498$QUICKWINDOW", "?SELECT:2"), Qt::LeftButton);
  ASSERT_TRUE(waitFor([this] { return finished(); }));
  EXPECT_EQ(response, 1);
  // The first column shows the address name, so the text of the clicked row must equal the
  // ARS.Name left in the buffer.
  EXPECT_EQ(QString::fromStdString(chosenName), second);
}

TEST_F(ShipToDesktop, ADoubleClickOnARowChoosesIt) {
  startProcedure("BrowseARShipTo", 4, "global GLOBALREPORTLIMIT \"9\"");
  ASSERT_NE(windowFor("P498$QUICKWINDOW"), nullptr);
  ASSERT_TRUE(settle());
  auto* list = control<QTreeView>("P498$QUICKWINDOW", "?BROWSE:1");
  QPoint first = list->visualRect(list->model()->index(0, 0)).center();
  QString name = list->model()->index(0, 0).data().toString();
  // A double click is a click and a second press that the system marks double.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, first);
  // No button is pressed here: the double click alone has to end the procedure, with the same
  // response 1 that ?SELECT:2 gives.
  ASSERT_TRUE(waitFor([this] { return finished(); }));
  EXPECT_EQ(response, 1);
  EXPECT_EQ(QString::fromStdString(chosenName), name);
}

// The form moves with Enter and the arrows as with Tab, taking what was typed.
TEST_F(ShipToDesktop, EnterAndTheArrowsMoveThroughTheFormAcceptingTheTyping) {
  startProcedure("UpdateARShipTo", 1, "global REPORTFILTER \"AR\"\nfetch ARCUST KEYCUSTOMERID \"9\"");
  ASSERT_NE(windowFor("P23$QUICKWINDOW"), nullptr);
  ASSERT_TRUE(settle());
  auto* name = control<QLineEdit>("P23$QUICKWINDOW", "?ARS:Name");
  auto* address = control<QLineEdit>("P23$QUICKWINDOW", "?ARS:Address1");
  auto* address2 = control<QLineEdit>("P23$QUICKWINDOW", "?ARS:Address2");
  QTest::keyClicks(name, "Riverside Yard");
  // In a plain Qt dialog Return would press the default button and close the form with the address
  // still empty.
  QTest::keyClick(name, Qt::Key_Return);
  ASSERT_TRUE(settle());
  EXPECT_TRUE(address->hasFocus()) << "Enter moves on instead of pressing OK";
  QTest::keyClicks(address, "12 Canal Street");
  // Down leaves a field holding fresh typing, and Up later returns to it. The dump at the end
  // shows that the text survived both moves.
  QTest::keyClick(address, Qt::Key_Down);
  ASSERT_TRUE(settle());
  EXPECT_TRUE(address2->hasFocus());
  QTest::keyClick(address2, Qt::Key_Up);
  ASSERT_TRUE(settle());
  EXPECT_TRUE(address->hasFocus());
  QTest::mouseClick(control<QPushButton>("P23$QUICKWINDOW", "?OK"), Qt::LeftButton);
  ASSERT_TRUE(waitFor([this] { return finished(); }));
  EXPECT_EQ(response, 1);
  EXPECT_NE(company.dump("ARSHIPTO").find("Riverside Yard\t12 Canal Street"), std::string::npos);
}

// F7 checks the spelling of the form's texts in the spelling dialog.
TEST_F(ShipToDesktop, F7ShowsEachUnknownWordInTheSpellingDialog) {
  startProcedure("UpdateARShipTo", 1, "global REPORTFILTER \"AR\"\nfetch ARCUST KEYCUSTOMERID \"9\"");
  ASSERT_NE(windowFor("P23$QUICKWINDOW"), nullptr);
  ASSERT_TRUE(settle());
  auto* name = control<QLineEdit>("P23$QUICKWINDOW", "?ARS:Name");
  // Only the first word is misspelt, so the check should stop once.
  QTest::keyClicks(name, "Rivrside Yard");
  QTest::keyClick(name, Qt::Key_Tab);
  ASSERT_TRUE(settle());
  // The check takes the text of the control that has the focus.
  QTest::keyClick(control<QLineEdit>("P23$QUICKWINDOW", "?ARS:Address1"), Qt::Key_Tab, Qt::ShiftModifier);
  ASSERT_TRUE(settle());
  ASSERT_TRUE(name->hasFocus());
  QTest::keyClick(name, Qt::Key_F7);
  QDialog* spelling = nullptr;
  // The condition also stores the widget: waitFor repeats the lambda until the dialog is shown,
  // and spelling then points to it.
  ASSERT_TRUE(waitFor([&] { return (spelling = shownWidget<QDialog>("spelling")) != nullptr; }));
  auto* replacement = spelling->findChild<QLineEdit*>(QStringLiteral("replacement"));
  replacement->setText(QStringLiteral("Riverside"));
  QTest::mouseClick(spelling->findChild<QPushButton*>(QStringLiteral("replace")), Qt::LeftButton);
  QMessageBox* done = nullptr;
  // The closing message comes after a single replacement, which shows that "Yard" was not
  // questioned.
  ASSERT_TRUE(waitFor([&] { return (done = shownWidget<QMessageBox>("message")) != nullptr; }));
  EXPECT_EQ(done->text(), QStringLiteral("The spelling check is complete."));
  QTest::mouseClick(done->buttons().front(), Qt::LeftButton);
  ASSERT_TRUE(settle());
  EXPECT_EQ(name->text(), QStringLiteral("Riverside Yard"));
  // Cancel ends the form, so the procedure has returned before the fixture is torn down.
  QTest::mouseClick(control<QPushButton>("P23$QUICKWINDOW", "?CANCEL"), Qt::LeftButton);
  ASSERT_TRUE(waitFor([this] { return finished(); }));
}

// The form's edit popup acts on what the field shows and what of it is
// selected, typed but not yet accepted.
TEST_F(ShipToDesktop, CutFromTheEditPopupTakesTheSelectionTheUserSees) {
  startProcedure("UpdateARShipTo", 1, "global REPORTFILTER \"AR\"\nfetch ARCUST KEYCUSTOMERID \"9\"");
  ASSERT_NE(windowFor("P23$QUICKWINDOW"), nullptr);
  ASSERT_TRUE(settle());
  auto* name = control<QLineEdit>("P23$QUICKWINDOW", "?ARS:Name");
  QTest::keyClicks(name, "Riverside Yard");
  // Ten characters cover "Riverside" and the blank after it, so a cut leaves exactly "Yard".
  name->setSelection(0, 10);
  QTest::mouseClick(name, Qt::RightButton, {}, QPoint(5, name->height() / 2));
  QMenu* menu = nullptr;
  ASSERT_TRUE(waitFor([&] { return (menu = shownWidget<QMenu>("popup")) != nullptr; }));
  QList<QAction*> items = menu->actions();
  // The size is asserted before items[1] and items[2] are used: cut is the second entry and paste
  // the third.
  ASSERT_EQ(items.size(), 3);
  EXPECT_EQ(items[1]->text(), QStringLiteral("Cu&t"));
  EXPECT_FALSE(items[2]->isEnabled()) << "nothing on the clipboard to paste";
  // actionGeometry is in the menu's own coordinates, so the click can be sent straight to the
  // menu.
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(items[1]).center());
  ASSERT_TRUE(settle());
  EXPECT_EQ(name->text(), QStringLiteral("Yard"));
  // The selection ended in a blank, but the clipboard holds the word without it.
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Riverside"));
  QTest::mouseClick(control<QPushButton>("P23$QUICKWINDOW", "?CANCEL"), Qt::LeftButton);
  ASSERT_TRUE(waitFor([this] { return finished(); }));
}

}  // namespace
}  // namespace kv::desktop
