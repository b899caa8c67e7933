/*
 * Shows the calculator as a window-modal dialog and hands its result to a callback. Button clicks
 * and typed keys both end in the Calculator object, after which the display line is refreshed from
 * it. The window holds no number of its own, so the display cannot be used to change the value.
 */
#include <QDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

#include "platform/qt/Calculator.h"
#include "platform/qt/Dialogs.h"
#include "platform/qt/SystemText.h"

namespace kv::desktop {

namespace {

struct Key {
  const char* caption;
  char key;
  int row, column;
};

// Caption, key code for Calculator::press, then row and column; the rows start below the display
// line.
constexpr Key keys[] = {
    {"C", 'C', 0, 0}, {"\u00b1", 'N', 0, 1}, {"\u2190", 'B', 0, 2}, {"/", '/', 0, 3},
    {"7", '7', 1, 0}, {"8", '8', 1, 1},      {"9", '9', 1, 2},      {"*", '*', 1, 3},
    {"4", '4', 2, 0}, {"5", '5', 2, 1},      {"6", '6', 2, 2},      {"-", '-', 2, 3},
    {"1", '1', 3, 0}, {"2", '2', 3, 1},      {"3", '3', 3, 2},      {"+", '+', 3, 3},
    {"0", '0', 4, 0}, {".", '.', 4, 1},      {"=", '=', 4, 2},
};

// Keys typed on the keyboard act as the calculator's buttons.
class CalculatorWindow : public QDialog {
public:
  CalculatorWindow(const CalculatorRequest& request, QWidget* parent) : QDialog(parent), calculator_(request.value) {
    setObjectName(QStringLiteral("calculator"));
    setWindowTitle(request.title.empty() ? QStringLiteral("Calculator") : fromSystemText(request.title));
    auto* grid = new QGridLayout(this);
    display_ = new QLineEdit(this);
    display_->setReadOnly(true);
    display_->setAlignment(Qt::AlignRight);
    // Neither the display nor the key buttons take the focus, so typed keys are not caught by them
    // and can reach keyPressEvent.
    display_->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(display_, 0, 0, 1, 4);
    for (const Key& key : keys) {
      auto* button = new QPushButton(QString::fromUtf8(key.caption), this);
      button->setFocusPolicy(Qt::NoFocus);
      char code = key.key;
      connect(button, &QPushButton::clicked, this, [this, code] { press(code); });
      grid->addWidget(button, key.row + 1, key.column);
    }
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    grid->addWidget(ok, 5, 2, 1, 1);
    grid->addWidget(cancel, 5, 3, 1, 1);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Key 0 presses nothing and only refreshes, here to show the starting value.
    press(0);
  }
  // Hides QDialog::result(), which is the accept or reject code; callers need a CalculatorWindow
  // pointer to get the number.
  std::optional<std::string> result() const { return calculator_.result(); }

protected:
  void keyPressEvent(QKeyEvent* event) override {
    QString text = event->text();
    // Handled here because QDialog would click its default button on Return.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return accept();
    if (event->key() == Qt::Key_Backspace) return press('B');
    if (event->key() == Qt::Key_Delete) return press('C');
    // A character outside Latin-1 becomes 0, which the calculator refuses. Refused keys go on to
    // QDialog, so Escape still cancels.
    if (text.size() == 1 && calculator_.press(text.at(0).toLatin1())) return press(0);
    QDialog::keyPressEvent(event);
  }

private:
  void press(char key) {
    if (key) calculator_.press(key);
    display_->setText(QString::fromStdString(calculator_.display()));
  }

  Calculator calculator_;
  QLineEdit* display_ = nullptr;
};

}  // namespace

QWidget* openCalculator(const CalculatorRequest& request, QWidget* parent,
                    std::function<void(std::optional<std::string> result)> answer) {
  auto* window = new CalculatorWindow(request, parent);
  window->setAttribute(Qt::WA_DeleteOnClose);
  // Closing deletes the window only later, from the event loop, so its result can still be read
  // here. `answer` must hold a function; it gets nothing on Cancel, and also on OK while the
  // calculator shows an error.
  QObject::connect(window, &QDialog::finished, window, [window, answer](int result) {
    answer(result == QDialog::Accepted ? window->result() : std::nullopt);
  });
  window->open();
  return window;
}

}  // namespace kv::desktop
