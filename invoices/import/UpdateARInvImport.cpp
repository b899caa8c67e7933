// UpdateARInvImport: "AR Invoice Import Source", the form of one import
// source (a JCLIMITS row of the kind "AR Invoice Import"), called by the
// import window with GLOBALREQUEST 1 add, 2 change or 3 delete and, for a
// change or delete, the source in the JCLIMITS buffer. It edits the source's
// settings and its two column lists (ImportLayoutLists.h), whose rows the
// item windows edit one at a time, and opens the source's customer
// equivalency table. OK writes the lists into the layout and saves the row;
// Cancel leaves the stored row as it was. GLOBALRESPONSE answers 1 when the
// row was saved or deleted, 2 when the user cancelled.
#include <string>
#include <vector>

#include "frame/CompanySetUp.h"
#include "frame/FrameWindowManager.h"
#include "frame/NextTabStopClass.h"
#include "invoices/import/ImportLayout.h"
#include "invoices/import/ImportLayoutLists.h"
#include "platform/dictionary/JCLIMITS.h"
#include "platform/kits/ZunMisc.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/UiSession.h"
#include "platform/ui/WindowRuntime.h"
#include "siblings/SiblingForms.h"

namespace kv {

namespace UpdateARInvImportInternal {

constexpr const char* reservedName = "Import from Korvane";

// The company's own source is named after GNAME, so the answer for a stored title depends on the
// company that is open.
bool builtInSource(const std::string& name) {
  return name == BuiltInSourceName || name == "*Invoices from " + CLIP(GNAME.view());
}

// Whether the installation offers the "Custom" invoice creation option.
bool customOptionOffered() {
  return GETINI("Blenmar Korvane", "CustomInvoiceImport", "0", SetUpIniFile()) == "1";
}

// The form edits two things side by side: the settings straight in the JCLIMITS buffer, and the
// columns in the two lists of LayoutListOf, which live outside this class. The lists are filled in
// Init, changed by the row methods and turned back into JCL.ImportLayout only in TAKECOMPLETED.
class ThisWindow : public FrameWindowManager {
public:
  ThisWindow(Window& window, NextTabStopClass& navigation)
      : FrameWindowManager("UpdateARInvImport"), Form(window), Navigation(navigation) {
    EditPopup = true;
    F10AcceptsOk = true;
    RemembersPosition = true;
  }

  // The order matters: the file is opened before the form is primed, the lists are filled from the
  // primed buffer, and the window is open before its controls are touched. showSettings comes
  // after builtIn_ is set because it reads it.
  int Init() override {
    if (int level = InitFrame()) return level;
    FirstField = control("?JCL:ReportTitle");
    AddItem(control("?CANCEL"), RequestCancelled);
    filesOpened_ = RELATE::JCLIMITS.Open() == Level::Benign;
    if (!filesOpened_) return Level::Notify;
    AddUpdateFile(RELATE::JCLIMITS);
    OkControl = control("?OK");
    if (!PrimeForm(*this)) return Level::Notify;
    // The lists outlive the form, so a new source has to empty them or it would start with the
    // columns of the source edited before it.
    if (Request == InsertRecord) {
      LayoutListOf(LayoutPart::Header).Free();
      LayoutListOf(LayoutPart::Detail).Free();
    } else {
      ReadLayoutIntoLists(JCL.ImportLayout.view());
    }
    OpenFrameWindow(Form);
    for (const char* list : {"?HEADERLIST", "?DETAILLIST"}) {
      Control& shown = Form[list];
      // The control points at the list itself, not at a copy, so the row methods need only change
      // the list and display the control again.
      shown.queue = &listOf(list);
      shown.cellColors = shaded;
      shown.alerts.insert(KeyCode::MouseLeft2);
    }
    Form.alert(KeyCode::Insert);
    Form.alert(KeyCode::Alt + 'I');
    RememberEntries({"?JCL:ReportTitle", "?JCL:NameFrom", "?JCL:NameTo"});
    Form["?JCL:NameFrom"].alerts.insert(KeyCode::F2);
    Form["?JCL:NameTo"].alerts.insert(KeyCode::F2);
    SetUpResizer();
    ApplyUserFont();
    AlertFrameKeys();
    // Set once, for a change only. A deletion locks the lists through listsLocked instead.
    builtIn_ = Request == ChangeRecord && builtInSource(CLIP(JCL.ReportTitle.view()));
    showSettings();
    SetUpHelp("html/AR_Import_Invoices.htm#inserting_or_changing_an_import_source");
    SetUpNavigation(Navigation, {OkControl});
    return Level::Benign;
  }

