// The user-designed invoice and billing forms: a form file run over this
// user's print rows only, its PDF, the report-type refusal, a filter that
// fails, and the file name built from the report builder's globals.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "invoices/printing/PrintRoad.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETPRT.h"
#include "platform/dictionary/ARINVPRT.h"
#include "platform/dictionary/CONTACT.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/reportbuilder/FormDesigner.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/ui/DocumentOpener.h"
#include "platform/ui/FileDialogStart.h"
#include "tests/support/PdfTestSupport.h"
#include "tests/frame/ReportFrameFixture.h"
#include "tests/support/KorvaneProgram.h"
#include "tests/support/Money.h"
#include "tests/support/RecordedRun.h"
#include "tests/support/RecordBuilders.h"

namespace kv::testing {
namespace {

using testsupport::addCustomer;

using testsupport::money;

// What a billing-form run on a thread of its own takes from the test: the
// PDF's name and the run's mail subject.
std::string givenPdf;
std::string givenSubject;

void runBillingFormOnGivenRun() {
  ThisThreadPrintRun() = PrintRun();
  ThisThreadPrintRun().InvoiceEmailSubject = givenSubject;
  PDFFILENAME = givenPdf;
  EMAILME = 0;
  CallProcedure("PrintARBillQZ");
}

const ProcedureRegistration billingFormRegistration{"BillingFormOfGivenRun", ProcedureKind::Exported,
                                                    &runBillingFormOnGivenRun};

const char* tradeForm = R"FORM(type PrintARInvQZ
name Trade invoice
order ARIP:InvoiceNo
band pageheader at=500,500,7500,600
  expr 0,0,4000,250 "CLIP(CompanyName) & ' for ' & CLIP(UserID)"
end
band breakheader height=500 on="ARIP:InvoiceID"
  expr 0,0,3000,250 "'Invoice ' & CLIP(ARIP:InvoiceNo)"
  field 3000,0,2000,250 ARC:CustomerName "@s30"
end
band detail height=250
  field 0,0,4000,250 ARDP:Description "@s40"
  field 5500,0,2000,250 ARDP:Amount "@n-14.2" right
end
band breakfooter height=300 on="ARIP:InvoiceID"
  text 0,0,2000,250 "Amount due"
  field 5500,0,2000,250 ARIP:Amount "@n$15.2" right
end
)FORM";

const char* billingForm = R"FORM(type PrintARBillQZ
name Billing
band detail height=250
  field 0,0,3000,250 ARIP:InvoiceNo "@s15"
end
)FORM";

class DesignedInvoiceFormTest : public ReportFrameTest {
protected:
  void SetUp() override {
    ReportFrameTest::SetUp();
    for (File* f : {&ARINVPRT, &ARDETPRT, &JCHEADER, &CONTACT}) {
      CREATE(*f);
      OPEN(*f);
    }
    // The procedures open and close their files through the managers, as
    // the print driver does; the test's own opening counts there too.
    for (File* f : File::all())
      if (IsOpen(*f)) f->access().UseFile();
    forms = root / "drives" / "c" / "forms";  // "C:\\FORMS"
    std::filesystem::create_directories(forms);
    ThisThreadPrintRun() = PrintRun();
    ThisThreadPrintRun().Heading.Name = "Larchmont Supply";
    DECIMALVARIABLE = 0;
    EMAILME = 0;
    PDFFILENAME = (pdfFolder / "run.pdf").string();
    addCustomer({.id = 1, .name = "Baker Supply"});
    addCustomer({.id = 2, .name = "Avery Roofing"});
    addPrintCopy(1, "ABC", 1, "1001", "138.00", {"Rebar", "Placing"});
    addPrintCopy(2, "ABC", 2, "1002", "95.00", {});
    addPrintCopy(3, "XYZ", 1, "2001", "777.00", {"Other user's line"});
  }
  void TearDown() override {
    for (File* f : File::all()) {
      f->relate().Kill();
      f->access().Kill();
    }
    for (File* f : {&ARINVPRT, &ARDETPRT, &JCHEADER, &CONTACT})
      while (IsOpen(*f)) CLOSE(*f);
    ThisThreadPrintRun() = PrintRun();
    FRB_REPORTSEARCHPATH = "";
    FRB_REPORTFILENAME = "";
    FRB_REPORTEDITACTION = 0;
    ReportFrameTest::TearDown();
  }

