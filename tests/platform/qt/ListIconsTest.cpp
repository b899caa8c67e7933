// Lists whose columns show icons for their values: the model draws the icon
// the runtime picked for each cell, and the customer list of the demo
// company marks every customer with its attachment icon.
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeView>

#include "DemoCompany.h"
#include "DesktopFixture.h"
#include "platform/qt/Icons.h"
#include "platform/qt/ListModel.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Globals.h"

namespace kv::desktop {
namespace {

// Checks icon columns first on a bare ListModel with rows made by hand, then on the icons alone,
// and last in a real customer list opened by its procedure. The model tests read item roles: an
// icon column answers the decoration role and leaves the display role empty, while a text column
// does the reverse. The customer list needs the demo company's data and has to be closed again so
// that its procedure can finish.
std::vector<LayoutColumn> markAndName() {
  LayoutColumn mark;
  mark.field = "LOC:Mark";
  mark.icons = {"~attach.ico", "~checkoff.ico"};
  LayoutColumn name;
  name.heading = "Name";
  name.field = "LOC:Name";
  return {mark, name};
}

// Icons run parallel to cells, one entry per column; the empty second entry tells the model that
// the name has no icon.
ListRowView rowOf(std::string mark, std::string icon, std::string name) {
  ListRowView row;
  row.cells = {std::move(mark), std::move(name)};
  row.icons = {std::move(icon), ""};
  return row;
}

// The column is an icon column because its layout lists icons, not because a cell has one. That is
// why the second row, with value "0" and no icon, must still hide its number.
TEST(ListIcons, AColumnOfIconsShowsTheCellsIconInsteadOfItsNumber) {
  ListModel model(markAndName());
  model.show({}, {rowOf("1", "~attach.ico", "Acme"), rowOf("0", "", "Bolt")});
  QModelIndex marked = model.index(0, 0);
  EXPECT_FALSE(marked.data(Qt::DecorationRole).isNull());
  EXPECT_FALSE(marked.data(Qt::DecorationRole).value<QIcon>().isNull());
  EXPECT_TRUE(marked.data(Qt::DisplayRole).isNull()) << "the number stays behind the icon";
  EXPECT_TRUE(model.index(1, 0).data(Qt::DecorationRole).isNull()) << "a value without an icon shows none";
  EXPECT_TRUE(model.index(1, 0).data(Qt::DisplayRole).isNull());
  EXPECT_TRUE(model.index(0, 1).data(Qt::DecorationRole).isNull());
  EXPECT_EQ(model.index(0, 1).data(Qt::DisplayRole).toString(), QStringLiteral("Acme"));
}

TEST(ListIcons, ARowWhoseIconAloneChangedIsRedrawn) {
  ListModel model(markAndName());
  model.show({}, {rowOf("1", "~attach.ico", "Acme")});
  // The spy is attached after the first show, so it counts only what the second one signals.
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
  // Both cell texts stay the same, so a model that compared only texts would signal nothing and
  // leave the old icon on screen.
  model.show({}, {rowOf("1", "~checkoff.ico", "Acme")});
  EXPECT_EQ(changed.count(), 1);
  EXPECT_FALSE(model.index(0, 0).data(Qt::DecorationRole).isNull());
}

// The void mark of the invoice and receipt lists is drawn as a mark of its
// own, not as the letters an unknown icon gets.
TEST(ListIcons, TheVoidMarkIsDrawnAsAMarkOfItsOwn) {
  // The comparisons are made on rendered pixels at one fixed size, because two QIcon objects
  // cannot be compared by their looks.
  QImage voidMark = iconFor("~void.ico").pixmap(32, 32).toImage();
  ASSERT_FALSE(voidMark.isNull());
  EXPECT_EQ(voidMark, iconFor("void.ico").pixmap(32, 32).toImage()) << "the same mark as the legend";
  EXPECT_NE(voidMark, iconFor("voi.ico").pixmap(32, 32).toImage()) << "not the letter badge";
}

// The demo company lives as a member, so its data is there before the test body starts and stays
// until the body has ended.
class CustomerListIcons : public DesktopTest {
protected:
  DemoCompany company;
};

TEST_F(CustomerListIcons, EveryCustomerShowsItsAttachmentIcon) {
  if (!ProcedureRegistry::instance().find("BrowseARCust")) GTEST_SKIP() << "the customer list is not in the library yet";
  start([] {
    GLOBALREQUEST = 0;
    ProcedureRegistry::instance().find("BrowseARCust")->body();
  });
  WindowWidget* browse = windowFor("Customer Entry");
  ASSERT_NE(browse, nullptr);
  // The rows are read only once the window has settled; an earlier look could find the list still
  // unfilled.
  ASSERT_TRUE(settle());
  auto* list = qobject_cast<QTreeView*>(browse->controlWidget("?BROWSE:1"));
  ASSERT_NE(list, nullptr);
  // An empty list would let the loop below pass without checking a single customer.
  ASSERT_GT(list->model()->rowCount(), 0);
  for (int row = 0; row < list->model()->rowCount(); ++row) {
    QModelIndex mark = list->model()->index(row, 0);
    EXPECT_FALSE(mark.data(Qt::DecorationRole).isNull()) << "row " << row + 1;
    EXPECT_TRUE(mark.data(Qt::DisplayRole).isNull()) << "row " << row + 1;
  }
  // Closing by the window's own button ends the procedure, and the wait keeps the fixture from
  // being taken down while it still runs.
  QTest::mouseClick(qobject_cast<QPushButton*>(browse->controlWidget("?CLOSE")), Qt::LeftButton);
  ASSERT_TRUE(waitFor([this] { return finished(); }));
}

}  // namespace
}  // namespace kv::desktop
