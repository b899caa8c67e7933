// The order desk's user-designed forms: the field dictionaries the designer
// is given, which names each form binds, a run that prints only the
// signed-in user's print copy, and a form of another report type refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "orders/printing/OrderFormNames.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ORPDET.h"
#include "platform/dictionary/ORPHEAD.h"
#include "platform/dictionary/ORQPDET.h"
#include "platform/dictionary/ORQPHEAD.h"
#include "platform/expression/Bindings.h"
#include "platform/reportbuilder/FormCheck.h"
#include "platform/reportbuilder/FormFile.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "tests/support/PdfTestSupport.h"
#include "tests/frame/ReportFrameFixture.h"
#include "tests/support/DemoCompanyCopy.h"

namespace kv::testing {
namespace {

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Fixture for the four print-copy files and a forms folder. The tests fill both through addCopy
// and useForm, set UserID, and then run the print procedure by its name.
class DesignedOrderFormTest : public ReportFrameTest {
protected:
  // SetUp and TearDown both walk this list, so a file added here is created, opened and closed
  // without further change.
  static std::vector<File*> files() { return {&ORPHEAD, &ORPDET, &ORQPHEAD, &ORQPDET}; }

  void SetUp() override {
    ReportFrameTest::SetUp();
    for (File* f : files()) {
      CREATE(*f);
      OPEN(*f);
    }
    // Goes over every declared file, not just the four above, so a file that was already open gets
    // UseFile as well. Files that are closed are left alone.
    for (File* f : File::all())
      if (IsOpen(*f)) f->access().UseFile();
    // This is the folder useForm names as C:\FORMS\, so the two must change together.
    forms = root / "drives" / "c" / "forms";
    std::filesystem::create_directories(forms);
  }

  // The relation and access objects are killed before the files are closed, and the base fixture
  // is torn down last.
  void TearDown() override {
    for (File* f : File::all()) {
      f->relate().Kill();
      f->access().Kill();
    }
    // A loop rather than a single CLOSE, so that a file still open after one CLOSE is closed again
    // until IsOpen says no.
    for (File* f : files())
      while (IsOpen(*f)) CLOSE(*f);
    // These are globals that outlive the fixture; left set, the next test would start with this
    // one's form and user.
    FRB_REPORTSEARCHPATH = "";
    FRB_REPORTFILENAME = "";
    UserID = "";
    ReportFrameTest::TearDown();
  }

  // The temporary stream closes at the end of its statement, so the form is complete on disk
  // before a procedure reads it. A form of the same name is overwritten. The search path keeps its
  // trailing backslash because path and name are joined as they stand, as in
  // C:\FORMS\statement.rpt.
  void useForm(const std::string& name, const std::string& text) {
    std::ofstream(forms / name) << text;
    FRB_REPORTSEARCHPATH = "C:\\FORMS\\";
    FRB_REPORTFILENAME = name;
  }

