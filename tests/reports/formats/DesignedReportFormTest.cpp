// The user-designed statement, aging, customer, job-status and receipt
// forms: the refusal of another procedure's form, the names and field trees
// they offer, the statement run over the signed-in user's work rows only
// (one page per customer for the e-mail run to cut), each form's rows and
// PDF, and the designer call that the next call does not repeat.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETAIL.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/dictionary/ARSPCUST.h"
#include "platform/dictionary/ARSPINV.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/expression/Bindings.h"
#include "platform/reportbuilder/FormCheck.h"
#include "platform/reportbuilder/FormDesigner.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "reports/statements/DesignedReportNames.h"
#include "reports/statements/StatementRun.h"
#include "tests/support/PdfTestSupport.h"
#include "tests/frame/ReportFrameFixture.h"
#include "tests/support/FigureChecks.h"
#include "tests/support/Money.h"

namespace kv::testing {
namespace {

using testsupport::money;

// Printing tests write a form as text into a folder named by the report globals, add a few records
// and call the print procedure by name, then judge it by the messages, previews, PDF text, mail
// and globals it leaves. Records and form must therefore be in place before CallProcedure. The
// field-tree tests print nothing and inspect the name lists directly. Much of the state is global
// and outlasts a call, so tests that loop over cases clear the messages and write the form again
// for each one.
std::string oneLineForm(const std::string& type) {
  return "type " + type + "\nname " + type + " form\nband detail height=250\n  text 0,0,2000,250 \"row\"\nend\n";
}

// One page per customer: the account number heads it.
const char* statementForm = R"FORM(type PrintARStatementQZ
name Statement
band pageheader at=500,500,7500,600
  expr 0,0,6000,250 "CLIP(CompanyName) & ' for ' & CLIP(UserID)"
end
band breakheader height=400 on="ARSC:RecordID"
  expr 0,0,3000,250 "'Account ' & ARSC:CustomerID"
  field 3000,0,3000,250 ARSC:CustomerName "@s30"
end
band detail height=250
  field 0,0,2000,250 ARSI:InvoiceNo "@s15"
  field 2000,0,3000,250 JCH:JobName "@s30"
end
band breakfooter height=300 on="ARSC:RecordID" newpage
  text 0,0,2000,250 "Total due"
  field 5000,0,2000,250 ARSC:GrandTotal "@n-14.2" right
end
)FORM";

class DesignedReportFormTest : public ReportFrameTest {
protected:
  // SetUp creates and opens these files and TearDown closes them. A test that adds records to a
  // further file has to have it opened some other way.
  static std::vector<File*> files() { return {&ARSPCUST, &ARSPINV, &JCHEADER, &ARINV, &ARDETAIL, &ARRCPT, &ARINVREC}; }

  // The base fixture is set up first here and torn down last in TearDown, so its own state
  // surrounds everything this class adds.
  void SetUp() override {
    ReportFrameTest::SetUp();
    for (File* f : files()) {
      // CREATE makes the file empty before OPEN, so a test finds just the rows it adds itself.
      CREATE(*f);
      OPEN(*f);
    }
    // The procedures open and close their files through the managers; the
    // test's own opening counts there too.
    for (File* f : File::all())
      if (IsOpen(*f)) f->access().UseFile();
    // useForm writes through this host path but gives the procedure the drive-letter path. Both
    // must lead to the same folder, although they differ in case.
    forms = root / "drives" / "c" / "forms";  // "C:\\FORMS"
    std::filesystem::create_directories(forms);
    StatementEmailRun = 0;
    StatementCompanyName = "Larchmont Supply";
    // DATE takes month, day and year, so this is 15 March 2026.
    StatementPrintDate = DATE(3, 15, 2026);
    StatementProcess = "U";
    CompanyName = "Larchmont";
  }

  void TearDown() override {
    // The managers let go of the files before the direct closing below, mirroring SetUp, where the
    // files were opened first and counted in the managers afterwards.
    for (File* f : File::all()) {
      f->relate().Kill();
      f->access().Kill();
    }
    // CLOSE is repeated for as long as the file reports itself open, so the clean-up does not
    // depend on how many openings a test left behind.
    for (File* f : files())
      while (IsOpen(*f)) CLOSE(*f);
    // These globals outlive the fixture. A form name or edit switch left set would steer the next
    // test's call.
    FRB_REPORTSEARCHPATH = "";
    FRB_REPORTFILENAME = "";
    FRB_REPORTEDITACTION = 0;
    StatementEmailRun = 0;
    StatementCompanyName = "";
    StatementPrintDate = 0;
    ReportFrameTest::TearDown();
  }

  void useForm(const std::string& name, const std::string& text) {
    // The stream is a temporary, so the file is flushed and closed when this statement ends,
    // before a procedure can read it. A form of the same name is overwritten, which the looping
    // tests rely on.
    std::ofstream(forms / name) << text;
    FRB_REPORTSEARCHPATH = "C:\\FORMS";
    FRB_REPORTFILENAME = name;
  }

