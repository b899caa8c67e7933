// UpdateCMGroup: see UpdateCMGroup.h.
//
// Changing the group's source empties the member list: member IDs mean
// nothing in another file, and a customer that happens to have a picked
// contact's number is nobody's choice.
#include "contacts/UpdateCMGroup.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "contacts/ContactFormFiles.h"
#include "contacts/GroupSources.h"
#include "contacts/LoadFieldLists.h"
#include "frame/FrameWindowManager.h"
#include "frame/ReadOnlyRefusal.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/data/RelationManager.h"
#include "platform/dictionary/CMGROUP.h"
#include "platform/dictionary/CMGRPMEM.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/dictionary/NOTES.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace UpdateCMGroupInternal {

// One record of the source file in the available or the member list.
struct RecordRow {
  LONG ID = 0;
  STRING<50> Name;
  STRING<20> Phone;
  // The order by name uses this field and not the displayed Name, so the two may differ in form.
  STRING<100> SortName;
  std::vector<FieldRef> kvFields() { return {fieldRef(ID), fieldRef(Name), fieldRef(Phone), fieldRef(SortName)}; }
};

// One function or constant of the filter builder.
struct TokenRow {
  STRING<20> Name;
  STRING<50> Description;
  std::string Inserted;
  // Inserted is left out of the field list, so code that walks the fields sees only Name and
  // Description; tokenOfList reads Inserted straight from the row.
  std::vector<FieldRef> kvFields() { return {fieldRef(Name), fieldRef(Description)}; }
};

struct Token {
  const char* name;
  const char* description;
  const char* inserted;
};

// The blanks in the third column matter. InsertFilterToken compares with " AND ", " OR " and "
// contains " exactly to give them their closing blank back, so a changed spelling here must be
// changed there too. The functions end with an open parenthesis for the user to fill in. The array
// size must match the number of entries, because any left over would hold null pointers.
const std::array<Token, 21> functions{{
    {"is greater than", ">", ">"},
    {"is less than", "<", "<"},
    {"is equal to", "=", "="},
    {"contains", "contains", " contains "},
    {"and", "and", " AND "},
    {"or", "or", " OR "},
    {"not", "not", "NOT"},
    {"Left", "LEFT(field,characters)", "Left("},
    {"Right", "RIGHT(field,characters)", "Right("},
    {"Mid", "MID(field,start[,characters])", "Mid("},
    {"Len", "Length - LEN(field)", "Len("},
    {"Upper", "Upper Case - UPPER(field)", "Upper("},
    {"Lower", "Lower Case - LOWER(field)", "Lower("},
    {"List", "LIST(field,\"value\",\"value\",\"value\")", "List("},
    {"Date", "DATE(mm,dd,yy)", "Date("},
    {"Year", "YEAR(field)", "Year("},
    {"Month", "MONTH(field)", "Month("},
    {"Day", "DAY(field)", "Day("},
    {"Abs", "Absolute Value - ABS(field)", "Abs("},
    {"Round", "ROUND(field,places)", "Round("},
    {"Int", "Integer of - INT(field)", "Int("},
}};

// Apart from Today(), these go in as names in braces, the same form tokenOfList gives to a field
// of the source.
const std::array<Token, 12> constants{{
    {"Today", "Today's Date", "Today()"},
    {"CurFP", "Current Fiscal Period", "{CurFP}"},
    {"Seg1", "GL Account Segment 1 Digits", "{Seg1}"},
    {"Seg2", "GL Account Segment 2 Digits", "{Seg2}"},
    {"Seg3", "GL Account Segment 3 Digits", "{Seg3}"},
    {"DepSeg", "GL Account Department Segment", "{DepSeg}"},
    {"RetEarn", "Retained Earnings Account", "{RetEarn}"},
    {"CurEarn", "Current Earnings Account", "{CurEarn}"},
    {"MAcct", "Missing Accounts", "{MAcct}"},
    {"JNL", "Job Number Length", "{JNL}"},
    {"CCL", "Cost Code Length", "{CCL}"},
    {"CCMethod", "Completed Cost Method", "{CCMethod}"},
}};

