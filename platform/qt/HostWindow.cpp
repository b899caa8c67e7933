#include "platform/qt/HostWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/qt/HostMenus.h"
#include "platform/qt/Icons.h"
#include "platform/qt/SystemText.h"

namespace kv::desktop {

namespace {

// How long the windows of running procedures get to close when the program
// ends, before it asks the user to close them.
constexpr int closeDownMilliseconds = 5000;

}  // namespace

HostWindow::HostWindow(const std::string& dataFolder, const std::string& user, QWidget* parent)
    : QMainWindow(parent), session_(driver_), runner_(session_), dataFolder_(dataFolder), user_(user) {
  setObjectName(QStringLiteral("host"));
  setWindowTitle(QStringLiteral("Korvane - ZUNAR Accounts Receivable"));
  setWindowIcon(iconFor("ar.ico"));
  auto* banner = new QLabel(this);
  banner->setAlignment(Qt::AlignCenter);
  banner->setText(QStringLiteral("<h2>ZUNAR Accounts Receivable</h2><p>Choose a window from the menus above.</p>"));
  setCentralWidget(banner);
  state_ = new QLabel(this);
  statusBar()->addWidget(state_, 1);
  buildMenus();
  runner_.onHalt = [](int status) { QApplication::exit(status); };
  // The count of running procedures changes on their threads.
  auto* refresh = new QTimer(this);
  connect(refresh, &QTimer::timeout, this, &HostWindow::showState);
  refresh->start(500);
  showState();
  resize(760, 420);
}

HostWindow::~HostWindow() {
  if (runner_.running() > 0) driver_.closeDown();
}

void HostWindow::buildMenus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  file->addAction(QStringLiteral("E&xit"), this, &QWidget::close);
  for (const MenuGroup& group : HostMenus()) {
    QMenu* menu = menuBar()->addMenu(fromSystemText(group.caption));
    for (const MenuEntry& entry : group.entries) {
      std::string name = entry.procedure;
      // A window's title is shown as it is written: "Time & Material Job
      // Billings" keeps its "&" rather than underlining the next letter.
      QString caption = fromSystemText(entry.caption).replace(QLatin1Char('&'), QStringLiteral("&&"));
      QAction* action = menu->addAction(caption, this, [this, name] { runProcedure(name); });
      action->setObjectName(QString::fromStdString(name));
    }
  }
}

bool HostWindow::runProcedure(const std::string& name) {
  const ProcedureInfo* procedure = ProcedureRegistry::instance().find(name);
  if (!procedure) return false;
  runner_.start(*procedure);
  showState();
  return true;
}

void HostWindow::showState() {
  QString text = QStringLiteral("Data: %1    User: %2").arg(fromSystemText(dataFolder_), fromSystemText(user_));
  if (int open = runner_.running()) text += QStringLiteral("    Open: %1").arg(open);
  state_->setText(text);
}

void HostWindow::closeEvent(QCloseEvent* event) {
  if (runner_.running() == 0) return event->accept();
  driver_.closeDown();
  QElapsedTimer clock;
  clock.start();
  while (runner_.running() > 0 && clock.elapsed() < closeDownMilliseconds) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  if (runner_.running() == 0) return event->accept();
  // A window that holds a lock may refuse to close; the program stays.
  driver_.carryOn();
  QMessageBox::information(this, QStringLiteral("Korvane"),
                           QStringLiteral("Some windows cannot close now. Finish their work and close them first."));
  event->ignore();
}

}  // namespace kv::desktop
