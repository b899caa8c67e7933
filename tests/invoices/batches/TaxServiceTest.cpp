// The sales-tax service client against our HTTPS server on 127.0.0.1: the
// "Sales Tax" button of the trade invoice, the commit after a posting and
// the void of a deleted invoice, checked in the server's request log and in
// the company's files.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "TaxServiceFixture.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/NETUSER.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/kits/TaxServiceClient.h"
#include "platform/ui/Requests.h"

namespace kv {
namespace TaxServiceTestInternal {

using nlohmann::json;

// Seeds an invoice, plays a scripted session on the real forms, then compares the requests the
// local server logged with the stored invoice row and the texts shown. The first fixture writes
// invoice 4 and its lines and presses the tax button; the second builds on it and adds the user
// and globals that posting uses. Records, canned answers and settings must be in place before the
// run starts, because the program reads them while the script plays. The log is read after the
// run, and a test that loops over cases either clears it for each case or expects it to stay
// empty.
constexpr const char* CreatePath = "/api/v2/transactions/create";
constexpr const char* ABC123Path = "/api/v2/companies/default/transactions/ABC123";
// The tax is split over two summary entries, so a client has to add them: 1.25 + 3.10 = 4.35.
// Against the one taxable line of 100.00 that gives the expected rate of 4.3500%; over the full
// 120.00 it would be 3.625%.
constexpr const char* TaxAnswer = R"({"code":"ABC123","summary":[{"tax":1.25},{"tax":3.10}]})";
// The scripts spell this ID out as "4" in their fetch lines, so the two must change together.
constexpr ULONG NewInvoice = 4;

class SalesTaxService : public TaxServiceTest {
protected:
  // Invoice 4 of customer 9 in batch 1: line 1 of 2 at 100.00 (taxable),
  // line 2 a text line, line 3 of 1 at 20.00 (not taxable).
  void addInvoiceWithLines(const std::string& code, const std::string& description = "Pump station") {
    // The lines are written before the invoice that owns them; NewInvoice in both files ties them
    // together. A failed ASSERT leaves this function but not the calling test, which goes on with
    // the failure recorded.
    OPEN(ARDETB);
    struct Line {
      ULONG id;
      const char* quantity;
      const char* amount;
      BYTE taxable;
      const char* text;
    };
    // A null quantity marks the text line. Its text holds quotes, a slash and a CR LF pair, so it
    // arrives intact only if the client escapes it for JSON.
    for (const Line& l : {Line{101, "2", "100.00", 1, ""}, Line{102, nullptr, nullptr, 0, "Set the \"float\" 1/2 in\r\nlower."},
                          Line{103, "1", "20.00", 0, ""}}) {
      // Emptying the record before each line keeps the text line from carrying the item and
      // amounts of the line before it.
      CLEAR(ARDETB);
      ARDB.DETAILID = l.id;
      ARDB.INVOICEID = NewInvoice;
      ARDB.SEQUENCENO = l.id;
      if (l.quantity) {
        ARDB.Description = "Pump controls";
        ARDB.ItemID = "PUMP-1";
        ARDB.QUANTITY = *Decimal::parse(l.quantity);
        ARDB.AMOUNT = *Decimal::parse(l.amount);
        ARDB.TOTALAMOUNT = *Decimal::parse(l.amount);
        ARDB.TAXABLE = l.taxable;
        ARDB.UnitName = "EA";
        // The amount is the total of the line, so the unit price is derived: 100.00 / 2 = 50.00
        // for the first line and 20.00 / 1 = 20.00 for the third.
        ARDB.UNITPRICE = *Decimal::parse(l.amount) / *Decimal::parse(l.quantity);
        ARDB.GLAccount = "4100-00";
        ARDB.IncomeAccount = "4100-00";
      } else {
        ARDB.TEXTFLAG = 1;
        ARDB.TEXT = l.text;
      }
      ADD(ARDETB);
      ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    }
    CLOSE(ARDETB);
    OPEN(ARINVB);
    CLEAR(ARINVB);
    ARIB.InvoiceID = NewInvoice;
    ARIB.BatchNo = "1";
    ARIB.CustomerID = 9;
    // The posting test searches the failure message for this number to prove that a committed
    // invoice is not listed there.
    ARIB.InvoiceNo = "999";
    ARIB.INVOICEDATE = DATE(3, 5, 2026);
    ARIB.EnterDate = DATE(3, 5, 2026);
    ARIB.DUEDATE = DATE(4, 4, 2026);
    ARIB.DueDays = 30;
    ARIB.Terms = "Net 30";
    ARIB.IncomeAccount = "4100-00";
    ARIB.CheckingAccount = "1000-00";
    ARIB.ARAccount = "1200-00";
    ARIB.SHIPTOTYPE = "None";
    ARIB.TAXABLE = 1;
    ARIB.Description = description;
    // An empty code makes the button create a transaction at once; with a code the client first
    // looks that transaction up.
    ARIB.TaxTransactionCode = code;
    // The sum of the two item lines, 100.00 + 20.00, before tax.
    ARIB.PRETAXAMOUNT = *Decimal::parse("120.00");
    ARIB.AMOUNT = *Decimal::parse("120.00");
    ADD(ARINVB);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(ARINVB);
  }

