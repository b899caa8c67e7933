// The host window's menus: one menu for each part of the system with the
// windows a person opens there, named by their titles; the forms, pick
// lists and questions other windows open, and the routines without a window
// of their own, stand on none.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/qt/HostMenus.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Layout.h"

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
// tagged batches it hands over, or as its question, pick list or progress.
const std::set<std::string> openedByAnotherWindow{
    // by the customer list and form
    "BROWSEARSHIPTO", "PICKBILLING", "UPDATEAPLIENCUST", "UPDATEARCCARD", "UPDATEARCUST", "UPDATEARSHIPTO",
    // by the batch list, the invoice forms and the print driver
    "ARINVOICEEMAILSELECT", "ARINVOICESPREADSHEET", "AVALARAINTERFACE", "BROWSEARPROOFLIMITS", "DATECHANGELIMITS",
    "EDITBYREF",
    "EMAILINVOICES", "LIMITPRINTINVOICES", "LIMITREPRINTINVOICES", "MERGEINVOICES", "SETUPEMAILMESSAGE",
    "SELECTINVBILL", "SELECTUPBBATCH", "TAXBREAKOUT", "UPDATEARBILL", "UPDATEARINV", "UPDATEARINVC",
    "UPDATEEMAILINVOICEQ",
    // by the receipts list, the receipt forms and the reconciliation
    "BROWSEARRECEIPTPROOFLIMITS", "CONFIRMOVERPAYMENT", "CONFIRMRECONCILE", "EXPORTPOSTEDRECEIPTS", "GETCASHCOUNT",
    "OPENINVOICESEARCH", "RECONCILEARRECPT", "SELECTDEPOSITTICKET", "SELECTGLBATCH", "SELECTRECTYPE",
    "UPDATEARBATCHR", "UPDATEARMISCRECEIPTWARNING", "UPDATEARMISCRECPT", "UPDATEARRECPT", "UPDATERECEIPTITEM",
    // by the report and statement format lists
    "BROWSESALESREPQ", "EMAILSTATEMENTS", "FILLPAYSTATUSFLAG", "GETSTATEMENTDATE", "LISTARAGINGHISTORY",
    "PRINTARSTATEMENTSPREADSHEET", "UPDATEEMAILQ",
    // by the invoice and receipt forms' card button, and the card form
    "CARDMESSAGE", "GETVOICEAUTH", "PROCESSCARDTRANSACTION", "PROCESSCARDTRANSACTION4", "UPDATECSAUTHB",
    // by the customer form and the receipt forms: the card gateway's window
    "PROCESSCARDTRANSACTION5",
    // by the sale screen's gift-card menu and the sale total's gift tender
    "GETCARDAMOUNT", "PROCESSGIFTCARD", "PROCESSGIFTCARDCIP",
    // by the card procedures: the device server's window and the saved-card choice
    "PROCESSCARDTRANSACTION2", "SELECTCREDITCARD",
    // the developer's gateway test windows, run by name where the set-up allows
    "POSTTOURL", "PROCESSCARDTRANSACTION3",
    // by the job billing lists
    "EDITBILLINGTRANSACTIONS", "JOBBILLINGDETAIL",
    // by the unit-price billing run
    "SELECTUPBAPBATCH",
    // by the batch list's import and export, the import window and its source form
    "ASKNEWJOB", "BROWSECUSTTABLE", "BROWSEERRQUE", "EXPORTARINV", "IMPORTARINV", "UPDATEARINVIMPORT",
    "UPDATECUSTTABLE",
    // by the order and quote forms
    "EDITSHIPTO", "UPDATESONOTES", "UPDATEORDERDETAIL", "UPDATEQUOTEDETAIL", "DISPLAYHISTORYQ",
    // by the order list and the order form's Create Invoice
    "CONVERTTOINVOICE", "PICKCUSTOMER",
    // by the order and quote forms' line lists: bundles and their components
    "UPDATEORASHD", "UPDATEORQASHD", "UPDATEORDETA", "UPDATEORQDETA",
    // by the order list and the order form's Fulfillment, and by each other;
    // the list of all shipments is exported for the order desk's other programs
    "FULFILLORDER", "FULFILLORDERDETAIL", "FULFILLORDERSHIPDETAIL", "BROWSEFULFILLORDERDETAIL",
    // by the order list's Shipping
    "SHIPPINGSWITCHBOARD",
    // by the order and quote lists' Create Job, and the order list's Create POs
    "CREATEJOB", "PREVIEWPURCHASEORDERS",
    // by the customer form (and by each other: an order made from a quote)
    "UPDATEORDER", "UPDATEQUOTE",
    // by the draw job list, the draw form and the draw history
    "UPDATEAIA", "UPDATEAIAPHASE", "UPDATEAMOUNTS", "BROWSEJCBILLHD", "ATTACHINVOICETODRAW",
    // by the stored-material picker of a draw posting, and by the job-cost
    // library's draw windows
    "PICKSTOREDMATERIALSPARTIAL", "BILLSTOREDMATERIALS",
    // by the draw printouts' mail step and the draw form's envelope button
    "DRAWEMAILSELECT", "PRINTDRAWENVELOPE",
    // by the contact lists, the groups window and the templates list, the
    // customer list and form (the send window) and the contact manager
    // (import and export)
    "UPDATECMMASTER", "UPDATECMACT", "SEARCHCONTACT", "UPDATECMGROUP", "UPDATECMLETTER", "SETMARGINS",
    "UPDATECMEMAIL", "SENDMESSAGE", "IMPORTCONTACTS", "EXPORTCONTACTS",
    // by the register history and the customer form, by a sale line, and
    // by the register's item search; the sale screen by the register list
    "VIEWCSHEADER", "GETSERIALNUMBERS", "PICKINITEM", "PICKINMASTEREDIT", "UPDATECSHEADER",
    "TOTALSALE", "ADJUSTDRAWERFLOAT", "VIEWCASHDRAWER",
    // by the sale screen: its line form, its item search and its recall
    "UPDATECSDETAIL", "PICKINMASTER", "RECALLSALE",
    // by the sale screen's void and the header form it deletes through; the
    // register and user pick lists by the history format form and the drawer
    // window; the receipt lines preview by the receipt routines
    "VOIDSALE", "UPDATECSHEADBALIAS", "SELECTREGISTER", "SELECTUSER", "DISPLAYRECEIPT",
    // by the voiding window and its options
    "SELECTRBATCH", "UPDATEINVOICELIMITS",
};

