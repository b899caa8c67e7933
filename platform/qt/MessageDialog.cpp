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

}  // namespace

QMessageBox* makeMessageBox(const MessageRequest& request, QWidget* parent) {
  auto* box = new QMessageBox(parent);
  box->setObjectName(QStringLiteral("message"));
  box->setWindowTitle(fromSystemText(request.caption));
  box->setText(withLineBreaks(request.text));
  box->setTextFormat(Qt::PlainText);
  QPixmap icon = messageIcon(request.icon, iconSize);
  if (!icon.isNull()) box->setIconPixmap(icon);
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
