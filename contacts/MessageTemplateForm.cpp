#include "contacts/MessageTemplateForm.h"

#include "contacts/ContactFormFiles.h"
#include "contacts/GroupSources.h"
#include "contacts/LoadFieldLists.h"
#include "frame/CaretInsertion.h"
#include "frame/ReadOnlyRefusal.h"
#include "platform/data/FileManager.h"
#include "platform/data/Levels.h"
#include "platform/data/RelationManager.h"
#include "platform/dictionary/CMLETTER.h"
#include "platform/dictionary/CMMASTER.h"
#include "platform/dictionary/USERDEF.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/UiSession.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace {

// The text of a template and of a letter keeps at most this much.
constexpr std::size_t TemplateTextLength = 8000;

// The file label whose merge fields a template of this source word offers.
std::string fieldListFileOf(std::string_view word) {
  for (const char* label : {"CMMaster", "PREmp", "APVendor", "ARCust"}) {
    if (GroupSourceWord(label) == CLIP(word)) return label;
  }
  return "";
}

}  // namespace

MessageTemplateForm::MessageTemplateForm(Window& window, const Texts& texts)
    : FrameWindowManager(texts.procedure), QuickWindow(window), texts_(texts) {
  F10AcceptsOk = true;
  RemembersPosition = true;
}

int MessageTemplateForm::control(std::string_view use) const { return QuickWindow.number(use); }

int MessageTemplateForm::Init() {
  if (int level = InitFrame()) return level;
  RELATE::CMLETTER.SETOPENRELATED();
  lettersOpened_ = RELATE::CMLETTER.Open() == Level::Benign;
  contactsOpened_ = ACCESS::CMMASTER.Open() == Level::Benign;
  captionsOpened_ = ACCESS::USERDEF.Open() == Level::Benign;
  if (!lettersOpened_ || !contactsOpened_ || !captionsOpened_) return Level::Notify;
  if (StartFormRequest(*this, RELATE::CMLETTER) != Level::Benign) return Level::Notify;
  takeOwnValues();
  OpenFrameWindow(QuickWindow, &Names);
  OkControl = control("?OK");
  AddItem(control("?CANCEL"), RequestCancelled);
  QuickWindow["?LIST1"].alerts.insert(KeyCode::MouseLeft2);
  loadMergeFields();
  showOwnControls();
  if (Request == ViewRecord || Request == DeleteRecord) {
    for (const char* use : {"?CML:Title", "?CML:TEXT", "?CML:SourceFile"}) QuickWindow[use].readOnly = true;
  }
  RememberEntries({"?CML:Title"});
  SetUpResizer();
  ApplyUserFont();
  AlertFrameKeys();
  SetUpLetterCase({control("?CML:Title")});
  SetUpHelp(texts_.helpTopic);
  return Level::Benign;
}

int MessageTemplateForm::Ask() {
  QuickWindow.title = Request == InsertRecord   ? texts_.adding
                      : Request == ChangeRecord ? texts_.changing
                      : Request == ViewRecord   ? "View Record"
                                                : QuickWindow.title;
  return FrameWindowManager::Ask();
}

void MessageTemplateForm::PRIMEFIELDS() {
  primeOwnFields();
  CML.SourceFile = "Contacts";
}

int MessageTemplateForm::TAKEACCEPTED() {
  if (int level = FrameWindowManager::TAKEACCEPTED()) return level;
  int field = ACCEPTED();
  if (field == control("?LIST1")) insertMergeField();
  else if (field == control("?CML:SourceFile")) {
    loadMergeFields();
    DISPLAY(control("?LIST1"));
  } else if (field == control("?HELP")) PRESSKEY(KeyCode::F1);
  else takeOwnAccepted(field);
  return Level::Benign;
}

int MessageTemplateForm::TAKEFIELDEVENT() {
  if (int level = FrameWindowManager::TAKEFIELDEVENT()) return level;
  if (FIELD() == control("?LIST1") && EVENT() == Event::AlertKey && KEYCODE() == KeyCode::MouseLeft2) {
    POST(Event::Accepted, FIELD());
    return Level::Notify;
  }
  return Level::Benign;
}

int MessageTemplateForm::TAKECOMPLETED() {
  if (Request == ViewRecord) {
    SETRESPONSE(RequestCancelled);
    return Level::Benign;
  }
  if (ReadOnlyRefusal(ORREADONLY, ModuleText::ContactManager)) return Level::Notify;
  Update();
  if (Request != DeleteRecord) {
    if (CLIP(CML.Title.view()).empty()) {
      SELECT(control("?CML:Title"));
      return Level::Notify;
    }
    if (!completeOwnFields()) return Level::Notify;
  }
  return FrameWindowManager::TAKECOMPLETED();
}

int MessageTemplateForm::Kill() {
  int level = FrameWindowManager::Kill();
  killOwn();
  if (captionsOpened_) ACCESS::USERDEF.Close();
  if (contactsOpened_) ACCESS::CMMASTER.Close();
  if (lettersOpened_) RELATE::CMLETTER.Close();
  return level;
}

// The list keeps what is loaded while it holds the source's file; another
// source loads its fields.
void MessageTemplateForm::loadMergeFields() {
  Update();
  std::string label = fieldListFileOf(CML.SourceFile.view());
  if (!label.empty()) ContactModule::FieldListFile = label;
  if (FieldListsNeedLoading()) LoadFieldLists();
  Control& list = QuickWindow["?LIST1"];
  list.queue = &MergeField;
  list.selected = MergeField.Records() > 0 ? 1 : 0;
}

void MessageTemplateForm::insertMergeField() {
  int row = QuickWindow["?LIST1"].selected;
  if (row < 1 || row > MergeField.Records()) return;
  MergeField.Get(row);
  std::string caption = CLIP(MergeField.MQNAME.view());
  if (caption.empty()) return;
  Update();
  Control& body = QuickWindow["?CML:TEXT"];
  std::string token = mergeToken(caption);
  if (CopiesMergeField) SETCLIPBOARD(token);
  CaretInsertion inserted = InsertAtCaret(CML.TEXT.view(), body, token);
  if (inserted.text.size() > TemplateTextLength) {
    MESSAGE(texts_.fullMessage, texts_.fullCaption, Icon::Exclamation);
    return;
  }
  CML.TEXT = inserted.text;
  body.selStart = inserted.caret;
  body.selEnd = 0;
  SELECT(control("?CML:TEXT"));
  Reset(true);
}

}  // namespace kv
