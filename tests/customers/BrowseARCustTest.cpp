/*
 * Drives the customer list and the customer form by script over seeded customers, then checks the
 * closing answer, the record buffer, the saved settings and what is left in the files. Tests write
 * any extra records first and close the files and idle connections before the list is run. Most go
 * through run(), which gives a status and an error text; tests that inject file faults pass the
 * procedure itself to runHere(). Tables of cases cover closing, filters, refused deletes and
 * rights, and a second fixture with 300 customers covers paging, sorting and the locator.
 */
#include <gtest/gtest.h>

#include "CustomerListFixture.h"
#include "customers/BrowseARCust.h"
#include "platform/data/FaultInjection.h"
#include "platform/runtime/Globals.h"
#include "platform/dictionary/APLIEN.h"
#include "platform/dictionary/ARCCARD.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/ARSHIPTO.h"
#include "platform/dictionary/CONTACT.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/dictionary/NOTES.h"
#include "platform/dictionary/ORHEADER.h"
#include "platform/dictionary/ORQHEAD.h"

namespace kv {
// Declared here so that the fault tests can hand the addresses of both procedures to runHere().
void BrowseARCust();
void UpdateARCust();
}

namespace kv::testing {
namespace {

// Number, name and active flag. The names are in alphabetical order, so with everyone listed row n
// is customer n. Bayside Electric is the one inactive customer.
const std::vector<ListedCustomer> company = {
    {1, "Abbott Mechanical", 1}, {2, "Bayside Electric", 0}, {3, "Cascade Plumbing", 1}, {4, "Delgado Concrete", 1}};

class CustomerList : public CustomerListTest {
protected:
  void SetUp() override {
    CustomerListTest::SetUp();
    seedList(company);
  }
};

// Request 4 opens the list for choosing. Besides the answer 1, the calling code relies on the
// chosen record being left in the ARC buffer and on the request being set back to 0.
TEST_F(CustomerList, SelectModeLeavesTheChosenCustomerInTheBufferAndAnswers1) {
  ProgramRun r = run("BrowseARCust", 4, R"(
window "Select a Customer"
expect row ?BROWSE:1 3 "Cascade Plumbing"
select ?BROWSE:1 3
press ?SELECT
expect closed 1
expect value ARC:CustomerID "3"
expect value ARC:CustomerName "Cascade Plumbing"
expect value GLOBALREQUEST "0"
)");
  EXPECT_EQ(r.status, 0) << r.err;
}

struct CloseCase {
  int request;
  const char* script;
  int status;
};

class CustomerListClose : public CustomerList, public ::testing::WithParamInterface<CloseCase> {};

// Close answers 2 in select mode and 1 otherwise; Select shows only when
// selecting.
TEST_P(CustomerListClose, AnswersByRequest) {
  ProgramRun r = run("BrowseARCust", GetParam().request, GetParam().script);
  EXPECT_EQ(r.status, GetParam().status) << r.err;
}

// F10 has to act like the Close button, and closing the window itself has to give the same answer
// as the button in select mode.
INSTANTIATE_TEST_SUITE_P(Requests, CustomerListClose,
                         ::testing::Values(CloseCase{4, "press ?CLOSE\nexpect closed 2", 0},
                                           CloseCase{0, "window \"Customer Entry\"\npress ?CLOSE\nexpect closed 1", 0},
                                           CloseCase{0, "expect hidden ?SELECT\nkey F10\nexpect closed 1", 0},
                                           CloseCase{4, "close\nexpect closed 2", 0}));

struct FilterCase {
  // Two digits, the first for the active box and the second for the inactive one.
  const char* entry;  // nullptr: no entry at all
  const char* script;
  const char* written;
};

class CustomerListFilter : public CustomerList, public ::testing::WithParamInterface<FilterCase> {};

// The remembered boxes choose the customers listed, and are written back.
TEST_P(CustomerListFilter, ListsTheCustomersTheBoxesAskFor) {
  // With no entry written, the list has to fall back to showing both kinds, which it then stores
  // as 11.
  if (GetParam().entry) listSetting(GetParam().entry);
  ProgramRun r = run("BrowseARCust", 0, GetParam().script);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(settingsText().find(std::string("ARCustomers=") + GetParam().written), std::string::npos)
      << settingsText();
}

// With 10 the inactive customer 2 drops out, so row 2 is Cascade Plumbing. The last case starts
// from 10 and switches both boxes, which leaves one row and stores 01.
INSTANTIATE_TEST_SUITE_P(
    Settings, CustomerListFilter,
    ::testing::Values(
        FilterCase{"10", "expect rows ?BROWSE:1 3\nexpect row ?BROWSE:1 2 \"Cascade Plumbing\"", "10"},
        FilterCase{"01", "expect rows ?BROWSE:1 1\nexpect row ?BROWSE:1 1 \"Bayside Electric\"", "01"},
        FilterCase{"00", "expect rows ?BROWSE:1 0", "00"},
        FilterCase{nullptr, "expect rows ?BROWSE:1 4", "11"},
        FilterCase{"10", "uncheck ?ShowActive\ncheck ?ShowInactive\nexpect rows ?BROWSE:1 1", "01"}));

TEST_F(CustomerList, RowsShowTheAttachmentIconAndTheCount) {
  use(ARCUST);
  CLEAR(ARCUST);
  ARC.CustomerID = 3;
  // Reads the whole record before changing one field, so that PUT keeps the name and the active
  // flag.
  GET(ARCUST, ARC.KEYCUSTOMERID);
  ARC.ATTACHMENTS = 1;
  PUT(ARCUST);
  CLOSE(ARCUST);
  CloseIdleConnections();
  // A row is compared as icon, number and name with tabs between them: one icon marks the inactive
  // customer, another the one with attachments. The count follows the filter: 4 with both boxes
  // on, 1 without the active customers and 0 with neither, and it says Record for exactly one.
  ProgramRun r = run("BrowseARCust", 0, R"(
global GLO:RECORDCOUNTS "1"
expect row ?BROWSE:1 2 "~checkoff.ico	2	Bayside Electric"
expect row ?BROWSE:1 3 "~attach.ico	3	Cascade Plumbing"
expect visible ?LOC:RECORDCOUNTDISPLAY
expect field ?LOC:RECORDCOUNTDISPLAY "4 Records"
uncheck ?ShowActive
expect field ?LOC:RECORDCOUNTDISPLAY "1 Record"
uncheck ?ShowInactive
expect field ?LOC:RECORDCOUNTDISPLAY "0 Records"
press ?CLOSE
)");
  EXPECT_EQ(r.status, 0) << r.err;
}

struct ProbeCase {
  const char* before;
  const char* after;
};

class CustomerListProbe : public CustomerList, public ::testing::WithParamInterface<ProbeCase> {};

// Opened with 1492 in the global, the list changes it to 1 and otherwise works as usual. The
// neighbouring value 1491 has to come back untouched.
TEST_P(CustomerListProbe, OpeningAnswersTheProbeOnly) {
  ProgramRun r = run("BrowseARCust", 0,
                     std::string("global GLOBALREPORTLIMIT \"") + GetParam().before +
                         "\"\npress ?CLOSE\nexpect closed 1\nexpect value GLOBALREPORTLIMIT \"" + GetParam().after + "\"");
  EXPECT_EQ(r.status, 0) << r.err;
}

INSTANTIATE_TEST_SUITE_P(Values, CustomerListProbe,
                         ::testing::Values(ProbeCase{"1492", "1"}, ProbeCase{"1491", "1491"}));

// The list must stay usable after the message, as the script goes on to close it normally.
TEST_F(CustomerList, EmailNeedsAnAddress) {
  ProgramRun r = run("BrowseARCust", 0, R"(
select ?BROWSE:1 1
press ?SENDEMAIL
expect message "Please enter a valid email address."
answer 1
press ?CLOSE
)");
  EXPECT_EQ(r.status, 0) << r.err;
}

// Trailing blanks are cut from both parts. A contact of blanks counts as none, and then the
// address stands alone without angle brackets. The send window reads text of this form from
// REPORTFILTER to fill its To field.
TEST(EmailRecipientFilter, NamesTheContactWhenThereIsOne) {
  EXPECT_EQ(EmailRecipientFilter("Ray Abbott  ", "ray@abbottmech.com  "), "Email to Ray Abbott <ray@abbottmech.com>");
  EXPECT_EQ(EmailRecipientFilter("   ", "ray@abbottmech.com"), "Email to ray@abbottmech.com");
}

struct SettingsCase {
  const char* entry;
  BYTE active, inactive;
};

class StoredListSettings : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(StoredListSettings, ReadsTheTwoDigits) {
  CustomerListSettings s = ParseCustomerListSettings(GetParam().entry);
  EXPECT_EQ(s.ShowActive, GetParam().active);
  EXPECT_EQ(s.ShowInactive, GetParam().inactive);
  // An empty entry reads as both boxes on but is written as 11, so it cannot be compared with its
  // own text.
  if (*GetParam().entry) {
    EXPECT_EQ(CustomerListSettingsText(s), GetParam().entry);
  }
}

INSTANTIATE_TEST_SUITE_P(Entries, StoredListSettings,
                         ::testing::Values(SettingsCase{"", 1, 1}, SettingsCase{"11", 1, 1}, SettingsCase{"10", 1, 0},
                                           SettingsCase{"01", 0, 1}, SettingsCase{"00", 0, 0}));

// Both boxes off gives an empty list, where there is no customer to send. Pressing the greyed
// button ends the script, so a failing status with the word disabled is the expected result.
TEST_F(CustomerList, SendToIsRefusedOnAnEmptyList) {
  listSetting("00");
  ProgramRun r = run("BrowseARCust", 0, "press ?SENDTO");
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.err.find("disabled"), std::string::npos) << r.err;
}

// The keys add up: after C and A the locator looks for ca and stays on Cascade Plumbing. Had A
// started a new search, it would have landed on Abbott Mechanical, customer 1.
TEST_F(CustomerList, TheLocatorFindsTheFirstNameAtOrAfterWhatWasTyped) {
  ProgramRun r = run("BrowseARCust", 4, R"(
focus ?BROWSE:1
key C
expect field ?CUSTOMERLOCATOR "c"
key A
press ?SELECT
expect value ARC:CustomerID "3"
)");
  EXPECT_EQ(r.status, 0) << r.err;
}

// ---- deleting ----

struct RefusalCase {
  // Becomes the last part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  // A plain function pointer, which fits the named helpers below as well as lambdas without
  // captures.
  void (*documents)(CustomerListTest&);
  const char* message;
  const char* caption;
};

class CustomerDeleteRefusals : public CustomerList, public ::testing::WithParamInterface<RefusalCase> {};

// Customer 4 is the one deleted; the refusals leave it on file.
TEST_P(CustomerDeleteRefusals, RefusesAndKeepsTheCustomer) {
  // The documents have to be on file before the list starts, as Delete is what looks for them.
  GetParam().documents(*this);
  ProgramRun r = run("BrowseARCust", 0, std::string(R"(
select ?BROWSE:1 4
press ?DELETE
expect message ")") + GetParam().message + R"("
answer 1
close
)");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(column("ARCUST", "CustomerID"), (std::vector<std::string>{"1", "2", "3", "4"}));
  // The caption tells the two kinds of refusal apart: documents that can be purged first, and
  // those that forbid the delete.
  EXPECT_NE(readTrace().find(std::string("\"caption\":\"") + GetParam().caption + "\""), std::string::npos);
}

// This helper and the two after it each write one document for customer 4 and close the file
// again, so that the run finds the record and no open file of the test.
void addUnposted(CustomerListTest&) {
  CustomerListTest::useFile(ARINVB);
  CLEAR(ARINVB);
  ARIB.InvoiceID = 7;
  ARIB.CustomerID = 4;
  ADD(ARINVB);
  CLOSE(ARINVB);
  CloseIdleConnections();
}

void addOrder(CustomerListTest&) {
  CustomerListTest::useFile(ORHEADER);
  CLEAR(ORHEADER);
  ORH.ORDERID = 3;
  ORH.CUSTOMERID = 4;
  ADD(ORHEADER);
  CLOSE(ORHEADER);
  CloseIdleConnections();
}

void addQuote(CustomerListTest&) {
  CustomerListTest::useFile(ORQHEAD);
  CLEAR(ORQHEAD);
  ORQH.QUOTEID = 5;
  ORQH.CUSTOMERID = 4;
  ADD(ORQHEAD);
  CLOSE(ORQHEAD);
  CloseIdleConnections();
}

void addLinks(std::initializer_list<const char*> amounts) {
  CustomerListTest::useFile(ARINVREC);
  ULONG id = 0;
  for (const char* amount : amounts) {
    CLEAR(ARINVREC);
    ARIR.RECORDID = ++id;
    ARIR.ReceiptNumber = 50;
    ARIR.InvoiceID = 90 + id;
    ARIR.CustomerID = 4;
    // The parsed value is used without a check, so the amounts passed in must be valid decimal
    // numbers.
    ARIR.AmountReceived = *Decimal::parse(amount);
    ADD(ARINVREC);
  }
  CLOSE(ARINVREC);
  CloseIdleConnections();
}

// In OpenAfterPaid the paid invoice has the lower number, so a check that stopped at the first
// invoice would give the wrong message. A receipt of 100.00 counts as reconciled when its links
// add up to it: 60.00 and 40.00 do, while 60.00 alone leaves 40.00 open and is refused more
// strictly.
INSTANTIATE_TEST_SUITE_P(
    Documents, CustomerDeleteRefusals,
    ::testing::Values(
        RefusalCase{"PaidInvoice", [](CustomerListTest& t) { t.postedInvoice(1234, 4, "P"); },
                    "these invoices must be purged", "Please Purge Invoices"},
        RefusalCase{"OpenAfterPaid",
                    [](CustomerListTest& t) {
                      t.postedInvoice(10, 4, "P");
                      t.postedInvoice(11, 4, "O");
                    },
                    "open invoices in the invoice", "Access Denied"},
        RefusalCase{"MiscReceipt", [](CustomerListTest& t) { t.postedReceipt(50, 4, "25.00", 1); },
                    "these receipts must be purged", "Please Purge Receipts"},
        RefusalCase{"ReconciledReceipt",
                    [](CustomerListTest& t) {
                      t.postedReceipt(50, 4, "100.00");
                      addLinks({"60.00", "40.00"});
                    },
                    "these receipts must be purged", "Please Purge Receipts"},
        RefusalCase{"UnreconciledReceipt",
                    [](CustomerListTest& t) {
                      t.postedReceipt(50, 4, "100.00");
                      addLinks({"60.00"});
                    },
                    "unreconciled receipts", "Access Denied"},
        RefusalCase{"UnpostedInvoice", addUnposted, "unposted invoices in an invoice batch", "Access Denied"},
        RefusalCase{"SalesOrder", addOrder, "has sales orders", "Access Denied"},
        RefusalCase{"PriceQuote", addQuote, "has price quotes", "Access Denied"}),
    [](const auto& info) { return std::string(info.param.name); });

// One fault to inject: which file, whether its open or its read fails, and whether customer 4 also
// has a paid invoice.
struct UnreadableCase {
  const char* name;
  File* file;
  FileOperation operation;
  bool withInvoice;  // without it, nothing but the fault keeps the customer
};

class CustomerDeleteUnreadable : public CustomerList, public ::testing::WithParamInterface<UnreadableCase> {};

// Customer 4 has a ship-to address, and a paid posted invoice or nothing
// else. When a file the checks read cannot be opened or read, the delete
// is refused with the file's error, and the customer and its records stay.
// (The list opens the posted invoices with the customers, so it is the
// files the checks open themselves whose open can fail here.)
TEST_P(CustomerDeleteUnreadable, RefusesWithTheErrorAndKeepsEverything) {
  if (GetParam().withInvoice) postedInvoice(1234, 4, "P");
  CustomerListTest::useFile(ARSHIPTO);
  CLEAR(ARSHIPTO);
  ARS.RECORDID = 1;
  ARS.CUSTOMERID = 4;
  ADD(ARSHIPTO);
  CLOSE(ARSHIPTO);
  CloseIdleConnections();
  // Set only after the test has written its own records, which would otherwise run into the fault.
  // The error text and the code 5 given here are what the message has to show.
  FailNext(*GetParam().file, GetParam().operation, 90, "5", "database is locked");
  UserID = "ADM";
  std::string failure = runHere(&BrowseARCust, 0, R"(
select ?BROWSE:1 4
press ?DELETE
expect message "cannot be deleted at this time: its documents could not be read.|database is locked (5) reading"
answer 1
close
)");
  // Cleared before the assertions, since column() reads the same files.
  ClearFaults();
  UserID = "";
  ASSERT_EQ(failure, "");
  EXPECT_EQ(column("ARCUST", "CustomerID"), (std::vector<std::string>{"1", "2", "3", "4"}));
  if (GetParam().withInvoice) EXPECT_EQ(column("ARINV", "CustomerID"), (std::vector<std::string>{"4"}));
  EXPECT_EQ(column("ARSHIPTO", "CUSTOMERID"), (std::vector<std::string>{"4"}));
}

// In the three cases without an invoice a readable file would have allowed the delete. They fail
// if the checks take an unreadable file for one without documents.
INSTANTIATE_TEST_SUITE_P(Faults, CustomerDeleteUnreadable,
                         ::testing::Values(UnreadableCase{"InvoicesCannotBeRead", &ARINV, FileOperation::Read, true},
                                           UnreadableCase{"OrdersCannotBeOpened", &ORHEADER, FileOperation::Open, false},
                                           UnreadableCase{"QuotesCannotBeOpened", &ORQHEAD, FileOperation::Open, false},
                                           UnreadableCase{"QuotesCannotBeRead", &ORQHEAD, FileOperation::Read, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// What belongs to customer 4 (and, to show that nothing else goes, to 1).
void addBelongings() {
  // Puts one record for each of the two customers into six files and gives it the customer's
  // number as its own record number.
  CustomerListTest::useFile(ARSHIPTO);
  CustomerListTest::useFile(ARCCARD);
  CustomerListTest::useFile(NOTES);
  CustomerListTest::useFile(CONTACT);
  CustomerListTest::useFile(APLIEN);
  CustomerListTest::useFile(IMAGES);
  for (ULONG customer : {1u, 4u}) {
    CLEAR(ARSHIPTO);
    ARS.RECORDID = customer;
    ARS.CUSTOMERID = customer;
    ADD(ARSHIPTO);
    CLEAR(ARCCARD);
    ARCC.RECORDID = customer;
    ARCC.CUSTOMERID = customer;
    ADD(ARCCARD);
    CLEAR(NOTES);
    NOTE.RECORDID = customer;
    // Notes belong to a customer through a file label plus the number written as text, images
    // through the label in Type plus a numeric ID. The label has to match as well as the number.
    NOTE.Filename = "ARCust";
    NOTE.EntityID = std::to_string(customer);
    ADD(NOTES);
    CLEAR(CONTACT);
    CON.CONTACTID = customer;
    CON.CUSTOMERID = customer;
    ADD(CONTACT);
    CLEAR(APLIEN);
    APLW.RECORDID = customer;
    APLW.CUSTOMERID = customer;
    ADD(APLIEN);
    CLEAR(IMAGES);
    IMG.RECORDID = customer;
    IMG.Type = "ARCust";
    IMG.NUMERICID = customer;
    ADD(IMAGES);
  }
  for (File* f : std::initializer_list<File*>{&ARSHIPTO, &ARCCARD, &NOTES, &CONTACT, &APLIEN, &IMAGES}) CLOSE(*f);
  CloseIdleConnections();
}

class CustomerDelete : public CustomerList {
protected:
  // Compares the whole column of each file, so a record left behind and a record wrongly removed
  // both fail.
  void expectBelongingsOf(const std::vector<std::string>& customers) {
    EXPECT_EQ(column("ARSHIPTO", "CUSTOMERID"), customers);
    EXPECT_EQ(column("ARCCARD", "CUSTOMERID"), customers);
    EXPECT_EQ(column("NOTES", "EntityID"), customers);
    EXPECT_EQ(column("CONTACT", "CUSTOMERID"), customers);
    EXPECT_EQ(column("APLIEN", "CUSTOMERID"), customers);
    EXPECT_EQ(column("IMAGES", "NUMERICID"), customers);
  }
};

// Two confirmations are needed, Yes in the list and OK after the form. After them customer 4 is
// gone from all six files, while the records of customer 1 are untouched.
TEST_F(CustomerDelete, TakesTheCustomersOwnRecordsWithIt) {
  addBelongings();
  ProgramRun r = run("BrowseARCust", 0, R"(
select ?BROWSE:1 4
press ?DELETE
expect message "Are you sure you want to delete this record?"
answer "Yes"
window "Deleting a Customer"
press ?OK
expect message "delete the highlighted record"
answer "OK"
expect rows ?BROWSE:1 3
close
)");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(column("ARCUST", "CustomerID"), (std::vector<std::string>{"1", "2", "3"}));
  expectBelongingsOf({"1"});
}

// The attachments stay until the customer itself goes.
TEST_F(CustomerDelete, ACancelledFormLeavesEverythingInPlace) {
  addBelongings();
  // The first question is answered Yes, so this run gets as far as the form. Nothing may be
  // removed before the form itself is confirmed.
  ProgramRun r = run("BrowseARCust", 0, R"(
select ?BROWSE:1 4
press ?DELETE
expect message "Are you sure you want to delete this record?"
answer "Yes"
window "Deleting a Customer"
press ?CANCEL
close
)");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(column("ARCUST", "CustomerID"), (std::vector<std::string>{"1", "2", "3", "4"}));
  expectBelongingsOf({"1", "4"});
}

// The customer and its records go in one transaction: when one of them
// cannot be removed, the customer stays with all of them.
TEST_F(CustomerDelete, AFailureOnTheWayKeepsTheCustomerAndEverythingItOwns) {
  addBelongings();
  // Lets a write to the images file fail. Whatever was already removed from the other files in the
  // same delete has to come back.
  FailNext(IMAGES, FileOperation::Write, 90, "5", "database is locked");
  // Opens the form directly with request 3, which deletes, so the fetch has to supply the customer
  // that the list would otherwise have passed on.
  std::string failure = runHere(&UpdateARCust, 3, R"(
fetch ARCUST KEYCUSTOMERID "4"
press ?OK
expect message "delete the highlighted record"
answer "OK"
expect message "Deleting the customer and its records"
answer 1
close
)");
  ClearFaults();
  ASSERT_EQ(failure, "");
  EXPECT_EQ(column("ARCUST", "CustomerID"), (std::vector<std::string>{"1", "2", "3", "4"}));
  expectBelongingsOf({"1", "4"});
}

// Stops at the first question, before the form opens, unlike the cancelled form above.
TEST_F(CustomerDelete, AnsweringNoDeletesNothing) {
  addBelongings();
  ProgramRun r = run("BrowseARCust", 0, R"(
select ?BROWSE:1 4
press ?DELETE
expect message "Are you sure you want to delete this record?"
answer "No"
close
)");
  ASSERT_EQ(r.status, 0) << r.err;
  expectBelongingsOf({"1", "4"});
}

// ---- rights ----

struct RightsCase {
  const char* button;
  const char* message;
};

class CustomerListRights : public CustomerList, public ::testing::WithParamInterface<RightsCase> {};

// A user without the customer-file right changes nothing through the list,
// recalculation and deactivation included.
TEST_P(CustomerListRights, RefusesAUserWithoutTheCustomerRight) {
  // The last argument is the signed-in user. After the refusal the list must still close normally
  // with answer 1.
  ProgramRun r = run("BrowseARCust", 0,
                     std::string("select ?BROWSE:1 1\npress ") + GetParam().button + "\nexpect message \"" +
                         GetParam().message + "\"\nanswer 1\npress ?CLOSE\nexpect closed 1",
                     "RDO");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(readTrace().find("\"caption\":\"Access Denied\""), std::string::npos);
}

// The text for Insert has no blank before the bar while the others have one, so the expected
// strings are not all the same.
INSTANTIATE_TEST_SUITE_P(
    Buttons, CustomerListRights,
    ::testing::Values(RightsCase{"?INSERT", "insufficient|to make changes"},
                      RightsCase{"?CHANGE", "insufficient |to make changes"},
                      RightsCase{"?DELETE", "insufficient |to make changes"},
                      RightsCase{"?RECALCULATE", "insufficient |to make changes"},
                      RightsCase{"?DEACTIVATE", "insufficient |to make changes"}));

// "Add" never deletes a record numbered 0.
TEST_F(CustomerList, AddLeavesACustomerNumberedZeroAlone) {
  // A cleared record also has the number 0, so clearing up after a cancelled Add by number would
  // hit this customer.
  use(ARCUST);
  CLEAR(ARCUST);
  ARC.CustomerID = 0;
  ARC.CustomerName = "Walk-in";
  add(ARCUST);
  CLOSE(ARCUST);
  CloseIdleConnections();
  ProgramRun r = run("BrowseARCust", 0, R"(
press ?INSERT
window "Adding a Customer"
press ?CANCEL
close
)");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(column("ARCUST", "CustomerID"), (std::vector<std::string>{"0", "1", "2", "3", "4"}));
}

// With no records to work through, the recalculation still has to reach its closing message.
TEST_F(CustomerList, RecalculationOfAnEmptyFileFinishes) {
  CustomerListTest::useFile(ARCUST);
  EMPTY(ARCUST);
  CLOSE(ARCUST);
  CloseIdleConnections();
  ProgramRun r = run("BrowseARCust", 0, R"(
press ?RECALCULATE
expect message "recalculate the current balance"
answer 1
expect message "The recalculation process has been completed."
answer 1
close
)");
  EXPECT_EQ(r.status, 0) << r.err;
}

// ---- a long list ----

class LongCustomerList : public CustomerListTest {
protected:
  // 300 customers "Customer 001" ...; every third one inactive.
  void SetUp() override {
    CustomerListTest::SetUp();
    std::vector<ListedCustomer> many;
    // Room for all names is reserved up front, and the rows are built in a second loop once the
    // names are complete. They take pointers from c_str(), which would go stale if the vector
    // moved its strings while growing.
    names.reserve(300);
    for (ULONG n = 1; n <= 300; ++n) {
      char name[32];
      std::snprintf(name, sizeof name, "Customer %03u", static_cast<unsigned>(n));
      names.emplace_back(name);
    }
    // Numbers divisible by 3 are inactive, which leaves 200 active customers: 1, 2, 4, 5, 7, 8 and
    // so on.
    for (ULONG n = 1; n <= 300; ++n) many.push_back({n, names[n - 1].c_str(), static_cast<BYTE>(n % 3 != 0)});
    seedList(many);
  }
  std::vector<std::string> names;
};

// The list holds a page, reads on past either end, and its keys and the
// locator land on the right customers, inactive ones left out.
TEST_F(LongCustomerList, PagesThroughTheFileByKey) {
  listSetting("10");
  // A page is 22 rows. The last active customer is 299, as 300 is inactive. The 22nd active one is
  // 32, so Down from there reads in 34 and the page then starts at 2. PgDn moves on 22 active
  // customers to 67, and two steps up pass 65 and reach 64.
  ProgramRun r = run("BrowseARCust", 4, R"(
expect rows ?BROWSE:1 22
expect row ?BROWSE:1 1 "Customer 001"
expect row ?BROWSE:1 3 "Customer 004"
key End
expect row ?BROWSE:1 22 "Customer 299"
key Home
select ?BROWSE:1 22
key Down
expect row ?BROWSE:1 22 "Customer 034"
expect row ?BROWSE:1 1 "Customer 002"
key PgDn
expect row ?BROWSE:1 22 "Customer 067"
key Up
key Up
press ?SELECT
expect value ARC:CustomerID "64"
)");
  EXPECT_EQ(r.status, 0) << r.err;
}

// A heading with a key of its own stays page-loaded either way round; the
// third click goes back to name order.
TEST_F(LongCustomerList, HeadingsSortByNumberBothWays) {
  listSetting("10");
  // The second click turns the order round: 299, 298, then 296, as 297 is inactive. The digits 2
  // and 5 together must still find customer 25 in this descending order.
  ProgramRun r = run("BrowseARCust", 4, R"(
header ?BROWSE:1 2
expect row ?BROWSE:1 1 "Customer 001"
header ?BROWSE:1 2
expect rows ?BROWSE:1 22
expect row ?BROWSE:1 1 "Customer 299"
expect row ?BROWSE:1 2 "Customer 298"
expect row ?BROWSE:1 3 "Customer 296"
key 2
key 5
press ?SELECT
expect value ARC:CustomerID "25"
)");
  EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(LongCustomerList, TheLocatorSkipsWhatTheFilterLeavesOut) {
  listSetting("10");
  // Customer 150 is divisible by 3 and so filtered out; the locator goes on to the next listed
  // name, Customer 151.
  ProgramRun r = run("BrowseARCust", 4, R"(
type ?CUSTOMERLOCATOR "Customer 150"
press ?SELECT
expect value ARC:CustomerID "151"
)");
  EXPECT_EQ(r.status, 0) << r.err;
}

}  // namespace
}  // namespace kv::testing
