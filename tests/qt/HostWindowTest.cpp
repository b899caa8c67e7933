// The host window: its menus start procedures on threads of their own, and
// closing it closes their windows first.
#include <QAction>
#include <QCloseEvent>
#include <QMenuBar>
#include <QMessageBox>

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

TEST(HostWindow, MenusStartProceduresSideBySideAndClosingTheHostEndsThem) {
  DemoCompany company;
  auto host = std::make_unique<HostWindow>(company.folder(), "ADM");
  host->show();
  QAction* form = menuAction(*host, QStringLiteral("UpdateARCust"));
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->text(), QStringLiteral("Update the ARCustomer File"));
  form->trigger();
  form->trigger();
  // The form called with no customer says so, in each of its two threads.
  auto shownBoxes = [] {
    int boxes = 0;
    for (QWidget* top : QApplication::topLevelWidgets()) boxes += top->isVisible() && qobject_cast<QMessageBox*>(top);
    return boxes;
  };
  ASSERT_TRUE(waitFor([&] { return shownBoxes() == 2; }));
  EXPECT_EQ(host->running(), 2);

  EXPECT_TRUE(host->close()) << "closing down answers the questions still open";
  EXPECT_EQ(host->running(), 0);
  EXPECT_EQ(shownBoxes(), 0) << "the questions left go with them";
  host.reset();
}

}  // namespace
}  // namespace kv::desktop
