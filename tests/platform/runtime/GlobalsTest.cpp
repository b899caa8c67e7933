#include "platform/runtime/Globals.h"

#include <gtest/gtest.h>

#include <thread>

namespace kv {
namespace {

// A window on another thread must not see this thread's request, mailbox,
// tags or card result, while the session's preferences are one for all.
TEST(GlobalsTest, WorkGlobalsArePerThreadAndPreferencesPerSession) {
  GLOBALREQUEST = 2;
  REPORTFILTER = "Called From APVendor";
  TAGQUE.ID = 41;
  TAGQUE.Add();
  GLO.REFNO = "R-1";
  GLO.PRINTPREVIEW = 0;

  std::thread other([] {
    EXPECT_EQ(GLOBALREQUEST, 0);
    EXPECT_TRUE(REPORTFILTER.empty());
    EXPECT_EQ(TAGQUE.Records(), 0);
    EXPECT_TRUE(GLO.REFNO.empty());
    GLOBALREQUEST = 4;
    GLO.REFNO = "R-2";
    GLO.PRINTPREVIEW = 1;
  });
  other.join();

  EXPECT_EQ(GLOBALREQUEST, 2);
  EXPECT_EQ(REPORTFILTER, "Called From APVendor");
  EXPECT_EQ(TAGQUE.Records(), 1);
  EXPECT_EQ(GLO.REFNO, "R-1");
  EXPECT_EQ(GLO.PRINTPREVIEW, 1);

  TAGQUE.Free();
  GLOBALREQUEST = 0;
  REPORTFILTER = "";
  GLO.REFNO = "";
  GLO.PRINTPREVIEW = 1;
}

}  // namespace
}  // namespace kv
