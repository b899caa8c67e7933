// A scan of the records whose key begins with any of many numbers visits
// what keyed scans of each number in turn visit, in the same order, whole
// or in part.
#include <cstring>
#include <string>
#include <vector>

#include "platform/data/ScanMatchingAny.h"
#include "platform/dictionary/ARINV.h"
#include "platform/runtime/Strings.h"
#include "tests/platform/data/DataFixture.h"

namespace kv::testing {
namespace {

// The fixture's invoices are numbered in the order they are added. Customer 1 has invoices 2, 7
// and 13, customer 2 has 5 and 11, customer 3 has 3, 8 and 9, customer 5 has 1, 4 and 12, and
// customer 6 has 6 and 10. The counts and lists expected in the tests follow from this, so a
// change to the customers' list in SetUp changes them all.
class ScanMatchingAnyTest : public DataTest {
protected:
  void SetUp() override {
    DataTest::SetUp();
    openNew(ARINV);
    // Customers' invoices added out of their key order: 13 invoices over
    // customers 1 to 6, customer 4 having none.
    const ULONG customers[] = {5, 1, 3, 5, 2, 6, 1, 3, 3, 6, 2, 5, 1};
    ULONG id = 0;
    for (ULONG customer : customers) {
      CLEAR(ARINV);
      ARI.InvoiceID = ++id;
      ARI.CustomerID = customer;
      ARI.InvoiceNo = "N" + std::to_string(id);
      ARI.Amount = Decimal(static_cast<long long>(id * 100));
      ADD(ARINV);
      ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    }
  }

