// The drawer pay-in and pay-out window on register 1 of a copy of the demo
// company: cash counted by denomination, the source's account, another
// user's password checked against the stored hash, the float moved only on
// a confirmed Yes; and the drawer summary of the register's sales.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "frame/UserPassword.h"
#include "platform/dictionary/CSBATCH.h"
#include "platform/dictionary/CSHEADB.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/Strings.h"
#include "pointofsale/SaleHandOver.h"
#include "tests/siblings/MiscWindowsSupport.h"

namespace kv {
void AdjustDrawerFloat();
void ViewCashDrawer();
}  // namespace kv

namespace kv::testing {
namespace {

// Runs the drawer window as a sale screen would, in the mode given, and
// keeps what it handed back.
class DrawerWindowRun {
public:
  explicit DrawerWindowRun(const char* mode, ULONG openSale = 0) {
    ProcedureRegistry::instance().replace("DrawerWindowUnderTest", [this, mode, openSale] {
      SaleHandOver& handOver = CurrentSaleHandOver();
      handOver.DrawerMode = mode;
      handOver.DrawerAdjusted = 0;
      handOver.CurrentSaleRecordID = openSale;
      if (std::string(mode) == "V") ViewCashDrawer();
      else AdjustDrawerFloat();
      result = handOver;
    });
  }
  ~DrawerWindowRun() { ProcedureRegistry::instance().remove("DrawerWindowUnderTest"); }
  SaleHandOver result;
};

class DrawerFloatTest : public MiscWindowsTest {
protected:
  void SetUp() override {
    MiscWindowsTest::SetUp();
    UserID = "ADM";
    ASSERT_TRUE(SetUserPassword("KL", "Tulip-42"));
    OPEN(SYSTEMS);
    SET(SYSTEMS);
    NEXT(SYSTEMS);
    SYS.TransitAccount = "1050";
    SYS.CashVaultAccount = "1060";
    SYS.CashAccount = "1000";
    PUT(SYSTEMS);
    CLOSE(SYSTEMS);
    setFloat("100.00");
  }

