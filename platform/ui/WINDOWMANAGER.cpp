#include "platform/ui/WINDOWMANAGER.h"

#include <cstring>

#include "platform/data/FileStatements.h"
#include "platform/data/RelationManager.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/ui/EscapedOverflow.h"
#include "platform/ui/Events.h"

namespace kv {

namespace {

File& fileOf(RELATIONMANAGER& manager) { return manager.Me.file(); }

std::vector<unsigned char> copyOfRecord(File& file) {
  const auto* bytes = static_cast<const unsigned char*>(file.buffer());
  return {bytes, bytes + file.layout().recordSize()};
}

}  // namespace

// ---- the road of a call ----

// A window that ends by failure (a script step that does not hold, an
// exception, a halt) leaves its event loop without reaching Kill. It gives
// back what it took as a cancel does: the number an insert primed, whose
// blank placeholder would otherwise stay in the file.
WINDOWMANAGER::~WINDOWMANAGER() {
  if (!Dead && Response != RequestCompleted) undoCancelledRequest();
}

int WINDOWMANAGER::Init() {
  Dead = false;
  Response = 0;
  InsertsSaved = 0;
  lastSavedPosition_ = 0;
  OriginalRequest = Request;
  return Level::Benign;
}

int WINDOWMANAGER::Open(Window& w, const Bindings* names) {
  window = &w;
  w.open(names);
  Opened = true;
  if (FirstField) w.select(FirstField);
  return Level::Benign;
}

int WINDOWMANAGER::Run() {
  if (Init() == Level::Benign) Ask();
  Kill();
  return Response ? Response : RequestCancelled;
}

int WINDOWMANAGER::Run(int number, int request) { return RequestCancelled; }

int WINDOWMANAGER::Ask() {
  if (Dead || !window) return Level::Notify;
  SETALERTS();
  while (window->accept()) {
    int level = Level::Notify;
    try {
      level = TAKEEVENT();
      if (level == Level::Fatal) break;
      if (level == Level::Notify) window->cycle();
      if (window->isOpen()) Reset();
    } catch (const DecimalOverflow& overflow) {
      // A value computed past its field that its handler did not refuse:
      // told, its transaction undone, and the window goes on.
      TellEscapedOverflow(overflow, Errors);
      if (window->isOpen()) window->cycle();
    }
  }
  return Level::Benign;
}

int WINDOWMANAGER::Kill() {
  if (Dead) return Level::Notify;
  Dead = true;
  for (WindowComponent* c : components_) c->Kill();
  if (Response != RequestCompleted) {
    undoCancelledRequest();
    returnToLastSaved();
  }
  if (window && window->isOpen()) {
    window->setResponse(Response ? Response : RequestCancelled);
    window->close();
  }
  return Level::Benign;
}

// ---- forms ----

int WINDOWMANAGER::PRIMEUPDATE() {
  if (!Primary) return Level::Benign;
  File& file = fileOf(*Primary);
  if (Request == InsertRecord) {
    if (!CanInsert) return Level::Notify;
    CLEAR(file);
    PRIMEFIELDS();
    if (Primary->Me.PrimeRecord(true) != Level::Benign) return Level::Notify;
    autoNumbered_ = true;
  }
  primed_ = copyOfRecord(file);
  return Level::Benign;
}

bool WINDOWMANAGER::RecordChanged() const {
  if (!Primary || primed_.empty()) return false;
  File& file = fileOf(*Primary);
  return std::memcmp(file.buffer(), primed_.data(), primed_.size()) != 0;
}

bool WINDOWMANAGER::cancelNeedsQuestion() const {
  if (!isForm() || Request == ViewRecord) return false;
  return CancelAlwaysAsks || (CancelAsks && GLO.CONFIRMCANCEL && RecordChanged());
}

// A cancelled insert gives its number back; a cancelled change leaves the
// buffer as it was read, not half edited.
void WINDOWMANAGER::undoCancelledRequest() {
  if (!Primary || primed_.empty()) return;
  if (Request == InsertRecord) {
    if (autoNumbered_) Primary->Me.CancelAutoInc();
    return;
  }
  File& file = fileOf(*Primary);
  std::memcpy(file.buffer(), primed_.data(), primed_.size());
}

void WINDOWMANAGER::keepHistory() {
  if (history_ && Primary) *history_ = copyOfRecord(fileOf(*Primary));
}

void WINDOWMANAGER::RESTOREFIELD(int control) {
  if (!history_ || history_->empty() || !Primary) return;
  File& file = fileOf(*Primary);
  for (const HistoryField& h : historyFields_) {
    if (h.control != control) continue;
    const auto fields = file.layout().fields();
    if (h.fieldNumber < 1 || h.fieldNumber > static_cast<int>(fields.size())) return;
    FieldRef saved = fields[h.fieldNumber - 1].at(history_->data());
    file.field(h.fieldNumber - 1).set(saved.get());
    if (window) window->display(control);
    return;
  }
}

int WINDOWMANAGER::INSERTACTION() { return Primary ? Primary->Insert() : Level::Benign; }

int WINDOWMANAGER::CHANGEACTION() { return Primary ? Primary->Update() : Level::Benign; }

int WINDOWMANAGER::DELETEACTION() { return Primary ? Primary->Delete(true) : Level::Benign; }

int WINDOWMANAGER::SAVEONINSERTACTION() {
  if (!CanInsert) return Level::Notify;
  if (INSERTACTION() != Level::Benign) return Level::Notify;
  keepHistory();
  if (InsertStaysOpen && primeNextInsert()) return Level::Benign;
  SETRESPONSE(RequestCompleted);
  return Level::Benign;
}

// The record just saved stays saved; the window goes on with a new one. A
// next record that cannot be primed ends the window as the save alone would.
bool WINDOWMANAGER::primeNextInsert() {
  ++InsertsSaved;
  lastSavedPosition_ = POSITION(fileOf(*Primary));
  primed_.clear();
  autoNumbered_ = false;
  if (PRIMEUPDATE() != Level::Benign) {
    GET(fileOf(*Primary), lastSavedPosition_);
    return false;
  }
  PRIMENEXTINSERT();
  if (window) {
    window->display();
    if (FirstField) window->select(FirstField);
  }
  return true;
}

// A window of repeated inserts that ends without saving its last record
// still saved the ones before: the caller gets the last of them back.
void WINDOWMANAGER::returnToLastSaved() {
  if (InsertsSaved == 0 || !Primary || lastSavedPosition_ <= 0) return;
  GET(fileOf(*Primary), lastSavedPosition_);
  if (ERRORCODE() == 0) Response = RequestCompleted;
}

int WINDOWMANAGER::StoreRecord() {
  if (!Primary || (Request != InsertRecord && Request != ChangeRecord)) return Level::Notify;
  File& file = fileOf(*Primary);
  const bool inserting = Request == InsertRecord;
  int level = inserting ? Primary->Insert() : Primary->Update();
  if (level != Level::Benign) return level;
  if (inserting) {
    Request = ChangeRecord;
    autoNumbered_ = false;
  }
  primed_ = copyOfRecord(file);
  return Level::Benign;
}

int WINDOWMANAGER::StoreChange(const std::function<void()>& change) {
  if (!Primary || Request != ChangeRecord || primed_.empty()) return Level::Notify;
  File& file = fileOf(*Primary);
  const std::vector<unsigned char> edited = copyOfRecord(file);
  // The record as primed, which is the record as stored, with the change
  // alone: the write then carries nothing else of the form's.
  std::memcpy(file.buffer(), primed_.data(), primed_.size());
  change();
  int level = Primary->Update();
  if (level == Level::Benign) primed_ = copyOfRecord(file);
  std::memcpy(file.buffer(), edited.data(), edited.size());
  change();
  return level;
}

int WINDOWMANAGER::SAVEONCHANGEACTION() {
  if (!CanChange) return Level::Notify;
  if (CHANGEACTION() != Level::Benign) return Level::Notify;
  keepHistory();
  // A new record stored before its OK was an insert all the same.
  if (InsertStaysOpen && StoredSinceInsert()) {
    Request = InsertRecord;
    if (primeNextInsert()) return Level::Benign;
    Request = ChangeRecord;
  }
  SETRESPONSE(RequestCompleted);
  return Level::Benign;
}

// ---- events ----

void WINDOWMANAGER::SETALERTS() {
  if (HistoryKey && window) window->alert(HistoryKey);
  for (WindowComponent* c : components_) c->SetAlerts();
}

bool WINDOWMANAGER::CancelConfirmed() {
  if (!cancelNeedsQuestion()) return true;
  if (MESSAGE("Are you sure you want to cancel?", "Confirm Cancel", Icon::Question, Button::YES | Button::NO,
              Button::NO) == Button::YES)
    return true;
  ONCLOSEEVENTCANCELLED();
  return false;
}

void WINDOWMANAGER::SETRESPONSE(int response) {
  if (response == RequestCancelled && !CancelConfirmed()) return;
  Response = response;
  if (window) {
    window->setResponse(response);
    window->post(Event::CloseWindow);
  }
}

int WINDOWMANAGER::TAKEEVENT() {
  for (WindowComponent* c : components_) {
    if (int level = c->TakeEvent()) return level;
  }
  int event = window->event();
  if (event == Event::AlertKey && HistoryKey && window->keyCode() == HistoryKey) {
    RESTOREFIELD(window->field() ? window->field() : window->focus());
    return Level::Notify;
  }
  int level = Level::Benign;
  if (!window->field()) {
    level = TAKEWINDOWEVENT();
    if (level) return level;
  }
  switch (event) {
    case Event::Accepted: level = TAKEACCEPTED(); break;
    case Event::Rejected: level = TAKEREJECTED(); break;
    case Event::Selected: level = TAKESELECTED(); break;
    case Event::NewSelection: level = TAKENEWSELECTION(); break;
    case Event::Completed: level = TAKECOMPLETED(); break;
    case Event::CloseWindow:
    case Event::CloseDown: level = TAKECLOSEEVENT(); break;
    default: break;
  }
  if (level) return level;
  if (window->field()) level = TAKEFIELDEVENT();
  return level;
}

int WINDOWMANAGER::TAKEACCEPTED() {
  int control = window->field();
  for (const ResponseButton& b : responseButtons_) {
    if (b.control == control) {
      SETRESPONSE(b.response);
      return Level::Benign;
    }
  }
  if (OkControl && control == OkControl) {
    // A form in view mode has no OK action: OK only closes it.
    if (Request == ViewRecord) SETRESPONSE(RequestCancelled);
    else window->acceptAllFields();
  }
  return Level::Benign;
}

int WINDOWMANAGER::TAKECOMPLETED() {
  switch (Request) {
    case InsertRecord: return SAVEONINSERTACTION();
    case ChangeRecord: return SAVEONCHANGEACTION();
    case DeleteRecord: {
      if (!CanDelete) return Level::Notify;
      int level = DELETEACTION();
      if (level == Level::Benign) SETRESPONSE(RequestCompleted);
      else if (level == Level::Cancel) SETRESPONSE(RequestCancelled);
      return level == Level::Benign ? Level::Benign : Level::Notify;
    }
    default:
      SETRESPONSE(RequestCompleted);
      return Level::Benign;
  }
}

int WINDOWMANAGER::TAKECLOSEEVENT() {
  if (Response == 0 && CloseBoxCancels) {
    SETRESPONSE(RequestCancelled);
    return Response == 0 ? Level::Notify : Level::Benign;
  }
  if (Response == 0) {
    if (!CancelConfirmed()) return Level::Notify;
    Response = RequestCancelled;
    window->setResponse(Response);
  }
  return Level::Benign;
}

void WINDOWMANAGER::Reset(bool force) {
  for (WindowComponent* c : components_) c->Reset(force);
  if (window) window->display();
}

void WINDOWMANAGER::Update() {
  for (WindowComponent* c : components_) c->Update();
}

}  // namespace kv
