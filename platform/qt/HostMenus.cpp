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

struct PlannedEntry {
  std::string_view procedure;
  std::string_view caption;
  std::string_view tip;
  bool separated = false;
};

struct PlannedMenu {
  std::string_view caption;
  std::vector<PlannedEntry> entries;
};

// Each kind of work and the windows where its jobs start. The rest of each
// part is opened from these: the customer form and its pick lists from the
// customer list, the invoice forms, printing, e-mail, import and export
// windows from the batch list (they work on the batches tagged or
// highlighted there), the receipt forms and the proof listing and deposit
// tickets from the receipts list, the report and statement windows from
// their format lists, the card form and its windows from the invoice and
// receipt forms, the draw form and its line form from the draw job list, the
// contact and activity forms and the contact search from the contact lists,
// the viewer of a posted register sale from the register history, the order
// and quote forms from the order and quote lists.
const std::vector<PlannedMenu>& plannedMenus() {
  static const std::vector<PlannedMenu> menus{
      {"&Customers",
       {{"BrowseARCust", "&Customers", "Find, add and change customers; their history, balances and ship-to addresses."},
        {"DeactivateCustomers", "&Deactivate Customers", "Mark inactive the customers with no activity since a day."}}},
      {"&Invoices",
       {{"BrowseARBatch", "&Enter, Print and Post Invoices",
         "The invoice batches: highlight a batch (or add one) and press Add under its invoices; print, "
         "proof-list and post the tagged batches."},
        {"BrowseARBatch", "&Import Invoices",
         "The invoice batches: highlight the batch the invoices go into and press Import."},
        {"FinanceChargeBill", "&Finance Charges", "Bill finance charges on overdue invoices into a batch.", true},
        {"BrowseInvoiceVoid", "&Void Invoices", "Void posted invoices on the tab Void Invoices.", true}}},
      {"&Receipts",
       {{"BrowseARRecpt", "&Enter Receipts",
         "The receipt batches: highlight a batch (or add one) and press Add under its receipts; deposit "
         "tickets, proof lists and posting of the tagged batches."},
        {"ReconcileBrowse", "&Reconcile Posted Receipts", "Apply posted receipts to the invoices they pay."},
        {"Unreconcile", "&Unreconcile Posted Receipts", "Take posted receipts off the invoices they paid."},
        {"BrowseInvoiceVoid", "&Void Receipts", "Void posted receipts on the tab Void Receipts."},
        {"ProcessCardBatch", "Close the Card &Batch", "The processor's open card batch: its totals, and Close Batch.",
         true},
        {"ReviewCreditCardTransactions", "Review &Card Payments", "Every card payment, unposted and posted."}}},
      {"&Orders",
       {{"BrowseOrder", "Sales &Orders", "Take, fill, ship and bill the customers' orders."},
        {"BrowseQuote", "Price &Quotes", "Offer prices; make an order of a quote."},
        {"BrowseOrderListLimits", "Sales Order &Listing", "Print the open orders.", true},
        {"BrowseQuoteListLimits", "Price Quote L&isting", "Print the quotes."},
        {"BrowseBackorderListLimits", "&Backorder Listing", "Print what is ordered and not yet shipped."}}},
      {"&Point of Sale",
       {{"PointOfSale", "&Cash Register", "Open a register to ring up sales and close its drawer."},
        {"BrowseCSBatch", "Register &Transactions", "The registers' sales not yet posted: proof-list and post them."},
        {"BrowseCSHeader", "Register &History", "The posted register sales."},
        {"BrowseCSHistoryLimits", "Cash Sales History &Listing", "Print the register sales of a period.", true}}},
      {"&Draws",
       {{"BrowseAIA", "&Contractor Draws", "Prepare, print and bill the draws of contractor jobs."},
        {"BrowsePhaseTotalLimits", "Draw &Phase Status Report", "Print what each phase has billed and has left."}}},
      {"&Job Billing",
       {{"BrowseAutoJob", "Bill Jobs from Their &Costs", "Bill cost-plus jobs from the costs posted to them."},
        {"GenerateTimeBilling", "Bill &Time", "Bill customers for the timesheets entered as billable."},
        {"BrowseUPB", "&Unit-Price Billing", "Bill unit-price jobs from the quantities put in place."},
        {"BrowseTMBilling", "Time and &Material Billings", "The time and material billings of the jobs."}}},
      {"Co&ntacts",
       {{"BrowseCMMasterAct", "Contacts and &Activities", "The contacts with their calls, meetings and to-dos."},
        {"BrowseCMMaster", "&Contacts", "Find, add and change contacts."},
        {"BrowseCMGroup", "Communicate with &Groups", "Letters, labels and e-mail to a group of contacts."},
        {"BrowseCMLetter", "Letter and E-mail &Templates", "The letters and e-mail messages sent to contacts."},
        {"BrowseContactListing", "Contact &Listings", "Print the contacts as lists and labels.", true}}},
      {"R&eports",
       {{"BrowseARAgingLimits", "&Aging and History", "What each customer owes and how long it has been due."},
        {"BrowseARAsOfLimits", "&Open as of a Past Day", "The invoices that were open on a day you give."},
        {"BrowseARStatementLimits", "Customer &Statements", "Print or e-mail the customers' statements.", true},
        {"BrowseARCustomerListLimits", "Customer &Lists and Labels", "Phone and address lists, labels, rotary cards."},
        {"BrowseARTaxLimits", "Sales &Tax", "Sales and use tax reports and the sales register.", true},
        {"BrowseARJobStatLimits", "&Job Status", "The jobs' contracts, billings, receipts and retention."}}},
      {"&Setup",
       {{"SetupEmail", "&E-mail Server", "How this company's mail is sent."}}},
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
    bool lineAbove = false;
    for (const PlannedEntry& entry : planned.entries) {
      lineAbove = lineAbove || entry.separated;
      const ProcedureInfo* procedure = ProcedureRegistry::instance().find(entry.procedure);
      if (!procedure || procedure->kind != ProcedureKind::Exported) continue;
      std::optional<std::string> title = ownWindowTitle(procedure->name);
      if (!title) continue;
      group.entries.push_back({procedure->name, std::string(entry.caption), *title, std::string(entry.tip),
                               lineAbove && !group.entries.empty()});
      lineAbove = false;
    }
    if (!group.entries.empty()) menus.push_back(std::move(group));
  }
  return menus;
}

}  // namespace kv::desktop