// The keypad's buttons and what each puts in.
const std::array<std::pair<const char*, const char*>, 19> keypad{{
    {"?CALC0", "0"}, {"?CALC1", "1"}, {"?CALC2", "2"}, {"?CALC3", "3"}, {"?CALC4", "4"},
    {"?CALC5", "5"}, {"?CALC6", "6"}, {"?CALC7", "7"}, {"?CALC8", "8"}, {"?CALC9", "9"},
    {"?DECIMAL", "."}, {"?DIVIDE", "/"}, {"?MULTIPLY", "*"}, {"?MINUS:2", "-"}, {"?PLUS", "+"},
    {"?LEFTPAREN", "("}, {"?RIGHTPAREN", ")"}, {"?COMMA", ","}, {"?QUOTE", "\""},
}};

// How a record list is sorted: by ID (column 1) or by name (column 2, the
// sort name), ascending or not.
struct ListOrder {
  // The default, by name ascending, is what fillRecordLists returns to each time it fills the
  // lists.
  int column = 2;
  bool descending = false;
};

QueueOrder<RecordRow> orderOf(const ListOrder& order) {
  if (order.column == 1) return {order.descending ? descending(&RecordRow::ID) : ascending(&RecordRow::ID)};
  return {order.descending ? descending(&RecordRow::SortName) : ascending(&RecordRow::SortName)};
}

// "ID", "Name[+]": the sorting column shows its direction.
std::vector<std::string> headingsOf(const ListOrder& order) {
  // Only the sorting column gets the mark: by ID descending gives "ID[-]" and "Name".
  std::string mark = order.descending ? "[-]" : "[+]";
  return {order.column == 1 ? "ID" + mark : "ID", order.column == 2 ? "Name" + mark : "Name"};
}

CellColors stripe(int row) {
  // Odd rows get the colour from GLO and even rows the default colours. The setting is read at
  // each call, not once when the list is set up.
  return row % 2 == 1 ? CellColors{-1, static_cast<long>(GLO.LISTBOXGREENBAR)} : CellColors{};
}

