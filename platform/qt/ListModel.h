// The rows of a window's list as Qt's views read them: the cells as the
// runtime formatted them, each with its own text and background colour (and
// those it takes while its row is highlighted), and the icons that columns
// of icons= show for their values.
#pragma once

#include <QAbstractTableModel>
#include <QStyledItemDelegate>

#include <vector>

#include "platform/ui/Layout.h"
#include "platform/ui/WindowView.h"

namespace kv::desktop {

class ListModel : public QAbstractTableModel {
  Q_OBJECT
public:
  // The colours a cell takes while its row is the highlighted one (QColor;
  // none for the highlight's own).
  static constexpr int SelectedForegroundRole = Qt::UserRole + 1;
  static constexpr int SelectedBackgroundRole = Qt::UserRole + 2;

  explicit ListModel(std::vector<LayoutColumn> columns, QObject* parent = nullptr);

  // Takes the headings and rows the runtime shows now; rows that did not
  // change are left alone so that the user's place in the list stays.
  void show(const std::vector<std::string>& headings, const std::vector<ListRowView>& rows);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
  std::vector<LayoutColumn> columns_;
  std::vector<std::string> headings_;
  std::vector<ListRowView> rows_;
};

// Draws the highlighted row of a list in the colours its cells give for it.
class ListDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;

protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

// How a column's cells stand: L, C, R, or D (decimal, drawn as right).
Qt::Alignment columnAlignment(char align);

}  // namespace kv::desktop