  static void addWorkRow(const char* user, ULONG record, ULONG customer, const char* name, const char* total) {
    // CLEAR empties the record buffer first; without it, fields not set below would carry over
    // from the row added before.
    CLEAR(ARSPCUST);
    ARSC.UserID = user;
    ARSC.RecordID = record;
    ARSC.CustomerID = customer;
    ARSC.CustomerName = name;
    ARSC.GrandTotal = money(total);
    ADD(ARSPCUST);
    // A failed assertion returns from this helper only. The calling test runs on, with the failure
    // recorded.
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  static void addWorkLine(const char* user, ULONG record, ULONG customer, const char* invoiceNo, const char* job) {
    CLEAR(ARSPINV);
    ARSI.UserID = user;
    ARSI.RecordID = record;
    ARSI.CustomerID = customer;
    ARSI.DetailType = "ID";
    ARSI.InvoiceNo = invoiceNo;
    ARSI.JobID = job;
    ADD(ARSPINV);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  static void addJob(ULONG record, const char* id, const char* name) {
    CLEAR(JCHEADER);
    JCH.RecordID = record;
    JCH.JobID = id;
    JCH.JobName = name;
    ADD(JCHEADER);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  // Three customers of this user's run and one of another user's.
  void addStatementRun() {
    // The statement form takes its names from the work rows, which carry their own customer
    // numbers 101, 202 and 303. These ARCUST records serve the forms that read the customer file,
    // such as the customer list.
    addCustomers({{"Baker Supply", 0}, {"Avery Roofing", 0}, {"Cole Masonry", 0}});
    addJob(1, "J-7", "Harbor Bridge");
    addWorkRow("ABC", 1, 101, "Baker Supply", "120.00");
    addWorkRow("ABC", 2, 202, "Avery Roofing", "75.50");
    addWorkRow("ABC", 3, 303, "Cole Masonry", "9.00");
    // Has the same record number as ABC's first row, so only the user ID keeps the two runs apart.
    addWorkRow("XYZ", 1, 909, "Other Run Customer", "1.00");
    addWorkLine("ABC", 1, 101, "INV-1011", "");
    // The one line with a job. The other lines leave it blank and must still print, so a missing
    // job may not drop an invoice.
    addWorkLine("ABC", 2, 202, "INV-2021", "J-7");
    addWorkLine("ABC", 3, 202, "INV-2022", "");
    addWorkLine("ABC", 4, 303, "INV-3031", "");
    // Names customer 202, who is in ABC's run too. A join on the customer number alone would bring
    // INV-9999 onto Avery Roofing's page.
    addWorkLine("XYZ", 1, 202, "INV-9999", "");
  }

  // Joins the pages without a separator, so a search tells that a text was printed but not where.
  // Tests that care about the page call pageTexts themselves.
  std::string pdfText(const std::string& file) {
    std::string text;
    for (const std::string& page : pdftest::pageTexts((pdfFolder / file).string())) text += page;
    return text;
  }

  std::filesystem::path forms;
};

TEST_F(DesignedReportFormTest, AFormOfAnotherProcedureIsRefusedAndNothingPrints) {
  struct Case {
    const char* procedure;
    const char* formType;
  } cases[] = {
      {"PrintARStatementQZ", "PrintARCustQZ"},
      {"PrintARJobStatQZ", "PrintARAgingQZ"},
      {"PrintARAgingQZ", "PrintARCustQZ"},
  };
  addStatementRun();
  // Asks for a PDF, so that a form which got past the type check would leave a file. Without this
  // the empty folder at the end would prove little.
  user.previewAnswer = PreviewAnswer::Pdf;
  for (const Case& c : cases) {
    useForm("other.rpt", oneLineForm(c.formType));
    user.messages.clear();
    // Reset before each call, so that the 2 expected below was set by this refusal and not by the
    // one before.
    GLOBALRESPONSE = 0;
    ASSERT_TRUE(CallProcedure(c.procedure));
    ASSERT_EQ(user.messages.size(), 1u) << c.procedure;
    // The path in the message is the search path, a backslash and the file name, in drive-letter
    // spelling. The type found comes first and the type required second.
    EXPECT_EQ(user.messages[0].text, std::string("C:\\FORMS\\other.rpt File contain report of type \"") + c.formType +
                                         "\". Required report type: \"" + c.procedure + "\"!");
    EXPECT_EQ(user.messages[0].caption, "Different report type");
    EXPECT_EQ(GLOBALRESPONSE, 2) << c.procedure;
  }
  EXPECT_TRUE(user.previews.empty());
  EXPECT_TRUE(filesIn(pdfFolder).empty());
}

// Each form's field tree lists its files in the tree's order with the
// number of fields the form may use; every listed name is bound, and no
// field of the user record is.
TEST_F(DesignedReportFormTest, EachFormBindsExactlyTheNamesItsTreeLists) {
  struct Node {
    std::string caption;
    int kind, level, fields;
  };
  struct Case {
    const char* type;
    // The sum of the nodes' field counts: for the statement 75 + 58 + 1 + 0 + 8 = 142. A field
    // added to a list changes its node's count and this total.
    std::size_t bound;
    std::vector<Node> nodes;
  };
  const Case cases[] = {
      {"PrintARStatementQZ",
       142,
       {{"'ARSPCust'", 2, -1, 75}, {"'ARSPInv'", 4, -2, 58}, {"'JCHeader'", 3, -3, 1}, {"@Others", 1, 0, 0},
        {"@Data", 2, -1, 8}}},
      {"PrintARAgingQZ",
       164,
       {{"'ARInv'", 2, -1, 79}, {"'ARDetail'", 4, -2, 24}, {"'ARCust'", 3, -2, 60}, {"@Others", 1, 0, 0},
        {"@Data", 2, -1, 1}}},
      {"PrintARCustQZ", 61, {{"'ARCust'", 2, -1, 60}, {"@Others", 1, 0, 0}, {"@Data", 2, -1, 1}}},
      {"PrintARJobStatQZ",
       297,
       {{"'ARInv'", 2, -1, 79}, {"'ARCust'", 3, -2, 60}, {"'JCHeader'", 3, -2, 157}, {"@Others", 1, 0, 0},
        {"@Data", 2, -1, 1}}},
      {"PrintARRcptQZ",
       172,
       {{"'ARRcpt'", 2, -1, 19}, {"'ARInvRec'", 4, -2, 13}, {"'ARInv'", 3, -3, 79}, {"'ARCust'", 3, -2, 60},
        {"@Others", 1, 0, 0}, {"@Data", 2, -1, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // Names and tree come by two routes: the binder found under the type fills the bindings, while
    // the matching list function builds the tree. The loop below holds them together by looking up
    // each listed name in the bindings.
    const FormNameBinder* binder = FindFormType(c.type);
    ASSERT_NE(binder, nullptr);
    Bindings names;
    (*binder)(names);
    std::string tree;
    CompanyFormVariables company;
    StatementFormVariables statement;
    std::string type = c.type;
    // The statement takes its own variables type and the other four share the company's. This
    // shows under @Data, with eight fields for the statement and one for each of the others.
    if (type == "PrintARStatementQZ") tree = StatementFormNames(statement).fieldTree(type);
    else if (type == "PrintARAgingQZ") tree = AgingFormNames(company).fieldTree(type);
    else if (type == "PrintARCustQZ") tree = CustomerFormNames(company).fieldTree(type);
    else if (type == "PrintARJobStatQZ") tree = JobStatusFormNames(company).fieldTree(type);
    else tree = ReceiptFormNames(company).fieldTree(type);
    std::vector<FieldTreeEntry> entries = ParseFieldTree(tree);
    ASSERT_FALSE(entries.empty());
    // The first entry is the root, which carries the procedure name. The loop below starts after
    // it, so the root is not among the expected nodes.
    EXPECT_EQ(entries[0].caption, "@ProcessedFiles");
    EXPECT_EQ(entries[0].name, c.type);
    std::vector<Node> nodes;
    std::size_t listed = 0;
    for (std::size_t i = 1; i < entries.size(); ++i) {
      const FieldTreeEntry& e = entries[i];
      // Kind 5 is a field; any other kind opens a new node, and the fields that follow are counted
      // to it. A field directly after the root would leave nodes.back() without a node to refer
      // to.
      if (e.kind != 5) {
        nodes.push_back({e.caption, e.kind, e.level, 0});
        continue;
      }
      ++listed;
      ++nodes.back().fields;
      // File nodes have negative levels, and their fields stand one deeper as positive numbers: -1
      // gives 2 and -3 gives 4. Below a node at level 0 a field would stand at 2.
      EXPECT_EQ(e.level, nodes.back().level < 0 ? -nodes.back().level + 1 : 2) << e.name;
      EXPECT_NE(names.find(e.name), nullptr) << e.name << " is listed but not bound";
    }
    // Must be fatal, since the loop below indexes both vectors by the same number.
    ASSERT_EQ(nodes.size(), c.nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      EXPECT_EQ(nodes[i].caption, c.nodes[i].caption);
      EXPECT_EQ(nodes[i].kind, c.nodes[i].kind) << nodes[i].caption;
      EXPECT_EQ(nodes[i].level, c.nodes[i].level) << nodes[i].caption;
      EXPECT_EQ(nodes[i].fields, c.nodes[i].fields) << nodes[i].caption;
    }
    EXPECT_EQ(listed, c.bound);
    for (const char* userField : {"USR:USERID", "USR:EMAILMESSAGE", "USR:Password", "USR:EmailPassword"})
      EXPECT_EQ(names.find(userField), nullptr) << userField;
  }
}

TEST_F(DesignedReportFormTest, TheStatementTreeBeginsAndEndsAsTheDesignerExpects) {
  StatementFormVariables variables;
  FormNameList list = StatementFormNames(variables);
  std::string tree = list.fieldTree("PrintARStatementQZ");
  // An entry is five values, each ended by a bar: caption, kind, level, name and picture. A node
  // has no picture, which gives the two bars in a row after its name.
  EXPECT_TRUE(tree.starts_with("@ProcessedFiles|1|0|PrintARStatementQZ||'ARSPCust'|2|-1|ARSPCust||"
                               "Record ID|5|2|ARSC:RecordID|@n13|"))
      << tree.substr(0, 200);
  EXPECT_TRUE(tree.ends_with("Statement Print Date|5|2|StatementPrintDate|@d1b|")) << tree.substr(tree.size() - 200);
  EXPECT_EQ(list.size(), 142u);
  struct Row {
    const char* name;
    const char* caption;
    const char* picture;
  } rows[] = {
      {"ARSC:CustomerID", "Customer ID", "@n_5"},
      {"ARSC:Phone", "Phone Number", "@s20"},
      {"ARSC:UD1", "User Defined Field 1", "@s20"},
      {"ARSC:UD10", "User Defined Field 10", "@s20"},
      {"ARSI:FPPosted", "FPP osted", "@s3"},
      {"ARSI:WorkOrder", "Our Work Order Number", "@s8"},
      {"ARSI:Type", "0-Trade Invoice\r\n1-T&M Billing\r\n2-Progress Billing", "@n1"},
      {"ARSI:DueDays", "Days until invoice is due", "@n-7"},
      {"ARSI:Amount", "Amount", "@n$15.2"},
      {"JCH:JobName", "Job Name", "@s50"},
      {"StatementProcess", "Statement Process", "@s1"},
      {"CompanyName", "Company Name", "@s50"},
  };
  // Captions and pictures are compared letter for letter, with splits such as "FPP osted" and the
  // line breaks in the caption of ARSI:Type, so a change to the list has to be made here as well.
  for (const Row& r : rows) {
    const FormName* name = list.find(r.name);
    ASSERT_NE(name, nullptr) << r.name;
    EXPECT_EQ(name->caption, r.caption) << r.name;
    EXPECT_EQ(name->picture, r.picture) << r.name;
  }
  // Two fields of the work row are not offered.
  EXPECT_EQ(list.find("ARSC:AddressLine4"), nullptr);
  EXPECT_EQ(list.find("ARSC:ReceiptCreditCardFeeTotal"), nullptr);
  EXPECT_EQ(list.find("ARSI:RecordID"), nullptr);
}

// The job-status form offers the job's fields in the record's order, from
// the lot description to the unit-price switch, captioned by the naming
// rule and pictured as the job-cost library shows them.
TEST_F(DesignedReportFormTest, TheJobStatusTreeOffersTheJobAsTheJobCostLibraryShowsIt) {
  CompanyFormVariables variables;
  FormNameList list = JobStatusFormNames(variables);
  std::string tree = list.fieldTree("PrintARJobStatQZ");
  const std::string node = "'JCHeader'|3|-2|JCHeader||";
  ASSERT_NE(tree.find(node), std::string::npos);
  // Node and field are searched for as one string, so the lot description must follow the node
  // directly. In the same way the next check puts UPB last, right before @Others.
  EXPECT_NE(tree.find(node + "Lot Description|5|3|JCH:LotDescription|@s255|"), std::string::npos);
  EXPECT_NE(tree.find("UPB|5|3|JCH:UPB|@n3|@Others|"), std::string::npos);
  struct Row {
    const char* name;
    const char* caption;
    const char* picture;
  } rows[] = {
      {"JCH:PriorMonthContract", "Prior Month Contract", "@n-21.2"},
      {"JCH:OriginalContract", "Original Contract", "@n14.2"},
      {"JCH:BankState", "Bank State", "@s2"},
      {"JCH:LoanDate", "Loan Date", "@d17"},
      {"JCH:InterestRate", "Interest Rate", "@n-7.2"},
      {"JCH:ArchitectContractDate", "Architect Contract Date", "@d1"},
      {"JCH:DistOther1Desc", "Dist Other 1 Desc", "@s20"},
      {"JCH:Closed", "Job is Closed", "@n3"},
      {"JCH:SquareFootage1", "Square Footage 1", "@n12.2"},
      {"JCH:PayrollNumber", "Payroll Number", "@n6"},
      {"JCH:FBPaidToPlan", "FBP aid To Plan", "@n3"},
      {"JCH:CertifiedRemarks", "Certified Remarks", "@s120"},
      {"JCH:WCState", "WCS tate", "@s2"},
      {"JCH:PeakEmploymentCount", "Peak Employment Count", "@n3"},
      {"JCH:LaborMarkup", "Labor Markup", "@n-11.4"},
      {"JCH:BurdenFlag", "Burden Flag", "@s1"},
      {"JCH:NextPhase", "Next Phase", "@n6"},
      {"JCH:PendingRetainage", "Pending Retainage", "@n14.2"},
      {"JCH:DefaultAIARetainage", "Default AIA Retainage", "@n4~%~"},
      {"JCH:AIAStartDate", "AIAS tart Date", "@d1"},
      {"JCH:AIANotaryExpires", "AIAN otary Expires", "@d17"},
      {"JCH:EstimatedTotalCost", "Estimated Total Cost", "@n-21.2"},
      {"JCH:UD10", "User Defined Field 10", "@s40"},
      {"JCH:Classification", "Classification", "@s20"},
  };
  for (const Row& r : rows) {
    const FormName* name = list.find(r.name);
    // find gives a null pointer for a name not in the list, so the check has to stop the test
    // before the pointer is used.
    ASSERT_NE(name, nullptr) << r.name;
    EXPECT_EQ(name->caption, r.caption) << r.name;
    EXPECT_EQ(name->picture, r.picture) << r.name;
  }
  // The job's fields the list does not name stay out of the form's reach.
  for (const char* other : {"JCH:UD11", "JCH:CustomerID2", "JCH:Billed2", "JCH:BillingType", "JCH:TaxExempt"})
    EXPECT_EQ(list.find(other), nullptr) << other;
}

// The job's fields reach the form from the invoice's job, read from the
// file: a value in each kind of field the record gained prints.
TEST_F(DesignedReportFormTest, AJobStatusFormPrintsTheFieldsOfTheInvoicesJob) {
  addCustomers({{"Baker Supply", 0}});
  CLEAR(JCHEADER);
  JCH.RecordID = 1;
  JCH.JobID = "J-7";
  JCH.JobName = "Harbor Bridge";
  JCH.ArchitectName = "Quarry Design";
  JCH.LoanDate = DATE(6, 30, 2025);
  JCH.PriorBilled = money("1234.50");
  // The parse result is dereferenced unchecked, so the literal must be a valid decimal. Its four
  // places match the @n-11.4 picture in the form, so nothing is rounded away.
  JCH.LaborMarkup = *Decimal::parse("12.3456");
  JCH.PayrollNumber = 42;
  JCH.AIA = 1;
  JCH.UPB = 1;
  JCH.LotDescription = "North lot by the river";
  ADD(JCHEADER);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLEAR(ARINV);
  ARI.InvoiceID = 1;
  ARI.CustomerID = 1;
  ARI.InvoiceNo = "A-1";
  // The link to the job is this JobID, equal to JCH.JobID above. The job's fields can reach the
  // form only if the procedure follows it.
  ARI.JobID = "J-7";
  ADD(ARINV);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  user.previewAnswer = PreviewAnswer::Pdf;
  useForm("job.rpt", R"FORM(type PrintARJobStatQZ
name Job status
band detail height=750
  expr 0,0,8000,250 "CLIP(ARI:InvoiceNo) & '/' & CLIP(JCH:ArchitectName) & '/' & JCH:PayrollNumber"
  expr 0,250,8000,250 "JCH:AIA & JCH:UPB & '/' & CLIP(JCH:LotDescription)"
  field 0,500,2000,250 JCH:PriorBilled "@n14.2"
  field 2000,500,2000,250 JCH:LaborMarkup "@n-11.4"
  field 4000,500,2000,250 JCH:LoanDate "@d2"
end
)FORM");
  ASSERT_TRUE(CallProcedure("PrintARJobStatQZ"));
  EXPECT_TRUE(user.messages.empty()) << (user.messages.empty() ? "" : user.messages[0].text);
  std::string text = pdfText("AR Job Status Report.pdf");
  // "11" is JCH:AIA and JCH:UPB, both 1, joined as text by & and not added. The date is 30 June
  // 2025 under the picture @d2.
  for (const char* shown : {"A-1/Quarry Design/42", "11/North lot by the river", "6/30/2025"})
    EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
  for (const char* figure : {"1,234.50", "12.3456"}) EXPECT_TRUE(testsupport::figureIn(text, figure));
}

// The e-mail run cuts the run's PDF page by page: a one-page form over
// three customers puts the second customer's own account on page 2. The
// PDF is written unasked, and another user's run never shows.
TEST_F(DesignedReportFormTest, AOnePageStatementFormGivesEachCustomerItsOwnPage) {
  addStatementRun();
  useForm("statement.rpt", statementForm);
  // No preview answer is chosen in this test: the switch alone must get the PDF written, though
  // the run still counts as one preview.
  StatementEmailRun = 1;
  ASSERT_TRUE(CallProcedure("PrintARStatementQZ"));
  ASSERT_EQ(user.previews.size(), 1u);
  std::filesystem::path pdf = pdfFolder / "Customer Statement.pdf";
  ASSERT_TRUE(std::filesystem::exists(pdf));
  // CLIP takes off the trailing blanks that pad a fixed-length string, which would otherwise spoil
  // the comparison.
  EXPECT_EQ(CLIP(PDFFILENAME.view()), pdfFolder.string() + "\\Customer Statement.pdf");
  std::vector<std::string> pages = pdftest::pageTexts(pdf.string());
  // The form's break footer starts a new page after each customer's total, so ABC's three work
  // rows make three pages. A fourth would mean that another user's row got in or that an empty
  // page trails the last total.
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_NE(pages[0].find("Account 101"), std::string::npos) << pages[0];
  EXPECT_NE(pages[1].find("Account 202"), std::string::npos) << pages[1];
  EXPECT_NE(pages[2].find("Account 303"), std::string::npos) << pages[2];
  // Page 2 may hold neither neighbour's account number, since a page cut from the PDF goes to one
  // customer.
  EXPECT_FALSE(testsupport::hasFigure(pages[1], "101")) << pages[1];
  EXPECT_FALSE(testsupport::hasFigure(pages[1], "303")) << pages[1];
  EXPECT_NE(pages[1].find("INV-2021"), std::string::npos) << pages[1];
  EXPECT_NE(pages[1].find("Harbor Bridge"), std::string::npos) << pages[1];
  EXPECT_TRUE(testsupport::figureBeside(pages[1], "Total due", "75.50"));
  // The form's CompanyName shows StatementCompanyName, "Larchmont Supply", and not the global
  // CompanyName, which SetUp makes "Larchmont".
  EXPECT_NE(pages[0].find("Larchmont Supply for ABC"), std::string::npos) << pages[0];
  for (const std::string& page : pages) {
    EXPECT_FALSE(testsupport::hasFigure(page, "909")) << page;
    EXPECT_EQ(page.find("INV-9999"), std::string::npos) << page;
  }
  EXPECT_EQ(pdftest::pdfInfo(pdf.string(), "Title"), "Customer Statement");
  EXPECT_TRUE(user.dialogs.empty());
  EXPECT_EQ(EMAILME, 0);
}

// The form's filter narrows the user's rows; it never reaches another
// user's rows or the user record, whose fields are not bound.
TEST_F(DesignedReportFormTest, AStatementFilterSeesOnlyTheUsersRowsAndNoUserRecord) {
  struct Case {
    // A text that begins with = is an expression whose result becomes the filter: 'ARSC:CustomerID
    // = ' & 202 gives ARSC:CustomerID = 202. Other text is the filter as it stands, and an empty
    // one lets all of the user's rows through.
    const char* filter;
    std::vector<std::string> messages;  // their beginnings
    std::vector<std::string> printed;
  } cases[] = {
      {"", {}, {"INV-1011", "INV-2021", "INV-2022", "INV-3031"}},
      {"='ARSC:CustomerID = ' & 202", {}, {"INV-2021", "INV-2022"}},
      {"ARSC:UserID = 'XYZ'", {"Statement", "Nothing to Preview."}, {}},
      {"='ARSC:UserID = ''' & USR:Password & ''''",
       {"Unbound name: USR:Password:|", "Statement", "Nothing to Preview."},
       {}},
  };
  addStatementRun();
  user.previewAnswer = PreviewAnswer::Pdf;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    std::string form = statementForm;
    // 14 is the length of "name Statement", which is put back with the filter line after it, so
    // the filter stands in the form's head before the first band.
    form.replace(form.find("name Statement"), 14, std::string("name Statement\nfilter ") + c.filter);
    useForm("statement.rpt", form);
    user.messages.clear();
    // Takes away the PDF of the case before. Otherwise a case that prints nothing would find that
    // file and fail.
    std::filesystem::remove(pdfFolder / "Customer Statement.pdf");
    ASSERT_TRUE(CallProcedure("PrintARStatementQZ"));
    // Fatal, because the loop below reads user.messages by the index of the expected ones.
    ASSERT_EQ(user.messages.size(), c.messages.size());
    for (std::size_t i = 0; i < c.messages.size(); ++i)
      EXPECT_TRUE(user.messages[i].text.starts_with(c.messages[i])) << user.messages[i].text;
    if (c.printed.empty()) {
      EXPECT_FALSE(std::filesystem::exists(pdfFolder / "Customer Statement.pdf"));
      continue;
    }
    std::string text = pdfText("Customer Statement.pdf");
    // INV-9999 belongs to XYZ and is in no case's printed list, so each case that prints also
    // checks that it is absent.
    for (const char* invoice : {"INV-1011", "INV-2021", "INV-2022", "INV-3031", "INV-9999"}) {
      bool wanted = std::find(c.printed.begin(), c.printed.end(), invoice) != c.printed.end();
      EXPECT_EQ(text.find(invoice) != std::string::npos, wanted) << invoice;
    }
  }
}

// Every form writes its PDF in PDFPATH under its own title; the aging
// form's is apart from the standard aging report's "Aging Report.pdf".
TEST_F(DesignedReportFormTest, EachFormWritesItsPdfUnderItsTitle) {
  struct Case {
    const char* procedure;
    const char* file;
  } cases[] = {
      {"PrintARStatementQZ", "Customer Statement"}, {"PrintARAgingQZ", "AR Aging Report"},
      {"PrintARCustQZ", "Customer List"},           {"PrintARJobStatQZ", "AR Job Status Report"},
      {"PrintARRcptQZ", "Receipt"},
  };
  addStatementRun();
  // One invoice and one receipt give the aging, job-status and receipt forms a row. A run without
  // rows ends in "Nothing to Preview." and writes no PDF.
  CLEAR(ARINV);
  ARI.InvoiceID = 1;
  ARI.CustomerID = 1;
  ADD(ARINV);
  CLEAR(ARRCPT);
  ARR.ReceiptNumber = 1;
  ARR.CustomerID = 1;
  ADD(ARRCPT);
  user.previewAnswer = PreviewAnswer::Pdf;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.procedure);
    useForm("one.rpt", oneLineForm(c.procedure));
    user.messages.clear();
    ASSERT_TRUE(CallProcedure(c.procedure));
    EXPECT_TRUE(user.messages.empty()) << (user.messages.empty() ? "" : user.messages[0].text);
    std::filesystem::path pdf = pdfFolder / (std::string(c.file) + ".pdf");
    ASSERT_TRUE(std::filesystem::exists(pdf));
    // The title inside the PDF is the file name without its extension, so one string in the case
    // checks both.
    EXPECT_EQ(pdftest::pdfInfo(pdf.string(), "Title"), c.file);
    EXPECT_EQ(pdftest::pdfInfo(pdf.string(), "Creator"), "Blenmar Korvane");
    // A form that ran to its end leaves 1; a refused form and a cancelled designer call leave 2.
    EXPECT_EQ(GLOBALRESPONSE, 1);
  }
  EXPECT_FALSE(std::filesystem::exists(pdfFolder / "Aging Report.pdf"));
}

// A receipt paying three invoices is read three times, each time with
// another link and its invoice and the same receipt and customer; an
// invoice's lines come one by one on the aging form, an invoice without
// lines once.
TEST_F(DesignedReportFormTest, ReceiptLinksAndInvoiceLinesEachMakeARow) {
  addCustomers({{"Baker Supply", 0}});
  const char* numbers[] = {"A-1", "A-2", "A-3"};
  for (ULONG id = 1; id <= 3; ++id) {
    CLEAR(ARINV);
    ARI.InvoiceID = id;
    ARI.CustomerID = 1;
    ARI.InvoiceNo = numbers[id - 1];
    ADD(ARINV);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLEAR(ARINVREC);
    // The three links share receipt 77 and differ in their invoice, which is what makes three rows
    // out of one receipt.
    ARIR.ReceiptNumber = 77;
    ARIR.InvoiceID = id;
    ARIR.CustomerID = 1;
    ARIR.AmountReceived = money("10.00");
    ADD(ARINVREC);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  for (const char* text : {"Bolts", "Nuts"}) {
    CLEAR(ARDETAIL);
    // Both lines go to invoice 2, so A-1 and A-3 stand for invoices without lines.
    ARD.INVOICEID = 2;
    ARD.Description = text;
    ADD(ARDETAIL);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  CLEAR(ARRCPT);
  ARR.ReceiptNumber = 77;
  ARR.CustomerID = 1;
  ADD(ARRCPT);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  user.previewAnswer = PreviewAnswer::Pdf;

  useForm("receipt.rpt", R"FORM(type PrintARRcptQZ
name Receipt
band detail height=250
  expr 0,0,6000,250 "'R' & ARR:ReceiptNumber & ' pays ' & CLIP(ARI:InvoiceNo) & ' of ' & CLIP(ARC:CustomerName)"
end
)FORM");
  ASSERT_TRUE(CallProcedure("PrintARRcptQZ"));
  std::string receipts = pdfText("Receipt.pdf");
  for (const char* number : numbers)
    EXPECT_NE(receipts.find(std::string("R77 pays ") + number + " of Baker Supply"), std::string::npos) << receipts;

  useForm("aging.rpt", R"FORM(type PrintARAgingQZ
name Aging
band detail height=250
  expr 0,0,6000,250 "CLIP(ARI:InvoiceNo) & ':' & CLIP(ARD:Description) & ':' & CLIP(ARC:CustomerName)"
end
)FORM");
  ASSERT_TRUE(CallProcedure("PrintARAgingQZ"));
  std::string aging = pdfText("AR Aging Report.pdf");
  // An invoice without lines prints an empty description, hence the two colons in "A-1::Baker
  // Supply".
  for (const char* row : {"A-1::Baker Supply", "A-2:Bolts:Baker Supply", "A-2:Nuts:Baker Supply", "A-3::Baker Supply"})
    EXPECT_NE(aging.find(row), std::string::npos) << row << "\n" << aging;
  // An invoice with lines must not have an extra row without one: A-2 makes two rows, not three.
  EXPECT_EQ(aging.find("A-2::"), std::string::npos) << aging;
}

// The designer call takes the edit switch: the next call runs the form.
TEST_F(DesignedReportFormTest, ADesignerCallIsNotRepeatedByTheNextCall) {
  addStatementRun();
  useForm("statement.rpt", statementForm);
  // Answers the window titled "Report Designer" with its Cancel button, so the designer call ends
  // without a user.
  user.pressInWindow["Report Designer"] = "?CANCEL";
  FRB_REPORTEDITACTION = 1;
  // Any value other than 100 would do: the check below then shows that the call itself set the
  // zoom to 100.
  GLO.PREVIEWZOOM = 2;
  ASSERT_TRUE(CallProcedure("PrintARStatementQZ"));
  EXPECT_TRUE(user.previews.empty());
  EXPECT_EQ(FRB_REPORTEDITACTION, 0);
  EXPECT_EQ(GLOBALRESPONSE, 2);
  EXPECT_EQ(GLO.PREVIEWZOOM, 100);
  // Nothing is set again before this second call, so the one preview that follows shows that the
  // first call used up the switch.
  ASSERT_TRUE(CallProcedure("PrintARStatementQZ"));
  EXPECT_EQ(user.previews.size(), 1u);
}

// "Email Report (pdf)" mails the PDF to the mail globals' recipient with
// the user's text, once the user has seen to whom; a statement run that mails per customer never mails the
// whole PDF from the form.
TEST_F(DesignedReportFormTest, TheMailButtonMailsThePdfExceptInAMailedStatementRun) {
  struct Case {
    const char* procedure;
    BYTE statementEmailRun;
    std::size_t mailed;
  } cases[] = {
      {"PrintARCustQZ", 0, 1},
      {"PrintARStatementQZ", 0, 1},
      {"PrintARStatementQZ", 1, 0},
  };
  addStatementRun();
  user.previewAnswer = PreviewAnswer::Email;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.procedure) + " " + std::to_string(c.statementEmailRun));
    // Empties the outbox so that the count below belongs to this case. filesIn returns a finished
    // list, so removing files does not disturb the loop.
    for (const std::filesystem::path& file : filesIn(outbox)) std::filesystem::remove(file);
    useForm("one.rpt", oneLineForm(c.procedure));
    StatementEmailRun = c.statementEmailRun;
    // Set again for each case, so recipient and subject are the same whatever the previous call
    // left in these globals.
    MM.TOADDRESS = "ap@baker.example";
    MM.TONAME = "Baker Supply";
    MM.SUBJECT = "Your report";
    user.messages.clear();
    ASSERT_TRUE(CallProcedure(c.procedure));
    // A mail shows its recipient and subject first, then where it went.
    ASSERT_EQ(user.messages.size(), c.mailed == 1 ? 2u : 0u);
    if (c.mailed == 1) {
      // A position of 0 means that the message begins with this text.
      EXPECT_EQ(user.messages[0].text.find("To: Baker Supply <ap@baker.example>|Subject: Your report|"), 0u)
          << user.messages[0].text;
      EXPECT_NE(user.messages[1].text.find("written to the outbox folder"), std::string::npos);
    }
    std::vector<std::filesystem::path> mailed = filesIn(outbox);
    ASSERT_EQ(mailed.size(), c.mailed);
    EXPECT_EQ(EMAILME, c.mailed == 1 ? 1 : 0);
    // With nothing mailed there is no first file to open, so the case ends here.
    if (mailed.empty()) continue;
    std::ifstream in(mailed[0]);
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    std::string message((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(message.find("ap@baker.example"), std::string::npos);
    EXPECT_NE(message.find("Your report"), std::string::npos);
    // The user's text, "Here is the report.", in base64.
    EXPECT_NE(message.find("SGVyZSBpcyB0aGUgcmVwb3J0Lg=="), std::string::npos) << message.substr(0, 600);
  }
}

}  // namespace
}  // namespace kv::testing
