/*
 * Takes pictures of windows and message boxes while passing the calls on to the wrapped driver,
 * which supplies the answers. Calls arrive on procedure threads; the widgets live on the GUI
 * thread, so drawing and every use of shown_ go through runOnGui. shoot keeps one offscreen widget
 * per open window and saves a picture only if the window's fingerprint has changed. mutex_ guards
 * pictures_, which can be read from other threads.
 */
#include "platform/qt/ScreenshotDriver.h"

#include <QMessageBox>

#include <cstdio>
#include <sstream>

#include "platform/qt/Dialogs.h"
#include "platform/qt/GuiThread.h"
#include "platform/qt/ShownWindow.h"
#include "platform/qt/WindowPicture.h"
#include "platform/qt/WindowWidget.h"

namespace kv::desktop {

namespace {

// "P23$QUICKWINDOW" -> "P23-QUICKWINDOW": a name every file system takes.
std::string fileStem(const std::string& label) {
  std::string stem;
  // isalnum is undefined for negative values, which a plain char above 127 can be, hence the cast.
  for (char c : label) stem += std::isalnum(static_cast<unsigned char>(c)) ? c : '-';
  return stem;
}

// The widget is laid out and drawn but never put on a screen.
void showOffscreen(QWidget* widget) {
  // Must be set before show, or the window would appear on the screen.
  widget->setAttribute(Qt::WA_DontShowOnScreen);
  widget->show();
}

}  // namespace

// Decides whether shoot takes a new picture: a change in something not written here goes unnoticed
// until another field changes too.
std::string viewFingerprint(const WindowView& window) {
  std::ostringstream out;
  out << window.title << '\n' << window.focus << '\n';
  for (const ControlView& c : window.controls) {
    out << c.number << '|' << c.text << '|' << c.hidden << c.disabled << c.readOnly << c.checked << '|' << c.selected
        << '|' << c.x << ',' << c.y << ',' << c.width << ',' << c.height << '|' << c.icon;
    for (const std::string& heading : c.headings) out << '|' << heading;
    for (const ListRowView& row : c.rows) {
      for (const std::string& cell : row.cells) out << '\t' << cell;
      for (const std::vector<long>* colours :
           {&row.foreground, &row.background, &row.selectedForeground, &row.selectedBackground}) {
        for (long colour : *colours) out << '\t' << colour;
      }
    }
    out << '\n';
  }
  return out.str();
}

ScreenshotDriver::ScreenshotDriver(UiDriver& inner, std::filesystem::path folder)
    : inner_(inner), folder_(std::move(folder)) {
  std::filesystem::create_directories(folder_);
}

ScreenshotDriver::~ScreenshotDriver() = default;

// The thread id keeps apart the same window opened by two procedures. It must therefore be called
// on the procedure's thread; inside runOnGui each key would carry the GUI thread's id.
std::string ScreenshotDriver::keyOf(const WindowView& window) {
  std::ostringstream key;
  key << std::this_thread::get_id() << ' ' << window.module << ' ' << window.label;
  return key.str();
}

void ScreenshotDriver::save(const QImage& image, const std::string& name) {
  std::lock_guard lock(mutex_);
  char number[16];
  // The number counts saved pictures, so a failed save leaves no gap. It is padded to three digits
  // and simply grows after 999.
  std::snprintf(number, sizeof number, "%03zu-", pictures_.size() + 1);
  std::filesystem::path file = folder_ / (number + name + ".png");
  if (image.save(QString::fromStdString(file.string()), "PNG")) pictures_.push_back(file);
}

void ScreenshotDriver::shoot(const WindowView& window, const char* moment) {
  const LayoutDefinition* layout = LayoutLibrary::instance().find(window.module, window.label);
  // Without a layout no widget can be built, so such a window is passed over.
  if (!layout) return;
  ShownWindow shown = describeWindow(window);
  std::string key = keyOf(window);
  std::string fingerprint = viewFingerprint(window);
  // The lambda captures locals by reference and so relies on runOnGui returning only after it has
  // run.
  runOnGui([&] {
    Shown& entry = shown_[key];
    if (entry.widget && entry.fingerprint == fingerprint) return;
    if (!entry.widget) {
      entry.widget = std::make_unique<WindowWidget>(*layout);
      showOffscreen(entry.widget.get());
    }
    entry.fingerprint = fingerprint;
    entry.widget->present(shown);
    save(windowPicture(entry.widget.get()), fileStem(window.label) + "-" + moment);
  });
}

void ScreenshotDriver::opened(const WindowView& window) {
  inner_.opened(window);
  shoot(window, "open");
}

void ScreenshotDriver::closed(const WindowView& window) {
  std::string key = keyOf(window);
  // Erasing the entry destroys its widget, which has to happen on the GUI thread. If the window
  // opens again it starts with a new widget and a new picture.
  runOnGui([&] { shown_.erase(key); });
  inner_.closed(window);
}

UserAction ScreenshotDriver::nextAction(const WindowView& window, int timer) {
  // Taken before the wrapped driver is asked, so the picture shows the state that its answer
  // responds to.
  shoot(window, "step");
  return inner_.nextAction(window, timer);
}

int ScreenshotDriver::message(const MessageRequest& request) {
  runOnGui([&] {
    // This box is only drawn and then destroyed; the answer comes from the wrapped driver below.
    std::unique_ptr<QMessageBox> box(makeMessageBox(request, nullptr));
    showOffscreen(box.get());
    save(windowPicture(box.get()), "message");
  });
  return inner_.message(request);
}

std::vector<std::filesystem::path> ScreenshotDriver::pictures() const {
  std::lock_guard lock(mutex_);
  return pictures_;
}

}  // namespace kv::desktop
