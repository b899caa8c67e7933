/*
 * Builds the spelling dialog, opens it and returns at once; the answer comes later through the
 * callback. The buttons write their choice into a shared SpellingAnswer and accept the dialog, and
 * the finished signal then hands that answer on. The dialog deletes itself when it closes, so a
 * caller should not keep the returned pointer beyond that.
 */
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <memory>

#include "platform/qt/Dialogs.h"
#include "platform/qt/SystemText.h"

namespace kv::desktop {

QWidget* openSpelling(const SpellingRequest& request, QWidget* parent, std::function<void(SpellingAnswer)> answer) {
  auto* dialog = new QDialog(parent);
  dialog->setObjectName(QStringLiteral("spelling"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowTitle(QStringLiteral("Spelling"));
  auto* grid = new QGridLayout(dialog);
  grid->addWidget(new QLabel(QStringLiteral("Not in dictionary:"), dialog), 0, 0);
  auto* word = new QLabel(fromSystemText(request.word), dialog);
  QFont bold = word->font();
  bold.setBold(true);
  word->setFont(bold);
  grid->addWidget(word, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Change to:"), dialog), 1, 0);
  auto* replacement = new QLineEdit(dialog);
  replacement->setObjectName(QStringLiteral("replacement"));
  grid->addWidget(replacement, 1, 1);
  auto* suggestions = new QListWidget(dialog);
  for (const std::string& suggestion : request.suggestions) suggestions->addItem(fromSystemText(suggestion));
  grid->addWidget(suggestions, 2, 0, 1, 2);
  // With no suggestions the field starts from the word itself, so it can be corrected by hand.
  replacement->setText(request.suggestions.empty() ? fromSystemText(request.word) : fromSystemText(request.suggestions.front()));
  QObject::connect(suggestions, &QListWidget::currentTextChanged, replacement, &QLineEdit::setText);

  // Shared, because the button and finished handlers run after this function has returned. It
  // starts as Stop, which is therefore the answer when the dialog is closed by Esc or its close
  // box.
  auto chosen = std::make_shared<SpellingAnswer>(SpellingAnswer{SpellingAnswer::Kind::Stop, {}});
  auto addButton = [&](const QString& caption, int column, std::function<void()> choose) {
    auto* button = new QPushButton(caption, dialog);
    button->setObjectName(caption.toLower().remove(QLatin1Char('&')));
    grid->addWidget(button, 3, column);
    QObject::connect(button, &QPushButton::clicked, dialog, [dialog, choose] {
      // The choice must be stored before accept(), which emits finished and so passes on whatever
      // is stored by then.
      choose();
      dialog->accept();
    });
    return button;
  };
  auto* replace = addButton(QStringLiteral("&Replace"), 0, [chosen, replacement] {
    *chosen = {SpellingAnswer::Kind::Replace, toSystemText(replacement->text())};
  });
  addButton(QStringLiteral("&Ignore"), 1, [chosen] { *chosen = {SpellingAnswer::Kind::Ignore, {}}; });
  addButton(QStringLiteral("&Stop"), 2, [chosen] { *chosen = {SpellingAnswer::Kind::Stop, {}}; });
  replace->setDefault(true);
  QObject::connect(dialog, &QDialog::finished, dialog, [chosen, answer](int) { answer(*chosen); });
  dialog->open();
  return dialog;
}

}  // namespace kv::desktop
