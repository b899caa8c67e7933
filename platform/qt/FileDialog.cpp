/*
 * Builds the file dialog from a request and opens it without blocking; the chosen names go to the
 * callback when the dialog finishes.
 */
#include <QFileDialog>
#include <QFileInfo>

#include "platform/qt/Dialogs.h"
#include "platform/qt/SystemText.h"

namespace kv::desktop {

QString qtFileFilter(const std::string& mask) {
  QStringList parts = fromSystemText(mask).split(QLatin1Char('|'));
  QStringList filters;
  // Takes the parts in pairs of name and patterns: "Images|*.png;*.jpg" becomes "Images (*.png
  // *.jpg)". A last part without a partner is left out, and an empty mask gives an empty filter.
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    filters << parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')');
  }
  return filters.join(QStringLiteral(";;"));
}

QWidget* openFileDialog(const FileDialogRequest& request, QWidget* parent,
                    std::function<void(std::vector<std::string> files)> answer) {
  auto* dialog = new QFileDialog(parent, fromSystemText(request.title));
  dialog->setObjectName(QStringLiteral("fileDialog"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // Qt's own dialog: the same on every desktop, and usable offscreen.
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  // Directory wins over save, and multiple counts only when opening files.
  if (request.directory) {
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
  } else if (request.save) {
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
  } else {
    dialog->setFileMode(request.multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
  }
  if (!request.mask.empty()) dialog->setNameFilter(qtFileFilter(request.mask));
  QString start = fromFileName(request.fileName).trimmed();
  if (!start.isEmpty()) {
    QFileInfo info(start);
    if (info.isDir()) {
      dialog->setDirectory(start);
    } else {
      // A path that is not an existing folder is split: its folder is opened and its last part
      // preselected, so a new name can be proposed for saving.
      dialog->setDirectory(info.absolutePath());
      dialog->selectFile(info.fileName());
    }
  }
  QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, answer](int result) {
    std::vector<std::string> files;
    if (result == QDialog::Accepted) {
      for (const QString& file : dialog->selectedFiles()) files.push_back(toFileName(file));
    }
    // Called on cancelling too, with an empty list; without it the procedure waiting for the
    // answer would not go on.
    answer(std::move(files));
  });
  dialog->open();
  return dialog;
}

}  // namespace kv::desktop
