// The host program's main window: the company and user it works for, the
// menus of the office's jobs, each opening a window of the library, and the
// user's guide; each chosen procedure runs on a thread of its own, so that
// several can be open at once.
#pragma once

#include <QMainWindow>

#include <string>

#include "platform/qt/DesktopDriver.h"
#include "platform/qt/ProcedureRunner.h"
#include "platform/ui/UiSession.h"

class QLabel;

namespace kv::desktop {

// "Redstone Builders Supply - ADM - Korvane Receivables": the company, the
// user signed on, the program.
QString HostWindowTitle(const std::string& company, const std::string& user);

class HostWindow : public QMainWindow {
  Q_OBJECT
public:
  HostWindow(const std::string& dataFolder, const std::string& user, QWidget* parent = nullptr);
  ~HostWindow() override;

  // Runs an exported or internal procedure by name; false when there is none.
  bool runProcedure(const std::string& name);
  DesktopDriver& driver() { return driver_; }
  int running() const { return runner_.running(); }

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  void buildMenus();
  // The user's guide at a section, in the driver's guide window.
  void showGuide(const std::string& anchor);
  void showState();

  DesktopDriver driver_;
  UiSession session_;
  ProcedureRunner runner_;
  std::string dataFolder_;
  std::string user_;
  QLabel* state_ = nullptr;
};

}  // namespace kv::desktop
