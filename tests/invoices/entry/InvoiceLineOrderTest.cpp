// The order of an invoice's lines: the four moves, the number of a line
// inserted after another, and the text line of serial numbers, over a small
// ARDETB whose numbers are counted across several invoices.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "invoices/entry/InvoiceLineOrder.h"
#include "platform/data/FailedWrites.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/WriteFailures.h"
#include "tests/platform/data/DataFixture.h"
#include "tests/support/OtherStation.h"

namespace kv::testing {
namespace {

// One ARDETB record reduced to what the ordering depends on: its own ID, the invoice it belongs to
// and its number.
struct Line {
  ULONG detail;
  ULONG invoice;
  ULONG sequence;
};

using Numbers = std::map<ULONG, ULONG>;  // detail ID -> sequence number

// Invoice 1 numbered 10 to 50, invoice 2 between and after them, invoice 3
// with one line, invoice 4 with two pasted lines that still carry 0.
const std::vector<Line> file = {
    {1, 1, 10}, {2, 1, 20}, {3, 1, 30}, {4, 1, 40}, {5, 1, 50}, {6, 2, 15},
    {7, 2, 60}, {8, 3, 70}, {9, 4, 0},  {10, 4, 0}, {11, 4, 5},
};

// Keeps ARDETB open for the whole test, on top of the data folder and message recording that
// DataTest provides.
class InvoiceLineOrderTest : public DataTest {
protected:
  void SetUp() override {
    DataTest::SetUp();
    ASSERT_EQ(ACCESS::ARDETB.Open(), Level::Benign);
  }
  void TearDown() override {
    // Closed before the base class takes its own setup down, the reverse of the order in SetUp.
    ACCESS::ARDETB.Close();
    DataTest::TearDown();
  }

  // Writes the IDs and numbers exactly as given, so a test can store numbers that repeat or are 0.
  void add(const std::vector<Line>& lines) {
    for (const Line& line : lines) {
      CLEAR(ARDETB);
      ARDB.DETAILID = line.detail;
      ARDB.INVOICEID = line.invoice;
      ARDB.SEQUENCENO = line.sequence;
      ARDB.Description = "Line " + std::to_string(line.detail);
      ADD(ARDETB);
      ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    }
  }

  // Reads the whole file and not one invoice, so a change to another invoice's lines, or an extra
  // line, makes the comparison fail.
  static Numbers numbers() {
    Numbers stored;
    SET(ARDETB);
    ScanResult scan = ScanFile(ARDETB, [&stored] { stored[ARDB.DETAILID] = ARDB.SEQUENCENO; });
    EXPECT_FALSE(scan.failed());
    return stored;
  }