TEST(HostMenus, OneMenuForEachPartWithTheWindowsAPersonOpensByTheirTitles) {
  EXPECT_EQ(menuLines(HostMenus()),
            (std::vector<std::string>{
                "Customers: BrowseARCust=Customer Entry, DeactivateCustomers=Deactivate Customers,",
                "Invoices: BrowseTMBilling=Time & Material Job Billings,",
                "Batches: BrowseARBatch=Accounts Receivable Invoices, FinanceChargeBill=Finance Charge Billing,",
                "Receipts: BrowseARRecpt=Receipts Entry,",
                "Posted Receipts: ReconcileBrowse=Reconcile Posted Receipts, "
                "Unreconcile=Unreconcile Posted Receipts from Posted Invoices,",
                "Reports: BrowseARAgingLimits=AR Aging & History Reports, BrowseARAsOfLimits=AR Open AS-OF Report, "
                "BrowseARCustomerListLimits=Customer Listings, BrowseARTaxLimits=A/R Tax Report, "
                "BrowseARJobStatLimits=Job Status Report,",
                "Statements: BrowseARStatementLimits=Customer Statements,",
                "Cards: ProcessCardBatch=Credit Card Batch Summary, "
                "ReviewCreditCardTransactions=Credit Card Transaction Review,",
                "Job Billing: BrowseAutoJob=Auto Billing Job Selection, GenerateTimeBilling=Time Billing, "
                "BrowseUPB=Unit Price Billing Job Selection,",
                "Draws: BrowseAIA=Contractor Draw Job Selection, BrowsePhaseTotalLimits=Draw Phase Status Report,",
                "Contacts: BrowseCMMasterAct=Contacts / Activities, BrowseCMMaster=Contacts, "
                "BrowseCMGroup=Communicate with Groups, BrowseCMLetter=Messages, SetupEmail=Server Information, "
                "BrowseContactListing=Contact Listings,",
                "Point of Sale: PointOfSale=Select a Cash Register, BrowseCSBatch=Cash Register Transactions, "
                "BrowseCSHeader=Cash Register History, "
                "BrowseCSHistoryLimits=Cash Sales History Listing,",
                "Sales Orders: BrowseOrder=Sales Orders, BrowseQuote=Price Quotes, BrowseOrderListLimits=Sales Order "
                "Listing, BrowseQuoteListLimits=Price Quote Listing, BrowseBackorderListLimits=Backorder Listing,",
                "Utilities: BrowseInvoiceVoid=Automatic Invoice/Receipt Voiding,",
            }));
}

// A window a new procedure brings is either put on a menu or named here as
// one another window opens; a helper, print driver or layout never shows.
TEST(HostMenus, EveryWindowAPersonOpensHasAnEntryAndNothingElseHasOne) {
  std::set<std::string> listed;
  for (const MenuGroup& group : HostMenus()) {
    for (const MenuEntry& entry : group.entries) {
      EXPECT_TRUE(listed.insert(UPPER(entry.procedure)).second) << entry.procedure << " stands twice";
      const ProcedureInfo* procedure = ProcedureRegistry::instance().find(entry.procedure);
      ASSERT_NE(procedure, nullptr) << entry.procedure;
      EXPECT_EQ(procedure->kind, ProcedureKind::Exported) << entry.procedure << " is internal";
    }
  }
  std::set<std::string> windows = exportedWindows();
  for (const std::string& name : windows) {
    if (openedByAnotherWindow.count(name)) {
      EXPECT_EQ(listed.count(name), 0u) << name << " is opened by another window, not from a menu";
    } else {
      EXPECT_EQ(listed.count(name), 1u) << name << " is a window a person opens and has no menu entry";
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