// The form edits copies and writes on OK. LocalFilter is the working copy of the group's filter,
// and the queues Available and Members share out the records of the source, each record being in
// just one of them. Moving rows changes only the queues; TAKECOMPLETED puts the filter into the
// record, and the insert or change action then writes the group and its member rows in one
// transaction. The token lists, the keypad and drag and drop all end in insertToken.
class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("UpdateCMGroup"), QuickWindow(window) {
    F10AcceptsOk = true;
    RemembersPosition = true;
    Names.bindVariable("LOCALFILTER", LocalFilter);
    Names.bindVariable("CQDESCRIPTION", ConstantDescription);
    Names.bindVariable("FNQDESCRIPTION", FunctionDescription);
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    if (!openFiles()) return Level::Notify;
    if (StartFormRequest(*this, RELATE::CMGROUP) != Level::Benign) return Level::Notify;
    LocalFilter = CLIP(CMG.FILTER.view());
    // Positions in the filter count from 1, so a filter of 12 characters starts with the insertion
    // point at 13, just after its end.
    InsertionPoint = CLIP(LocalFilter.view()).size() + 1;
    SelectionEnd = 0;
    loadFieldListsForSource();
    OpenFrameWindow(QuickWindow, &Names);
    OkControl = control("?OK");
    AddItem(control("?CANCEL"), RequestCancelled);
    // A double click in these lists arrives as an alert key, which TAKEFIELDEVENT turns into
    // Accepted. TAKEACCEPTED then moves the row or inserts the token, so it needs no code of its
    // own.
    for (const char* list : {"?SOURCELIST", "?MEMBERLIST", "?LIST3", "?LIST7", "?LIST6"}) {
      QuickWindow[list].alerts.insert(KeyCode::MouseLeft2);
    }
    fillTokens();
    fillRecordLists(true);
    showMethod();
    if (Request == ViewRecord || Request == DeleteRecord) QuickWindow["?CMG:GroupName"].readOnly = true;
    RememberEntries({"?CMG:GroupName", "?LOCALFILTER"});
    SetUpResizer();
    ApplyUserFont();
    AlertFrameKeys();
    SetUpLetterCase({control("?CMG:GroupName")});
    SetUpHelp("UpdateCMGroup");
    return Level::Benign;
  }

  int Ask() override {
    QuickWindow.title = Request == InsertRecord   ? std::string("Adding a Group  (New)")
                        : Request == ChangeRecord ? "Changing a Group  (" + CLIP(CMG.GroupName.view()) + ")"
                        : Request == ViewRecord   ? std::string("View Record")
                                                  : QuickWindow.title;
    return FrameWindowManager::Ask();
  }

  void PRIMEFIELDS() override {
    // "F" makes a group defined by its filter; a new group starts as the other kind, with a list
    // of picked members.
    CMG.TYPE = "L";
    CMG.SOURCEFILE = "CMMaster";
  }

  int TAKEACCEPTED() override {
    int level = FrameWindowManager::TAKEACCEPTED();
    if (level) return level;
    int field = ACCEPTED();
    if (field == control("?CMG:TYPE")) showMethod();
    else if (field == control("?CMG:SOURCEFILE")) changeSource();
    else if (field == control("?ADD") || field == control("?SOURCELIST")) moveHighlighted(Available, "?SOURCELIST", Members, "?MEMBERLIST");
    else if (field == control("?REMOVE") || field == control("?MEMBERLIST")) moveHighlighted(Members, "?MEMBERLIST", Available, "?SOURCELIST");
    else if (field == control("?ADDALL")) moveAll(Available, Members, "?MEMBERLIST");
    else if (field == control("?REMOVEALL")) moveAll(Members, Available, "?SOURCELIST");
    else if (field == control("?LIST3") || field == control("?LIST7") || field == control("?LIST6")) insertFromList(field);
    else if (field == control("?CLEARFILTER")) clearFilter();
    else if (field == control("?LOCALFILTER")) rememberInsertionPoint();
    else if (field == control("?NOTES")) showNotes();
    else if (field == control("?HELP")) PRESSKEY(KeyCode::F1);
    else insertFromKeypad(field);
    return Level::Benign;
  }

  int TAKEFIELDEVENT() override {
    if (int level = FrameWindowManager::TAKEFIELDEVENT()) return level;
    int field = FIELD();
    // The cursor and selection are noted at each event of the entry, because tokens are picked
    // from other controls and must still go where the user last was in the text.
    if (field == control("?LOCALFILTER")) rememberInsertionPoint();
    if (EVENT() == Event::HeaderPressed && (field == control("?SOURCELIST") || field == control("?MEMBERLIST"))) {
      sortByHeading(field == control("?SOURCELIST") ? Available : Members,
                    field == control("?SOURCELIST") ? "?SOURCELIST" : "?MEMBERLIST", window->headerColumn());
      return Level::Notify;
    }
    if (EVENT() == Event::AlertKey && KEYCODE() == KeyCode::MouseLeft2) {
      // Posted for the control that got the key, so the double click takes the same path as
      // accepting that control.
      POST(Event::Accepted, field);
      return Level::Notify;
    }
    if (EVENT() == Event::Drop) takeDrop(field);
    return Level::Benign;
  }

  int TAKENEWSELECTION() override {
    int field = FIELD();
    if (field == control("?LIST7")) showDescription(Constants, "?LIST7", ConstantDescription, "?CQDESCRIPTION", "?FNQDESCRIPTION");
    else if (field == control("?LIST6")) showDescription(Functions, "?LIST6", FunctionDescription, "?FNQDESCRIPTION", "?CQDESCRIPTION");
    return FrameWindowManager::TAKENEWSELECTION();
  }

  int TAKECOMPLETED() override {
    if (Request == ViewRecord) {
      SETRESPONSE(RequestCancelled);
      return Level::Benign;
    }
    if (ReadOnlyRefusal(ORREADONLY, ModuleText::ContactManager)) return Level::Notify;
    Update();
    // The filter is kept only for type "F", up to 500 characters. A group of the other type is
    // stored with an empty filter, even if one was typed on the form. Update has to come first so
    // that the last typed text is in LocalFilter.
    if (CLIP(CMG.TYPE.view()) == "F") CMG.FILTER = CLIP(LocalFilter.view()).substr(0, 500);
    else CMG.FILTER = "";
    int level = FrameWindowManager::TAKECOMPLETED();
    // Kill reads this flag to tell a new group that was stored from one that was given up, whose
    // notes must be removed.
    if (Response == RequestCompleted) Saved = true;
    return level;
  }

  // Both overrides put a transaction around the base class action of the same name.
  // saveWithMembers calls that action by its qualified name, since a plain call would come back
  // here and never end.
  int INSERTACTION() override { return saveWithMembers(true); }
  int CHANGEACTION() override { return saveWithMembers(false); }
  int DELETEACTION() override;

  int Kill() override {
    // Notes added to a new group that was never saved go with it.
    if (Request == InsertRecord && !Saved && CMG.GROUPID != 0 && Opened) RemoveNotesOfUnsavedRecord("CMGroup", CMG.GROUPID);
    // The removal of notes above needs the files, so they are closed last.
    int level = FrameWindowManager::Kill();
    closeFiles();
    return level;
  }

