// The register and user pick lists and the small register windows on a copy
// of the demo company (registers 1 and 2, users ADM and KL): choosing, the
// view-only register list that changes nothing, the holding registers left
// out, the user locator, the receipt lines preview and the header form's
// delete.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/dictionary/CSBATCH.h"
#include "platform/dictionary/CSHEADB.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/EASYAUTOENTRYCLASS.h"
#include "pointofsale/SaleHandOver.h"
#include "tests/siblings/MiscWindowsSupport.h"

namespace kv::testing {
namespace RegisterPickListsTestInternal {

class RegisterFormStandIn {
public:
  RegisterFormStandIn() {
    kept_ = ProcedureRegistry::instance().replace("UpdateCSBatch", [this] {
      ++calls;
      GLOBALRESPONSE = 2;
    });
  }
  ~RegisterFormStandIn() {
    if (kept_) ProcedureRegistry::instance().replace("UpdateCSBatch", kept_);
    else ProcedureRegistry::instance().remove("UpdateCSBatch");
  }
  int calls = 0;

private:
  std::function<void()> kept_;
};

class RegisterPickListsTest : public MiscWindowsTest {
protected:
  void SetUp() override {
    MiscWindowsTest::SetUp();
    // A holding register of queued card reversals is no register to choose.
    CLEAR(CSBATCH);
    CSB.BatchID = 100;
    CSB.Description = "Card reversals";
    add(CSBATCH);
  }
};

TEST_F(RegisterPickListsTest, SelectRegisterChoosesOneOfTheRegistersOneTo99) {
  RegisterFormStandIn form;
  Run r = run("SelectRegister", 4, R"(window "Select a Cash Register"
expect rows ?BROWSE:1 2
expect row ?BROWSE:1 1 "Front Counter"
press ?CHANGE
select ?BROWSE:1 2
press ?Select
expect closed 1
expect value CSB:BatchID "2"
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(form.calls, 1);
}

TEST_F(RegisterPickListsTest, TheViewOnlyRegisterListChangesNothing) {
  RegisterFormStandIn form;
  Run r = run("SelectRegister", 6, R"(window "Select a Cash Register"
expect hidden ?Select
press ?INSERT
press ?CHANGE
press ?DELETE
press ?CLOSE
expect closed 1
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(form.calls, 0);
}

// Typing on the list finds the first user at or after the letters typed.
TEST_F(RegisterPickListsTest, SelectUserLocatesByTheTypedUserID) {
  Run r = run("SelectUser", 4, R"(window "Select a User"
expect row ?BROWSE:1 1 "ADM"
focus ?BROWSE:1
key K
expect field ?USERLOCATOR "k"
press ?Select
expect closed 1
expect value USR:USERID "KL"
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;

  r = run("SelectUser", 4, R"(window "Select a User"
press ?Cancel
expect closed 2
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
}

// The user IDs typed for users chosen are remembered for the locator entry,
// the latest first; a pick that is cancelled leaves nothing.
TEST_F(RegisterPickListsTest, SelectUserRemembersTheUserIDsTypedForAChoice) {
  EASYAUTOENTRYCLASS library;
  library.INITGLOBALS((folder / "EasyAutoEntry.tps").string(), 1, "");
  library.SETSTATUS(1, 0);
  const auto pick = [&](const std::string& keys, const char* ending) {
    Run r = run("SelectUser", 4, "window \"Select a User\"\nfocus ?BROWSE:1\n" + keys + ending);
    EXPECT_EQ(r.result.status, 0) << keys << ": " << r.result.failure;
  };
  pick("key K\n", "press ?Select\nexpect closed 1\n");
  pick("key A\nkey D\n", "press ?Select\nexpect closed 1\n");
  pick("key J\n", "press ?Cancel\nexpect closed 2\n");
  pick("", "press ?Select\nexpect closed 1\n");
  EXPECT_EQ(EASYAUTOENTRYCLASS::Remembered("SelectUser", "?USERLOCATOR"), (std::vector<std::string>{"ad", "k"}));
  library.CLOSEWINDOW();
}

TEST_F(RegisterPickListsTest, TheReceiptPreviewShowsTheListOfItsWidth) {
  ReceiptPreviewLines& lines = ModuleReceiptLines();
  lines.ReceiptLine20Q.Free();
  lines.ReceiptLine40Q.Free();
  lines.ReceiptLine20Q.Q20STRING = "NARROW LINE";
  lines.ReceiptLine20Q.Add();
  for (const char* text : {"HARBOR CONTRACTING", "Sale #: 60001"}) {
    lines.ReceiptLine40Q.Q40STRING = text;
    lines.ReceiptLine40Q.Add();
  }
  struct Case {
    const char* width;
    std::string steps;
  };
  const Case cases[] = {
      {"", "expect visible ?ReceiptLine20\nexpect hidden ?ReceiptLine40\nexpect rows ?ReceiptLine20 1\n"},
      {"40",
       "expect hidden ?ReceiptLine20\nexpect visible ?ReceiptLine40\nexpect row ?ReceiptLine40 2 \"Sale #: 60001\"\n"},
  };
  for (const Case& c : cases) {
    lines.ReceiptWidth = c.width;
    Run r = run("DisplayReceipt", 0, "window \"Receipt Preview\"\n" + c.steps + "press ?Close\nexpect closed 1\n");
    EXPECT_EQ(r.result.status, 0) << c.width << ": " << r.result.failure;
  }
  lines.ReceiptLine20Q.Free();
  lines.ReceiptLine40Q.Free();
  lines.ReceiptWidth = "";
}

// The void removes a header through its form's delete, with no window.
TEST_F(RegisterPickListsTest, TheHeaderFormDeletesTheHeaderInItsBuffer) {
  CLEAR(CSHEADB);
  CSHB.RECORDID = 9601;
  CSHB.BATCHID = 1;
  add(CSHEADB);
  Run r = run("UpdateCSHeadBAlias", 3, "fetch CSHEADBALIAS KEYRECORDID \"9601\"\nexpect closed 1\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  bool found = false;
  eachRecord(CSHEADB, [&] { found = found || CSHB.RECORDID == 9601; });
  EXPECT_FALSE(found);
}

}  // namespace RegisterPickListsTestInternal
}  // namespace kv::testing
