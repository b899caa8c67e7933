/*
 * Builds Qt widgets from a window layout once, then carries state both ways between them and the
 * runtime. present() lays a view from the runtime on the widgets, while signals and filtered
 * events become actions handed to sink_. items_ finds a control's widget by its number, and
 * owners_ finds the number from a watched object or menu action. presenting_ keeps changes made by
 * present() from being reported as the user's. Typed text stays in its widget until commitTyping
 * sends it, ahead of the action that made it due.
 */
#include "platform/qt/WindowWidget.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "platform/qt/ControlWidgets.h"
#include "platform/qt/RichTextBox.h"
#include "platform/qt/GroupedHeader.h"
#include "platform/qt/Icons.h"
#include "platform/qt/KeyCodes.h"
#include "platform/qt/ListModel.h"
#include "platform/qt/SystemText.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Keys.h"

namespace kv::desktop {

namespace {

// Room around the controls of a window whose layout gives no size.
constexpr int marginUnits = 4;

// Controls that can hold typing not yet sent. send() commits these before another control's
// action, and a prompt may pass its access key to them.
bool isInput(ControlType type) {
  switch (type) {
    case ControlType::Entry:
    case ControlType::Spin:
    case ControlType::Combo:
    case ControlType::DropCombo:
    case ControlType::Text:
    case ControlType::Rtf:
      return true;
    default:
      return false;
  }
}

// Kinds that stackContainers puts beneath the rest. Their controls are siblings of theirs, not
// children, so stacking order alone decides what is drawn on top.
bool isContainer(ControlType type) {
  switch (type) {
    case ControlType::Sheet:
    case ControlType::Group:
    case ControlType::Option:
    case ControlType::Panel:
    case ControlType::Box:
    case ControlType::Region:
      return true;
    default:
      return false;
  }
}

// Numbers show right-aligned and without the blanks that pad them to width.
bool isNumberPicture(std::string_view picture) {
  // The "@" is optional: "@n10.2" and "n10.2" are both number pictures.
  if (!picture.empty() && picture.front() == '@') picture.remove_prefix(1);
  return !picture.empty() && (picture.front() == 'n' || picture.front() == 'N');
}

bool isTextPicture(std::string_view picture) {
  if (!picture.empty() && picture.front() == '@') picture.remove_prefix(1);
  return !picture.empty() && (picture.front() == 's' || picture.front() == 'S');
}

// The width of a text picture: "@s40" -> 40; 0 for other pictures.
int textPictureWidth(std::string_view picture) {
  if (!isTextPicture(picture)) return 0;
  std::string digits;
  // Skips "@s" or "s" and reads digits up to the first other character. A bare "@s" has none and
  // gives 0, which leaves an entry without a limit of its own.
  for (char c : picture.substr(picture.front() == '@' ? 2 : 1)) {
    if (c < '0' || c > '9') break;
    digits += c;
  }
  return digits.empty() ? 0 : std::stoi(digits);
}

// What an input shows of the runtime's text.
std::string displayText(const ControlView& view) {
  // These two never look at the picture, so text that merely sits beside a number picture is not
  // trimmed like a number.
  if (view.type == ControlType::Text || view.type == ControlType::Rtf) return CLIP(view.text);
  return isNumberPicture(view.picture) ? TRIM(view.text) : CLIP(view.text);
}

// A QPlainTextEdit gives its lines back separated by a single "\n". Bringing the runtime's text to
// the same form lets applyText compare the two and leave an equal box untouched.
QString multiLine(const std::string& text) {
  QString shown = fromSystemText(text);
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return shown;
}

// Expects lines separated by "\n" alone, as toPlainText() gives them; a text already holding
// "\r\n" would get a second "\r".
QString withCarriageReturns(const QString& text) {
  QString lines = text;
  lines.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return lines;
}

// For the state that travels beside a key or click, in code page 1252. typedLines is the UTF-8
// counterpart for text that is being committed.
std::string systemLines(const QString& text) { return toSystemText(withCarriageReturns(text)); }

std::string typedLines(const QString& text) { return withCarriageReturns(text).toStdString(); }

// Finds the single-line editor inside an entry, a spin or an editable combo. Null for the other
// widgets, among them a drop list, so callers also use it to ask whether there is such an editor
// at all.
QLineEdit* lineEditOf(QWidget* widget) {
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit;
  if (auto* spin = qobject_cast<SpinEdit*>(widget)) return spin->editor();
  if (auto* combo = qobject_cast<QComboBox*>(widget)) return combo->lineEdit();
  return nullptr;
}

// Ctrl+C, X, V, A, Z and Y, which every text control takes for itself.
bool isEditingShortcut(int key) {
  // Everything above the low byte must be exactly Ctrl. With a further modifier held, the key no
  // longer counts as an editing shortcut and forwardsKey may pass it to the runtime.
  if ((key & ~0xFF) != KeyCode::Ctrl) return false;
  switch (key & 0xFF) {
    case 'A':
    case 'C':
    case 'V':
    case 'X':
    case 'Y':
    case 'Z':
      return true;
    default:
      return false;
  }
}

// The width alone decides; a control with a width but no height counts as sized.
bool sizeGiven(const LayoutControl& control) { return control.width.has_value(); }

// The widths the procedure gives a list's columns: a width of 0 hides the
// column. Applied only when the procedure changed them, so that a column
// the user widened keeps its width.
void applyColumnWidths(QTreeView* list, const std::vector<int>& widths, const WindowUnits& units) {
  QVariantList wanted;
  for (int width : widths) wanted << width;
  // The widths last applied are kept on the list itself. A list that has had none compares equal
  // to an empty vector, so a procedure that gives no widths leaves the layout's columns as they
  // are.
  if (list->property("kvColumnWidths").toList() == wanted) return;
  list->setProperty("kvColumnWidths", wanted);
  for (std::size_t i = 0; i < widths.size(); ++i) {
    int column = static_cast<int>(i);
    // Any width other than 0 shows the column again, but a negative one leaves its size alone.
    list->header()->setSectionHidden(column, widths[i] == 0);
    if (widths[i] > 0) list->header()->resizeSection(column, units.x(widths[i]));
  }
}

}  // namespace

// units_ is measured from font_, so font_ has to be initialised first, and that follows the order
// in which the class declares them. Widgets get their layout's captions here and the runtime's
// state with the first present().
WindowWidget::WindowWidget(const LayoutDefinition& layout, QWidget* parent)
    : QWidget(parent, Qt::Window),
      layout_(layout),
      font_(fontFor(layout.font, defaultWindowFont())),
      units_(font_) {
  setFont(font_);
  setWindowTitle(fromSystemText(layout.title));
  if (!layout.icon.empty()) setWindowIcon(iconFor(layout.icon));
  setAttribute(Qt::WA_DeleteOnClose, false);
  build();
}

// ---- building ----

void WindowWidget::build() {
  // The column stacks the menu bar, the toolbar if there is one, and the client area that holds
  // the other controls. Items are created in layout order, and buddies and stacking are settled
  // once items_ is complete.
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // The toolbar is looked for ahead of the main loop, because it must exist before parentFor is
  // asked where a control goes.
  for (const LayoutControl& c : layout_.controls) {
    if (c.type == ControlType::Toolbar) toolbarNumber_ = c.number;
  }
  buildMenus();
  if (menuBar_) column->setMenuBar(menuBar_);
  if (toolbarNumber_) {
    toolbar_ = new QWidget(this);
    toolbar_->setObjectName(QStringLiteral("toolbar"));
    toolbar_->setAutoFillBackground(true);
    column->addWidget(toolbar_);
  }
  client_ = new QWidget(this);
  column->addWidget(client_);

  int right = 0, bottom = 0, toolbarBottom = 0;
  for (const LayoutControl& c : layout_.controls) {
    if (c.type == ControlType::Menu || c.type == ControlType::Item || c.type == ControlType::Toolbar) continue;
    Item item;
    // Points into layout_.controls, so that list must not be changed or reallocated while the
    // window lives.
    item.layout = &c;
    if (c.type == ControlType::Tab) {
      // A tab needs its sheet to have been made already. A tab listed before its sheet, or without
      // one, gets no widget and is passed over by present().
      auto found = items_.find(c.parent);
      auto* sheet = found != items_.end() ? qobject_cast<QTabWidget*>(found->second.widget) : nullptr;
      if (!sheet) continue;
      // The page itself stays empty. Controls that belong to a tab are placed on the client area
      // above the sheet, and present() shows or hides them one by one.
      item.widget = new QWidget(sheet);
      sheet->addTab(item.widget, fromSystemText(c.text));
    } else {
      item.widget = makeWidget(c, parentFor(c));
      if (c.font.given()) item.widget->setFont(fontFor(c.font, font_));
      item.widget->setObjectName(QString::fromStdString(c.use.empty() ? "control" + std::to_string(c.number) : c.use));
    }
    auto [placed, inserted] = items_.emplace(c.number, std::move(item));
    // Connects the stored item, as the local one has been moved from.
    connectSignals(placed->second);
    // Extents are in window units. What the layout leaves out counts as 0, so a control without a
    // width reaches no further than its x.
    int extentX = c.x.value_or(0) + c.width.value_or(0);
    int extentY = c.y.value_or(0) + c.height.value_or(0);
    // Toolbar controls are measured apart: they set the toolbar's height and must not enlarge the
    // client area.
    if (c.parent == toolbarNumber_ && toolbarNumber_) toolbarBottom = std::max(toolbarBottom, extentY);
    else {
      right = std::max(right, extentX);
      bottom = std::max(bottom, extentY);
    }
  }
  if (toolbar_) toolbar_->setFixedHeight(units_.y(toolbarBottom + 2));
  // For a layout without a size, a rightmost control at 100 that is 60 wide gives 164 units.
  int width = layout_.width.value_or(right + marginUnits);
  int height = layout_.height.value_or(bottom + marginUnits);
  // The size both sides currently agree on, in units. applySize and sendSize compare with it and
  // act only on a difference.
  unitsShown_ = QSize(width, height);
  resizable_ = layout_.attributes.count("resize") > 0;
  if (resizable_) {
    client_->setMinimumSize(units_.x(width) / 3, units_.y(height) / 3);
    // resize() below sets the whole widget, while the layout's size is that of the client area, so
    // menu bar and toolbar are added.
    int chrome = (menuBar_ ? menuBar_->sizeHint().height() : 0) + (toolbar_ ? toolbar_->height() : 0);
    resize(units_.x(width), units_.y(height) + chrome);
    resizing_ = new QTimer(this);
    resizing_->setSingleShot(true);
    // Each resize event restarts the timer, so dragging the frame sends one size once it has
    // rested for 120 ms, not one for every step.
    resizing_->setInterval(120);
    connect(resizing_, &QTimer::timeout, this, &WindowWidget::sendSize);
  } else {
    client_->setFixedSize(units_.x(width), units_.y(height));
    // Here the client area is fixed and the outer window follows from the layout, so no chrome has
    // to be added.
    column->setSizeConstraint(QLayout::SetFixedSize);
  }
  placeLabelsBuddies();
  stackContainers();
}

// Groups, options, sheets and tabs are never parents here, so their controls are placed in client
// coordinates. Testing toolbar_ first keeps a parent of 0 from matching a toolbar number of 0.
QWidget* WindowWidget::parentFor(const LayoutControl& control) {
  if (toolbar_ && control.parent == toolbarNumber_) return toolbar_;
  return client_;
}

// Creates the widget with what the layout fixes for good; captions, values and positions are
// renewed by applyControl. connectSignals and applyControl cast by control type to the classes
// chosen here without checking, so a different class for a type must be changed in all three.
QWidget* WindowWidget::makeWidget(const LayoutControl& c, QWidget* parent) {
  QString caption = fromSystemText(c.text);
  switch (c.type) {
    case ControlType::Prompt:
    case ControlType::SString:
    case ControlType::String: {
      // For a String the layout's text is its picture, not a caption, so the label stays empty
      // until a value is shown.
      auto* label = new QLabel(c.type == ControlType::String ? QString() : caption, parent);
      // QLabel detects rich text by itself, and a value such as "<b>x</b>" would otherwise lose
      // its tags and turn bold.
      if (c.type != ControlType::Prompt) label->setTextFormat(Qt::PlainText);
      if (c.has("right") || (c.type == ControlType::String && isNumberPicture(c.text))) {
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      } else if (c.has("center")) {
        label->setAlignment(Qt::AlignCenter);
      } else {
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
      }
      // A prompt laid out two lines high or more is a paragraph: it wraps.
      if (c.type == ControlType::Prompt && c.height.value_or(0) >= 20) {
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      }
      QColor colour = fromWindowsColor(c.font.color);
      if (colour.isValid()) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, colour);
        label->setPalette(palette);
      }
      return label;
    }
    case ControlType::Entry: {
      auto* edit = new QLineEdit(parent);
      if (int width = textPictureWidth(c.text)) edit->setMaxLength(width);
      if (isNumberPicture(c.text) || c.has("right")) edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      if (c.has("password")) edit->setEchoMode(QLineEdit::Password);
      // Qt's own edit menu is switched off because eventFilter sends the right click to the
      // runtime.
      edit->setContextMenuPolicy(Qt::NoContextMenu);
      return edit;
    }
    case ControlType::Button: {
      auto* button = new QPushButton(caption, parent);
      // Enter is forwarded to the runtime as a key, so a button does not become the default just
      // by having the focus.
      button->setAutoDefault(false);
      button->setDefault(c.has("default"));
      button->setFocusPolicy(Qt::StrongFocus);
      return button;
    }
    case ControlType::Check: return new QCheckBox(caption, parent);
    case ControlType::Radio: {
      auto* radio = new QRadioButton(caption, parent);
      // The runtime decides which radio of an option is on.
      radio->setAutoExclusive(false);
      return radio;
    }
    case ControlType::Option:
    case ControlType::Group: {
      auto* group = new QGroupBox(caption, parent);
      group->setFocusPolicy(Qt::NoFocus);
      // The caption stands on the frame's top line, where the layout puts
      // the frame's top, not above it.
      group->setStyleSheet(QStringLiteral(
          "QGroupBox { border: 1px solid palette(mid); border-radius: 2px; margin-top: 0.55em; }"
          "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: 6px; padding: 0 2px; }"));
      return group;
    }
    case ControlType::Panel: {
      auto* panel = new QFrame(parent);
      panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
      return panel;
    }
    case ControlType::List: {
      auto* list = new QTreeView(parent);
      std::vector<std::string> groups;
      for (const LayoutColumn& column : c.columns) groups.push_back(column.group);
      auto* header = new GroupedHeader(std::move(groups), list);
      header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
      list->setHeader(header);
      auto* model = new ListModel(c.columns, list);
      // Setting the model also creates the selection model that connectSignals connects to.
      // Setting another one later would silently cut that connection.
      list->setModel(model);
      list->setItemDelegate(new ListDelegate(list));
      list->setRootIsDecorated(false);
      list->setItemsExpandable(false);
      list->setUniformRowHeights(true);
      list->setAllColumnsShowFocus(true);
      list->setSelectionBehavior(QAbstractItemView::SelectRows);
      list->setSelectionMode(QAbstractItemView::SingleSelection);
      list->setEditTriggers(QAbstractItemView::NoEditTriggers);
      list->setContextMenuPolicy(Qt::NoContextMenu);
      // A header handed to a tree view is not clickable by itself, and without this sectionClicked
      // would never report a click.
      list->header()->setSectionsClickable(true);
      list->header()->setStretchLastSection(true);
      list->header()->setSectionsMovable(false);
      // The sections exist once the model is set, so the widths cannot be given any earlier.
      for (std::size_t i = 0; i < c.columns.size(); ++i) {
        list->header()->resizeSection(static_cast<int>(i), units_.x(c.columns[i].width));
      }
      return list;
    }
    case ControlType::DropList:
    case ControlType::Combo:
    case ControlType::DropCombo: {
      auto* combo = new QComboBox(parent);
      // Must come before lineEdit() is asked for: the editor exists only in an editable combo, and
      // a drop list has none.
      combo->setEditable(c.type != ControlType::DropList);
      if (combo->lineEdit()) combo->lineEdit()->setContextMenuPolicy(Qt::NoContextMenu);
      return combo;
    }
    case ControlType::Spin: {
      auto* spin = new SpinEdit(c.text, c.range, parent);
      spin->editor()->setContextMenuPolicy(Qt::NoContextMenu);
      return spin;
    }
    case ControlType::Text: {
      auto* text = new QPlainTextEdit(parent);
      text->setTabChangesFocus(true);
      text->setContextMenuPolicy(Qt::NoContextMenu);
      return text;
    }
    case ControlType::Rtf:
      return new RichTextBox(parent);
    case ControlType::Sheet: {
      auto* sheet = new QTabWidget(parent);
      if (c.has("wizard") || c.has("nosheet")) {
        // Remembered on the sheet, because applyControl sets the visibility of the headings anew
        // with each view and must not bring these back.
        sheet->setProperty("kvNoHeadings", true);
        sheet->tabBar()->hide();
      }
      return sheet;
    }
    case ControlType::Progress: {
      auto* bar = new QProgressBar(parent);
      // Matches the positions describeWindow works out, which are already percentages.
      bar->setRange(0, 100);
      bar->setTextVisible(false);
      return bar;
    }
    case ControlType::Image: {
      auto* image = new QLabel(parent);
      image->setAlignment(Qt::AlignCenter);
      return image;
    }
    case ControlType::Box:
      return new ShapeWidget(ShapeWidget::Shape::Box, fromWindowsColor(c.color), fromWindowsColor(c.fill), parent);
    case ControlType::Ellipse:
      return new ShapeWidget(ShapeWidget::Shape::Ellipse, fromWindowsColor(c.color), fromWindowsColor(c.fill), parent);
    case ControlType::Line:
      return new ShapeWidget(ShapeWidget::Shape::Line, fromWindowsColor(c.color), {}, parent);
    case ControlType::Region: {
      auto* region = new QWidget(parent);
      // A region covers other controls without taking their clicks.
      region->setAttribute(Qt::WA_TransparentForMouseEvents);
      return region;
    }
    default: {
      // A kind drawn by a kit of its own (custom controls): its place is shown.
      auto* frame = new QFrame(parent);
      frame->setFrameStyle(QFrame::Box | QFrame::Plain);
      return frame;
    }
  }
}