private:
  int control(std::string_view use) const { return QuickWindow.number(use); }

  bool openFiles() {
    if (!Files.Open(RELATE::CMGROUP, {&ACCESS::CMGRPMEM, &ACCESS::NOTES, &ACCESS::IMAGES, &ACCESS::USERDEF})) return false;
    return Sources.Open();
  }

  void closeFiles() {
    // Closed in the reverse order of openFiles.
    Sources.Close();
    Files.Close();
  }

  void loadFieldListsForSource() {
    // The global name has to be set first, as it tells the field list code which file is meant.
    ContactModule::FieldListFile = CMG.SOURCEFILE.view();
    if (FieldListsNeedLoading()) LoadFieldLists();
  }

  // The form's lists: every record of the source in the available list but
  // the stored members, which the member list shows (those still on file).
  void fillRecordLists(bool withStoredMembers) {
    // Remembered so that changeSource can tell a real change from the same choice accepted again.
    ListedSource = CMG.SOURCEFILE;
    Available.Free();
    Members.Free();
    const GroupSource* source = FindGroupSource(CMG.SOURCEFILE.view());
    if (source) {
      // With source records 3, 5 and 8 and stored members 5 and 9, the member list shows 5 and the
      // available list 3 and 8. Record 9 has no row, so its member row is gone once the group is
      // saved, because writeMembers writes only what the list holds.
      std::vector<ULONG> stored = withStoredMembers ? storedMembers() : std::vector<ULONG>{};
      SET(*source->file);
      for (NEXT(*source->file); ERRORCODE() == 0; NEXT(*source->file)) {
        ULONG id = SourceRecordID(*source);
        bool member = std::find(stored.begin(), stored.end(), id) != stored.end();
        addRow(member ? Members : Available, *source);
      }
    }
    AvailableOrder = MemberOrder = ListOrder{};
    Available.Sort(orderOf(AvailableOrder));
    Members.Sort(orderOf(MemberOrder));
    showList(Available, "?SOURCELIST", Available.Records() > 0 ? 1 : 0);
    showList(Members, "?MEMBERLIST", Members.Records() > 0 ? 1 : 0);
    QuickWindow["?SOURCELIST"].headings = headingsOf(AvailableOrder);
    QuickWindow["?MEMBERLIST"].headings = headingsOf(MemberOrder);
  }

  std::vector<ULONG> storedMembers() {
    std::vector<ULONG> ids;
    // A group without a number yet has no member rows to look for.
    if (CMG.GROUPID == 0) return ids;
    CLEAR(CMGRPMEM);
    CMGM.GroupID = CMG.GROUPID;
    SET(CMGRPMEMRecord::KEYGROUPID, CMGRPMEMRecord::KEYGROUPID);
    // Reading starts at the group's first row and goes on in key order, so the first row of
    // another group ends the loop just as the end of the file does.
    for (NEXT(CMGRPMEM); ERRORCODE() == 0 && CMGM.GroupID == CMG.GROUPID; NEXT(CMGRPMEM)) ids.push_back(CMGM.MemberID);
    return ids;
  }

  static void addRow(Queue<RecordRow>& list, const GroupSource& source) {
    // The names and the number come from the source file's record buffer, so this must be called
    // while the wanted record is the current one.
    SourceListNames names = SourceListNamesFromBuffer(source);
    list.ID = static_cast<LONG>(SourceRecordID(source));
    list.Name = names.display;
    list.SortName = names.sortName;
    list.Phone = "";
    list.Add();
  }

  void showList(QueueBase& rows, const char* use, int selected) {
    Control& list = QuickWindow[use];
    // The control gets the address of the queue and not a copy, so the queue has to exist as long
    // as the list is shown. A selection of 0 means that no row is highlighted.
    list.queue = &rows;
    list.selected = selected;
    list.cellColors = [](int row, int) { return stripe(row); };
  }

  void showMethod() {
    Update();
    QuickWindow["?SHEET1"].selected = CLIP(CMG.TYPE.view()) == "F" ? 2 : 1;
  }

  // A new source: its fields for the filter and its records, none of them
  // picked yet.
  void changeSource() {
    // The new choice must be in the record before it is compared. Without the comparison below, OK
    // would refill the lists and lose the members just picked.
    Update();
    // The check of every entry before saving accepts the choice again.
    if (CMG.SOURCEFILE == ListedSource) return;
    loadFieldListsForSource();
    // The stored members are not looked up here, even if the user returns to the source the group
    // was saved with: the member list starts empty after each change.
    fillRecordLists(false);
    (*window)[control("?LIST3")].queue = &FilterQ;
  }

  void moveHighlighted(Queue<RecordRow>& from, const char* fromUse, Queue<RecordRow>& to, const char* toUse) {
    int row = QuickWindow[fromUse].selected;
    if (row < 1 || row > from.Records()) return;
    from.Get(row);
    // The casts copy only the row's fields from one queue's buffer to the other, not the queues
    // themselves. This has to happen before the row is deleted.
    static_cast<RecordRow&>(to) = static_cast<RecordRow&>(from);
    from.Delete();
    // The ID is kept because the sort may move the new row; rowOf finds it again so that it ends
    // up highlighted.
    LONG moved = to.ID;
    to.Add();
    to.Sort(orderOf(orderFor(to)));
    showList(to, toUse, rowOf(to, moved));
    // The highlight stays at the same position for the next move. After the last of three rows has
    // gone, min(3, 2) gives row 2, and an emptied list gives 0.
    showList(from, fromUse, std::min<int>(row, static_cast<int>(from.Records())));
  }

  ListOrder& orderFor(const Queue<RecordRow>& list) { return &list == &Available ? AvailableOrder : MemberOrder; }

  // Searches from the top and leaves the last row it read in the queue's buffer. An ID that is not
  // found gives the first row, or 0 when the list is empty.
  static int rowOf(Queue<RecordRow>& list, LONG id) {
    for (long i = 1; i <= list.Records(); ++i) {
      list.Get(i);
      if (list.ID == id) return static_cast<int>(i);
    }
    return list.Records() > 0 ? 1 : 0;
  }

  // The first click on a heading sorts by it ascending, the next reverses;
  // the highlighted record stays highlighted.
  void sortByHeading(Queue<RecordRow>& list, const char* use, int column) {
    if (column < 1 || column > 2) return;
    ListOrder& order = orderFor(list);
    // This must be worked out before the column is changed, as it needs the old one. From name
    // ascending, a click on Name gives descending, another gives ascending again, and a click on
    // ID gives ID ascending.
    order.descending = order.column == column && !order.descending;
    order.column = column;
    int row = QuickWindow[use].selected;
    LONG highlighted = 0;
    if (row >= 1 && row <= list.Records()) {
      list.Get(row);
      // The ID is noted before sorting, since the row number means another record afterwards. With
      // nothing highlighted it stays 0.
      highlighted = list.ID;
    }
    list.Sort(orderOf(order));
    showList(list, use, rowOf(list, highlighted));
    QuickWindow[use].headings = headingsOf(order);
  }

  void moveAll(Queue<RecordRow>& from, Queue<RecordRow>& to, const char* toUse) {
    // The rows are copied first and the source list is emptied in one step, so no row number
    // shifts during the loop. The target is sorted afterwards in its own order.
    for (long i = from.Records(); i >= 1; --i) {
      from.Get(i);
      static_cast<RecordRow&>(to) = static_cast<RecordRow&>(from);
      to.Add();
    }
    from.Free();
    to.Sort(orderOf(orderFor(to)));
    showList(to, toUse, to.Records() > 0 ? 1 : 0);
    // Compared as text, because comparing two character pointers would compare addresses. The
    // emptied list is shown without a highlight.
    showList(from, toUse == std::string_view("?MEMBERLIST") ? "?SOURCELIST" : "?MEMBERLIST", 0);
  }

  void fillTokens() {
    for (const Token& t : functions) addToken(Functions, t);
    for (const Token& t : constants) addToken(Constants, t);
    showList(Functions, "?LIST6", 1);
    showList(Constants, "?LIST7", 1);
    showList(FilterQ, "?LIST3", FilterQ.Records() > 0 ? 1 : 0);
    // Both descriptions stay hidden until a token is highlighted; showDescription then shows one
    // and hides the other.
    QuickWindow["?CQDESCRIPTION"].hidden = true;
    QuickWindow["?FNQDESCRIPTION"].hidden = true;
  }

  static void addToken(Queue<TokenRow>& list, const Token& token) {
    list.Name = token.name;
    list.Description = token.description;
    list.Inserted = token.inserted;
    list.Add();
  }

  void showDescription(Queue<TokenRow>& list, const char* use, STRING<50>& description, const char* shown,
                       const char* hidden) {
    int row = QuickWindow[use].selected;
    if (row < 1 || row > list.Records()) return;
    list.Get(row);
    description = list.Description.view();
    QuickWindow[shown].hidden = false;
    QuickWindow[hidden].hidden = true;
  }

  void rememberInsertionPoint() {
    Control& entry = QuickWindow["?LOCALFILTER"];
    Update();
    std::size_t end = CLIP(LocalFilter.view()).size() + 1;
    // A start of 0 means that the entry reports no cursor, and the end of the text is used: the
    // five characters "{Zip}" give 6. With a start of 3 and an end of 4, those two characters are
    // remembered as the selection to replace. A SelectionEnd of 0 means no selection.
    InsertionPoint = entry.selStart > 0 ? static_cast<std::size_t>(entry.selStart) : end;
    SelectionEnd = entry.selEnd >= entry.selStart && entry.selStart > 0 ? static_cast<std::size_t>(entry.selEnd) : 0;
  }

  void insertToken(std::string_view token) {
    Update();
    FilterEdit edit = InsertFilterToken(LocalFilter.view(), InsertionPoint, SelectionEnd, token);
    LocalFilter = edit.text;
    // The new position is stored and also given to the entry, so several tokens picked in a row
    // follow one another. The selection is cleared because the token has replaced it.
    InsertionPoint = edit.insertionPoint;
    SelectionEnd = 0;
    Control& entry = QuickWindow["?LOCALFILTER"];
    entry.selStart = static_cast<int>(InsertionPoint);
    entry.selEnd = 0;
    Reset(true);
  }

  std::string tokenOfList(int list) {
    if (list == control("?LIST3")) {
      int row = QuickWindow["?LIST3"].selected;
      if (row < 1 || row > FilterQ.Records()) return "";
      FilterQ.Get(row);
      // Fields of the source go in as their name in braces, so "City" becomes "{City}". With no
      // row highlighted the result is empty, and insertFromList then leaves the filter alone.
      return "{" + CLIP(FilterQ.FQNAME.view()) + "}";
    }
    Queue<TokenRow>& tokens = list == control("?LIST7") ? Constants : Functions;
    int row = QuickWindow[list].selected;
    if (row < 1 || row > tokens.Records()) return "";
    tokens.Get(row);
    return tokens.Inserted;
  }

  void insertFromList(int list) {
    std::string token = tokenOfList(list);
    if (!token.empty()) insertToken(token);
  }

  void insertFromKeypad(int field) {
    for (const auto& [use, text] : keypad) {
      if (field == control(use)) insertToken(text);
    }
  }

  void takeDrop(int field) {
    std::string id = DROPID();
    if (field == control("?FILTERDROPZONE") || field == control("?LOCALFILTER")) {
      if (id == "FromList3") insertFromList(control("?LIST3"));
      else if (id == "FromList7") insertFromList(control("?LIST7"));
      else if (id == "FromList6") insertFromList(control("?LIST6"));
    } else if (field == control("?MEMBERLIST") && id == "AddContact") {
      // The drop carries only the name of its kind, so the row that moves is the one highlighted
      // in the list it came from.
      moveHighlighted(Available, "?SOURCELIST", Members, "?MEMBERLIST");
    } else if (field == control("?SOURCELIST") && id == "RemoveContact") {
      moveHighlighted(Members, "?MEMBERLIST", Available, "?SOURCELIST");
    }
  }

  void clearFilter() {
    LocalFilter = "";
    InsertionPoint = 1;
    SelectionEnd = 0;
    Reset(true);
  }

  void showNotes() {
    // Both globals are input for the notes browse. The name is the same "CMGroup" that Kill uses
    // to remove the notes of an unsaved group.
    JOBFIELD = "CMGroup";
    REPORTFILTER = LEFT(std::to_string(CMG.GROUPID), 15) + "Notes for Contact Group: " +
                   std::string(CMG.GroupName.view());
    CallProcedure("BROWSENOTE");
  }

  // The group and its member rows, written together or not at all. The
  // group is written first: a new one gets its number then.
  int saveWithMembers(bool inserting) {
    LOGOUT(5, CMGROUP, CMGRPMEM);
    // If the transaction cannot be started, nothing has been written and there is nothing to roll
    // back.
    if (ERRORCODE() != 0) {
      MESSAGE(ERROR() + " Saving CMGrpMem||The group was not saved.", "Group Not Saved", Icon::Hand);
      return Level::Notify;
    }
    int level = inserting ? FrameWindowManager::INSERTACTION() : FrameWindowManager::CHANGEACTION();
    std::string failure;
    // An empty text means success. If the base action itself did not succeed, the text stays
    // empty, and the method rolls back without a message of its own.
    if (level == Level::Benign) failure = writeMembers();
    if (level == Level::Benign && failure.empty()) {
      COMMIT();
      if (ERRORCODE() == 0) return Level::Benign;
      // The error text is taken before ROLLBACK, which is a file statement itself and may replace
      // it.
      failure = ERROR() + " Saving CMGroup";
    }
    ROLLBACK();
    if (!failure.empty()) MESSAGE(failure + "||The group was not saved.", "Group Not Saved", Icon::Hand);
    return Level::Notify;
  }

  std::string writeMembers() {
    CLEAR(CMGRPMEM);
    CMGM.GroupID = CMG.GROUPID;
    // The old rows are all removed and the whole list is written again, so there is no need to
    // work out which members came or went. The transaction of the caller brings the old rows back
    // if a later step fails.
    DeleteMatching(CMGRPMEMRecord::KEYGROUPID, 1);
    if (ERRORCODE() != 0) return ERROR() + " Deleting CMGrpMem";
    for (long row = 1; row <= Members.Records(); ++row) {
      Members.Get(row);
      // CLEAR also empties the group number, so it is set again for each row.
      CLEAR(CMGRPMEM);
      CMGM.GroupID = CMG.GROUPID;
      CMGM.MemberID = static_cast<ULONG>(Members.ID);
      ADD(CMGRPMEM);
      if (ERRORCODE() != 0) return ERROR() + " Adding CMGrpMem";
    }
    return "";
  }

  Window& QuickWindow;
  Bindings Names;
  STRING<512> LocalFilter;
  STRING<50> ConstantDescription;
  STRING<50> FunctionDescription;
  std::size_t InsertionPoint = 1;
  std::size_t SelectionEnd = 0;
  STRING<10> ListedSource;  // the source whose records the lists hold
  Queue<RecordRow> Available;
  ListOrder AvailableOrder;
  ListOrder MemberOrder;
  Queue<RecordRow> Members;
  Queue<TokenRow> Functions;
  Queue<TokenRow> Constants;
  GroupSourceFiles Sources;
  bool Saved = false;
  ContactFormFiles Files;
};

