// The form of one message template (CMLETTER): what the letter and the
// e-mail template forms do alike. GLOBALREQUEST 1 adds a template, 2
// changes, 3 deletes and 6 views the one in the CMLETTER buffer;
// GLOBALRESPONSE answers 1 when the request was carried out, 2 when it was
// cancelled or viewed.
//
// The list offers the merge fields of the template's source (reloaded when
// the source changes to another file); a double click or Enter puts the
// highlighted field into the text where the user left the caret. A title is
// required; a read-only user saves nothing. A member names its window's
// titles and help topic and adds its own fields, buttons and save checks.
#pragma once

#include <string>
#include <string_view>

#include "frame/FrameWindowManager.h"
#include "platform/expression/Bindings.h"

namespace kv {

class Window;

class MessageTemplateForm : public FrameWindowManager {
public:
  struct Texts {
    const char* procedure;    // "UpdateCMLetter"
    const char* adding;       // the window's title when adding
    const char* changing;     // ... when changing
    const char* helpTopic;
    const char* fullMessage;  // told when a merge field would not fit
    const char* fullCaption;
  };

  MessageTemplateForm(Window& window, const Texts& texts);

  int Init() override;
  int Ask() override;
  void PRIMEFIELDS() override;
  int TAKEACCEPTED() override;
  int TAKEFIELDEVENT() override;
  int TAKECOMPLETED() override;
  int Kill() override;

protected:
  int control(std::string_view use) const;

  // ---- what a member adds ----
  // The template type and other fields of a new template.
  virtual void primeOwnFields() = 0;
  // The member's window values from the record, before the window opens.
  virtual void takeOwnValues() {}
  // After the window opened: the member's controls as the record has them.
  virtual void showOwnControls() {}
  virtual void takeOwnAccepted(int /*field*/) {}
  // The member's checks and changes before the record is saved; false
  // keeps the form open.
  virtual bool completeOwnFields() { return true; }
  virtual void killOwn() {}
  // A merge field as this kind of text keeps it.
  virtual std::string mergeToken(std::string_view caption) const = 0;
  // Whether an inserted field is also left on the clipboard.
  bool CopiesMergeField = false;

  Window& QuickWindow;
  Bindings Names;

private:
  void loadMergeFields();
  void insertMergeField();

  Texts texts_;
  bool lettersOpened_ = false, contactsOpened_ = false, captionsOpened_ = false;
};

}  // namespace kv
