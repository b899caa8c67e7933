// BrowseCMGroup: see BrowseCMGroup.h. The groups are paged by name; the
// members of the highlighted group are gathered again whenever the
// highlight moves, so that a letter, label or e-mail goes to the members the
// user sees.
//
// A group's notes go only once the group form has deleted the group: a
// delete the form does not complete leaves them in place.
#include "contacts/BrowseCMGroup.h"

#include <optional>
#include <vector>

#include "contacts/BuildGroupQueue.h"
#include "contacts/ContactPickList.h"
#include "contacts/GroupSources.h"
#include "contacts/LoadFieldLists.h"
#include "customers/OwnerAttachmentsRemoval.h"
#include "frame/ReadOnlyRefusal.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/data/OpenedFor.h"
#include "platform/dictionary/CMGROUP.h"
#include "platform/dictionary/CMGRPMEM.h"
#include "platform/dictionary/CMLETTER.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/dictionary/NOTES.h"
#include "platform/expression/Bindings.h"
#include "platform/kits/ZunMisc.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/ListHelpers.h"
#include "platform/ui/LOCATORCLASS.h"
#include "platform/ui/Requests.h"
#include "platform/ui/UiSession.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace BrowseCMGroupInternal {

// Lets the user maintain contact groups and start letters, envelopes or e-mail for one of them.
// Showing a group loads its record into the CMG buffer and refills the global queue GLOGroupQue,
// which the second list displays directly. Button presses arrive in TAKEACCEPTED: record changes
// go through Run to the group form and end in refresh, while the output actions set globals such
// as ContactModule::SourceFile, SType or SendMode and then call another procedure.
// GatherGroupMembers works from whatever CMG holds, so the group has to be loaded there first.
constexpr int GroupForm = 1;

struct BrowseRow {
  STRING<40> GroupName;
  STRING<10> SourceFile;
  ULONG GroupID = 0;
  std::vector<FieldRef> kvFields() { return {fieldRef(GroupName), fieldRef(SourceFile), fieldRef(GroupID)}; }
};

// Works in two passes: the member ids are collected first and the source records fetched
// afterwards, so no source file is read while the key is still being walked.
void gatherHandPicked(const GroupSource& source) {
  CLEAR(CMGRPMEM);
  CMGM.GroupID = CMG.GROUPID;
  // CLEAR left every field but GroupID at its lowest, so this positions before the group's first
  // member. The loop stops at the first row of another group: with group 7 holding members 3 and
  // 9, followed by group 8, ids becomes 3, 9.
  SET(CMGRPMEMRecord::KEYGROUPID, CMGRPMEMRecord::KEYGROUPID);
  std::vector<ULONG> ids;
  for (NEXT(CMGRPMEM); ERRORCODE() == 0 && CMGM.GroupID == CMG.GROUPID; NEXT(CMGRPMEM)) ids.push_back(CMGM.MemberID);
  for (ULONG id : ids) {
    // A member whose source record cannot be fetched is left out, so the list may be shorter than
    // the group's member rows.
    if (!FetchSourceRecord(source, id)) continue;
    // The cast assigns just the row part of the queue object; Add then appends that row.
    static_cast<GroupQueueRow&>(GLOGroupQue) = RecipientFromBuffer(source, RecipientFrom::HandPicked);
    GLOGroupQue.Add();
  }
}

class ThisWindow : public ContactPickList<BrowseRow> {
public:
  explicit ThisWindow(Window& window) : ContactPickList("BrowseCMGroup", window, CMGROUP, PickListControls{2, 4, 14}) {
    Names.bindVariable("LOC:RECORDCOUNTDISPLAY", GroupCount);
    Names.bindVariable("LOC:RECORDCOUNTDISPLAY2", MemberRecordCount);
    Names.bindVariable("NUMBEROFRECORDS", MemberCount);
    WindowNames = &Names;
  }

  // Any other form number, or a list opened for viewing, gives RequestCancelled without calling
  // the form. GLOBALRESPONSE is preset to cancelled, so a form that leaves it untouched does not
  // count as completed.
  int Run(int number, int request) override {
    if (number != GroupForm || Request == ViewRecord) return RequestCancelled;
    GLOBALREQUEST = static_cast<BYTE>(request);
    GLOBALRESPONSE = RequestCancelled;
    CallProcedure("UpdateCMGroup");
    return GLOBALRESPONSE;
  }

  using ContactPickList::Run;

