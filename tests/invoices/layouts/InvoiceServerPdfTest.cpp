// The print driver on a batch 35 of form "13006C" in the demo company (a
// trade invoice, a progress billing of job 100800 and a retention billing
// of job 100900), run with the korvane program: from the tagged batch through the fill and the two layouts to
// the PDF files the user asked for, read back with pdfinfo and pdftotext;
// and one invoice of it mailed to its customer through the mail outbox.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/runtime/DateTime.h"
#include "tests/invoices/entry/InvoiceFormFixture.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/kits/MailSettings.h"
#include "platform/reportengine/ReportMailer.h"
#include "tests/support/MailServerFixture.h"
#include "tests/support/PdfTestSupport.h"

namespace kv::testing {
namespace InvoiceServerPdfTestInternal {

using pdftest::pageCount;
using pdftest::pageSize;
using pdftest::pageTexts;

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A line of pdftotext's layout text with its runs of blanks made one.
std::string squeezed(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == ' ' && !out.empty() && out.back() == ' ') continue;
    out += c;
  }
  return out;
}

Decimal amount(const char* text) { return *Decimal::parse(text); }

class InvoiceServerPdf : public InvoiceFormTest {
protected:
  static constexpr USHORT Batch = 35;
  static constexpr ULONG TradeID = 3501, ProgressID = 3502, RetentionID = 3503;

  void SetUp() override {
    InvoiceFormTest::SetUp();
    if (HasFatalFailure()) return;
    open(ARBATCH);
    CLEAR(ARBATCH);
    ARB.BatchID = Batch;
    ARB.SortID = Batch;
    ARB.UserID = "ADM";
    ARB.Description = "Form 13006C invoices";
    ARB.DEFAULTINVOICETYPE = "T";
    ARB.InvoiceFormat = "13006C";
    ARB.ARAccount = "1200-00";
    ADD(ARBATCH);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    close(ARBATCH);
    addLines(TradeID, 350001, {{"Pump control relay", "2", "50.00", 1}, {"Service labour (hours)", "1", "20.00", 0}});
    open(ARINVB);
    startInvoice(TradeID, 1, 0);
    ARIB.TAXRATE1 = 6.25;
    ARIB.TAX1 = amount("6.25");
    ARIB.TaxRate2 = 1.0;
    ARIB.Tax2 = amount("1.00");
    ARIB.TaxRate3 = 0.75;
    ARIB.Tax3 = amount("0.75");
    ARIB.FREIGHT = amount("10.00");
    ARIB.PRETAXAMOUNT = amount("120.00");
    ARIB.AMOUNT = amount("138.00");
    ARIB.TAXABLE = 1;
    ARIB.Description = "Pump controls, Oak Park";
    ADD(ARINVB);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    // Job 100800: 100,000.00 contract, 40,000.00 billed before; 55 % now.
    startInvoice(ProgressID, 9, 2);
    ARIB.JobID = "100800";
    ARIB.PERCENTBILLED = 55;
    ARIB.AMOUNT = amount("15000.00");
    ARIB.PRETAXAMOUNT = amount("15000.00");
    ARIB.RETENTIONRATE = 10;
    ARIB.RETENTION = amount("1500.00");
    ADD(ARINVB);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    startInvoice(RetentionID, 9, 3);
    ARIB.JobID = "100900";
    ARIB.AMOUNT = amount("5000.00");
    ARIB.PRETAXAMOUNT = amount("5000.00");
    ADD(ARINVB);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    close(ARINVB);
  }

  static void startInvoice(ULONG id, ULONG customer, BYTE type) {
    CLEAR(ARINVB);
    ARIB.InvoiceID = id;
    ARIB.BatchNo = std::to_string(Batch);
    ARIB.CustomerID = customer;
    ARIB.SHIPTOTYPE = "None";
    ARIB.Terms = "Net 30";
    ARIB.TYPE = type;
    ARIB.INVOICEDATE = DATE(1, 13, 2026);
    ARIB.DUEDATE = DATE(2, 12, 2026);
    ARIB.DueDays = 30;
    ARIB.IncomeAccount = "4100-00";
    ARIB.CheckingAccount = "1000-00";
    ARIB.ARAccount = "1200-00";
  }

  FormRun runServer(const std::string& script) {
    std::filesystem::path file = root / "server-script.txt";
    std::ofstream(file) << script;
    std::filesystem::path trace = root / "server-trace.jsonl";
    FormRun r = korvane({"run", "ARINVOICESERVER", "--data", data.string(), "--user", "ADM", "--today",
                         "2026-01-15", "--script", file.string(), "--trace", trace.string()},
                        {{"KORVANE_MAIL_OUTBOX", (root / "outbox").string()}});
    r.trace = kv::testsupport::ReadWholeFile(trace);
    return r;
  }

  // The steps that answer the mail's confirmation with Send and read where
  // the message went: the outbox folder of the test.
  std::string sentToOutbox() const {
    return "expect message \"To: \"\nanswer 1\nexpect message \"written to the outbox folder|" +
           (root / "outbox").string() + "|for your mail program\"\nanswer 1\n";
  }

