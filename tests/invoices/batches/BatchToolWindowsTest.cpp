// The windows of the batch tools: the sales-tax service client's window
// without an action.
#include <gtest/gtest.h>

#include <string>

#include "BatchScriptTest.h"
#include "platform/ui/Window.h"

namespace kv {
namespace BatchToolWindowsTestInternal {

using BatchToolWindowsTest = BatchScriptTest;

// Without an action the window only shows what is typed; its "Post" has
// no action of its own.
// The header lines are shown (with the authorisation masked by the client)
// but cannot be typed over; "Post" of a window opened without an action
// sends nothing and changes nothing.
TEST_F(BatchToolWindowsTest, TheServiceClientsHeaderLinesAreShownButCannotBeTyped) {
  Run posted = run("AvalaraInterface", 0, R"S(
window "Communicating with Avalara"
type ?LOC:PostURL "https://tax.example.com/api/v2/transactions/create"
press ?POST
expect field ?LOC:PostURL "https://tax.example.com/api/v2/transactions/create"
press ?CLOSE
expect closed 2
)S");
  ASSERT_EQ(posted.result.status, 0) << posted.result.failure;
  Run typed = run("AvalaraInterface", 0, R"S(
window "Communicating with Avalara"
type ?LOC:HEADERDATA "Authorization: Basic c2VjcmV0"
)S");
  EXPECT_NE(typed.result.status, 0);
  EXPECT_NE(typed.result.failure.find("read-only"), std::string::npos) << typed.result.failure;
}

}  // namespace BatchToolWindowsTestInternal
}  // namespace kv
