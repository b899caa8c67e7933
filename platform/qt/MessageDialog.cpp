#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>

#include <map>
#include <memory>

#include "platform/qt/Dialogs.h"
#include "platform/qt/Icons.h"
#include "platform/qt/SystemText.h"
#include "platform/ui/MessageButtons.h"

namespace kv::desktop {

namespace {

constexpr int iconSize = 32;

// The button Esc presses: Cancel, else No, else the only one.
int escapeAnswer(const MessageRequest& request, const std::vector<MessageButton>& buttons) {
  if (!request.customButtons.empty()) return buttons.size() == 1 ? buttons.front().answer : 0;
  for (int code : {Button::CANCEL, Button::NO}) {
    for (const MessageButton& button : buttons) {
      if (button.answer == code) return code;
    }
  }
  return buttons.size() == 1 ? buttons.front().answer : 0;
}

// Room a title bar takes beside its title: the window's icon, the close
// button, the margins.
constexpr int titleBarRoom = 96;

// A short message under a long caption ("Process Complete") would cut the
// caption off in the title bar: the box is made wide enough for it.
void keepTitleWhole(QMessageBox* box) {
  QFont bold = box->font();
  bold.setBold(true);
  int wanted = QFontMetrics(bold).horizontalAdvance(box->windowTitle()) + titleBarRoom;
  if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
    grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
  }
}

}  // namespace

QMessageBox* makeMessageBox(const MessageRequest& request, QWidget* parent) {
  auto* box = new QMessageBox(parent);
  box->setObjectName(QStringLiteral("message"));
  box->setWindowTitle(fromSystemText(request.caption));
  box->setText(withLineBreaks(request.text));
  box->setTextFormat(Qt::PlainText);
  QPixmap icon = messageIcon(request.icon, iconSize);
  if (!icon.isNull()) box->setIconPixmap(icon);
  keepTitleWhole(box);
  std::vector<MessageButton> buttons = MessageButtons(request);
  int defaultAnswer = request.defaultButton ? request.defaultButton : buttons.front().answer;
  int escape = escapeAnswer(request, buttons);
  for (const MessageButton& button : buttons) {
    QPushButton* widget = box->addButton(fromSystemText(button.caption), QMessageBox::ActionRole);
    widget->setProperty("answer", button.answer);
    if (button.answer == defaultAnswer) box->setDefaultButton(widget);
    if (button.answer == escape) box->setEscapeButton(widget);
  }
  return box;
}

QWidget* openMessage(const MessageRequest& request, QWidget* parent, std::function<void(int answer)> answer) {
  QMessageBox* box = makeMessageBox(request, parent);
  box->setAttribute(Qt::WA_DeleteOnClose);
  QObject::connect(box, &QMessageBox::buttonClicked, box, [answer](QAbstractButton* button) {
    answer(button->property("answer").toInt());
  });
  if (parent) {
    box->open();
  } else {
    box->show();
  }
  return box;
}

}  // namespace kv::desktop