// Goes through the layout once, so a menu must be listed before what belongs to it; anything whose
// parent is not known yet lands on the menu bar itself. The bar is created with the first menu or
// item, and menuBar_ stays null when there is none.
void WindowWidget::buildMenus() {
  std::map<int, QMenu*> menus;
  for (const LayoutControl& c : layout_.controls) {
    if (c.type != ControlType::Menu && c.type != ControlType::Item) continue;
    if (!menuBar_) menuBar_ = new QMenuBar(this);
    auto parentMenu = menus.find(c.parent);
    QString caption = fromSystemText(c.text);
    if (c.type == ControlType::Menu) {
      menus[c.number] = parentMenu != menus.end() ? parentMenu->second->addMenu(caption) : menuBar_->addMenu(caption);
      continue;
    }
    QAction* action = nullptr;
    bool separator = c.text.empty() || c.text == "-" || c.has("separator");
    if (parentMenu == menus.end()) {
      action = menuBar_->addAction(caption);
    } else if (separator) {
      action = parentMenu->second->addSeparator();
    } else {
      action = parentMenu->second->addAction(caption);
    }
    if (!c.icon.empty()) action->setIcon(iconFor(c.icon));
    int number = c.number;
    // Separators get an action but no signal, so they can never press anything.
    if (!separator) connect(action, &QAction::triggered, this, [this, number] { send({UserAction::Kind::Press, number}); });
    // Menu items have no entry in items_; present() finds their actions through this one to hide
    // or disable them.
    owners_[action] = c.number;
  }
}

