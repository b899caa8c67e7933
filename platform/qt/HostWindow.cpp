/*
 * Builds the main window with its banner, menus and status line, and hands each chosen job to
 * runner_. Menu actions carry a procedure's name to runProcedure, which looks it up in the
 * registry and starts it. A timer keeps the count of running procedures current on the status
 * line. Closing asks driver_ to close the open windows and succeeds only when runner_ counts none
 * left.
 */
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

#include <algorithm>
#include <filesystem>

#include "platform/qt/GuideWindow.h"
#include "platform/qt/HostMenus.h"
#include "platform/qt/Icons.h"
#include "platform/qt/SystemText.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/GuideFile.h"

namespace kv::desktop {

namespace {

// How long the windows of running procedures get to close when the program
// ends, before it asks the user to close them.
constexpr int closeDownMilliseconds = 5000;

// The main window is never narrower than this, and leaves this much room
// beside its menus.
constexpr int narrowestHost = 760;
constexpr int roomBesideMenus = 24;

}  // namespace

QString HostWindowTitle(const std::string& company, const std::string& user) {
  // Built from the back, each part set in front of what is there, so an empty one leaves no stray
  // dash: no company and user ADM gives "ADM - Korvane Receivables".
  QString title = QStringLiteral("Korvane Receivables");
  if (!user.empty()) title = fromSystemText(user) + QStringLiteral(" - ") + title;
  if (!company.empty()) title = fromSystemText(company) + QStringLiteral(" - ") + title;
  return title;
}

// driver_, session_ and runner_ are declared in this order because each is built from the one
// before; they are destroyed in the reverse order.
HostWindow::HostWindow(const std::string& dataFolder, const std::string& user, QWidget* parent)
    : QMainWindow(parent), session_(driver_), runner_(session_), dataFolder_(dataFolder), user_(user) {
  setObjectName(QStringLiteral("host"));
  setWindowTitle(HostWindowTitle(CLIP(CompanyName.view()), user));
  setWindowIcon(iconFor("ar.ico"));
  auto* banner = new QLabel(this);
  banner->setObjectName(QStringLiteral("banner"));
  banner->setAlignment(Qt::AlignCenter);
  banner->setWordWrap(true);
  // The banner is rich text, so a "&" or "<" in the company's name has to be escaped to be shown
  // as written.
  QString company = fromSystemText(CLIP(CompanyName.view())).toHtmlEscaped();
  banner->setText(QStringLiteral("<h2>%1</h2><p>Korvane Receivables</p><p>Choose a job from the menus above; "
                                 "<b>Help &gt; User's Guide</b> (F1) tells how each is done.</p>")
                      .arg(company.isEmpty() ? QStringLiteral("Korvane Receivables") : company));
  setCentralWidget(banner);
  state_ = new QLabel(this);
  statusBar()->addPermanentWidget(state_);
  buildMenus();
  // Leaves the application's event loop, with the status as the value exec returns.
  runner_.onHalt = [](int status) { QApplication::exit(status); };
  // The count of running procedures changes on their threads.
  auto* refresh = new QTimer(this);
  // Polling lets the GUI thread write the label without a signal from the procedures; a finished
  // one may stay in the count for up to half a second.
  connect(refresh, &QTimer::timeout, this, &HostWindow::showState);
  refresh->start(500);
  showState();
  // Wide enough for every menu, so that none hides behind the menu bar's
  // overflow button.
  resize(std::max(narrowestHost, menuBar()->sizeHint().width() + roomBesideMenus), 420);
}

HostWindow::~HostWindow() {
  // Reached with procedures still running when the window goes without an accepted close. The body
  // runs before the members are destroyed, so driver_ can still be told.
  if (runner_.running() > 0) driver_.closeDown();
}

void HostWindow::buildMenus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  file->addAction(QStringLiteral("E&xit"), this, &QWidget::close);
  for (const MenuGroup& group : HostMenus()) {
    QMenu* menu = menuBar()->addMenu(fromSystemText(group.caption));
    menu->setToolTipsVisible(true);
    for (const MenuEntry& entry : group.entries) {
      if (entry.separated) menu->addSeparator();
      // A copy, because the list HostMenus returned is gone once the menus are built, while the
      // action lives on.
      std::string name = entry.procedure;
      QAction* action = menu->addAction(fromSystemText(entry.caption), this, [this, name] { runProcedure(name); });
      // Not unique: a procedure that stands under two jobs, such as BrowseARBatch, gives both
      // actions the same object name.
      action->setObjectName(QString::fromStdString(name));
      // The status line says what the job's window is and what to do there.
      // A window's title is shown as it is written: "Time & Material Job
      // Billings" keeps its "&".
      QString tip = fromSystemText(entry.tip) + QStringLiteral(" (") + fromSystemText(entry.window) + QLatin1Char(')');
      action->setStatusTip(tip);
      action->setToolTip(tip);
    }
  }
  QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
  QAction* guide = help->addAction(QStringLiteral("&User's Guide"), this, [this] { showGuide("contents"); });
  guide->setObjectName(QStringLiteral("guide"));
  guide->setShortcut(QKeySequence::HelpContents);
  help->addAction(QStringLiteral("&About Korvane Receivables"), this, [this] {
    QMessageBox::about(this, QStringLiteral("About Korvane Receivables"),
                       QStringLiteral("<b>Korvane Receivables</b><p>The accounts receivable of Korvane: customers, "
                                      "invoices, receipts, orders, the point of sale, draws and job billing.</p>"
                                      "<p>Company folder: %1</p>")
                           .arg(fromFileName(dataFolder_).toHtmlEscaped()));
  });
}

void HostWindow::showGuide(const std::string& anchor) {
  std::filesystem::path file = GuideFile();
  if (file.empty()) {
    QMessageBox::information(this, QStringLiteral("Help"),
                             QStringLiteral("The user's guide is not on this computer.\nSet KORVANE_GUIDE to the "
                                            "file docs/guide.md."));
    return;
  }
  driver_.guideWindow().showAt(file, anchor);
}

// True means the procedure was found and started, not that it has finished. The state is shown at
// once rather than at the next tick of the timer.
bool HostWindow::runProcedure(const std::string& name) {
  const ProcedureInfo* procedure = ProcedureRegistry::instance().find(name);
  if (!procedure) return false;
  runner_.start(*procedure);
  showState();
  return true;
}

void HostWindow::showState() {
  // Both values go in with one call to arg, so a "%2" inside the folder's name is not taken for
  // the user's place.
  QString text = QStringLiteral("Company folder: %1    User: %2").arg(fromFileName(dataFolder_), fromSystemText(user_));
  if (int open = runner_.running()) text += QStringLiteral("    Open: %1").arg(open);
  state_->setText(text);
}

void HostWindow::closeEvent(QCloseEvent* event) {
  if (runner_.running() == 0) return event->accept();
  driver_.closeDown();
  QElapsedTimer clock;
  clock.start();
  // Events have to be handled while waiting: the windows live on this thread, and a procedure that
  // waits for work done here could never end if the loop merely slept. The time limit is checked
  // between slices of at most about 20 milliseconds.
  while (runner_.running() > 0 && clock.elapsed() < closeDownMilliseconds) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  // The loop also ends when time runs out, so the count is asked again before the close is
  // accepted.
  if (runner_.running() == 0) return event->accept();
  // A window that holds a lock may refuse to close; the program stays.
  driver_.carryOn();
  QMessageBox::information(this, QStringLiteral("Korvane"),
                           QStringLiteral("Some windows cannot close now. Finish their work and close them first."));
  event->ignore();
}

}  // namespace kv::desktop