  // The steps go on from the moment after the button is pressed, so they must start with whatever
  // appears first: an error message or the client's window. They also have to bring the trade form
  // to its end, by saving or by closing it.
  Run pressSalesTax(const std::string& steps) {
    CloseIdleConnections();
    return run("UpdateARInv", ChangeRecord,
               "fetch ARBATCH KEYBATCHID \"1\"\nfetch ARINVB KEYINVOICEID \"4\"\nwindow \"Trade Invoice\"\n"
               "press ?AVALARA\n" +
                   steps);
  }

  // The value of an HTTP Basic authorization header: account and key joined by a colon, then
  // Base64 encoded as one text.
  std::string basicOf(const std::string& account, const std::string& key) {
    return "Basic " + Base64Encode(account + ":" + key);
  }
};

TEST_F(SalesTaxService, TheButtonCreatesOneTransactionAndTheInvoiceKeepsItsTaxAndCode) {
  addInvoiceWithLines("");
  answers(json::array({answer("POST", CreatePath, 201, "Created", TaxAnswer)}));
  Run r = pressSalesTax(R"S(window "Communicating with Avalara"
press ?CLOSE
window "Trade Invoice"
expect field ?TOTALTAX "4.35"
expect field ?TOTALTAXRATE "4.3500%"
press ?OK
expect closed 1
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  std::vector<json> sent = requests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(methodAndPath(sent[0]), std::string("POST ") + CreatePath);
  EXPECT_EQ(sent[0]["headers"]["Authorization"], basicOf(Account, LicenseKey));
  EXPECT_EQ(sent[0]["headers"]["X-Avalara-Client"], "Vandrel, USA; Custom; 1.0");
  EXPECT_EQ(sent[0]["headers"]["Content-Type"], "application/json");
  json body = json::parse(sent[0]["body"].get<std::string>());
  ASSERT_EQ(body["lines"].size(), 3u);
  EXPECT_EQ(body["lines"][0]["number"], "1");
  // These compare JSON numbers by value, so 2 and 2.0 both pass, but a quantity sent as a quoted
  // string fails.
  EXPECT_EQ(body["lines"][0]["quantity"], 2);
  EXPECT_EQ(body["lines"][0]["amount"], 100);
  EXPECT_EQ(body["lines"][0]["itemCode"], "PUMP-1");
  EXPECT_EQ(body["lines"][1]["number"], "2");
  // The stored CR LF arrives as a single LF.
  EXPECT_EQ(body["lines"][1]["description"], "Set the \"float\" 1/2 in\nlower.");
  EXPECT_EQ(body["lines"][2]["number"], "3");
  EXPECT_EQ(body["lines"][2]["quantity"], 1);
  EXPECT_EQ(body["lines"][2]["amount"], 20);
  // Pressing the button leaves the document uncommitted; the commit comes with the posting.
  EXPECT_EQ(body["commit"], false);
  // DATE takes month, day, year, so DATE(3, 5, 2026) is the fifth of March.
  EXPECT_EQ(body["date"], "2026-03-05");
  EXPECT_EQ(body["customerCode"], "9");
  EXPECT_EQ(invoiceValue("ARINVB", NewInvoice, "TAX1"), "4.35");
  EXPECT_EQ(invoiceValue("ARINVB", NewInvoice, "TaxTransactionCode"), "ABC123");
  // Nothing the user was shown or the trace holds carries the credentials.
  for (const TraceRecord& shown : r.shown) {
    // Both forms are searched for, because the Base64 text does not contain the key as typed and a
    // check for one would miss the other.
    EXPECT_EQ(shown.toJson().find(Base64Encode(std::string(Account) + ":" + LicenseKey)), std::string::npos);
    EXPECT_EQ(shown.toJson().find(LicenseKey), std::string::npos);
  }
}

// A look-up goes by the status code, whatever the reason phrase: found is
// adjusted, not found is created, an error answer does neither.
TEST_F(SalesTaxService, WithACodeTheLookUpDecidesBetweenAdjustAndCreate) {
  struct Case {
    const char* name;
    int status;
    const char* reason;
    const char* body;
    std::vector<std::string> sent;
    const char* message;  // after the client's window opened; "" for none
    const char* tax;      // stored after the form's save; nullptr: not saved
  };
  std::string get = std::string("GET ") + ABC123Path;
  const Case cases[] = {
      {"found", 200, "Found", R"({"code":"ABC123"})", {get, std::string("POST ") + ABC123Path + "/adjust"}, "", "4.35"},
      {"not found", 404, "Not Found", "", {get, std::string("POST ") + CreatePath}, "", "4.35"},
      {"error", 401, "Unauthorized", R"({"error":{"code":"AuthenticationException","message":"Bad account"}})",
       {get}, "Bad account", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one server and one data folder. The log, the invoice and its lines from the
    // case before must go first, or its requests would be counted again and the fixed IDs would
    // already be taken.
    std::filesystem::remove(serverFolder / "requests.log");
    OPEN(ARINVB);
    CLEAR(ARINVB);
    ARIB.InvoiceID = NewInvoice;
    GET(ARINVB, ARIB.KEYINVOICEID);
    // In the first case there may be nothing to remove, so a failed look-up is passed over.
    if (ERRORCODE() == 0) DELETE(ARINVB);
    CLOSE(ARINVB);
    OPEN(ARDETB);
    // The same detail IDs that addInvoiceWithLines writes.
    for (ULONG id : {101u, 102u, 103u}) {
      CLEAR(ARDETB);
      ARDB.DETAILID = id;
      GET(ARDETB, ARDB.KEYDETAILID);
      if (ERRORCODE() == 0) DELETE(ARDETB);
    }
    CLOSE(ARDETB);
    addInvoiceWithLines("ABC123");
    // Every case offers all three answers, so the requests that arrive show the client's own
    // choice and not the lack of an answer.
    answers(json::array({answer("GET", ABC123Path, c.status, c.reason, c.body),
                         answer("POST", std::string(ABC123Path) + "/adjust", 200, "OK", TaxAnswer),
                         answer("POST", CreatePath, 200, "OK", TaxAnswer)}));
    std::string steps;
    if (*c.message) steps += std::string("expect message \"") + c.message + "\"\nanswer 1\n";
    steps += "window \"Communicating with Avalara\"\npress ?CLOSE\n";
    // With a tax amount the form is saved. Without one a second message follows the client's
    // window, and the form is closed unsaved.
    if (c.tax) {
      steps += "window \"Trade Invoice\"\npress ?OK\nexpect closed 1\n";
    } else {
      steps += "expect message \"Avalara did not return a tax amount\"\nanswer 1\nwindow \"Trade Invoice\"\nclose\n";
    }
    Run r = pressSalesTax(steps);
    ASSERT_EQ(r.result.status, 0) << r.result.failure;
    EXPECT_EQ(methodsAndPaths(), c.sent);
    // The error case has a null here, which must not reach the string comparison.
    if (c.tax) EXPECT_EQ(invoiceValue("ARINVB", NewInvoice, "TAX1"), c.tax);
    EXPECT_EQ(invoiceValue("ARINVB", NewInvoice, "TaxTransactionCode"), "ABC123");
    std::vector<json> sent = requests();
    // The size is tested first so that the second request is read only when there is one. An
    // adjustment wraps the whole document in "newTransaction" and adds a reason, unlike a create.
    if (c.sent.size() == 2 && c.sent[1].ends_with("/adjust")) {
      json body = json::parse(sent[1]["body"].get<std::string>());
      EXPECT_EQ(body["adjustmentReason"], "Other");
      EXPECT_EQ(body["adjustmentDescription"], "Change Invoice in Batch");
      EXPECT_EQ(body["newTransaction"]["lines"].size(), 3u);
    }
  }
}

TEST_F(SalesTaxService, TypedQuotesInAnyTextArriveAsThatText) {
  // Pasted unescaped between the quotes of the description, this would close the string early and
  // give "description":"","commit":true,"x":"", which is valid JSON with a second commit entry and
  // a new member x.
  std::string typed = R"(","commit":true,"x":")";
  addInvoiceWithLines("", typed);
  answers(json::array({answer("POST", CreatePath, 200, "OK", TaxAnswer)}));
  Run r = pressSalesTax("window \"Communicating with Avalara\"\npress ?CLOSE\nwindow \"Trade Invoice\"\nclose\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  std::vector<json> sent = requests();
  ASSERT_EQ(sent.size(), 1u);
  json body = json::parse(sent[0]["body"].get<std::string>());
  EXPECT_EQ(body["description"], typed);
  EXPECT_EQ(body["commit"], false);
  EXPECT_FALSE(body.contains("x"));
}

// A service that cannot be reached, or one whose certificate our authority
// did not sign, is told once and the invoice stays as it was.
TEST_F(SalesTaxService, AnUnreachableOrUntrustedServiceIsToldAndTheInvoiceStaysAsItWas) {
  struct Case {
    const char* name;
    const char* entry;
    std::string value;
    const char* message;
  };
  // The first case points the host at port 1, where the connection is expected to be refused. The
  // second reaches the running server but checks its certificate against a different authority.
  const Case cases[] = {
      {"refused", "TaxServiceHost", "tax.test:1", "This WebSite could not be posted to. Error 7:"},
      {"untrusted", "TaxServiceCABundle", (serverFolder / "other-ca.pem").string(),
       "This WebSite could not be posted to. Error 60:"},
  };
  addInvoiceWithLines("");
  answers(json::array({answer("POST", CreatePath, 200, "OK", TaxAnswer)}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both ports are listed, so the name resolves in either case and the failure comes from the
    // connection or the certificate, not from the look-up of the name.
    setting("TaxServiceResolve", "tax.test:1:127.0.0.1,tax.test:" + std::to_string(port) + ":127.0.0.1");
    setting(c.entry, c.value);
    Run r = pressSalesTax(std::string("expect message \"") + c.message +
                          "\"\nanswer 1\nwindow \"Communicating with Avalara\"\npress ?CLOSE\nexpect message \"Avalara did not return a tax amount\"\n"
                          "answer 1\nwindow \"Trade Invoice\"\nclose\n");
    ASSERT_EQ(r.result.status, 0) << r.result.failure;
    // An answer stands ready, yet nothing may be logged: with an untrusted certificate the client
    // has to stop before it sends the request.
    EXPECT_TRUE(requests().empty());
    EXPECT_EQ(invoiceValue("ARINVB", NewInvoice, "TAX1"), "0.00");
    EXPECT_EQ(invoiceValue("ARINVB", NewInvoice, "TaxTransactionCode"), "");
    // Each case changes one setting, and the next needs the other one valid: the untrusted case
    // must reach the real port again.
    setting("TaxServiceHost", "tax.test:" + std::to_string(port));
    setting("TaxServiceCABundle", (serverFolder / "test-ca.pem").string());
  }
}

// The sandbox goes to "sandbox-" + host with the sandbox account; without
// the service enabled no credentials go out. The window shows the header
// lines with the authorisation masked.
TEST_F(SalesTaxService, TheSettingsChooseTheHostAndTheCredentialsAndTheWindowMasksThem) {
  struct Case {
    const char* sandbox;
    const char* enabled;
    std::string host;
    std::string authorization;  // "" for none
    const char* shown;
  };
  std::string at = ":" + std::to_string(port);
  const Case cases[] = {
      {"0", "1", "tax.test" + at, basicOf(Account, LicenseKey), "Authorization: Basic ********"},
      {"1", "1", "sandbox-tax.test" + at, basicOf("2200998877", "fedcba9876543210"), "Authorization: Basic ********"},
      {"0", "0", "tax.test" + at, "", ""},
  };
  addInvoiceWithLines("ABC123");
  // The answer names a path and no host, so it serves both the plain and the sandbox host.
  answers(json::array({answer("POST", std::string(ABC123Path) + "/uncommit", 200, "OK", "{}")}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.host + " enabled " + c.enabled);
    std::filesystem::remove(serverFolder / "requests.log");
    setting("TaxServiceSandbox", c.sandbox);
    setting("TaxServiceEnabled", c.enabled);
    CloseIdleConnections();
    // The global chooses the action and the fetched invoice supplies the code that goes into the
    // URL.
    Run r = run("AvalaraInterface", 0,
                std::string("fetch ARINVB KEYINVOICEID \"4\"\nglobal REPORTFILTER \"UncommitARInvB\"\n"
                            "window \"Communicating with Avalara\"\nexpect field ?LOC:PostURL \"https://") +
                    c.host + ABC123Path + "/uncommit\"\n" +
                    "press ?CLOSE\nexpect closed 2\n");
    ASSERT_EQ(r.result.status, 0) << r.result.failure;
    // What the window's "Header Data" shows: the lines with the authorisation masked.
    std::string shown = TaxServiceClient(ReadTaxServiceSettings(CLIP(INIPATH.view()) + "\\QXSetup.ini")).shownHeaderData();
    // An empty search text is found at position 0 in any string, so the case without credentials
    // needs a plain comparison.
    if (*c.shown) EXPECT_NE(shown.find(c.shown), std::string::npos) << shown;
    else EXPECT_EQ(shown, "");
    // Skipped without credentials for the same reason: searching for an empty text would succeed
    // and fail the check.
    if (!c.authorization.empty()) EXPECT_EQ(shown.find(c.authorization), std::string::npos) << shown;
    std::vector<json> sent = requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["headers"]["Host"], c.host);
    EXPECT_EQ(sent[0]["body"], "");
    // A missing header reads as "", which is what the case without credentials expects.
    EXPECT_EQ(sent[0]["headers"].value("Authorization", ""), c.authorization);
    EXPECT_EQ(sent[0]["headers"].contains("X-Avalara-Client"), !c.authorization.empty());
  }
}

TEST_F(SalesTaxService, AnActionNotKnownSendsNothingAndOnlyOpensTheWindow) {
  // No invoice is fetched and the action matches none, so the URL field stays empty while the
  // window still opens and closes normally.
  Run r = run("AvalaraInterface", 0,
              "global REPORTFILTER \"CommitEverything\"\nwindow \"Communicating with Avalara\"\n"
              "expect field ?LOC:PostURL \"\"\npress ?CLOSE\nexpect closed 2\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_TRUE(requests().empty());
}

TEST_F(SalesTaxService, DeletingAnInvoiceWithACodeVoidsItsDocument) {
  addInvoiceWithLines("ABC123");
  answers(json::array({answer("POST", std::string(ABC123Path) + "/void", 200, "OK", R"({"code":"ABC123"})")}));
  CloseIdleConnections();
  Run r = run("BrowseARBatch", 0,
              "window \"Accounts Receivable Invoices\"\nselect ?INVOICELIST 4\npress ?DELETEINVOICE\n"
              "expect message \"Are you sure you want to delete the highlighted record?\"\nanswer \"Yes\"\n"
              "window \"Communicating with Avalara\"\npress ?CLOSE\nwindow \"Accounts Receivable Invoices\"\nclose\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  std::vector<json> sent = requests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(methodAndPath(sent[0]), std::string("POST ") + ABC123Path + "/void");
  // Both sides are parsed, so spacing in the body does not matter.
  EXPECT_EQ(json::parse(sent[0]["body"].get<std::string>()), json::parse(R"({"code":"DocVoided"})"));
  EXPECT_EQ(invoiceValue("ARINVB", NewInvoice, "InvoiceID"), "<none>");
}

class PostingCommit : public SalesTaxService {
protected:
  void SetUp() override {
    // The base set-up comes first, since the lines below use the folder and the data files it
    // prepares.
    SalesTaxService::SetUp();
    COMPANYID = "RBS";
    CONTROLPATH = folder;
    CurrentFiscalPeriod = 2603;  // an open period of the demo company
    OPEN(USERFILE);
    CLEAR(USERFILE);
    USR.USERID = "JD";
    GET(USERFILE, USR.KEYUSERID);
    bool found = ERRORCODE() == 0;
    if (!found) {
      CLEAR(USERFILE);
      // A new user gets a record ID from the count of users, for example 13 when there are three.
      USR.RECORDID = 10 + static_cast<LONG>(RECORDS(USERFILE));
      USR.USERID = "JD";
    }
    // Set after the look-up, so that both an existing user and a new one get the right to post.
    USR.PostARInvoices = 1;
    if (found) PUT(USERFILE);
    else ADD(USERFILE);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(USERFILE);
  }
  // These globals outlive a test, so they are emptied before the base class restores its own
  // state.
  void TearDown() override {
    COMPANYID = "";
    CONTROLPATH = "";
    CurrentFiscalPeriod = 0;
    SalesTaxService::TearDown();
  }
  // A posted invoice of an earlier posting whose ID lies above every other.
  static void addOtherPosting() {
    OPEN(ARINV);
    CLEAR(ARINV);
    ARI.InvoiceID = 900000;
    ARI.CustomerID = 9;
    ARI.InvoiceNo = "OTHER";
    ARI.PostingNumber = 1;
    ARI.Posted = 1;
    // A posting that picked invoices by the highest ID, or took every posted one with a code,
    // would send a third request for this code and fail the comparison of paths.
    ARI.TaxTransactionCode = "OTHER1";
    ADD(ARINV);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(ARINV);
  }
};

// The commit goes without a window; one that fails is told with the others
// in one message at the end.
TEST_F(PostingCommit, PostingCommitsItsOwnInvoicesDocumentsOnceEachWithoutAWindow) {
  addInvoiceWithLines("ABC123");
  addOtherPosting();
  OPEN(ARINVB);
  CLEAR(ARINVB);
  // Gives a second invoice a code the server answers with 404, so one posting has both a commit
  // that succeeds and one that fails.
  ARIB.InvoiceID = 3;
  GET(ARINVB, ARIB.KEYINVOICEID);
  ARIB.TaxTransactionCode = "GONE7";
  PUT(ARINVB);
  CLOSE(ARINVB);
  answers(json::array(
      {answer("POST", std::string(ABC123Path) + "/commit", 200, "OK", R"({"code":"ABC123","status":"Committed"})"),
       answer("POST", "/api/v2/companies/default/transactions/GONE7/commit", 404, "Not Found",
              R"({"error":{"code":"EntityNotFoundError","message":"Document not found."}})")}));
  CloseIdleConnections();
  Run r = run("BrowseARBatch", 0,
              "window \"Accounts Receivable Invoices\"\npress ?POST\n"
              "expect message \"were not committed at the sales-tax service\"\nanswer 1\nclose\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  std::vector<json> sent = requests();
  std::vector<std::string> paths;
  for (const json& s : sent) paths.push_back(methodAndPath(s));
  // The order of the two commits is left open; comparing the full sorted list still catches a
  // missing, repeated or extra request.
  std::sort(paths.begin(), paths.end());
  EXPECT_EQ(paths, (std::vector<std::string>{"POST /api/v2/companies/default/transactions/ABC123/commit",
                                             "POST /api/v2/companies/default/transactions/GONE7/commit"}));
  for (const json& s : sent) EXPECT_EQ(json::parse(s["body"].get<std::string>()), json::parse(R"({"commit":true})"));
  for (const std::string& w : r.of("window")) EXPECT_EQ(w.find("Communicating with Avalara"), std::string::npos);
  std::vector<std::string> messages = r.of("message");
  ASSERT_EQ(messages.size(), 1u);
  // The message must name the invoice that failed and the service's own reason, and leave out 999,
  // whose commit succeeded.
  EXPECT_NE(messages[0].find("998"), std::string::npos) << messages[0];
  EXPECT_NE(messages[0].find("Document not found."), std::string::npos) << messages[0];
  EXPECT_EQ(messages[0].find("999"), std::string::npos) << messages[0];
}

}  // namespace TaxServiceTestInternal
}  // namespace kv
