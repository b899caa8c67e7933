/*
 * Draws a table header in which neighbouring columns with the same group text share a heading
 * above their own. groupOf() finds the run of columns, sizeHint() makes room for the second row,
 * and paintSection() draws both halves.
 */
#include "platform/qt/GroupedHeader.h"

#include <QPainter>
#include <QStyleOptionHeader>

#include <algorithm>
#include <utility>

#include "platform/qt/SystemText.h"

namespace kv::desktop {

GroupedHeader::GroupedHeader(std::vector<std::string> groups, QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent), groups_(std::move(groups)) {}

bool GroupedHeader::grouped() const {
  return std::any_of(groups_.begin(), groups_.end(), [](const std::string& g) { return !g.empty(); });
}

const std::string& GroupedHeader::groupText(int section) const {
  static const std::string none;
  // Sections outside the list count as ungrouped, so the list may be shorter than the columns.
  return section >= 0 && section < static_cast<int>(groups_.size()) ? groups_[section] : none;
}

// Widens from the section to both sides while the text stays the same. With groups "", "A", "A",
// "B", section 2 gives first 1 and last 2; section 0 gives false and leaves the outputs alone.
bool GroupedHeader::groupOf(int section, QString& text, int& first, int& last) const {
  const std::string& group = groupText(section);
  if (group.empty()) return false;
  first = last = section;
  while (first > 0 && groupText(first - 1) == group) --first;
  while (last + 1 < count() && groupText(last + 1) == group) ++last;
  text = fromSystemText(group);
  return true;
}

QSize GroupedHeader::sizeHint() const {
  QSize size = QHeaderView::sizeHint();
  if (grouped()) size.setHeight(size.height() * 2);
  return size;
}

void GroupedHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
  QString text;
  int first = 0, last = 0;
  if (!groupOf(logicalIndex, text, first, last)) {
    QHeaderView::paintSection(painter, rect, logicalIndex);
    return;
  }
  const int half = rect.height() / 2;
  painter->save();
  // The column's own heading takes the lower half; a height of 41 gives the band 20 rows and the
  // heading 21.
  QHeaderView::paintSection(painter, rect.adjusted(0, half, 0, 0), logicalIndex);
  painter->restore();
  // The group's heading spans its shown columns; each of them draws it
  // whole, so that any one repainted alone shows it right.
  int left = rect.left(), right = rect.right();
  for (int section = first; section <= last; ++section) {
    if (isSectionHidden(section)) continue;
    const int x = sectionViewportPosition(section);
    left = std::min(left, x);
    // Edges are inclusive: a section at 100, 50 wide, ends at 149.
    right = std::max(right, x + sectionSize(section) - 1);
  }
  QStyleOptionHeader band;
  initStyleOption(&band);
  band.rect = QRect(QPoint(left, rect.top()), QPoint(right, rect.top() + half - 1));
  band.section = first;
  band.text = text;
  band.textAlignment = Qt::AlignCenter;
  band.position = QStyleOptionHeader::Middle;
  band.state |= QStyle::State_Raised;
  style()->drawControl(QStyle::CE_Header, &band, painter, this);
}

}  // namespace kv::desktop
