/*
 * Edits one row of the header or detail column list in a small window. Init copies the list's row
 * buffer into local fields bound to the controls, OK writes them back and adds or puts the row,
 * and any other way out restores the buffer. The caller sets the LayoutItem globals and, for a
 * change, fetches the row before the window is run, because both are read from there.
 */
#include "invoices/import/ImportItemWindow.h"

#include <string>

#include "frame/FrameWindowManager.h"
#include "frame/NextTabStopClass.h"
#include "invoices/import/ImportLayoutLists.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace ImportItemWindowInternal {

class ThisWindow : public FrameWindowManager {
public:
  ThisWindow(Window& window, LayoutPart part, NextTabStopClass& navigation)
      : FrameWindowManager(part == LayoutPart::Header ? "UpdateARInvImportItem" : "UpdateARDetailImportItem"),
        Form(window), Part(part), List(LayoutListOf(part)), Navigation(navigation), before_(List.buffer()) {
    EditPopup = true;
    F10AcceptsOk = true;
    Names.bindVariable("LOC:FIELD", Field);
    Names.bindVariable("LOC:LENGTH", Length);
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    Field = List.FQFIELD;
    Length = List.FQLENGTH;
    OpenFrameWindow(Form, &Names);
    AddItem(Form.number("?CANCEL"), RequestCancelled);
    Control& choices = Form["?LOC:FIELD"];
    choices.choices.clear();
    for (std::string_view caption : LayoutChoices(Part, LayoutItemFileType)) choices.choices.emplace_back(caption);
    // The stored values equal the captions shown, so Field receives a caption; it becomes a code
    // only when the layout string is built from the lists.
    choices.choiceValues = choices.choices;
    // Hiding the length does not clear it: Length still holds the row's value, and OK writes that
    // value back.
    Form["?LENGTH:PROMPT"].hidden = !LayoutItemFixedPosition;
    Form["?LOC:LENGTH"].hidden = !LayoutItemFixedPosition;
    ApplyUserFont();
    AlertFrameKeys();
    SetUpHelp("");
    SetUpNavigation(Navigation, {Form.number("?OK")});
    DISPLAY();
    return Level::Benign;
  }

  int TAKEACCEPTED() override {
    int level = FrameWindowManager::TAKEACCEPTED();
    if (level) return level;
    if (ACCEPTED() != Form.number("?OK")) return Level::Benign;
    Update();
    List.FQFIELD = CLIP(Field.view());
    List.FQLENGTH = Length;
    // Only 'I' appends; every other mode puts the buffer back into the row fetched before the
    // window was run.
    if (LayoutItemMode == 'I') List.Add();
    else List.Put();
    // The response is set before the close is posted because Kill decides by it whether to keep
    // the buffer.
    SETRESPONSE(RequestCompleted);
    POST(Event::CloseWindow);
    return Level::Benign;
  }

  int Kill() override {
    int level = FrameWindowManager::Kill();
    // OK has written to the shared buffer by now, while a cancelled window must leave it as it was
    // found.
    if (Response != RequestCompleted) List.buffer() = before_;
    return level;
  }

private:
  Window& Form;
  const LayoutPart Part;
  LayoutList& List;
  NextTabStopClass& Navigation;
  Bindings Names;
  STRING<25> Field;
  BYTE Length = 0;
  // Copied from List at construction, before Init or OK touches the buffer. Members are
  // initialised in the order they are declared, so this one has to stay below List.
  const ImportColumnRow before_;
};

}  // namespace ImportItemWindowInternal

void RunImportItemWindow(Window& window, LayoutPart part) {
  using namespace ImportItemWindowInternal;
  NextTabStopClass navigation;
  ThisWindow manager(window, part, navigation);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

}  // namespace kv