  // Closes the file only if Init got as far as opening it, and clears the flag so that a second
  // call does not close it again.
  int Kill() override {
    int level = FrameWindowManager::Kill();
    if (filesOpened_) RELATE::JCLIMITS.Close();
    filesOpened_ = false;
    return level;
  }

  int Ask() override {
    const std::string name = CLIP(JCL.ReportTitle.view());
    switch (Request) {
      case InsertRecord: Form.title = "Adding an AR Invoice Import Source  (New)"; break;
      case ChangeRecord: Form.title = "Changing an AR Invoice Import Source  (" + name + ")"; break;
      default: Form.title = "(" + name + ")"; break;
    }
    return FrameWindowManager::Ask();
  }

  // A new source is read as the import's kind, comma delimited.
  void PRIMEFIELDS() override {
    JCL.REPORT = ImportSourceKind;
    JCL.PRINTORDER = "C";
  }

  // The frame has its turn first, and any level it returns ends the handling. Whatever is accepted
  // and is not one of the buttons named here may be a setting that others depend on, so it falls
  // through to showSettings.
  int TAKEACCEPTED() override {
    int level = FrameWindowManager::TAKEACCEPTED();
    if (level) return level;
    const int field = ACCEPTED();
    if (field == control("?INSERT")) addRow(LayoutPart::Header);
    else if (field == control("?INSERT:2")) addRow(LayoutPart::Detail);
    else if (field == control("?CHANGE")) changeRow(LayoutPart::Header);
    else if (field == control("?CHANGE:2")) changeRow(LayoutPart::Detail);
    else if (field == control("?DELETE")) deleteRow(LayoutPart::Header);
    else if (field == control("?DELETE:2")) deleteRow(LayoutPart::Detail);
    else if (field == control("?MOVETOP")) moveRow(LayoutMove::ToTop);
    else if (field == control("?MOVEUP")) moveRow(LayoutMove::Up);
    else if (field == control("?MOVEDOWN")) moveRow(LayoutMove::Down);
    else if (field == control("?MOVEBOTTOM")) moveRow(LayoutMove::ToBottom);
    else if (field == control("?LOOKUPHEADERFILE")) lookUpFile(JCL.NameFrom, "?JCL:NameFrom");
    else if (field == control("?LOOKUPDETAILFILE")) lookUpFile(JCL.NameTo, "?JCL:NameTo");
    else if (field == control("?EDITTABLE")) editEquivalencyTable();
    else if (field == control("?HELP")) Help.ShowTopic();
    else showSettings();
    return Level::Benign;
  }

  // Keys handled here return Notify and do not reach the frame. F2 posts the lookup button's own
  // event, so key and button share one path through TAKEACCEPTED, while a double click and the
  // insert keys call the row methods directly.
  int TAKEEVENT() override {
    if (EVENT() == Event::AlertKey) {
      const int key = KEYCODE();
      const int field = FIELD();
      if (key == KeyCode::F2 && field == control("?JCL:NameFrom")) {
        POST(Event::Accepted, control("?LOOKUPHEADERFILE"));
        return Level::Notify;
      }
      if (key == KeyCode::F2 && field == control("?JCL:NameTo")) {
        POST(Event::Accepted, control("?LOOKUPDETAILFILE"));
        return Level::Notify;
      }
      if (key == KeyCode::MouseLeft2 && (field == control("?HEADERLIST") || field == control("?DETAILLIST"))) {
        changeRow(field == control("?HEADERLIST") ? LayoutPart::Header : LayoutPart::Detail);
        return Level::Notify;
      }
      if (key == KeyCode::Insert || key == KeyCode::Alt + 'I') {
        addRow(frontPart());
        return Level::Notify;
      }
    }
    return FrameWindowManager::TAKEEVENT();
  }

  // An added source may not take the reserved name; the lists become the
  // layout before the row is saved.
  int TAKECOMPLETED() override {
    if (Request == InsertRecord && CLIP(JCL.ReportTitle.view()) == reservedName) {
      WarningBeep();
      MESSAGE("Please select another name", "Duplicate Name", Icon::Exclamation);
      JCL.ReportTitle = "";
      DISPLAY(control("?JCL:ReportTitle"));
      SELECT(control("?JCL:ReportTitle"));
      return Level::Notify;
    }
    // Until this line the edits to the columns exist only in the lists, so it has to come before
    // the frame completes the request. A deletion leaves the layout alone.
    if (Request == InsertRecord || Request == ChangeRecord) JCL.ImportLayout = LayoutOfLists();
    return FrameWindowManager::TAKECOMPLETED();
  }

private:
  int control(const char* use) const { return Form.number(use); }

