// The host window: its menus start procedures on threads of their own, and
// closing it closes their windows first.
#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>

#include <string>
#include <vector>

#include "DemoCompany.h"
#include "DesktopFixture.h"
#include "platform/qt/GuideWindow.h"
#include "platform/qt/HostWindow.h"
#include "platform/runtime/Globals.h"

namespace kv::desktop {
namespace {

QAction* menuAction(QMainWindow& window, const QString& name) {
  for (QAction* top : window.menuBar()->actions()) {
    if (!top->menu()) continue;
    for (QAction* action : top->menu()->actions()) {
      if (action->objectName() == name) return action;
    }
  }
  return nullptr;
}

// The menus stand in the order of the office's day, each job under its kind
// of work, with the window it opens and what to do there on the status line.
TEST(HostWindow, EachKindOfWorkHasAMenuOfItsJobs) {
  DemoCompany company;
  HostWindow host(company.folder(), "ADM");
  std::vector<std::string> menus;
  for (QAction* top : host.menuBar()->actions()) menus.push_back(top->text().toStdString());
  EXPECT_EQ(menus, (std::vector<std::string>{"&File", "&Customers", "&Invoices", "&Receipts", "&Orders",
                                             "&Point of Sale", "&Draws", "&Job Billing", "Co&ntacts", "R&eports",
                                             "&Setup", "&Help"}));
  QAction* receipts = menuAction(host, QStringLiteral("BrowseARRecpt"));
  ASSERT_NE(receipts, nullptr);
  EXPECT_EQ(receipts->text().toStdString(), "&Enter Receipts");
  EXPECT_EQ(qobject_cast<QMenu*>(receipts->parent())->title().toStdString(), "&Receipts");
  QAction* billings = menuAction(host, QStringLiteral("BrowseTMBilling"));
  ASSERT_NE(billings, nullptr);
  EXPECT_EQ(billings->text().toStdString(), "Time and &Material Billings");
  EXPECT_EQ(qobject_cast<QMenu*>(billings->parent())->title().toStdString(), "&Job Billing");
  EXPECT_EQ(billings->statusTip().toStdString(),
            "The time and material billings of the jobs. (Time & Material Job Billings)")
      << "the window's title keeps its \"&\"";
}

TEST(HostWindow, TheTitleNamesTheCompanyAndTheUser) {
  EXPECT_EQ(HostWindowTitle("Redstone Builders Supply", "ADM").toStdString(),
            "Redstone Builders Supply - ADM - Korvane Receivables");
  EXPECT_EQ(HostWindowTitle("", "ADM").toStdString(), "ADM - Korvane Receivables");
  DemoCompany company;
  std::string before(CompanyName.view());
  CompanyName = "Redstone Builders Supply";
  HostWindow host(company.folder(), "KP");
  CompanyName = before;
  EXPECT_EQ(host.windowTitle().toStdString(), "Redstone Builders Supply - KP - Korvane Receivables");
  EXPECT_EQ(host.windowTitle().indexOf(QStringLiteral("ZUNAR")), -1) << "the code name is not the product's";
}

// The main window opens wide enough for every menu: none hides behind the
// menu bar's overflow button.
TEST(HostWindow, EveryMenuShowsInTheMenuBar) {
  DemoCompany company;
  HostWindow host(company.folder(), "ADM");
  host.show();
  ASSERT_TRUE(waitFor([&] { return host.isVisible(); }));
  QMenuBar* bar = host.menuBar();
  for (QAction* top : bar->actions()) {
    QRect place = bar->actionGeometry(top);
    EXPECT_TRUE(place.isValid()) << top->text().toStdString();
    EXPECT_LE(place.right(), bar->width()) << top->text().toStdString() << " is cut off";
  }
}

// Help > User's Guide (and F1) shows the guide inside the program, at its
// contents.
TEST(HostWindow, TheHelpMenuShowsTheGuideInsideTheProgram) {
  DemoCompany company;
  HostWindow host(company.folder(), "ADM");
  QAction* guide = nullptr;
  for (QAction* top : host.menuBar()->actions()) {
    if (top->text() != QStringLiteral("&Help")) continue;
    for (QAction* action : top->menu()->actions()) {
      if (action->objectName() == QStringLiteral("guide")) guide = action;
    }
  }
  ASSERT_NE(guide, nullptr);
  EXPECT_EQ(guide->shortcut(), QKeySequence(QKeySequence::HelpContents));
  guide->trigger();
  GuideWindow* shown = shownWidget<GuideWindow>("guide");
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->section(), "contents");
  shown->close();
}

TEST(HostWindow, MenusStartProceduresSideBySideAndClosingTheHostEndsThem) {
  DemoCompany company;
  auto host = std::make_unique<HostWindow>(company.folder(), "ADM");
  host->show();
  QAction* list = menuAction(*host, QStringLiteral("BrowseARCust"));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->text().toStdString(), "&Customers");
  list->trigger();
  list->trigger();
  // The customer list, once in each of its two threads.
  auto shownLists = [] {
    int lists = 0;
    for (QWidget* top : QApplication::topLevelWidgets()) {
      lists += top->isVisible() && top->windowTitle() == QStringLiteral("Customer Entry");
    }
    return lists;
  };
  ASSERT_TRUE(waitFor([&] { return shownLists() == 2; }));
  EXPECT_EQ(host->running(), 2);

  EXPECT_TRUE(host->close()) << "closing down closes the windows still open";
  EXPECT_EQ(host->running(), 0);
  // Their widgets go once the events their threads left are handled.
  EXPECT_TRUE(waitFor([&] { return shownLists() == 0; })) << "the windows left go with them";
  host.reset();
}

}  // namespace
}  // namespace kv::desktop
