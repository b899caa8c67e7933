// The export of a batch: its records field by field, pre-paid invoices
// left out, and a batch that comes back equal through the built-in source.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "ImportFixture.h"
#include "invoices/import/ImportWriting.h"
#include "invoices/import/InvoiceExport.h"
#include "platform/runtime/DateTime.h"
#include "tests/support/RecordBuilders.h"

namespace kv {
namespace {

using testsupport::money;

// Fills one batch with two invoices and their lines, exports it, and compares the file byte by
// byte or reads it into a second batch and compares the records. SetUp builds the source batch for
// every case, and a case adds what it needs beyond that. The rows are made to be awkward in a text
// file: quotes in descriptions, a text of two lines and a price with fifteen decimals. The add
// helpers store totals as given and work nothing out, so lines and tax have to add up in the calls
// themselves.
class ExportTest : public ImportTest {
protected:
  // Differs from the fixture's batch, which the round trip imports into.
  static constexpr USHORT source = 902;

  void SetUp() override {
    ImportTest::SetUp();
    putCustomer(42, "Answer Supply");
    addBatch(source);
    // The total includes the tax: one line of 2 x 50 = 100.00 and 5.00 tax make 105.00.
    addInvoice(97001, "RT-1", 0, "Pipe and fittings", "5.00", "105.00");
    addLine(98001, 97001, "12\" pipe", "2", "50", "100.00");
    addTextLine(98002, 97001, "First line\r\nSecond line");
    // Type 2, which the file writes as P, where type 0 is written as T. Its line is 1.5 x
    // 26.666666666666667, which comes to 40.00 when rounded to cents, so a price cut short on the
    // way would show.
    addInvoice(97002, "RT-2", 2, "Progress \"phase\" one", "0", "40.00");
    addLine(98003, 97002, "Labor", "1.5", "26.666666666666667", "40.00");
  }

