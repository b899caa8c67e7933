// UpdateCMEMail: the form of one e-mail template. GLOBALREQUEST 1 adds a
// template, 2 changes, 3 deletes and 6 views the one in the CMLETTER
// buffer; GLOBALRESPONSE answers 1 when the request was carried out, 2 when
// it was cancelled or viewed.
//
// The text is plain or HTML ("HTML Text" sets the type "H" or "E" on OK; the
// text itself is never changed). A merge field goes in at the text's
// selection as "{Caption}", and is left on the clipboard. The preview is the
// user's own file, gone when the form closes.
#include <string>

#include "contacts/ContactFormFiles.h"
#include "contacts/ContactMailSettings.h"
#include "contacts/GroupSources.h"
#include "contacts/LoadFieldLists.h"
#include "frame/FrameWindowManager.h"
#include "frame/ReadOnlyRefusal.h"
#include "platform/data/FileManager.h"
#include "platform/data/Levels.h"
#include "platform/data/RelationManager.h"
#include "platform/dictionary/CMLETTER.h"
#include "platform/dictionary/CMMASTER.h"
#include "platform/dictionary/USERDEF.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/UiSession.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace UpdateCMEMailInternal {

constexpr std::size_t TextLength = 8000;

// The file label whose merge fields a template of this source word offers.
std::string fieldListFileOf(std::string_view word) {
  for (const char* label : {"CMMaster", "PREmp", "APVendor", "ARCust"}) {
    if (GroupSourceWord(label) == CLIP(word)) return label;
  }
  return "";
}

class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("UpdateCMEMail"), QuickWindow(window) {
    F10AcceptsOk = true;
    RemembersPosition = true;
    EditPopup = true;
    Names.bindVariable("TYPEHTML", TypeHtml);
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    RELATE::CMLETTER.SETOPENRELATED();
    lettersOpened_ = RELATE::CMLETTER.Open() == Level::Benign;
    contactsOpened_ = ACCESS::CMMASTER.Open() == Level::Benign;
    captionsOpened_ = ACCESS::USERDEF.Open() == Level::Benign;
    if (!lettersOpened_ || !contactsOpened_ || !captionsOpened_) return Level::Notify;
    if (StartFormRequest(*this, RELATE::CMLETTER) != Level::Benign) return Level::Notify;
    TypeHtml = CLIP(CML.Type.view()) == "H" ? 1 : 0;
    OpenFrameWindow(QuickWindow, &Names);
    OkControl = control("?OK");
    AddItem(control("?CANCEL"), RequestCancelled);
    QuickWindow["?LIST1"].alerts.insert(KeyCode::MouseLeft2);
    showMergeFields();
    showPreviewButton();
    if (Request == ViewRecord || Request == DeleteRecord) {
      for (const char* use : {"?CML:Title", "?CML:TEXT", "?CML:SourceFile"}) QuickWindow[use].readOnly = true;
    }
    RememberEntries({"?CML:Title"});
    SetUpResizer();
    ApplyUserFont();
    AlertFrameKeys();
    SetUpLetterCase({control("?CML:Title")});
    SetUpHelp("~CM_Messages_Email");
    return Level::Benign;
  }

  int Ask() override {
    QuickWindow.title = Request == InsertRecord   ? "Adding an Email Message"
                        : Request == ChangeRecord ? "Changing an Email Message"
                        : Request == ViewRecord   ? "View Record"
                                                  : QuickWindow.title;
    return FrameWindowManager::Ask();
  }

  void PRIMEFIELDS() override {
    CML.Type = "E";
    CML.SourceFile = "Contacts";
  }

  int TAKEACCEPTED() override {
    if (int level = FrameWindowManager::TAKEACCEPTED()) return level;
    int field = ACCEPTED();
    if (field == control("?LIST1")) insertMergeField();
    else if (field == control("?CML:SourceFile")) changeSource();
    else if (field == control("?TYPEHTML")) showPreviewButton();
    else if (field == control("?PREVIEW")) preview();
    else if (field == control("?HELP")) PRESSKEY(KeyCode::F1);
    return Level::Benign;
  }

  int TAKEFIELDEVENT() override {
    if (int level = FrameWindowManager::TAKEFIELDEVENT()) return level;
    if (FIELD() == control("?LIST1") && EVENT() == Event::AlertKey && KEYCODE() == KeyCode::MouseLeft2) {
      POST(Event::Accepted, FIELD());
      return Level::Notify;
    }
    return Level::Benign;
  }

  int TAKECOMPLETED() override {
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
      CML.Type = TypeHtml == 1 ? "H" : "E";
    }
    return FrameWindowManager::TAKECOMPLETED();
  }

  int Kill() override {
    int level = FrameWindowManager::Kill();
    RemoveMessagePreview();
    if (captionsOpened_) ACCESS::USERDEF.Close();
    if (contactsOpened_) ACCESS::CMMASTER.Close();
    if (lettersOpened_) RELATE::CMLETTER.Close();
    return level;
  }