// The group's member rows go with it, in the same transaction; the caller
// has asked already.
int ThisWindow::DELETEACTION() {
  LOGOUT(5, CMGROUP, CMGRPMEM);
  if (ERRORCODE() != 0) {
    MESSAGE(ERROR() + " Deleting CMGrpMem||The group was not deleted.", "Group Not Deleted", Icon::Hand);
    return Level::Notify;
  }
  CLEAR(CMGRPMEM);
  CMGM.GroupID = CMG.GROUPID;
  DeleteMatching(CMGRPMEMRecord::KEYGROUPID, 1);
  // The member rows are deleted before the group. If the group's own delete is refused, this text
  // stays empty, and the rows come back through ROLLBACK without a message from here.
  std::string failure = ERRORCODE() != 0 ? ERROR() + " Deleting CMGrpMem" : "";
  if (failure.empty() && Primary->Delete(false) == Level::Benign) {
    COMMIT();
    if (ERRORCODE() == 0) return Level::Benign;
    failure = ERROR() + " Deleting CMGroup";
  }
  ROLLBACK();
  if (!failure.empty()) MESSAGE(failure + "||The group was not deleted.", "Group Not Deleted", Icon::Hand);
  return Level::Notify;
}

}  // namespace UpdateCMGroupInternal

// Puts the token at the insertion point, in place of the selection if there is one, and returns
// the new text with the position just after the token. Positions count from 1. In "ABCDEF", a
// selection from 3 to 4 and the token "X" give "ABXEF" and the new position 4.
FilterEdit InsertFilterToken(std::string_view filter, std::size_t insertionPoint, std::size_t selectionEnd,
                             std::string_view token) {
  // Blanks the user left before the insertion point stay: " AND " keeps
  // its blank when the next token follows.
  std::size_t before = insertionPoint > 0 ? insertionPoint - 1 : 0;
  // The filter may arrive padded with blanks. The text is kept up to its last visible character or
  // up to the insertion point, whichever is further: "A AND " with the point at 7 keeps six
  // characters, and the token "B" gives "A AND B".
  std::string text(filter.substr(0, std::max(CLIP(filter).size(), std::min(filter.size(), before))));
  std::size_t at = std::min(before, text.size());
  // Limited to the length of the text, as substr throws when it starts beyond the end. Without a
  // selection the rest begins where the token goes in.
  std::size_t restFrom = selectionEnd >= insertionPoint && selectionEnd > 0 ? std::min(selectionEnd, text.size()) : at;
  // CLIP removes the trailing blank of every token, and the three word operators get theirs back,
  // so that the next token does not run into them.
  std::string inserted = CLIP(token);
  if (token == " AND " || token == " OR " || token == " contains ") inserted += " ";
  // The rest goes no further than character 511 of the old text. The condition is needed because
  // the subtraction is unsigned: with a start beyond 511 it would wrap to a huge length.
  std::string rest = text.substr(restFrom, restFrom < 511 ? 511 - restFrom : 0);
  FilterEdit edit;
  edit.text = text.substr(0, at) + inserted + rest;
  edit.insertionPoint = at + inserted.size() + 1;
  return edit;
}

void UpdateCMGroup() {
  using namespace UpdateCMGroupInternal;
  Window QuickWindow("zunar$zunarcma", "P68$QUICKWINDOW");
  ThisWindow manager(QuickWindow);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(UpdateCMGroup);

}  // namespace kv
