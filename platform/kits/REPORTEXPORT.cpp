/*
 * Writes the queued report lines to a text file the user picks. The dialog's choice goes to a
 * writer that fills a temporary file, and the outcome decides between a failure message and a
 * trace record followed by a success message. A cancelled dialog ends the export silently.
 */
#include <filesystem>
#include <fstream>

#include "platform/runtime/Cp1252.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/WholeFile.h"
#include "platform/runtime/WriteFailures.h"
#include "platform/kits/ZunMisc.h"
#include "platform/ui/UiSession.h"

namespace kv {

namespace {

std::string suggestedName() {
  std::string kind = CLIP(REPORTFILTER.view());
  return (kind.empty() ? std::string("Report") : kind) + ".txt";
}

std::optional<std::string> chooseExportFile() {
  FileDialogRequest request;
  request.title = "Export Report Lines";
  request.fileName = suggestedName();
  request.mask = "Text Files|*.txt|All Files|*.*";
  request.save = true;
  std::vector<std::string> chosen = FILEDIALOG(request);
  // No choice and a blank name both count as cancelling.
  if (chosen.empty() || chosen.front().empty()) return std::nullopt;
  return chosen.front();
}

bool writeLines(const std::string& fileName) {
  std::string renaming;
  return WriteWhole(fileName, [](const std::filesystem::path& temporary) {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    // Queue rows count from 1. Testing "out" ends the loop at the first failed write.
    for (std::size_t row = 1; out && row <= RXQUEUE.records(); ++row) {
      out << toUtf8(CLIP(RXQUEUE.row(row).Line.view())) << "\r\n";
    }
    // Closed before the result is read, because buffered text may reach the disk only now, and a
    // full disk would otherwise go unnoticed.
    out.close();
    return static_cast<bool>(out);
  }, renaming);
}

}  // namespace

void REPORTEXPORT() {
  std::optional<std::string> fileName = chooseExportFile();
  if (!fileName) return;
  if (!writeLines(*fileName)) {
    TellWriteFailure("The report lines could not be written to|" + *fileName, "Export Failed");
    return;
  }
  CurrentUi().notify(
      TraceRecord("file").addFileName("path", *fileName).add("lines", static_cast<long long>(RXQUEUE.records())));
  TellFileSaved("The report lines", *fileName);
}

}  // namespace kv