  // ADM sends through the mail server on 127.0.0.1 at `port`.
  void mailThroughServer(int port) {
    open(USERFILE);
    CLEAR(USERFILE);
    USR.USERID = "ADM";
    GET(USERFILE, USR.KEYUSERID);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    USR.EMAILSERVERTYPE = "SMTP";
    USR.EMAILSERVER = "127.0.0.1";
    USR.EMAILPORT = static_cast<USHORT>(port);
    USR.EMAILADDRESS = "dana@firm.com";
    USR.EMAILTLS = 0;
    USR.EMAILSSL = 0;
    PUT(USERFILE);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    close(USERFILE);
  }

  std::vector<std::filesystem::path> outbox() const {
    std::vector<std::filesystem::path> mails;
    if (!std::filesystem::exists(root / "outbox")) return mails;
    for (const auto& entry : std::filesystem::directory_iterator(root / "outbox")) mails.push_back(entry.path());
    return mails;
  }
};

TEST_F(InvoiceServerPdf, ABatchOnForm13006CPrintsItsInvoiceAndBillingsIntoThePdfsAsked) {
  std::filesystem::path trade = root / "trade.pdf";
  std::filesystem::path billing = root / "billing.pdf";
  FormRun r = runServer("global TAGQUE \"35\"\nglobal GLO:PRINTPREVIEW \"1\"\n"
                        "preview pdf\nfile \"" + trade.string() + "\"\nanswer 2\n"
                        "preview pdf\nfile \"" + billing.string() + "\"\nanswer 2\n");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;

  // The company prints two labelled copies of each.
  ASSERT_TRUE(std::filesystem::exists(trade)) << r.trace;
  EXPECT_EQ(pageCount(trade.string()), 2);
  EXPECT_EQ(pageSize(trade.string(), 1), "612 x 792");
  std::vector<std::string> tradePages = pageTexts(trade.string());
  ASSERT_EQ(tradePages.size(), 2u);
  std::string first = squeezed(tradePages[0]);
  for (const char* shown : {"PAGE: 1 of 1", "SUBTOTAL: 120.00", "TAX (8.0000%): 8.00", "FREIGHT: 10.00",
                            "TOTAL: $138.00", "Pump control relay T 50.00 100.00", "Customer Copy",
                            "Redstone Builders Supply"}) {
    EXPECT_TRUE(contains(first, shown)) << shown << "\n" << first;
  }
  EXPECT_FALSE(contains(first, "?PP?"));
  EXPECT_TRUE(contains(squeezed(tradePages[1]), "Office Copy"));

  ASSERT_TRUE(std::filesystem::exists(billing)) << r.trace;
  std::vector<std::string> billingPages = pageTexts(billing.string());
  ASSERT_EQ(billingPages.size(), 4u);
  std::string progress = squeezed(billingPages[0]);
  for (const char* shown : {"Change Orders: $5,000.00", "$55,000.00", "Less: Retainage: $1,500.00",
                            "Amount Due This Request: $13,500.00"}) {
    EXPECT_TRUE(contains(progress, shown)) << shown << "\n" << progress;
  }
  std::string retention = squeezed(billingPages[2]);
  EXPECT_TRUE(contains(retention, "Retainage Now Due: $5,000.00")) << retention;
  EXPECT_FALSE(contains(retention, "Amount Due This Request:"));

  // The run's print rows are gone, and nothing was mailed.
  EXPECT_TRUE(dump("ARINVPRT").empty());
  EXPECT_TRUE(dump("ARDETPRT").empty());
  EXPECT_TRUE(outbox().empty());
}

// One unposted invoice asked for by its ID + 0.9 and mailed from the
// previewer: its PDF, both copies, goes to the customer's one address.
TEST_F(InvoiceServerPdf, OneInvoiceMailedFromThePreviewGoesToItsCustomer) {
  // The demo customer has contacts too: once the mail is asked for, the
  // recipient window offers them with the customer's own address chosen,
  // and Proceed keeps that one.
  FormRun r = runServer(
      "global GLO:PRINTPREVIEW \"1\"\nglobal DECIMALVARIABLE \"3501.9\"\npreview email\nwindow \"Select Email Recipient(s)\"\n"
      "expect rows ?RECIPIENTLIST 4\npress ?PROCEED\n" + sentToOutbox());
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  std::vector<std::filesystem::path> mails = outbox();
  ASSERT_EQ(mails.size(), 1u) << r.trace;
  std::string mail = kv::testsupport::ReadWholeFile(mails[0]);
  EXPECT_TRUE(contains(mail, "ray@abbottmech.com"));
  EXPECT_FALSE(contains(mail, "rkessler@"));
  EXPECT_TRUE(contains(mail, "Invoice from Redstone Builders Supply")) << mail.substr(0, 600);
  EXPECT_TRUE(contains(mail, "filename=\"Invoice  from Redstone Builders Supply.pdf\"")) << mail.substr(0, 600);
}

