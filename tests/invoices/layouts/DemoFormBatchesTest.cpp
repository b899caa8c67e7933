// The demo company's batches on the business forms: printing one on a
// pre-printed form asks whether to print on the form or preview it, and
// its PDF has the form's paper, the data alone after "&Form" and the form's
// own printing after "&Preview"; the blank page prints whole unasked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/invoices/entry/InvoiceFormFixture.h"
#include "tests/support/PdfTestSupport.h"

namespace kv::testing {
namespace {

class DemoFormBatches : public InvoiceFormTest {
protected:
  // `answer`: 1 "&Form", 2 "&Preview", 0 no question.
  FormRun printBatch(const std::string& batch, int answer) {
    std::filesystem::path pdf = root / ("batch " + batch + ".pdf");
    std::filesystem::path file = root / "script.txt";
    std::string question = answer == 0 ? ""
                                       : "expect message \"Print on pre-printed form or preview for email/pdf?\"\n"
                                         "answer " + std::to_string(answer) + "\n";
    std::ofstream(file) << "global GLO:PRINTPREVIEW \"1\"\nglobal TAGQUE \"" + batch +
                               "\"\nwindow \"Invoice Printing Limits\"\npress ?OK\n" + question +
                               "preview pdf\nfile \"" + pdf.string() + "\"\nexpect message \"view the PDF\"\nanswer 2\nexpect closed 1\n";
    std::filesystem::path trace = root / "trace.jsonl";
    FormRun r = korvane({"run", "LimitPrintInvoices", "--data", data.string(), "--user", "ADM", "--today",
                         "2026-01-15", "--script", file.string(), "--trace", trace.string()});
    r.trace = kv::testsupport::ReadWholeFile(trace);
    return r;
  }

  // The path of the trace's "file" record; empty when there is none.
  static std::string writtenFile(const std::string& trace) {
    const std::string mark = R"("kind":"file","path":")";
    std::size_t at = trace.find(mark);
    if (at == std::string::npos) return "";
    at += mark.size();
    return trace.substr(at, trace.find('"', at) - at);
  }
};

TEST_F(DemoFormBatches, EachBatchPrintsOnItsFormsPaperWithTheFormShownOnlyOnAPreview) {
  struct Case {
    const char* batch;
    const char* invoice;
    const char* pageSize;
    const char* formsOwn;  // a text the form carries printed
    std::vector<int> answers;
  };
  for (const Case& c : {Case{"36", "2380", "612 x 792 pts", "INVOICE", {1, 2}},
                        Case{"37", "2381", "612 x 504 pts", "NUMBER", {1, 2}},
                        Case{"38", "2382", "612 x 792 pts", "Thank You", {0}},
                        Case{"50", "2390", "612 x 504 pts", "Thank You", {1, 2}},
                        Case{"51", "2391", "612 x 792 pts", "Salesperson", {1, 2}}}) {
    for (int answer : c.answers) {
      SCOPED_TRACE(std::string(c.batch) + " answered " + std::to_string(answer));
      FormRun r = printBatch(c.batch, answer);
      ASSERT_EQ(r.status, 0) << r.err << r.trace;
      std::string pdf = writtenFile(r.trace);
      ASSERT_FALSE(pdf.empty()) << r.trace;
      EXPECT_TRUE(pdftest::pdfInfo(pdf, "Page size").find(c.pageSize) != std::string::npos);
      std::string text;
      for (const std::string& page : pdftest::pageTexts(pdf)) text += page;
      EXPECT_NE(text.find(c.invoice), std::string::npos) << text;
      EXPECT_EQ(text.find(c.formsOwn) != std::string::npos, answer != 1) << text;
    }
  }
}

}  // namespace
}  // namespace kv::testing