// Both steps are needed: the filter delivers the events, and eventFilter ignores an object it
// finds no owner for. One control may have several watched objects, such as a list and its
// viewport.
void WindowWidget::watch(QWidget* widget, int control) {
  owners_[widget] = control;
  widget->installEventFilter(this);
}

// Takes an item already stored in items_. The handlers capture the control's number instead of the
// item and report rows, columns and tabs counted from 1, as the runtime does.
void WindowWidget::connectSignals(Item& item) {
  const LayoutControl& c = *item.layout;
  int number = c.number;
  QWidget* widget = item.widget;
  watch(widget, number);
  using Kind = UserAction::Kind;
  switch (c.type) {
    case ControlType::Button:
      connect(static_cast<QPushButton*>(widget), &QPushButton::clicked, this, [this, number] { send({Kind::Press, number}); });
      break;
    case ControlType::Check:
      // clicked comes from the user alone, whereas toggled would also fire when present() sets the
      // check mark.
      connect(static_cast<QCheckBox*>(widget), &QCheckBox::clicked, this,
              [this, number](bool on) { send({on ? Kind::Check : Kind::Uncheck, number}); });
      break;
    case ControlType::Radio:
      connect(static_cast<QRadioButton*>(widget), &QRadioButton::clicked, this, [this, number] { send({Kind::Press, number}); });
      break;
    case ControlType::List: {
      auto* list = static_cast<QTreeView*>(widget);
      // Keys reach the list itself but mouse presses reach its viewport, so both are watched.
      watch(list->viewport(), number);
      // Covers rows reached by keyboard. presenting_ keeps out the row that applyControl makes
      // current, and the mouse test keeps a click from being sent twice.
      connect(list->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
              [this, number](const QModelIndex& current) {
                // A row chosen by the mouse is sent when the press is told,
                // with the column it hit.
                if (presenting_ || !current.isValid() || (QApplication::mouseButtons() & Qt::LeftButton)) return;
                UserAction select{Kind::Select, number};
                select.row = current.row() + 1;
                send(select);
              });
      // Unlike the row change above, this also reports a press on the row that is already current.
      // A press on the first row's third column is sent as row 1, column 3.
      connect(list, &QTreeView::pressed, this, [this, number](const QModelIndex& hit) {
        if (presenting_ || !hit.isValid() || !(QApplication::mouseButtons() & Qt::LeftButton)) return;
        UserAction select{Kind::Select, number};
        select.row = hit.row() + 1;
        select.column = hit.column() + 1;
        send(select);
      });
      connect(list, &QTreeView::doubleClicked, this, [this, number] { sendKey(number, KeyCode::MouseLeft2); });
      connect(list->header(), &QHeaderView::sectionClicked, this, [this, number](int section) {
        UserAction header{Kind::Header, number};
        header.row = section + 1;
        // Ctrl adds the column to those the list sorts by.
        if (QApplication::keyboardModifiers() & Qt::ControlModifier) header.key = KeyCode::Ctrl;
        send(header);
      });
      break;
    }
    case ControlType::DropList:
    case ControlType::Combo:
    case ControlType::DropCombo: {
      auto* combo = static_cast<QComboBox*>(widget);
      // In an editable combo the inner editor gets the typing and the clicks, not the combo.
      if (combo->lineEdit()) watch(combo->lineEdit(), number);
      connect(combo, &QComboBox::activated, this, [this, number, combo](int index) {
        // The choice has replaced whatever was typed, so leaving the combo later must not commit
        // that text as typing.
        if (combo->lineEdit()) combo->lineEdit()->setModified(false);
        UserAction select{Kind::Select, number};
        select.row = index + 1;
        send(select);
      });
      break;
    }
    case ControlType::Spin:
      watch(static_cast<SpinEdit*>(widget)->editor(), number);
      break;
    case ControlType::Text:
      watch(static_cast<QPlainTextEdit*>(widget)->viewport(), number);
      break;
    case ControlType::Rtf:
      watch(static_cast<RichTextBox*>(widget)->viewport(), number);
      break;
    case ControlType::Sheet: {
      auto* sheet = static_cast<QTabWidget*>(widget);
      // tabBarClicked is used because currentChanged would also fire when applyControl switches
      // the tab. The index is -1 for a click beside the tabs.
      connect(sheet, &QTabWidget::tabBarClicked, this, [this, number](int index) {
        if (index < 0) return;
        UserAction select{Kind::Select, number};
        select.row = index + 1;
        send(select);
      });
      break;
    }
    default:
      break;
  }
  if (QLineEdit* edit = lineEditOf(widget)) {
    const LayoutControl* layout = item.layout;
    // textEdited does not fire for setText, so writing the capitals back below does not call this
    // handler again.
    connect(edit, &QLineEdit::textEdited, this, [edit, layout](const QString& text) {
      // Capitals as they are typed, where the control turns text to capitals.
      if (layout->has("upper") && text != text.toUpper()) {
        // setText moves the caret to the end and clears the modified flag, and both are put back.
        // Typing "d" after the B of "ABC" gives "ABdC" with the caret at 3, which becomes "ABDC"
        // with the caret still at 3. Without the flag commitTyping would see nothing to send.
        int caret = edit->cursorPosition();
        edit->setText(text.toUpper());
        edit->setModified(true);
        edit->setCursorPosition(caret);
      }
      // A number, date or time that its picture cannot read shows red.
      std::string picture = layout->type == ControlType::Entry || layout->type == ControlType::Spin ? layout->text : "";
      // Combos come here with an empty picture and text pictures take anything, so neither turns
      // red. The text is read from the editor again, since it may just have been capitalised.
      bool readable = picture.empty() || isTextPicture(picture) ||
                      ParseEntry(toSystemText(edit->text()), picture).has_value();
      QPalette palette = edit->palette();
      palette.setColor(QPalette::Text, readable ? QApplication::palette().color(QPalette::Text) : QColor(Qt::red));
      edit->setPalette(palette);
    });
  }
}

