// The highlighted row of a list in the colours its cells give for it, and
// the headings that group columns: drawn by the desktop's own list widgets.
#include <QApplication>
#include <QImage>
#include <QTreeView>

#include <gtest/gtest.h>

#include "platform/qt/GroupedHeader.h"
#include "platform/qt/ListModel.h"
#include "platform/qt/SystemText.h"

namespace kv::desktop {
namespace {

std::vector<LayoutColumn> columns(std::vector<std::string> groups) {
  std::vector<LayoutColumn> list;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    LayoutColumn c;
    c.heading = "Column " + std::to_string(i + 1);
    c.field = "LOC:C" + std::to_string(i + 1);
    c.group = groups[i];
    list.push_back(c);
  }
  return list;
}

// Two rows; the first turns `selectedText` on `selectedFill` when highlighted.
std::vector<ListRowView> rows(long selectedText, long selectedFill) {
  ListRowView first;
  first.cells = {"010", "Excavation"};
  first.foreground = {0x008000, 0x008000};
  first.background = {-1, -1};
  first.selectedForeground = {selectedText, selectedText};
  first.selectedBackground = {selectedFill, selectedFill};
  ListRowView second = first;
  second.cells = {"020", "Asphalt paving"};
  second.selectedForeground = second.selectedBackground = {-1, -1};
  return {first, second};
}

TEST(ListColours, TheModelGivesEachCellsHighlightColours) {
  ListModel model(columns({"", ""}));
  model.show({}, rows(0x00FF00, 0x800000));
  EXPECT_EQ(model.index(0, 1).data(ListModel::SelectedForegroundRole).value<QColor>(), QColor(0, 255, 0));
  EXPECT_EQ(model.index(0, 0).data(ListModel::SelectedBackgroundRole).value<QColor>(), QColor(0, 0, 128));
  EXPECT_FALSE(model.index(1, 0).data(ListModel::SelectedForegroundRole).isValid()) << "the highlight's own";
  EXPECT_EQ(model.index(0, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(0, 128, 0));
}

// A picture of the list: the highlighted row is filled with its cells'
// selected background, where the other row keeps the window's.
TEST(ListColours, TheHighlightedRowIsDrawnInItsSelectedBackground) {
  QTreeView list;
  list.setAttribute(Qt::WA_DontShowOnScreen);
  list.setRootIsDecorated(false);
  list.setSelectionBehavior(QAbstractItemView::SelectRows);
  auto* model = new ListModel(columns({"", ""}), &list);
  list.setModel(model);
  list.setItemDelegate(new ListDelegate(&list));
  model->show({}, rows(0x00FF00, 0x800000));
  list.resize(300, 160);
  list.show();
  list.setCurrentIndex(model->index(0, 0));
  QApplication::processEvents();
  QImage picture = list.viewport()->grab().toImage();
  QRect highlighted = list.visualRect(model->index(0, 1));
  QRect other = list.visualRect(model->index(1, 1));
  QPoint inside(highlighted.right() - 4, highlighted.center().y());
  EXPECT_EQ(QColor(picture.pixel(inside)), QColor(0, 0, 128));
  EXPECT_NE(QColor(picture.pixel(QPoint(other.right() - 4, other.center().y()))), QColor(0, 0, 128));
}

// Grouped columns: the heading row is twice as high, and a group spans
// exactly its neighbouring columns.
TEST(ListColours, AGroupHeadingSpansItsColumns) {
  QTreeView list;
  auto* header = new GroupedHeader({"", "Estimated", "Estimated", "Unit"}, &list);
  list.setHeader(header);
  auto* model = new ListModel(columns({"", "Estimated", "Estimated", "Unit"}), &list);
  list.setModel(model);
  QString text;
  int first = 0, last = 0;
  EXPECT_FALSE(header->groupOf(0, text, first, last));
  ASSERT_TRUE(header->groupOf(2, text, first, last));
  EXPECT_EQ(text, QStringLiteral("Estimated"));
  EXPECT_EQ(first, 1);
  EXPECT_EQ(last, 2);
  ASSERT_TRUE(header->groupOf(3, text, first, last));
  EXPECT_EQ(first, 3);
  EXPECT_EQ(last, 3);

  QTreeView plain;
  auto* single = new GroupedHeader({"", ""}, &plain);
  plain.setHeader(single);
  plain.setModel(new ListModel(columns({"", ""}), &plain));
  EXPECT_FALSE(single->grouped());
  EXPECT_EQ(header->sizeHint().height(), 2 * single->sizeHint().height());
}

}  // namespace
}  // namespace kv::desktop
