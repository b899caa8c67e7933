// Where the previewer's Print sends the pages: the CUPS printers Qt finds,
// the default printer, or the spool folder that the settings name. The
// choice becomes the process's printer settings, which the report frame's
// printing uses.
#pragma once

#include <QDialog>

#include <string>
#include <vector>

class QListWidget;

namespace kv::desktop {

struct PrintDestination {
  std::string caption;      // as listed
  std::string printer;      // CUPS destination; empty the default
  std::string spoolFolder;  // non-empty: the spool folder
};

// The destinations offered: the spool folder first when the settings name
// one, then the default printer, then each CUPS printer by name.
std::vector<PrintDestination> printDestinations(const std::string& spoolFolder, const std::vector<std::string>& printers);

class PrintDialog : public QDialog {
  Q_OBJECT
public:
  explicit PrintDialog(QWidget* parent = nullptr);
  // Makes the chosen destination the printer settings; false when none is chosen.
  bool applyChoice() const;
  QListWidget* destinations() const { return list_; }

private:
  std::vector<PrintDestination> offered_;
  QListWidget* list_ = nullptr;
};

}  // namespace kv::desktop
