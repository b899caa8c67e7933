// The cash register choice and the posted sales' list and viewer, run by
// script on a copy of the demo company: which register a sale starts on,
// the question about a register another user holds, the refusal to delete
// a register with unposted sales, the serial units a sale line holds, and
// posted sales that no request of the list or the viewer changes or
// removes.
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "platform/data/FaultInjection.h"
#include "platform/dictionary/CSAUTHB.h"
#include "platform/dictionary/CSBATCH.h"
#include "platform/dictionary/CSDETAIL.h"
#include "platform/dictionary/CSDETB.h"
#include "platform/dictionary/CSHEADB.h"
#include "platform/dictionary/CSHEADER.h"
#include "platform/dictionary/INITEM.h"
#include "platform/dictionary/INPURCH.h"
#include "platform/dictionary/NETUSER.h"
#include "platform/runtime/Strings.h"
#include "tests/siblings/MiscWindowsSupport.h"

namespace kv::testing {
namespace {

// Stands in for a window of the point of sale that is not in the library
// yet, and notes how it was opened.
class StandIn {
public:
  explicit StandIn(const char* procedure) : name_(procedure) {
    kept_ = ProcedureRegistry::instance().replace(name_, [this] {
      calls.fetch_add(1);
      request.store(GLOBALREQUEST);
      sale.store(CSHB.BATCHID);
      registerID.store(CSB.BatchID);
      GLOBALRESPONSE = 2;
    });
  }
  ~StandIn() {
    if (kept_) ProcedureRegistry::instance().replace(name_, kept_);
  }

  std::atomic<int> calls{0};
  std::atomic<int> request{0};
  std::atomic<ULONG> sale{0};        // the register of the sale handed over
  std::atomic<USHORT> registerID{0};

private:
  std::string name_;
  std::function<void()> kept_;
};

class RegisterWindows : public MiscWindowsTest {
protected:
  void SetUp() override {
    MiscWindowsTest::SetUp();
    savedCompany = COMPANYID.str();
    COMPANYID = "RBS";
    // The unposted sales are each test's own, not the demo's.
    OPEN(CSHEADB);
    EMPTY(CSHEADB);
    CLOSE(CSHEADB);
  }
  void TearDown() override {
    COMPANYID = savedCompany;
    MiscWindowsTest::TearDown();
  }

  static void holdRegister(USHORT id, const char* user) {
    OPEN(CSBATCH);
    CLEAR(CSBATCH);
    CSB.BatchID = id;
    GET(CSBATCH, CSB.KEYBATCHID);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CSB.INUSE = user;
    PUT(CSBATCH);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(CSBATCH);
  }

  static void signOn(const char* user) {
    CLEAR(NETUSER);
    NET.USERID = user;
    NET.COMPANYID = "RBS";
    add(NETUSER);
  }

  static void addUnpostedSale(ULONG id, ULONG batch) {
    CLEAR(CSHEADB);
    CSHB.RECORDID = id;
    CSHB.BATCHID = batch;
    CSHB.BillToLine1 = "Cash Sale";
    add(CSHEADB);
  }

  static int postedSales() {
    int count = 0;
    eachRecord(CSHEADER, [&] { ++count; });
    return count;
  }

