/*
 * Runs the window in which a user edits a report form's name, filter and order, and keeps track of
 * which thread holds the designer. The window works on copies of the form's values: showForm fills
 * them from the form, and takeEdits writes them back, which happens only on a save. The claim is a
 * single atomic thread number shared by the whole program, and editing does not take it by itself,
 * so claiming and releasing are up to the caller.
 */
#include "platform/reportbuilder/FormDesigner.h"

#include <atomic>
#include <cstdlib>

#include "platform/expression/Bindings.h"
#include "platform/reportbuilder/RuntimeForm.h"
#include "platform/runtime/FixedString.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/UiSession.h"
#include "platform/ui/Window.h"

namespace kv {

namespace FormDesignerInternal {

// Holds the number of the thread that has the designer, 0 while it is free.
std::atomic<LONG> designerThread{0};
std::atomic<LONG> threadsNumbered{0};

// Each thread that asks for the designer gets a number of its own, never 0.
LONG thisThreadNumber() {
  thread_local LONG number = ++threadsNumbered;
  return number;
}

struct TreeRow {
  STRING<80> Caption;
  STRING<60> Name;
  STRING<20> Picture;

  std::vector<FieldRef> kvFields() { return {fieldRef(Caption), fieldRef(Name), fieldRef(Picture)}; }
};

// A file's fields stand under the file, the file under the root: the
// caption is indented by the entry's depth.
std::string indented(const FieldTreeEntry& entry) {
  // The sign of the level does not matter for depth: levels 2 and -2 both indent by four blanks.
  int depth = entry.level < 0 ? -entry.level : entry.level;
  return std::string(static_cast<std::size_t>(depth) * 2, ' ') + entry.caption;
}

class Designer {
public:
  Designer(RuntimeForm& form, std::string reportType) : form_(form), type_(std::move(reportType)) {
    names_.bindVariable("LOC:ReportType", typeShown_);
    names_.bindVariable("LOC:ReportName", name_);
    names_.bindVariable("LOC:Filter", filter_);
    names_.bindVariable("LOC:Order", order_);
  }

  void run() {
    Window window("zunar$zunarrpt", "FORMDESIGNER$WINDOW");
    fillTree(window);
    // The copies are filled before the window opens, so that it starts out with the form's values.
    showForm();
    window.open(&names_);
    while (window.accept()) {
      // Events other than Accepted, and accepted controls other than the three buttons, skip the
      // refresh below, which would overwrite typing not yet saved with the form's values.
      if (window.event() != Event::Accepted) continue;
      int field = window.field();
      if (field == window.number("?SaveForm")) save();
      else if (field == window.number("?NewForm")) startNew();
      else if (field == window.number("?CloseDesigner")) window.post(Event::CloseWindow);
      else continue;
      showForm();
      window.display();
    }
    // The response is 1 once any save in this run has succeeded, even if later edits were dropped,
    // else 2.
    window.setResponse(saved_ ? 1 : 2);
    window.close();
    form_.RESPONSE = saved_ ? 1 : 2;
  }

private:
  void fillTree(Window& window) {
    tree_.Free();
    for (const FieldTreeEntry& entry : ParseFieldTree(form_.LEVELSTRING)) {
      tree_.Caption = indented(entry);
      tree_.Name = entry.name;
      tree_.Picture = entry.picture;
      tree_.Add();
    }
    Control& list = window["?FieldTree"];
    // The list keeps a pointer to the queue, which is a member so that it outlives the window.
    // Rows count from 1, and 0 selects none.
    list.queue = &tree_;
    list.selected = tree_.Records() > 0 ? 1 : 0;
  }

  void showForm() {
    typeShown_ = form_.REPORTTYPE;
    name_ = form_.REPORTNAME;
    filter_ = form_.FILTER;
    order_ = form_.ORDER;
  }

  void takeEdits() {
    form_.REPORTNAME = CLIP(name_.view());
    form_.FILTER = CLIP(filter_.view());
    form_.ORDER = CLIP(order_.view());
  }

  // A new form has no file yet: the user names one, and a cancelled file
  // dialog saves nothing.
  void save() {
    // Edits go into the form before the file is asked for, so they stay there when the dialog is
    // cancelled.
    takeEdits();
    if (CLIP(form_.FILENAME).empty()) {
      FileDialogRequest ask{"Save the Report As", form_.SEARCHPATH, "Reports|*.rpt|All Files|*.*", true};
      std::vector<std::string> chosen = FILEDIALOG(ask);
      if (chosen.empty()) return;
      form_.FILENAME = chosen.front();
    }
    if (form_.SAVEREPORT()) saved_ = true;
  }

  // Resets the form in memory. With the file name cleared, the next save asks for a file instead
  // of writing over the old one. The type comes from the caller of the designer, as the form's own
  // definition has just been replaced.
  void startNew() {
    form_.form() = FormDefinition{};
    form_.FILENAME.clear();
    form_.REPORTTYPE = type_;
    form_.REPORTNAME = RuntimeForm::NLS("New report", "NewReportName", "Report Manager");
    form_.FILTER.clear();
    form_.ORDER.clear();
    form_.COPIES = 1;
  }

  RuntimeForm& form_;
  std::string type_;
  Bindings names_;
  Queue<TreeRow> tree_;
  STRING<32> typeShown_;
  STRING<64> name_;
  STRING<255> filter_;
  STRING<255> order_;
  bool saved_ = false;
};

}  // namespace FormDesignerInternal

std::vector<FieldTreeEntry> ParseFieldTree(std::string_view tree) {
  std::vector<std::string> fields;
  // A field counts only when a bar ends it, so text after the last bar is dropped: "a|1|0|n|p|"
  // gives five fields and one entry, but without the final bar four fields and no entry.
  for (std::size_t start = 0, bar; (bar = tree.find('|', start)) != std::string_view::npos; start = bar + 1)
    fields.emplace_back(tree.substr(start, bar - start));
  std::vector<FieldTreeEntry> entries;
  // Five fields make an entry; a shorter remainder is ignored. Text that is not a number reads as
  // 0.
  for (std::size_t at = 0; at + 5 <= fields.size(); at += 5) {
    entries.push_back({fields[at], std::atoi(fields[at + 1].c_str()), std::atoi(fields[at + 2].c_str()),
                       fields[at + 3], fields[at + 4]});
  }
  return entries;
}

// Succeeds only while the designer is free, so a second claim fails even from the thread that
// holds it. Test and set are one atomic step, so two threads cannot both win.
bool ClaimFormDesigner() {
  LONG none = 0;
  return FormDesignerInternal::designerThread.compare_exchange_strong(none, FormDesignerInternal::thisThreadNumber());
}

void ReleaseFormDesigner() { FormDesignerInternal::designerThread.store(0); }

LONG FormDesignerThread() { return FormDesignerInternal::designerThread.load(); }

void EditFormInDesigner(RuntimeForm& form, const std::string& reportType) {
  FormDesignerInternal::Designer designer(form, reportType);
  designer.run();
}

}  // namespace kv