// A prompt's access key moves to the control after it. A prompt with no
// control to move to has no access key: its "&&" reads "&".
void WindowWidget::placeLabelsBuddies() {
  // Looks onward from each prompt and passes over buttons only. Prompt, button, entry gives the
  // entry; prompt, radio, entry gives nothing, because the radio ends the search.
  for (auto it = items_.begin(); it != items_.end(); ++it) {
    if (it->second.layout->type != ControlType::Prompt) continue;
    auto* label = qobject_cast<QLabel*>(it->second.widget);
    for (auto next = std::next(it); next != items_.end(); ++next) {
      if (isInput(next->second.layout->type) || next->second.layout->type == ControlType::List ||
          next->second.layout->type == ControlType::DropList || next->second.layout->type == ControlType::Check) {
        label->setBuddy(next->second.widget);
        break;
      }
      if (next->second.layout->type != ControlType::Button) break;
    }
    if (!label->buddy()) label->setText(PromptText(label->text(), false));
  }
}

// With an access key the caption goes unchanged to QLabel, which underlines the letter itself.
// Without one the markers are resolved here.
QString PromptText(const QString& caption, bool hasAccessKey) {
  if (hasAccessKey) return caption;
  QString shown;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    // Skips the marker and keeps the character after it: "&Name" gives "Name" and "A && B" gives
    // "A & B". An ampersand at the very end has nothing to mark and stays.
    if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) ++i;
    shown += caption[i];
  }
  return shown;
}