  // What each customer's keyed scan visits, whole, the customers in turn.
  static std::vector<ARINVRecord> scannedInTurn(const std::vector<std::int64_t>& customers,
                                                std::vector<std::int64_t>& positions) {
    std::vector<ARINVRecord> records;
    for (std::int64_t customer : customers) {
      // The keyed scan takes the customer from the buffer, which the scan before left holding an
      // invoice, so the buffer is cleared and primed again for each number.
      CLEAR(ARINV);
      ARI.CustomerID = static_cast<ULONG>(customer);
      // EXPECT rather than ASSERT, since a fatal assertion can't be used in a function that
      // returns a value.
      EXPECT_FALSE(ScanMatching(ARI.KEYCUSTOMERID, 1, [&] {
                     records.push_back(ARI);
                     positions.push_back(POSITION(ARINV));
                   }).failed());
    }
    return records;
  }
};

// Numbers in a row are read by ranges of the key, scattered ones by their
// list: both give what the keyed scans give.
TEST_F(ScanMatchingAnyTest, VisitsWhatTheKeyedScansOfEachNumberVisitInTheirOrder) {
  // The first list has gaps, a customer without invoices (4) and a number no invoice has (9); the
  // second is one unbroken run.
  for (const std::vector<std::int64_t>& customers : {std::vector<std::int64_t>{1, 3, 4, 5, 9},
                                                     std::vector<std::int64_t>{1, 2, 3, 4, 5, 6}})
  for (bool inTransaction : {false, true}) {
    SCOPED_TRACE(std::to_string(customers.size()) + (inTransaction ? " customers in a transaction" : " customers outside one"));
    // The transaction opens before the reference scans, so both kinds of scan read under the same
    // conditions.
    if (inTransaction) LOGOUT(5, ARINV);
    std::vector<std::int64_t> expectedPositions;
    std::vector<ARINVRecord> expected = scannedInTurn(customers, expectedPositions);
    // The gapped list gives 3 + 3 + 0 + 3 + 0 = 9 invoices and the full run all 13. Fixing the
    // counts keeps the comparisons below from passing on two empty lists.
    ASSERT_EQ(expected.size(), customers.size() == 5 ? 9u : 13u);
    std::vector<ARINVRecord> whole;
    std::vector<std::int64_t> positions;
    ScanResult scan = ScanMatchingAny(ARI.KEYCUSTOMERID, customers, {}, [&](std::int64_t position) {
      whole.push_back(ARI);
      positions.push_back(position);
      return ScanStep::Next;
    });
    ASSERT_FALSE(scan.failed()) << scan.error.code;
    EXPECT_EQ(scan.visited, expected.size());
    EXPECT_EQ(positions, expectedPositions);
    ASSERT_EQ(whole.size(), expected.size());
    for (std::size_t i = 0; i < whole.size(); ++i)
      EXPECT_EQ(std::memcmp(&whole[i], &expected[i], sizeof(ARINVRecord)), 0) << "record " << i;

    std::vector<ARINVRecord> listed;
    // CustomerID selects the records but is not listed, so it too must come back cleared;
    // InvoiceID is listed to tell which record was read.
    ASSERT_FALSE(ScanMatchingAny(ARI.KEYCUSTOMERID, customers, {&ARI.InvoiceID, &ARI.Amount}, [&](std::int64_t) {
                   listed.push_back(ARI);
                   return ScanStep::Next;
                 }).failed());
    ASSERT_EQ(listed.size(), expected.size());
    for (std::size_t i = 0; i < listed.size(); ++i) {
      EXPECT_EQ(listed[i].InvoiceID, expected[i].InvoiceID);
      EXPECT_EQ(Decimal(listed[i].Amount), Decimal(expected[i].Amount));
      // The fields not asked for are as CLEAR leaves them.
      EXPECT_EQ(listed[i].CustomerID, 0u);
      EXPECT_EQ(CLIP(listed[i].InvoiceNo.view()), "");
    }
    // Ends the transaction, so that the next list starts outside one.
    if (inTransaction) ROLLBACK();
  }
}

TEST_F(ScanMatchingAnyTest, StopsWhenTheVisitorAsks) {
  std::vector<ULONG> ids;
  ScanResult scan = ScanMatchingAny(ARI.KEYCUSTOMERID, std::vector<std::int64_t>{2, 6}, {&ARI.InvoiceID}, [&](std::int64_t) {
    ids.push_back(ARI.InvoiceID);
    return ids.size() == 3 ? ScanStep::Stop : ScanStep::Next;
  });
  EXPECT_TRUE(scan.stopped());
  // Customer 2 gives 5 and 11, customer 6 gives 6 and would give 10 next; the stop falls in the
  // second number's records.
  EXPECT_EQ(ids, (std::vector<ULONG>{5, 11, 6}));
}

TEST_F(ScanMatchingAnyTest, RefusesNumbersOutOfOrderOrTwiceAndKeysOfText) {
  struct Case {
    const char* what;
    const Key* key;
    std::vector<std::int64_t> values;
  };
  const Case cases[] = {{"descending", &ARI.KEYCUSTOMERID, {3, 1}},
                        {"twice", &ARI.KEYCUSTOMERID, {1, 1}},
                        {"a key of text", &ARI.KEYINVOICENO, {1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::size_t visits = 0;
    ScanResult scan = ScanMatchingAny(*c.key, c.values, {}, [&](std::int64_t) {
      ++visits;
      return ScanStep::Next;
    });
    EXPECT_TRUE(scan.failed());
    EXPECT_EQ(scan.error.code, ErrorCode::InvalidRecordDeclaration);
    // The refusal comes before the first record, even where the first number alone has invoices.
    EXPECT_EQ(visits, 0u);
  }
}

TEST_F(ScanMatchingAnyTest, AValueThatDoesNotFitItsFieldFailsTheScanAsTheWholeReadDoes) {
  // Posted is a BYTE, so 256 is one more than it holds. Invoice 3 is the first of customer 3's
  // three.
  otherProgram("UPDATE ARINV SET Posted = 256 WHERE InvoiceID = 3");
  CLEAR(ARINV);
  ARI.CustomerID = 3;
  ScanResult keyed = ScanMatching(ARI.KEYCUSTOMERID, 1, [] {});
  ASSERT_TRUE(keyed.failed());
  // An empty list of fields reads the record whole; the other list names the field that does not
  // fit. Both must fail with the keyed scan's error.
  for (const FieldsRead& fields : {FieldsRead{}, FieldsRead{&ARI.InvoiceID, &ARI.Posted}}) {
    ScanResult scan = ScanMatchingAny(ARI.KEYCUSTOMERID, std::vector<std::int64_t>{3}, fields,
                                      [](std::int64_t) { return ScanStep::Next; });
    EXPECT_TRUE(scan.failed());
    EXPECT_EQ(scan.error.code, keyed.error.code);
  }
  // A scan that does not read the field reads on.
  std::size_t visited = 0;
  EXPECT_FALSE(ScanMatchingAny(ARI.KEYCUSTOMERID, std::vector<std::int64_t>{3}, {&ARI.InvoiceID}, [&](std::int64_t) {
                 ++visited;
                 return ScanStep::Next;
               }).failed());
  EXPECT_EQ(visited, 3u);
}

TEST_F(ScanMatchingAnyTest, DeletesWhatDeletingEachNumbersRecordsDeletesAndRefusesNumbersOutOfOrder) {
  LOGOUT(5, ARINV);
  EXPECT_EQ(DeleteMatchingAny(ARI.KEYCUSTOMERID, std::vector<std::int64_t>{3, 2}), 0);
  EXPECT_EQ(ERRORCODE(), ErrorCode::InvalidRecordDeclaration);
  // Runs 2 to 4, 6 and 9 (no invoices): the invoices of customers 2, 3 and 6.
  EXPECT_EQ(DeleteMatchingAny(ARI.KEYCUSTOMERID, std::vector<std::int64_t>{2, 3, 4, 6, 9}), 7);
  EXPECT_EQ(ERRORCODE(), 0) << ERROR();
  COMMIT();
  std::vector<ULONG> left;
  // SET without a key reads in record order, so the invoices left, 1, 2, 4, 7, 12 and 13, give
  // their customers in the order they were added.
  SET(ARINV);
  for (NEXT(ARINV); ERRORCODE() == 0; NEXT(ARINV)) left.push_back(ARI.CustomerID);
  EXPECT_EQ(left, (std::vector<ULONG>{5, 1, 5, 1, 5, 1}));
}

}  // namespace
}  // namespace kv::testing