// Every recipient the user keeps gets the one message with the invoice.
TEST_F(InvoiceServerPdf, OneInvoiceMailedToTwoChosenRecipientsReachesBoth) {
  FormRun r = runServer(
      "global GLO:PRINTPREVIEW \"1\"\nglobal DECIMALVARIABLE \"3501.9\"\npreview email\nwindow \"Select Email Recipient(s)\"\n"
      "select ?RECIPIENTLIST 2 column 1\npress ?PROCEED\n" + sentToOutbox());
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  std::vector<std::filesystem::path> mails = outbox();
  ASSERT_EQ(mails.size(), 1u) << r.trace;
  std::string mail = kv::testsupport::ReadWholeFile(mails[0]);
  EXPECT_TRUE(contains(mail, "ray@abbottmech.com")) << mail.substr(0, 600);
  EXPECT_TRUE(contains(mail, "rkessler@korvane-demo.invalid")) << mail.substr(0, 600);
  EXPECT_FALSE(contains(mail, "ohaddad@")) << mail.substr(0, 600);
}

// "Send separate message to each recipient": each recipient kept gets a
// message of its own, with the whole invoice, and sees no other address.
TEST_F(InvoiceServerPdf, SeparateMessagesGiveEachChosenRecipientItsOwn) {
  FormRun r = runServer(
      "global GLO:PRINTPREVIEW \"1\"\nglobal DECIMALVARIABLE \"3501.9\"\npreview email\nwindow \"Select Email Recipient(s)\"\n"
      "select ?RECIPIENTLIST 2 column 1\ncheck ?SEPARATEEMAILS\npress ?PROCEED\n" + sentToOutbox());
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  std::vector<std::filesystem::path> mails = outbox();
  ASSERT_EQ(mails.size(), 2u) << r.trace;
  std::vector<std::string> reached;
  for (const std::filesystem::path& file : mails) {
    std::string mail = kv::testsupport::ReadWholeFile(file);
    bool ray = contains(mail, "ray@abbottmech.com");
    bool kessler = contains(mail, "rkessler@korvane-demo.invalid");
    EXPECT_NE(ray, kessler) << mail.substr(0, 600);
    reached.push_back(ray ? "ray" : "kessler");
    EXPECT_FALSE(contains(mail, "ohaddad@")) << mail.substr(0, 600);
    EXPECT_TRUE(contains(mail, "filename=\"Invoice  from Redstone Builders Supply.pdf\"")) << mail.substr(0, 600);
  }
  std::sort(reached.begin(), reached.end());
  EXPECT_EQ(reached, (std::vector<std::string>{"kessler", "ray"}));
}

// Through the user's mail server: the confirmation names the recipient
// and the subject before anything is sent, and the message afterwards says
// the mail went through that server.
TEST_F(InvoiceServerPdf, AnInvoiceMailedThroughTheUsersServerIsShownBeforeAndToldAfter) {
  testsupport::MailServer server(root / "mail", "plain");
  ASSERT_TRUE(server.running());
  mailThroughServer(server.port());
  // As the program does when it starts the library.
  InstallSmtpReportMailer();
  FormRun r = runServer(
      "global GLO:PRINTPREVIEW \"1\"\nglobal DECIMALVARIABLE \"3501.9\"\npreview email\nwindow \"Select Email Recipient(s)\"\n"
      "press ?PROCEED\n"
      "expect message \"To: Ray Abbott <ray@abbottmech.com>|Subject: Invoice from Redstone Builders Supply|Attached: \"\n"
      "answer \"Send\"\n"
      "expect message \"E-mailed to Ray Abbott <ray@abbottmech.com>|through your mail server 127.0.0.1.\"\nanswer 1\n");
  SetMailSender({});
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  std::vector<nlohmann::json> got = server.messages();
  ASSERT_EQ(got.size(), 1u) << r.trace;
  EXPECT_EQ(got[0]["subject"], "Invoice from Redstone Builders Supply");
  EXPECT_TRUE(outbox().empty());
}

// Cancel at the confirmation sends nothing and tells nothing more.
TEST_F(InvoiceServerPdf, AMailCancelledAtItsConfirmationSendsNothing) {
  FormRun r = runServer(
      "global GLO:PRINTPREVIEW \"1\"\nglobal DECIMALVARIABLE \"3501.9\"\npreview email\nwindow \"Select Email Recipient(s)\"\n"
      "press ?PROCEED\nexpect message \"Send this e-mail now?\"\nanswer \"Cancel\"\n");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  EXPECT_TRUE(outbox().empty());
  EXPECT_EQ(r.trace.find("Email Report\",\"text\":\"E-mailed"), std::string::npos);
  EXPECT_EQ(r.trace.find("outbox folder"), std::string::npos) << r.trace;
}

}  // namespace InvoiceServerPdfTestInternal
}  // namespace kv::testing