// Frames and sheets lie under the controls drawn on them.
void WindowWidget::stackContainers() {
  // lower() puts a widget beneath all its siblings, so going backwards leaves the first container
  // lowest. A sheet followed by a group on it ends up under the group.
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    if (isContainer(it->second.layout->type)) it->second.widget->lower();
  }
}

// ---- showing the runtime's state ----

void WindowWidget::present(const ShownWindow& shown, bool userAhead) {
  // Held until the end of the method, so that the signals, focus changes and resizing caused here
  // are not sent back as the user's actions. An early return in between would leave the window
  // mute.
  presenting_ = true;
  // Kept after this call, as forwardsKey reads the alerted keys from it and applyControl the
  // progress positions.
  shown_ = shown;
  const WindowView& view = shown_.view;
  setWindowTitle(fromSystemText(view.title));
  applySize(view);
  for (const ControlView& control : view.controls) {
    if (control.type == ControlType::Item) {
      // An item is not in items_, so its action is searched for among the owners by number.
      for (auto& [object, number] : owners_) {
        if (number != control.number) continue;
        if (auto* action = qobject_cast<QAction*>(const_cast<QObject*>(object))) {
          action->setVisible(!control.hidden);
          action->setEnabled(!control.disabled);
        }
      }
      continue;
    }
    auto found = items_.find(control.number);
    // Controls that got no widget of their own, such as menus and the toolbar, are passed over.
    if (found == items_.end()) continue;
    applyControl(found->second, control, view.visible(control));
  }
  // A view the user has already acted beyond must not pull the focus back.
  if (!userAhead) applyFocus(view.focus);
  presenting_ = false;
}

