#include "platform/reportengine/PreviewerKit.h"
#include "platform/reportengine/PrintSpooler.h"
#include "platform/runtime/WriteFailures.h"
#include "platform/ui/UiSession.h"

namespace kv {

bool HANDLECOPIES(std::span<const std::string> pages, int copies, const std::string& jobName, std::string& error) {
  bool printed = SubmitPrintJob({pages, copies, jobName}, error);
  CurrentUi().notify(TraceRecord("print")
                         .add("job", jobName)
                         .add("pages", static_cast<long long>(pages.size()))
                         .add("copies", copies)
                         .add("printed", printed));
  // A job the printer did not take is an output that failed: the run that
  // printed it does not count as completed. The caller's message tells it.
  if (!printed) NoteWriteFailure(error);
  return printed;
}

}  // namespace kv
