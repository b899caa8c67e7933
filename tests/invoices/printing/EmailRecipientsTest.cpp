// The recipients of one invoice of the e-mail run: the customer's address
// and its contacts offered once each, the row's addresses tagged or put in
// the typed pairs, and OK rebuilding the row's lists from the choice.
#include <string>
#include <vector>

#include "invoices/printing/EmailRecipientChoice.h"
#include "invoices/printing/InvoiceEmailWindows.h"
#include "invoices/printing/PrintRoad.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/CONTACT.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Strings.h"
#include "tests/invoices/entry/InvoiceFormFixture.h"
#include "tests/support/RecordedRun.h"

namespace kv::testing {
namespace {

// The row the window worked on, taken from the procedure's thread.
InvoiceEmailRow givenRow;
InvoiceEmailRow resultRow;

void runOnGivenRow() {
  ThisThreadPrintRun().InvoiceEmailQueue = {givenRow};
  CurrentInvoiceEmailRow() = 1;
  UpdateEmailInvoiceQ();
  resultRow = ThisThreadPrintRun().InvoiceEmailQueue[0];
}

const ProcedureRegistration givenRowRegistration{"EmailRecipientsOfGivenRow", ProcedureKind::Exported,
                                                 &runOnGivenRow};

class EmailRecipientsTest : public InvoiceFormTest {
protected:
  void SetUp() override {
    InvoiceFormTest::SetUp();
    if (HasFatalFailure()) return;
    open(ARCUST);
    CLEAR(ARCUST);
    ARC.CustomerID = 9;
    GET(ARCUST, ARC.KEYCUSTOMERID);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    ARC.Email = "main@x.com";
    ARC.Contact = "Main Person";
    PUT(ARCUST);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    close(ARCUST);
    ensure(CONTACT);
    open(CONTACT);
    addContact(9, "Ann", "Lee", "ann@x.com", "Owner");
    addContact(9, "Bob", "Roe", "bob@x.com", "Clerk");
    addContact(9, "Bob", "Roe", "bob@x.com", "Clerk");
    addContact(9, "No", "Mail", "", "");
    addContact(10, "Other", "Customer", "other@x.com", "");
    close(CONTACT);

    givenRow = InvoiceEmailRow{};
    givenRow.Tag = 1;
    givenRow.TagIcon = 2;
    givenRow.CustomerID = 9;
    givenRow.CustomerName = "Ninth Customer";
    givenRow.Invoice = "1001";
    givenRow.Status = "Valid";
    givenRow.EmailTo = "main@x.com";
    givenRow.ShortAddressList = "main@x.com";
    givenRow.FullAddressList = "Main Person <main@x.com>";
  }