// Brings one widget to the state in the view. Much of it compares before it sets, because setting
// an equal value can still move a caret, drop a selection or scroll a list.
void WindowWidget::applyControl(Item& item, const ControlView& view, bool visible) {
  QWidget* widget = item.widget;
  if (view.type == ControlType::Tab) {
    // QTabWidget keeps its pages in an inner stacked widget, so the sheet is the page's
    // grandparent.
    if (auto* sheet = qobject_cast<QTabWidget*>(widget->parentWidget()->parentWidget())) {
      int index = sheet->indexOf(widget);
      if (index >= 0) {
        sheet->setTabText(index, fromSystemText(view.text));
        sheet->setTabVisible(index, !view.hidden);
        sheet->setTabEnabled(index, !view.disabled);
      }
    }
    // Place and visibility of a page are managed by the tab widget, so the general steps below
    // must not touch them.
    return;
  }
  // Done before the contents, as the icon and image sizes below are taken from the widget's size.
  // Captions without a width are placed once more at the end, when their new text is in.
  applyGeometry(item, view);
  widget->setVisible(visible);
  widget->setEnabled(!view.disabled);
  // A button that shows only its icon says what it does.
  QString tip = fromSystemText(view.tip);
  if (tip.isEmpty() && view.type == ControlType::Button && view.text.empty()) tip = iconTip(view.icon);
  widget->setToolTip(tip);
  QString caption = fromSystemText(view.text);
  switch (view.type) {
    case ControlType::Prompt:
    case ControlType::SString: {
      auto* label = static_cast<QLabel*>(widget);
      QString shown = view.type == ControlType::Prompt ? PromptText(caption, label->buddy() != nullptr) : caption;
      if (label->text() != shown) label->setText(shown);
      break;
    }
    case ControlType::String: {
      auto* label = static_cast<QLabel*>(widget);
      QString shown = fromSystemText(displayText(view));
      if (label->text() != shown) label->setText(shown);
      break;
    }
    case ControlType::Button: {
      auto* button = static_cast<QPushButton*>(widget);
      if (button->text() != caption) button->setText(caption);
      QIcon icon = iconFor(view.icon);
      button->setIcon(icon);
      // Leaves 3 pixels on either side, with the icon between 8 and 16: a button 12 pixels high
      // gets 8, one of 20 gets 14, one of 30 gets 16.
      int side = std::max(8, std::min(widget->width(), widget->height()) - 6);
      button->setIconSize(QSize(std::min(side, 16), std::min(side, 16)));
      break;
    }
    case ControlType::Check:
    case ControlType::Radio: {
      auto* button = static_cast<QAbstractButton*>(widget);
      if (button->text() != caption) button->setText(caption);
      button->setChecked(view.checked);
      break;
    }
    case ControlType::Option:
    case ControlType::Group:
      static_cast<QGroupBox*>(widget)->setTitle(caption);
      break;
    case ControlType::Entry:
    case ControlType::Spin:
    case ControlType::Text:
    case ControlType::Rtf:
      applyText(item, view);
      break;
    case ControlType::List: {
      auto* list = static_cast<QTreeView*>(widget);
      // The rows go in first, since the selection below is checked against the new row count.
      static_cast<ListModel*>(list->model())->show(view.headings, view.rows);
      applyColumnWidths(list, view.columnWidths, units_);
      int wanted = view.selected - 1;
      // A selection of 0 becomes -1 and leaves the current row alone. When the row is already
      // current nothing is set, so the list does not scroll under the user.
      if (wanted >= 0 && wanted < list->model()->rowCount() && list->currentIndex().row() != wanted) {
        list->setCurrentIndex(list->model()->index(wanted, 0));
        list->scrollTo(list->currentIndex());
      }
      break;
    }
    case ControlType::DropList:
    case ControlType::Combo:
    case ControlType::DropCombo: {
      auto* combo = static_cast<QComboBox*>(widget);
      QStringList choices;
      for (const std::string& choice : view.choices) choices << fromSystemText(choice);
      QStringList current;
      for (int i = 0; i < combo->count(); ++i) current << combo->itemText(i);
      // clear() drops the current choice and an editor's text, so the list is refilled only when
      // the choices differ.
      if (current != choices) {
        combo->clear();
        combo->addItems(choices);
      }
      if (combo->isEditable()) {
        // An editable combo shows its text, whichever choice is selected; a drop list goes by the
        // selected number, where 0 becomes -1 and shows nothing.
        applyText(item, view);
      } else if (combo->currentIndex() != view.selected - 1) {
        combo->setCurrentIndex(view.selected - 1);
      }
      break;
    }
    case ControlType::Sheet: {
      auto* sheet = static_cast<QTabWidget*>(widget);
      // The runtime counts the sheet's visible and hidden tabs alike.
      int shown = WindowView::shownTab(view) - 1;
      if (sheet->currentIndex() != shown) sheet->setCurrentIndex(shown);
      // A procedure may switch a sheet to the wizard style, which shows no headings.
      sheet->tabBar()->setVisible(!view.wizard && !sheet->property("kvNoHeadings").toBool());
      break;
    }
    case ControlType::Progress: {
      // A bar that describeWindow gave no position, for instance one without a variable, stands at
      // 0.
      auto found = shown_.progress.find(view.number);
      static_cast<QProgressBar*>(widget)->setValue(found != shown_.progress.end() ? found->second : 0);
      break;
    }
    case ControlType::Image: {
      auto* image = static_cast<QLabel*>(widget);
      QIcon icon = iconFor(view.icon.empty() ? view.text : view.icon);
      // The icon is drawn as a square of the shorter side, and never below 1 pixel.
      int side = std::max(1, std::min(widget->width(), widget->height()));
      image->setPixmap(icon.isNull() ? QPixmap() : icon.pixmap(side, side));
      break;
    }
    default:
      break;
  }
  // A caption without a size of its own that a procedure changed ("Next
  // Available Invoice Number (1042)") takes the room its new text needs.
  if (!sizeGiven(*item.layout) && takesCaptionWidth(view.type)) applyGeometry(item, view);
}

bool WindowWidget::takesCaptionWidth(ControlType type) {
  return type == ControlType::Prompt || type == ControlType::SString || type == ControlType::Check ||
         type == ControlType::Radio || type == ControlType::Button;
}

// Turns the view's units into pixels. The width taken from sizeHint() is that of the text the
// widget holds at the moment, so a new caption has to be set before this is called for it.
void WindowWidget::applyGeometry(Item& item, const ControlView& view) {
  QRect area = units_.rect(view.x, view.y, view.width, view.height);
  // A caption without a size of its own takes what its text needs, as the
  // runtime sizes it with the window's own font.
  if (!sizeGiven(*item.layout) && takesCaptionWidth(view.type)) area.setWidth(item.widget->sizeHint().width());
  if (item.widget->geometry() != area) item.widget->setGeometry(area);
}

// shownText is the runtime's text as last written here, not what the widget holds now.
// commitTyping clears textKnown so that the runtime's answer is always written: if "5x" is typed
// over "5" and the runtime answers "5" again, the field goes back to "5" although the runtime's
// text has not changed.
void WindowWidget::applyText(Item& item, const ControlView& view) {
  std::string text = displayText(view);
  // What the runtime shows unchanged since last time leaves the user's
  // typing alone; a change of its own replaces it.
  if (item.textKnown && text == item.shownText) return;
  item.shownText = text;
  item.textKnown = true;
  if (auto* rich = qobject_cast<RichTextBox*>(item.widget)) {
    // The text the user's typing came back as keeps the box as it is.
    if (rich->rtf() == text) rich->takeAsShown(text);
    else rich->showRtf(text);
    rich->setReadOnly(view.readOnly);
    return;
  }
  if (auto* box = qobject_cast<QPlainTextEdit*>(item.widget)) {
    QString shown = multiLine(text);
    // setPlainText moves the caret to the start and forgets the undo steps, so an equal text is
    // not set again.
    if (box->toPlainText() != shown) box->setPlainText(shown);
    // Text from the runtime is not typing; with the flag left on, commitTyping would send it back.
    box->document()->setModified(false);
    box->setReadOnly(view.readOnly);
    return;
  }
  if (QLineEdit* edit = lineEditOf(item.widget)) {
    QString shown = fromSystemText(text);
    if (edit->text() != shown) edit->setText(shown);
    edit->setModified(false);
    // Takes away the red that unreadable typing may have left.
    edit->setPalette(QApplication::palette());
    edit->setReadOnly(view.readOnly);
  }
}

