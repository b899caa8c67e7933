// UpdateCMLetter: the form of one letter template. GLOBALREQUEST 1 adds a
// letter, 2 changes, 3 deletes and 6 views the template in the CMLETTER
// buffer; GLOBALRESPONSE answers 1 when the request was carried out, 2 when
// it was cancelled or viewed.
//
// The body is RTF. A merge field goes in at the body's selection as
// "\{Caption\}", the braces escaped as the rich-text control keeps them.
// Saving turns line breaks into paragraphs, and refuses margins that would
// leave less than an inch for the text. The toolbar sets bold, italic,
// underline and the font size on the body's selection and aligns the
// paragraphs it touches; the body counts its selection in the stored RTF,
// the commands in the characters shown.
#include <optional>
#include <string>
#include <vector>

#include "contacts/ContactFormFiles.h"
#include "contacts/LoadFieldLists.h"
#include "contacts/PrintFormLetter.h"
#include "contacts/SetMargins.h"
#include "frame/FrameWindowManager.h"
#include "frame/ReadOnlyRefusal.h"
#include "platform/data/FileManager.h"
#include "platform/data/Levels.h"
#include "platform/data/RelationManager.h"
#include "platform/dictionary/CMLETTER.h"
#include "platform/dictionary/CMMASTER.h"
#include "platform/dictionary/USERDEF.h"
#include "platform/reportengine/RtfToolbar.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace UpdateCMLetterInternal {

// The file whose merge fields a template of this source word offers.
const char* fieldListFileOf(std::string_view word) {
  std::string clipped = CLIP(word);
  if (clipped == "Contacts") return "CMMaster";
  if (clipped == "Employees") return "PREmp";
  if (clipped == "Vendors") return "APVendor";
  if (clipped == "Customers") return "ARCust";
  return nullptr;
}

constexpr std::size_t BodyLength = 8000;

struct ToolbarButton {
  const char* use;
  RtfToolbarCommand command;
};
constexpr ToolbarButton ToolbarButtons[] = {
    {"?RTFTOOLBOLD", RtfToolbarCommand::Bold},
    {"?RTFTOOLITALIC", RtfToolbarCommand::Italic},
    {"?RTFTOOLUNDERLINE", RtfToolbarCommand::Underline},
    {"?RTFTOOLFONTSIZE", RtfToolbarCommand::FontSize},
    {"?RTFTOOLALIGNMENTLEFT", RtfToolbarCommand::AlignLeft},
    {"?RTFTOOLALIGNMENTCENTER", RtfToolbarCommand::AlignCenter},
    {"?RTFTOOLALIGNMENTRIGHT", RtfToolbarCommand::AlignRight},
    {"?RTFTOOLALIGNMENTJUST", RtfToolbarCommand::AlignJustify},
};

class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("UpdateCMLetter"), QuickWindow(window) {
    F10AcceptsOk = true;
    RemembersPosition = true;
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    RELATE::CMLETTER.SETOPENRELATED();
    lettersOpened_ = RELATE::CMLETTER.Open() == Level::Benign;
    contactsOpened_ = ACCESS::CMMASTER.Open() == Level::Benign;
    captionsOpened_ = ACCESS::USERDEF.Open() == Level::Benign;
    if (!lettersOpened_ || !contactsOpened_ || !captionsOpened_) return Level::Notify;
    if (StartFormRequest(*this, RELATE::CMLETTER) != Level::Benign) return Level::Notify;
    OpenFrameWindow(QuickWindow);
    OkControl = control("?OK");
    AddItem(control("?CANCEL"), RequestCancelled);
    QuickWindow["?LIST1"].alerts.insert(KeyCode::MouseLeft2);
    loadMergeFields();
    if (Request == ViewRecord || Request == DeleteRecord) {
      for (const char* use : {"?CML:Title", "?CML:TEXT", "?CML:SourceFile"}) QuickWindow[use].readOnly = true;
    }
    RememberEntries({"?CML:Title"});
    SetUpResizer();
    ApplyUserFont();
    AlertFrameKeys();
    SetUpLetterCase({control("?CML:Title")});
    SetUpHelp("UpdateCMLetter");
    return Level::Benign;
  }

  int Ask() override {
    QuickWindow.title = Request == InsertRecord   ? "Adding a Letter"
                        : Request == ChangeRecord ? "Changing a Letter"
                        : Request == ViewRecord   ? "View Record"
                                                  : QuickWindow.title;
    return FrameWindowManager::Ask();
  }

  void PRIMEFIELDS() override {
    for (DECIMAL<5, 2>* margin : {&CML.TOPMARGIN, &CML.LEFTMARGIN, &CML.RIGHTMARGIN, &CML.BOTTOMMARGIN}) *margin = 1;
    CML.Type = "L";
    CML.SourceFile = "Contacts";
  }

  int TAKEACCEPTED() override {
    if (int level = FrameWindowManager::TAKEACCEPTED()) return level;
    int field = ACCEPTED();
    if (field == control("?LIST1")) insertMergeField();
    else if (field == control("?CML:SourceFile")) loadMergeFields();
    else if (field == control("?MARGINS")) editMargins();
    else if (field == control("?HELP")) PRESSKEY(KeyCode::F1);
    else if (std::optional<RtfToolbarCommand> command = toolbarCommand(field)) applyToolbar(*command);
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
      std::string problem = MarginsProblem({CML.TOPMARGIN, CML.LEFTMARGIN, CML.RIGHTMARGIN, CML.BOTTOMMARGIN});
      if (!problem.empty()) {
        MESSAGE(problem, "Margins Too Wide", Icon::Exclamation);
        return Level::Notify;
      }
      CML.TEXT = LineBreaksAsParagraphs(CLIP(CML.TEXT.view()));
    }
    return FrameWindowManager::TAKECOMPLETED();
  }

  int Kill() override {
    int level = FrameWindowManager::Kill();
    if (captionsOpened_) ACCESS::USERDEF.Close();
    if (contactsOpened_) ACCESS::CMMASTER.Close();
    if (lettersOpened_) RELATE::CMLETTER.Close();
    return level;
  }

