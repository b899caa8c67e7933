// The sale screen run by script on a copy of the demo company: a sale rung
// up from several items with its taxes, numbered from the company's first
// register sale number, suspended with its stock committed where its lines
// sell from; scanned codes; the customer a typed entry stands for; closing
// with a pending sale; recall, total and a drawer movement; and the
// cancellation routine with a gift card the processor will not void.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARTCODE.h"
#include "platform/dictionary/CSBATCH.h"
#include "platform/dictionary/CSDETB.h"
#include "platform/dictionary/CSHEADB.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/dictionary/INITEM.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/dictionary/INPRICE.h"
#include "platform/dictionary/INPURCH.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/WriteFailures.h"
#include "invoices/entry/CommittedQuantity.h"
#include "platform/data/FaultInjection.h"
#include "platform/data/FileErrors.h"
#include "platform/kits/ZunMisc.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Strings.h"
#include "pointofsale/PointOfSaleItems.h"
#include "pointofsale/SaleHandOver.h"
#include "pointofsale/SaleScreenRoutines.h"
#include "tests/siblings/MiscWindowsSupport.h"
#include "tests/support/TestEnvironment.h"

namespace kv::testing {
namespace {

// Stands in for a window the sale screen opens by name, doing `act`; the
// procedure it replaced comes back afterwards.
class SaleWindowStandIn {
public:
  SaleWindowStandIn(const char* procedure, std::function<void()> act) : name_(procedure), act_(std::move(act)) {
    kept_ = ProcedureRegistry::instance().replace(name_, [this] {
      ++calls;
      request = GLOBALREQUEST;
      itemHandedOver = PointOfSaleItems::NewItemID().str();
      if (act_) act_();
    });
  }
  ~SaleWindowStandIn() { ProcedureRegistry::instance().replace(name_, kept_); }

  int calls = 0;
  int request = 0;
  std::string itemHandedOver;

private:
  std::string name_;
  std::function<void()> act_;
  std::function<void()> kept_;
};

void pick(const char* item, const char* quantity, const char* location, const char* area) {
  auto& items = PointOfSaleItems::ItemsToInsert();
  items.ItemID = item;
  items.QUANTITY = *Decimal::parse(quantity);
  items.Location = location;
  items.Bin = area;
  items.Add();
}

class SaleScreenWindow : public MiscWindowsTest {
protected:
  void SetUp() override {
    MiscWindowsTest::SetUp();
    savedCompany = COMPANYID.str();
    COMPANYID = "RBS";
    INPURCHASE = 1;
    // A code of the state's 7.25 % and a local 1.00 %, the register's own.
    CLEAR(ARTCODE);
    ART.TAXCODE = "CA-SAC";
    ART.STATEID = "CA";
    ART.LOCAL1 = "SACITY";
    add(ARTCODE);
    changeCompany([] {
      SYS.FirstRegisterSaleNo = 5000;
      SYS.RegisterTaxCode = "CA-SAC";
    });
    // FILTER-2020 is also kept in the yard, where a sale may sell it from.
    CLEAR(INITEM);
    INI.ItemID = "FILTER-2020";
    INI.LocationID = "YARD";
    INI.BinID = "R-02";
    INI.QuantityOnHand = 40;
    add(INITEM);
  }
  void TearDown() override {
    COMPANYID = savedCompany;
    MiscWindowsTest::TearDown();
  }

  static void changeCompany(const std::function<void()>& change) {
    OPEN(SYSTEMS);
    SET(SYSTEMS);
    NEXT(SYSTEMS);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    change();
    PUT(SYSTEMS);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(SYSTEMS);
  }

  static std::string committedAt(const char* item, const char* location, const char* area) {
    OPEN(INITEM);
    CLEAR(INITEM);
    INI.ItemID = item;
    INI.LocationID = location;
    INI.BinID = area;
    GET(INITEM, INI.KEYITEMLOCBIN);
    std::string result = ERRORCODE() == 0 ? Decimal(INI.QuantityCommitted).toString() : "none";
    CLOSE(INITEM);
    return result;
  }

  static std::string committedOfItem(const char* item) {
    OPEN(INMASTER);
    CLEAR(INMASTER);
    INM.ItemID = item;
    GET(INMASTER, INM.KEYITEMID);
    std::string result = ERRORCODE() == 0 ? Decimal(INM.QuantityCommitted).toString() : "none";
    CLOSE(INMASTER);
    return result;
  }

  static bool readSale(ULONG id) {
    OPEN(CSHEADB);
    CLEAR(CSHEADB);
    CSHB.RECORDID = id;
    GET(CSHEADB, CSHB.KEYRECORDID);
    const bool found = ERRORCODE() == 0;
    CLOSE(CSHEADB);
    return found;
  }

  static int linesOf(ULONG id) {
    int count = 0;
    eachRecord(CSDETB, [&] {
      if (CSDB.HeaderID == id) ++count;
    });
    return count;
  }

  static std::string holderOf(USHORT registerID) {
    OPEN(CSBATCH);
    CLEAR(CSBATCH);
    CSB.BatchID = registerID;
    GET(CSBATCH, CSB.KEYBATCHID);
    std::string holder = CLIP(CSB.INUSE.view());
    CLOSE(CSBATCH);
    return holder;
  }

  // A cash sale of the register on file; `more` fills the rest of the
  // header before it is added.
  static void addCashSale(ULONG id, USHORT registerID, const std::function<void()>& more = {}) {
    CLEAR(CSHEADB);
    CSHB.RECORDID = id;
    CSHB.BATCHID = registerID;
    CSHB.InvoiceNo = std::to_string(id);
    CSHB.BillToLine1 = "Cash Sale";
    if (more) more();
    add(CSHEADB);
  }

  // A line of the sale `headerID` selling `quantity` x `item` at `price`;
  // `more` fills the rest of the line before it is added.
  static void addSaleLine(ULONG detailID, ULONG headerID, const char* item, double quantity, double price,
                          const char* amount, const std::function<void()>& more = {}) {
    CLEAR(CSDETB);
    CSDB.DETAILID = detailID;
    CSDB.HeaderID = headerID;
    CSDB.ItemID = item;
    CSDB.QUANTITY = quantity;
    CSDB.UNITPRICE = price;
    CSDB.AMOUNT = *Decimal::parse(amount);
    if (more) more();
    add(CSDETB);
  }

  static std::string money(const DECIMAL<15, 2>& amount) { return Decimal(amount).toString(); }