// runtimeFocus_ is the control the runtime was last known to have the focus on, whether it came
// from a view or from a FocusIn event. When a view names the same control again, the widgets are
// left as they are.
void WindowWidget::applyFocus(int control) {
  if (control == runtimeFocus_) return;
  // The control left keeps no selection on show.
  if (QWidget* left = controlWidget(runtimeFocus_)) {
    if (QLineEdit* edit = lineEditOf(left)) edit->deselect();
  }
  runtimeFocus_ = control;
  QWidget* widget = controlWidget(control);
  // Runs after the controls have been shown and enabled, so this judges their new state. A control
  // without a widget, such as 0, takes no focus.
  if (!widget || widget->hasFocus() || !widget->isVisible() || !widget->isEnabled()) return;
  widget->setFocus(Qt::OtherFocusReason);
  if (QLineEdit* edit = lineEditOf(widget)) edit->selectAll();
}

// Follows a size the procedure set. A view that repeats the known size does nothing, and a size of
// 0 or less is ignored.
void WindowWidget::applySize(const WindowView& view) {
  QSize wanted(view.width, view.height);
  if (!resizable_ || wanted == unitsShown_ || view.width <= 0 || view.height <= 0) return;
  unitsShown_ = wanted;
  // Whatever the window has beyond the client area, measured as it stands now.
  int chrome = height() - client_->height();
  resize(units_.x(view.width), units_.y(view.height) + chrome);
}

// ---- what the user does ----

void WindowWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // resizing_ is null in a window of fixed size. Sizes set by present() or before the window shows
  // are not the user's.
  if (resizing_ && !presenting_ && isVisible()) resizing_->start();
}

// Turns pixels back into units: 600 pixels at 1.5 per unit are 400. A drag too small to change the
// rounded units sends nothing.
void WindowWidget::sendSize() {
  QSize units(static_cast<int>(std::lround(client_->width() / units_.pixelsAcross())),
              static_cast<int>(std::lround(client_->height() / units_.pixelsDown())));
  if (units == unitsShown_) return;
  unitsShown_ = units;
  UserAction resize{UserAction::Kind::Resize, 0};
  resize.width = units.width();
  resize.height = units.height();
  send(resize);
}

// Relies on Qt's modified flags, which the user's edits set and applyText clears for plain boxes
// and line editors. Controls without an editor never count as changed.
bool WindowWidget::typingChanged(int control) const {
  QWidget* widget = controlWidget(control);
  if (!widget) return false;
  if (auto* box = qobject_cast<QPlainTextEdit*>(widget)) return box->document()->isModified();
  if (auto* rich = qobject_cast<RichTextBox*>(widget)) return rich->document()->isModified();
  QLineEdit* edit = lineEditOf(widget);
  return edit && edit->isModified();
}

// Sends what was typed into a control as a Type action of its own. It does nothing when there is
// no change, so callers need not check first.
void WindowWidget::commitTyping(int control) {
  if (!typingChanged(control)) return;
  QWidget* widget = controlWidget(control);
  UserAction type{UserAction::Kind::Type, control};
  // Typed text goes as UTF-8: the window refuses what code page 1252 cannot hold.
  if (auto* box = qobject_cast<QPlainTextEdit*>(widget)) {
    type.text = typedLines(box->toPlainText());
    box->document()->setModified(false);
  } else if (auto* rich = qobject_cast<RichTextBox*>(widget)) {
    // The runtime keeps what the box gives: RTF, in UTF-8 as typing goes.
    type.text = fromSystemText(rich->rtf()).toStdString();
  } else {
    // Never null here, as typingChanged has already found an editor that was modified.
    QLineEdit* edit = lineEditOf(widget);
    type.text = edit->text().toStdString();
    edit->setModified(false);
  }
  // Makes applyText write the next view's text even if it equals the last one, which undoes typing
  // the runtime did not take.
  items_.at(control).textKnown = false;
  // Goes straight to the sink, since send() would start committing the other inputs from within
  // this commit.
  if (sink_) sink_({type});
}

// Adds the text and selection on show without committing them, so the modified flag stays set. For
// a control that holds no text, desktop.control stays 0 and applyControlState changes nothing.
DesktopAction WindowWidget::withState(UserAction action, int control) const {
  DesktopAction desktop{std::move(action)};
  QWidget* widget = controlWidget(control);
  if (!widget) return desktop;
  if (auto* box = qobject_cast<QPlainTextEdit*>(widget)) {
    desktop.control = control;
    desktop.text = systemLines(box->toPlainText());
    QTextCursor cursor = box->textCursor();
    desktop.selStart = cursor.selectionStart() + 1;
    desktop.selEnd = cursor.hasSelection() ? cursor.selectionEnd() : 0;
  } else if (auto* rich = qobject_cast<RichTextBox*>(widget)) {
    desktop.control = control;
    desktop.text = rich->rtf();
    desktop.selStart = rich->storedSelectionStart();
    desktop.selEnd = rich->storedSelectionEnd();
  } else if (QLineEdit* edit = lineEditOf(widget)) {
    desktop.control = control;
    desktop.text = toSystemText(edit->text());
    // Qt counts from 0 with an exclusive end, the runtime from 1 with an inclusive one, so the
    // start gains 1 and the end stays. With "ell" selected in "hello", Qt's 1 and 4 become 2 and
    // 4. A caret before the "e" gives 2 and 0.
    desktop.selStart = (edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition()) + 1;
    desktop.selEnd = edit->hasSelectedText() ? edit->selectionEnd() : 0;
  }
  return desktop;
}

