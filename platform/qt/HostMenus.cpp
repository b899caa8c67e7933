#include "platform/qt/HostMenus.h"

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Layout.h"

namespace kv::desktop {

namespace HostMenusInternal {

struct PlannedMenu {
  std::string_view caption;
  std::vector<std::string_view> procedures;
};

// Each part of the system (its source folder, its layouts' module) and the
// windows of it that start a task. The rest of each part is opened from
// these: the customer form and its pick lists from the customer list, the
// invoice forms, printing and e-mail windows from the batch list (they work
// on the batches tagged there), the receipt forms and the proof listing and
// deposit tickets from the receipts list, the report and statement
// windows from their format lists, the card form and its windows from the
// invoice and receipt forms, the draw form and its line form from the draw
// job list, the contact and activity forms and the contact search from the
// contact lists, the viewer of a posted register sale from the register history,
// the order and quote forms from the order and quote lists.
const std::vector<PlannedMenu>& plannedMenus() {
  static const std::vector<PlannedMenu> menus{
      {"Customers", {"BrowseARCust", "DeactivateCustomers"}},
      {"Invoices", {"BrowseTMBilling"}},
      {"Batches", {"BrowseARBatch", "FinanceChargeBill"}},
      {"Receipts", {"BrowseARRecpt"}},
      {"Posted Receipts", {"ReconcileBrowse", "Unreconcile"}},
      {"Reports", {"BrowseARAgingLimits", "BrowseARAsOfLimits", "BrowseARCustomerListLimits", "BrowseARTaxLimits",
                   "BrowseARJobStatLimits"}},
      {"Statements", {"BrowseARStatementLimits"}},
      {"Cards", {"ProcessCardBatch", "ReviewCreditCardTransactions"}},
      {"Job Billing", {"BrowseAutoJob", "GenerateTimeBilling", "BrowseUPB"}},
      {"Draws", {"BrowseAIA", "BrowsePhaseTotalLimits"}},
      {"Contacts", {"BrowseCMMasterAct", "BrowseCMMaster", "BrowseCMGroup", "BrowseCMLetter", "SetupEmail", "BrowseContactListing"}},
      {"Point of Sale", {"PointOfSale", "BrowseCSBatch", "BrowseCSHeader", "BrowseCSHistoryLimits"}},
      {"Sales Orders",
       {"BrowseOrder", "BrowseQuote", "BrowseOrderListLimits", "BrowseQuoteListLimits", "BrowseBackorderListLimits"}},
      {"Utilities", {"BrowseInvoiceVoid"}},
  };
  return menus;
}

// The title of the procedure's own window: the first window of the layout
// file named after it. Reports and progress windows of a print run are no
// window a person opens.
std::optional<std::string> ownWindowTitle(std::string_view procedure) {
  for (const LayoutModule& module : LayoutLibrary::instance().modules()) {
    if (UPPER(std::filesystem::path(module.file).stem().string()) != UPPER(procedure)) continue;
    for (const LayoutDefinition& definition : module.definitions) {
      if (definition.kind == "WINDOW" || definition.kind == "QUICKWINDOW") return TRIM(definition.title);
    }
  }
  return std::nullopt;
}

}  // namespace HostMenusInternal

std::vector<MenuGroup> HostMenus() {
  using namespace HostMenusInternal;
  LayoutLibrary::instance().loadAll();
  std::vector<MenuGroup> menus;
  for (const PlannedMenu& planned : plannedMenus()) {
    MenuGroup group{std::string(planned.caption), {}};
    for (std::string_view name : planned.procedures) {
      const ProcedureInfo* procedure = ProcedureRegistry::instance().find(name);
      if (!procedure || procedure->kind != ProcedureKind::Exported) continue;
      if (std::optional<std::string> title = ownWindowTitle(procedure->name)) {
        group.entries.push_back({procedure->name, *title});
      }
    }
    if (!group.entries.empty()) menus.push_back(std::move(group));
  }
  return menus;
}

}  // namespace kv::desktop