  std::string savedCompany;
};

TEST_F(RegisterWindows, SelectAndProceedStartsASaleOnTheHighlightedRegister) {
  StandIn saleScreen("UpdateCSHeader");
  Run r = run("PointOfSale", 0, R"(window "Select a Cash Register"
expect rows ?BROWSE:1 2
expect row ?BROWSE:1 1 "Front Counter"
expect row ?BROWSE:1 2 "Will-Call Counter"
select ?BROWSE:1 2
press ?SelectAndProceed
press ?CLOSE
expect closed 1
)");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(saleScreen.calls.load(), 1);
  EXPECT_EQ(saleScreen.request.load(), 1);
  EXPECT_EQ(saleScreen.sale.load(), 2u);
}

// A double click starts a sale too; it never opens the register form.
TEST_F(RegisterWindows, ADoubleClickStartsASaleAndNeverOpensTheRegisterForm) {
  StandIn saleScreen("UpdateCSHeader");
  StandIn registerForm("UpdateCSBatch");
  Run r = run("PointOfSale", 0, R"(window "Select a Cash Register"
select ?BROWSE:1 1
press ?BROWSE:1
close
)");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(saleScreen.calls.load(), 1);
  EXPECT_EQ(saleScreen.sale.load(), 1u);
  EXPECT_EQ(registerForm.calls.load(), 0);
}

TEST_F(RegisterWindows, ARegisterHeldByAnotherSignedOnUserAsksFirst) {
  holdRegister(1, "KLM");
  signOn("KLM");
  StandIn saleScreen("UpdateCSHeader");
  Run r = run("PointOfSale", 0, R"(window "Select a Cash Register"
select ?BROWSE:1 1
press ?SelectAndProceed
expect message "This register is flagged as being in use by user|KLM.  If you suspect that user KLM|"
answer "&Cancel"
press ?SelectAndProceed
expect message "or posting in this register, you may select Proceed."
answer "&Proceed"
close
)");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(saleScreen.calls.load(), 1);  // only after Proceed
}

// A mark left by a user who is not signed on in the company, or by the
// user at the register, asks nothing.
TEST_F(RegisterWindows, AStaleOrOwnInUseMarkOpensAtOnce) {
  holdRegister(1, "KLM");
  holdRegister(2, "JD");
  StandIn saleScreen("UpdateCSHeader");
  Run r = run("PointOfSale", 0, R"(window "Select a Cash Register"
select ?BROWSE:1 1
press ?SelectAndProceed
select ?BROWSE:1 2
press ?SelectAndProceed
close
)");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(saleScreen.calls.load(), 2);
}

// Register 1 has an unposted sale of its own; register 2 only one waiting
// under its number plus 100, which does not keep it.
TEST_F(RegisterWindows, ARegisterWithUnpostedSalesIsNotDeleted) {
  addUnpostedSale(7001, 1);
  addUnpostedSale(7002, 102);
  // Its voice authorisation cannot be sent yet, so the sale keeps waiting
  // there when the window's opening sends what it can.
  CLEAR(CSAUTHB);
  CSAB.RECORDID = 7102;
  CSAB.HEADERID = 7002;
  CSAB.CREDITCARDSYSTEM = 2;
  CSAB.TRANCODE = "<VoiceAuth>";
  add(CSAUTHB);
  StandIn registerForm("UpdateCSBatch");
  Run r = run("PointOfSale", 0, R"(window "Select a Cash Register"
select ?BROWSE:1 1
press ?DELETE
expect message "This register contains unposted cash register|sales and cannot be deleted at this time."
answer 1
select ?BROWSE:1 2
press ?DELETE
close
)");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(registerForm.calls.load(), 1);
  EXPECT_EQ(registerForm.request.load(), 3);
  EXPECT_EQ(registerForm.registerID.load(), 2);
}

// Any write of the posted sale or its lines would fail here and fail the
// run: the viewer opened to change and closed with OK makes none.
TEST_F(RegisterWindows, TheViewerShowsAPostedSaleAndWritesNothing) {
  ClearFaults();
  FailNext(CSHEADER, FileOperation::Write, 90, "10", "disk I/O error");
  FailNext(CSDETAIL, FileOperation::Write, 90, "10", "disk I/O error");
  Run r = run("ViewCSHeader", 2, R"(fetch CSHEADER KEYRECORDID "1001"
window "Viewing a Cash Register Sale"
expect field ?CSH:RECORDID "1001"
expect field ?CSH:BATCHID "1"
expect field ?CSH:TOTAL "80.32"
expect field ?CSH:TaxCode "OH-MONT"
expect rows ?BROWSE:1 2
expect row ?BROWSE:1 1 "FILTER-2020"
expect row ?BROWSE:1 2 "COIL-CLEAN"
press ?OK
expect closed 1
)");
  ClearFaults();
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  CLEAR(CSHEADER);
  OPEN(CSHEADER);
  CSH.RECORDID = 1001;
  GET(CSHEADER, CSH.KEYRECORDID);
  EXPECT_EQ(ERRORCODE(), 0) << ERROR();
  EXPECT_EQ(Decimal(CSH.TOTAL), *Decimal::parse("80.32"));
  CLOSE(CSHEADER);
}

struct RefusedRequest {
  int request;
  const char* text;
};

TEST_F(RegisterWindows, TheViewerRefusesToAddOrDeleteAPostedSale) {
  for (const RefusedRequest& c : {RefusedRequest{1, "inserts are not allowed"},
                                  RefusedRequest{3, "deletions are not allowed"}}) {
    SCOPED_TRACE(c.request);
    Run r = run("ViewCSHeader", c.request, std::string(R"(fetch CSHEADER KEYRECORDID "1001"
expect message ")") + c.text + R"("
answer 1
expect closed 2
)");
    EXPECT_EQ(r.result.status, 0) << r.result.failure;
  }
  EXPECT_EQ(postedSales(), 1);
}

TEST_F(RegisterWindows, DeleteInTheHistoryListRemovesNothing) {
  Run r = run("BrowseCSHeader", 0, R"(window "Cash Register History"
expect rows ?BROWSE:1 1
expect row ?BROWSE:1 1 "Abbott Mechanical Contractors"
select ?BROWSE:1 1
press ?DELETE
expect message "deletions are not allowed"
answer 1
expect rows ?BROWSE:1 1
press ?CLOSE
expect closed 1
)");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(postedSales(), 1);
}

// The reprint hands the highlighted sale to the receipt print; in the
// viewer opened to view only the button is off (a step on it fails).
TEST_F(RegisterWindows, TheReceiptIsReprintedFromTheListAndNotFromAViewOnlyViewer) {
  StandIn receipt("PrintCashRegisterReceipt");
  Run r = run("BrowseCSHeader", 0, R"(window "Cash Register History"
select ?BROWSE:1 1
press ?ReprintReceipt
expect value REPORTFILTER "PrintReceiptFromCustomerWindow"
press ?CLOSE
)");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(receipt.calls.load(), 1);
  Run viewer = run("ViewCSHeader", 6, R"(fetch CSHEADER KEYRECORDID "1001"
window "Viewing a Cash Register Sale"
press ?ReprintReceipt
)");
  EXPECT_NE(viewer.result.failure.find("?ReprintReceipt is disabled"), std::string::npos) << viewer.result.failure;
  EXPECT_EQ(receipt.calls.load(), 1);
}

// A sale line of two serialised units at MAIN / B-01, line ID 41. The item
// has three free units there, one at another area, and one that an
// invoice line with the same line ID holds.
class SerialUnits : public RegisterWindows {
protected:
  void SetUp() override {
    RegisterWindows::SetUp();
    struct Unit {
      ULONG id;
      const char* serial;
      const char* bin;
      const char* status;
      ULONG detail;
    };
    for (const Unit& u : {Unit{901, "SN2", "B-01", "", 0}, Unit{902, "SN1", "B-01", "", 0},
                          Unit{903, "SN3", "B-01", "", 0}, Unit{904, "SN0", "A-01", "", 0},
                          Unit{905, "SN4", "B-01", "I", 41}}) {
      CLEAR(INPURCH);
      INPU.RecordID = u.id;
      INPU.ItemID = "SER-TEST";
      INPU.LocationID = "MAIN";
      INPU.BinID = u.bin;
      INPU.SerialNo = u.serial;
      INPU.Status = u.status;
      INPU.DetailID = u.detail;
      INPU.Quantity = Decimal(*u.status ? 1 : 0);
      add(INPURCH);
    }
    CLEAR(INITEM);
    INI.ItemID = "SER-TEST";
    INI.LocationID = "MAIN";
    INI.BinID = "B-01";
    INI.QuantityOnHand = Decimal(4);
    add(INITEM);
    // The line as the sale screen hands it over; what the window leaves is
    // noted for the test.
    kept_ = ProcedureRegistry::instance().replace("SerialLineProbe", [this] {
      CLEAR(CSDETB);
      CSDB.DETAILID = 41;
      CSDB.ItemID = "SER-TEST";
      CSDB.QUANTITY = 2;
      CSDB.LocationID = "MAIN";
      CSDB.BinID = "B-01";
      CSDB.RelieveInventory = 1;
      GLO.SerialNumbers = "";
      CallProcedure("GetSerialNumbers");
      numbers = CLIP(GLO.SerialNumbers.view());
      serialID = CSDB.SerialID;
    });
  }
  void TearDown() override {
    ProcedureRegistry::instance().replace("SerialLineProbe", kept_);
    RegisterWindows::TearDown();
  }

