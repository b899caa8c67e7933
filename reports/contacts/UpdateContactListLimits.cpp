// UpdateContactListLimits: the form of one contact listing format ("Contact
// List"), on the frame of every format form: the title, owner and lock;
// the report type (the contact listing or labels); all contacts, a range
// of contact names or one contact group; a date limit on one of the four
// contact dates, fixed or counted from today; the listing's three include
// options; the label sheet; the user-defined limits.
//
// GLOBALREQUEST 1 insert, 2 change, 3 delete, 6 view, the format in the
// ARLIMITS buffer; GLOBALRESPONSE 1 when saved, 2 when cancelled.
#include <string>
#include <vector>

#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/dictionary/CMGROUP.h"
#include "platform/dictionary/CMMASTER.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/WindowRuntime.h"
#include "reports/formats/FormatFormWindow.h"
#include "reports/formats/FormatKinds.h"

namespace kv {

namespace UpdateContactListLimitsInternal {

// The last format this form saved on this thread, for the ditto key.
thread_local std::vector<unsigned char> savedFormat;

// A new format starts on a sheet the labels print on.
constexpr const char* DefaultSheet = "5160";
constexpr BYTE ByRange = 1;
constexpr BYTE ByGroup = 2;

void primeContactListDefaults() {
  ContactListFormat format(ARL);
  format.Kind() = ContactListKind;
  format.Layout() = "C";
  format.LabelSheet() = DefaultSheet;
}

// Picks a contact on the pick list; true with its name when one was chosen.
bool pickContactName(STRING<50>& name) {
  std::string filter = REPORTFILTER.str();
  GLOBALREQUEST = SelectRecord;
  GLOBALRESPONSE = RequestCancelled;
  REPORTFILTER = "";
  bool chosen = CallProcedure("BrowseCMMaster") && GLOBALRESPONSE == RequestCompleted;
  REPORTFILTER = filter;
  if (!chosen) return false;
  name = CMM.Name.view();
  return true;
}

// Whether a contact of this company name is on file.
bool contactNamed(const STRING<50>& name) {
  CLEAR(CMMASTER);
  CMM.Name = name.view();
  return ACCESS::CMMASTER.TryFetch(CMMASTERRecord::KEYCOMPANY) == Level::Benign;
}

class ThisWindow : public FormatFormWindow {
public:
  ThisWindow(Window& window, NextTabStopClass& navigation)
      : FormatFormWindow("UpdateContactListLimits", window, navigation, savedFormat) {
    Names.bindVariable("LOC:GroupName", groupName_);
    Names.bindVariable("LOC:FloatFrom", ARL.JobFrom);
    Names.bindVariable("LOC:FloatTo", ARL.JobTo);
  }

protected:
  std::string InsertTitle() const override { return "Adding a Contact Listing"; }
  std::string ChangeTitle() const override { return "Changing a Contact Listing"; }
  std::string HelpTopic() const override { return "html/CM_Reports.htm#cm_reports_edit"; }
  void PrimeKindDefaults() override { primeContactListDefaults(); }
  bool RunReport() override { return CallProcedure("PRINTCONTACTLISTSERVER"); }
  std::vector<FILEMANAGER*> OwnFiles() const override { return {&ACCESS::CMGROUP, &ACCESS::CMMASTER}; }

  void FormOpened() override {
    fillGroups();
    LookupKey("?ARL:NameFrom", "?LookupNameFrom");
    LookupKey("?ARL:NameTo", "?LookupNameTo");
    DateField("?ARL:DATEFROM", "?CalendarFrom", ARL.DATEFROM);
    DateField("?ARL:DATETO", "?CalendarTo", ARL.DATETO);
    applyChoices();
  }
  void DefaultsLoaded() override {
    groupName_ = "";
    applyChoices();
  }

  int OwnAccepted(int control) override {
    auto is = [&](std::string_view use) { return control == Use(use); };
    if (is("?ARL:SEPARATEBYJOB") || is("?ARL:SELECTEDDATES") || is("?ARL:TMRECEIPTS") || is("?ARL:REPORTFORMAT")) {
      applyChoices();
    } else if (is("?ARL:NameFrom") || is("?ARL:NameTo")) {
      checkTypedName(control, is("?ARL:NameFrom") ? ARL.NameFrom : ARL.NameTo);
    } else if (is("?LookupNameFrom") || is("?LookupNameTo")) {
      if (pickContactName(is("?LookupNameFrom") ? ARL.NameFrom : ARL.NameTo)) DISPLAY();
    } else if (is("?LOC:GroupName")) {
      takeGroup();
    } else if (is("?LabelFormat")) {
      chooseLabelSheet();
    } else if (is("?ContactUD")) {
      JOBFIELD = "ARLimits";
      DECIMALVARIABLE = Decimal(ARL.LimitID);
      REPORTFILTER = "CMMasterUD";
      CallProcedure("BrowseLimListUD");
    } else {
      return Level::Benign;
    }
    return Level::Notify;
  }

private:
  // A typed name no contact has opens the pick list on it; cancelled, the
  // cursor goes back into the field with the name as typed.
  void checkTypedName(int control, STRING<50>& name) {
    if (FormWindow.acceptingAll() || TRIM(name.view()).empty() || contactNamed(name)) return;
    if (pickContactName(name)) {
      DISPLAY();
      return;
    }
    SELECT(control);
  }

