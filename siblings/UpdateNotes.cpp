// UpdateNotes: the form of one note of any record (NOTES).
//
// GLOBALREQUEST: 1 add, 2 change, 3 delete, 6 view; the note to change,
// delete or view is in the NOTES buffer (the caller's list fetched it). A
// new note belongs to the owner kind in JOBFIELD ("ARCust") and the owner's
// identifier in REPORTFILTER (a customer's number in plain digits); it is
// dated today and written by the signed-in user. GLOBALRESPONSE answers 1
// when the request was carried out, 2 when it was cancelled or viewed.
#include "platform/dictionary/NOTES.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "siblings/SiblingForms.h"
#include "siblings/SiblingRecordForm.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace UpdateNotesInternal {

// Controls of the window "P1$QUICKWINDOW".
constexpr int DateEntry = 2;
constexpr int SubjectEntry = 6;
constexpr int NoteText = 8;
constexpr int ReminderCheck = 9;
constexpr int OkButton = 10;
constexpr int CancelButton = 11;

class ThisWindow : public SiblingRecordForm {
public:
  explicit ThisWindow(Window& window)
      : SiblingRecordForm(window, RELATE::NOTES,
                          {"UpdateNotes", "a Note", DateEntry, OkButton, CancelButton,
                           {DateEntry, SubjectEntry, NoteText, ReminderCheck}}) {}

  void PRIMEFIELDS() override {
    NOTE.Filename = CLIP(JOBFIELD.view());
    NOTE.EntityID = TRIM(REPORTFILTER.view());
    NOTE.Date = TODAY();
    NOTE.USERID = UserID.view();
  }
};

}  // namespace UpdateNotesInternal

void UpdateNotes() {
  using namespace UpdateNotesInternal;
  Window QuickWindow("zunmisc$zunmisc", "P1$QUICKWINDOW");
  ThisWindow manager(QuickWindow);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_INTERNAL_PROCEDURE(UpdateNotes);

}  // namespace kv
