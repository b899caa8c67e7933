// The text of import files: the layout string of a source, a line split
// into its fields, and the numbers and dates of the fields.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "invoices/import/ImportLayout.h"
#include "invoices/import/ImportParsing.h"
#include "platform/runtime/DateTime.h"

namespace kv {
namespace {

// Entries are turned into one string, such as "Customer ID 10;", so that a single comparison
// covers their number, order, captions and lengths.
std::string captions(LayoutPart part, const std::vector<LayoutEntry>& entries) {
  std::string out;
  for (const LayoutEntry& e : entries) out += std::string(LayoutCaption(part, e.code)) + " " + std::to_string(e.length) + ";";
  return out;
}

// A layout is read three characters at a time, a code and two digits of length, and ### parts
// header from detail. Reading by threes is what tells the entry #15, an invoice number, from the
// divider.
TEST(ImportLayout, ReadsAndWritesTheLayoutString) {
  struct Case {
    const char* layout;
    const char* header;
    const char* detail;
    const char* written;
  };
  // The same code can mean different things in the two parts: * is the record type H in the header
  // and D in the detail. An unknown code such as Z becomes an unused entry and is written back as
  // 0, and a length that isn't a number, as in CxY, becomes 00. A layout without ### is written
  // with it.
  const Case cases[] = {
      {"*00C10#15###*00T25", "Record Type (H) 0;Customer ID 10;Invoice Number 15;", "Record Type (D) 0;Item ID 25;",
       "*00C10#15###*00T25"},
      {"C10###", "Customer ID 10;", "", "C10###"},
      {"###", "", "", "###"},
      {"Z05###", "Unused 5;", "", "005###"},
      {"###e08", "", "Line Item Date 8;", "###e08"},
      {"e08###", "Line Item Date 8;", "", "e08###"},
      {"CxY###", "Customer ID 0;", "", "C00###"},
      // 31 characters are ten entries; the last character is left over.
      {"C01C02C03C04C05C06C07C08C09C10X", "", "", "C01C02C03C04C05C06C07C08C09C10###"},
  };
  for (const Case& c : cases) {
    ImportLayoutParts parts = ReadImportLayout(c.layout);
    // The case of 31 characters is recognised by its length alone and checked by its number of
    // entries. Another case of that length would skip the caption checks too.
    if (std::string(c.layout).size() != 31) {
      EXPECT_EQ(captions(LayoutPart::Header, parts.header), c.header) << c.layout;
      EXPECT_EQ(captions(LayoutPart::Detail, parts.detail), c.detail) << c.layout;
    } else {
      EXPECT_EQ(parts.header.size(), 10u);
    }
    EXPECT_EQ(WriteImportLayout(parts), c.written) << c.layout;
  }
  EXPECT_EQ(WriteImportLayout(ReadImportLayout(BuiltInLayout)), BuiltInLayout);
  // The way back from caption to code also depends on the part, as the captions differ between
  // header and detail.
  EXPECT_EQ(LayoutCode(LayoutPart::Header, "Not Used"), '0');
  EXPECT_EQ(LayoutCode(LayoutPart::Detail, "Line Item Ticket #"), 'c');
}

// Only the header part of the layout is used, so the layouts passed in need no ###.
std::vector<std::string> values(std::string_view line, ImportFileFormat format, const char* layout) {
  std::vector<std::string> out;
  for (const ImportField& f : SplitImportLine(line, format, ReadImportLayout(layout).header)) out.push_back(f.value);
  return out;
}

TEST(ImportLine, SplitsCommaTabAndFixedLines) {
  using V = std::vector<std::string>;
  // A comma within quotes belongs to the value. Quotes inside a quoted value may be doubled or
  // follow a backslash, and a line with fewer fields than the layout gets empty ones for the rest.
  EXPECT_EQ(values(R"(H,1001,"Smith, J",x)", ImportFileFormat::Comma, "*00C00M00N00"), (V{"H", "1001", "Smith, J", "x"}));
  EXPECT_EQ(values(R"("12"" pipe",b)", ImportFileFormat::Comma, "N00N00"), (V{"12\" pipe", "b"}));
  EXPECT_EQ(values(R"("say \"hi\"",b)", ImportFileFormat::Comma, "N00N00"), (V{"say \"hi\"", "b"}));
  EXPECT_EQ(values(R"("a^b",c)", ImportFileFormat::Comma, "N00N00"), (V{"a^b", "c"}));
  EXPECT_EQ(values("a,b", ImportFileFormat::Comma, "N00N00N00"), (V{"a", "b", ""}));
  EXPECT_EQ(values("\"abc\"\tdef", ImportFileFormat::Tab, "N00N00"), (V{"abc", "def"}));
  EXPECT_EQ(values("a,b\tc", ImportFileFormat::Tab, "N00N00"), (V{"a,b", "c"}));
  // Fixed lines are cut by the lengths of the layout: 5 characters, then 8. A line that ends early
  // gives what it has, so "0012" fills the first field and leaves the second empty.
  EXPECT_EQ(values("00123INV-0001", ImportFileFormat::Fixed, "C05#08"), (V{"00123", "INV-0001"}));
  EXPECT_EQ(values("0012", ImportFileFormat::Fixed, "C05#08"), (V{"0012", ""}));
  // Two B3 bytes stand for one line break, in both directions. A hex escape takes in all hex
  // digits that follow it, so the text after it must not begin with one; the "t" of "two" ends it.
  EXPECT_EQ(LineBreaksFromImport("one\xB3\xB3two"), "one\r\ntwo");
  EXPECT_EQ(LineBreaksForExport("one\r\ntwo"), "one\xB3\xB3two");
}

