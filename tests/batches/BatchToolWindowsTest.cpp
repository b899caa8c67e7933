// The windows of the batch tools whose work comes with later subsystems:
// the sales-tax service client and the invoice spreadsheet.
#include <gtest/gtest.h>

#include <string>

#include "BatchScriptTest.h"
#include "platform/ui/Window.h"

namespace kv {
namespace BatchToolWindowsTestInternal {

using BatchToolWindowsTest = BatchScriptTest;

// What the invoice form asks of the service changes nothing yet and opens
// no window, as before the client was there.
TEST_F(BatchToolWindowsTest, AnActionOfTheServiceClientIsNotAvailableYet) {
  for (const char* action : {"ARInvB", "CommitARInv", "voidarinvb"}) {
    Run r = run("AvalaraInterface", 0,
                std::string("global REPORTFILTER \"") + action + "\"\nexpect message \"AVALARAINTERFACE is not available\"\n" +
                    "answer 1\nexpect closed 2\n");
    EXPECT_EQ(r.result.status, 0) << action << ": " << r.result.failure;
    EXPECT_TRUE(r.of("window").empty()) << action;
  }
}

TEST_F(BatchToolWindowsTest, TheServiceClientShowsItsRequestWithTheCredentialsMasked) {
  Run r = run("AvalaraInterface", 0, R"S(
window "Communicating with Avalara"
type ?LOC:PostURL "https://tax.example.com/api/v2/transactions/create"
type ?LOC:HEADERDATA "Authorization: Basic c2VjcmV0"
expect field ?LOC:PostURL "https://tax.example.com/api/v2/transactions/create"
press ?POST
expect message "not available in this version"
answer 1
press ?CLOSE
expect closed 2
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  Window client("zunar$zunarinv", "AVALARAINTERFACE$QUICKWINDOW");
  EXPECT_TRUE(client["?LOC:HEADERDATA"].layout().has("password"));
  EXPECT_FALSE(client["?LOC:PostURL"].layout().has("password"));
}

TEST_F(BatchToolWindowsTest, TheSpreadsheetSaysItCannotBeCreatedAndWritesNothing) {
  Run r = run("ARInvoiceSpreadsheet", 0, R"S(
expect message "Unable to create Microsoft Excel spreadsheet."
answer 1
expect closed 2
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  ASSERT_EQ(r.of("window").size(), 1u);
  EXPECT_NE(r.of("window").front().find("Creating Trade Invoice Spreadsheets"), std::string::npos);
}

}  // namespace BatchToolWindowsTestInternal
}  // namespace kv
