// What the import tells of rows it cannot take whole: a row short of its
// record's columns is refused with its line, a text cut to its field is
// listed as a warning of a row that is taken, and a number, a quantity
// times price or an invoice's lines past the 15 digits their fields keep
// are refused before anything is written; a sum only the writing finds is
// refused by its field, and nothing is written.
#include <gtest/gtest.h>

#include "ImportFixture.h"
#include "invoices/import/ImportWriting.h"

namespace kv {
namespace {

// A detail row of the built-in layout: description, quantity, price and
// amount.
std::string detail(const std::string& description, const char* quantity, const char* price, const char* amount) {
  return std::string("D,\"\",\"") + description + "\"," + quantity + "," + price + "," + amount +
         ",\"4000-00\",\"0\",\"\",\"\",\"0\",\"\"\r\n";
}

const char* const header = "H,42,\"A1\",03/01/2024,,T,\"One\",\"\",0,0,,0,\"\",0\r\n";

class ImportRowChecks : public ImportTest {
protected:
  void SetUp() override {
    ImportTest::SetUp();
    putCustomer(42, "Answer Supply");
  }
  std::string listed(const ImportRun& run) {
    std::string text;
    for (const ImportError& e : run.errors()) text += std::to_string(e.line) + " " + e.description + "\n";
    return text;
  }
};

// A header of 4 of its 14 columns and a detail of 3 of its 12 are refused,
// each with its line, rather than taken as an invoice of nothing; the
// detail's invoice is refused with it. A row with every column, the last
// ones empty, is whole.
TEST_F(ImportRowChecks, ARowShortOfItsRecordsColumnsIsRefusedWithItsLine) {
  std::string file = writeFile("short.txt", std::string("H,42,\"A0\",03/01/2024\r\n") + header +
                                                detail("Whole", "1", "10", "10") +
                                                "H,42,\"A2\",03/01/2024,,T,\"Two\",\"\",0,0,,0,,\r\n" +
                                                "D,\"\",\"Short\"\r\n");
  ImportRun run(builtInSource(file), conversation);
  ASSERT_TRUE(run.read());
  EXPECT_EQ(listed(run),
            "1 Row has 4 of the 14 columns of its record\n"
            "4 Invoice not imported: line 5 was refused\n"
            "5 Row has 3 of the 12 columns of its record\n");
  ASSERT_EQ(run.headers().size(), 1u);
  EXPECT_EQ(run.headers()[0].line, 2);
  EXPECT_EQ(run.details().size(), 1u);
}

// A description of a million characters is cut to the 150 a line keeps:
// the preview lists it as a warning and the line is imported with its
// first 150 characters.
TEST_F(ImportRowChecks, ATextCutToItsFieldIsListedAsAWarningAndTheRowIsTaken) {
  std::string file = writeFile("long.txt", header + detail(std::string(1000000, 'x'), "1", "10", "10"));
  ImportRun run(builtInSource(file), conversation);
  ASSERT_TRUE(run.read());
  EXPECT_EQ(listed(run), "2 Description cut to 150 characters\n");
  ASSERT_EQ(run.details().size(), 1u);
  ImportWriteResult result = WriteImportedInvoices(run, batch);
  ASSERT_TRUE(result.written) << result.failure;
  std::vector<ARINVBRecord> invoices = invoicesOf(batch);
  ASSERT_EQ(invoices.size(), 1u);
  std::vector<ARDETBRecord> lines = linesOf(invoices[0].InvoiceID);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(CLIP(lines[0].Description.view()), std::string(150, 'x'));
}

// Amounts at the limit are taken; a 20-digit amount, a quantity times
// price past 13 digits and lines that together go past it are refused in
// the preview, and their invoice with them.
TEST_F(ImportRowChecks, NumbersAndAmountsPastTheirFieldsAreRefusedInThePreview) {
  struct Case {
    std::string rows;
    const char* refusal;  // nullptr: taken
  };
  const Case cases[] = {
      {detail("At the limit", "1", "9999999999999.99", "9999999999999.99"), nullptr},
      {detail("Twenty digits", "1", "10", "12345678901234567890"),
       "2 Amount 12,345,678,901,234,567,890.00 is more than its 9,999,999,999,999.99\n"},
      {detail("Crane", "1000000", "9000000000", "0"),
       "2 Amount 9,000,000,000,000,000.00 is more than its 9,999,999,999,999.99\n"},
      {detail("Crane", "1000000", "9000000", "0") + detail("Crane", "1000000", "9000000", "0"),
       "3 Invoice total 18,000,000,000,000.00 is more than its 9,999,999,999,999.99\n"},
  };
  for (const Case& c : cases) {
    ImportRun run(builtInSource(writeFile("amounts.txt", header + c.rows)), conversation);
    ASSERT_TRUE(run.read());
    std::string errors = listed(run);
    if (!c.refusal) {
      EXPECT_EQ(errors, "") << c.rows;
      EXPECT_EQ(run.headers().size(), 1u) << c.rows;
      continue;
    }
    EXPECT_NE(errors.find(c.refusal), std::string::npos) << errors;
    EXPECT_TRUE(run.headers().empty()) << c.rows;
  }
}

// Two rows of one customer and number gathered into one invoice fit each,
// not together: the writing refuses the invoice's amount by its field and
// line, and nothing is written.
TEST_F(ImportRowChecks, ASumOnlyTheWritingFindsRefusesTheImportByItsField) {
  putCustomer(17, "Seventeen Builders");
  ImportSource source = rowsPerCustomerSource(writeFile("rows.txt", "17\tA-1\t\t9000000000000.00\r\n17\tA-1\t\t9000000000000.00\r\n"));
  ImportRun run(source, conversation);
  ASSERT_TRUE(run.read());
  ASSERT_TRUE(run.errors().empty()) << run.errors().front().description;
  ImportWriteResult result = WriteImportedInvoices(run, batch);
  EXPECT_FALSE(result.written);
  EXPECT_NE(result.failure.find("would be 18,000,000,000,000.00, more than it can hold (at most 9,999,999,999,999.99). "
                                "(line 1)"),
            std::string::npos)
      << result.failure;
  EXPECT_TRUE(invoicesOf(batch).empty());
}

}  // namespace
}  // namespace kv
