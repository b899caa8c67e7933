// The order of an order's or quote's lines: the list the forms show (a
// bundle's row just before its components, text lines by their text, the
// subtotals), placing a new line or bundle after the highlighted row, and
// the four moves, over both file sets. Other orders' lines keep their
// numbers, and bundles keep their limits in step with their components.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "orders/entry/OrderBilling.h"
#include "orders/entry/OrderFillStatus.h"
#include "orders/entry/OrderLineList.h"
#include "orders/entry/OrderLineOrder.h"
#include "platform/dictionary/ORASHD.h"
#include "platform/dictionary/ORDETAIL.h"
#include "platform/dictionary/ORQASHD.h"
#include "platform/dictionary/ORQDET.h"
#include "tests/platform/data/DataFixture.h"
#include "tests/support/Money.h"

namespace kv::testing {
namespace {

using testsupport::money;

// Fixture for quotes. The helpers write records straight into the two emptied files through the
// global buffers, so sequence numbers and bundle limits are just what the test states and nothing
// brings them into step. A test must therefore give each bundle limits that match its components
// before it moves anything.
class QuoteLines : public DataTest {
protected:
  void SetUp() override {
    DataTest::SetUp();
    openNew(ORQDET, ORQASHD);
  }

  // CLEAR leaves ASSEMBLYID at 0, which makes this a line of the quote itself. A failed ASSERT_EQ
  // leaves just the helper; the test runs on with the failure recorded.
  void line(ULONG id, ULONG quote, ULONG sequence, const char* amount = "10.00", BYTE taxable = 0) {
    CLEAR(ORQDET);
    ORQD.DETAILID = id;
    ORQD.QUOTEID = quote;
    ORQD.SEQUENCENO = sequence;
    ORQD.Description = "line " + std::to_string(id);
    ORQD.QUOTEAMOUNT = money(amount);
    ORQD.TAXABLE = taxable;
    ADD(ORQDET);
    ASSERT_EQ(ERRORCODE(), ErrorCode::NoError);
  }
  // QUOTEID stays 0 after CLEAR, so a component belongs to its quote solely through the bundle's
  // record.
  void component(ULONG id, ULONG bundle, ULONG sequence) {
    CLEAR(ORQDET);
    ORQD.DETAILID = id;
    ORQD.ASSEMBLYID = bundle;
    ORQD.SEQUENCENO = sequence;
    ORQD.Description = "part " + std::to_string(id);
    ORQD.QUOTEAMOUNT = money("99.00");  // never counts: the bundle's amount does
    ADD(ORQDET);
    ASSERT_EQ(ERRORCODE(), ErrorCode::NoError);
  }
  // The limits are the first and last sequence numbers of the components, or 0 and 0 for a bundle
  // without any. Adding components later doesn't change them.
  void bundle(ULONG id, ULONG quote, ULONG first, ULONG last, BYTE expanded = 1, const char* amount = "30.00") {
    CLEAR(ORQASHD);
    ORQA.ASSEMBLYID = id;
    ORQA.QUOTEID = quote;
    ORQA.FIRSTSEQUENCENO = first;
    ORQA.LASTSEQUENCENO = last;
    ORQA.EXPANDED = expanded;
    ORQA.TAXABLE = 1;
    ORQA.Description = "bundle " + std::to_string(id);
    ORQA.AMOUNT = money(amount);
    ADD(ORQASHD);
    ASSERT_EQ(ERRORCODE(), ErrorCode::NoError);
  }