  // Shades the odd rows, counting as the list passes them, with the user's list colour; the others
  // keep the default.
  static CellColors shaded(int row, int) {
    return row % 2 == 1 ? CellColors{-1, static_cast<long>(GLO.LISTBOXGREENBAR)} : CellColors{};
  }

  // Compared as text through string_view, since comparing two char pointers would compare
  // addresses.
  static LayoutList& listOf(const char* use) {
    return LayoutListOf(std::string_view(use) == "?HEADERLIST" ? LayoutPart::Header : LayoutPart::Detail);
  }
  static const char* listControlOf(LayoutPart part) { return part == LayoutPart::Header ? "?HEADERLIST" : "?DETAILLIST"; }

  // The part whose tab is in front.
  LayoutPart frontPart() const {
    // Any selection but the second tab counts as the header list, so the insert keys and the move
    // buttons always have a list to work on.
    return Form[control("?CURRENTTAB")].selected == 2 ? LayoutPart::Detail : LayoutPart::Header;
  }

  // ---- what the settings show ----

  void showSettings() {
    // JCL.SKIP decides what is offered. With 0 the second file name shows and the creation options
    // are disabled; with 1 the second file name is hidden but the detail tab stays; with 2 the
    // detail tab goes as well and the creation options open.
    const int fileType = JCL.SKIP;
    const bool fixed = JCL.PRINTORDER.view().starts_with("F");
    for (const char* use : {"?JCL:NAMETO:PROMPT", "?JCL:NameTo", "?LOOKUPDETAILFILE", "?JCL:TYPEL"}) {
      Form[use].hidden = fileType != 0;
    }
    Form["?TAB:2"].hidden = fileType == 2;
    Form["?JCL:TYPEE"].disabled = fileType != 2;
    for (const char* radio : {"?JCL:TYPEE:RADIO1", "?JCL:TYPEE:RADIO2", "?JCL:TYPEE:RADIO3"}) {
      Form[radio].disabled = fileType != 2;
    }
    Form["?JCL:TYPEE:RADIO3"].hidden = !customOptionOffered();
    Form["?EDITTABLE"].disabled = JCL.SELECTEDJOBS != 1;
    for (const char* list : {"?HEADERLIST", "?DETAILLIST"}) {
      Control& shown = Form[list];
      // The widths are taken afresh from the window's layout each time. The fourth and fifth
      // columns are set to zero unless the positions are fixed, and without the fresh start they
      // would stay gone after a switch back to fixed. The size test guards the two indexes.
      shown.columnWidths.clear();
      for (const LayoutColumn& column : shown.layout().columns) shown.columnWidths.push_back(column.width);
      if (!fixed && shown.columnWidths.size() >= 5) shown.columnWidths[3] = shown.columnWidths[4] = 0;
    }
    // Nothing turns these controls on again, which holds because builtIn_ does not change while
    // the form is open. The file names are not among them and stay open to editing.
    if (builtIn_) {
      for (const char* use : {"?JCL:ReportTitle", "?JCL:SKIP", "?JCL:SKIP:RADIO1", "?JCL:SKIP:RADIO2",
                              "?JCL:SKIP:RADIO3", "?JCL:PRINTORDER", "?JCL:PRINTORDER:RADIO1",
                              "?JCL:PRINTORDER:RADIO2", "?JCL:PRINTORDER:RADIO3", "?JCL:JOBTO", "?JCL:SELECTEDJOBS",
                              "?HEADERLIST", "?DETAILLIST", "?INSERT", "?CHANGE", "?DELETE", "?INSERT:2", "?CHANGE:2",
                              "?DELETE:2", "?MOVETOP", "?MOVEUP", "?MOVEDOWN", "?MOVEBOTTOM"}) {
        Form[use].disabled = true;
      }
    }
    // The item window is called by name without arguments, so the file type and the fixed setting
    // are left in shared variables, refreshed whenever a setting changes.
    LayoutItemFileType = fileType;
    LayoutItemFixedPosition = fixed;
    DISPLAY();
  }

  // ---- the column lists ----

  bool listsLocked() const { return builtIn_ || Request == DeleteRecord; }