  // The next write of the item file fails as a full disk would.
  static void failNextItemWrite() { FailNext(INMASTER, FileOperation::Write, 90, "10", "disk I/O error"); }

  // The sale `id` is on file, suspended, with its one line of FILTER-2020
  // from MAIN / A-01, which holds `committed` of the item.
  static void expectSuspendedFilterSale(ULONG id, const char* committed) {
    ASSERT_TRUE(readSale(id));
    EXPECT_EQ(CSHB.Suspended, 1);
    EXPECT_EQ(linesOf(id), 1);
    EXPECT_EQ(committedAt("FILTER-2020", "MAIN", "A-01"), committed);
    EXPECT_EQ(committedOfItem("FILTER-2020"), committed);
  }

  std::string savedCompany;
};

// A picked quantity whose amount would not fit a line is refused by name
// with the limit and not added; the next item picked with it is.
TEST_F(SaleScreenWindow, APickedLineWhoseAmountDoesNotFitIsRefusedAndTheNextAdded) {
  SaleWindowStandIn search("PickINMaster", [] {
    pick("HP-3T-16", "10000000000", "", "");
    pick("COIL-CLEAN", "1", "", "");
  });
  Run r = run("UpdateCSHeader", 1, R"S(fetch CSBATCH KEYBATCHID "1"
window "Adding a Cash Register Sale (Front Counter)"
press ?LookupMultipleItems
expect message "Amount would be 26,500,000,000,000.00, more than it can hold (at most 9,999,999,999,999.99).|The line was not added."
answer 1
expect rows ?BROWSE:1 1
expect row ?BROWSE:1 1 "COIL-CLEAN"
press ?Suspend
expect message "Are you sure you want to suspend this sale?"
answer "Yes"
close
expect closed 1
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
}

// Six filters from the yard, a gallon of coil cleaner and a service call
// picked together: the sums, the state and local taxes of the register's
// code, the sale numbered from 5000, and the suspension, which commits the
// filters where the line sells them from, not at the item's default place.
TEST_F(SaleScreenWindow, ASaleOfSeveralItemsIsTaxedNumberedAndSuspendedWithItsStock) {
  SaleWindowStandIn search("PickINMaster", [] {
    pick("FILTER-2020", "6", "YARD", "R-02");
    pick("COIL-CLEAN", "1", "", "");
    pick("SVC-CALL", "1", "", "");
  });
  Run r = run("UpdateCSHeader", 1, R"S(fetch CSBATCH KEYBATCHID "1"
window "Adding a Cash Register Sale (Front Counter)"
expect field ?CSHB:InvoiceNo "5000"
expect value CSB:INUSE "JD"
press ?LookupMultipleItems
expect rows ?BROWSE:1 3
expect row ?BROWSE:1 1 "FILTER-2020"
expect row ?BROWSE:1 3 "Service call	N"
expect field ?CSHB:SUBTOTAL "120.95"
expect field ?CSHB:TAX "6.27"
expect field ?CSHB:TOTAL "127.22"
expect field ?TaxButton "Tax (CA-SAC)"
press ?Suspend
expect message "Are you sure you want to suspend this sale?"
answer "Yes"
expect field ?CSHB:InvoiceNo "5001"
expect rows ?BROWSE:1 0
close
expect closed 1
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(search.calls, 1);
  ASSERT_TRUE(readSale(5000));
  EXPECT_EQ(CSHB.Suspended, 1);
  EXPECT_EQ(CSHB.BATCHID, 1u);
  EXPECT_EQ(money(CSHB.TAXABLETOTAL), "75.95");
  EXPECT_EQ(money(CSHB.StateTax), "5.51");
  EXPECT_EQ(money(CSHB.LocalTax1), "0.76");
  EXPECT_EQ(money(CSHB.TOTAL), "127.22");
  EXPECT_EQ(linesOf(5000), 3);
  EXPECT_EQ(committedAt("FILTER-2020", "YARD", "R-02"), "6.0000");
  EXPECT_EQ(committedAt("FILTER-2020", "MAIN", "A-01"), "0.0000");
  EXPECT_EQ(committedOfItem("FILTER-2020"), "6.0000");
  EXPECT_EQ(committedOfItem("SVC-CALL"), "0.0000");  // not stocked
  EXPECT_FALSE(readSale(5001));  // the sale primed next was never kept
  EXPECT_EQ(holderOf(1), "");
}

// Two registers priming at once may both reach for the first register
// sale number: the one that comes second takes the next free number, and
// its header on file carries that number, so its save cannot repeat a key.
TEST_F(SaleScreenWindow, ASaleNumberTakenMeanwhileByAnotherRegisterPassesToTheNextFree) {
  addCashSale(5000, 2);
  addCashSale(5001, 2);
  OPEN(CSHEADB);
  CLEAR(CSHEADB);
  CSHB.RECORDID = 12;  // the number the file primed before the others were taken
  CSHB.BATCHID = 1;
  ADD(CSHEADB);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  EXPECT_TRUE(::kv::SaleScreen::NumberFromFirstSale(5000));
  EXPECT_EQ(CSHB.RECORDID, 5002u);
  EXPECT_EQ(CLIP(CSHB.InvoiceNo.view()), "5002");
  CLOSE(CSHEADB);
  ASSERT_TRUE(readSale(5002));
  EXPECT_EQ(CSHB.BATCHID, 1u);
  EXPECT_FALSE(readSale(12));
  ASSERT_TRUE(readSale(5000));
  EXPECT_EQ(CSHB.BATCHID, 2u);
}

// The sale's date takes F2 (its calendar) and the date editor's keys; the
// history key gives the focused field what the sale saved last on this
// thread had there, and leaves the other fields as they are. OK alone
// saves no sale: the sale is put aside by Suspend.
TEST_F(SaleScreenWindow, TheDateKeysAndTheHistoryKeyOfTheSaleScreen) {
  Run r = run("UpdateCSHeader", 1, R"S(fetch CSBATCH KEYBATCHID "1"
focus ?CSHB:Date
key F2
calendar "2026-04-01"
expect field ?CSHB:Date "04/01/26"
type ?CSHB:PurchaseOrder "PO-77"
type ?LOC:EnteredCode "FILTER-2020"
press ?OK
expect message "Press Total to take payment for this sale, or Suspend to put it aside."
answer 1
expect field ?CSHB:InvoiceNo "5000"
press ?Suspend
expect message "Are you sure you want to suspend this sale?"
answer "Yes"
expect field ?CSHB:InvoiceNo "5001"
expect field ?CSHB:Date "03/16/26"
focus ?CSHB:PurchaseOrder
key Ctrl+H
expect field ?CSHB:PurchaseOrder "PO-77"
expect field ?CSHB:Date "03/16/26"
focus ?CSHB:Date
key Ctrl+H
expect field ?CSHB:Date "04/01/26"
key T
expect field ?CSHB:Date "03/16/26"
close
expect closed 1
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  ASSERT_TRUE(readSale(5000));
  EXPECT_EQ(clock::isoDate(CSHB.Date), "2026-04-01");
  EXPECT_EQ(CLIP(CSHB.PurchaseOrder.view()), "PO-77");
}

// What a typed code finds: an item by its ID at its price; a number that
// is one item's UPC and another's ID finds the UPC's item; an item without
// a price goes to the line form with the item handed over; an unknown code
// asks "Item Not Found".
TEST_F(SaleScreenWindow, ScannedCodesAddLinesOrHandTheItemToTheLineForm) {
  OPEN(INMASTER);
  CLEAR(INMASTER);
  INM.ItemID = "HOSE-50";
  INM.Description = "Garden hose 50 ft";
  INM.UPCNumber = 40012345;
  INM.NonStock = 1;
  ADD(INMASTER);
  CLEAR(INMASTER);
  INM.ItemID = "40012345";
  INM.Description = "Item named like a bar code";
  INM.NonStock = 1;
  ADD(INMASTER);
  CLEAR(INMASTER);
  INM.ItemID = "BRACKET";  // no price at any level
  INM.Description = "Wall bracket";
  INM.NonStock = 1;
  ADD(INMASTER);
  CLOSE(INMASTER);
  CLEAR(INPRICE);
  INP.ItemID = "HOSE-50";
  INP.PriceLevel = 1;
  INP.Price = 19;
  add(INPRICE);
  SaleWindowStandIn lineForm("UpdateCSDetail", nullptr);
  Run r = run("UpdateCSHeader", 1, R"S(fetch CSBATCH KEYBATCHID "2"
type ?LOC:EnteredCode "filter-2020"
expect rows ?BROWSE:1 1
expect row ?BROWSE:1 1 "Pleated filter 20x20x2	Y	1.00	8.50	8.50"
type ?LOC:EnteredCode "40012345"
expect rows ?BROWSE:1 2
expect row ?BROWSE:1 2 "Garden hose 50 ft"
type ?LOC:EnteredCode "BRACKET"
expect rows ?BROWSE:1 2
type ?LOC:EnteredCode "NO-SUCH-ITEM"
expect message "Item Not Found in Inventory File."
answer "Cancel"
expect field ?LOC:EnteredCode ""
close
expect message "Are you sure you want to cancel?|The current sale information will be lost!"
answer "&Yes"
expect closed 2
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(lineForm.calls, 1);
  EXPECT_EQ(lineForm.request, 1);
  EXPECT_EQ(lineForm.itemHandedOver, "BRACKET");
  EXPECT_EQ(holderOf(2), "");
}

// A scanner types the code and Enter: Enter in the scan field adds the
// line and leaves the sale open for the next scan; it never presses OK,
// so nothing is saved until the sale is totalled and paid.
TEST_F(SaleScreenWindow, EnterInTheScanFieldAddsTheLineAndKeepsTheSaleOpen) {
  Run r = run("UpdateCSHeader", 1, R"S(fetch CSBATCH KEYBATCHID "2"
focus ?LOC:EnteredCode
type ?LOC:EnteredCode "FILTER-2020"
key Enter
expect rows ?BROWSE:1 1
expect field ?CSHB:InvoiceNo "5000"
type ?LOC:EnteredCode "COIL-CLEAN"
key Enter
expect rows ?BROWSE:1 2
expect field ?CSHB:InvoiceNo "5000"
expect field ?CSHB:SUBTOTAL "33.45"
key Enter
expect rows ?BROWSE:1 2
expect field ?CSHB:InvoiceNo "5000"
close
expect message "Are you sure you want to cancel?|The current sale information will be lost!"
answer "&Yes"
expect closed 2
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_FALSE(readSale(5000)) << "an unpaid sale was saved";
  EXPECT_EQ(linesOf(5000), 0);
}

static ULONG customerNamed(const char* name) {
  ULONG id = 0;
  eachRecord(ARCUST, [&] {
    if (CLIP(ARC.CustomerName.view()) == name) id = ARC.CustomerID;
  });
  return id;
}

// A 7-digit entry matches the local part of a stored 10-digit phone, a
// 10-digit one the whole; a phone, a name or a number nobody has opens the
// pick list (never a made-up number); a name is matched from its start in
// any letter case; "Cash Sale" gives the sale back to no customer.
TEST_F(SaleScreenWindow, ATypedPhoneNumberOrNameFindsTheCustomerAndNobodyOpensThePickList) {
  const ULONG abbott = customerNamed("Abbott Mechanical Contractors");
  const ULONG bayside = customerNamed("Bayside Electrical Services");
  ASSERT_NE(abbott, 0u);
  ASSERT_NE(bayside, 0u);
  OPEN(ARCUST);
  CLEAR(ARCUST);
  ARC.CustomerID = abbott;
  GET(ARCUST, ARC.KEYCUSTOMERID);
  ARC.Phone = "(937) 555-1234";
  PUT(ARCUST);
  CLOSE(ARCUST);
  SaleWindowStandIn pickList("BrowseARCust", [] { GLOBALRESPONSE = 2; });
  const std::string a = std::to_string(abbott), b = std::to_string(bayside);
  Run r = run("UpdateCSHeader", 1, R"S(fetch CSBATCH KEYBATCHID "1"
select ?LOC:CustomerType 2
expect visible ?LOC:EnteredCustomer
type ?LOC:EnteredCustomer "5551234"
expect field ?CSHB:CUSTOMERID ")S" + a + R"S("
expect field ?LOC:EnteredCustomer ")S" + a + R"S("
expect field ?CSHB:BillToLine1 "Abbott Mechanical Contractors"
expect field ?CSHB:BillToLine3 "Dayton, OH  45414"
select ?LOC:CustomerType 1
expect field ?CSHB:BillToLine1 "Cash Sale"
expect field ?CSHB:CUSTOMERID ""
select ?LOC:CustomerType 2
type ?LOC:EnteredCustomer "9375551234"
expect field ?CSHB:CUSTOMERID ")S" + a + R"S("
type ?LOC:EnteredCustomer "5550000"
expect field ?CSHB:CUSTOMERID ")S" + a + R"S("
type ?LOC:EnteredCustomer "Nobody of that name"
expect field ?CSHB:CUSTOMERID ")S" + a + R"S("
type ?LOC:EnteredCustomer "65532"
expect field ?CSHB:CUSTOMERID ")S" + a + R"S("
type ?LOC:EnteredCustomer "bays"
expect field ?CSHB:CUSTOMERID ")S" + b + R"S("
expect field ?CSHB:BillToLine1 "Bayside Electrical Services"
close
expect closed 2
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(pickList.calls, 3);  // only for the phone, the name and the number nobody has
  EXPECT_EQ(pickList.request, 4);
}

// "Confirm Cancel" answered No keeps the sale and the register held; when
// the application then closes down, the sale is kept as a suspended one
// with its stock committed, and the register is freed.
TEST_F(SaleScreenWindow, ClosingKeepsTheRegisterUntilTheScreenEndsAndShutdownSuspendsThePendingSale) {
  Run r = run("UpdateCSHeader", 1, R"S(fetch CSBATCH KEYBATCHID "1"
type ?LOC:EnteredCode "FILTER-2020"
close
expect message "Are you sure you want to cancel?"
answer "&No"
expect rows ?BROWSE:1 1
expect value CSB:INUSE "JD"
closedown
expect closed 1
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  expectSuspendedFilterSale(5000, "1.0000");
  EXPECT_EQ(holderOf(1), "");
}

// A suspension whose stock cannot be held leaves the sale on the screen
// and not suspended; the next suspension holds the stock and keeps it.
TEST_F(SaleScreenWindow, ASuspensionWhoseStockCannotBeHeldLeavesTheSalePending) {
  SaleWindowStandIn taxCodes("BROWSETAXCODES", [] {
    failNextItemWrite();
    GLOBALRESPONSE = 2;  // no code picked
  });
  ClearFaults();
  Run r = run("UpdateCSHeader", 1, R"S(fetch CSBATCH KEYBATCHID "1"
type ?LOC:EnteredCode "FILTER-2020"
press ?TaxButton
press ?Suspend
expect message "Are you sure you want to suspend this sale?"
answer "Yes"
expect message "Saving INMaster"
answer 1
expect value CSHB:Suspended "2"
expect rows ?BROWSE:1 1
expect field ?CSHB:InvoiceNo "5000"
press ?Suspend
expect message "Are you sure you want to suspend this sale?"
answer "Yes"
expect field ?CSHB:InvoiceNo "5001"
close
expect closed 1
)S");
  ClearFaults();
  EXPECT_NE(r.result.status, 0) << "a failed write is never a success";
  expectSuspendedFilterSale(5000, "1.0000");
}

// A shutdown whose stock write fails leaves the pending sale on file, with
// its line, as a sale still open on the screen, and the stock as it was;
// the failure is told. The register's next start keeps it as a suspended
// sale with its stock, and says so.
TEST_F(SaleScreenWindow, AShutdownWhoseSaleCannotBeWrittenIsKeptByTheRegistersNextStart) {
  ClearFaults();
  failNextItemWrite();
  Run r = run("UpdateCSHeader", 1, R"S(fetch CSBATCH KEYBATCHID "1"
type ?LOC:EnteredCode "FILTER-2020"
closedown
expect message "Saving INMaster"
answer 1
)S");
  ClearFaults();
  EXPECT_NE(r.result.status, 0) << "a failed write is never a success";
  ASSERT_TRUE(readSale(5000));
  EXPECT_EQ(CSHB.Suspended, ::kv::SaleScreen::SaleBeingRungUp);
  EXPECT_EQ(linesOf(5000), 1);
  EXPECT_EQ(committedOfItem("FILTER-2020"), "0.0000");

  Run next = run("UpdateCSHeader", 1, R"S(fetch CSBATCH KEYBATCHID "1"
expect message "A sale left unfinished on this register when the program stopped was kept as a suspended sale:|Sale #5000 of 9.21||Recall it to finish it or to cancel it."
answer 1
expect field ?CSHB:InvoiceNo "5001"
close
expect closed 2
)S");
  ASSERT_EQ(next.result.status, 0) << next.result.failure;
  expectSuspendedFilterSale(5000, "1.0000");
  ASSERT_TRUE(readSale(5000));
  EXPECT_EQ(money(CSHB.TOTAL), "9.21");
}

// A pay-out saves a drawer row and primes the next sale; a recall moves a
// suspended sale's lines onto the screen, lets go of the stock they held in
// the yard and commits it there again when the total finishes the sale.
TEST_F(SaleScreenWindow, PayOutRecallAndTotalEachEndTheirSaleAsTheyShould) {
  addCashSale(4000, 2, [] {
    CSHB.Suspended = 1;
    CSHB.Date = Today();
  });
  addSaleLine(9001, 4000, "FILTER-2020", 2, 8.5, "17.00", [] {
    CSDB.Description = "Pleated filter 20x20x2";
    CSDB.TAXABLE = 1;
    CSDB.RelieveInventory = 1;
    CSDB.LocationID = "YARD";
    CSDB.BinID = "R-02";
  });
  std::string failure;
  OPEN(INITEM);
  OPEN(INMASTER);
  ASSERT_TRUE(MoveCommittedQuantity("FILTER-2020", "YARD", "R-02", Decimal(2), failure)) << failure;
  CLOSE(INITEM);
  CLOSE(INMASTER);
  SaleWindowStandIn drawer("AdjustDrawerFloat", [] {
    SaleHandOver& h = CurrentSaleHandOver();
    h.DrawerAdjusted = h.DrawerMode == "R" ? 1 : 0;
    h.AMOUNT = 50;
    h.CONFIRMEDBY = "KLM";
    h.DESTINATION = "Bank Deposit";
    h.DESTINATIONACCOUNT = "1010-00";
  });
  SaleWindowStandIn recall("RecallSale", [] { CurrentSaleHandOver().RecalledSaleID = 4000; });
  SaleWindowStandIn tender("TotalSale", [] { CurrentSaleHandOver().SaleFinished = 1; });
  Run r = run("UpdateCSHeader", 1, R"S(fetch CSBATCH KEYBATCHID "1"
press ?Total
expect message "You cannot total a sale with no line items."
answer 1
select ?MenuSheet 2
press ?PayOut
expect field ?CSHB:InvoiceNo "5001"
select ?MenuSheet 1
press ?Recall
expect rows ?BROWSE:1 1
expect field ?CSHB:InvoiceNo "4000"
expect field ?CSHB:TOTAL "18.40"
select ?MenuSheet 2
press ?PayIn
expect message "You cannot add cash to the drawer while a sale is pending."
answer 1
select ?MenuSheet 1
press ?Total
expect field ?CSHB:InvoiceNo "5002"
close
expect closed 1
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(drawer.calls, 1);
  EXPECT_EQ(tender.calls, 1);
  ASSERT_TRUE(readSale(5000));
  EXPECT_EQ(money(CSHB.TOTAL), "-50.00");
  EXPECT_EQ(money(CSHB.DrawerAmount), "-50.00");
  EXPECT_EQ(CLIP(CSHB.BillToLine1.view()), "Cash Removed, sent to Bank Deposit");
  EXPECT_EQ(CLIP(CSHB.TransitAccount.view()), "1010-00");
  EXPECT_EQ(CLIP(CSHB.TRANSITUSERID.view()), "KLM");
  EXPECT_EQ(linesOf(5000), 0);
  ASSERT_TRUE(readSale(5001));
  EXPECT_EQ(CLIP(CSHB.InvoiceNo.view()), "4000");
  EXPECT_EQ(CSHB.Suspended, 0);
  EXPECT_EQ(CLIP(CSHB.SoldBy.view()), "JD");
  EXPECT_EQ(money(CSHB.TOTAL), "18.40");
  EXPECT_EQ(linesOf(5001), 1);
  EXPECT_FALSE(readSale(4000));
  EXPECT_EQ(committedAt("FILTER-2020", "YARD", "R-02"), "2.0000");
  EXPECT_EQ(committedAt("FILTER-2020", "MAIN", "A-01"), "0.0000");
  EXPECT_EQ(committedOfItem("FILTER-2020"), "2.0000");
}

// The suspended-sale list itself, opened by Recall: Select, and a double
// click on the row, hand the sale back; the screen takes its lines, its
// number and its total, and the suspended header goes.
TEST_F(SaleScreenWindow, TheRecallListHandsTheChosenSuspendedSaleToTheScreen) {
  struct Case {
    const char* choose;
  };
  for (const Case& c : {Case{"press ?Select"}, Case{"press ?BROWSE:1"}}) {
    SCOPED_TRACE(c.choose);
    for (File* file : {static_cast<File*>(&CSHEADB), static_cast<File*>(&CSDETB)}) {
      OPEN(*file);
      EMPTY(*file);
      CLOSE(*file);
    }
    addCashSale(4000, 2, [] {
      CSHB.Suspended = 1;
      CSHB.Date = Today();
      CSHB.TOTAL = *Decimal::parse("9.21");
    });
    addSaleLine(9001, 4000, "FILTER-2020", 1, 8.5, "8.50", [] {
      CSDB.Description = "Pleated filter 20x20x2";
      CSDB.TAXABLE = 1;
    });
    Run r = run("UpdateCSHeader", 1, std::string(R"S(fetch CSBATCH KEYBATCHID "1"
press ?Recall
window "Select a Suspended Sale to Recall"
expect rows ?BROWSE:1 1
select ?BROWSE:1 1
)S") + c.choose + R"S(
window "Adding a Cash Register Sale"
expect rows ?BROWSE:1 1
expect field ?CSHB:InvoiceNo "4000"
expect field ?CSHB:TOTAL "9.21"
closedown
expect closed 1
)S");
    ASSERT_EQ(r.result.status, 0) << r.result.failure;
    EXPECT_FALSE(readSale(4000)) << "the suspended header stayed";
    EXPECT_EQ(linesOf(4000), 0);
    ASSERT_TRUE(readSale(5000));
    EXPECT_EQ(linesOf(5000), 1);
    EXPECT_EQ(CLIP(CSHB.InvoiceNo.view()), "4000");
  }
}

// A recall is all or nothing: a line that cannot be moved leaves the
// suspended sale whole, its lines and the stock they hold as they were, and
// says so; a sale another register has taken meanwhile is refused.
TEST_F(SaleScreenWindow, ARecallThatCannotFinishLeavesTheSuspendedSaleWhole) {
  addCashSale(4000, 2, [] { CSHB.Suspended = 1; });
  addCashSale(4001, 2, [] { CSHB.Suspended = 0; });
  for (ULONG line : {9001u, 9002u}) {
    addSaleLine(line, 4000, "FILTER-2020", 1, 8.5, "8.50", [] {
      CSDB.RelieveInventory = 1;
      CSDB.LocationID = "YARD";
      CSDB.BinID = "R-02";
    });
  }
  std::string failure;
  OPEN(INITEM);
  OPEN(INMASTER);
  ASSERT_TRUE(MoveCommittedQuantity("FILTER-2020", "YARD", "R-02", Decimal(2), failure)) << failure;
  CLOSE(INITEM);
  CLOSE(INMASTER);
  ULONG chosen = 4000;
  SaleWindowStandIn recall("RecallSale", [&] { CurrentSaleHandOver().RecalledSaleID = chosen; });
  ClearFaults();
  FailNext(CSDETB, FileOperation::Write, 90, "10", "disk I/O error");
  Run failed = run("UpdateCSHeader", 1, R"S(fetch CSBATCH KEYBATCHID "1"
press ?Recall
expect message "Saving CSDetB"
answer 1
expect rows ?BROWSE:1 0
close
expect closed 2
)S");
  ClearFaults();
  EXPECT_NE(failed.result.status, 0) << "a failed write is never a success";
  EXPECT_EQ(failed.result.failure, "a write failed: A record of CSDetB could not be changed: disk I/O error (10).");
  ASSERT_TRUE(readSale(4000));
  EXPECT_EQ(CSHB.Suspended, 1);
  EXPECT_EQ(linesOf(4000), 2);
  EXPECT_EQ(committedAt("FILTER-2020", "YARD", "R-02"), "2.0000");

  chosen = 4001;
  Run taken = run("UpdateCSHeader", 1, R"S(fetch CSBATCH KEYBATCHID "1"
press ?Recall
expect message "This sale is no longer suspended: it was recalled at another register."
answer 1
expect rows ?BROWSE:1 0
close
expect closed 2
)S");
  ASSERT_EQ(taken.result.status, 0) << taken.result.failure;
  ASSERT_TRUE(readSale(4001));
  EXPECT_EQ(CSHB.Suspended, 0);
}

// A company that names no register tax code takes the installation's once
// and keeps it; one that names its own keeps its own.
TEST_F(SaleScreenWindow, TheInstallationsTaxCodeFillsACompanyThatNamesNone) {
  struct Case {
    const char* companyCode;
    const char* expected;
  };
  for (const Case& c : {Case{"", "CA-SAC"}, Case{"TX-BEXA", "TX-BEXA"}}) {
    changeCompany([&] { SYS.RegisterTaxCode = c.companyCode; });
    RegisterTaxCodeFill = "CA-SAC";
    Run r = run("UpdateCSHeader", 1, std::string("fetch CSBATCH KEYBATCHID \"1\"\nexpect field ?TaxButton \"Tax (") +
                                         c.expected + ")\"\nclose\nexpect closed 2\n");
    RegisterTaxCodeFill = "";
    EXPECT_EQ(r.result.status, 0) << c.expected << ": " << r.result.failure;
    std::string kept;
    eachRecord(SYSTEMS, [&] { kept = CLIP(SYS.RegisterTaxCode.view()); });
    EXPECT_EQ(kept, c.expected);
  }
}

// The testing switch offers "Check Line Items", which counts the sale lines
// on file; without it the button is hidden.
TEST_F(SaleScreenWindow, TheTestingSwitchOffersTheLineCount) {
  addCashSale(4300, 2);
  addSaleLine(9301, 4300, "SVC-CALL", 1, 45, "45.00");
  SetRegisterTestingMessages(true);
  Run on = run("UpdateCSHeader", 1, R"S(fetch CSBATCH KEYBATCHID "1"
expect visible ?CheckLineItems
press ?CheckLineItems
expect message "Records="
answer 1
close
expect closed 2
)S");
  SetRegisterTestingMessages(false);
  EXPECT_EQ(on.result.status, 0) << on.result.failure;
  Run off = run("UpdateCSHeader", 1, "fetch CSBATCH KEYBATCHID \"1\"\nexpect hidden ?CheckLineItems\nclose\nexpect closed 2\n");
  EXPECT_EQ(off.result.status, 0) << off.result.failure;
}

// A cancellation stops at a gift card the processor will not void: the
// lines before it go, it and the lines after it stay. With the void
// answered, every line goes and the on-account mark is cleared.
TEST_F(SaleScreenWindow, CancellingStopsAtAGiftCardTheProcessorWillNotVoid) {
  const char* items[] = {"FILTER-2020", "**GCIssue**", "COIL-CLEAN"};
  for (ULONG i = 0; i < 3; ++i) {
    addSaleLine(9101 + i, 4100, items[i], 0, 0, "25",
                [] { CSDB.TEXT = "03/16/2611:05:00REF-0000000001  AUTH1           7/01            ****7890        UT-5512"; });
  }
  std::string reference;
  SaleWindowStandIn refused("ProcessCardTransaction", [] { GLO.REFNO = ""; });
  // The integrator control voids by the acquirer data and answers a
  // reference of its own.
  SaleWindowStandIn voided("ProcessCardTransaction2", [&] {
    reference = CLIP(GLO.ACQREFDATA.view()) + "/" + CLIP(REPORTFILTER.view()) + "/" + CLIP(GLO.REFNO.view());
    GLO.REFNO = "VOID-77";
  });
  const auto cancelWith = [&](BYTE processor, SaleHandOver& handOver) {
    changeCompany([&] { SYS.CREDITCARDSYSTEM = processor; });
    for (File* file : {&CSDETB, &INMASTER, &INPURCH, &SYSTEMS}) OPEN(*file);
    CLEAR(CSHEADB);
    CSHB.RECORDID = 4100;
    const bool cancelled = ::kv::SaleScreen::CancelSale(handOver);
    for (File* file : {&CSDETB, &INMASTER, &INPURCH, &SYSTEMS}) CLOSE(*file);
    return cancelled;
  };
  SaleHandOver handOver;
  handOver.SaleOnAccount = 1;  // nothing is asked
  EXPECT_FALSE(cancelWith(1, handOver));
  EXPECT_EQ(linesOf(4100), 2);
  EXPECT_EQ(handOver.SaleOnAccount, 1);
  EXPECT_TRUE(cancelWith(2, handOver));
  EXPECT_EQ(linesOf(4100), 0);
  EXPECT_EQ(handOver.SaleOnAccount, 0);
  EXPECT_EQ(refused.calls, 1);
  EXPECT_EQ(voided.calls, 1);
  EXPECT_EQ(reference, "UT-5512/GenericVoid/");
}

// A company set-up that cannot be read stops a cancellation at its gift
// card: the card is neither voided nor its line deleted, and the failure is
// told as a failed write.
TEST_F(SaleScreenWindow, CancellingStopsAtAGiftCardWhenTheSetUpCannotBeRead) {
  const char* items[] = {"FILTER-2020", "**GCIssue**", "COIL-CLEAN"};
  for (ULONG i = 0; i < 3; ++i) addSaleLine(9101 + i, 4100, items[i], 0, 0, "25");
  SaleWindowStandIn voided("ProcessCardTransaction2", [] { GLO.REFNO = "VOID-77"; });
  changeCompany([] { SYS.CREDITCARDSYSTEM = 2; });
  const std::size_t failures = WriteFailureCount();
  for (File* file : {&CSDETB, &INMASTER, &INPURCH, &SYSTEMS}) OPEN(*file);
  CLEAR(CSHEADB);
  CSHB.RECORDID = 4100;
  FailNext(SYSTEMS, FileOperation::Read, ErrorCode::DriverError, "10", "disk I/O error");
  SaleHandOver handOver;
  handOver.SaleOnAccount = 1;  // nothing is asked
  const bool cancelled = ::kv::SaleScreen::CancelSale(handOver);
  ClearFaults();
  for (File* file : {&CSDETB, &INMASTER, &INPURCH, &SYSTEMS}) CLOSE(*file);
  EXPECT_FALSE(cancelled);
  EXPECT_EQ(linesOf(4100), 2);
  EXPECT_EQ(voided.calls, 0);
  ASSERT_EQ(WriteFailureCount(), failures + 1);
  EXPECT_NE(WriteFailures().back().find("The gift card was not voided."), std::string::npos) << WriteFailures().back();
}

// The view request shows a sale as it stands: nothing can be typed or
// pressed but OK and Close, OK closes, and the register is not taken.
TEST_F(SaleScreenWindow, ViewingASaleChangesNothingAndOkCloses) {
  addCashSale(4200, 1, [] { CSHB.TaxCode = "CA-SAC"; });
  addSaleLine(9201, 4200, "SVC-CALL", 1, 45, "45.00", [] { CSDB.Description = "Service call"; });
  Run r = run("UpdateCSHeader", 6, R"S(fetch CSBATCH KEYBATCHID "1"
fetch CSHEADB KEYRECORDID "4200"
window "View Record (Front Counter)"
expect rows ?BROWSE:1 1
expect field ?CSHB:TOTAL "45.00"
expect value CSB:INUSE ""
press ?Suspend
press ?DELETE
press ?OK
expect closed 2
)S");
  EXPECT_NE(r.result.status, 0);  // a disabled button cannot be pressed
  EXPECT_NE(r.result.failure.find("?Suspend"), std::string::npos) << r.result.failure;
  Run viewed = run("UpdateCSHeader", 6, R"S(fetch CSBATCH KEYBATCHID "1"
fetch CSHEADB KEYRECORDID "4200"
press ?OK
expect closed 2
)S");
  EXPECT_EQ(viewed.result.status, 0) << viewed.result.failure;
  ASSERT_TRUE(readSale(4200));
  EXPECT_EQ(CSHB.Suspended, 0);
  EXPECT_EQ(linesOf(4200), 1);
  EXPECT_EQ(holderOf(1), "");
}

// A saved sale opened for a change holds its stock once, whether the
// change is saved or closed without saving.
TEST_F(SaleScreenWindow, ChangingASavedSaleNeverCommitsItsStockTwice) {
  addCashSale(4300, 1);
  addSaleLine(9301, 4300, "FILTER-2020", 3, 8.5, "25.50", [] {
    CSDB.RelieveInventory = 1;
    CSDB.LocationID = "MAIN";
    CSDB.BinID = "A-01";
  });
  std::string failure;
  OPEN(INITEM);
  OPEN(INMASTER);
  ASSERT_TRUE(MoveCommittedQuantity("FILTER-2020", "MAIN", "A-01", Decimal(3), failure)) << failure;
  CLOSE(INITEM);
  CLOSE(INMASTER);
  for (const char* ending : {"press ?OK\nexpect closed 1\n", "press ?CLOSE\nexpect closed 2\n"}) {
    Run r = run("UpdateCSHeader", 2, std::string(R"S(fetch CSBATCH KEYBATCHID "1"
fetch CSHEADB KEYRECORDID "4300"
expect rows ?BROWSE:1 1
)S") + ending);
    EXPECT_EQ(r.result.status, 0) << r.result.failure;
    EXPECT_EQ(committedAt("FILTER-2020", "MAIN", "A-01"), "3.0000") << ending;
    EXPECT_EQ(committedOfItem("FILTER-2020"), "3.0000") << ending;
  }
}

// A user who may only read the receivables deletes no line, voids no sale
// and moves no cash: each is refused before anything is written or opened.
TEST_F(SaleScreenWindow, AUserWhoMayOnlyReadDeletesNoLineVoidsNoSaleAndMovesNoCash) {
  addCashSale(4300, 1);
  addSaleLine(9301, 4300, "SVC-CALL", 1, 45, "45.00");
  SaleWindowStandIn voiding("VoidSale", nullptr);
  SaleWindowStandIn drawer("AdjustDrawerFloat", nullptr);
  Run changed = run("UpdateCSHeader", 2, R"S(global ARREADONLY "1"
fetch CSBATCH KEYBATCHID "1"
fetch CSHEADB KEYRECORDID "4300"
select ?BROWSE:1 1
press ?DELETE
expect message "User JD has read only privileges|in the Accounts Receivable module."
answer 1
expect rows ?BROWSE:1 1
press ?CLOSE
expect closed 2
)S");
  EXPECT_EQ(changed.result.status, 0) << changed.result.failure;
  Run fresh = run("UpdateCSHeader", 1, R"S(global ARREADONLY "1"
fetch CSBATCH KEYBATCHID "1"
press ?Void
expect message "has read only privileges"
answer 1
select ?MenuSheet 2
press ?PayOut
expect message "has read only privileges"
answer 1
press ?PayIn
expect message "has read only privileges"
answer 1
close
expect closed 2
)S");
  ARREADONLY = 0;
  EXPECT_EQ(fresh.result.status, 0) << fresh.result.failure;
  EXPECT_EQ(linesOf(4300), 1);
  EXPECT_EQ(voiding.calls, 0);
  EXPECT_EQ(drawer.calls, 0);
}

// Moving a sale's stock is all or nothing: when the second line's item
// cannot be written, the first line's place keeps what it held. A saved
// sale whose stock cannot be let go does not open; one whose stock cannot
// be committed again at OK stays on the screen, and the next OK commits it.
TEST_F(SaleScreenWindow, AStockMoveThatCannotFinishLeavesEveryQuantityAsItWas) {
  // A place of an item the item file does not know: its line writes only there.
  CLEAR(INITEM);
  INI.ItemID = "WASHER-3/4";
  INI.LocationID = "MAIN";
  INI.BinID = "A-01";
  add(INITEM);
  addCashSale(4300, 1);
  struct Line {
    ULONG id;
    const char* item;
    double quantity;
    const char* location;
    const char* area;
  };
  for (const Line& l : {Line{9301, "WASHER-3/4", 4, "MAIN", "A-01"}, Line{9302, "FILTER-2020", 2, "YARD", "R-02"}}) {
    addSaleLine(l.id, 4300, l.item, l.quantity, 1, "1.00", [&] {
      CSDB.RelieveInventory = 1;
      CSDB.LocationID = l.location;
      CSDB.BinID = l.area;
    });
    std::string failure;
    OPEN(INITEM);
    OPEN(INMASTER);
    EXPECT_TRUE(MoveCommittedQuantity(l.item, l.location, l.area, Decimal::fromDouble(l.quantity, 4), failure))
        << failure;
    CLOSE(INITEM);
    CLOSE(INMASTER);
  }
  const auto expectHeld = [&](const char* when) {
    EXPECT_EQ(committedAt("WASHER-3/4", "MAIN", "A-01"), "4.0000") << when;
    EXPECT_EQ(committedAt("FILTER-2020", "YARD", "R-02"), "2.0000") << when;
    EXPECT_EQ(committedOfItem("FILTER-2020"), "2.0000") << when;
  };
  const char* const diskFault = "a write failed: A record of INMaster could not be changed: disk I/O error (10).";

  ClearFaults();
  failNextItemWrite();
  Run refused = run("UpdateCSHeader", 2, R"S(fetch CSBATCH KEYBATCHID "1"
fetch CSHEADB KEYRECORDID "4300"
expect message "Saving INMaster"
answer 1
expect closed 2
)S");
  ClearFaults();
  EXPECT_NE(refused.result.status, 0) << "a failed write is never a success";
  EXPECT_EQ(refused.result.failure, diskFault);
  expectHeld("after the opening");

  SaleWindowStandIn taxCodes("BROWSETAXCODES", [] {
    failNextItemWrite();
    GLOBALRESPONSE = 2;  // no code picked
  });
  Run kept = run("UpdateCSHeader", 2, R"S(fetch CSBATCH KEYBATCHID "1"
fetch CSHEADB KEYRECORDID "4300"
press ?TaxButton
press ?OK
expect message "Saving INMaster"
answer 1
expect rows ?BROWSE:1 2
press ?OK
expect closed 1
)S");
  ClearFaults();
  EXPECT_EQ(taxCodes.calls, 1);
  EXPECT_NE(kept.result.status, 0);
  EXPECT_EQ(kept.result.failure, diskFault);
  expectHeld("after the second OK");
}

// The user-log counts: every line on file, its sale on file or not, and
// the sales of any register, suspended or not, that have a total and no
// line; a sale without a total is not counted. The text is cut at 100.
TEST_F(SaleScreenWindow, TheUserLogCountsTheLinesAndTheSalesWithATotalButNoLine) {
  const auto counts = [] {
    OPEN(CSDETB);
    OPEN(CSHEADBALIAS);
    const std::string text = ::kv::SaleScreen::AppendRegisterCounts("Added Sale #1");
    CLOSE(CSHEADBALIAS);
    CLOSE(CSDETB);
    std::size_t first = text.find(' '), second = text.find(' ', first + 1);
    EXPECT_EQ(text.substr(second + 1), "Added Sale #1");
    return std::pair{std::stoi(text.substr(0, first)), std::stoi(text.substr(first + 1, second - first - 1))};
  };
  const auto [linesBefore, emptyBefore] = counts();
  struct Sale {
    ULONG id;
    USHORT registerID;
    const char* total;
    BYTE suspended;
  };
  for (const Sale& sale : {Sale{4400, 1, "10.00", 0}, Sale{4401, 1, "5.00", 0}, Sale{4402, 2, "0.00", 0},
                           Sale{4403, 2, "7.00", 1}, Sale{4404, 101, "-3.00", 0}}) {
    addCashSale(sale.id, sale.registerID, [&] {
      CSHB.TOTAL = *Decimal::parse(sale.total);
      CSHB.Suspended = sale.suspended;
    });
  }
  addSaleLine(9401, 4400, "SVC-CALL", 1, 5, "5.00");
  addSaleLine(9402, 4400, "SVC-CALL", 1, 5, "5.00");
  addSaleLine(9403, 4999, "SVC-CALL", 1, 5, "5.00");  // its sale is gone
  const auto [lines, empty] = counts();
  EXPECT_EQ(lines - linesBefore, 3);
  EXPECT_EQ(empty - emptyBefore, 3);  // 4401, 4403 and 4404

  OPEN(CSDETB);
  OPEN(CSHEADBALIAS);
  const std::string cut = ::kv::SaleScreen::AppendRegisterCounts(std::string(120, 'x'));
  CLOSE(CSHEADBALIAS);
  CLOSE(CSDETB);
  EXPECT_EQ(cut.size(), 100u);
  EXPECT_EQ(cut.substr(0, cut.find(' ')), std::to_string(lines));
}

// The highlighted line's item picture shows while the item has one stored
// and hides on a line whose item has none.
TEST_F(SaleScreenWindow, TheHighlightedLineShowsItsItemsPicture) {
  OPEN(IMAGES);
  CLEAR(IMAGES);
  IMG.RECORDID = 9500;
  IMG.FILENAME = (testsupport::sourceDir() / "docs" / "screenshots" / "shipto-list.png").string();
  STOREIMAGEFILE();
  IMG.Type = "Item";
  IMG.STRINGID = "COIL-CLEAN";
  ADD(IMAGES);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLOSE(IMAGES);
  addCashSale(4200, 1);
  addSaleLine(9201, 4200, "COIL-CLEAN", 1, 24.95, "24.95");
  addSaleLine(9202, 4200, "SVC-CALL", 1, 45, "45.00");
  Run r = run("UpdateCSHeader", 6, R"S(fetch CSBATCH KEYBATCHID "1"
fetch CSHEADB KEYRECORDID "4200"
select ?BROWSE:1 1
expect visible ?ItemImage
select ?BROWSE:1 2
expect hidden ?ItemImage
select ?BROWSE:1 1
expect visible ?ItemImage
press ?OK
expect closed 2
)S");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

// A picture keeps its proportions in the region: a wide one takes the
// region's width, a tall one its height, one wide and then still tall both
// in turn, a small one its own size; each is centred.
TEST(SaleScreenPicture, APictureFitsTheRegionKeepingItsProportions) {
  const PreviewPlace region{434, 226, 118, 78};
  struct Case {
    const char* name;
    int width, height;
    PreviewPlace shown;
  } cases[] = {
      {"small", 60, 40, {463, 245, 60, 40}},
      {"wide", 435, 205, {434, 237, 118, 56}},
      {"tall", 50, 156, {480, 226, 25, 78}},
      {"wide, then still tall", 200, 300, {467, 226, 52, 78}},
      {"unreadable", 0, 0, {434, 226, 0, 0}},
  };
  for (const Case& c : cases) {
    const PreviewPlace shown = ::kv::SaleScreen::FitItemPicture(region, c.width, c.height);
    EXPECT_EQ(shown.x, c.shown.x) << c.name;
    EXPECT_EQ(shown.y, c.shown.y) << c.name;
    EXPECT_EQ(shown.width, c.shown.width) << c.name;
    EXPECT_EQ(shown.height, c.shown.height) << c.name;
  }
}

TEST(SaleScreenNotes, ANoteBreaksAtTheFirstBlankAtOrAfterEachFiftyCharacters) {
  const std::string fortyNine(49, 'a');
  const std::string noBlank(120, 'x');
  const std::string fifty(50, 'a');
  struct Case {
    std::string text, wrapped;
  } cases[] = {
      {fortyNine + " b", fortyNine + "|b"},
      {fortyNine, fortyNine},
      {noBlank, noBlank},
      {fifty + "aaaa bb cc", fifty + "aaaa|bb cc"},
      {fortyNine + " " + fortyNine + " " + fortyNine, fortyNine + "|" + fortyNine + "|" + fortyNine},
  };
  for (const Case& c : cases) EXPECT_EQ(::kv::SaleScreen::WrapNoteText(c.text), c.wrapped) << c.text;
}

}  // namespace
}  // namespace kv::testing
