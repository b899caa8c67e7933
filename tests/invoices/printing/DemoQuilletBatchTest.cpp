// The demo company's batch 25, printed on its own forms: with the demo's
// service call moved into it, the print options over the tagged batch run
// the trade form, and "Generate PDF File" writes this user's invoice (in
// its two labelled copies), never another user's filled print rows.
#include <string>

#include "platform/dictionary/ARDETPRT.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/ARINVPRT.h"
#include "tests/invoices/entry/InvoiceFormFixture.h"
#include "tests/support/PdfTestSupport.h"

namespace kv::testing {
namespace {

class DemoQuilletBatch : public InvoiceFormTest {
protected:
  // Print rows another user's run filled and has not yet cleared.
  void addOtherUsersRows() {
    for (File* file : {&ARINVPRT, &ARDETPRT}) {
      OPEN(*file);
      if (ERRORCODE() == 0) continue;
      CREATE(*file);  // no print run of the demo has made the files yet
      OPEN(*file);
      ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    }
    CLEAR(ARINVPRT);
    ARIP.RecordID = 900;
    ARIP.InvoiceID = 900;
    ARIP.UserID = "KL";
    ARIP.CustomerID = 4;
    ARIP.InvoiceNo = "KL-77";
    ADD(ARINVPRT);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLEAR(ARDETPRT);
    ARDP.RecordID = 900;
    ARDP.InvoiceID = 900;
    ARDP.UserID = "KL";
    ARDP.Description = "Kim's line";
    ADD(ARDETPRT);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(ARDETPRT);
    CLOSE(ARINVPRT);
  }

  void moveInvoiceToQuilletBatch(ULONG invoice) {
    open(ARINVB);
    CLEAR(ARINVB);
    ARIB.InvoiceID = invoice;
    GET(ARINVB, ARIB.KEYINVOICEID);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    ARIB.BatchNo = "25";
    PUT(ARINVB);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    close(ARINVB);
  }

  FormRun print(const std::string& script) {
    std::filesystem::path file = root / "script.txt";
    std::ofstream(file) << script;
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

TEST_F(DemoQuilletBatch, PrintsThisUsersInvoiceOnceIntoThePdf) {
  addOtherUsersRows();
  moveInvoiceToQuilletBatch(3);
  FormRun r = print(R"(global TAGQUE "25"
window "Invoice Printing Limits"
press ?OK
preview pdf
window "PDF Options"
uncheck ?OPENAFTER
press ?OK
expect closed 1
)");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  std::string pdf = writtenFile(r.trace);
  ASSERT_FALSE(pdf.empty()) << r.trace;
  std::string text;
  for (const std::string& page : pdftest::pageTexts(pdf)) text += page;
  auto count = [&](const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  };
  // The demo prints two labelled copies of each invoice.
  EXPECT_EQ(count("Invoice No. 998"), 2) << text;
  EXPECT_EQ(count("$95.00"), 2) << text;
  EXPECT_EQ(count("Page 1 of 2"), 1) << text;
  EXPECT_EQ(count("Page 2 of 2"), 1) << text;
  EXPECT_EQ(count("Service call, pump controls"), 2) << text;
  EXPECT_EQ(count("Replaced the float switch"), 2) << text;
  EXPECT_EQ(count("KL-77"), 0) << text;
  EXPECT_EQ(count("Kim's line"), 0) << text;
}

}  // namespace
}  // namespace kv::testing
