// The heading row of a list whose layout groups columns under a heading of
// their own (group=): such a heading stands over its columns' headings,
// which take the lower half of the row; a column of no group keeps the
// whole height.
#pragma once

#include <QHeaderView>

#include <string>
#include <vector>

namespace kv::desktop {

class GroupedHeader : public QHeaderView {
public:
  // `groups` holds each column's group heading, empty for none.
  GroupedHeader(std::vector<std::string> groups, QWidget* parent);

  // Whether any column has a group heading.
  bool grouped() const;
  // The group heading's text over a column, and the first and last column
  // (logical) of its group; false for a column of no group.
  bool groupOf(int section, QString& text, int& first, int& last) const;
  // Twice the height of one heading when the columns are grouped.
  QSize sizeHint() const override;

protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
  const std::string& groupText(int section) const;

  std::vector<std::string> groups_;
};

}  // namespace kv::desktop
