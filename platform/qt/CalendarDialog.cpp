/*
 * Opens a window-modal calendar and passes the chosen day to a callback as the runtime's day
 * number. OK, or activating a day, accepts the dialog; every way of closing it ends in the one
 * finished handler, which answers with a date or with nothing.
 */
#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QVBoxLayout>

#include "platform/qt/Dialogs.h"
#include "platform/qt/SystemText.h"
#include "platform/runtime/DateTime.h"

namespace kv::desktop {

QWidget* openCalendar(const CalendarRequest& request, QWidget* parent, std::function<void(std::optional<long> date)> answer) {
  auto* dialog = new QDialog(parent);
  dialog->setObjectName(QStringLiteral("calendar"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowTitle(request.title.empty() ? QStringLiteral("Select a Date") : fromSystemText(request.title));
  auto* calendar = new QCalendarWidget(dialog);
  calendar->setGridVisible(true);
  // Date 0 stands for no date and starts the calendar at today.
  long start = request.date ? request.date : TODAY();
  calendar->setSelectedDate(QDate(YEAR(start), MONTH(start), DAY(start)));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
  auto* column = new QVBoxLayout(dialog);
  column->addWidget(calendar);
  column->addWidget(buttons);
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  // A double click on a day chooses it.
  QObject::connect(calendar, &QCalendarWidget::activated, dialog, &QDialog::accept);
  // The calendar is a child of the dialog, so it is still there when finished is emitted.
  QObject::connect(dialog, &QDialog::finished, dialog, [calendar, answer](int result) {
    if (result != QDialog::Accepted) return answer(std::nullopt);
    QDate day = calendar->selectedDate();
    // DATE takes the month first: 5 March 2024 is DATE(3, 5, 2024).
    answer(static_cast<long>(DATE(day.month(), day.day(), day.year())));
  });
  // Returns at once; the answer comes later through the callback.
  dialog->open();
  return dialog;
}

}  // namespace kv::desktop