  // The print copy of an invoice that a user's print run leaves, with a line
  // of 10.00 for each text.
  static void addPrintCopy(ULONG id, const char* user, ULONG customer, const char* number, const char* amount,
                           std::vector<const char*> lines) {
    CLEAR(ARINVPRT);
    ARIP.RecordID = id;
    ARIP.InvoiceID = id;
    ARIP.UserID = user;
    ARIP.CustomerID = customer;
    ARIP.InvoiceNo = number;
    ARIP.Amount = money(amount);
    ADD(ARINVPRT);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    ULONG line = id * 100;
    for (const char* text : lines) {
      CLEAR(ARDETPRT);
      ARDP.RecordID = ++line;
      ARDP.InvoiceID = id;
      ARDP.UserID = user;
      ARDP.Description = text;
      ARDP.Amount = money("10.00");
      ADD(ARDETPRT);
      ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    }
  }

  // Writes a form file and points the report builder's globals at it.
  void useForm(const std::string& name, const std::string& text) {
    std::ofstream(forms / name) << text;
    FRB_REPORTSEARCHPATH = "C:\\FORMS";
    FRB_REPORTFILENAME = name;
  }

  std::filesystem::path forms;
};

TEST_F(DesignedInvoiceFormTest, PrintsEachOfThisUsersInvoicesOnceIntoThePdf) {
  useForm("trade.rpt", tradeForm);
  user.previewAnswer = PreviewAnswer::Pdf;
  ASSERT_TRUE(CallProcedure("PrintARInvQZ"));
  ASSERT_EQ(user.previews.size(), 1u);
  ASSERT_TRUE(std::filesystem::exists(pdfFolder / "run.pdf"));
  std::string text;
  for (const std::string& page : pdftest::pageTexts((pdfFolder / "run.pdf").string())) text += page;
  auto count = [&](const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("Invoice 1001"), 1) << text;
  EXPECT_EQ(count("Invoice 1002"), 1) << text;
  EXPECT_EQ(count("$138.00"), 1) << text;
  EXPECT_EQ(count("$95.00"), 1) << text;
  EXPECT_EQ(count("Rebar"), 1) << text;
  EXPECT_EQ(count("Larchmont Supply for ABC"), 1) << text;
  EXPECT_EQ(count("2001"), 0) << text;
  EXPECT_EQ(count("Other user"), 0) << text;
  EXPECT_EQ(shown.ofKind("file").size(), 1u);
  EXPECT_EQ(pdftest::pdfInfo((pdfFolder / "run.pdf").string(), "Title"), "Invoice");
  EXPECT_EQ(GLOBALRESPONSE, 1);
}

// A PDF that cannot be written is told, and the call is not "completed":
// the caller must not count on the invoices having gone out.
TEST_F(DesignedInvoiceFormTest, APdfThatCannotBeWrittenIsToldAndNotCompleted) {
  useForm("trade.rpt", tradeForm);
  std::ofstream(pdfFolder / "blocker") << "a file where the PDF's folder should be";
  PDFFILENAME = (pdfFolder / "blocker" / "run.pdf").string();
  user.previewAnswer = PreviewAnswer::Pdf;
  ASSERT_TRUE(CallProcedure("PrintARInvQZ"));
  std::vector<std::string> texts = messageTexts();
  EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                          [](const std::string& t) { return t.find("could not be written") != std::string::npos; }),
            1)
      << ::testing::PrintToString(texts);
  EXPECT_FALSE(std::filesystem::exists(pdfFolder / "blocker" / "run.pdf"));
  EXPECT_EQ(GLOBALRESPONSE, 2);
}

