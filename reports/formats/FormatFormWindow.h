// FormatFormWindow: the frame of every saved-format form, the window manager
// each family's form derives from.
//
// The frame keeps, for every kind: the title by request; an insert takes
// the next free format ID at once, so list rows can hang on the new format
// before it is saved, and a cancelled insert gives the ID back with the
// rows made meanwhile; the owner (a drop list of the users) and the lock: a
// format locked by another user can be looked at and run, and that user's
// OK writes only the fields the kind leaves to others, and only when they
// changed; OK stamps today and marks the format as saved by these forms;
// Cancel; "Save and &Print" and "Save and &View"; "Load Defaults" (the
// format's list rows go only when the format is saved); the
// ditto key; the letter case of the title; and the controls the forms
// share: the customer, job and account ranges with their look-ups, the list
// buttons and the colour of the readability bars.
//
// A form's own controls and rules are its own (the virtual operations
// below); the controls the frame knows are found by their use names.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/FrameWindowManager.h"
#include "frame/NextTabStopClass.h"
#include "platform/data/OpenedFor.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/Globals.h"
#include "platform/ui/Window.h"

namespace kv {

class FormatFormWindow : public FrameWindowManager {
public:
  FormatFormWindow(std::string_view procedure, Window& window, NextTabStopClass& navigation,
                   std::vector<unsigned char>& savedFormat);

  int Init() override;
  int Kill() override;
  int Ask() override;
  void PRIMEFIELDS() override;
  int TAKEACCEPTED() override;
  int TAKECOMPLETED() override;
  int DELETEACTION() override;
  int TAKESELECTED() override;
  int TAKEFIELDEVENT() override;

  // The frame's buttons, as they run.
  void SaveAndPrint();
  void SaveAndView();
  void LoadDefaults();

  // Whether another user's lock keeps this user from changing the format.
  bool LockedByOther() const { return lockedByOther_; }

protected:
  // ---- what each form says ----
  // "Adding an AR Aging Report", "Changing an AR Aging Report".
  virtual std::string InsertTitle() const = 0;
  virtual std::string ChangeTitle() const = 0;
  // The form's help topic.
  virtual std::string HelpTopic() const = 0;
  // The defaults of a new format of the kind (the kind text included), on a
  // cleared record.
  virtual void PrimeKindDefaults() = 0;
  // Moves the choices the form keeps in lists of its own into the record.
  virtual void StoreOwnLists() {}
  // OK's checks before the record is written; false keeps the form open.
  virtual bool CheckBeforeOk() { return true; }
  // Save and Print's checks; false writes and runs nothing.
  virtual bool CheckBeforeSaveAndPrint() { return true; }
  // Runs the kind's report on the format whose ID REPORTFILTER holds; true
  // when a report ran.
  virtual bool RunReport() = 0;
  // The view mode "Save and &View" sets.
  virtual BYTE SaveAndViewMode() const { return 0; }
  // Whether accepting the From job fills an empty To job.
  virtual bool FromJobFillsTo() const { return false; }
  // The fields a user other than the owner may change in a locked format.
  virtual std::vector<std::string_view> FieldsLeftToOthers() const { return {}; }
  // The controls that stay enabled for that user besides the buttons.
  virtual std::vector<std::string_view> ControlsLeftToOthers() const { return {}; }
  // The form's own files, opened after the frame's and closed before.
  virtual std::vector<FILEMANAGER*> OwnFiles() const { return {}; }
  // The form's own rules once its window is open, and after Load Defaults.
  virtual void FormOpened() {}
  // Load Defaults: what the form keeps across the cleared record is taken
  // before and put back after.
  virtual void LoadingDefaults() {}
  virtual void DefaultsLoaded() {}
  // The form's own controls' events; Level::Notify when handled.
  virtual int OwnAccepted(int control) { return Level::Benign; }
  virtual int OwnSelected(int control) { return Level::Benign; }
  virtual int OwnFieldEvent() { return Level::Benign; }

  // ---- for the forms ----
  // The control of a use name; 0 when the window has none.
  int Use(std::string_view use) const;
  void Show(std::initializer_list<std::string_view> uses, bool shown);
  void Enable(std::initializer_list<std::string_view> uses, bool enabled);
  // Applies the show and hide rules of the customer and job options.
  void ShowCustomerRange();
  void ShowJobRange();
  void EnableAccounts();
  // Shows ARL:BarColor in the colour box.
  void ShowBarColor();
  // A blank orientation shows as portrait and a colour never chosen as the
  // light green; then shows the colour.
  void ShowPortraitAndBars();
  // Alerts F2 on an entry whose look-up button it presses.
  void LookupKey(std::string_view entry, std::string_view button);
  // A date entry with its calendar button: F2 presses the button, the other
  // date keys move the date (EDITDATE), the button opens the calendar.
  void DateField(std::string_view entry, std::string_view calendar, DATE& date);

  Window& FormWindow;
  Bindings Names;

private:
  bool openFiles();
  void fillOwners();
  void registerHistory();
  void applyLock();
  // Writes the fields left to others when they changed; false when a
  // write failed.
  bool saveWhatOthersChanged();
  // Writes the record for Save and Print: added the first time on an
  // insert, written over after.
  bool writeForSaveAndPrint();
  void readFormatAgain();
  bool takeSharedAccepted(int control);
  void dropRowsOfDefaults();

  NextTabStopClass& navigation_;
  std::vector<unsigned char>& savedFormat_;
  struct DateControls {
    int entry;
    int calendar;
    DATE* date;
  };

  std::vector<std::pair<int, std::string>> lookupKeys_;
  std::vector<DateControls> dateFields_;
  bool lockedByOther_ = false;
  // The formats with their related files, then the files the form checks
  // its fields against and its own: a format is written only with all of
  // them open.
  std::optional<OpenedFor> formats_;
  std::optional<OpenedFor> files_;
  bool filesOpened_ = false;
  // Load Defaults let the format's list rows go; they are deleted when the
  // format is saved.
  bool rowsLetGo_ = false;
};

// Runs the format form `Form` (constructed on its window and the tab-stop
// order) in the window `label` of the layout file `module`; GLOBALRESPONSE
// answers what it did.
template <class Form>
void RunFormatForm(std::string_view module, std::string_view label) {
  NextTabStopClass navigation;
  Window window(module, label);
  Form manager(window, navigation);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

}  // namespace kv