  // Adds one header and one line that share record, user and order. The customer is always 101,
  // which the mail test relies on. A failed ASSERT here leaves only this function, and the calling
  // test goes on.
  static void addCopy(const char* user, ULONG record, ULONG order, const char* number, const char* item) {
    CLEAR(ORPHEAD);
    ORPH.RecordID = record;
    ORPH.UserID = user;
    ORPH.OrderID = order;
    ORPH.OrderNumber = number;
    ORPH.CustomerID = 101;
    ADD(ORPHEAD);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLEAR(ORPDET);
    ORPD.RecordID = record;
    ORPD.UserID = user;
    ORPD.OrderID = order;
    ORPD.ItemID = item;
    ADD(ORPDET);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  std::filesystem::path forms;
};

// The dictionaries list each form's files in its order with the captions
// and pictures the designer shows, the odd captions as they stand.
TEST_F(DesignedOrderFormTest, EachFormHandsTheDesignerItsDictionary) {
  // length is the size of the whole field tree text and bound the number of names in the list, so
  // a changed caption or an added field shows up even where no text is compared. The pick ticket
  // and packing slip share one name list; their lengths, 3207 and 3205, differ by 2 because the
  // first type name is two letters longer.
  struct Case {
    const char* type;
    FormNameList (*names)(OrderFormVariables&);
    std::size_t length;
    std::size_t bound;
    const char* begins;
  };
  const Case cases[] = {
      {"PrintSalesOrderQZ", SalesOrderFormNames, 5123, 143,
       "@ProcessedFiles|1|0|PrintSalesOrderQZ||'ORPHead'|2|-1|ORPHead||Notes|5|2|ORPH:Notes|@s255|"},
      {"PrintSOPickTicketQZ", FulfilmentFormNames, 3207, 91, "@ProcessedFiles|1|0|PrintSOPickTicketQZ||'ORPHead'|2|-1|"},
      {"PrintSOPackSlipQZ", FulfilmentFormNames, 3205, 91, "@ProcessedFiles|1|0|PrintSOPackSlipQZ||'ORPHead'|2|-1|"},
      {"PrintPriceQuoteQZ", PriceQuoteFormNames, 5059, 138,
       "@ProcessedFiles|1|0|PrintPriceQuoteQZ||'ORQPHead'|2|-1|ORQPHead||Notes|5|2|ORQPH:Notes|@s255|"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    OrderFormVariables variables;
    const FormNameList list = c.names(variables);
    const std::string tree = list.fieldTree(c.type);
    EXPECT_EQ(tree.size(), c.length);
    EXPECT_EQ(list.size(), c.bound);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(tree.rfind(c.begins, 0), 0u) << tree.substr(0, 120);
    EXPECT_TRUE(tree.ends_with("@Others|1|0| ||@Data|2|-1| ||Company Name|5|2|CompanyName|@s50|"
                               "Company Line 1|5|2|CompanyLine1|@s50|Company Line 2|5|2|CompanyLine2|@s50|"
                               "Company Line 3|5|2|CompanyLine3|@s50|Company Line 4|5|2|CompanyLine4|@s50|"
                               "User ID|5|2|UserID|@s3|"))
        << tree.substr(tree.size() - 300);
  }
  OrderFormVariables variables;
  const std::string order = SalesOrderFormNames(variables).fieldTree("PrintSalesOrderQZ");
  for (const char* entry : {"PON umber|5|2|ORPH:PONumber|@s20|", "YTDS ales|5|3|ARC:YTDSales|@n-21.2|",
                            "PYS ales|5|3|ARC:PYSales|@n-21.2|", "'ARCust'|3|-2|ARCust||", "'ORPDet'|4|-2|ORPDet||"}) {
    EXPECT_TRUE(contains(order, entry)) << entry;
  }
}

// The line marks are the pick ticket's and packing slip's; those forms see
// only the customer's name, address and contact fields.
TEST_F(DesignedOrderFormTest, EachFormBindsItsOwnNames) {
  struct Case {
    const char* type;
    const char* name;
    bool bound;
  };
  for (const Case& c : {Case{"PrintSalesOrderQZ", "ORPD:Subtotal", false}, Case{"PrintSOPickTicketQZ", "ORPD:Subtotal", true},
                        Case{"PrintSOPackSlipQZ", "ORPD:SuppressPrint", true}, Case{"PrintSOPickTicketQZ", "ARC:TaxCode", false},
                        Case{"PrintSOPackSlipQZ", "ARC:Contact", true}, Case{"PrintPriceQuoteQZ", "ORQPD:QuoteAmount", true},
                        Case{"PrintPriceQuoteQZ", "ORPH:OrderNumber", false}, Case{"PrintSalesOrderQZ", "ARC:UD10", true}}) {
    // ASSERT rather than EXPECT, because the binder is dereferenced below.
    const FormNameBinder* binder = FindFormType(c.type);
    ASSERT_NE(binder, nullptr) << c.type;
    // Fresh for each case, so a name bound by one form cannot be found under another:
    // ORPD:Subtotal must be there for the pick ticket and absent for the sales order.
    Bindings names;
    (*binder)(names);
    EXPECT_EQ(names.find(c.name) != nullptr, c.bound) << c.type << " " << c.name;
  }
}

// A form without a filter on the user prints the signed-in user's print
// copy only, never another user's.
TEST_F(DesignedOrderFormTest, AFormPrintsOnlyThisUsersPrintCopy) {
  // The two copies differ in user, record and order, and the form below has no filter, so leaving
  // out SO-1008 can only be the procedure's doing.
  addCopy("JLB", 1, 7, "SO-1007", "BOLT-7");
  addCopy("MKT", 2, 8, "SO-1008", "BOLT-8");
  UserID = "JLB";
  user.previewAnswer = PreviewAnswer::Pdf;
  useForm("order.rpt", R"FORM(type PrintSalesOrderQZ
name Order
band detail height=250
  expr 0,0,6000,250 "CLIP(ORPH:OrderNumber) & ' ' & CLIP(ORPD:ItemID) & ' for ' & CLIP(UserID)"
end
)FORM");
  ASSERT_TRUE(CallProcedure("PrintSalesOrderQZ"));
  std::string text;
  // Joins all pages, so the check that SO-1008 is absent covers the whole document.
  for (const std::string& page : pdftest::pageTexts((pdfFolder / "Sales Order.pdf").string())) text += page;
  EXPECT_TRUE(contains(text, "SO-1007 BOLT-7 for JLB")) << text;
  EXPECT_FALSE(contains(text, "SO-1008")) << text;
  EXPECT_EQ(GLOBALRESPONSE, 1);
}

// The mail never goes to the mail globals as an earlier run left them: the
// copy's one customer is offered, and only a confirmed recipient is mailed.
TEST_F(DesignedOrderFormTest, TheMailGoesOnlyToARecipientTheUserConfirms) {
  CLEAR(ARCUST);
  // Must equal the customer number addCopy stores, or the copy would not lead to this email
  // address.
  ARC.CustomerID = 101;
  ARC.CustomerName = "Baker Brothers";
  ARC.Email = "orders@baker.example";
  ADD(ARCUST);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  addCopy("JLB", 1, 7, "SO-1007", "BOLT-7");
  UserID = "JLB";
  useForm("order.rpt", "type PrintSalesOrderQZ\nname Order\nband detail height=250\n"
                       "  expr 0,0,6000,250 \"CLIP(ORPH:OrderNumber)\"\nend\n");
  user.previewAnswer = PreviewAnswer::Email;
  // The unconfirmed pass has to come first: the outbox is not emptied between passes, so it holds
  // 0 messages after the first and 1 after the second.
  for (bool confirmed : {false, true}) {
    SCOPED_TRACE(confirmed ? "confirmed" : "closed");
    // Set again in each pass, so both runs start with a stale recipient in the globals.
    MM.TOADDRESS = "someone@earlier.example";
    MM.TONAME = "Earlier Run";
    // Without an entry for the confirmation window nothing presses OK in it, which is the closed
    // case.
    user.pressInWindow.clear();
    if (confirmed) user.pressInWindow["Confirm Email Recipient"] = "?OK";
    useForm("order.rpt", "type PrintSalesOrderQZ\nname Order\nband detail height=250\n"
                         "  expr 0,0,6000,250 \"CLIP(ORPH:OrderNumber)\"\nend\n");
    ASSERT_TRUE(CallProcedure("PrintSalesOrderQZ"));
    EXPECT_TRUE(std::filesystem::exists(pdfFolder / "Sales Order.pdf"));
    const std::vector<std::filesystem::path> mailed = filesIn(outbox);
    // Also guards mailed[0] below, which is read only in the confirmed pass.
    ASSERT_EQ(mailed.size(), confirmed ? 1u : 0u);
    if (!confirmed) continue;
    std::ifstream in(mailed[0]);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string message((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(contains(message, "orders@baker.example")) << message;
    EXPECT_FALSE(contains(message, "earlier.example")) << message;
  }
}

TEST_F(DesignedOrderFormTest, AStatementFormIsRefusedAsAnOrderForm) {
  // With a copy on file for this user, the refusal cannot be mistaken for having nothing to print.
  addCopy("JLB", 1, 7, "SO-1007", "BOLT-7");
  UserID = "JLB";
  useForm("statement.rpt", "type PrintARStatementQZ\nname Statement\nband detail height=250\n  text 0,0,2000,250 \"row\"\nend\n");
  // The call returns true even though the form is refused; the refusal shows in the message, in
  // GLOBALRESPONSE 2 instead of the 1 of a finished print, and in the absence of a preview.
  ASSERT_TRUE(CallProcedure("PrintSalesOrderQZ"));
  ASSERT_EQ(user.messages.size(), 1u);
  EXPECT_EQ(user.messages[0].text, "C:\\FORMS\\statement.rpt File contain report of type \"PrintARStatementQZ\". "
                                   "Required report type: \"PrintSalesOrderQZ\"!");
  EXPECT_EQ(user.messages[0].caption, "Different report type");
  EXPECT_EQ(GLOBALRESPONSE, 2);
  EXPECT_TRUE(user.previews.empty());
}

// The demo company's own sales order and pick ticket forms use only names
// their procedures bind.
TEST(DemoOrderForms, EveryNameTheFormsUseIsBound) {
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "demo-order-forms";
  std::filesystem::remove_all(folder);
  kv::testsupport::CopyDemoCompany(folder.string());
  for (const char* file : {"QuilletSalesOrder.rpt", "QuilletPickTicket.rpt"}) {
    // New streams for each file, so a failure shows only that form's output.
    std::ostringstream out, err;
    EXPECT_EQ(RunFormCheck({"check", (folder / "forms" / file).string()}, out, err), 0)
        << file << "\n" << out.str() << err.str();
  }
  std::filesystem::remove_all(folder);
}

// Every form the demo company keeps prints its flowing bands (the lines)
// in an area of the page below its page header and above its page footer,
// never over its own letterhead.
TEST(DemoOrderForms, TheLinesPrintBelowTheLetterheadOfEveryDemoForm) {
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "demo-form-areas";
  // A failed ASSERT below returns before the last remove_all, so a folder left by such a run is
  // cleared here first.
  std::filesystem::remove_all(folder);
  kv::testsupport::CopyDemoCompany(folder.string());
  int forms = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder / "forms")) {
    if (entry.path().extension() != ".rpt") continue;
    ++forms;
    SCOPED_TRACE(entry.path().filename().string());
    const FormDefinition form = LoadFormFile(entry.path().string());
    for (const FormBand& band : form.bands) {
      if (band.kind != FormBandKind::PageHeader && band.kind != FormBandKind::PageFooter) continue;
      // Reached only when the form has a page header or footer; a form with neither needs no area.
      ASSERT_TRUE(form.areaY.has_value()) << "no area for the lines beside a page band";
      // Positions grow down the page. A header at 0 with height 1500 needs an area starting at
      // 1500 or lower down, and a footer at 14000 needs the area to end at 14000 or higher up;
      // touching is allowed.
      if (band.kind == FormBandKind::PageHeader) EXPECT_GE(*form.areaY, band.y + band.height);
      else EXPECT_LE(*form.areaY + *form.areaHeight, band.y);
    }
  }
  // Keeps the test from passing on an empty folder, where the loop would check nothing.
  EXPECT_GE(forms, 2);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace kv::testing