  static void setFloat(const char* amount) {
    OPEN(CSBATCH);
    CLEAR(CSBATCH);
    CSB.BatchID = 1;
    GET(CSBATCH, CSB.KEYBATCHID);
    ASSERT_EQ(ERRORCODE(), 0);
    CSB.FLOATAMOUNT = *Decimal::parse(amount);
    PUT(CSBATCH);
    CLOSE(CSBATCH);
  }
  static Decimal drawerFloat() {
    Decimal amount;
    eachRecord(CSBATCH, [&] {
      if (CSB.BatchID == 1) amount = CSB.FLOATAMOUNT;
    });
    return amount;
  }
  Run drawerWindow(const std::string& steps) {
    return run("DrawerWindowUnderTest", 0, "fetch CSBATCH KEYBATCHID \"1\"\n" + steps);
  }
};

// 3 quarters, 2 one-dollar bills and a five come to 7.75 from the transit
// bag; a wrong password keeps the window and the float, Kim Lopez's own
// password moves the float up by 7.75.
TEST_F(DrawerFloatTest, APayInCountedByDenominationAndConfirmedByAnotherUser) {
  DrawerWindowRun window("A");
  Run r = drawerWindow(
      "window \"Adding Money to Cash Drawer\"\nexpect hidden ?LOC:Count14\nexpect field ?LOC:DenomName4 \"Quarters\"\n"
      "type ?LOC:Count4 \"3\"\ntype ?LOC:Count7 \"2\"\ntype ?LOC:Count9 \"1\"\nexpect field ?MOD:AMOUNT \"7.75\"\n"
      "expect field ?MOD:DESTINATIONACCOUNT \"1050\"\ntype ?MOD:CONFIRMEDBY \"KL\"\n"
      "expect field ?LOC:ConfirmedName \"Kim Lopez\"\ntype ?LOC:Password \"tulip-42\"\npress ?OK\n"
      "expect message \"The user password for Kim Lopez is invalid.\"\nanswer 1\n"
      "type ?LOC:Password \"Tulip-42\"\npress ?OK\nexpect message \"Are you sure you want to add 7.75|to the cash "
      "drawer?\"\nanswer 2\nwindow \"Adding Money\"\npress ?OK\nexpect message \"Are you sure you want to add\"\n"
      "answer 1\nexpect closed 1\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(drawerFloat(), *Decimal::parse("107.75"));
  EXPECT_EQ(window.result.DrawerAdjusted, 1);
  EXPECT_EQ(Decimal(window.result.AMOUNT), *Decimal::parse("7.75"));
  EXPECT_EQ(CLIP(window.result.CONFIRMEDBY.view()), "KL");
  EXPECT_EQ(CLIP(window.result.DESTINATION.view()), "Transit");
}

// The cashier cannot confirm a movement of her own; a pay-out to "Other"
// clears the account for typing, and the float may go below 0.
TEST_F(DrawerFloatTest, APayOutToAnAccountAndTheCashierCannotConfirmIt) {
  DrawerWindowRun window("R");
  Run r = drawerWindow(
      "window \"Removing Cash from Cash Drawer\"\ntype ?MOD:AMOUNT \"150.00\"\nselect ?MOD:DESTINATION 3\n"
      "expect field ?MOD:DESTINATIONACCOUNT \"1000\"\nselect ?MOD:DESTINATION 4\n"
      "expect field ?MOD:DESTINATIONACCOUNT \"\"\ntype ?MOD:DESTINATIONACCOUNT \"1000\"\n"
      "window \"Select a General Ledger Account\"\nclose\nwindow \"Removing Cash\"\n"
      "type ?MOD:CONFIRMEDBY \"ADM\"\ntype ?LOC:Password \"anything\"\npress ?OK\n"
      "expect message \"a user other than the one signed on\"\nanswer 1\ntype ?MOD:CONFIRMEDBY \"\"\npress ?OK\n"
      "expect message \"Are you sure you want to remove 150.00|from the cash drawer?\"\nanswer 1\nexpect closed 1\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(drawerFloat(), *Decimal::parse("-50.00"));
  EXPECT_EQ(CLIP(window.result.DESTINATION.view()), "Other");
  EXPECT_EQ(CLIP(window.result.DESTINATIONACCOUNT.view()), "1000");
}

// Cancel moves nothing.
TEST_F(DrawerFloatTest, CancelMovesNothing) {
  DrawerWindowRun window("A");
  Run r = drawerWindow("type ?MOD:AMOUNT \"5.00\"\npress ?Cancel\nexpect closed 2\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(drawerFloat(), *Decimal::parse("100.00"));
  EXPECT_EQ(window.result.DrawerAdjusted, 0);
}

void addRegisterRow(ULONG id, const char* total, const char* tax, const char* cash, const char* check,
                    const char* change, const char* source = "", BYTE suspended = 0) {
  CLEAR(CSHEADB);
  CSHB.RECORDID = id;
  CSHB.BATCHID = 1;
  CSHB.TOTAL = *Decimal::parse(total);
  CSHB.TAX = *Decimal::parse(tax);
  CSHB.CASHTENDERED = *Decimal::parse(cash);
  CSHB.CHECKAMOUNT = *Decimal::parse(check);
  CSHB.CHANGE = *Decimal::parse(change);
  CSHB.TransitDestination = source;
  CSHB.Suspended = suspended;
  add(CSHEADB);
}

// Float 100.00, the cash sale of 10.73 paid with 20.00 and the check sale
// of 60.00 paid with 100.00, a pay-in and pay-out of 7.75; the suspended
// sale and the sale open on the sale screen are left out.
TEST_F(DrawerFloatTest, TheDrawerSummaryOfTheRegister) {
  std::vector<ULONG> demoRows;
  eachRecord(CSHEADB, [&] {
    if (CSHB.BATCHID == 1) demoRows.push_back(CSHB.RECORDID);
  });
  OPEN(CSHEADB);
  for (ULONG id : demoRows) {
    CLEAR(CSHEADB);
    CSHB.RECORDID = id;
    GET(CSHEADB, CSHB.KEYRECORDID);
    DELETE(CSHEADB);
  }
  CLOSE(CSHEADB);
  addRegisterRow(9101, "10.73", "0.73", "20.00", "0", "9.27");
  addRegisterRow(9102, "60.00", "0", "0", "100.00", "40.00");
  addRegisterRow(9103, "7.75", "0", "0", "0", "0", "Transit");
  addRegisterRow(9104, "-7.75", "0", "0", "0", "0", "Other");
  addRegisterRow(9105, "99.00", "0", "99.00", "0", "0", "", 1);
  addRegisterRow(9106, "55.00", "0", "55.00", "0", "0");
  DrawerWindowRun window("V", 9106);
  Run r = drawerWindow(
      "window \"Cash Drawer Summary\"\nexpect field ?LOC:GrossSales \"70.73\"\nexpect field ?LOC:SaleCount \"2\"\n"
      "expect field ?LOC:AverageSale \"35.37\"\nexpect field ?LOC:DrawerTotal \"170.73\"\n"
      "expect field ?LOC:CashIn \"7.75\"\nexpect field ?LOC:CashOut \"7.75\"\nexpect field ?LOC:Checks \"100.00\"\n"
      "expect field ?LOC:DrawerFloat \"100.00\"\npress ?Close\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
}

}  // namespace
}  // namespace kv::testing