  // Maps detail ID to sequence number for the whole file, across quotes, so one comparison also
  // shows whether another quote's line was renumbered. A read error ends the loop like the end of
  // the file does and shows up as missing entries.
  std::map<ULONG, ULONG> sequences() {
    std::map<ULONG, ULONG> numbers;
    CLEAR(ORQDET);
    SET(ORQDET);
    for (NEXT(ORQDET); ERRORCODE() == ErrorCode::NoError; NEXT(ORQDET)) numbers[ORQD.DETAILID] = ORQD.SEQUENCENO;
    return numbers;
  }
  // Ask for a bundle the test has added: the result of GET isn't checked here.
  std::pair<ULONG, ULONG> limits(ULONG bundleID) {
    CLEAR(ORQASHD);
    ORQA.ASSEMBLYID = bundleID;
    GET(ORQASHD, ORQA.KEYASSEMBLYID);
    return {ORQA.FIRSTSEQUENCENO, ORQA.LASTSEQUENCENO};
  }
  // Rebuilds the list from the files at each call, so it shows what a move stored. The marker is
  // "-" for an expanded bundle, "+" for a collapsed one, two blanks for a component and nothing
  // for a plain line. An unreadable list becomes one odd row, which fails the comparison in plain
  // sight.
  std::vector<std::string> listed(ULONG quote) {
    std::vector<std::string> shown;
    std::optional<OrderLineList> list = ReadOrderLineList(QuoteFiles(), quote);
    if (!list) return {"(unreadable)"};
    for (const OrderLineRow& row : list->rows) shown.push_back(row.marker + row.description);
    return shown;
  }

