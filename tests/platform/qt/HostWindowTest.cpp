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
#include "platform/qt/HostWindow.h"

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

// The menus stand in the system's order, each window under its part and
// named by its title as written.
TEST(HostWindow, EachPartHasAMenuOfItsWindowsByTheirTitles) {
  DemoCompany company;
  HostWindow host(company.folder(), "ADM");
  std::vector<std::string> menus;
  for (QAction* top : host.menuBar()->actions()) menus.push_back(top->text().toStdString());
  EXPECT_EQ(menus, (std::vector<std::string>{"&File", "Customers", "Invoices", "Batches", "Receipts", "Posted Receipts",
                                             "Reports", "Statements", "Cards", "Job Billing", "Draws",
                                             "Contacts", "Point of Sale", "Sales Orders", "Utilities"}));
  QAction* receipts = menuAction(host, QStringLiteral("BrowseARRecpt"));
  ASSERT_NE(receipts, nullptr);
  EXPECT_EQ(receipts->text().toStdString(), "Receipts Entry");
  EXPECT_EQ(qobject_cast<QMenu*>(receipts->parent())->title().toStdString(), "Receipts");
  QAction* billings = menuAction(host, QStringLiteral("BrowseTMBilling"));
  ASSERT_NE(billings, nullptr);
  EXPECT_EQ(billings->text().toStdString(), "Time && Material Job Billings") << "an \"&\" of the title shows";
}

TEST(HostWindow, MenusStartProceduresSideBySideAndClosingTheHostEndsThem) {
  DemoCompany company;
  auto host = std::make_unique<HostWindow>(company.folder(), "ADM");
  host->show();
  QAction* list = menuAction(*host, QStringLiteral("BrowseARCust"));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->text().toStdString(), "Customer Entry");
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
