// BROWSETEXT: the pick list of the standard texts (STDTEXT) that the
// invoice forms take for a memo or a text line in place of typing it.
//
// With GLOBALREQUEST 4 the list selects: Select ends with GLOBALRESPONSE 1
// and the chosen text both in the STDTEXT buffer and in the NOTES buffer's
// note text, where the callers read it; Close ends with 2 and leaves the
// NOTES buffer as it was. Called with any other request the Select button
// is hidden and Close answers 1. Every standard text is offered whichever
// form asks (the caller names itself in REPORTFILTER).
#include "frame/PickListWindow.h"
#include "platform/dictionary/NOTES.h"
#include "platform/dictionary/STDTEXT.h"
#include "platform/runtime/Procedures.h"
#include "platform/ui/LOCATORCLASS.h"
#include "platform/ui/Requests.h"

namespace kv {

namespace BROWSETEXTInternal {

struct BrowseRow {
  STRING<20> TEXTID;
  STRING<1000> TEXT;

  std::vector<FieldRef> kvFields() { return {fieldRef(TEXTID), fieldRef(TEXT)}; }
};

class ThisWindow : public PickList<BrowseRow> {
public:
  explicit ThisWindow(Window& window) : PickList("BROWSETEXT", window, STDTEXT) {}

private:
  void SetUpList() override {
    Browse.AddSortOrder(STDTEXTRecord::KEYTEXTID);
    Locator.Init(fieldRef(STX.TEXTID));
    Browse.AddLocator(Locator);
    Browse.AddField(fieldRef(STX.TEXTID), fieldRef(Queue.TEXTID));
    Browse.AddField(fieldRef(STX.TEXT), fieldRef(Queue.TEXT));
  }

  IncrementalLocatorClass Locator;
};

}  // namespace BROWSETEXTInternal

void BROWSETEXT() {
  using namespace BROWSETEXTInternal;
  bool selecting = GLOBALREQUEST == SelectRecord;
  RunPickList<ThisWindow>("zunmisc$zunmisc", "P15$QUICKWINDOW");
  if (selecting && GLOBALRESPONSE == RequestCompleted) NOTE.NOTE = STX.TEXT;
}

KV_INTERNAL_PROCEDURE(BROWSETEXT);

}  // namespace kv
