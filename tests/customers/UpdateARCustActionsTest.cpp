// The customer form's buttons: the rules they follow, and each button
// pressed on the form as a user presses it.
#include <gtest/gtest.h>

#include "customers/UpdateARCust.h"
#include "tests/customers/UpdateARCustTestSupport.h"

namespace kv {
namespace {

TEST(HelpTopics, EachPageHasItsOwn) {
  const char* expected[] = {"ar_customer_general_information", "ar_terms_and_miscellaneous_tab",
                            "ar_terms_and_miscellaneous_tab",  "ar_user_defined_tab",
                            "ar_invoice_history_tab",          "ar_cust_ship_to_tab"};
  for (int page = 1; page <= 6; ++page) {
    EXPECT_EQ(HelpTopicOfPage(page), std::string("html/AR_Customers.htm#") + expected[page - 1]) << page;
  }
  // The attachments page has no topic of its own: the form's topic stands.
  EXPECT_EQ(HelpTopicOfPage(7), "");
}

TEST(EmailRecipients, PutTheAddressInBracketsAfterAContact) {
  EXPECT_EQ(EmailRecipients("Dana Ruiz   ", "dana@harbor.test   "), "Email to Dana Ruiz <dana@harbor.test>");
  EXPECT_EQ(EmailRecipients("   ", "dana@harbor.test"), "Email to dana@harbor.test");
}

TEST(ZipTaxKeys, CompleteAFiveDigitZip) {
  EXPECT_EQ(ZipTaxKey("78701     "), "78701-0000");
  EXPECT_EQ(ZipTaxKey("78701-1234"), "78701-1234");
  EXPECT_EQ(ZipTaxKey("787011234"), "78701-0000");
}

TEST(EmployeeNames, BecomeLastSuffixThenFirstAndMiddle) {
  EXPECT_EQ(EmployeeCustomerName("Ruiz      ", "        ", "Dana   ", "Maria  "), "Ruiz; Dana Maria");
  EXPECT_EQ(EmployeeCustomerName("Ruiz", "Jr.", "Dana", "M"), "Ruiz, Jr.; Dana M");
  EXPECT_EQ(EmployeeCustomerName(std::string(20, 'L'), "III", std::string(20, 'F'), std::string(20, 'M')).size(), 50u);
}

TEST(SendToTargets, NameTheListTheCustomerAndTheFolder) {
  struct Case {
    const char* button;
    const char* title;
    const char* folder;
    bool totals;
  } cases[] = {
      {"?SENDTO", "Notes for Customer (4) Harbor Electric   ", "/data\\Blenmar\\Customer Notes", false},
      {"?SendTo:2", "Invoices for Customer (4) Harbor Electric   ", "/data\\Blenmar\\Customer Invoice History", true},
      {"?SENDTO:4", "Receipts from Customer (4) Harbor Electric   ", "/data\\Blenmar\\Customer Receipt History", true},
      {"?SENDTO:ITEMLIST", "Items Sold to Customer (4) Harbor Electric",
       "/data\\Blenmar\\Customer Item Purchase History", false},
      {"?SENDTO:3", "Ship-To Addresses for Customer (4) Harbor Electric   ", "", false},
  };
  for (const Case& c : cases) {
    SendToTarget target = SendToTargetOf(c.button, 4, "Harbor Electric   ", "/data   ");
    EXPECT_EQ(target.title, c.title) << c.button;
    EXPECT_EQ(target.folder, c.folder) << c.button;
    EXPECT_EQ(target.totals, c.totals) << c.button;
  }
}

}  // namespace

namespace testing {
namespace {

// One button pressed on customer 4's form: the page it is on, what the user
// does before and after, and what the company's files hold afterwards.
struct ButtonCase {
  const char* name;
  const char* before;  // script steps, context first
  const char* page;    // the tab the button is on (and further steps to reach it)
  const char* button;
  const char* after;   // script steps that answer what the button does
  const char* expect;  // a final check: "expect value ..." or ""
};

void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }

class FormButtons : public CustomerFormTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(FormButtons, DoWhatTheySay) {
  seed({1, 2, 4, 7});
  const ButtonCase& c = GetParam();
  std::string script = std::string(c.before) + "fetch ARCUST KEYCUSTOMERID \"4\"\n" +
                       "uncheck ?ENTRYWIZARD\nselect ?CURRENTTAB " + c.page +
                       "\n" + "press " + c.button + "\n" + c.after + "close\nexpect closed 2\n" + c.expect;
  ProgramRun r = run("UpdateARCust", 2, script);
  EXPECT_EQ(r.status, 0) << r.err;
  // The customer is never saved by these buttons.
  EXPECT_EQ(column("ARCUST", "CustomerName")[2], "Customer 4");
}

// The statement run asks its date first; Cancel ends it with nothing printed.
const std::string statement = "window \"Statement Date\"\npress ?CANCEL\n";
// The reprint window names the form's customer.
const std::string reprint =
    "window \"Select Invoices to Reprint\"\nexpect field ?LOC:CustomerName \"(4) Customer 4\"\npress ?CANCEL\n";
const std::string sendTo = "window \"Send List Contents To\"\nexpect field ?LOC:Heading \"Notes for Customer (4) Customer 4\"\n"
                           "expect field ?LOC:RowCount \"1 row\"\npress ?CANCEL\n";
// The alternate addresses offered and none chosen.
const std::string alternate = "window \"Select an Alternate Return Address\"\nclose\n";
// The send window, addressed to the form's contact.
const std::string sendMessage = "window \"Send an Email Message\"\n"
                                "expect field ?EMAILTO \"Dana Ruiz <dana@harbor.test>\"\npress ?CLOSEBUTTON\n";
const std::string readOnly = "expect message \"User ADM has read only privileges\"\nanswer 1\n";

INSTANTIATE_TEST_SUITE_P(
    Buttons, FormButtons,
    ::testing::Values(
        ButtonCase{"EmailWithoutAddress", "", "1", "?SENDEMAIL",
                   "expect message \"Please enter a valid email address.\"\nanswer 1\n", ""},
        ButtonCase{"Envelope", "", "1", "?PRINTENVELOPE", "window \"Print Envelope\"\nclose\n", ""},
        ButtonCase{"AddPhoneReadOnly", "global ARREADONLY \"1\"\n", "1", "?INSERTPHONE", readOnly.c_str(), ""},
        ButtonCase{"ChangePhoneWithoutRow", "", "1", "?CHANGEPHONE", "", ""},
        ButtonCase{"DeleteContactReadOnly", "global ARREADONLY \"1\"\n", "1", "?DELETECONTACT", readOnly.c_str(), ""},
        ButtonCase{"AlternateAddress", "", "2", "?ALTADDRESSBUTTON", alternate.c_str(), ""},
        ButtonCase{"PrintStatement", "", "5", "?PRINTSTATEMENT", statement.c_str(), ""},
        ButtonCase{"ReprintInvoices", "", "5", "?REPRINT", reprint.c_str(), ""},
        ButtonCase{"AddLienRelease", "", "5\nselect ?SHEET2 6", "?INSERTLIEN",
                   "window \"Adding a Lien Release\"\nclose\nexpect message \"Are you sure\"\nanswer 2\n", ""},
        ButtonCase{"AddLienReleaseReadOnly", "global ARREADONLY \"1\"\n", "5\nselect ?SHEET2 6", "?INSERTLIEN",
                   readOnly.c_str(), ""},
        ButtonCase{"ChangeShipToWithoutRow", "", "6", "?CHANGESHIPTO", "", ""}));

TEST_F(CustomerFormTest, CopyingANameCanBeCancelled) {
  seed({1, 2, 4, 7});
  ProgramRun r = run("UpdateARCust", 1, R"script(
press ?COPYFROM
expect message "Copy name and address information from which file?"
answer 4
expect field ?ARC:CustomerName ""
close
expect closed 2
)script");
  EXPECT_EQ(r.status, 0) << r.err;
}

// A list with rows can be sent on: the send-to window opens on the
// customer's notes.
TEST_F(CustomerFormTest, NotesAreSentOnWithTheirList) {
  seed({1, 2, 4, 7});
  use(NOTES);
  CLEAR(NOTES);
  NOTE.RECORDID = 1;
  NOTE.Filename = "ARCust";
  NOTE.EntityID = "4";
  NOTE.HEADING = "Called";
  add(NOTES);
  CLOSE(NOTES);
  CloseIdleConnections();
  ProgramRun r = run("UpdateARCust", 2,
                     "fetch ARCUST KEYCUSTOMERID \"4\"\nuncheck ?ENTRYWIZARD\nselect ?CURRENTTAB 4\npress ?SENDTO\n" + sendTo +
                                            "close\nexpect closed 2\n");
  EXPECT_EQ(r.status, 0) << r.err;
}

// Cards are kept at the processor: adding one goes through it, and a
// read-only user may neither add nor delete one.
TEST_F(CustomerFormTest, CardsGoThroughTheProcessor) {
  seed({1, 2, 4, 7});
  use(SYSTEMS);
  SET(SYSTEMS);
  NEXT(SYSTEMS);
  SYS.CREDITCARDSYSTEM = 5;
  PUT(SYSTEMS);
  CLOSE(SYSTEMS);
  CloseIdleConnections();
  ProgramRun r = run("UpdateARCust", 2,
                     "fetch ARCUST KEYCUSTOMERID \"4\"\nuncheck ?ENTRYWIZARD\nselect ?CURRENTTAB 3\n"
                     "press ?INSERTCREDITCARD\nwindow \"Process Credit Card\"\nexpect visible ?LOC:EnteredCardNo\n"
                     "press ?AddCancel\npress ?DELETECREDITCARD\nclose\nexpect closed 2\n");
  EXPECT_EQ(r.status, 0) << r.err;
  ProgramRun refused = run("UpdateARCust", 2, "global ARREADONLY \"1\"\nfetch ARCUST KEYCUSTOMERID \"4\"\n"
                                              "uncheck ?ENTRYWIZARD\nselect ?CURRENTTAB 3\n"
                                              "press ?INSERTCREDITCARD\n" + readOnly +
                                              "press ?DELETECREDITCARD\n" + readOnly + "close\nexpect closed 2\n");
  EXPECT_EQ(refused.status, 0) << refused.err;
}

TEST_F(CustomerFormTest, EmailGoesToTheContactAtTheAddress) {
  seed({1, 2, 4, 7});
  ProgramRun r = run("UpdateARCust", 2, std::string(R"script(
global GLO:CONFIRMCANCEL "0"
fetch ARCUST KEYCUSTOMERID "4"
type ?ARC:Contact "Dana Ruiz"
type ?ARC:Email "dana@harbor.test"
press ?SENDEMAIL
)script") + sendMessage + "close\nexpect closed 2\n");
  EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(CustomerFormTest, ZipAndPhoneAreFormattedWhenTyped) {
  seed({1, 2, 4, 7});
  ProgramRun r = run("UpdateARCust", 2, R"script(
global GLO:CONFIRMCANCEL "0"
fetch ARCUST KEYCUSTOMERID "4"
type ?ARC:Zip "787011234"
expect field ?ARC:Zip "78701-1234"
type ?ARC:Phone "5125551234"
expect field ?ARC:Phone "(512) 555-1234"
press ?OK
expect closed 1
)script");
  ASSERT_EQ(r.status, 0) << r.err;
  DumpRow saved = dump("ARCUST")[2];
  EXPECT_EQ(saved["Zip"], "78701-1234");
  EXPECT_EQ(saved["Phone"], "(512) 555-1234");
}

// The help shows the topic of the page the user is on.
TEST_F(CustomerFormTest, HelpShowsTheTopicOfThePage) {
  seed({1, 2, 4, 7});
  ProgramRun r = run("UpdateARCust", 2, R"script(
fetch ARCUST KEYCUSTOMERID "4"
uncheck ?ENTRYWIZARD
select ?CURRENTTAB 4
press ?HELP
select ?CURRENTTAB 7
press ?HELP
close
expect closed 2
)script");
  ASSERT_EQ(r.status, 0) << r.err;
  std::ifstream trace(root / "trace.jsonl");
  std::vector<std::string> topics;
  for (std::string line; std::getline(trace, line);) {
    if (line.find("\"kind\":\"help\"") == std::string::npos) continue;
    std::size_t at = line.find("\"topic\":\"");
    topics.push_back(line.substr(at + 9, line.find('"', at + 9) - at - 9));
  }
  EXPECT_EQ(topics, (std::vector<std::string>{"html/AR_Customers.htm#ar_user_defined_tab",
                                              "html/AR_Customers.htm#ar_insert_or_change_a_customer_"}));
}

}  // namespace
}  // namespace testing
}  // namespace kv
