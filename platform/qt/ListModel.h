// The rows of a window's list as Qt's views read them: the cells as the
// runtime formatted them, each with its own text and background colour, and
// the icons that columns of icons= show for their values.
#pragma once

#include <QAbstractTableModel>

#include <vector>

#include "platform/ui/Layout.h"
#include "platform/ui/WindowView.h"

namespace kv::desktop {

class ListModel : public QAbstractTableModel {
  Q_OBJECT
public:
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

// How a column's cells stand: L, C, R, or D (decimal, drawn as right).
Qt::Alignment columnAlignment(char align);

}  // namespace kv::desktop
