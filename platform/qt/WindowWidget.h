// A procedure's window as people see it: Qt widgets made from the window's
// layout and kept up to date with what the runtime shows.
//
// Every control of the layout becomes a widget at its place, converted from
// the window's units to pixels. The runtime stays the owner of the window's
// state: what the user does is handed on as a UserAction (to the action
// sink), and the widgets change only when the runtime shows its next state
// (present). Keys that the runtime acts on - alerted keys, Tab, Enter, Esc
// and the keys of buttons - go to it; other keys edit the control as usual.
#pragma once

#include <QWidget>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/qt/ShownWindow.h"
#include "platform/qt/WindowMetrics.h"
#include "platform/ui/Layout.h"

class QMenuBar;
class QTimer;

namespace kv::desktop {

// A prompt's caption as its label shows it: as written when it has an access
// key ("&Customer"), else with "&&" as "&" and a lone "&" dropped.
QString PromptText(const QString& caption, bool hasAccessKey);

class WindowWidget : public QWidget {
  Q_OBJECT
public:
  using ActionSink = std::function<void(const DesktopAction& action)>;

  explicit WindowWidget(const LayoutDefinition& layout, QWidget* parent = nullptr);

  const LayoutDefinition& layout() const { return layout_; }
  void setActionSink(ActionSink sink) { sink_ = std::move(sink); }

  // Shows the runtime's state of the window. `userAhead`: the user has
  // done more since, which the runtime has not seen yet.
  void present(const ShownWindow& shown, bool userAhead = false);
  const ShownWindow& shown() const { return shown_; }

  // The widget of a control, by number or USE name; nullptr when none.
  QWidget* controlWidget(int number) const;
  QWidget* controlWidget(std::string_view use) const;
  // The control a widget (or a part of one) belongs to; 0 when none.
  int controlOf(const QObject* object) const;
  const WindowUnits& units() const { return units_; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  struct Item {
    const LayoutControl* layout = nullptr;
    QWidget* widget = nullptr;
    std::string shownText;   // the text the runtime last showed
    bool textKnown = false;  // false: show the runtime's text whatever it is
  };

  void build();
  QWidget* makeWidget(const LayoutControl& control, QWidget* parent);
  void connectSignals(Item& item);
  void watch(QWidget* widget, int control);
  void placeLabelsBuddies();
  void stackContainers();
  QWidget* parentFor(const LayoutControl& control);
  void buildMenus();

  void applyControl(Item& item, const ControlView& view, bool visible);
  void applyText(Item& item, const ControlView& view);
  static bool takesCaptionWidth(ControlType type);
  void applyGeometry(Item& item, const ControlView& view);
  void applyFocus(int control);
  void applySize(const WindowView& view);
  void sendSize();

  // What the user did: any typing left in another control is taken first.
  void send(UserAction action);
  void sendKey(int control, int key);
  // Hands over the typing of the control as its Type action when it changed.
  void commitTyping(int control);
  bool typingChanged(int control) const;
  DesktopAction withState(UserAction action, int control) const;
  bool forwardsKey(int key, int control) const;

  const LayoutDefinition& layout_;
  QFont font_;
  WindowUnits units_;
  QMenuBar* menuBar_ = nullptr;
  QWidget* toolbar_ = nullptr;
  QWidget* client_ = nullptr;
  std::map<int, Item> items_;
  std::map<const QObject*, int> owners_;
  ShownWindow shown_;
  ActionSink sink_;
  int runtimeFocus_ = 0;   // the control the runtime has given focus, as far as we know
  int toolbarNumber_ = 0;
  bool resizable_ = false;
  QSize unitsShown_;             // the window's size in units as the runtime last showed it
  QTimer* resizing_ = nullptr;   // the user's sizing is handed on once it pauses
  bool presenting_ = false;
};

}  // namespace kv::desktop