  struct UnitState {
    std::string status;
    std::string quantity;
    ULONG detail;
  };
  static UnitState unit(ULONG id) {
    UnitState state{};
    eachRecord(INPURCH, [&] {
      if (INPU.RecordID == id)
        state = {CLIP(INPU.Status.view()), Decimal(INPU.Quantity).normalized().toString(), INPU.DetailID};
    });
    return state;
  }

  std::string numbers;
  ULONG serialID = 0;

private:
  std::function<void()> kept_;
};

TEST_F(SerialUnits, TheTaggedUnitsAreHeldForTheLineAndNamedInItsText) {
  Run r = run("SerialLineProbe", 0, R"(window "Select Serial Number"
expect field ?SERIALPROMPT "Tag 2 Serial Numbers"
expect rows ?SERIALLIST 3
expect row ?SERIALLIST 1 "SN1"
expect row ?SERIALLIST 3 "SN3"
select ?SERIALLIST 1
press ?TAG
select ?SERIALLIST 2
press ?TAG
select ?SERIALLIST 3
press ?TAG
press ?OK
expect message "in this case, 2"
answer 1
select ?SERIALLIST 3
press ?TAG
press ?OK
expect closed 1
)");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(numbers, "Serial #: SN1\r\nSerial #: SN2");  // in the unit file's order
  EXPECT_EQ(serialID, 901u);  // the last unit tagged
  for (ULONG held : {901u, 902u}) {
    UnitState state = unit(held);
    EXPECT_EQ(state.status, "C") << held;
    EXPECT_EQ(state.quantity, "1") << held;
    EXPECT_EQ(state.detail, 41u) << held;
  }
  EXPECT_EQ(unit(903).status, "");
  UnitState invoiceHold = unit(905);  // the invoice line's unit stays its own
  EXPECT_EQ(invoiceHold.status, "I");
  EXPECT_EQ(invoiceHold.detail, 41u);
}

// A unit already sold by a posted sale or invoice is neither offered nor
// touched.
TEST_F(SerialUnits, AUnitAlreadySoldIsNotOffered) {
  CLEAR(INPURCH);
  INPU.RecordID = 906;
  INPU.ItemID = "SER-TEST";
  INPU.LocationID = "MAIN";
  INPU.BinID = "B-01";
  INPU.SerialNo = "SN15";
  INPU.QuantityUsed = Decimal(1);
  add(INPURCH);
  Run r = run("SerialLineProbe", 0, R"(window "Select Serial Number"
expect rows ?SERIALLIST 3
expect row ?SERIALLIST 1 "SN1"
expect row ?SERIALLIST 3 "SN3"
select ?SERIALLIST 1
press ?TAG
select ?SERIALLIST 2
press ?TAG
press ?OK
expect closed 1
)");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(unit(906).status, "");
  EXPECT_EQ(unit(906).quantity, "0");
}

// Opened again, the line's units show tagged; one untagged is let go, and
// the line then holds the other alone (quantity 1 is asked by the caller).
TEST_F(SerialUnits, AnUntaggedUnitOfTheLineIsLetGoAndCancelWritesNothing) {
  Run first = run("SerialLineProbe", 0, R"(window "Select Serial Number"
select ?SERIALLIST 1
press ?TAG
select ?SERIALLIST 2
press ?TAG
press ?OK
expect closed 1
)");
  ASSERT_EQ(first.result.status, 0) << first.result.failure;
  Run cancelled = run("SerialLineProbe", 0, R"(window "Select Serial Number"
expect row ?SERIALLIST 1 "~Checkon.ico"
expect row ?SERIALLIST 2 "~Checkon.ico"
expect row ?SERIALLIST 3 "~Checkoff.ico"
select ?SERIALLIST 1
press ?TAG
press ?CANCEL
expect closed 2
)");
  EXPECT_EQ(cancelled.result.status, 0) << cancelled.result.failure;
  EXPECT_EQ(unit(902).status, "C");
  Run untagged = run("SerialLineProbe", 0, R"(window "Select Serial Number"
select ?SERIALLIST 1
press ?TAG
select ?SERIALLIST 3
press ?TAG
press ?OK
expect closed 1
)");
  EXPECT_EQ(untagged.result.status, 0) << untagged.result.failure;
  EXPECT_EQ(unit(902).status, "");
  EXPECT_EQ(unit(902).detail, 0u);
  EXPECT_EQ(unit(903).status, "C");
}

}  // namespace
}  // namespace kv::testing
