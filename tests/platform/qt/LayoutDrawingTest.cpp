// Every window of the library drawn from its layout: each control shows
// inside the window, over no other control, with room for its text. The
// pictures are kept in the build folder (qt-layouts/) to be looked at.
#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include "platform/qt/ShownWindow.h"
#include "platform/qt/WindowPicture.h"
#include "platform/qt/WindowWidget.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Window.h"
#include "tests/support/TestEnvironment.h"

namespace kv::desktop {
namespace {

// Draws layouts through WindowWidget without putting them on screen and measures the widgets that
// result. A Window runtime supplies a WindowView, describeWindow turns it into what the widget
// presents, and checkDrawing then compares the geometry of the controls in that view. variantsOf
// repeats this for the tabs of each sheet, since a control on an unchosen tab cannot be judged. A
// window has to be opened, shown and presented, in that order, before its sizes mean anything.
// Types accepted here are left out of the checks, so that a group and the fields standing on it do
// not count as an overlap.
bool isFrame(ControlType type) {
  switch (type) {
    case ControlType::Sheet:
    case ControlType::Tab:
    case ControlType::Group:
    case ControlType::Option:
    case ControlType::Panel:
    case ControlType::Box:
    case ControlType::Region:
    case ControlType::Line:
    case ControlType::Menu:
    case ControlType::Item:
    case ControlType::Toolbar:
      return true;
    default:
      return false;
  }
}

// The room a caption needs beyond what the widget gives it: the text, and
// on a button its icon and the button's edges.
int missingWidth(QWidget* widget) {
  // The text is taken by value because remove() changes it in place; the widget keeps its access
  // key mark.
  auto textWidth = [widget](QString text) { return widget->fontMetrics().horizontalAdvance(text.remove(QLatin1Char('&'))); };
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    if (label->wordWrap()) {
      // A paragraph fits when its wrapped lines fit the label's height.
      QRect room = label->contentsRect();
      // Only the height can run out here, since wrapping keeps to the given width. The result is
      // then in vertical pixels, which callers hold to the same one-pixel limit.
      QRect needed = label->fontMetrics().boundingRect(room, Qt::TextWordWrap, label->text());
      return needed.height() > room.height() ? needed.height() - room.height() : 0;
    }
    // A negative result means spare room, so callers compare with an upper bound rather than with
    // zero.
    return textWidth(label->text()) - label->contentsRect().width();
  }
  // QPushButton has to be tried before QAbstractButton, its base class, or the branch below would
  // take push buttons too and judge them by their size hint.
  if (auto* button = qobject_cast<QPushButton*>(widget)) {
    if (button->text().isEmpty()) return button->icon().isNull() ? 0 : button->iconSize().width() - button->width();
    int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
    // With a text of 60 pixels, an icon of 16 and a button 80 wide this gives 60 + 20 + 4 - 80 = 4
    // pixels missing.
    return textWidth(button->text()) + icon + 4 - button->width();
  }
  if (auto* box = qobject_cast<QAbstractButton*>(widget)) return box->sizeHint().width() - box->width();
  return 0;
}

// The window as shown, then with each tab of each sheet chosen in turn.
std::vector<WindowView> variantsOf(const WindowView& view) {
  // Sheets vary one at a time, the others keeping the tab they had. A window with sheets of three
  // and two tabs gives 1 + 3 + 2 = 6 variants, not every combination.
  std::vector<WindowView> variants{view};
  for (const ControlView& sheet : view.controls) {
    if (sheet.type != ControlType::Sheet) continue;
    int tabs = 0;
    // Each comparison adds 0 or 1, so this counts the tabs whose parent is this sheet; tabs of a
    // nested sheet are counted with their own.
    for (const ControlView& c : view.controls) tabs += c.type == ControlType::Tab && c.parent == sheet.number;
    for (int tab = 1; tab <= tabs; ++tab) {
      WindowView chosen = view;
      for (ControlView& c : chosen.controls) {
        // Tabs are chosen by position counted from 1, not by the control number of the tab.
        if (c.number == sheet.number) c.selected = tab;
      }
      variants.push_back(std::move(chosen));
    }
  }
  return variants;
}

std::string nameOf(const ControlView& c) {
  return std::to_string(c.number) + (c.use.empty() ? " \"" + c.text + "\"" : " " + c.use);
}

// Expects the widget to have presented this same view already: visibility comes from the view,
// geometry from the widget. Failures are collected rather than fatal, so one run reports every
// misplaced control of a window.
void checkDrawing(const WindowView& view, WindowWidget& widget, const std::string& where) {
  std::vector<const ControlView*> shown;
  for (const ControlView& c : view.controls) {
    // A picture behind the whole window is its background: controls stand on it.
    if (isFrame(c.type) || (c.type == ControlType::Image && c.use == "?BACKGROUND") || !view.visible(c)) continue;
    QWidget* control = widget.controlWidget(c.number);
    if (!control) continue;
    shown.push_back(&c);
    // A widget's geometry is in its parent's coordinates, so it is compared with the parent's own
    // rectangle, which starts at 0,0, and not with the window's.
    QRect inside = control->parentWidget()->rect();
    EXPECT_TRUE(inside.contains(control->geometry())) << where << ": control " << nameOf(c) << " is cut off";
    // One pixel of shortage is let through, which absorbs rounding between layout units and font
    // widths.
    EXPECT_LE(missingWidth(control), 1) << where << ": the text of control " << nameOf(c) << " does not fit";
  }
  for (std::size_t i = 0; i < shown.size(); ++i) {
    // Starting at i + 1 looks at each pair once and never compares a control with itself.
    for (std::size_t j = i + 1; j < shown.size(); ++j) {
      QWidget* a = widget.controlWidget(shown[i]->number);
      QWidget* b = widget.controlWidget(shown[j]->number);
      // Rectangles under different parents have different origins, so comparing them would mean
      // nothing.
      if (a->parentWidget() != b->parentWidget()) continue;
      // Controls that merely touch pass: one covering x 0 to 9 and a neighbour starting at 10
      // share no pixel.
      EXPECT_FALSE(a->geometry().intersects(b->geometry()))
          << where << ": controls " << nameOf(*shown[i]) << " and " << nameOf(*shown[j]) << " overlap";
    }
  }
}

// Registered during static initialisation, so the tests can find it by module and label. Its
// module name does not begin with "zunar$", which keeps it out of the test that walks the library.
const LayoutRegistration captionsLayout{"layout-drawing-captions-test.txt", R"(
module "test$captions"
window "P1$WINDOW"
  title "Captions"
  at _,_,300,80
  control 1 PROMPT "This creates a Time && Materials Billing." use=?TEXT1 at=6,4,_,_
  control 2 BUTTON "&OK" use=?OK at=200,4,40,14
  control 3 OPTION "" use=?NUMBERING var=BYTE at=6,24,200,40
  control 4 RADIO "Next Available Invoice Number" use=?NUMBERING:RADIO1 at=12,30,_,_ parent=3 value=1
end
)"};

// A prompt with no control to take its access key shows "&&" as one "&";
// a caption a procedure lengthens takes the room its text needs.
TEST(LayoutDrawing, CaptionsShowTheirAmpersandOnceAndGrowWithTheirText) {
  EXPECT_EQ(PromptText(QStringLiteral("Time && Materials"), false).toStdString(), "Time & Materials");
  EXPECT_EQ(PromptText(QStringLiteral("&Customer"), false).toStdString(), "Customer");
  EXPECT_EQ(PromptText(QStringLiteral("&Customer"), true).toStdString(), "&Customer");
  Window runtime("test$captions", "P1$WINDOW");
  runtime.open();
  WindowView view = runtime.view();
  WindowWidget widget(*LayoutLibrary::instance().find("test$captions", "P1$WINDOW"));
  // The widget counts as shown and gets its layout, but no window appears on the desktop.
  widget.setAttribute(Qt::WA_DontShowOnScreen);
  widget.show();
  widget.present(describeWindow(view));
  EXPECT_EQ(qobject_cast<QLabel*>(widget.controlWidget(1))->text().toStdString(),
            "This creates a Time & Materials Billing.");
  // Only the test's copy of the view changes; the runtime still holds the old caption. Presenting
  // it again shows that an existing control grows, not just a newly made one.
  for (ControlView& c : view.controls) {
    if (c.number == 4) c.text = "Next Available Invoice Number (1042)";
  }
  widget.present(describeWindow(view));
  EXPECT_LE(missingWidth(widget.controlWidget(4)), 1) << "the lengthened caption is cut";
  runtime.close();
}

TEST(LayoutDrawing, EveryWindowShowsEachControlInsideItOverNoOtherAndLegible) {
  LayoutLibrary::instance().loadAll();
  QDir pictures(QString::fromStdString((kv::testsupport::binaryDir() / "qt-layouts").string()));
  // Making the path "." creates the pictures folder itself, along with missing parents.
  pictures.mkpath(QStringLiteral("."));
  int windows = 0;
  for (const LayoutModule& module : LayoutLibrary::instance().modules()) {
    if (!module.header.starts_with("zunar$")) continue;
    for (const LayoutDefinition& definition : module.definitions) {
      if (definition.kind != "WINDOW" && definition.kind != "QUICKWINDOW") continue;
      ++windows;
      Window runtime(module.header, definition.label);
      runtime.open();
      WindowView view = runtime.view();
      WindowWidget widget(definition);
      widget.setAttribute(Qt::WA_DontShowOnScreen);
      widget.show();
      int variant = 0;
      // One widget presents all variants in turn, so this also covers moving from one tab to
      // another.
      for (const WindowView& shown : variantsOf(view)) {
        widget.present(describeWindow(shown));
        std::string where = definition.label + (variant ? " tab set " + std::to_string(variant) : "");
        checkDrawing(shown, widget, where);
        // A label "P1$WINDOW" gives "P1-WINDOW-0.png" for the window as opened. The number rises
        // only after it is used, so the picture ending in -2 belongs to the failures marked "tab
        // set 2".
        QString file = QString::fromStdString(definition.label).replace(QLatin1Char('$'), QLatin1Char('-')) +
                       QStringLiteral("-%1.png").arg(variant++);
        windowPicture(&widget).save(pictures.filePath(file));
      }
      runtime.close();
    }
  }
  // Without this the test would pass with nothing checked if no module or window matched.
  EXPECT_GT(windows, 0);
}

}  // namespace
}  // namespace kv::desktop