  static void addInvoice(ULONG id, const char* number, BYTE type, const char* description, const char* tax,
                         const char* total, BYTE prepaid = 0) {
    testsupport::addBatchInvoice({.id = id,
                                  .batch = std::to_string(source),
                                  .customer = 42,
                                  .number = number,
                                  .type = type,
                                  .date = DATE(3, 5, 2024).serial(),
                                  .due = DATE(12, 25, 2024).serial(),
                                  .amount = total,
                                  .tax = tax,
                                  .description = description,
                                  .workOrder = "WO-9",
                                  .prepaid = prepaid});
  }
  // The id doubles as sequence number, so lines added with rising ids also stand in that order.
  // Quantity and price must be well-formed numbers, as the parsed value is used directly.
  static void addLine(ULONG id, ULONG invoice, const char* description, const char* quantity, const char* price,
                      const char* total) {
    CLEAR(ARDETB);
    ARDB.DETAILID = id;
    ARDB.SEQUENCENO = id;
    ARDB.INVOICEID = invoice;
    ARDB.Description = description;
    ARDB.QUANTITY = *Decimal::parse(quantity);
    ARDB.UNITPRICE = *Decimal::parse(price);
    ARDB.AMOUNT = money(total);
    ARDB.IncomeAccount = "4000-00";
    ADD(ARDETB);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  // Quantity, price, amount and account stay as CLEAR left them, and so the export writes 0,0,0
  // and an empty account for a text line.
  static void addTextLine(ULONG id, ULONG invoice, const char* text) {
    CLEAR(ARDETB);
    ARDB.DETAILID = id;
    ARDB.SEQUENCENO = id;
    ARDB.INVOICEID = invoice;
    ARDB.TEXTFLAG = 1;
    ARDB.TEXT = text;
    ADD(ARDETB);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  // Binary, so that the line ends and the bytes above 127 arrive unchanged.
  std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

TEST_F(ExportTest, WritesHAndDRecordsFieldByField) {
  // Comes on top of the two invoices of SetUp: three in the batch, two written and one skipped.
  addInvoice(97003, "RT-3", 0, "Paid at the counter", "0", "12.00", 1);
  std::string path = folder + "/export.txt";
  InvoiceExportResult result = WriteInvoiceExport(source, path);
  ASSERT_TRUE(result.written) << result.failure;
  EXPECT_EQ(result.invoices, 2);
  EXPECT_EQ(result.skipped, 1);
  // Dates are padded with blanks to ten characters, amounts drop their trailing zeros (105.00
  // becomes 105), and a quote inside a text is doubled. The line break in the text becomes two B3
  // bytes, which keeps the record on one line. In the literal, the S after \xB3 ends the escape; a
  // letter from A to F there would be read as part of it.
  EXPECT_EQ(read(path),
            "H,42,\"RT-1\", 3/ 5/2024,12/25/2024,T,\"Pipe and fittings\",\"\",5,0,,0,\"WO-9\",105\r\n"
            "D,\"\",\"12\"\" pipe\",2,50,100,\"4000-00\",\"0\",\"\",\"\",\"0\",\"\"\r\n"
            "D,\"\",\"\",0,0,0,\"\",\"0\",\"\",\"\",\"1\",\"First line\xB3\xB3Second line\"\r\n"
            "H,42,\"RT-2\", 3/ 5/2024,12/25/2024,P,\"Progress \"\"phase\"\" one\",\"\",0,0,,0,\"WO-9\",40\r\n"
            "D,\"\",\"Labor\",1.5,26.666666666666667,40,\"4000-00\",\"0\",\"\",\"\",\"0\",\"\"\r\n");
  // The export leaves no partial file, named after the process number, beside the finished one.
  EXPECT_FALSE(std::filesystem::exists(path + ".part" + std::to_string(::getpid())));
}

TEST_F(ExportTest, AnExportedBatchComesBackEqualThroughTheBuiltInSource) {
  std::string first = folder + "/first.txt";
  ASSERT_TRUE(WriteInvoiceExport(source, first).written);
  ImportRun run(builtInSource(first), conversation);
  ASSERT_TRUE(run.read());
  // The message is built only when the check fails, so front() is not called on an empty list.
  ASSERT_TRUE(run.errors().empty()) << run.errors().front().description;
  ASSERT_TRUE(WriteImportedInvoices(run, batch).written);

  // Invoices are paired by position, as the imported ones have numbers of their own. For the same
  // reason the lines are fetched by each invoice's own InvoiceID.
  std::vector<ARINVBRecord> before = invoicesOf(source), after = invoicesOf(batch);
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(CLIP(after[i].InvoiceNo.view()), CLIP(before[i].InvoiceNo.view()));
    EXPECT_EQ(after[i].CustomerID, before[i].CustomerID);
    EXPECT_EQ(static_cast<LONG>(after[i].INVOICEDATE), static_cast<LONG>(before[i].INVOICEDATE));
    EXPECT_EQ(static_cast<LONG>(after[i].DUEDATE), static_cast<LONG>(before[i].DUEDATE));
    EXPECT_EQ(after[i].TYPE, before[i].TYPE);
    EXPECT_EQ(CLIP(after[i].Description.view()), CLIP(before[i].Description.view()));
    EXPECT_EQ(amount(after[i].TAX1), amount(before[i].TAX1));
    EXPECT_EQ(amount(after[i].AMOUNT), amount(before[i].AMOUNT));
    EXPECT_EQ(CLIP(after[i].WorkOrder.view()), CLIP(before[i].WorkOrder.view()));
    std::vector<ARDETBRecord> was = linesOf(before[i].InvoiceID), is = linesOf(after[i].InvoiceID);
    ASSERT_EQ(is.size(), was.size());
    for (std::size_t j = 0; j < was.size(); ++j) {
      EXPECT_EQ(CLIP(is[j].Description.view()), CLIP(was[j].Description.view()));
      // Compared at full precision, not as money: 26.666666666666667 has to survive the text file
      // digit for digit.
      EXPECT_EQ(Decimal(is[j].QUANTITY), Decimal(was[j].QUANTITY));
      EXPECT_EQ(Decimal(is[j].UNITPRICE), Decimal(was[j].UNITPRICE));
      EXPECT_EQ(amount(is[j].AMOUNT), amount(was[j].AMOUNT));
      EXPECT_EQ(CLIP(is[j].IncomeAccount.view()), CLIP(was[j].IncomeAccount.view()));
      EXPECT_EQ(is[j].TEXTFLAG, was[j].TEXTFLAG);
      // The two B3 bytes must have become a line break again.
      EXPECT_EQ(CLIP(is[j].TEXT.view()), CLIP(was[j].TEXT.view()));
    }
  }
  // Exported again, the imported batch gives the same file.
  std::string second = folder + "/second.txt";
  // Covers what the loop above does not compare but the export writes, such as the order of the
  // lines within the file.
  ASSERT_TRUE(WriteInvoiceExport(batch, second).written);
  EXPECT_EQ(read(second), read(first));
}

}  // namespace
}  // namespace kv
