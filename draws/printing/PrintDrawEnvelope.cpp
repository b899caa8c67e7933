// PrintDrawEnvelope: "Print Envelope / Label" from the draw form: an
// envelope or label for the draw's owner (the customer in the ARCUST
// buffer), the job's architect or the job site (the job in the JCHEADER
// buffer), each through the envelope window, which is told the record as a
// source tag padded to 10 characters and the record's key. The window stays
// open for the next envelope until Cancel.
#include <string>

#include "frame/FrameWindowManager.h"
#include "platform/data/Levels.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Requests.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace PrintDrawEnvelopeInternal {

std::string tag(const char* source) {
  std::string padded = source;
  padded.resize(10, ' ');
  return padded;
}

class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("PrintDrawEnvelope"), Form(window) {}

  int Init() override {
    if (int level = InitFrame()) return level;
    OpenFrameWindow(Form);
    AddItem(window->number("?CANCEL"), RequestCancelled);
    ApplyUserFont();
    AlertFrameKeys();
    SetUpHelp("PrintDrawEnvelope");
    return Level::Benign;
  }

  int TAKEACCEPTED() override {
    int level = FrameWindowManager::TAKEACCEPTED();
    if (level) return level;
    const int pressed = ACCEPTED();
    if (pressed == window->number("?OWNER")) envelope(tag("ARCust") + std::to_string(ARC.CustomerID));
    else if (pressed == window->number("?ARCHITECT")) envelope(tag("JCArch") + std::string(JCH.JobID.view()));
    else if (pressed == window->number("?JOBSITE")) envelope(tag("JCHeader") + std::string(JCH.JobID.view()));
    return Level::Benign;
  }

private:
  static void envelope(const std::string& request) {
    REPORTFILTER = request;
    const BYTE response = GLOBALRESPONSE;
    CallProcedure("BrowseEnvelope");
    GLOBALRESPONSE = response;
  }

  Window& Form;
};

}  // namespace PrintDrawEnvelopeInternal

void PrintDrawEnvelope() {
  Window Form("zunar$zunaraia", "PRINTDRAWENVELOPE$WINDOW");
  PrintDrawEnvelopeInternal::ThisWindow manager(Form);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(PrintDrawEnvelope);

}  // namespace kv