  static void addContact(ULONG customer, const char* first, const char* last, const char* email, const char* title) {
    static ULONG nextID = 900;
    CLEAR(CONTACT);
    CON.CONTACTID = ++nextID;
    CON.CUSTOMERID = customer;
    CON.FirstName = first;
    CON.LastName = last;
    CON.EMAIL = email;
    CON.TITLE = title;
    ADD(CONTACT);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
};

TEST_F(EmailRecipientsTest, TaggedContactsAndATypedOneMakeTheRowsLists) {
  testsupport::RecordedRun run = testsupport::RunRecorded("EmailRecipientsOfGivenRow", 0, R"S(
window "Select email recipient(s)"
expect field ?EQCUSTNAME "Ninth Customer"
expect row ?CONTACTLIST 1 "~Checkon.ico	Main Person	main@x.com	Main Contact"
expect row ?CONTACTLIST 2 "~Checkoff.ico	Ann Lee	ann@x.com	Owner"
expect row ?CONTACTLIST 3 "~Checkoff.ico	Bob Roe	bob@x.com	Clerk"
expect row ?CONTACTLIST 4 "~Checkoff.ico	No Mail"
select ?CONTACTLIST 1
press ?TAG
select ?CONTACTLIST 2
press ?TAG
select ?CONTACTLIST 3
press ?TAG
type ?ADDCONTACT1 "Cy Poe"
type ?ADDEMAIL1 "cy@y.com"
press ?OK
)S");
  ASSERT_EQ(run.result.status, 0) << run.result.failure;
  EXPECT_EQ(resultRow.FullAddressList, "Ann Lee <ann@x.com>, Bob Roe <bob@x.com>, Cy Poe <cy@y.com>");
  EXPECT_EQ(resultRow.ShortAddressList, "ann@x.com, bob@x.com, cy@y.com");
  EXPECT_EQ(resultRow.EmailTo, "ann@x.com, bob@x.com, cy@y.com");
  EXPECT_EQ(resultRow.Tag, 1);
  EXPECT_EQ(resultRow.Status, "Valid");
}

TEST_F(EmailRecipientsTest, AddressesNoContactHasGoToTheTypedPairsAndCancelKeepsTheRow) {
  givenRow.ShortAddressList = "ann@x.com,zed@q.com,yo@q.com,last@q.com";
  givenRow.FullAddressList = "Ann Lee <ann@x.com>,Zed Q <zed@q.com>,Yo Q <yo@q.com>,Last Q <last@q.com>";
  givenRow.EmailTo = givenRow.ShortAddressList;
  testsupport::RecordedRun run = testsupport::RunRecorded("EmailRecipientsOfGivenRow", 0, R"S(
expect row ?CONTACTLIST 1 "~Checkoff.ico	Main Person"
expect row ?CONTACTLIST 2 "~Checkon.ico	Ann Lee"
expect field ?ADDCONTACT1 "Zed Q"
expect field ?ADDEMAIL1 "zed@q.com"
expect field ?ADDCONTACT2 "Last Q"
expect field ?ADDEMAIL2 "last@q.com"
press ?CANCEL
)S");
  ASSERT_EQ(run.result.status, 0) << run.result.failure;
  EXPECT_EQ(resultRow.ShortAddressList, givenRow.ShortAddressList);
  EXPECT_EQ(resultRow.FullAddressList, givenRow.FullAddressList);

  resultRow = InvoiceEmailRow{};
  run = testsupport::RunRecorded("EmailRecipientsOfGivenRow", 0, R"S(
select ?CONTACTLIST 2
press ?TAG
press ?OK
)S");
  ASSERT_EQ(run.result.status, 0) << run.result.failure;
  EXPECT_EQ(resultRow.FullAddressList, "Zed Q <zed@q.com>, Last Q <last@q.com>");
  EXPECT_EQ(resultRow.EmailTo, "zed@q.com, last@q.com");
}

// The tag column answers a click as "Tag / Untag" does: untag the main
// address, tag the second and third rows, type one more.
TEST_F(EmailRecipientsTest, AClickOnTheTagColumnTagsAndAClickElsewhereOnlyHighlights) {
  testsupport::RecordedRun run = testsupport::RunRecorded("EmailRecipientsOfGivenRow", 0, R"S(
select ?CONTACTLIST 1 column 1
select ?CONTACTLIST 2 column 1
select ?CONTACTLIST 3 column 1
select ?CONTACTLIST 4 column 2
expect row ?CONTACTLIST 4 "~Checkoff.ico"
type ?ADDCONTACT1 "Cy Poe"
type ?ADDEMAIL1 "cy@y.com"
press ?OK
)S");
  ASSERT_EQ(run.result.status, 0) << run.result.failure;
  EXPECT_EQ(resultRow.FullAddressList, "Ann Lee <ann@x.com>, Bob Roe <bob@x.com>, Cy Poe <cy@y.com>");
  EXPECT_EQ(resultRow.EmailTo, "ann@x.com, bob@x.com, cy@y.com");
}

// The customer's address and two contacts, one of them listed twice, make
// three rows; untag the first, tag the other two and type one more.
TEST_F(EmailRecipientsTest, AnAddressAndTwoContactsOneListedTwiceMakeThreeRows) {
  open(CONTACT);
  CLEAR(CONTACT);
  SET(CONTACT);
  for (NEXT(CONTACT); ERRORCODE() == 0; NEXT(CONTACT)) {
    if (TRIM(CON.EMAIL.view()).empty()) {
      DELETE(CONTACT);
      ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    }
  }
  close(CONTACT);
  testsupport::RecordedRun run = testsupport::RunRecorded("EmailRecipientsOfGivenRow", 0, R"S(
expect rows ?CONTACTLIST 3
select ?CONTACTLIST 1 column 1
select ?CONTACTLIST 2 column 1
select ?CONTACTLIST 3 column 1
type ?ADDCONTACT1 "Cy Poe"
type ?ADDEMAIL1 "cy@y.com"
press ?OK
)S");
  ASSERT_EQ(run.result.status, 0) << run.result.failure;
  EXPECT_EQ(resultRow.FullAddressList, "Ann Lee <ann@x.com>, Bob Roe <bob@x.com>, Cy Poe <cy@y.com>");
}

// The user's list colour shades the even rows, from the second on, in every
// column; tagging a row leaves the shading where it was.
TEST_F(EmailRecipientsTest, EvenRowsTakeTheListColourOfTheOpening) {
  GLO.LISTBOXGREENBAR = 0xE0FFE0;
  testsupport::WatchedRun run = testsupport::RunWatched("EmailRecipientsOfGivenRow", 0, R"S(
select ?CONTACTLIST 2 column 1
press ?CANCEL
)S");
  GLO.LISTBOXGREENBAR = 0;
  ASSERT_EQ(run.result.status, 0) << run.result.failure;
  EXPECT_EQ(run.rowBackgrounds("?CONTACTLIST"), (std::vector<long>{-1, 0xE0FFE0, -1, 0xE0FFE0}));
}

}  // namespace
}  // namespace kv::testing
