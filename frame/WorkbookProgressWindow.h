// WorkbookProgressWindow: the "Creating Spreadsheet" progress window of a
// procedure that writes a workbook for the user. It opens the files the
// workbook is read from (those not open yet), shows its progress window,
// writes the workbook once the window has opened and closes again; the
// files it opened are closed with it. The run is cancelled unless the
// workbook is saved and handed to its program.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frame/FrameWindowManager.h"
#include "platform/data/File.h"
#include "platform/expression/Bindings.h"
#include "platform/kits/Workbook.h"
#include "platform/runtime/Types.h"
#include "platform/ui/Window.h"

namespace kv {

class WorkbookProgressWindow : public FrameWindowManager {
public:
  static constexpr const char* Caption = "Creating Spreadsheet";

  // The procedure's name is also its help topic.
  WorkbookProgressWindow(std::string_view procedureName, Window& progress, std::span<File* const> files,
                         std::string_view title);

  int Init() override;
  int TAKEWINDOWEVENT() override;
  int Kill() override;

protected:
  virtual void writeWorkbook() = 0;
  // Saves `book` under the first free name of `name` and opens it with its
  // program; the run is then complete.
  void saveAndOpen(const Workbook& book, const std::string& name);

  REAL PercentComplete = 0;

private:
  Window& Progress;
  std::span<File* const> files_;
  std::string title_;
  Bindings Names;
  std::vector<File*> opened_;
};

}  // namespace kv