// An empty field counts as 0, but a lone minus is refused. Parentheses make a number negative only
// when both are there.
TEST(ImportNumber, ReadsWhatFilesWriteAndRefusesTheRest) {
  struct Case {
    const char* text;
    const char* value;  // nullptr: no number
  };
  const Case cases[] = {{"12.50", "12.5"},   {"(12.50)", "-12.5"}, {"-3.25", "-3.25"}, {"$1,234.50", "1234.5"},
                        {" 100 ", "100"},    {"", "0"},            {"-$5", "-5"},      {"abc", nullptr},
                        {"12a", nullptr},    {"(12", nullptr},     {"1.2.3", nullptr}, {"-", nullptr}};
  for (const Case& c : cases) {
    std::optional<Decimal> read = ReadImportNumber(c.text);
    if (!c.value) {
      EXPECT_FALSE(read) << c.text;
    } else {
      // The assertion has to come before the value is used, since reading an empty optional is
      // undefined. Values are compared as decimals, so 12.50 equals 12.5.
      ASSERT_TRUE(read) << c.text;
      EXPECT_EQ(*read, *Decimal::parse(c.value)) << c.text;
    }
  }
}

TEST(ImportDate, ReadsEveryFormatAndRefusesDatesThatAreNone) {
  const LONG march7 = DATE(3, 7, 2024).serial();
  struct Case {
    const char* text;
    const char* format;
    LONG date;  // -1: no date
  };
  // An empty text is no error but the date 0, which is why -1 marks a refusal. The format decides
  // the order: 3/7/2024 is 7 March with MM first and 3 July with DD first. Two-digit years fall in
  // either century, 24 in 2024 and 99 in 1999. Without separators the full width is needed, so the
  // seven digits of 2024037 are refused.
  const Case cases[] = {
      {"03/07/24", "MM/DD/YY", march7},       {"3-7-24", "MM-DD-YY", march7},       {"030724", "MMDDYY", march7},
      {"3/7/2024", "MM/DD/YYYY", march7},     {"03-07-2024", "MM-DD-YYYY", march7}, {"03072024", "MMDDYYYY", march7},
      {"07/03/24", "DD/MM/YY", march7},       {"07-03-24", "DD-MM-YY", march7},     {"070324", "DDMMYY", march7},
      {"7/3/2024", "DD/MM/YYYY", march7},     {"07-03-2024", "DD-MM-YYYY", march7}, {"07032024", "DDMMYYYY", march7},
      {"2024-03-07", "YYYY-MM-DD", march7},   {"20240307", "YYYYMMDD", march7},
      {"3/7/2024", "DD/MM/YYYY", DATE(7, 3, 2024).serial()},
      {"12/25/99", "MM/DD/YY", DATE(12, 25, 1999).serial()},
      {" 3/ 7/2024", "MM/DD/YYYY", march7},
      {"", "MM/DD/YYYY", 0},                  {"13/45/2024", "MM/DD/YYYY", -1},     {"2/30/2024", "MM/DD/YYYY", -1},
      {"ab/cd/2024", "MM/DD/YYYY", -1},       {"3/7", "MM/DD/YYYY", -1},            {"2024037", "YYYYMMDD", -1},
      {"12/25/2024", "", -1},
  };
  for (const Case& c : cases) {
    std::optional<LONG> read = ReadImportDate(c.text, c.format);
    if (c.date < 0) {
      EXPECT_FALSE(read) << c.text << " " << c.format;
    } else {
      ASSERT_TRUE(read) << c.text << " " << c.format;
      EXPECT_EQ(*read, c.date) << c.text << " " << c.format;
    }
  }
}

}  // namespace
}  // namespace kv
