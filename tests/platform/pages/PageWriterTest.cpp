/*
 * Checks the page writer from both sides: the exact bytes it puts out, and what the page reader
 * makes of them. Tables drive the parameterized tests: one sets a record beside its bytes and
 * serves both a byte comparison and a read-back, another scripts the creating and deleting of
 * drawing objects, a third pairs a text call with the record expected from it. A fresh page
 * already carries a window origin and a window extent record, so a test's own records start at
 * index 2. The remaining tests cover refusals, saving to disk and conversion by an outside
 * program.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/pages/PageReader.h"
#include "platform/pages/PageWriter.h"
#include "tests/platform/pages/PageTestSupport.h"

namespace kv::pages {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Where the first record after the writer's own window records starts.

TEST(PageWriter, EmptyLetterPageIsByteExact) {
  PageWriter page(8500, 11000);
  // The checksum is the exclusive or of the ten 16-bit words before it: 0xCDD7 ^ 0x9AC6 ^ 0x2134 ^
  // 0x2AF8 ^ 0x03E8 = 0x5F35, the zero words changing nothing. The 22 words leave out the
  // placeable header: 18 + 10 + 10 + 6 = 44 bytes.
  Bytes expected = {
      // placeable header: key, handle, box 0,0,8500,11000, 1000 a inch, reserved, checksum
      0xD7, 0xCD, 0xC6, 0x9A, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x34, 0x21, 0xF8, 0x2A, 0xE8, 0x03, 0x00, 0x00,
      0x00, 0x00, 0x35, 0x5F,
      // metafile header: memory type, 9 words, version 3.0, 22 words in all, no objects, largest record 5
      0x01, 0x00, 0x09, 0x00, 0x00, 0x03, 0x16, 0x00, 0x00, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00,
      // window origin (y, x) and extent (11000, 8500)
      0x05, 0x00, 0x00, 0x00, 0x0B, 0x02, 0x00, 0x00, 0x00, 0x00,  //
      0x05, 0x00, 0x00, 0x00, 0x0C, 0x02, 0xF8, 0x2A, 0x34, 0x21,  //
      // end record
      0x03, 0x00, 0x00, 0x00, 0x00, 0x00};
  EXPECT_EQ(page.bytes(), expected);
}

// One row of the encoding table. The bytes run from the record's size field through its padding,
// without file headers or end record. The name becomes part of the test's name, so it must be
// unique and hold only letters, digits or underscores.
struct EncodingCase {
  const char* name;
  PageRecord record;
  Bytes bytes;
};

// Must stay in step with fontRecord(), which spells out the same font: height -139 is 0xFF75,
// stored as 75 FF, and bold is 700, stored as BC 02.
Font boldArial() {
  Font font;
  font.height = -139;
  font.weight = FontWeight::Bold;
  font.italic = true;
  font.face = "Arial";
  return font;
}

Bytes fontRecord() {
  Bytes b = {0x1C, 0x00, 0x00, 0x00, 0xFB, 0x02, 0x75, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xBC, 0x02,
             0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 'A',  'r',  'i',  'a',  'l'};
  // 24 bytes come before the face, and 24 + 32 = 56 bytes are the 0x1C = 28 words that the size
  // field claims.
  b.resize(56, 0);  // the face field is 32 bytes, zero-filled
  return b;
}

// The record stores the destination as a size and a corner: 110 - 10 = 100 wide (0x64) and 70 - 20
// = 50 high (0x32), at 10, 20. The four data bytes are no real bitmap, which is enough here
// because these cases draw nothing.
StretchDib smallPicture() {
  StretchDib d;
  d.destination = {10, 20, 110, 70};
  d.sourceWidth = 2;
  d.sourceHeight = 1;
  d.dib = {1, 2, 3, 4};
  return d;
}

// Each record's bytes as the metafile format lays them out (parameters in the
// format's order: y before x, rectangles from the bottom), worked out by hand.
const EncodingCase EncodingCases[] = {
    {"MoveTo", MoveTo{{10, 20}}, {0x05, 0, 0, 0, 0x14, 0x02, 0x14, 0x00, 0x0A, 0x00}},
    {"LineTo", LineTo{{-1, 300}}, {0x05, 0, 0, 0, 0x13, 0x02, 0x2C, 0x01, 0xFF, 0xFF}},
    {"Rectangle", Rectangle{{1, 2, 3, 4}}, {0x07, 0, 0, 0, 0x1B, 0x04, 4, 0, 3, 0, 2, 0, 1, 0}},
    {"Ellipse", Ellipse{{1, 2, 3, 4}}, {0x07, 0, 0, 0, 0x18, 0x04, 4, 0, 3, 0, 2, 0, 1, 0}},
    {"RoundRect", RoundRect{{1, 2, 3, 4}, 5, 6}, {0x09, 0, 0, 0, 0x1C, 0x06, 6, 0, 5, 0, 4, 0, 3, 0, 2, 0, 1, 0}},
    {"TextColor", SetTextColor{{0x12, 0x34, 0x56}}, {0x05, 0, 0, 0, 0x09, 0x02, 0x12, 0x34, 0x56, 0x00}},
    {"BkColor", SetBkColor{{255, 255, 0}}, {0x05, 0, 0, 0, 0x01, 0x02, 0xFF, 0xFF, 0x00, 0x00}},
    {"BkMode", SetBkMode{BkMode::Transparent}, {0x04, 0, 0, 0, 0x02, 0x01, 0x01, 0x00}},
    {"TextAlign", SetTextAlign{TextAlign::Right | TextAlign::Baseline}, {0x04, 0, 0, 0, 0x2E, 0x01, 0x1A, 0x00}},
    {"Pen", CreatePen{{PenStyle::Dash, 15, {0, 0, 255}}},
     {0x08, 0, 0, 0, 0xFA, 0x02, 0x01, 0x00, 0x0F, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x00}},
    {"Brush", CreateBrush{{BrushStyle::Hatched, {255, 0, 0}, Hatch::Cross}},
     {0x07, 0, 0, 0, 0xFC, 0x02, 0x02, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x04, 0x00}},
    {"Select", SelectObject{3}, {0x04, 0, 0, 0, 0x2D, 0x01, 0x03, 0x00}},
    {"Delete", DeleteObject{3}, {0x04, 0, 0, 0, 0xF0, 0x01, 0x03, 0x00}},
    {"Text", ExtTextOut{{100, 200}, 0, std::nullopt, "Hi", {}},
     {0x08, 0, 0, 0, 0x32, 0x0A, 0xC8, 0x00, 0x64, 0x00, 0x02, 0x00, 0x00, 0x00, 'H', 'i'}},
    {"ClippedOddText", ExtTextOut{{100, 200}, TextOption::Clipped, Rect{1, 2, 3, 4}, "Odd", {}},
     {0x0D, 0, 0, 0, 0x32, 0x0A, 0xC8, 0x00, 0x64, 0x00, 0x03, 0x00, 0x04, 0x00, 1, 0, 2, 0, 3, 0, 4, 0, 'O', 'd',
      'd', 0x00}},
    {"SpacedText", ExtTextOut{{1, 2}, 0, std::nullopt, "ab", {7, 8}},
     {0x0A, 0, 0, 0, 0x32, 0x0A, 2, 0, 1, 0, 2, 0, 0, 0, 'a', 'b', 7, 0, 8, 0}},
    {"Polygon", Polygon{{{1, 2}, {3, 4}}}, {0x08, 0, 0, 0, 0x24, 0x03, 2, 0, 1, 0, 2, 0, 3, 0, 4, 0}},
    {"Polyline", Polyline{{{1, 2}}}, {0x06, 0, 0, 0, 0x25, 0x03, 1, 0, 1, 0, 2, 0}},
    {"Comment", Escape{CommentEscape, {'a', 'b', 'c'}},
     {0x07, 0, 0, 0, 0x26, 0x06, 0x0F, 0x00, 0x03, 0x00, 'a', 'b', 'c', 0x00}},
    {"Font", CreateFont{boldArial()}, fontRecord()},
    {"Picture", smallPicture(),
     {0x10, 0, 0, 0, 0x43, 0x0F, 0x20, 0x00, 0xCC, 0x00, 0x00, 0x00, 0x01, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x32, 0x00, 0x64, 0x00, 0x14, 0x00, 0x0A, 0x00, 1, 2, 3, 4}},
};

class RecordEncoding : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(RecordEncoding, WritesTheFormatsBytes) {
  PageWriter page(1000, 1000);
  page.append(GetParam().record);
  Bytes file = page.bytes();
  const Bytes& expected = GetParam().bytes;
  // The 6 is the end record. Stopping at a wrong size keeps the iterator range below inside the
  // file.
  ASSERT_EQ(file.size(), FirstRecordAt + expected.size() + 6);
  EXPECT_EQ(Bytes(file.begin() + FirstRecordAt, file.begin() + FirstRecordAt + expected.size()), expected);
}

TEST_P(RecordEncoding, ReadsBackAsWritten) {
  PageWriter page(1000, 1000);
  page.append(GetParam().record);
  PageReadResult read = readPage(page.bytes());
  ASSERT_TRUE(read) << read.error;
  // The reader does not list the end record, so one appended record makes three. Padding must not
  // come back either: "Odd" is written with a zero byte after it and still has to read as three
  // characters.
  ASSERT_EQ(read.page->records.size(), 3u);
  EXPECT_EQ(read.page->records[2].record, GetParam().record);
  EXPECT_EQ(read.page->records[2].offset, FirstRecordAt);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, RecordEncoding, ::testing::ValuesIn(EncodingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PageWriter, PageWithEveryRecordReadsBackRecordForRecord) {
  PageWriter page = testing::pageWithEveryRecord();
  PageReadResult read = readPage(page.bytes());
  ASSERT_TRUE(read) << read.error;
  auto expected = testing::everyKindOfRecord();
  // The expected list has a window origin and extent of its own, and these are kept beside the
  // writer's two, hence the + 2. The assertion also keeps the indexing below in range.
  ASSERT_EQ(read.page->records.size(), expected.size() + 2);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(read.page->records[i + 2].record, expected[i]) << "record " << i;
  }
  EXPECT_TRUE(read.page->placeable);
  EXPECT_EQ(read.page->bounds, (Rect{0, 0, 8500, 11000}));
  EXPECT_EQ(read.page->unitsPerInch, 1000);
  // 8500 units at 1000 an inch are 8.5 inches, and 8.5 * 72 = 612 points; 11000 units give 792.
  EXPECT_DOUBLE_EQ(read.page->widthPoints(), 612.0);
  EXPECT_DOUBLE_EQ(read.page->heightPoints(), 792.0);
}

TEST(PageWriter, HeaderCountsTheFileAndItsLargestRecord) {
  PageWriter page = testing::pageWithEveryRecord();
  Bytes file = page.bytes();
  auto u32At = [&](std::size_t at) {
    return static_cast<std::uint32_t>(file[at] | (file[at + 1] << 8) | (file[at + 2] << 16) | (file[at + 3] << 24));
  };
  const std::size_t header = PlaceableHeaderBytes;
  // Within the metafile header the file size stands at offset 6, the object count at 10 and the
  // largest record at 12. Both sizes are in 16-bit words, so the first is doubled to compare with
  // bytes.
  EXPECT_EQ(u32At(header + 6) * 2, file.size() - PlaceableHeaderBytes);
  std::uint32_t largest = 0;
  PageReadResult read = readPage(file);
  for (const auto& at : read.page->records) largest = std::max(largest, at.sizeWords);
  EXPECT_EQ(u32At(header + 12), largest);
  EXPECT_EQ(file[header + 10], 3);  // font, pen and brush were alive at once
}

// A script of object calls and its outcome. The table size is the object count in the header: the
// highest slot used plus one, however many objects were created or deleted on the way.
struct SlotCase {
  const char* name;
  std::vector<char> steps;  // f: create font, p: create pen, 0-9: delete that slot
  std::vector<int> slots;   // the slots the creates answered, in order
  int tableSize;
};

// In the third case slots 2 and 0 are freed in that order, yet the next pen takes 0, the one after
// it 2, and the last opens slot 3, so the table grows to 4. In the fourth, deleting slot 7 must
// neither widen the table nor disturb the next slot, 1.
const SlotCase SlotCases[] = {
    {"FreshSlotsCountUp", {'f', 'p', 'f'}, {0, 1, 2}, 3},
    {"DeletedSlotIsTakenAgain", {'f', 'p', '0', 'p'}, {0, 1, 0}, 2},
    {"LowestFreeSlotFirst", {'f', 'f', 'f', '2', '0', 'p', 'p', 'p'}, {0, 1, 2, 0, 2, 3}, 4},
    {"DeletingAnUnknownSlotChangesNothing", {'f', '7', 'p'}, {0, 1}, 2},
};

class ObjectSlots : public ::testing::TestWithParam<SlotCase> {};

TEST_P(ObjectSlots, CreateTakesTheLowestFreeSlot) {
  PageWriter page(1000, 1000);
  std::vector<int> slots;
  for (char step : GetParam().steps) {
    if (step == 'f') slots.push_back(page.createFont(Font{}));
    else if (step == 'p') slots.push_back(page.createPen(Pen{}));
    else page.deleteObject(static_cast<std::uint16_t>(step - '0'));
  }
  EXPECT_EQ(slots, GetParam().slots);
  EXPECT_EQ(readPage(page.bytes()).page->objectCount, GetParam().tableSize);
}

INSTANTIATE_TEST_SUITE_P(Table, ObjectSlots, ::testing::ValuesIn(SlotCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The drawing step is a plain function pointer, so the lambdas in the table cannot capture
// anything; what they need comes through the writer argument.
struct TextCallCase {
  const char* name;
  void (*draw)(PageWriter&);
  ExtTextOut expected;
};

// The flags tell a reader whether four rectangle words stand before the text. A clip bit without a
// rectangle would make it take text bytes for coordinates, so the writer drops the flag.
const TextCallCase TextCalls[] = {
    {"Plain", [](PageWriter& p) { p.textOut({5, 6}, "Total"); }, {{5, 6}, 0, std::nullopt, "Total", {}}},
    {"Clipped", [](PageWriter& p) { p.textOut({5, 6}, "Total", {0, 0, 50, 20}); },
     {{5, 6}, TextOption::Clipped, Rect{0, 0, 50, 20}, "Total", {}}},
    // An opaque text always carries the clip bit, so the text is found after its rectangle.
    {"Opaque", [](PageWriter& p) { p.textOut({5, 6}, "Total", {0, 0, 50, 20}, true); },
     {{5, 6}, TextOption::Clipped | TextOption::Opaque, Rect{0, 0, 50, 20}, "Total", {}}},
    {"OpaqueBitAloneGainsClipBit",
     [](PageWriter& p) { p.append(ExtTextOut{{5, 6}, TextOption::Opaque, Rect{0, 0, 50, 20}, "Total", {}}); },
     {{5, 6}, TextOption::Clipped | TextOption::Opaque, Rect{0, 0, 50, 20}, "Total", {}}},
    {"FlagsWithoutRectangleAreDropped",
     [](PageWriter& p) { p.append(ExtTextOut{{5, 6}, TextOption::Clipped, std::nullopt, "Total", {}}); },
     {{5, 6}, 0, std::nullopt, "Total", {}}},
    {"Marker", [](PageWriter& p) { p.marker({5, 6}, "@@BOOKMARK Customers"); },
     {{5, 6}, 0, std::nullopt, "@@BOOKMARK Customers", {}}},
};

class TextCall : public ::testing::TestWithParam<TextCallCase> {};

TEST_P(TextCall, WriteTheTextRecordReadersExpect) {
  PageWriter page(1000, 1000);
  GetParam().draw(page);
  auto read = readPage(page.bytes());
  ASSERT_TRUE(read) << read.error;
  EXPECT_EQ(read.page->records.back().record, PageRecord(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Table, TextCall, ::testing::ValuesIn(TextCalls),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PageWriter, LongFaceNamesKeepTheirTerminator) {
  PageWriter page(1000, 1000);
  Font font;
  // The face field has 32 bytes and the last must stay zero, so 40 characters are cut to 31.
  font.face = std::string(40, 'X');
  page.createFont(font);
  auto read = readPage(page.bytes());
  ASSERT_TRUE(read);
  EXPECT_EQ(std::get<CreateFont>(read.page->records.back().record).font.face, std::string(31, 'X'));
}

TEST(PageWriter, RefusesWhatAPageFileCannotHold) {
  // Coordinates are signed 16-bit values, at most 32767, so 40000 does not fit.
  EXPECT_THROW(PageWriter(40000, 1000), std::invalid_argument);
  EXPECT_THROW(PageWriter(0, 1000), std::invalid_argument);
  PageWriter page(1000, 1000);
  // Spacing is either empty or one width for each byte of text; one width for three bytes is
  // refused.
  EXPECT_THROW(page.append(ExtTextOut{{0, 0}, 0, std::nullopt, "abc", {1}}), std::invalid_argument);
}

TEST(PageWriter, SaveReplacesTheNamedEmptyFile) {
  testing::ScratchFolder folder;
  // The file holds an 'x' before the save. Were the page added after it, the header would no
  // longer start the file.
  auto file = folder / "12340001.wmf";
  { std::ofstream(file).put('x'); }
  PageWriter page(8500, 11000);
  page.textOut({100, 100}, "Aging Report");
  std::string error;
  ASSERT_TRUE(page.save(file, error)) << error;
  auto read = readPageFile(file);
  ASSERT_TRUE(read) << read.error;
  EXPECT_EQ(std::get<ExtTextOut>(read.page->records.back().record).text, "Aging Report");
}

TEST(PageWriter, SaveIntoAMissingFolderSaysWhichFile) {
  testing::ScratchFolder folder;
  auto file = folder / "no-such-folder" / "1.wmf";
  std::string error;
  // A failed open is reported through the return value and the message, not by an exception, and
  // save does not create the folder.
  EXPECT_FALSE(PageWriter(100, 100).save(file, error));
  EXPECT_NE(error.find(file.string()), std::string::npos);
}

// An outside reader of the format takes our pages: the placeable header,
// the records and the text are where it expects them.
TEST(PageWriter, AnotherMetafileReaderReadsOurPage) {
  testing::ScratchFolder folder;
  PageWriter page(8500, 11000);
  page.setBkMode(BkMode::Transparent);
  page.selectObject(page.createFont({.height = heightForPoints(12), .face = "Arial"}));
  page.textOut({1000, 1000}, "Invoice 1001");
  page.rectangle({1000, 2000, 3000, 3000});
  std::string error;
  ASSERT_TRUE(page.save(folder / "page.wmf", error)) << error;
  // The reader's own complaints go into the failure, so that a missing font
  // package (fonts-urw-base35) names itself.
  std::string command = "wmf2svg -o " + testing::quoted(folder / "page.svg") + " " +
                        testing::quoted(folder / "page.wmf") + " 2>&1 && cat " + testing::quoted(folder / "page.svg");
  // The && prints the SVG only after a successful conversion. commandOutput adds its own
  // 2>/dev/null at the end, which silences cat alone; the converter's messages still arrive
  // through its 2>&1.
  std::string svg = testing::commandOutput(command);
  EXPECT_NE(svg.find("Invoice 1001"), std::string::npos) << svg;
}

}  // namespace
}  // namespace kv::pages