  // Only prepares the list's buffer with the defaults of a row, numbered one past the last: with
  // four rows the new one is 5. The form itself adds nothing to the list; after a completed item
  // window it renumbers through RefreshLayoutList and selects the last row.
  void addRow(LayoutPart part) {
    if (listsLocked()) return;
    LayoutList& list = LayoutListOf(part);
    list.FQNUMBER = static_cast<BYTE>(list.Records() + 1);
    list.FQFIELD = "Not Used";
    list.FQLENGTH = 0;
    list.FQCOLUMN = "";
    list.FQPOSITION = 0;
    LayoutItemMode = 'I';
    if (callItemWindow(part) != RequestCompleted) return;
    RefreshLayoutList(list);
    Form[control(listControlOf(part))].selected = static_cast<int>(list.Records());
    DISPLAY(control(listControlOf(part)));
  }

  void changeRow(LayoutPart part) {
    if (listsLocked()) return;
    LayoutList& list = LayoutListOf(part);
    const int row = Form[control(listControlOf(part))].selected;
    // Without a selection, or with an empty list, there is no row to fetch, and the call does
    // nothing.
    if (row < 1 || row > list.Records()) return;
    // Brings the row into the list's buffer, which is where the item window finds it.
    list.Get(row);
    LayoutItemMode = 'C';
    if (callItemWindow(part) != RequestCompleted) return;
    RefreshLayoutList(list);
    DISPLAY(control(listControlOf(part)));
  }

  // Acts at once, without a question, but on the list only: Cancel on the form still leaves the
  // stored layout as it was.
  void deleteRow(LayoutPart part) {
    if (listsLocked()) return;
    LayoutList& list = LayoutListOf(part);
    const int row = Form[control(listControlOf(part))].selected;
    if (row < 1 || row > list.Records()) return;
    // Delete works on the row last fetched, so the Get has to come directly before it.
    list.Get(row);
    list.Delete();
    RefreshLayoutList(list);
    Control& shown = Form[control(listControlOf(part))];
    // The selection keeps its number, so the bar lands on the row that moved up. Deleting row 5 of
    // 5 pulls it back to 4, and deleting the only row gives 0, which the range tests above refuse.
    if (shown.selected > list.Records()) shown.selected = static_cast<int>(list.Records());
    DISPLAY(control(listControlOf(part)));
  }

  void moveRow(LayoutMove move) {
    if (listsLocked()) return;
    const LayoutPart part = frontPart();
    Control& shown = Form[control(listControlOf(part))];
    // MoveLayoutRow answers with a row number that becomes the selection, so pressing the button
    // again goes on from there.
    shown.selected = static_cast<int>(MoveLayoutRow(LayoutListOf(part), shown.selected, move));
    DISPLAY(control(listControlOf(part)));
  }

  int callItemWindow(LayoutPart part) {
    // Set beforehand so that an item window that ends without an answer counts as cancelled, and
    // no answer of an earlier call is taken for its own.
    GLOBALRESPONSE = RequestCancelled;
    CallProcedure(part == LayoutPart::Header ? "UpdateARInvImportItem" : "UpdateARDetailImportItem");
    return GLOBALRESPONSE;
  }

  // ---- the file names and the equivalency table ----

  void lookUpFile(STRING<200>& name, const char* entry) {
    FileDialogRequest dialog;
    dialog.title = "Select a Filename";
    dialog.mask = "Text Files|*.txt;*.csv|All Files|*.*";
    dialog.fileName = CLIP(name.view());
    std::vector<std::string> chosen = FILEDIALOG(dialog);
    // A cancelled dialog or a blank choice keeps the name that was there. The name is a reference
    // into the JCLIMITS buffer, so a choice takes effect at once.
    if (!chosen.empty() && !CLIP(chosen.front()).empty()) name = CLIP(chosen.front());
    DISPLAY(control(entry));
  }

  // The table's list finds the source in the JCLIMITS buffer, so the form's
  // controls go there first.
  void editEquivalencyTable() {
    // The same condition disables the button in showSettings; here it also covers a call that
    // arrives some other way.
    if (JCL.SELECTEDJOBS != 1) return;
    Update();
    CallProcedure("BrowseCustTable");
    DISPLAY();
  }

  Window& Form;
  NextTabStopClass& Navigation;
  bool filesOpened_ = false;
  bool builtIn_ = false;
};

}  // namespace UpdateARInvImportInternal

void UpdateARInvImport() {
  using namespace UpdateARInvImportInternal;
  // The manager keeps references to the window and the navigation, so both are declared before it
  // and outlive it.
  Window Form("zunar$zunarimp", "UPDATEARINVIMPORT$WINDOW");
  NextTabStopClass navigation;
  ThisWindow manager(Form, navigation);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(UpdateARInvImport);

}  // namespace kv