// "Progress..." is up from the start of a run to its end, the preview
// inside it, also when the form is refused; the designer has none.
TEST_F(DesignedInvoiceFormTest, TheProgressWindowStandsAroundTheWholeRun) {
  struct Case {
    const char* form;
    const char* text;
    BYTE editAction;
    std::vector<std::string> seen;  // the run's records, progress and preview only
  };
  const std::string progressWindow = "window:P0$PROGRESSWINDOW:Progress...";
  const std::string progressClosed = "close:P0$PROGRESSWINDOW";
  const Case cases[] = {
      {"trade.rpt", tradeForm, 0, {"preview", progressWindow, progressClosed}},
      {"billing.rpt", billingForm, 0, {progressWindow, progressClosed}},
      {"trade.rpt", tradeForm, 1, {}},
  };
  user.pressInWindow["Report Designer"] = "?CANCEL";
  for (const Case& c : cases) {
    useForm(c.form, c.text);
    FRB_REPORTEDITACTION = c.editAction;
    shown.records.clear();
    ASSERT_TRUE(CallProcedure("PrintARInvQZ"));
    std::vector<std::string> seen;
    for (const TraceRecord& r : shown.records) {
      std::string json = r.toJson();
      bool progress = json.find("P0$PROGRESSWINDOW") != std::string::npos;
      if (r.kind == "preview") seen.push_back("preview");
      else if (progress && r.kind == "window")
        seen.push_back(json.find("\"Progress...\"") != std::string::npos ? progressWindow : json);
      else if (progress && r.kind == "close") seen.push_back(progressClosed);
    }
    EXPECT_EQ(seen, c.seen) << c.form << " " << int(c.editAction);
  }
}

TEST_F(DesignedInvoiceFormTest, ABillingFormRefusedByTheTradeProcedure) {
  useForm("billing.rpt", billingForm);
  GLOBALRESPONSE = 0;
  ASSERT_TRUE(CallProcedure("PrintARInvQZ"));
  ASSERT_EQ(user.messages.size(), 1u);
  EXPECT_EQ(user.messages[0].text, "C:\\FORMS\\billing.rpt File contain report of type "
                                   "\"PrintARBillQZ\". Required report type: \"PrintARInvQZ\"!");
  EXPECT_EQ(user.messages[0].caption, "Different report type");
  EXPECT_TRUE(user.previews.empty());
  EXPECT_EQ(GLOBALRESPONSE, 2);
}

TEST_F(DesignedInvoiceFormTest, AFilterNamingAnUnboundFieldPrintsNothing) {
  std::string form = billingForm;
  form.replace(form.find("name Billing"), 12, "name Billing\nfilter ='JCH:UD11 = ''x''' & JCH:UD11");
  useForm("billing.rpt", form);
  user.previewAnswer = PreviewAnswer::Pdf;
  ASSERT_TRUE(CallProcedure("PrintARBillQZ"));
  ASSERT_EQ(user.messages.size(), 3u);
  EXPECT_EQ(user.messages[0].text, "Unbound name: JCH:UD11:|");
  EXPECT_NE(user.messages[1].text.find("No records found!"), std::string::npos);
  EXPECT_EQ(user.messages[2].text, "Nothing to Preview.");
  EXPECT_EQ(user.messages[2].caption, "NOTE...");
  EXPECT_TRUE(user.previews.empty());
  EXPECT_FALSE(std::filesystem::exists(pdfFolder / "run.pdf"));
  EXPECT_TRUE(shown.ofKind("file").empty());
}

TEST_F(DesignedInvoiceFormTest, AnExpressionFilterNarrowsThisUsersRows) {
  std::string form = billingForm;
  form.replace(form.find("name Billing"), 12, "name Billing\nfilter ='ARIP:CustomerID = ' & 2");
  useForm("billing.rpt", form);
  user.keepFolder = root / "kept";
  ASSERT_TRUE(CallProcedure("PrintARBillQZ"));
  ASSERT_EQ(user.previews.size(), 1u);
  ASSERT_EQ(user.keptPages.size(), 1u);
  EXPECT_TRUE(user.messages.empty());
}