  int TAKEACCEPTED() override {
    if (int level = ContactPickList::TAKEACCEPTED()) return level;
    int field = ACCEPTED();
    if (field == control("?INSERT")) addGroup();
    else if (field == control("?CHANGE")) changeGroup();
    else if (field == control("?DELETE")) deleteGroup();
    else if (field == control("?FORMLETTER")) printFormLetters();
    else if (field == control("?ENVELOPES")) printEnvelopes();
    else if (field == control("?BROADCASTEMAIL")) broadcast();
    else if (field == control("?HELP")) PRESSKEY(KeyCode::F1);
    return Level::Benign;
  }

  // The right click arrives here because WindowOpened registers it as an alert key on the button;
  // it is answered before the base class sees it.
  int TAKEFIELDEVENT() override {
    if (FIELD() == control("?FORMLETTER") && EVENT() == Event::AlertKey && KEYCODE() == KeyCode::MouseRight) {
      formLetterPopup();
      return Level::Notify;
    }
    return ContactPickList::TAKEFIELDEVENT();
  }

private:
  void ShowHighlighted() override { showMembers(); }

  // The members' list reads the members, their letters, notes and sources:
  // without them the window does not open (the failed open was told).
  bool OpenFiles() override {
    if (!ContactPickList::OpenFiles()) return false;
    readFiles_.emplace({&ACCESS::CMGRPMEM, &ACCESS::CMLETTER, &ACCESS::NOTES, &ACCESS::IMAGES, &ACCESS::USERDEF});
    return readFiles_->opened() && Sources.Open();
  }

  // Closes in the reverse order of OpenFiles. Resetting an empty readFiles_ does nothing, so this
  // also suits an opening that stopped early.
  void CloseFiles() override {
    Sources.Close();
    readFiles_.reset();
    ContactPickList::CloseFiles();
  }

  void SetUpList() override {
    Browse.AddSortOrder(CMGROUPRecord::KEYGROUPNAME);
    Locator.Init(fieldRef(CMG.GroupName));
    // The locator belongs to the sort order added last, so it must follow AddSortOrder; it
    // searches the same name the key sorts by.
    Browse.AddLocator(Locator);
    Browse.AddField(fieldRef(CMG.GroupName), fieldRef(Queue.GroupName));
    Browse.AddField(fieldRef(CMG.SOURCEFILE), fieldRef(Queue.SourceFile));
    Browse.AddField(fieldRef(CMG.GROUPID), fieldRef(Queue.GroupID));
  }

  void WindowOpened() override {
    ContactPickList::WindowOpened();
    (*window)[control("?FORMLETTER")].alerts.insert(KeyCode::MouseRight);
    Control& members = (*window)[control("?LIST3")];
    members.queue = &GLOGroupQue;
    // Rows 1, 3, 5 and so on get the bar colour, the others the default colours.
    members.cellColors = [](int row, int) {
      return row % 2 == 1 ? CellColors{-1, static_cast<long>(GLO.LISTBOXGREENBAR)} : CellColors{};
    };
    bool counts = GLO.RECORDCOUNTS == 1;
    (*window)[control("?LOC:RECORDCOUNTDISPLAY")].hidden = !counts;
    (*window)[control("?LOC:RECORDCOUNTDISPLAY2")].hidden = !counts;
    bool maintains = Request != ViewRecord;
    for (const char* button : {"?INSERT", "?CHANGE", "?DELETE"}) (*window)[control(button)].hidden = !maintains;
  }

  // The members of the highlighted group, and the counts.
  void showMembers() {
    // Emptied before anything is read, so an empty browse or an unreadable group shows no members
    // left over from the previous one.
    GLOGroupQue.Free();
    CLEAR(CMGROUP);
    if (Queue.Records() > 0 && Browse.UpdateViewRecord()) GatherGroupMembers();
    else CMG.FILTER = "";
    long members = GLOGroupQue.Records();
    MemberCount = MemberCountText(members);
    MemberRecordCount = RecordCountText(members);
    GroupCount = RecordCountText(static_cast<long>(RECORDS(CMGROUP)));
    Control& list = (*window)[control("?LIST3")];
    // Selection counts from 1; 0 means no row is selected.
    list.selected = members > 0 ? 1 : 0;
    window->display();
  }

  // Runs after the form whatever its outcome, so the page and the member list both match the files
  // again.
  void refresh() {
    Browse.FETCH();
    showMembers();
  }

  void addGroup() {
    if (ReadOnlyRefusal(ORREADONLY, ModuleText::ContactManager)) return;
    Run(GroupForm, InsertRecord);
    refresh();
  }

  void changeGroup() {
    if (!Browse.UpdateViewRecord()) return;
    Run(GroupForm, ChangeRecord);
    refresh();
  }

