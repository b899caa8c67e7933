// AskNewJob: "Create New Job", opened by the invoice import for a job an
// invoice names and the job file lacks. It proposes "Job " and the number
// as the name; OK with a name sets NewJobConfirmed and leaves the name in
// REPORTFILTER for the import, which adds the job. Cancel declines.
#include <string>

#include "frame/FrameWindowManager.h"
#include "invoices/import/ImportDialogs.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace AskNewJobInternal {

class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("AskNewJob"), Form(window) {
    Names.bindVariable("LOC:JOBID", JobID);
    Names.bindVariable("LOC:JOBNAME", JobName);
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    NewJobConfirmed = 0;
    JobID = CLIP(JOBFIELD.view());
    std::string trimmed = CLIP(JOBFIELD.view());
    trimmed.erase(0, trimmed.find_first_not_of(' ') == std::string::npos ? trimmed.size()
                                                                          : trimmed.find_first_not_of(' '));
    JobName = "Job " + trimmed;
    OpenFrameWindow(Form, &Names);
    AddItem(Form.number("?CANCEL"), RequestCancelled);
    ApplyUserFont();
    AlertFrameKeys();
    RememberEntries({"?LOC:JOBNAME"});
    SetUpHelp("");
    return Level::Benign;
  }

  int TAKEACCEPTED() override {
    int level = FrameWindowManager::TAKEACCEPTED();
    if (level) return level;
    if (ACCEPTED() == Form.number("?OK")) {
      Update();
      if (CLIP(JobName.view()).empty()) {
        SELECT(Form.number("?LOC:JOBNAME"));
        return Level::Benign;
      }
      REPORTFILTER = CLIP(JobName.view());
      NewJobConfirmed = 1;
      SETRESPONSE(RequestCompleted);
      POST(Event::CloseWindow);
    }
    return Level::Benign;
  }

private:
  Window& Form;
  Bindings Names;
  STRING<10> JobID;
  STRING<50> JobName;
};

}  // namespace AskNewJobInternal

void AskNewJob() {
  using namespace AskNewJobInternal;
  Window Form("zunar$zunarimp", "ASKNEWJOB$WINDOW");
  ThisWindow manager(Form);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(AskNewJob);

}  // namespace kv
