// BROWSENOTE: the notes list of one record, with its notes' dates,
// subjects and writers, newest last; Insert, Change and Delete open the
// note form (UpdateNotes) on the record's notes.
//
// JOBFIELD names the owner kind the notes carry ("CMMaster", "CMGroup");
// REPORTFILTER holds the owner's identifier left-aligned in its first 15
// characters, then the window's title ("Notes for Contact: Acme Roofing").
// The owner's values are compared with each note; they never become part of
// a filter text. GLOBALRESPONSE answers 1 when the list closes.
#include <string>

#include "frame/PickListWindow.h"
#include "platform/dictionary/NOTES.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace BROWSENOTEInternal {

constexpr std::size_t OwnerLength = 15;
constexpr int NoteForm = 1;

struct BrowseRow {
  DATE Date = 0;
  STRING<20> HEADING;
  STRING<3> USERID;
  // Carried, not shown.
  ULONG RECORDID = 0;

  std::vector<FieldRef> kvFields() {
    return {fieldRef(Date), fieldRef(HEADING), fieldRef(USERID), fieldRef(RECORDID)};
  }
};

class ThisWindow : public PickList<BrowseRow> {
public:
  explicit ThisWindow(Window& window)
      : PickList("BROWSENOTE", window, NOTES, PickListControls{1, 0, 5}), window_(window) {
    std::string filter = REPORTFILTER.str();
    OwnerKind = CLIP(JOBFIELD.view());
    Owner = TRIM(filter.substr(0, std::min(filter.size(), OwnerLength)));
    title_ = filter.size() > OwnerLength ? CLIP(filter.substr(OwnerLength)) : "";
  }

  int Run(int number, int request) override {
    if (number != NoteForm) return RequestCancelled;
    std::string filter = REPORTFILTER.str();
    JOBFIELD = OwnerKind.view();
    REPORTFILTER = Owner.view();
    GLOBALREQUEST = static_cast<BYTE>(request);
    GLOBALRESPONSE = RequestCancelled;
    CallProcedure("UpdateNotes");
    REPORTFILTER = filter;
    return GLOBALRESPONSE;
  }
  using PickList::Run;

private:
  void SetUpList() override {
    Browse.AddSortOrder(NOTESRecord::KEYENTITYID);
    Browse.AddRange("NOTE:Filename", fieldRef(OwnerKind));
    Browse.AddRange("NOTE:EntityID", fieldRef(Owner));
    Browse.AddField(fieldRef(NOTE.Date), fieldRef(Queue.Date));
    Browse.AddField(fieldRef(NOTE.HEADING), fieldRef(Queue.HEADING));
    Browse.AddField(fieldRef(NOTE.USERID), fieldRef(Queue.USERID));
    Browse.AddField(fieldRef(NOTE.RECORDID), fieldRef(Queue.RECORDID));
    Browse.InsertControl = window_.number("?Insert");
    Browse.ChangeControl = window_.number("?Change");
    Browse.DeleteControl = window_.number("?Delete");
    Browse.AskProcedure = NoteForm;
  }

  void WindowOpened() override {
    if (!title_.empty()) window_.title = title_;
  }

  Window& window_;
  STRING<10> OwnerKind;
  STRING<20> Owner;
  std::string title_;
};

}  // namespace BROWSENOTEInternal

void BROWSENOTE() {
  using namespace BROWSENOTEInternal;
  RunPickList<ThisWindow>("zunmisc$zunmisc", "P17$QUICKWINDOW");
}

KV_INTERNAL_PROCEDURE(BROWSENOTE);

}  // namespace kv
