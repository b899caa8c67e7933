// The form designer driven by scripts, as the desktop drives it: the
// procedures of the invoice forms called with the edit action set open the
// designer on the form named by the report builder's globals, list the
// names the form may use, take a new name, filter and order, save them
// (bands untouched), and start a new form of the procedure's own type.
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/reportbuilder/FormFile.h"
#include "tests/invoices/entry/InvoiceFormFixture.h"

namespace kv::testing {
namespace {

class FormDesignerScript : public InvoiceFormTest {
protected:
  FormRun design(const std::string& procedure, const std::string& script) {
    std::filesystem::path file = root / "script.txt";
    std::ofstream(file) << script;
    std::filesystem::path trace = root / "trace.jsonl";
    FormRun r = korvane({"run", procedure, "--data", data.string(), "--user", "ADM", "--today", "2026-01-15",
                         "--script", file.string(), "--trace", trace.string()});
    r.trace = kv::testsupport::ReadWholeFile(trace);
    return r;
  }

  std::string formsGlobals(const std::string& file) const {
    return "global FRB:REPORTEDITACTION \"1\"\nglobal FRB:REPORTSEARCHPATH \"" + (data / "forms").string() +
           "\"\nglobal FRB:REPORTFILENAME \"" + file + "\"\n";
  }

  std::filesystem::path demoForm(const std::string& file) const { return data / "forms" / file; }
};

TEST_F(FormDesignerScript, EditsNameFilterAndOrderOfTheDemoInvoiceFormAndKeepsItsBands) {
  FormDefinition before = LoadFormFile(demoForm("QuilletInvoice.rpt").string());
  FormRun r = design("PrintARInvQZ", formsGlobals("QuilletInvoice.rpt") + R"(window "Report Designer"
expect field ?LOC:ReportType "PrintARInvQZ"
expect row ?FieldTree 1 "@ProcessedFiles"
expect row ?FieldTree 2 "ARInvPrt"
expect row ?FieldTree 3 "ARIP:"
type ?LOC:ReportName "Counter copy"
type ?LOC:Filter "ARIP:Amount > 100"
type ?LOC:Order "-ARIP:InvoiceNo"
press ?SaveForm
press ?CloseDesigner
expect closed 1
)");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  EXPECT_NE(r.trace.find(R"("kind":"file")"), std::string::npos) << r.trace;
  FormDefinition after = LoadFormFile(demoForm("QuilletInvoice.rpt").string());
  EXPECT_EQ(after.name, "Counter copy");
  EXPECT_EQ(after.filter, "ARIP:Amount > 100");
  EXPECT_EQ(after.order, "-ARIP:InvoiceNo");
  EXPECT_EQ(after.reportType, "PrintARInvQZ");
  // Everything else, bands and paper, as it was.
  FormDefinition expected = before;
  expected.name = after.name;
  expected.filter = after.filter;
  expected.order = after.order;
  ASSERT_FALSE(before.bands.empty());
  EXPECT_EQ(FormText(after), FormText(expected));
}

// The field tree lists every bound name under its file: 228 names, four
// files and the three headings of the trade form.
TEST_F(FormDesignerScript, ListsEveryNameTheTradeFormMayUse) {
  FormRun r = design("PrintARInvQZ", formsGlobals("QuilletInvoice.rpt") + R"(window "Report Designer"
expect rows ?FieldTree 235
close
expect closed 2
)");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
}

// A billing form opens in the trade designer without a word and keeps its
// type; "New" starts a trade form, saved where the user names it, and the
// billing form stays as it was.
TEST_F(FormDesignerScript, ANewFormCarriesTheProceduresType) {
  std::string billing = kv::testsupport::ReadWholeFile(demoForm("QuilletBilling.rpt"));
  std::filesystem::path target = root / "counter.rpt";
  FormRun r = design("PrintARInvQZ", formsGlobals("QuilletBilling.rpt") + R"(window "Report Designer"
expect field ?LOC:ReportType "PrintARBillQZ"
press ?NewForm
expect field ?LOC:ReportType "PrintARInvQZ"
expect field ?LOC:ReportName "New report"
type ?LOC:ReportName "Counter form"
press ?SaveForm
file ")" + target.string() + R"("
press ?CloseDesigner
expect closed 1
)");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  FormDefinition made = LoadFormFile(target.string());
  EXPECT_EQ(made.reportType, "PrintARInvQZ");
  EXPECT_EQ(made.name, "Counter form");
  EXPECT_EQ(kv::testsupport::ReadWholeFile(demoForm("QuilletBilling.rpt")), billing);
}

// A form the billing designer saved is refused by the trade procedure's
// run with the report-type message, and nothing prints.
TEST_F(FormDesignerScript, AFormSavedByTheBillingDesignerIsRefusedByTheTradeRun) {
  std::filesystem::path target = root / "billing-new.rpt";
  FormRun made = design("PrintARBillQZ", R"(global FRB:REPORTEDITACTION "1"
window "Report Designer"
expect field ?LOC:ReportName "New report"
expect field ?LOC:ReportType "PrintARBillQZ"
expect rows ?FieldTree 172
press ?SaveForm
file ")" + target.string() + R"("
press ?CloseDesigner
expect closed 1
)");
  ASSERT_EQ(made.status, 0) << made.err << made.trace;
  FormRun run = design("PrintARInvQZ", "global FRB:REPORTFILENAME \"" + target.string() + R"("
expect message "File contain report of type \"PrintARBillQZ\". Required report type: \"PrintARInvQZ\"!"
answer 1
expect closed 2
)");
  ASSERT_EQ(run.status, 0) << run.err << run.trace;
  EXPECT_EQ(run.trace.find(R"("kind":"preview")"), std::string::npos) << run.trace;
}

// A save the user gives up at the file dialog writes nothing.
TEST_F(FormDesignerScript, ACancelledSaveWritesNothing) {
  FormRun r = design("PrintARBillQZ", R"(global FRB:REPORTEDITACTION "1"
window "Report Designer"
press ?SaveForm
file ""
press ?CloseDesigner
expect closed 2
)");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  EXPECT_EQ(r.trace.find(R"("kind":"file")"), std::string::npos) << r.trace;
}

}  // namespace
}  // namespace kv::testing
