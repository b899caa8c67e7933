// The host window's menus: one menu for each kind of work in the office with
// its jobs in the office's words; the forms, pick lists and questions other
// windows open (docs/desktop.md names them), and the routines without a
// window of their own, stand on none.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/qt/HostMenus.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Layout.h"
#include "tests/support/TestEnvironment.h"

namespace kv::desktop {
namespace {

// "Menu: procedure=caption, ..." a line for each menu.
std::vector<std::string> menuLines(const std::vector<MenuGroup>& menus) {
  std::vector<std::string> lines;
  for (const MenuGroup& group : menus) {
    std::string line = group.caption + ":";
    for (const MenuEntry& entry : group.entries) line += " " + entry.procedure + "=" + entry.caption + ",";
    lines.push_back(line);
  }
  return lines;
}

// The exported procedures with a window of their own (the layout file
// named after them holds a window, not only a report), in upper case.
std::set<std::string> exportedWindows() {
  LayoutLibrary::instance().loadAll();
  std::set<std::string> stems;
  for (const LayoutModule& module : LayoutLibrary::instance().modules()) {
    for (const LayoutDefinition& definition : module.definitions) {
      if (definition.kind == "WINDOW" || definition.kind == "QUICKWINDOW")
        stems.insert(UPPER(std::filesystem::path(module.file).stem().string()));
    }
  }
  std::set<std::string> windows;
  for (const std::string& name : ProcedureRegistry::instance().exportedNames()) {
    if (stems.count(name)) windows.insert(name);
  }
  return windows;
}

// The exported windows that another window opens, for the record or the
// tagged batches it hands over, or as its question, pick list or progress:
// the first column of the table under "Windows that no menu opens" in
// docs/desktop.md, in upper case.
std::set<std::string> openedByAnotherWindow() {
  std::ifstream in(testsupport::sourceDir() / "docs" / "desktop.md");
  std::set<std::string> names;
  std::string line;
  bool inList = false;
  while (std::getline(in, line)) {
    if (line.rfind("#", 0) == 0) inList = line == "### Windows that no menu opens";
    if (!inList || line.rfind("| `", 0) != 0) continue;
    std::string cell = line.substr(1, line.find('|', 1) - 1);
    for (std::size_t open = cell.find('`'); open != std::string::npos; open = cell.find('`', open)) {
      std::size_t close = cell.find('`', open + 1);
      names.insert(UPPER(cell.substr(open + 1, close - open - 1)));
      open = close + 1;
    }
  }
  return names;
}

TEST(HostMenus, EachKindOfWorkHasAMenuOfItsJobsInTheOfficesWords) {
  EXPECT_EQ(menuLines(HostMenus()),
            (std::vector<std::string>{
                "&Customers: BrowseARCust=&Customers, DeactivateCustomers=&Deactivate Customers,",
                "&Invoices: BrowseARBatch=&Enter, Print and Post Invoices, BrowseARBatch=&Import Invoices, "
                "FinanceChargeBill=&Finance Charges, BrowseInvoiceVoid=&Void Invoices,",
                "&Receipts: BrowseARRecpt=&Enter Receipts, ReconcileBrowse=&Reconcile Posted Receipts, "
                "Unreconcile=&Unreconcile Posted Receipts, BrowseInvoiceVoid=&Void Receipts, "
                "ProcessCardBatch=Close the Card &Batch, ReviewCreditCardTransactions=Review &Card Payments,",
                "&Orders: BrowseOrder=Sales &Orders, BrowseQuote=Price &Quotes, BrowseOrderListLimits=Sales Order "
                "&Listing, BrowseQuoteListLimits=Price Quote L&isting, BrowseBackorderListLimits=&Backorder Listing,",
                "&Point of Sale: PointOfSale=&Cash Register, BrowseCSBatch=Register &Transactions, "
                "BrowseCSHeader=Register &History, BrowseCSHistoryLimits=Cash Sales History &Listing,",
                "&Draws: BrowseAIA=&Contractor Draws, BrowsePhaseTotalLimits=Draw &Phase Status Report,",
                "&Job Billing: BrowseAutoJob=Bill Jobs from Their &Costs, GenerateTimeBilling=Bill &Time, "
                "BrowseUPB=&Unit-Price Billing, BrowseTMBilling=Time and &Material Billings,",
                "Co&ntacts: BrowseCMMasterAct=Contacts and &Activities, BrowseCMMaster=&Contacts, "
                "BrowseCMGroup=Communicate with &Groups, BrowseCMLetter=Letter and E-mail &Templates, "
                "BrowseContactListing=Contact &Listings,",
                "R&eports: BrowseARAgingLimits=&Aging and History, BrowseARAsOfLimits=&Open as of a Past Day, "
                "BrowseARStatementLimits=Customer &Statements, BrowseARCustomerListLimits=Customer &Lists and "
                "Labels, BrowseARTaxLimits=Sales &Tax, BrowseARJobStatLimits=&Job Status,",
                "&Setup: SetupEmail=&E-mail Server,",
            }));
}

// Each entry names the window it opens by its title, and says what is done
// there.
TEST(HostMenus, EachEntryKnowsItsWindowsTitleAndWhatToDoThere) {
  std::map<std::string, std::string> windows;
  for (const MenuGroup& group : HostMenus()) {
    for (const MenuEntry& entry : group.entries) {
      windows[entry.procedure] = entry.window;
      EXPECT_FALSE(entry.tip.empty()) << entry.caption;
    }
  }
  EXPECT_EQ(windows["BrowseARBatch"], "Accounts Receivable Invoices");
  EXPECT_EQ(windows["BrowseARRecpt"], "Receipts Entry");
  EXPECT_EQ(windows["BrowseTMBilling"], "Time & Material Job Billings");
  EXPECT_EQ(windows["BrowseInvoiceVoid"], "Automatic Invoice/Receipt Voiding");
}

// Within a menu no two jobs share an accelerator, and no two menus do.
TEST(HostMenus, NoTwoEntriesOfAMenuAndNoTwoMenusShareAnAccelerator) {
  auto accelerator = [](const std::string& caption) {
    std::size_t amp = caption.find('&');
    return amp == std::string::npos || amp + 1 >= caption.size() ? '\0'
                                                                 : static_cast<char>(std::toupper(caption[amp + 1]));
  };
  // The host's own menus, File and Help.
  std::set<char> menus{'F', 'H'};
  for (const MenuGroup& group : HostMenus()) {
    char key = accelerator(group.caption);
    ASSERT_NE(key, '\0') << group.caption << " has no accelerator";
    EXPECT_TRUE(menus.insert(key).second) << group.caption;
    std::set<char> jobs;
    for (const MenuEntry& entry : group.entries) {
      char job = accelerator(entry.caption);
      ASSERT_NE(job, '\0') << entry.caption << " has no accelerator";
      EXPECT_TRUE(jobs.insert(job).second) << group.caption << ": " << entry.caption;
    }
  }
}

// A window a new procedure brings is either put on a menu or named here as
// one another window opens; a helper, print driver or layout never shows.
TEST(HostMenus, EveryWindowAPersonOpensHasAnEntryAndNothingElseHasOne) {
  std::set<std::string> listed;
  std::set<std::string> jobs;
  for (const MenuGroup& group : HostMenus()) {
    for (const MenuEntry& entry : group.entries) {
      listed.insert(UPPER(entry.procedure));
      EXPECT_TRUE(jobs.insert(group.caption + entry.caption).second) << entry.caption << " stands twice";
      const ProcedureInfo* procedure = ProcedureRegistry::instance().find(entry.procedure);
      ASSERT_NE(procedure, nullptr) << entry.procedure;
      EXPECT_EQ(procedure->kind, ProcedureKind::Exported) << entry.procedure << " is internal";
    }
  }
  std::set<std::string> windows = exportedWindows();
  const std::set<std::string> opened = openedByAnotherWindow();
  ASSERT_FALSE(opened.empty()) << "docs/desktop.md lists the windows that no menu opens";
  for (const std::string& name : opened) {
    EXPECT_EQ(windows.count(name), 1u) << name << " in docs/desktop.md is no exported window";
  }
  for (const std::string& name : windows) {
    if (opened.count(name)) {
      EXPECT_EQ(listed.count(name), 0u) << name << " is opened by another window, not from a menu";
    } else {
      EXPECT_EQ(listed.count(name), 1u) << name
                                        << " is a window a person opens: give it a menu entry, or name it in "
                                           "docs/desktop.md with the window that opens it";
    }
  }
  for (const std::string& name : listed) {
    EXPECT_EQ(windows.count(name), 1u) << name << " has no window of its own";
  }
  // The print drivers, the print-row builders, the invoice layouts, the
  // helpers without a window and the internal forms.
  for (const char* name : {"ARINVOICESERVER", "CREATEARINVPRT", "CREATEARINVPRTREC", "CREATEARSCUST",
                           "PRINTARSTATEMENTSERVER", "PRINTARSTATEMENT", "ARP13006", "ART9050", "CALCARVALUES",
                           "TOGGLEEASYAUTOENTRYAR", "UPDATEARDETAIL", "UPDATEARBATCH", "GETPARTSMESSAGEAR"}) {
    EXPECT_EQ(listed.count(name), 0u) << name;
  }
}

}  // namespace
}  // namespace kv::desktop
