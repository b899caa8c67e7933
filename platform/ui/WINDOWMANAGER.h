// WINDOWMANAGER: the framework's manager of a procedure's window.
//
// A procedure derives its window manager from this class and overrides the
// virtual operations it needs (Init, Kill, Ask, TAKEACCEPTED, TAKEEVENT ...);
// each TAKE... operation answers Level::Benign to let the framework go on and
// Level::Notify when the event has been handled. Run() is the whole road:
// Init, the event loop (Ask), Kill, and the response.
//
// A form registers the file it updates (AddUpdateFile) and runs the request
// in `Request`: the OK button accepts all fields and then inserts, changes or
// deletes the record; Cancel (or the close box) ends with RequestCancelled,
// after the question "Are you sure you want to cancel?" when the record was
// changed and the user asks to confirm cancelling (GLO:CONFIRMCANCEL) - or
// always, for forms that set CancelAlwaysAsks.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/data/Levels.h"
#include "platform/ui/Requests.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowComponent.h"

namespace kv {

class Bindings;
class ERRORCLASS;
class RELATIONMANAGER;

class WINDOWMANAGER {
public:
  WINDOWMANAGER() = default;
  // A window that ends by failure keeps nothing it had not saved.
  virtual ~WINDOWMANAGER();
  WINDOWMANAGER(const WINDOWMANAGER&) = delete;
  WINDOWMANAGER& operator=(const WINDOWMANAGER&) = delete;

  // ---- what the procedure sets ----
  int Request = 0;           // InsertRecord ... ViewRecord
  int OriginalRequest = 0;
  int Response = 0;          // RequestCompleted, RequestCancelled; 0 while open
  int FirstField = 0;        // the control that gets focus first
  int OkControl = 0;         // the OK button; 0 when the window has no OK action
  int HistoryKey = 0;        // the key that restores a field from the last saved record
  LONG* VCRRequest = nullptr;
  ERRORCLASS* Errors = nullptr;
  RELATIONMANAGER* Primary = nullptr;  // the file a form updates
  bool CanInsert = true;
  bool CanChange = true;
  bool CanDelete = true;
  bool CancelAsks = true;       // Cancel asks first when GLO:CONFIRMCANCEL is set and the record changed
  bool CancelAlwaysAsks = false;
  // The close box is the Cancel button: it goes through SETRESPONSE with
  // RequestCancelled, so that a form's own rules for leaving hold for it too.
  bool CloseBoxCancels = false;
  // A form whose inserts repeat: saving a new record primes the next new
  // one in the same window rather than closing it. The window ends by
  // Cancel or its close box; when it saved one or more records it then
  // answers RequestCompleted with the last of them in the buffer.
  bool InsertStaysOpen = false;
  int InsertsSaved = 0;  // the records saved since the window opened
  bool Opened = false;
  bool Dead = false;
  Window* window = nullptr;

  // ---- setting up ----
  void AddItem(WindowComponent& component) { components_.push_back(&component); }
  // A button that ends the window with `response`.
  void AddItem(int control, int response) { responseButtons_.push_back({control, response}); }
  void AddUpdateFile(RELATIONMANAGER& file) { Primary = &file; }
  // The last record this form saved, kept by the procedure once per thread,
  // and the fields the history key restores: (control, field number) pairs,
  // field numbers counting from 1 in the record.
  void AddHistoryFile(std::vector<unsigned char>& savedCopy) { history_ = &savedCopy; }
  void AddHistoryField(int control, int fieldNumber) { historyFields_.push_back({control, fieldNumber}); }

  // ---- the virtual operations ----
  virtual int Ask();
  virtual int Init();
  virtual int Kill();
  // Opens the window with the procedure's own names for its controls.
  virtual int Open(Window& w, const Bindings* names = nullptr);
  virtual void PRIMEFIELDS() {}
  virtual int PRIMEUPDATE();
  virtual void Reset(bool force = false);
  virtual void RESTOREFIELD(int control);
  virtual int Run();
  // Calls the procedure numbered `number` of this window with `request`;
  // answers its response. Procedures that call others override it.
  virtual int Run(int number, int request);
  virtual void SETALERTS();
  virtual void SETRESPONSE(int response);
  virtual int TAKEACCEPTED();
  virtual int TAKECOMPLETED();
  virtual int TAKECLOSEEVENT();
  virtual int TAKEEVENT();
  virtual int TAKEFIELDEVENT() { return Level::Benign; }
  virtual int TAKENEWSELECTION() { return Level::Benign; }
  virtual int TAKEREJECTED() { return Level::Benign; }
  virtual int TAKESELECTED() { return Level::Benign; }
  virtual int TAKEWINDOWEVENT() { return Level::Benign; }
  virtual void Update();
  virtual int INSERTACTION();
  virtual int CHANGEACTION();
  virtual int DELETEACTION();
  virtual int SAVEONCHANGEACTION();
  virtual int SAVEONINSERTACTION();
  virtual void ONCLOSEEVENTCANCELLED() {}
  // A repeated insert has primed its next record: the procedure clears
  // what belonged to the record it saved before the window shows the new one.
  virtual void PRIMENEXTINSERT() {}

  // Whether the record differs from what it was when the form primed it.
  bool RecordChanged() const;
  // Whether a cancel goes on: "Are you sure you want to cancel?" is asked
  // when cancelling asks (CancelAsks, CancelAlwaysAsks), and No keeps the
  // window open (ONCLOSEEVENTCANCELLED). A form that undoes work of its own
  // on a cancel asks this first.
  bool CancelConfirmed();

  // Stores the record now, the window staying open: a new record is
  // inserted and the form goes on as a change of it (OK then writes over
  // it; a repeated insert primes its next record as before); a record
  // being changed is written over. The primed copy is taken again, so that
  // what is stored counts as unchanged and the later save finds no other
  // station's change. The frame tells a failure.
  int StoreRecord();
  // Stores `change` alone on the record being changed, leaving the form's
  // other edits unsaved in the buffer (with `change` made there too); the
  // primed copy takes the change. The frame tells a failure.
  int StoreChange(const std::function<void()>& change);
  // Whether the record of a new-record request is stored already.
  bool StoredSinceInsert() const { return OriginalRequest == InsertRecord && Request == ChangeRecord; }

private:
  struct ResponseButton {
    int control;
    int response;
  };
  struct HistoryField {
    int control;
    int fieldNumber;
  };

  bool isForm() const { return Primary != nullptr; }
  bool cancelNeedsQuestion() const;
  void keepHistory();
  void undoCancelledRequest();
  bool primeNextInsert();
  void returnToLastSaved();

  std::vector<WindowComponent*> components_;
  std::vector<ResponseButton> responseButtons_;
  std::vector<unsigned char>* history_ = nullptr;
  std::vector<HistoryField> historyFields_;
  std::vector<unsigned char> primed_;  // the record as the form primed it
  bool autoNumbered_ = false;
  std::int64_t lastSavedPosition_ = 0;  // where the last repeated insert stored its record
};

}  // namespace kv
