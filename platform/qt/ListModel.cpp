/*
 * Holds a copy of the list's rows and answers the view's questions about them role by role. show
 * compares new rows with the copy and signals only what differs, and the view then reads the
 * changed cells back through data. ListDelegate asks for two extra roles to recolour the
 * highlighted row.
 */
#include "platform/qt/ListModel.h"

#include <QFont>

#include "platform/qt/Icons.h"
#include "platform/qt/SystemText.h"
#include "platform/runtime/Strings.h"

namespace kv::desktop {

namespace {

// Decides whether show repaints a row, so a field that data comes to use has to be compared here
// too, or its changes would stay unseen.
bool sameRow(const ListRowView& a, const ListRowView& b) {
  return a.cells == b.cells && a.icons == b.icons && a.foreground == b.foreground && a.background == b.background &&
         a.weight == b.weight && a.selectedForeground == b.selectedForeground &&
         a.selectedBackground == b.selectedBackground;
}

// An icon column holds the icon's file name.
bool namesIcon(const std::string& cell) {
  std::string name = UPPER(TRIM(cell));
  // More than four characters means that a bare ".ico" does not count as a name.
  return name.size() > 4 && name.ends_with(".ICO");
}

// Backgrounds darker than this take light text.
constexpr int darkBackground = 110;

// A row may carry fewer entries than there are columns; the missing ones read as no icon, and in
// colourAt as -1.
std::string iconAt(const ListRowView& row, int column) {
  return column < static_cast<int>(row.icons.size()) ? row.icons[column] : std::string();
}

long colourAt(const std::vector<long>& colours, int column) {
  return column < static_cast<int>(colours.size()) ? colours[column] : -1;
}

}  // namespace

Qt::Alignment columnAlignment(char align) {
  switch (align) {
    case 'R':
    case 'D': return Qt::AlignRight | Qt::AlignVCenter;
    case 'C': return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

ListModel::ListModel(std::vector<LayoutColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns)) {
  for (const LayoutColumn& column : columns_) headings_.push_back(column.heading);
}

// Empty headings keep the present ones. A different number of rows resets the model, which costs
// the view its selection; with an equal number rows are compared by position, so one row removed
// and another added shows as changes in place.
void ListModel::show(const std::vector<std::string>& headings, const std::vector<ListRowView>& rows) {
  if (!headings.empty() && headings != headings_) {
    headings_ = headings;
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
  }
  if (rows.size() != rows_.size()) {
    beginResetModel();
    rows_ = rows;
    endResetModel();
    return;
  }
  for (std::size_t row = 0; row < rows.size(); ++row) {
    if (sameRow(rows[row], rows_[row])) continue;
    // Stored before the signal, because views may read the new values while it is being sent.
    rows_[row] = rows[row];
    int r = static_cast<int>(row);
    emit dataChanged(index(r, 0), index(r, columnCount() - 1));
  }
}

int ListModel::rowCount(const QModelIndex& parent) const {
  // A valid parent is a cell, and cells of a flat table have no children.
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant ListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= static_cast<int>(rows_.size())) return {};
  const ListRowView& row = rows_[index.row()];
  int column = index.column();
  const std::string cell = column < static_cast<int>(row.cells.size()) ? row.cells[column] : std::string();
  // A column of icons= shows its values as icons only; a column marked icon
  // shows the icon its cell names.
  bool valuesAsIcons = !columns_[column].icons.empty();
  // In a column marked icon, a cell that names no .ico file leaves this empty and is shown as
  // text. In a column of icons= the text stays hidden even when the row gives no icon.
  std::string icon = valuesAsIcons ? iconAt(row, column) : columns_[column].icon && namesIcon(cell) ? cell : std::string();
  switch (role) {
    case Qt::DisplayRole:
      return valuesAsIcons || !icon.empty() ? QVariant() : QVariant(fromSystemText(TRIM(cell)));
    case Qt::DecorationRole: return icon.empty() ? QVariant() : QVariant(iconFor(icon));
    case Qt::TextAlignmentRole: return QVariant(columnAlignment(columns_[column].align));
    case Qt::ForegroundRole: {
      QColor colour = fromWindowsColor(colourAt(row.foreground, column));
      if (colour.isValid()) return colour;
      // Default text on a dark background of the procedure's is drawn light,
      // so that the row stays legible.
      QColor background = fromWindowsColor(colourAt(row.background, column));
      // Lightness runs from 0 to 255 as the mean of the strongest and weakest channel: navy (0, 0,
      // 128) gives 64 and takes white text. A text colour given by the row has already been
      // returned above.
      if (background.isValid() && background.lightness() < darkBackground) return QColor(Qt::white);
      return {};
    }
    case Qt::FontRole: {
      int weight = column < static_cast<int>(row.weight.size()) ? row.weight[column] : -1;
      if (weight < 0) return {};
      QFont font;
      // Windows weights put normal at 400 and bold at 700, so 600 is still drawn plain.
      font.setBold(weight >= 700);
      return font;
    }
    case Qt::BackgroundRole: {
      QColor colour = fromWindowsColor(colourAt(row.background, column));
      return colour.isValid() ? QVariant(colour) : QVariant();
    }
    case SelectedForegroundRole: {
      QColor colour = fromWindowsColor(colourAt(row.selectedForeground, column));
      return colour.isValid() ? QVariant(colour) : QVariant();
    }
    case SelectedBackgroundRole: {
      QColor colour = fromWindowsColor(colourAt(row.selectedBackground, column));
      return colour.isValid() ? QVariant(colour) : QVariant();
    }
    default: return {};
  }
}

void ListDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
  // The base class fills in the option first; the row's colours are then laid over its palette. A
  // colour that is not given leaves the highlight's own in place.
  QStyledItemDelegate::initStyleOption(option, index);
  if (!(option->state & QStyle::State_Selected)) return;
  // The highlight's colours stand in the palette the style draws it from,
  // for the focused list and the one without focus alike.
  QVariant text = index.data(ListModel::SelectedForegroundRole);
  QVariant fill = index.data(ListModel::SelectedBackgroundRole);
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    if (text.isValid()) option->palette.setColor(group, QPalette::HighlightedText, text.value<QColor>());
    if (fill.isValid()) option->palette.setColor(group, QPalette::Highlight, fill.value<QColor>());
  }
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Vertical headers get nothing, and neither does a column beyond the last heading.
  if (orientation != Qt::Horizontal || section < 0 || section >= static_cast<int>(headings_.size())) return {};
  if (role == Qt::DisplayRole) return fromSystemText(headings_[section]);
  if (role == Qt::TextAlignmentRole) return QVariant(columnAlignment(columns_[section].align));
  return {};
}

}  // namespace kv::desktop