  // The group list: the groups by name, each with its ID.
  void fillGroups() {
    Control* list = FormWindow.find("?LOC:GroupName");
    if (!list) return;
    list->choices.clear();
    list->choiceValues.clear();
    groupIds_.clear();
    groupName_ = "";
    CLEAR(CMGROUP);
    SET(CMGROUPRecord::KEYGROUPNAME, CMGROUPRecord::KEYGROUPNAME);
    for (NEXT(CMGROUP); ERRORCODE() == 0; NEXT(CMGROUP)) {
      std::string name = CLIP(CMG.GroupName.view());
      list->choices.push_back(name);
      list->choiceValues.push_back(name);
      groupIds_.push_back(CMG.GROUPID);
      if (CMG.GROUPID == ARL.CUSTOMERFROM && ARL.CUSTOMERFROM != 0) groupName_ = name;
    }
  }

  void takeGroup() {
    Control* list = FormWindow.find("?LOC:GroupName");
    if (!list) return;
    std::string chosen = CLIP(groupName_.view());
    for (std::size_t i = 0; i < list->choiceValues.size(); ++i) {
      if (list->choiceValues[i] == chosen) ARL.CUSTOMERFROM = groupIds_[i];
    }
  }

  // The contacts, dates and report type decide what the form offers.
  void applyChoices() {
    ContactListFormat format(ARL);
    bool range = format.Contacts() == ByRange;
    Enable({"?ARL:NAMEFROM:PROMPT", "?ARL:NameFrom", "?LookupNameFrom", "?ARL:NAMETO:PROMPT", "?ARL:NameTo",
            "?LookupNameTo"},
           range);
    Enable({"?LOC:GroupName"}, format.Contacts() == ByGroup);
    Enable({"?DateLimitGroup", "?ARL:CustomerList", "?ARL:TMRECEIPTS"}, format.DateLimit() == 1);
    bool floating = format.Floating() == 1;
    Show({"?ARL:DATEFROM:PROMPT", "?ARL:DATEFROM", "?CalendarFrom", "?ARL:DATETO:PROMPT", "?ARL:DATETO",
          "?CalendarTo"},
         !floating);
    Show({"?TodayFrom", "?LOC:FloatFrom", "?ARL:FPFROM", "?TodayTo", "?LOC:FloatTo", "?ARL:FPTO"}, floating);
    bool labels = format.Layout().str() == "L";
    Enable({"?ARL:TRADEINVOICES", "?ARL:PROGRESSBILLINGS", "?ARL:TMBILLINGS"}, !labels);
    Enable({"?LabelFormat"}, labels);
    showLabelSheet();
    DISPLAY();
  }

  void showLabelSheet() {
    ContactListFormat format(ARL);
    if (Control* button = FormWindow.find("?LabelFormat"); button && !format.LabelSheet().empty()) {
      button->text = "Select Label Format (" + CLIP(format.LabelSheet().view()) + ")";
    }
  }

  // The sheet picker answers in FULLNAME; blank when nothing was chosen.
  void chooseLabelSheet() {
    ContactListFormat format(ARL);
    FULLNAME = "OL" + CLIP(format.LabelSheet().view());
    CallProcedure("SELECTCHECKFORMAT");
    std::string chosen = CLIP(FULLNAME.view());
    if (chosen.empty()) return;
    format.LabelSheet() = chosen.substr(0, 10);
    showLabelSheet();
    DISPLAY();
  }

  STRING<40> groupName_;
  std::vector<ULONG> groupIds_;
};

}  // namespace UpdateContactListLimitsInternal

void UpdateContactListLimits() {
  RunFormatForm<UpdateContactListLimitsInternal::ThisWindow>("zunar$zunarcma", "UPDATECONTACTLISTLIMITS$QUICKWINDOW");
}

KV_INTERNAL_PROCEDURE(UpdateContactListLimits);

}  // namespace kv
