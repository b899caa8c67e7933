// NEXT and PREVIOUS in key order and record order, from the ends and from
// key values, with duplicates, descending components and letter case.
#include <string>
#include <vector>

#include "tests/platform/data/DataFixture.h"
#include "tests/platform/data/TestFiles.h"

namespace kv::testing {
namespace {

class SequenceTest : public DataTest {
protected:
  void SetUp() override {
    DataTest::SetUp();
    openNew(TLINE);
    // Added out of order, with two lines of one day and two notes that differ in letter case.
    add(1, 1, "b", DATE(3, 1, 2025), "mango");
    add(1, 2, "a", DATE(1, 15, 2025), "Apple");
    add(2, 1, "c", DATE(3, 1, 2025), "apple");
    add(1, 3, "d", DATE(2, 1, 2025), "banana");
    add(2, 2, "e", DATE(12, 31, 2024), "Apple");
  }

  void add(ULONG order, ULONG line, const char* code, LONG day, const char* note) {
    CLEAR(TLINE);
    TLI.OrderNo = order;
    TLI.LineNo = line;
    TLI.Code = code;
    TLI.Day = day;
    TLI.Note = note;
    ADD(TLINE);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  // Codes of the records read by repeating NEXT (or PREVIOUS) until error 33.
  std::vector<std::string> readAll(bool forward) {
    std::vector<std::string> codes;
    for (int guard = 0; guard < 20; ++guard) {
      forward ? NEXT(TLINE) : PREVIOUS(TLINE);
      if (ERRORCODE() != 0) break;
      codes.push_back(TLI.Code.str());
    }
    EXPECT_EQ(ERRORCODE(), ErrorCode::RecordNotAvailable);
    return codes;
  }
};

using Codes = std::vector<std::string>;

TEST_F(SequenceTest, KeyOrderFromTheEnds) {
  struct Case {
    const Key* key;
    bool forward;
    Codes expected;
  };
  const Case cases[] = {
      {&TLINERecord::KEYLINE, true, {"b", "a", "d", "c", "e"}},
      {&TLINERecord::KEYLINE, false, {"e", "c", "d", "a", "b"}},
      // Descending dates; the two lines of 1 March in the order they were added.
      {&TLINERecord::KEYDAYDESC, true, {"b", "c", "d", "a", "e"}},
      {&TLINERecord::KEYDAYDESC, false, {"e", "a", "d", "c", "b"}},
      // Letter case observed: upper case sorts first; equal notes by position.
      {&TLINERecord::KEYNOTE, true, {"a", "e", "c", "d", "b"}},
  };
  for (const Case& c : cases) {
    SET(*c.key);
    EXPECT_EQ(readAll(c.forward), c.expected) << c.key->name() << (c.forward ? " forward" : " backward");
  }
}

TEST_F(SequenceTest, KeyOrderFromTheValuesInTheBuffer) {
  struct Case {
    ULONG order;
    const char* code;
    bool forward;
    Codes expected;
  };
  const Case cases[] = {
      {1, "B", true, {"b", "d", "c", "e"}},  // letter case ignored by this key
      {1, "bb", true, {"d", "c", "e"}},      // no such code: from the next one
      {1, "bb", false, {"b", "a"}},          // backward: from the one before
      {2, "e", false, {"e", "c", "d", "b", "a"}},
      {3, "", true, {}},
  };
  for (const Case& c : cases) {
    TLI.OrderNo = c.order;
    TLI.Code = c.code;
    SET(TLINERecord::KEYORDERCODE, TLINERecord::KEYORDERCODE);
    EXPECT_EQ(readAll(c.forward), c.expected) << c.order << "/" << c.code;
  }
}

TEST_F(SequenceTest, TurningBackReadsTheRecordsAgain) {
  SET(TLINERecord::KEYLINE);
  NEXT(TLINE);
  NEXT(TLINE);
  NEXT(TLINE);
  EXPECT_EQ(TLI.Code.str(), "d");
  PREVIOUS(TLINE);
  EXPECT_EQ(TLI.Code.str(), "a");
  NEXT(TLINE);
  EXPECT_EQ(TLI.Code.str(), "d");
}

TEST_F(SequenceTest, PastTheEndPreviousReadsTheLastRecord) {
  SET(TLINERecord::KEYLINE);
  readAll(true);
  NEXT(TLINE);
  EXPECT_EQ(ERRORCODE(), ErrorCode::RecordNotAvailable);
  PREVIOUS(TLINE);
  ASSERT_EQ(ERRORCODE(), 0);
  EXPECT_EQ(TLI.Code.str(), "e");
}

TEST_F(SequenceTest, WritesDuringAScanKeepItsPlace) {
  // Changing each record as it is read (the usual batch update) suspends
  // the scan's statement; it goes on from the record last read.
  SET(TLINERecord::KEYLINE);
  Codes seen;
  for (NEXT(TLINE); ERRORCODE() == 0; NEXT(TLINE)) {
    seen.push_back(TLI.Code.str());
    TLI.Amount = *Decimal::parse("1.25");
    PUT(TLINE);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    if (seen.size() == 2) add(9, 1, "z", DATE(1, 1, 2030), "added");
  }
  EXPECT_EQ(seen, (Codes{"b", "a", "d", "c", "e", "z"}));
}

// A sequence goes on from where it stands whatever the buffer and the
// remembered record become on the way: here NEXT, a save (which makes the
// sequence start again from the record read), NEXT, a read of another
// record, and on. The records sharing a key value with the one read before
// the read are all still read.
TEST_F(SequenceTest, ReadsOnTheWayKeepEveryRecordOfTheSequence) {
  EMPTY(TLINE);
  add(1, 1, "1", 0, "pear");
  add(1, 2, "2", 0, "pear");
  add(1, 3, "3", 0, "date");
  add(1, 4, "4", 0, "plum");
  std::int64_t plum = POSITION(TLINE);
  SET(TLINERecord::KEYNOTE);
  NEXT(TLINE);
  Codes seen{TLI.Code.str()};
  PUT(TLINE);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  NEXT(TLINE);
  seen.push_back(TLI.Code.str());
  GET(TLINE, plum);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  EXPECT_EQ(readAll(true), (Codes{"2", "4"}));
  EXPECT_EQ(seen, (Codes{"3", "1"}));
}

TEST_F(SequenceTest, RecordOrderFromAPosition) {
  SET(TLINE);
  NEXT(TLINE);
  NEXT(TLINE);
  std::int64_t second = POSITION(TLINE);
  SET(TLINE, second);
  EXPECT_EQ(readAll(true), (Codes{"a", "c", "d", "e"}));
  SET(TLINE, second);
  EXPECT_EQ(readAll(false), (Codes{"a", "b"}));
}

TEST_F(SequenceTest, GetFindsTheFirstOfEqualKeysAndLeavesTheSequence) {
  SET(TLINERecord::KEYLINE);
  NEXT(TLINE);
  TLI.Note = "Apple";
  GET(TLINE, TLINERecord::KEYNOTE);
  ASSERT_EQ(ERRORCODE(), 0);
  EXPECT_EQ(TLI.Code.str(), "a");
  NEXT(TLINE);
  EXPECT_EQ(TLI.Code.str(), "a");  // the second record of KEYLINE

  TLI.Note = "APPLE";
  GET(TLINE, TLINERecord::KEYNOTE);
  EXPECT_EQ(ERRORCODE(), ErrorCode::RecordNotFound);
}

TEST_F(SequenceTest, UniqueKeyWithoutLetterCaseRefusesADuplicate) {
  std::int64_t before = RECORDS(TLINE);
  CLEAR(TLINE);
  TLI.OrderNo = 1;
  TLI.LineNo = 7;
  TLI.Code = "A";  // "a" exists for order 1
  ADD(TLINE);
  EXPECT_EQ(ERRORCODE(), ErrorCode::DuplicateKey);
  EXPECT_EQ(DuplicateKeyIndex(TLINE), static_cast<int>(TLINERecord::KEYORDERCODE.index));
  EXPECT_EQ(RECORDS(TLINE), before);
}

// Texts go in the order of their bytes in UTF-8, whatever the database's
// locale: capitals before small letters, punctuation between them, accented
// letters after every ASCII one. A key without letter case folds ASCII
// letters alone, so "\xC9" (E acute) and "\xE9" (e acute) stay two codes
// apart and after "z". (Texts are in code page 1252 in memory.)
TEST_F(SequenceTest, TextsGoInTheOrderOfTheirBytesAndOnlyASCIILettersFold) {
  add(3, 1, "p", DATE(1, 1, 2025), "\xC9" "clair");
  add(3, 2, "B", DATE(1, 1, 2025), "Banana");
  add(3, 3, "_", DATE(1, 1, 2025), "_under");
  add(3, 4, "\xE9", DATE(1, 1, 2025), "a b");
  add(3, 5, "\xC9", DATE(1, 1, 2025), "Zeta");
  add(3, 6, "z", DATE(1, 1, 2025), "\xE9" "clair");
  SET(TLINERecord::KEYNOTE);
  EXPECT_EQ(readAll(true), (Codes{"a", "e", "B", "\xC9", "_", "\xE9", "c", "d", "b", "p", "z"}));

  CLEAR(TLINE);
  TLI.OrderNo = 3;
  SET(TLINERecord::KEYORDERCODE, TLINERecord::KEYORDERCODE);
  Codes order3;
  for (NEXT(TLINE); ERRORCODE() == 0 && TLI.OrderNo == 3; NEXT(TLINE)) order3.push_back(TLI.Code.str());
  EXPECT_EQ(order3, (Codes{"_", "B", "p", "z", "\xC9", "\xE9"}));

  // Found without letter case for ASCII letters, and only for them.
  struct Case {
    const char* code;
    const char* found;  // nullptr: not found
  };
  const Case cases[] = {{"b", "B"}, {"P", "p"}, {"\xC9", "\xC9"}, {"\xE9", "\xE9"}, {"Z", "z"}};
  for (const Case& c : cases) {
    CLEAR(TLINE);
    TLI.OrderNo = 3;
    TLI.Code = c.code;
    GET(TLINE, TLINERecord::KEYORDERCODE);
    ASSERT_EQ(ERRORCODE(), 0) << c.code;
    EXPECT_EQ(TLI.Code.str(), c.found) << c.code;
  }
  CLEAR(TLINE);
  TLI.OrderNo = 3;
  TLI.LineNo = 9;
  TLI.Code = "Z";
  ADD(TLINE);
  EXPECT_EQ(ERRORCODE(), ErrorCode::DuplicateKey);
}

}  // namespace
}  // namespace kv::testing