  // A row reference carries a line ID and a bundle ID, with 0 for the one that doesn't apply. A
  // component needs both, as in {Component, 4, 1}.
  static constexpr OrderRowRef lineRow(ULONG id) { return {OrderRowKind::Line, id, 0}; }
  static constexpr OrderRowRef bundleRow(ULONG id) { return {OrderRowKind::Bundle, 0, id}; }
};

// Bundle 2 has limits 0 and 0; sorted by its first number it would head the list, yet it is
// expected at the end.
TEST_F(QuoteLines, TheListPutsABundleJustBeforeItsComponentsAndCountsItsAmountAlone) {
  line(1, 7, 3, "100.00", 1);
  bundle(1, 7, 4, 5, 1, "30.00");
  component(2, 1, 4);
  component(3, 1, 5);
  line(4, 7, 6, "50.00", 0);
  bundle(2, 7, 0, 0, 0, "5.00");  // no components: last
  std::optional<OrderLineList> list = ReadOrderLineList(QuoteFiles(), 7);
  ASSERT_TRUE(list);
  EXPECT_EQ(listed(7), (std::vector<std::string>{"line 1", "-bundle 1", "  part 2", "  part 3", "line 4",
                                                 "+bundle 2"}));
  EXPECT_EQ(list->rows[1].sortKey, 7);  // 3.5 twice over
  // 100 + 30 + 50 + 5. Counting the two components at 99.00 each as well would give 383.00.
  EXPECT_EQ(list->sums.subtotal, money("185.00"));
  EXPECT_EQ(list->sums.taxable, money("135.00"));  // the line of 100.00 and both (taxable) bundles
}

// The text line has no Description, so its row can come from TEXT alone, cut from 70 characters to
// 60. The component is on file within its bundle's limits and is left out because EXPANDED is 0.
TEST_F(QuoteLines, ATextLineShowsItsTextAndACollapsedBundleHidesItsComponents) {
  CLEAR(ORQDET);
  ORQD.DETAILID = 1;
  ORQD.QUOTEID = 7;
  ORQD.SEQUENCENO = 1;
  ORQD.TEXTFLAG = 1;
  ORQD.TEXT = std::string(70, 'x');
  ADD(ORQDET);
  bundle(1, 7, 2, 2, 0);
  component(2, 1, 2);
  EXPECT_EQ(listed(7), (std::vector<std::string>{std::string(60, 'x'), "+bundle 1"}));
}

// The rows involved hold 3, 4, 5 and 6 before and after. The components step down to 3, 4 and 5,
// the line takes the freed 6, and the bundle's limits follow from 4-6 to 3-5.
TEST_F(QuoteLines, MovingALineDownPastABundleHandsItTheBundlesNumbers) {
  line(1, 7, 3);
  bundle(1, 7, 4, 6);
  component(2, 1, 4);
  component(3, 1, 5);
  component(4, 1, 6);
  line(9, 8, 2);  // another quote
  EXPECT_TRUE(MoveOrderRow(QuoteFiles(), 7, lineRow(1), OrderRowMove::Down));
  EXPECT_EQ(sequences(), (std::map<ULONG, ULONG>{{1, 6}, {2, 3}, {3, 4}, {4, 5}, {9, 2}}));
  EXPECT_EQ(limits(1), (std::pair<ULONG, ULONG>{3, 5}));
}

// The numbers dealt out again are those quote 7 holds: 3, 4, 5 and 7. The line takes 7 and the
// components 3, 4 and 5, so the limits shrink from 4-7 to 3-5. Shifting each number in the range
// down by one would have turned quote 8's 6 into 5, a number already in use.
TEST_F(QuoteLines, AnotherQuotesLineInsideTheRangeIsUntouched) {
  line(1, 7, 3);
  bundle(1, 7, 4, 7);
  component(2, 1, 4);
  component(3, 1, 5);
  component(4, 1, 7);
  line(9, 8, 6);  // another quote's line between the components
  EXPECT_TRUE(MoveOrderRow(QuoteFiles(), 7, lineRow(1), OrderRowMove::Down));
  EXPECT_EQ(sequences(), (std::map<ULONG, ULONG>{{1, 7}, {2, 3}, {3, 4}, {4, 5}, {9, 6}}));
  EXPECT_EQ(limits(1), (std::pair<ULONG, ULONG>{3, 5}));
  EXPECT_EQ(listed(8), (std::vector<std::string>{"line 9"}));
}

// One move of one line: the expected return value and quote 7's list afterwards, which is the
// starting order where nothing moves.
struct MoveCase {
  const char* name;
  ULONG line;
  OrderRowMove move;
  bool moved;
  std::vector<std::string> order;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// MoveCase. Without it a failure would print the struct as raw bytes.
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class QuoteMoves : public QuoteLines, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(QuoteMoves, KeepTheNumbersTheQuoteHolds) {
  const MoveCase& c = GetParam();
  line(1, 7, 10);
  line(2, 7, 20);
  line(3, 7, 30);
  line(4, 7, 40);
  line(9, 8, 25);
  EXPECT_EQ(MoveOrderRow(QuoteFiles(), 7, lineRow(c.line), c.move), c.moved);
  EXPECT_EQ(listed(7), c.order);
  std::map<ULONG, ULONG> numbers = sequences();
  std::vector<ULONG> held;
  // Sorted, because who holds which number is already settled by the list; here the set as a whole
  // must be unchanged.
  for (ULONG id : {1u, 2u, 3u, 4u}) held.push_back(numbers[id]);
  std::sort(held.begin(), held.end());
  EXPECT_EQ(held, (std::vector<ULONG>{10, 20, 30, 40}));
  EXPECT_EQ(numbers[9], 25u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuoteMoves,
    ::testing::Values(
        MoveCase{"ThirdToTop", 3, OrderRowMove::Top, true, {"line 3", "line 1", "line 2", "line 4"}},
        MoveCase{"SecondToBottom", 2, OrderRowMove::Bottom, true, {"line 1", "line 3", "line 4", "line 2"}},
        MoveCase{"SecondUp", 2, OrderRowMove::Up, true, {"line 2", "line 1", "line 3", "line 4"}},
        MoveCase{"FirstUpStays", 1, OrderRowMove::Up, false, {"line 1", "line 2", "line 3", "line 4"}},
        MoveCase{"LastDownStays", 4, OrderRowMove::Down, false, {"line 1", "line 2", "line 3", "line 4"}},
        MoveCase{"AnotherQuotesLineIsNotMoved", 9, OrderRowMove::Top, false,
                 {"line 1", "line 2", "line 3", "line 4"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Top means the top of the bundle, not of the quote: part 4 takes 2, part 2 takes 3 and part 3
// takes 4. The numbers stay inside the bundle, so its limits don't change.
TEST_F(QuoteLines, AComponentMovesOnlyAmongItsBundlesComponents) {
  line(1, 7, 1);
  bundle(1, 7, 2, 4);
  component(2, 1, 2);
  component(3, 1, 3);
  component(4, 1, 4);
  line(5, 7, 5);
  EXPECT_TRUE(MoveOrderRow(QuoteFiles(), 7, {OrderRowKind::Component, 4, 1}, OrderRowMove::Top));
  EXPECT_EQ(listed(7),
            (std::vector<std::string>{"line 1", "-bundle 1", "  part 4", "  part 2", "  part 3", "line 5"}));
  EXPECT_EQ(limits(1), (std::pair<ULONG, ULONG>{2, 4}));
}

// The bundle is named by its own ID, and its two components move as a block: they take 1 and 2,
// and both lines shift by two places to 3 and 4.
TEST_F(QuoteLines, ABundleMovesWithAllItsComponents) {
  line(1, 7, 1);
  line(2, 7, 2);
  bundle(1, 7, 3, 4);
  component(3, 1, 3);
  component(4, 1, 4);
  EXPECT_TRUE(MoveOrderRow(QuoteFiles(), 7, bundleRow(1), OrderRowMove::Top));
  EXPECT_EQ(sequences(), (std::map<ULONG, ULONG>{{1, 3}, {2, 4}, {3, 1}, {4, 2}}));
  EXPECT_EQ(limits(1), (std::pair<ULONG, ULONG>{1, 2}));
}

TEST_F(QuoteLines, ANewLineFollowsTheHighlightedRow) {
  line(1, 7, 1);
  line(2, 7, 2);
  line(3, 7, 3);
  line(9, 8, 4);
  line(4, 7, *NextOrderLineSequence(QuoteFiles()));  // the new line: 5
  EXPECT_TRUE(PlaceNewOrderItem(QuoteFiles(), 7, lineRow(4), lineRow(2)));
  EXPECT_EQ(listed(7), (std::vector<std::string>{"line 1", "line 2", "line 4", "line 3"}));
  EXPECT_EQ(sequences(), (std::map<ULONG, ULONG>{{1, 1}, {2, 2}, {3, 5}, {4, 3}, {9, 4}}));
}

TEST_F(QuoteLines, ANewBundleAfterABundleComponentFollowsThatBundle) {
  line(1, 7, 1);
  bundle(1, 7, 2, 3);
  component(2, 1, 2);
  component(3, 1, 3);
  line(4, 7, 4);
  bundle(2, 7, 5, 6);
  component(5, 2, 5);
  component(6, 2, 6);
  EXPECT_TRUE(PlaceNewOrderItem(QuoteFiles(), 7, bundleRow(2), {OrderRowKind::Component, 3, 1}));
  EXPECT_EQ(sequences(), (std::map<ULONG, ULONG>{{1, 1}, {2, 2}, {3, 3}, {4, 6}, {5, 4}, {6, 5}}));
  EXPECT_EQ(limits(2), (std::pair<ULONG, ULONG>{4, 5}));
}

// False here means there was nothing to move: the new line already follows the highlighted row.
TEST_F(QuoteLines, ANewLineAfterTheLastRowStays) {
  line(1, 7, 1);
  line(2, 7, 2);
  EXPECT_FALSE(PlaceNewOrderItem(QuoteFiles(), 7, lineRow(2), lineRow(1)));
  EXPECT_EQ(sequences(), (std::map<ULONG, ULONG>{{1, 1}, {2, 2}}));
}

// The highest number counts across quotes and regardless of the order of adding: quote 8's later
// line with 5 doesn't lower the answer. An empty file starts at 1.
TEST_F(QuoteLines, TheNextNumberIsOneAboveTheFilesHighest) {
  EXPECT_EQ(NextOrderLineSequence(QuoteFiles()), 1u);
  line(1, 7, 1000001);
  line(2, 8, 5);
  EXPECT_EQ(NextOrderLineSequence(QuoteFiles()), 1000002u);
}

// The line a caller holds (a line being copied) survives the search.
TEST_F(QuoteLines, TheNextNumberLeavesTheLineInTheBufferAsItWas) {
  line(1, 7, 1);
  line(2, 8, 5);
  // Filled after the helpers have run, since they clear this same buffer. The values are never
  // added to the file, so a search that didn't put them back would lose them.
  CLEAR(ORQDET);
  ORQD.DETAILID = 42;
  ORQD.QUOTEID = 7;
  ORQD.Description = "Being copied";
  ORQD.SEQUENCENO = 1;
  EXPECT_EQ(NextOrderLineSequence(QuoteFiles()), 6u);
  EXPECT_EQ(ORQD.DETAILID, 42u);
  EXPECT_EQ(ORQD.Description, "Being copied");
  EXPECT_EQ(ORQD.SEQUENCENO, 1u);
}

// The order files take the same routines.
class OrderLines : public DataTest {
protected:
  void SetUp() override {
    DataTest::SetUp();
    openNew(ORDETAIL, ORASHD);
  }
  // Leaves the added record current in the ORD buffer; callers rely on this to set further fields
  // and PUT them.
  void line(ULONG id, ULONG order, ULONG sequence, BYTE status = 1, const char* location = "MAIN",
            BYTE text = 0) {
    CLEAR(ORDETAIL);
    ORD.DETAILID = id;
    ORD.ORDERID = order;
    ORD.SEQUENCENO = sequence;
    ORD.Status = status;
    ORD.LOCATIONID = location;
    ORD.TEXTFLAG = text;
    ORD.Description = "line " + std::to_string(id);
    ADD(ORDETAIL);
  }
  // Added with order 0, then given its bundle by a PUT on the record line() has just left current.
  void component(ULONG id, ULONG bundle, ULONG sequence, BYTE status, const char* location = "MAIN") {
    line(id, 0, sequence, status, location);
    ORD.ASSEMBLYID = bundle;
    PUT(ORDETAIL);
  }
  void bundle(ULONG id, ULONG order) {
    CLEAR(ORASHD);
    ORA.ASSEMBLYID = id;
    ORA.ORDERID = order;
    ADD(ORASHD);
  }
};

TEST_F(OrderLines, TheSecondOfThreeHighlightedPutsTheNewLineThird) {
  line(1, 5, 1000001);
  line(2, 5, 1000002);
  line(3, 5, 1000003);
  line(4, 5, *NextOrderLineSequence(SalesOrderFiles()));
  EXPECT_TRUE(PlaceNewOrderItem(SalesOrderFiles(), 5, {OrderRowKind::Line, 4, 0}, {OrderRowKind::Line, 2, 0}));
  std::vector<std::string> shown;
  std::optional<OrderLineList> list = ReadOrderLineList(SalesOrderFiles(), 5);
  ASSERT_TRUE(list);
  for (const OrderLineRow& row : list->rows) shown.push_back(row.description);
  EXPECT_EQ(shown, (std::vector<std::string>{"line 1", "line 2", "line 4", "line 3"}));
}

// Before an order becomes an invoice: a line that needs no filling counts
// as shipped as ordered; a shipped line or a filled bundle can be billed; a
// line not complete with nothing shipped or some back-ordered is unfilled.
TEST_F(OrderLines, BillingFindsWhatCanBeBilledAndWhatIsNotFilled) {
  struct Case {
    const char* name;
    BYTE status;
    const char* location;
    double ordered, shipped, backOrdered, billed;
    BYTE bundleFill;
    bool billable, unfilled;
  };
  // What can be billed is what was shipped beyond what was billed: 4 - 0 leaves something, 4 - 4
  // nothing. The billed line with 6 still to come isn't unfilled, since some was shipped and none
  // is back-ordered. For the bundle in part, the bundle makes the order billable and the plain
  // line makes it unfilled.
  const Case cases[] = {
      {"nothing shipped", 0, "MAIN", 10, 0, 0, 0, 0, false, true},
      {"shipped complete", 2, "MAIN", 10, 10, 0, 0, 0, true, false},
      {"part shipped, not billed", 1, "MAIN", 10, 4, 0, 0, 0, true, false},
      {"part shipped, rest back-ordered", 1, "MAIN", 10, 4, 6, 4, 0, false, true},
      {"part shipped and billed", 1, "MAIN", 10, 4, 0, 4, 0, false, false},
      {"a bundle filled in part", 0, "MAIN", 10, 0, 0, 0, 1, true, true},
      {"no location, nothing marked shipped", 0, "", 3, 0, 0, 0, 0, true, false},
  };
  // One number serves as order, line, sequence and bundle ID. Each case gets its own order, so
  // records left by earlier cases don't mix in.
  ULONG order = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ++order;
    line(order, order, order, c.status, c.location);
    ORD.ITEMID = "PIPE";
    ORD.EXTQUANTITY = c.ordered;
    ORD.QUANTITYSHIPPED = c.shipped;
    ORD.QUANTITYBACKORDERED = c.backOrdered;
    ORD.QUANTITYBILLED = c.billed;
    PUT(ORDETAIL);
    // Comes after the PUT because line() clears the buffer. With status 0, a location and nothing
    // shipped, it would make "shipped complete" unfilled if it counted.
    line(order + 100, order, order + 100, 0, "MAIN", 1);  // a text line never counts
    if (c.bundleFill != 0) {
      bundle(order, order);
      ORA.FILLSTATUS = c.bundleFill;
      PUT(ORASHD);
    }
    // This also writes: it stores the shipped quantity of lines that need no filling, which the
    // check after the loop reads back.
    std::optional<OrderBillingState> state = PrepareOrderBilling(order);
    ASSERT_TRUE(state);
    EXPECT_EQ(state->billable, c.billable);
    EXPECT_EQ(state->unfilled, c.unfilled);
  }
  // The line without a location now shows its 3 as shipped.
  CLEAR(ORDETAIL);
  // The variable still holds the last case's number, so the case without a location must stay last
  // in the table.
  ORD.DETAILID = order;
  GET(ORDETAIL, ORD.KEYDETAILID);
  ASSERT_EQ(ERRORCODE(), 0);
  EXPECT_EQ(ORD.QUANTITYSHIPPED, 3);
}

// The expected status is 1 when nothing has shipped, 2 when filling has begun and 3 when nothing
// is left open.
struct StatusCase {
  const char* name;
  std::vector<std::pair<BYTE, const char*>> lines;       // status, location
  std::vector<std::pair<BYTE, const char*>> components;  // of one bundle
  BYTE status;
};

void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.name; }

class FillStatus : public OrderLines, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(FillStatus, FollowsTheLinesAndComponentsWithALocation) {
  const StatusCase& c = GetParam();
  ULONG id = 1;
  // The ID runs on through lines, text line and components, so each record gets its own detail ID
  // and sequence number.
  for (const auto& [status, location] : c.lines) line(id, 5, id, status, location), ++id;
  line(id, 5, id, 0, "MAIN", 1);  // a text line never counts
  ++id;
  if (!c.components.empty()) bundle(1, 5);
  for (const auto& [status, location] : c.components) component(id, 1, id, status, location), ++id;
  // Status 0 at a location: if order 6 were counted, no case could reach 3. ID 99 lies well above
  // those the cases use.
  line(99, 6, 99, 0);  // another order's open line
  EXPECT_EQ(OrderFillStatus(5), c.status);
}

// Line status 2 or 3 counts as shipped. A shipped line beside an open component gives 2, not 1,
// because part of the order is done. A blank location takes a line or component out of the
// reckoning whatever its status, so an order with nothing else is complete.
INSTANTIATE_TEST_SUITE_P(
    Cases, FillStatus,
    ::testing::Values(StatusCase{"NoLinesIsComplete", {}, {}, 3},
                      StatusCase{"NoLocationNeverKeepsItOpen", {{0, ""}, {1, ""}}, {{0, ""}}, 3},
                      StatusCase{"AllShipped", {{2, "MAIN"}, {3, "MAIN"}}, {}, 3},
                      StatusCase{"PartlyShippedLineHasStarted", {{1, "MAIN"}}, {}, 2},
                      StatusCase{"NothingShipped", {{0, "MAIN"}, {0, "MAIN"}}, {}, 1},
                      StatusCase{"AnOpenComponentKeepsItOpen", {{2, "MAIN"}}, {{0, "MAIN"}}, 2},
                      StatusCase{"ComponentsShipped", {}, {{2, "MAIN"}, {2, "MAIN"}}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv::testing
