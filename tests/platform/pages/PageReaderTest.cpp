/*
 * Hands the page reader good pages, pages cut short, pages with chosen bytes changed and pages
 * with random damage, and checks that it either reads them or gives an error that says what and
 * where. Pages are built with PageWriter and then altered as raw bytes. The last group saves a
 * page, reads it back, changes one text record in the file with overwriteTextInPlace and reads it
 * again. Several tests count on the writer's fixed start: two records come before anything a test
 * adds, and the first added record begins at byte 60.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "platform/pages/PageReader.h"
#include "platform/pages/PageRenderer.h"
#include "platform/pages/PageWriter.h"
#include "platform/pages/TextDump.h"
#include "tests/platform/pages/PageTestSupport.h"

namespace kv::pages {
namespace {

using Bytes = std::vector<std::uint8_t>;


TEST(PageReader, EveryCutOffPageIsAnErrorNeverACrash) {
  // The full length is left out of the loop below, because the uncut page is a valid one.
  Bytes whole = testing::pageWithEveryRecord().bytes();
  for (std::size_t length = 0; length < whole.size(); ++length) {
    // A copy of exactly `length` bytes, so a read past it is caught by the sanitizer.
    Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
    PageReadResult read = readPage(cut);
    EXPECT_FALSE(read) << "cut at " << length;
    EXPECT_FALSE(read.error.empty());
  }
}

// Overwrites two bytes in place, low byte first, without making the page longer; the caller must
// keep at + 1 inside it.
void putU16(Bytes& b, std::size_t at, std::uint16_t v) {
  b[at] = static_cast<std::uint8_t>(v & 0xFF);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// Low half first: 0x01020304 is stored as 04 03 02 01.
void putU32(Bytes& b, std::size_t at, std::uint32_t v) {
  putU16(b, at, static_cast<std::uint16_t>(v & 0xFFFF));
  putU16(b, at + 2, static_cast<std::uint16_t>(v >> 16));
}

struct DamageCase {
  const char* name;
  void (*damage)(Bytes&);
  const char* message;
};

// Offset 14 holds the units per inch and offset 10 the right edge of the bounding box, so a zero
// there takes away the page's width. The size of a record is its first four bytes, which is why
// the two size cases write at FirstRecordAt. Cutting 6 bytes removes exactly the end record.
const DamageCase DamageCases[] = {
    {"NotAMetafile", [](Bytes& b) { b.assign(64, 'x'); }, "is not a metafile"},
    {"NoUnitsPerInch", [](Bytes& b) { putU16(b, 14, 0); }, "gives no units per inch"},
    {"EmptyBoundingBox", [](Bytes& b) { putU16(b, 10, 0); }, "has an empty page size"},
    {"RecordOfSizeZero", [](Bytes& b) { putU32(b, FirstRecordAt, 0); }, "impossible size at byte 60"},
    {"RecordLongerThanTheFile", [](Bytes& b) { putU32(b, FirstRecordAt, 0xFFFFFFFF); }, "cut off in a record"},
    {"EndRecordMissing", [](Bytes& b) { b.resize(b.size() - 6); }, "ends without its end record"},
};

class DamagedPage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedPage, SaysWhatIsWrong) {
  Bytes page = PageWriter(1000, 1000).bytes();
  // The record is 5 words, or 10 bytes, long: size, function 0x0214 and two zero coordinates. The
  // end record takes the last 6 bytes, so this one goes in front of it and lands at byte 60.
  // Without it the size cases would damage the end record instead.
  page.insert(page.end() - 6, {0x05, 0, 0, 0, 0x14, 0x02, 0, 0, 0, 0});  // a MoveTo before the end record
  GetParam().damage(page);
  PageReadResult read = readPage(page);
  ASSERT_FALSE(read);
  EXPECT_NE(read.error.find(GetParam().message), std::string::npos) << read.error;
}

INSTANTIATE_TEST_SUITE_P(Table, DamagedPage, ::testing::ValuesIn(DamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Records whose parameters are too short for what they claim: written as raw
// parameters under a known function number.
struct ShortRecordCase {
  const char* name;
  std::uint16_t function;
  Bytes parameters;
};

// Each row claims more than it holds. TextLongerThanRecord states 10 characters and brings 2;
// 0xFF, 0xFF is -1 when read as a signed count; TextRectangleMissing sets the clipping option,
// which calls for an 8-byte rectangle, and brings 2 bytes; PolygonPointsMissing states 5 points,
// 20 bytes, and brings 4.
const ShortRecordCase ShortRecords[] = {
    {"WindowOrigin", Function::SetWindowOrg, {1, 0}},
    {"Font", Function::CreateFontIndirect, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"Pen", Function::CreatePenIndirect, {0, 0, 1, 0}},
    {"Brush", Function::CreateBrushIndirect, {0, 0}},
    {"TextLongerThanRecord", Function::ExtTextOut, {0, 0, 0, 0, 10, 0, 0, 0, 'a', 'b'}},
    {"TextOfNegativeLength", Function::ExtTextOut, {0, 0, 0, 0, 0xFF, 0xFF, 0, 0}},
    {"TextRectangleMissing", Function::ExtTextOut, {0, 0, 0, 0, 0, 0, 4, 0, 1, 0}},
    {"PolygonPointsMissing", Function::Polygon, {5, 0, 1, 0, 2, 0}},
    {"PolylineOfNegativeCount", Function::Polyline, {0xFF, 0xFF}},
    {"EscapeDataMissing", Function::Escape, {0x0F, 0, 10, 0, 'a', 'b'}},
    {"PictureHeaderMissing", Function::StretchDib, {0x20, 0, 0xCC, 0, 0, 0}},
    {"RoundRectCornersOnly", Function::RoundRect, {1, 0, 2, 0}},
};

class ShortRecord : public ::testing::TestWithParam<ShortRecordCase> {};

TEST_P(ShortRecord, IsADamagedRecordAtItsOffset) {
  PageWriter page(1000, 1000);
  // The raw parameters are wrapped in a well-formed record, so the fault found is in the contents
  // and not in the record's size. It is the first record added, hence byte 60 below.
  page.append(OtherRecord{GetParam().function, GetParam().parameters});
  PageReadResult read = readPage(page.bytes());
  ASSERT_FALSE(read);
  EXPECT_NE(read.error.find("damaged record"), std::string::npos) << read.error;
  EXPECT_NE(read.error.find("at byte 60"), std::string::npos) << read.error;
}

INSTANTIATE_TEST_SUITE_P(Table, ShortRecord, ::testing::ValuesIn(ShortRecords),
                         [](const auto& info) { return std::string(info.param.name); });

// Random damage to a real page: the reader answers, and a page it accepts
// is drawn and dumped without a fault (the sanitizers watch every step).
TEST(PageReader, RandomlyDamagedPagesAreReadDrawnAndDumpedSafely) {
  Bytes whole = testing::pageWithEveryRecord().bytes();
  // A fixed seed repeats the same damage on every run with the same standard library, so a failure
  // can be reproduced.
  std::mt19937 random(20240611);
  std::uniform_int_distribution<std::size_t> position(0, whole.size() - 1);
  std::uniform_int_distribution<int> value(0, 255);
  int accepted = 0;
  for (int round = 0; round < 400; ++round) {
    Bytes damaged = whole;
    // One to four writes a round: round 0 makes one, round 3 makes four. Two writes may hit the
    // same byte, or put back the value already there.
    for (int k = 0; k < 1 + round % 4; ++k) damaged[position(random)] = static_cast<std::uint8_t>(value(random));
    PageReadResult read = readPage(damaged);
    if (!read) continue;
    ++accepted;
    // The results of the dump and the drawing are ignored, and a drawing error is allowed; what
    // counts is that both come back.
    textItemsOf(*read.page, 1);
    std::string error;
    renderRaster(*read.page, 4, error);
  }
  EXPECT_GT(accepted, 0);  // some damage leaves a readable page, so drawing was exercised
}

TEST(PageReader, PageWithoutPlaceableHeaderHasNoSize) {
  Bytes whole = PageWriter(1000, 1000).bytes();
  // Drops the placeable header and keeps the standard one. The page still reads, but the bounding
  // box and units that give its size are gone, so drawing has to refuse it.
  Bytes bare(whole.begin() + PlaceableHeaderBytes, whole.end());
  PageReadResult read = readPage(bare);
  ASSERT_TRUE(read) << read.error;
  EXPECT_FALSE(read.page->placeable);
  EXPECT_EQ(read.page->widthPoints(), 0.0);
  std::string error;
  EXPECT_FALSE(renderRaster(*read.page, 72, error));
  EXPECT_NE(error.find("no page size"), std::string::npos);
}

TEST(PageReader, MissingFileIsNamed) {
  auto read = readPageFile("/nonexistent/00000001.wmf");
  ASSERT_FALSE(read);
  EXPECT_NE(read.error.find("/nonexistent/00000001.wmf"), std::string::npos);
}

TEST(PageReader, DamagedFileErrorNamesTheFile) {
  testing::ScratchFolder folder;
  auto file = folder / "page.wmf";
  Bytes page = PageWriter(1000, 1000).bytes();
  // Leaves 3 of the end record's 6 bytes. With no records added the end record itself starts at
  // byte 60, the offset the message gives.
  page.resize(page.size() - 3);
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(page.data()), page.size());
  auto read = readPageFile(file);
  ASSERT_FALSE(read);
  EXPECT_EQ(read.error, "The page file " + file.string() + " is cut off in a record at byte 60.");
}

struct OverwriteCase {
  const char* name;
  ExtTextOut original;
  std::string replacement;
  std::string expected;
};

// The new text must fill exactly the room of the old one. "@@FILE Acme" has 11 characters, so an
// empty value becomes 11 spaces; "DRAFT" over the 10 characters of "@@WM DRAFT" gets 5 spaces;
// "abcdef" over "abc" loses its second half. In the last case a rectangle stands between the
// header fields and the text, so the text starts 8 bytes later.
const OverwriteCase OverwriteCases[] = {
    {"BlankedOut", {{10, 10}, 0, std::nullopt, "@@FILE Acme", {}}, "", "           "},
    {"ShorterValueIsBlankFilled", {{10, 10}, 0, std::nullopt, "@@WM DRAFT", {}}, "DRAFT", "DRAFT     "},
    {"LongerValueIsCut", {{10, 10}, 0, std::nullopt, "abc", {}}, "abcdef", "abc"},
    {"AfterItsRectangle", {{10, 10}, TextOption::Clipped, Rect{0, 0, 99, 99}, "@@X1", {}}, "", "    "},
};

class OverwriteText : public ::testing::TestWithParam<OverwriteCase> {};

TEST_P(OverwriteText, ChangesOnlyTheTextBytes) {
  testing::ScratchFolder folder;
  auto file = folder / "page.wmf";
  PageWriter page(1000, 1000);
  page.textOut({1, 1}, "before");
  page.append(GetParam().original);
  page.textOut({1, 1}, "after");
  std::string error;
  ASSERT_TRUE(page.save(file, error));
  auto read = readPageFile(file);
  ASSERT_TRUE(read);
  // Index 3 is the record under test: 0 and 1 come from the writer, 2 is "before" and 4 is
  // "after".
  ASSERT_TRUE(overwriteTextInPlace(file, read.page->records[3], GetParam().replacement, error)) << error;

  auto again = readPageFile(file);
  ASSERT_TRUE(again) << again.error;
  ASSERT_EQ(again.page->records.size(), read.page->records.size());
  // Starts from the original and changes the text alone, so the comparison also proves that
  // position, options and rectangle were kept.
  ExtTextOut expected = GetParam().original;
  expected.text = GetParam().expected;
  EXPECT_EQ(again.page->records[3].record, PageRecord(expected));
  EXPECT_EQ(again.page->records[2].record, read.page->records[2].record);
  EXPECT_EQ(again.page->records[4].record, read.page->records[4].record);
  EXPECT_EQ(std::filesystem::file_size(file), page.bytes().size());
}

INSTANTIATE_TEST_SUITE_P(Table, OverwriteText, ::testing::ValuesIn(OverwriteCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OverwriteText, RefusesARecordWithoutText) {
  testing::ScratchFolder folder;
  auto file = folder / "page.wmf";
  PageWriter page(1000, 1000);
  page.rectangle({1, 1, 5, 5});
  std::string error;
  ASSERT_TRUE(page.save(file, error));
  auto read = readPageFile(file);
  // Index 2 is the rectangle, the first record added after the writer's own two.
  EXPECT_FALSE(overwriteTextInPlace(file, read.page->records[2], "x", error));
  EXPECT_NE(error.find("holds no text"), std::string::npos);
}

}  // namespace
}  // namespace kv::pages
