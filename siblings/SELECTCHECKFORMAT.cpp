// SELECTCHECKFORMAT: the layout selector of the forms library, which offers
// the print layouts of one kind of form for the user to choose one.
//
// FULLNAME comes in as the kind (its first two characters: "AR" the invoice
// formats of an invoice batch, "CL" the label sheets of a customer list,
// "OL" those of a contact list) followed by the current layout's name, which
// the list highlights. It goes back as the chosen layout's name, with
// GLOBALRESPONSE 1; Cancel, or a kind the library has no layouts of, leaves
// it blank with GLOBALRESPONSE 2, so that the caller keeps what it had.
#include <span>
#include <string>

#include "frame/ChoiceListWindow.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Requests.h"
#include "platform/ui/Window.h"

namespace kv {

namespace SELECTCHECKFORMATInternal {

struct FormLayout {
  const char* name;  // as the caller keeps it (at most 10 characters)
  const char* description;
};

// The invoice formats that the invoice print run knows, "Default" being the
// company's own; "Custom" only where the installation names its customer
// layout, since the run has nothing to print it with otherwise.
constexpr FormLayout invoiceFormats[] = {
    {"Default", "The company's invoice format"},
    {"13006", "Pre-printed form 13006"},
    {"13006PF", "Form 13006 printed whole on plain paper"},
    {"13006C", "Form 13006 drawn on plain paper"},
    {"13405", "Pre-printed form 13405"},
    {"9040", "Pre-printed form 9040, 8.5 by 7 inches"},
    {"9050", "Pre-printed form 9050, 8.5 by 7 inches"},
    {"Blank Page", "A blank page with the letterhead"},
    {"Quillet", "User-designed invoice and billing forms"},
    {"Custom", "The installation's own customer layout"},
};

// The label sheets that the label runs print on, by their stock numbers.
constexpr FormLayout labelSheets[] = {
    {"5160", "Avery 5160 address labels, 30 to a sheet"},
    {"5161", "Avery 5161 address labels, 20 to a sheet"},
    {"5162", "Avery 5162 address labels, 14 to a sheet"},
    {"5366", "Avery 5366 file folder labels, 30 to a sheet"},
    {"5385", "Avery 5385 rotary cards, 8 to a sheet"},
};

std::span<const FormLayout> layoutsOf(std::string_view kind) {
  if (UPPER(kind) == "AR") return invoiceFormats;
  if (UPPER(kind) == "CL" || UPPER(kind) == "OL") return labelSheets;
  return {};
}

struct LayoutRow {
  STRING<10> Name;
  STRING<60> Description;

  std::vector<FieldRef> kvFields() { return {fieldRef(Name), fieldRef(Description)}; }
};

class ThisWindow : public ChoiceListWindow {
public:
  ThisWindow(Window& window, std::string_view kind, std::string_view current)
      : ChoiceListWindow("SELECTCHECKFORMAT"), Form(window), Current(TRIM(current)) {
    for (const FormLayout& layout : layoutsOf(kind)) {
      if (std::string_view(layout.name) == "Custom" && TRIM(CustomerInvoiceLayout.view()).empty()) continue;
      Rows.Name = layout.name;
      Rows.Description = layout.description;
      Rows.Add();
    }
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    OpenFrameWindow(Form);
    SetUpChoice("?LAYOUTLIST", "?SELECT");
    AddItem(window->number("?CANCEL"), RequestCancelled);
    Control& list = (*window)[ChoiceList];
    list.queue = &Rows;
    list.selected = currentRow();
    AlertFrameKeys();
    SetUpHelp("SELECTCHECKFORMAT");
    return Level::Benign;
  }

  std::string Chosen;

private:
  // The caller's layout, else the first.
  int currentRow() {
    for (long row = 1; row <= Rows.Records(); ++row) {
      Rows.Get(row);
      if (UPPER(CLIP(Rows.Name.view())) == UPPER(Current)) return static_cast<int>(row);
    }
    return Rows.Records() > 0 ? 1 : 0;
  }

  void Choose() override {
    int row = (*window)[ChoiceList].selected;
    if (row < 1 || row > Rows.Records()) return;
    Rows.Get(row);
    Chosen = CLIP(Rows.Name.view());
    SETRESPONSE(RequestCompleted);
  }

  Window& Form;
  std::string Current;
  Queue<LayoutRow> Rows;
};

}  // namespace SELECTCHECKFORMATInternal

void SELECTCHECKFORMAT() {
  using namespace SELECTCHECKFORMATInternal;
  std::string given = FULLNAME.str();
  std::string kind = given.substr(0, 2);
  Window Form("zunm2$zunm2", "P3$WINDOW");
  ThisWindow manager(Form, kind, given.size() > 2 ? given.substr(2) : std::string());
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
  FULLNAME = GLOBALRESPONSE == RequestCompleted ? manager.Chosen : std::string();
}

KV_INTERNAL_PROCEDURE(SELECTCHECKFORMAT);

}  // namespace kv
