#include "frame/WorkbookProgressWindow.h"

#include <filesystem>
#include <optional>

#include "frame/RunFileWithShell.h"
#include "platform/data/Levels.h"
#include "platform/kits/WorkbookFile.h"
#include "platform/ui/Events.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

WorkbookProgressWindow::WorkbookProgressWindow(std::string_view procedureName, Window& progress,
                                               std::span<File* const> files, std::string_view title)
    : FrameWindowManager(procedureName), Progress(progress), files_(files), title_(title) {
  Names.bindVariable("PERCENTCOMPLETE", PercentComplete);
}

int WorkbookProgressWindow::Init() {
  if (int level = InitFrame()) return level;
  if (!OpenWorkbookSources(files_, opened_, Caption)) return Level::Notify;
  OpenFrameWindow(Progress, &Names);
  ApplyUserFont();
  SetUpHelp(ProcedureName);
  window->title = title_;
  SETRESPONSE(RequestCancelled);
  return Level::Benign;
}

int WorkbookProgressWindow::TAKEWINDOWEVENT() {
  if (EVENT() == Event::OpenWindow) {
    writeWorkbook();
    POST(Event::CloseWindow);
  }
  return FrameWindowManager::TAKEWINDOWEVENT();
}

int WorkbookProgressWindow::Kill() {
  int level = FrameWindowManager::Kill();
  CloseWorkbookSources(opened_);
  return level;
}

void WorkbookProgressWindow::saveAndOpen(const Workbook& book, const std::string& name) {
  std::optional<std::filesystem::path> file = SaveWorkbookToOpen(book, name, Caption);
  if (!file) return;
  SETRESPONSE(RequestCompleted);
  RunFileWithShell(window, file->string());
}

}  // namespace kv
