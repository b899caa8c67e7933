// Making a file's table while this station is part-way through reading
// another file: another station's save since that read began must not make
// the new table fail as "already locked".
#include <string>

#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/JCPHASE.h"
#include "tests/platform/data/DataFixture.h"

namespace kv::testing {
namespace {

class SchemaChangeTest : public DataTest {};

TEST_F(SchemaChangeTest, AFileIsMadeWhileAnotherIsReadPastAnotherStationsSave) {
  openNew(ARCUST);
  for (ULONG id : {1u, 2u, 3u}) {
    CLEAR(ARCUST);
    ARC.CustomerID = id;
    ADD(ARCUST);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  SET(ARC.KEYCUSTOMERID);
  NEXT(ARCUST);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  otherProgram("UPDATE ARCUST SET CustomerName = 'Saved elsewhere' WHERE CustomerID = 3");

  OPEN(JCPHASE);
  ASSERT_EQ(ERRORCODE(), ErrorCode::FileNotFound);
  CREATE(JCPHASE);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR() << " " << FILEERROR();
  OPEN(JCPHASE);
  EXPECT_EQ(ERRORCODE(), 0) << ERROR() << " " << FILEERROR();
  CLOSE(JCPHASE);

  // The reading goes on where it was, and sees the other station's save.
  NEXT(ARCUST);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  EXPECT_EQ(ARC.CustomerID, 2u);
  NEXT(ARCUST);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  EXPECT_EQ(ARC.CustomerName.str(), "Saved elsewhere");
}

}  // namespace
}  // namespace kv::testing
