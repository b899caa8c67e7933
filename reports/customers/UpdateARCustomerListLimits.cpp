// UpdateARCustomerListLimits: the form of one customer-list format
// ("Customer List"), on the frame of every format form: the title, owner
// and lock; all customers, a range (of numbers in number order, of names in
// name order) or a list, with user-defined limits; "Skip Inactive" and
// mailing-list customers only; the print order; the layout (name, address,
// detail, phone listing or mailing labels) with the detail listing's
// sections and orientation and the label sheet.
//
// GLOBALREQUEST 1 insert, 2 change, 3 delete, 6 view, the format in the
// ARLIMITS buffer; GLOBALRESPONSE 1 when saved, 2 when cancelled.
#include <string>
#include <vector>

#include "platform/dictionary/ARCUST.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/WindowRuntime.h"
#include "reports/formats/FormatFormWindow.h"
#include "reports/formats/FormatKinds.h"
#include "reports/formats/FormatLookups.h"

namespace kv {

namespace UpdateARCustomerListLimitsInternal {

// The last format this form saved on this thread, for the ditto key.
thread_local std::vector<unsigned char> savedFormat;

constexpr const char* DefaultSheet = "5160";

void primeCustomerListDefaults() {
  CustomerListFormat format(ARL);
  format.Kind() = CustomerListKind;
  ARL.PRINTORDER = "I";
  format.Layout() = "N";
}

// A choice left blank by an older save takes its default.
void fillBlankChoices() {
  CustomerListFormat format(ARL);
  if (ARL.PRINTORDER.empty()) ARL.PRINTORDER = "I";
  if (format.Layout().empty()) format.Layout() = "N";
  if (format.LabelSheet().empty()) format.LabelSheet() = DefaultSheet;
  if (ARL.ORIENTATION.empty()) ARL.ORIENTATION = "P";
}

// Picks a customer and answers its name; false when none was chosen.
bool pickCustomerName(STRING<50>& name) {
  ULONG id = 0;
  if (!PickCustomer(id)) return false;
  name = ARC.CustomerName.view();
  return true;
}

class ThisWindow : public FormatFormWindow {
public:
  ThisWindow(Window& window, NextTabStopClass& navigation)
      : FormatFormWindow("UpdateARCustomerListLimits", window, navigation, savedFormat) {}

protected:
  std::string InsertTitle() const override { return "Adding a Customer Listing"; }
  std::string ChangeTitle() const override { return "Changing a Customer Listing"; }
  std::string HelpTopic() const override {
    return "html/AR_Customer_Listings.htm#ar_insert_or_change_a_customer_listing_screen";
  }
  void PrimeKindDefaults() override { primeCustomerListDefaults(); }
  bool RunReport() override { return CallProcedure("PRINTARCUSTSERVER"); }

  void FormOpened() override {
    fillBlankChoices();
    LookupKey("?ARL:NameFrom", "?LookupNameFrom");
    LookupKey("?ARL:NameTo", "?LookupNameTo");
    applyChoices();
  }
  void DefaultsLoaded() override { applyChoices(); }

  int OwnAccepted(int control) override {
    auto is = [&](std::string_view use) { return control == Use(use); };
    if (is("?ARL:SELECTEDCUSTOMERS") || is("?ARL:PRINTORDER") || is("?ARL:REPORTFORMAT")) {
      applyChoices();
    } else if (is("?ARL:NameFrom")) {
      fillBlankNameTo();
    } else if (is("?LookupNameFrom")) {
      if (pickCustomerName(ARL.NameFrom)) {
        fillBlankNameTo();
        DISPLAY();
      }
    } else if (is("?LookupNameTo")) {
      if (pickCustomerName(ARL.NameTo)) DISPLAY();
    } else if (is("?LabelFormat")) {
      chooseLabelSheet();
    } else {
      return Level::Benign;
    }
    return Level::Notify;
  }

  int OwnSelected(int control) override {
    if (control == Use("?ARL:NameTo")) fillBlankNameTo();
    return Level::Benign;
  }

private:
  void fillBlankNameTo() {
    if (TRIM(ARL.NameTo.view()).empty()) ARL.NameTo = ARL.NameFrom.view();
    DISPLAY();
  }

  // The range, list, order and layout decide what the form shows: the
  // range of numbers or of names by the order, the list button for a list,
  // the label button for labels, the detail sections for the detail
  // listing.
  void applyChoices() {
    CustomerListFormat format(ARL);
    ShowCustomerRange();
    bool range = ARL.SELECTEDCUSTOMERS == 1;
    bool byNumber = ARL.PRINTORDER.str() == "I";
    Show({"?CustomerGroup"}, !range || byNumber);
    Show({"?NameGroup", "?ARL:NAMEFROM:PROMPT", "?ARL:NameFrom", "?LookupNameFrom", "?ARL:NAMETO:PROMPT",
          "?ARL:NameTo", "?LookupNameTo"},
         range && !byNumber);
    if (range && !byNumber) {
      Show({"?ARL:CUSTOMERFROM:PROMPT", "?ARL:CUSTOMERFROM", "?LookupCustomerFrom", "?ARL:CUSTOMERTO:PROMPT",
            "?ARL:CUSTOMERTO", "?LookupCustomerTo"},
           false);
    }
    std::string layout = format.Layout().str();
    Enable({"?LabelFormat"}, layout == "M");
    Enable({"?DetailGroup", "?ARL:INCLUDERECONCILEDITEMS", "?ARL:SEPARATEBYJOB", "?ARL:RETENTIONINAGING",
            "?ARL:SELECTEDINVOICES", "?ARL:CUSTOMERSWITHNOINVOICES", "?ARL:ORIENTATION"},
           layout == "D");
    showLabelSheet();
    DISPLAY();
  }

  void showLabelSheet() {
    CustomerListFormat format(ARL);
    if (Control* button = FormWindow.find("?LabelFormat"); button && !format.LabelSheet().empty()) {
      button->text = "Select Label Format (" + CLIP(format.LabelSheet().view()) + ")";
    }
  }

  // The sheet picker answers in FULLNAME; blank when nothing was chosen.
  void chooseLabelSheet() {
    CustomerListFormat format(ARL);
    FULLNAME = "CL" + CLIP(format.LabelSheet().view());
    CallProcedure("SELECTCHECKFORMAT");
    std::string chosen = CLIP(FULLNAME.view());
    if (chosen.empty()) return;
    format.LabelSheet() = chosen.substr(0, 10);
    showLabelSheet();
    DISPLAY();
  }
};

}  // namespace UpdateARCustomerListLimitsInternal

void UpdateARCustomerListLimits() {
  RunFormatForm<UpdateARCustomerListLimitsInternal::ThisWindow>("zunar$zunarrpt", "UPDATEARCUSTOMERLISTLIMITS$QUICKWINDOW");
}

KV_INTERNAL_PROCEDURE(UpdateARCustomerListLimits);

}  // namespace kv