  // The same map built from the test's own list, as the state before the call; tests lay the
  // expected changes over it.
  static Numbers numbersOf(const std::vector<Line>& lines) {
    Numbers n;
    for (const Line& line : lines) n[line.detail] = line.sequence;
    return n;
  }
};

// A move, the line it is tried on and its outcome. `moved` is the return value expected, and lines
// not named in `changed` must keep their numbers.
struct MoveCase {
  const char* name;
  bool (*move)(ULONG);
  ULONG detail;
  bool moved;
  Numbers changed;  // the lines whose numbers change, with their new numbers
};

// GoogleTest finds this by its name and prints the case with it, where it would otherwise show the
// bytes of the struct.
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class LineMoves : public InvoiceLineOrderTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(LineMoves, ExchangeNumbersWithinTheInvoiceOnly) {
  const MoveCase& c = GetParam();
  add(file);
  Numbers expected = numbersOf(file);
  for (auto [detail, sequence] : c.changed) expected[detail] = sequence;

  EXPECT_EQ(c.move(c.detail), c.moved);

  EXPECT_EQ(numbers(), expected);
  // The text after << is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
  // The test opened no transaction, so none may be left open after the move, whether it changed
  // anything or not.
  EXPECT_FALSE(InTransaction());
}

INSTANTIATE_TEST_SUITE_P(
    InvoiceLineOrder, LineMoves,
    ::testing::Values(
        MoveCase{"OnlyLineToBottom", MoveInvoiceLineToBottom, 8, false, {}},
        MoveCase{"OnlyLineToTop", MoveInvoiceLineToTop, 8, false, {}},
        MoveCase{"OnlyLineUp", MoveInvoiceLineUp, 8, false, {}},
        MoveCase{"OnlyLineDown", MoveInvoiceLineDown, 8, false, {}},
        MoveCase{"FirstLineUp", MoveInvoiceLineUp, 1, false, {}},
        MoveCase{"FirstLineToTop", MoveInvoiceLineToTop, 1, false, {}},
        MoveCase{"LastLineDown", MoveInvoiceLineDown, 5, false, {}},
        MoveCase{"LastLineToBottom", MoveInvoiceLineToBottom, 5, false, {}},
        MoveCase{"NoSuchLine", MoveInvoiceLineDown, 99, false, {}},
        // 10, 20, 30, 40, 50 with 20 to the bottom: the others close up.
        MoveCase{"SecondToBottom", MoveInvoiceLineToBottom, 2, true, {{3, 20}, {4, 30}, {5, 40}, {2, 50}}},
        MoveCase{"FourthToTop", MoveInvoiceLineToTop, 4, true, {{1, 20}, {2, 30}, {3, 40}, {4, 10}}},
        MoveCase{"SecondDown", MoveInvoiceLineDown, 2, true, {{2, 30}, {3, 20}}},
        MoveCase{"FourthUp", MoveInvoiceLineUp, 4, true, {{3, 40}, {4, 30}}},
        // 15 and 60 of invoice 2 have invoice 1's 20 to 50 between them.
        MoveCase{"DownPastAnotherInvoicesLines", MoveInvoiceLineDown, 6, true, {{6, 60}, {7, 15}}},
        MoveCase{"UpPastAnotherInvoicesLines", MoveInvoiceLineUp, 7, true, {{6, 60}, {7, 15}}},
        // Two pasted lines share 0: down goes to the next other number.
        MoveCase{"PastedLineDown", MoveInvoiceLineDown, 9, true, {{9, 5}, {11, 0}}},
        MoveCase{"PastedLineToBottom", MoveInvoiceLineToBottom, 10, true, {{11, 0}, {10, 5}}},
        MoveCase{"LineUpToThePastedOnes", MoveInvoiceLineUp, 11, true, {{10, 5}, {11, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InvoiceLineOrderTest, AFailedWriteIsToldAndTheMoveGoesOn) {
  add(file);
  OtherStation station(folder);
  station.refuseChanges("ARDETB", "DETAILID", "3", "disk I/O error");
  // The count belongs to the process and may already be above 0, so the test looks at the
  // difference.
  std::size_t failuresBefore = WriteFailureCount();

  // The result is true although one write failed; the failure is seen in the message and the count
  // instead.
  EXPECT_TRUE(MoveInvoiceLineToBottom(2));

  // Line 30 kept its number; every other line of the move took its own.
  Numbers expected = numbersOf(file);
  expected[4] = 30;
  expected[5] = 40;
  expected[2] = 50;
  EXPECT_EQ(numbers(), expected);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_TRUE(messages.shown[0].text.ends_with(" Saving ARDetB")) << messages.shown[0].text;
  EXPECT_EQ(WriteFailureCount(), failuresBefore + 1);
  EXPECT_FALSE(InTransaction());
}

TEST_F(InvoiceLineOrderTest, InsideTheCallersTransactionTheCallerCommits) {
  add(file);
  // Opens the transaction as a caller of the move would.
  LOGOUT(1, ARDETB);
  ASSERT_EQ(ERRORCODE(), 0);

  EXPECT_TRUE(MoveInvoiceLineDown(2));
  // Had the move committed, the rollback below could no longer undo it, and the exchange of 20 and
  // 30 would stay in the file.
  EXPECT_TRUE(InTransaction());
  ROLLBACK();

  EXPECT_EQ(numbers(), numbersOf(file));
}

// `selected` is a detail ID, with 0 for no selection, while `number` is the sequence number
// expected back.
struct InsertCase {
  const char* name;
  ULONG invoice;
  ULONG selected;
  ULONG number;
  Numbers changed;
};

void PrintTo(const InsertCase& c, std::ostream* os) { *os << c.name; }

class LineInserts : public InvoiceLineOrderTest, public ::testing::WithParamInterface<InsertCase> {};

// Invoice 1 numbered 5, 7, 8, 12; invoice 2 has 3, 8 and 9.
const std::vector<Line> insertFile = {{1, 1, 5}, {2, 1, 7}, {3, 1, 8}, {4, 1, 12}, {5, 2, 8}, {6, 2, 3}, {7, 2, 9}};

TEST_P(LineInserts, TakeTheNumberAfterTheSelectedLine) {
  const InsertCase& c = GetParam();
  add(insertFile);
  Numbers expected = numbersOf(insertFile);
  for (auto [detail, sequence] : c.changed) expected[detail] = sequence;

  // The call just makes room and returns the number. It stores no line, which the comparison below
  // confirms, as the map would then have one more entry.
  EXPECT_EQ(SequenceNoForNewLine(c.invoice, c.selected), c.number);

  EXPECT_EQ(numbers(), expected);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_FALSE(InTransaction());
}

INSTANTIATE_TEST_SUITE_P(
    InvoiceLineOrder, LineInserts,
    ::testing::Values(
        // 8 is taken: every line of the file from 8 up moves up by one.
        InsertCase{"AfterSevenWhenEightIsTaken", 1, 2, 8, {{3, 9}, {4, 13}, {5, 9}, {7, 10}}},
        InsertCase{"AfterTheLastWhenTheNextIsFree", 1, 4, 13, {}},
        InsertCase{"NoSelectedLineGoesAfterAllOthers", 1, 0, 13, {}},
        InsertCase{"ALineOfAnotherInvoiceIsNoSelection", 2, 1, 13, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// With no line stored there is no highest number to go on from, and no selection either, so
// numbering starts at 1.
TEST_F(InvoiceLineOrderTest, TheFirstLineOfAnEmptyFileIsNumberedOne) {
  EXPECT_EQ(SequenceNoForNewLine(1, 0), 1u);
}

// The serial numbers as passed in, and the text the stored line must hold.
struct SerialCase {
  const char* name;
  const char* serials;
  const char* text;
};

void PrintTo(const SerialCase& c, std::ostream* os) { *os << c.name; }

class SerialNumberLines : public InvoiceLineOrderTest, public ::testing::WithParamInterface<SerialCase> {};

TEST_P(SerialNumberLines, StandRightAfterTheSelectedLine) {
  const SerialCase& c = GetParam();
  add(insertFile);

  ASSERT_TRUE(AddSerialNumberLine(1, 2, c.serials));

  CLEAR(ARDETB);
  // The highest detail ID in insertFile is 7, so the next one is 8.
  ARDB.DETAILID = 8;
  GET(ARDETB, ARDB.KEYDETAILID);
  ASSERT_EQ(ERRORCODE(), 0) << "the new line takes the next detail ID";
  EXPECT_EQ(ARDB.INVOICEID, 1u);
  EXPECT_EQ(ARDB.TEXTFLAG, 1);
  EXPECT_EQ(ARDB.SEQUENCENO, 8u);
  // Trailing blanks are clipped before the comparison, so padding in the stored field does not
  // matter.
  EXPECT_EQ(CLIP(ARDB.TEXT.view()), c.text);
  Numbers order = numbers();
  EXPECT_EQ(order[3], 9u) << "the line that had 8 moved up";
}

// The heading is plural when two blanks part the numbers. One blank inside a number does not split
// it, and blanks at the end do not count as a second number.
INSTANTIATE_TEST_SUITE_P(InvoiceLineOrder, SerialNumberLines,
                         ::testing::Values(SerialCase{"One", "SN-1001", "Serial Number: SN-1001"},
                                           SerialCase{"OneWithTrailingBlanks", "SN-1001    ",
                                                      "Serial Number: SN-1001"},
                                           SerialCase{"Two", "SN-1001  SN-1002",
                                                      "Serial Numbers: SN-1001  SN-1002"},
                                           SerialCase{"NumbersWithABlankInside", "SN 1001",
                                                      "Serial Number: SN 1001"}),
                         [](const auto& info) { return std::string(info.param.name); });

// `fault` sets up the failure on the test's own folder or through the other station, and `told` is
// how the message to the user must end.
struct FailedSerialCase {
  const char* name;
  std::function<void(const std::filesystem::path& folder, OtherStation& station)> fault;
  const char* told;
};

void PrintTo(const FailedSerialCase& c, std::ostream* os) { *os << c.name; }

class FailedSerialNumberLines : public InvoiceLineOrderTest,
                                public ::testing::WithParamInterface<FailedSerialCase> {};

TEST_P(FailedSerialNumberLines, AreToldAndLeaveNoLine) {
  const FailedSerialCase& c = GetParam();
  add(insertFile);
  OtherStation station(folder);
  // Set only after the starting lines are stored, since those writes would otherwise meet the
  // fault themselves.
  c.fault(folder, station);
  std::size_t failuresBefore = WriteFailureCount();

  EXPECT_FALSE(AddSerialNumberLine(1, 4, "SN-1"));

  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_TRUE(messages.shown[0].text.ends_with(c.told)) << messages.shown[0].text;
  // Also shows that the record written to hold the new number is gone, as it would appear here as
  // an extra detail ID.
  EXPECT_EQ(numbers(), numbersOf(insertFile));
  EXPECT_GT(WriteFailureCount(), failuresBefore);
}

INSTANTIATE_TEST_SUITE_P(
    InvoiceLineOrder, FailedSerialNumberLines,
    ::testing::Values(
        FailedSerialCase{"NoNumber",
                         [](const std::filesystem::path&, OtherStation&) {
                           // Strikes the next write to ARDETB, which is the one that reserves the
                           // number, so the insertion itself is not reached.
                           FailNext(ARDETB, FileOperation::Write, ErrorCode::DriverError, "10", "disk I/O error");
                         },
                         " Autoincrementing ARDetB"},
        // The new line is first written as the holder of its number, then
        // over it: that second write is refused.
        FailedSerialCase{"NotInserted",
                         [](const std::filesystem::path&, OtherStation& station) {
                           station.refuseChanges("ARDETB", "TEXTFLAG", "1", "disk I/O error");
                         },
                         " Inserting ARDetB"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv::testing