// The way out for actions other than typing, keys, focus changes and right clicks, which go to the
// sink directly.
void WindowWidget::send(UserAction action) {
  using Kind = UserAction::Kind;
  if (action.kind != Kind::Close && action.kind != Kind::CloseDown && action.kind != Kind::Focus &&
      action.kind != Kind::Resize) {
    // Typing in other inputs is sent first, so that a button press finds it already taken. The
    // action's own control is left out, and closing, focus and resizing commit nothing.
    for (auto& [number, item] : items_) {
      if (number != action.control && isInput(item.layout->type)) commitTyping(number);
    }
  }
  if (sink_) sink_({std::move(action)});
}

// A key reaches the runtime in one of two ways. A moving key such as Tab commits the typing and
// follows it bare. Another key, say F7 with "ab" just typed, takes "ab" along as state while the
// typing stays uncommitted.
void WindowWidget::sendKey(int control, int key) {
  // Keys that may take the user to another control accept what he typed
  // first, as leaving the field does.
  bool moves = key == KeyCode::Tab || key == KeyCode::ShiftTab || key == KeyCode::Enter || key == KeyCode::Up ||
               key == KeyCode::Down || key == KeyCode::Left || key == KeyCode::Right || key == KeyCode::PgUp ||
               key == KeyCode::PgDn;
  UserAction press{UserAction::Kind::Key, control};
  press.key = key;
  if (moves) {
    commitTyping(control);
    if (sink_) sink_({press});
    return;
  }
  if (sink_) sink_(withState(press, control));
}

// True takes the key away from the Qt widget and gives it to the runtime; false lets the widget
// handle it. Up and Down on a list thus move its row in Qt unless they are alerted, and the new
// row is then sent as a Select.
bool WindowWidget::forwardsKey(int key, int control) const {
  // Comes first, so that an alerted key is forwarded even if it is an editing shortcut such as
  // Ctrl+C.
  if (shown_.alerted(key, control)) return true;
  // Keys a window may have alerted for itself (F7, F10, Ctrl+' ...): the
  // runtime acts on them or lets them pass. Editing keys stay the control's.
  int base = key & 0xFF;
  // The low byte is tested without its modifiers, so Shift+F1 or Ctrl+F10 are forwarded as well.
  if (base >= KeyCode::F1 && base <= KeyCode::F12) return true;
  if ((key & (KeyCode::Ctrl | KeyCode::Alt)) && !isEditingShortcut(key)) return true;
  switch (key) {
    case KeyCode::Tab:
    case KeyCode::ShiftTab:
    case KeyCode::Esc:
    case KeyCode::Enter:
      return true;
    default:
      break;
  }
  // A key the layout gives to any control works wherever the focus is.
  for (const LayoutControl& c : layout_.controls) {
    if (!c.key.empty() && ParseKeyName(c.key) == key) return true;
  }
  auto found = items_.find(control);
  bool list = found != items_.end() && found->second.layout->type == ControlType::List;
  // Typing on a list goes to its locator.
  return list && (typesCharacter(key) || key == KeyCode::Backspace);
}

// Sees the events of the watched widgets before they do. True swallows an event and false lets the
// widget have it too.
bool WindowWidget::eventFilter(QObject* watched, QEvent* event) {
  int control = controlOf(watched);
  if (!control) return QWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      int code = runtimeKeyCode(key->key(), key->modifiers());
      // A code of 0 is a key the runtime has no code for; like a key that is not forwarded, it is
      // left to the widget.
      if (code == 0 || !forwardsKey(code, control)) return false;
      sendKey(control, code);
      return true;
    }
    case QEvent::FocusIn:
      // Skips focus moved by present(), and a second FocusIn within the same control, for instance
      // from a combo to its editor. Qt sends FocusOut first, so the typing of the field left
      // arrives before this action.
      if (!presenting_ && control != runtimeFocus_) {
        runtimeFocus_ = control;
        if (sink_) sink_({UserAction(UserAction::Kind::Focus, control)});
      }
      return false;
    case QEvent::FocusOut: {
      // Leaving the window or opening a menu does not leave the field.
      // Nor does the runtime moving the focus: the typing goes with the
      // user's next action.
      Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (!presenting_ && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
        commitTyping(control);
      }
      return false;
    }
    case QEvent::MouseButtonPress:
      if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        // The runtime's edit popup reads the field's value afresh, so what
        // was typed is taken first; the selection comes with the click.
        commitTyping(control);
        // The state is gathered before the widget sees the click, and the click is then swallowed,
        // so it cannot move the caret or drop the selection.
        if (sink_) sink_(withState(UserAction(UserAction::Kind::RightClick, control), control));
        return true;
      }
      return false;
    default:
      return false;
  }
}

// Receives keys that no child widget took, or that were pressed with no control in focus. They are
// sent for control 0, the window itself.
void WindowWidget::keyPressEvent(QKeyEvent* event) {
  int code = runtimeKeyCode(event->key(), event->modifiers());
  if (code && forwardsKey(code, 0)) {
    sendKey(0, code);
    return;
  }
  QWidget::keyPressEvent(event);
}

// Ignoring the event keeps the widget on screen, and the Close action leaves the decision to the
// runtime. send() commits no typing for it.
void WindowWidget::closeEvent(QCloseEvent* event) {
  // The runtime closes the window, or keeps it open.
  event->ignore();
  send({UserAction::Kind::Close, 0});
}

// ---- looking things up ----

QWidget* WindowWidget::controlWidget(int number) const {
  // Null for numbers without a widget, which includes menus, menu items and the toolbar; callers
  // rely on this instead of checking the number.
  auto found = items_.find(number);
  return found != items_.end() ? found->second.widget : nullptr;
}

QWidget* WindowWidget::controlWidget(std::string_view use) const {
  const LayoutControl* control = layout_.find(use);
  return control ? controlWidget(control->number) : nullptr;
}

// 0 means that no control owns the object, which is why 0 can also stand for the window as a
// whole.
int WindowWidget::controlOf(const QObject* object) const {
  auto found = owners_.find(object);
  return found != owners_.end() ? found->second : 0;
}

}  // namespace kv::desktop