private:
  int control(std::string_view use) const { return QuickWindow.number(use); }

  // The list shows what the templates list prepared; a change of source
  // reloads it only when it holds another file's fields.
  void showMergeFields() {
    Control& list = QuickWindow["?LIST1"];
    list.queue = &MergeField;
    list.selected = MergeField.Records() > 0 ? 1 : 0;
  }

  void changeSource() {
    Update();
    std::string label = fieldListFileOf(CML.SourceFile.view());
    if (label.empty()) return;
    ContactModule::FieldListFile = label;
    if (FieldListsNeedLoading()) LoadFieldLists();
    showMergeFields();
    DISPLAY(control("?LIST1"));
  }

  void showPreviewButton() {
    Update();
    QuickWindow["?PREVIEW"].hidden = TypeHtml != 1;
    DISPLAY();
  }

  // The highlighted field goes in over the text's selection, or at its
  // cursor, and stays on the clipboard.
  void insertMergeField() {
    int row = QuickWindow["?LIST1"].selected;
    if (row < 1 || row > MergeField.Records()) return;
    MergeField.Get(row);
    std::string caption = CLIP(MergeField.MQNAME.view());
    if (caption.empty()) return;
    Update();
    Control& body = QuickWindow["?CML:TEXT"];
    std::string text = CLIP(CML.TEXT.view());
    std::size_t start = body.selStart > 0 ? std::min<std::size_t>(body.selStart - 1, text.size()) : text.size();
    std::size_t end = body.selEnd >= body.selStart && body.selStart > 0 ? std::min<std::size_t>(body.selEnd, text.size())
                                                                        : start;
    std::string token = "{" + caption + "}";
    SETCLIPBOARD(token);
    text = text.substr(0, start) + token + text.substr(end);
    if (text.size() > TextLength) {
      MESSAGE("The message has no room for another merge field.", "Message Full", Icon::Exclamation);
      return;
    }
    CML.TEXT = text;
    body.selStart = static_cast<int>(start + token.size() + 1);
    body.selEnd = 0;
    SELECT(control("?CML:TEXT"));
    Reset(true);
  }

  void preview() {
    Update();
    ShowMessagePreview(window, CLIP(CML.TEXT.view()), "Preview");
  }

  Window& QuickWindow;
  Bindings Names;
  BYTE TypeHtml = 0;
  bool lettersOpened_ = false, contactsOpened_ = false, captionsOpened_ = false;
};

}  // namespace UpdateCMEMailInternal

void UpdateCMEMail() {
  using namespace UpdateCMEMailInternal;
  Window QuickWindow("zunar$zunarcma", "UpdateCMEMail$QUICKWINDOW");
  ThisWindow manager(QuickWindow);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(UpdateCMEMail);

}  // namespace kv