  void deleteGroup() {
    if (ReadOnlyRefusal(ORREADONLY, ModuleText::ContactManager)) return;
    if (!Browse.UpdateViewRecord()) return;
    // MESSAGE returns the button's position, so 1 is Yes and anything else keeps the group.
    if (MESSAGE("Are you sure you want to delete the highlighted record?", "Confirm Delete", Icon::Question,
                "&Yes|&No") != 1) {
      return;
    }
    // Copied before the form runs, because the CMG buffer is shared and need not hold this group
    // afterwards.
    ULONG id = CMG.GROUPID;
    if (Run(GroupForm, DeleteRecord) == RequestCompleted) removeNotesOf(id);
    refresh();
  }

  // The database rows go first and the stored copies after them. If the rows cannot be removed,
  // the failure is told and the copies stay, so no remaining row loses its file.
  void removeNotesOf(ULONG id) {
    std::vector<IMAGESRecord> removed;
    std::string failure;
    if (!RemoveOwnerAttachmentsAndNotes("CMGroup", id, removed, failure)) {
      MESSAGE(failure);
      return;
    }
    RemoveStoredAttachmentCopies(removed);
  }

  // The highlighted group in the buffer and the recipients' source word set.
  bool loadHighlightedGroup() {
    if (!Browse.UpdateViewRecord()) return false;
    ContactModule::SourceFile = GroupSourceWord(CMG.SOURCEFILE.view());
    return true;
  }

  void formLetterPopup() {
    // Choices count from 1: 2 turns the preview off for this run, 1 leaves the setting as it
    // stands, and 3 or a dismissed menu prints nothing.
    int choice = POPUP("&Preview the Report to Screen|Print Report Directly to Default Printer|Cancel");
    if (choice == 2) GLO.PRINTPREVIEW = 0;
    if (choice == 1 || choice == 2) printFormLetters();
  }

  void printFormLetters() {
    REPORTFILTER = "";
    if (loadHighlightedGroup()) {
      SType = "L";
      GLOBALREQUEST = SelectRecord;
      GLOBALRESPONSE = RequestCancelled;
      CallProcedure("BrowseCMLetter");
      if (GLOBALRESPONSE == RequestCompleted) {
        // The chosen letter is still in the CML buffer after the selection; its id travels to the
        // print procedure in DECIMALVARIABLE.
        DECIMALVARIABLE = static_cast<long long>(CML.LETTERID);
        CallProcedure("PrintFormLetter");
      }
    }
    // The next letters go to the previewer first, whatever was chosen now.
    GLO.PRINTPREVIEW = 1;
  }

  void printEnvelopes() {
    REPORTFILTER = "CMGroup";
    BROWSEENVELOPE();
  }

  void broadcast() {
    if (!loadHighlightedGroup()) return;
    SendMode = "G";
    CallProcedure("SendMessage");
  }

  Bindings Names;
  STRING<20> GroupCount;
  STRING<20> MemberRecordCount;
  STRING<15> MemberCount;
  IncrementalLocatorClass Locator;
  GroupSourceFiles Sources;
  // Empty until OpenFiles fills it; it keeps the additional files open until CloseFiles resets it.
  std::optional<OpenedFor> readFiles_;
};

}  // namespace BrowseCMGroupInternal

void GatherGroupMembers() {
  GLOGroupQue.Free();
  // Set before the check below, so that the field lists are judged and loaded for this group's
  // source.
  ContactModule::FieldListFile = CMG.SOURCEFILE.view();
  if (FieldListsNeedLoading()) LoadFieldLists();
  const GroupSource* source = FindGroupSource(CMG.SOURCEFILE.view());
  // An unknown source word leaves the queue empty, since it was freed above.
  if (!source) return;
  // Type "F" has its queue built by BuildGroupQueue; every other type is read from its stored
  // member rows. Both end up sorted by company.
  if (CLIP(CMG.TYPE.view()) == "F") BuildGroupQueue();
  else BrowseCMGroupInternal::gatherHandPicked(*source);
  GLOGroupQue.Sort({ascending(&GroupQueueRow::Company)});
}

// 3 gives "3 Contacts"; 0 gives an empty text.
std::string MemberCountText(long members) { return members > 0 ? std::to_string(members) + " Contacts" : ""; }

void BrowseCMGroup() {
  using namespace BrowseCMGroupInternal;
  RunPickList<ThisWindow>("zunar$zunarcma", "P1$QUICKWINDOW");
}

KV_EXPORTED_PROCEDURE(BrowseCMGroup);

}  // namespace kv