TEST_F(DesignedInvoiceFormTest, TheFormFileIsFoundFromFolderAndName) {
  struct Case {
    const char* folder;
    const char* name;
  } cases[] = {
      {"C:\\FORMS", "billing.rpt"},
      {"C:\\FORMS\\", "billing.rpt"},
      {"", "C:\\FORMS\\billing.rpt"},
  };
  std::ofstream(forms / "billing.rpt") << billingForm;
  for (const Case& c : cases) {
    user.messages.clear();
    user.previews.clear();
    FRB_REPORTSEARCHPATH = c.folder;
    FRB_REPORTFILENAME = c.name;
    ASSERT_TRUE(CallProcedure("PrintARBillQZ"));
    EXPECT_TRUE(user.messages.empty()) << c.folder << " " << (user.messages.empty() ? "" : user.messages[0].text);
    EXPECT_EQ(user.previews.size(), 1u) << c.folder;
  }
}

// A run over two customers' invoices is never mailed to one of them; a run
// whose invoices are all one customer's goes to that customer's address.
TEST_F(DesignedInvoiceFormTest, MailsThePdfOnlyWhenTheRunHasOneCustomer) {
  useForm("billing.rpt", billingForm);
  user.previewAnswer = PreviewAnswer::Email;
  ASSERT_TRUE(CallProcedure("PrintARBillQZ"));
  ASSERT_EQ(user.messages.size(), 1u);
  EXPECT_EQ(user.messages[0].text, "The printed invoices belong to more than one customer.|The PDF is not mailed.");
  EXPECT_TRUE(filesIn(outbox).empty());
  EXPECT_TRUE(std::filesystem::exists(pdfFolder / "run.pdf"));

  user.messages.clear();
  std::filesystem::remove(pdfFolder / "run.pdf");
  CLEAR(ARINVPRT);
  ARIP.RecordID = 2;
  GET(ARINVPRT, ARIP.KEYRECORDID);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  DELETE(ARINVPRT);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLEAR(ARCUST);
  ARC.CustomerID = 1;
  GET(ARCUST, ARC.KEYCUSTOMERID);
  ARC.Email = "ap@baker.example";
  PUT(ARCUST);
  ThisThreadPrintRun().InvoiceEmailSubject = "Your invoice";
  ASSERT_TRUE(CallProcedure("PrintARBillQZ"));
  // The recipient and the subject first, then where the mail went.
  ASSERT_EQ(user.messages.size(), 2u);
  EXPECT_EQ(user.messages[0].text.find("To: "), 0u) << user.messages[0].text;
  EXPECT_NE(user.messages[0].text.find("ap@baker.example>|Subject: Your invoice|"), std::string::npos)
      << user.messages[0].text;
  EXPECT_NE(user.messages[1].text.find("written to the outbox folder"), std::string::npos) << user.messages[1].text;
  std::vector<std::filesystem::path> mailed = filesIn(outbox);
  ASSERT_EQ(mailed.size(), 1u);
  std::ifstream in(mailed[0]);
  std::string message((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(message.find("ap@baker.example"), std::string::npos);
  EXPECT_NE(message.find("Your invoice"), std::string::npos);
}

// The customer of a one-customer run with an address and two contacts:
// the recipient window offers the three, and the run mails to whom it keeps.
class DesignedFormRecipients : public DesignedInvoiceFormTest {
protected:
  void SetUp() override {
    DesignedInvoiceFormTest::SetUp();
    if (HasFatalFailure()) return;
    CLEAR(ARINVPRT);
    ARIP.RecordID = 2;
    GET(ARINVPRT, ARIP.KEYRECORDID);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    DELETE(ARINVPRT);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLEAR(ARCUST);
    ARC.CustomerID = 1;
    GET(ARCUST, ARC.KEYCUSTOMERID);
    ARC.Email = "ap@baker.example";
    PUT(ARCUST);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    addContact(71, "Cal", "Doe", "cal@baker.example", "Owner");
    addContact(72, "Dee", "Fox", "dee@baker.example", "Clerk");
    useForm("billing.rpt", billingForm);
    ThisThreadPrintRun().InvoiceEmailSubject = "Your invoice";
    givenPdf = (pdfFolder / "run.pdf").string();
    givenSubject = "Your invoice";
  }

  static void addContact(ULONG id, const char* first, const char* last, const char* email, const char* title) {
    CLEAR(CONTACT);
    CON.CONTACTID = id;
    CON.CUSTOMERID = 1;
    CON.FirstName = first;
    CON.LastName = last;
    CON.EMAIL = email;
    CON.TITLE = title;
    ADD(CONTACT);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  // The addresses each mailed message names, message by message.
  std::vector<std::vector<std::string>> mailedAddresses() const {
    std::vector<std::vector<std::string>> messages;
    for (const std::filesystem::path& file : filesIn(outbox)) {
      std::string mail = testsupport::ReadWholeFile(file);
      std::vector<std::string> named;
      for (const char* address : {"ap@baker.example", "cal@baker.example", "dee@baker.example"})
        if (mail.find(address) != std::string::npos) named.push_back(address);
      messages.push_back(named);
    }
    std::sort(messages.begin(), messages.end());
    return messages;
  }
};

// Proceed keeps the customer's own address, chosen at opening; Cancel mails
// nothing, though the PDF is written.
TEST_F(DesignedFormRecipients, TheRecipientWindowDecidesWhoIsMailed) {
  user.previewAnswer = PreviewAnswer::Email;
  user.pressInWindow["Select Email Recipient(s)"] = "?PROCEED";
  ASSERT_TRUE(CallProcedure("PrintARBillQZ"));
  ASSERT_EQ(user.messages.size(), 2u);
  EXPECT_EQ(user.messages[0].caption, "Email Report");
  EXPECT_EQ(user.messages[0].text.find("To: Baker Supply <ap@baker.example>|Subject: Your invoice|"), 0u)
      << user.messages[0].text;
  EXPECT_NE(user.messages[1].text.find("written to the outbox folder"), std::string::npos) << user.messages[1].text;
  int recipientWindows = 0;
  for (const TraceRecord& window : shown.ofKind("window"))
    recipientWindows += window.toJson().find("Select Email Recipient(s)") != std::string::npos ? 1 : 0;
  EXPECT_EQ(recipientWindows, 1);
  EXPECT_EQ(mailedAddresses(), (std::vector<std::vector<std::string>>{{"ap@baker.example"}}));

  for (const std::filesystem::path& file : filesIn(outbox)) std::filesystem::remove(file);
  std::filesystem::remove(pdfFolder / "run.pdf");
  user.pressInWindow["Select Email Recipient(s)"] = "?CANCEL";
  user.messages.clear();
  ASSERT_TRUE(CallProcedure("PrintARBillQZ"));
  EXPECT_TRUE(user.messages.empty()) << "nothing to confirm";
  EXPECT_TRUE(filesIn(outbox).empty());
  EXPECT_TRUE(std::filesystem::exists(pdfFolder / "run.pdf"));
  EXPECT_EQ(EMAILME, 0);
}

// Two recipients kept go in one message, or in one each when the user asks
// for separate messages.
TEST_F(DesignedFormRecipients, SeparateMessagesGiveEachKeptRecipientItsOwn) {
  struct Case {
    const char* separate;
    std::vector<std::vector<std::string>> mailed;
  };
  const Case cases[] = {
      {"uncheck", {{"ap@baker.example", "dee@baker.example"}}},
      {"check", {{"ap@baker.example"}, {"dee@baker.example"}}},
  };
  for (const Case& c : cases) {
    for (const std::filesystem::path& file : filesIn(outbox)) std::filesystem::remove(file);
    testsupport::RecordedRun run = testsupport::RunRecorded("BillingFormOfGivenRun", 0, std::string(R"S(
preview email
window "Select Email Recipient(s)"
expect rows ?RECIPIENTLIST 3
expect row ?RECIPIENTLIST 1 "~Checkon.ico	Baker Supply	ap@baker.example	Main Contact"
expect row ?RECIPIENTLIST 3 "~Checkoff.ico	Dee Fox	dee@baker.example	Clerk"
select ?RECIPIENTLIST 3 column 1
)S") + c.separate +
                                                         " ?SEPARATEEMAILS\npress ?PROCEED\nexpect message \"To: \"\nanswer \"Send\"\n"
                                                         "expect message \"written to the outbox folder\"\nanswer 1\n");
    ASSERT_EQ(run.result.status, 0) << c.separate << run.result.failure;
    EXPECT_EQ(mailedAddresses(), c.mailed) << c.separate;
    for (const std::filesystem::path& file : filesIn(outbox))
      EXPECT_NE(testsupport::ReadWholeFile(file).find("Your invoice"), std::string::npos) << file;
  }
}

// "Generate PDF File" asks the PDF options: the name given there is the
// PDF's, and the PDF opens afterwards only when asked to; Cancel keeps the
// name and opens nothing; a blank name is refused. Mail writes the PDF
// without asking and never opens it.
TEST_F(DesignedInvoiceFormTest, ThePdfOptionsNameThePdfAndSayWhetherItOpens) {
  struct Case {
    const char* name;
    std::string script;
    const char* written;  // in the PDF folder
    bool opened;
  };
  const std::string other = (pdfFolder / "other.pdf").string();
  const Case cases[] = {
      {"renamed, not opened",
       "preview pdf\nwindow \"PDF Options\"\nexpect field ?PDFFILENAME \"" + SaveDialogStart((pdfFolder / "run.pdf").string()) +
           "\"\ntype ?PDFFILENAME \"" + other + "\"\nuncheck ?OPENAFTER\npress ?OK\n",
       "other.pdf", false},
      {"opened", "preview pdf\nwindow \"PDF Options\"\npress ?OK\n", "run.pdf", true},
      {"cancelled", "preview pdf\nwindow \"PDF Options\"\npress ?CANCEL\n", "run.pdf", false},
      {"blank name",
       "preview pdf\nwindow \"PDF Options\"\ntype ?PDFFILENAME \"\"\npress ?OK\nexpect message \"Enter the name "
       "of the PDF file.\"\nanswer 1\ntype ?PDFFILENAME \"" + other + "\"\npress ?OK\n",
       "other.pdf", true},
  };
  useForm("billing.rpt", billingForm);
  givenPdf = (pdfFolder / "run.pdf").string();
  SetDocumentOpenerDefault(DocumentOpenerKind::Record);
  for (const Case& c : cases) {
    for (const std::filesystem::path& file : filesIn(pdfFolder)) std::filesystem::remove(file);
    testsupport::RecordedRun run = testsupport::RunRecorded("BillingFormOfGivenRun", 0, c.script);
    ASSERT_EQ(run.result.status, 0) << c.name << run.result.failure;
    EXPECT_EQ(filesIn(pdfFolder), (std::vector<std::filesystem::path>{pdfFolder / c.written})) << c.name;
    EXPECT_EQ(run.of("open").size(), c.opened ? 1u : 0u) << c.name;
  }

  // Mail: no options, nothing opened.
  for (const std::filesystem::path& file : filesIn(pdfFolder)) std::filesystem::remove(file);
  testsupport::RecordedRun mailed = testsupport::RunRecorded(
      "BillingFormOfGivenRun", 0, "preview email\nexpect message \"more than one customer\"\nanswer 1\n");
  SetDocumentOpenerDefault(DocumentOpenerKind::System);
  ASSERT_EQ(mailed.result.status, 0) << mailed.result.failure;
  for (const std::string& window : mailed.of("window")) EXPECT_EQ(window.find("PDF Options"), std::string::npos);
  EXPECT_TRUE(mailed.of("open").empty());
  EXPECT_TRUE(std::filesystem::exists(pdfFolder / "run.pdf"));
}

// A form that asks for the printer shows the print dialog before its run:
// the copies typed there are the ones printed, and Cancel ends the call
// with nothing shown; a caller using the saved printer settings is not
// asked. A form that does not ask never shows the dialog.
TEST_F(DesignedInvoiceFormTest, APrintDialogFormAsksForTheCopiesBeforeItsRun) {
  struct Case {
    const char* name;
    bool asks;
    BYTE savedSettings;
    const char* script;
    std::vector<std::string> previews;  // each preview's answer and copies
    int printDialogs;
  };
  const Case cases[] = {
      {"three copies", true, 0, "window \"Print\"\ntype ?COPIES \"3\"\npress ?OK\npreview print\n",
       {"1 copies 3"}, 1},
      {"no copy, then one", true, 0,
       "window \"Print\"\ntype ?COPIES \"0\"\npress ?OK\nexpect message \"Print at least one copy.\"\nanswer 1\n"
       "type ?COPIES \"1\"\npress ?OK\npreview print\n",
       {"1 copies 1"}, 1},
      {"cancelled", true, 0, "window \"Print\"\npress ?CANCEL\n", {}, 1},
      {"saved settings", true, 1, "preview close\n", {"0"}, 0},
      {"no dialog asked", false, 0, "preview close\n", {"0"}, 0},
  };
  givenPdf = (pdfFolder / "run.pdf").string();
  for (const Case& c : cases) {
    useForm("billing.rpt", std::string(billingForm).insert(std::string(billingForm).find('\n') + 1,
                                                            c.asks ? "printdialog\n" : ""));
    FRB_USESAVEDDEVMODE = c.savedSettings;
    testsupport::RecordedRun run = testsupport::RunRecorded("BillingFormOfGivenRun", 0, c.script);
    FRB_USESAVEDDEVMODE = 0;
    ASSERT_EQ(run.result.status, 0) << c.name << run.result.failure;
    std::vector<std::string> previews;
    for (const std::string& line : run.of("preview")) {
      nlohmann::json preview = nlohmann::json::parse(line);
      std::string seen = std::to_string(int(preview["answer"]));
      if (preview.contains("copies")) seen += " copies " + std::to_string(int(preview["copies"]));
      previews.push_back(seen);
    }
    EXPECT_EQ(previews, c.previews) << c.name;
    int dialogs = 0;
    for (const std::string& window : run.of("window")) dialogs += window.find("FORMPRINTDIALOG") != std::string::npos;
    EXPECT_EQ(dialogs, c.printDialogs) << c.name;
  }
}

TEST_F(DesignedInvoiceFormTest, ZoomTwoBecomesAHundredForLaterReports) {
  useForm("billing.rpt", billingForm);
  GLO.PREVIEWZOOM = 2;
  ASSERT_TRUE(CallProcedure("PrintARBillQZ"));
  EXPECT_EQ(user.previews.size(), 1u);
  EXPECT_EQ(GLO.PREVIEWZOOM, 100);
}

// The labels of the windows the user was shown.
std::vector<std::string> windowLabels(const Recorder& shown) {
  std::vector<std::string> labels;
  for (const TraceRecord& record : shown.ofKind("window"))
    for (const auto& [name, value] : record.fields)
      if (name == "label") labels.push_back(std::get<std::string>(value));
  return labels;
}

// A designer open elsewhere: the call shows nothing and answers cancelled;
// once it closed, the same call opens the designer.
TEST_F(DesignedInvoiceFormTest, ASecondDesignerWaitsForTheFirstToClose) {
  useForm("trade.rpt", tradeForm);
  ASSERT_TRUE(ClaimFormDesigner());
  FRB_REPORTEDITACTION = 1;
  GLOBALRESPONSE = 0;
  ASSERT_TRUE(CallProcedure("PrintARInvQZ"));
  ReleaseFormDesigner();
  EXPECT_TRUE(windowLabels(shown).empty());
  EXPECT_EQ(GLOBALRESPONSE, 2);
  EXPECT_EQ(FRB_REPORTEDITACTION, 0);
  FRB_REPORTEDITACTION = 1;
  ASSERT_TRUE(CallProcedure("PrintARInvQZ"));
  EXPECT_EQ(windowLabels(shown), std::vector<std::string>{"FORMDESIGNER$WINDOW"});
  EXPECT_EQ(FormDesignerThread(), 0);
  // Closed without saving: nothing written, the form as it was.
  EXPECT_EQ(GLOBALRESPONSE, 2);
  EXPECT_TRUE(shown.ofKind("file").empty());
  EXPECT_TRUE(user.previews.empty());
}

}  // namespace
}  // namespace kv::testing
