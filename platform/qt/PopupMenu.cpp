/*
 * Builds a menu from a string of items parted by bars, shows it at the mouse and returns at once;
 * the choice comes later through the callback.
 */
#include <QCursor>
#include <QMenu>

#include <memory>

#include "platform/qt/Dialogs.h"
#include "platform/qt/SystemText.h"

namespace kv::desktop {

QWidget* openPopup(const std::string& items, QWidget* parent, std::function<void(int choice)> answer) {
  auto* menu = new QMenu(parent);
  menu->setObjectName(QStringLiteral("popup"));
  menu->setAttribute(Qt::WA_DeleteOnClose);
  int number = 0;
  std::string_view rest = items;
  while (true) {
    std::size_t bar = rest.find('|');
    std::string_view item = rest.substr(0, bar);
    if (item == "-") {
      menu->addSeparator();
    } else if (!item.empty()) {
      bool greyed = item.front() == '~';
      if (greyed) item.remove_prefix(1);
      QAction* action = menu->addAction(fromSystemText(item));
      action->setEnabled(!greyed);
      // Greyed items use up a number, separators and empty items do not: "Open|-|~Delete|Print"
      // numbers Print 3. Counting from 1 leaves 0 for no choice.
      action->setData(++number);
    }
    if (bar == std::string_view::npos) break;
    rest.remove_prefix(bar + 1);
  }
  // Exactly one answer: the chosen item, or 0 once the menu closes unchosen.
  auto answered = std::make_shared<bool>(false);
  QObject::connect(menu, &QMenu::triggered, menu, [answer, answered](QAction* action) {
    *answered = true;
    answer(action->data().toInt());
  });
  // Hiding comes first even when an item was picked, so answering 0 right here would beat the real
  // choice.
  QObject::connect(menu, &QMenu::aboutToHide, menu, [menu, answer, answered] {
    // triggered comes after aboutToHide; decide once the event loop turns.
    QMetaObject::invokeMethod(menu, [answer, answered] {
      if (!*answered) {
        *answered = true;
        answer(0);
      }
    }, Qt::QueuedConnection);
  });
  menu->popup(QCursor::pos());
  return menu;
}

}  // namespace kv::desktop