private:
  int control(std::string_view use) const { return QuickWindow.number(use); }

  void loadMergeFields() {
    Update();
    if (const char* label = fieldListFileOf(CML.SourceFile.view())) ContactModule::FieldListFile = label;
    if (FieldListsNeedLoading()) LoadFieldLists();
    Control& list = QuickWindow["?LIST1"];
    list.queue = &MergeField;
    list.selected = MergeField.Records() > 0 ? 1 : 0;
  }

  // The highlighted field goes in over the body's selection, or at its
  // cursor.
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
    std::string token = "\\{" + caption + "\\}";
    text = text.substr(0, start) + token + text.substr(end);
    if (text.size() > BodyLength) {
      MESSAGE("The letter has no room for another merge field.", "Letter Full", Icon::Exclamation);
      return;
    }
    CML.TEXT = text;
    body.selStart = static_cast<int>(start + token.size() + 1);
    body.selEnd = 0;
    SELECT(control("?CML:TEXT"));
    Reset(true);
  }

  std::optional<RtfToolbarCommand> toolbarCommand(int field) const {
    for (const ToolbarButton& button : ToolbarButtons) {
      if (field != 0 && field == control(button.use)) return button.command;
    }
    return std::nullopt;
  }

  // The body's selection (1-based stored characters, the last included)
  // in shown characters; the cursor alone when nothing is selected.
  RtfSelection shownSelection(const std::string& text) const {
    const Control& body = QuickWindow["?CML:TEXT"];
    std::size_t start = body.selStart > 0 ? static_cast<std::size_t>(body.selStart - 1) : text.size();
    std::size_t end = body.selEnd >= body.selStart && body.selStart > 0 ? static_cast<std::size_t>(body.selEnd) : start;
    return {ShownRtfPosition(text, start), ShownRtfPosition(text, end)};
  }

  void applyToolbar(RtfToolbarCommand command) {
    if (Request == ViewRecord || Request == DeleteRecord) return;
    Update();
    double points = 0;
    if (command == RtfToolbarCommand::FontSize) {
      const Control& sizes = QuickWindow["?RTFTOOLFONTSIZE"];
      if (sizes.selected < 1 || static_cast<std::size_t>(sizes.selected) > sizes.choices.size()) return;
      points = std::stod(sizes.choices[sizes.selected - 1]);
    }
    std::string text = CLIP(CML.TEXT.view());
    std::optional<std::string> changed = ApplyRtfToolbarCommand(text, shownSelection(text), command, points);
    if (!changed) return;
    if (changed->size() > BodyLength) {
      MESSAGE("The letter has no room for this change.", "Letter Full", Icon::Exclamation);
      return;
    }
    CML.TEXT = *changed;
    SELECT(control("?CML:TEXT"));
    Reset(true);
  }

  void editMargins() {
    Update();
    SetMargins();
    Reset(true);
  }

  Window& QuickWindow;
  bool lettersOpened_ = false, contactsOpened_ = false, captionsOpened_ = false;
};

}  // namespace UpdateCMLetterInternal

void UpdateCMLetter() {
  using namespace UpdateCMLetterInternal;
  Window QuickWindow("zunar$zunarcma", "P119$QUICKWINDOW");
  ThisWindow manager(QuickWindow);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(UpdateCMLetter);

}  // namespace kv
