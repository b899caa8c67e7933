// The register's money flows when the program dies or a write fails on the
// way, on a copy of the demo company: a sale rung up and killed at the
// sale total, then kept whole by the register's next start, finished and
// posted; a finish whose commit fails; a sale put on account killed in the
// invoice form; a void whose last write fails. Each point leaves all of a
// step or none of it, and running the flow again comes out right. A kill
// is a child process that stops itself with SIGKILL where the flow opens
// the next window, as a cashier's program that dies there would.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "invoices/entry/CommittedQuantity.h"
#include "platform/data/FaultInjection.h"
#include "platform/data/FileErrors.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/CSDETAIL.h"
#include "platform/dictionary/CSDETB.h"
#include "platform/dictionary/CSHEADB.h"
#include "platform/dictionary/CSHEADER.h"
#include "platform/dictionary/INITEM.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/TagQueue.h"
#include "pointofsale/SaleHandOver.h"
#include "pointofsale/SaleScreenRoutines.h"
#include "siblings/PostingEngine.h"
#include "tests/siblings/MiscWindowsSupport.h"
#include "tests/support/Money.h"

namespace kv::testing {
namespace RegisterCrashTestInternal {

using testsupport::money;

// Puts `body` in the place of a procedure for as long as it lives.
class StandIn {
public:
  StandIn(const char* procedure, std::function<void()> body) : name_(procedure) {
    kept_ = ProcedureRegistry::instance().replace(name_, std::move(body));
  }
  ~StandIn() { ProcedureRegistry::instance().replace(name_, kept_); }

private:
  std::string name_;
  std::function<void()> kept_;
};

void dieHere() { ::kill(::getpid(), SIGKILL); }

// Stock of an item: committed and on hand, at its place and of the item.
struct Stock {
  Decimal committedThere, onHandThere, committed, onHand;
  bool operator==(const Stock&) const = default;
};

Stock stockOf(const char* item, const char* location, const char* area) {
  Stock stock;
  eachRecord(INITEM, [&] {
    if (CLIP(INI.ItemID.view()) == item && CLIP(INI.LocationID.view()) == location && CLIP(INI.BinID.view()) == area) {
      stock.committedThere = INI.QuantityCommitted;
      stock.onHandThere = INI.QuantityOnHand;
    }
  });
  eachRecord(INMASTER, [&] {
    if (CLIP(INM.ItemID.view()) != item) return;
    stock.committed = INM.QuantityCommitted;
    stock.onHand = INM.QuantityOnHand;
  });
  return stock;
}

Stock plus(Stock stock, const char* committed, const char* onHand) {
  stock.committedThere += money(committed);
  stock.committed += money(committed);
  stock.onHandThere += money(onHand);
  stock.onHand += money(onHand);
  return stock;
}

std::vector<CSHEADBRecord> salesOf(ULONG registerID) {
  std::vector<CSHEADBRecord> sales;
  eachRecord(CSHEADB, [&] {
    if (CSHB.BATCHID == registerID) sales.push_back(CSHB);
  });
  return sales;
}

std::size_t linesOf(ULONG sale) {
  std::size_t count = 0;
  eachRecord(CSDETB, [&] { count += CSDB.HeaderID == sale; });
  return count;
}

class RegisterCrashTest : public MiscWindowsTest {
protected:
  void SetUp() override {
    MiscWindowsTest::SetUp();
    COMPANYID = "RBS";
    INPURCHASE = 1;
    CurrentFiscalPeriod = 2603;
    TAGQUE.Free();
    // Register 2 starts empty: its sales are the test's own.
    for (const CSHEADBRecord& sale : salesOf(2)) removeSale(sale.RECORDID);
  }
  void TearDown() override {
    ClearFaults();
    TAGQUE.Free();
    CurrentFiscalPeriod = 0;
    COMPANYID = "";
    MiscWindowsTest::TearDown();
  }

  static void removeSale(ULONG id) {
    OPEN(CSHEADB);
    CLEAR(CSHEADB);
    CSHB.RECORDID = id;
    GET(CSHEADB, CSHB.KEYRECORDID);
    if (ERRORCODE() == 0) DELETE(CSHEADB);
    CLOSE(CSHEADB);
    OPEN(CSDETB);
    CLEAR(CSDETB);
    CSDB.HeaderID = id;
    (void)DeleteMatching(CSDETBRecord::KEYHEADERID, 1);
    CLOSE(CSDETB);
  }

  // Runs the script in a child process, which a stand-in kills; the child
  // must have died by SIGKILL.
  void runUntilKilled(const std::string& procedure, int request, const std::string& script) {
    CloseIdleConnections();
    std::fflush(nullptr);
    pid_t child = ::fork();
    if (child == 0) {
      std::thread work([&] { (void)run(procedure, request, script); });
      work.join();
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the flow never reached its kill";
  }

  // Posts register 2 as the register list hands it over; what it came to.
  static PostingOutcome postRegister2() {
    TAGQUE.Free();
    Tag(TAGQUE, 2);
    POSTTYPE = 17;
    POSTINGCONTROL();
    POSTTYPE = 0;
    TAGQUE.Free();
    return LastPostingOutcome();
  }

  static ULONG postedLinesOf(ULONG sale) {
    ULONG count = 0;
    eachRecord(CSDETAIL, [&] { count += CSD.HEADERID == sale; });
    return count;
  }
};

// Killed while the sale total is open: the sale is on file as open on the
// screen, its lines written, its stock not yet held and its header never
// finished; posting passes it over. The register's next start keeps it as a
// suspended sale with its stock; recalled and totalled it finishes holding
// its stock once, and posts with its goods sold.
TEST_F(RegisterCrashTest, ASaleKilledAtItsTotalIsKeptWholeByTheRegistersNextStart) {
  const Stock filters = stockOf("FILTER-2020", "MAIN", "A-01");
  const Stock cleaner = stockOf("COIL-CLEAN", "MAIN", "A-02");
  {
    StandIn total("TotalSale", dieHere);
    runUntilKilled("UpdateCSHeader", 1, R"S(fetch CSBATCH KEYBATCHID "2"
type ?LOC:EnteredCode "FILTER-2020"
type ?LOC:EnteredCode "COIL-CLEAN"
press ?Total
)S");
  }
  std::vector<CSHEADBRecord> left = salesOf(2);
  ASSERT_EQ(left.size(), 1u);
  const ULONG sale = left[0].RECORDID;
  EXPECT_EQ(left[0].Suspended, ::kv::SaleScreen::SaleBeingRungUp);
  EXPECT_EQ(linesOf(sale), 2u);
  EXPECT_EQ(stockOf("FILTER-2020", "MAIN", "A-01"), filters) << "no stock is held by half a sale";
  const PostingOutcome passedOver = postRegister2();
  EXPECT_TRUE(passedOver.posted) << passedOver.refusal;
  EXPECT_EQ(passedOver.documents, 0);
  EXPECT_EQ(salesOf(2).size(), 1u) << "a sale open on a screen is not posted";

  StandIn finish("TotalSale", [] { CurrentSaleHandOver().SaleFinished = 1; });
  Run again = run("UpdateCSHeader", 1, R"S(fetch CSBATCH KEYBATCHID "2"
expect message "A sale left unfinished on this register when the program stopped was kept as a suspended sale:|Sale #)S" +
                                           std::to_string(sale) + R"S( of 36.12"
answer 1
press ?Recall
window "Select a Suspended Sale to Recall"
press ?Select
expect rows ?BROWSE:1 2
expect field ?CSHB:TOTAL "36.12"
press ?Total
expect rows ?BROWSE:1 0
close
expect closed 1
)S");
  ASSERT_EQ(again.result.status, 0) << again.result.failure;
  left = salesOf(2);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].Suspended, 0);
  EXPECT_EQ(Decimal(left[0].TOTAL), money("36.12"));
  EXPECT_EQ(stockOf("FILTER-2020", "MAIN", "A-01"), plus(filters, "1", "0"));
  EXPECT_EQ(stockOf("COIL-CLEAN", "MAIN", "A-02"), plus(cleaner, "1", "0"));

  const PostingOutcome posted = postRegister2();
  ASSERT_TRUE(posted.posted) << posted.refusal;
  EXPECT_EQ(posted.documents, 1);
  EXPECT_EQ(posted.total, money("36.12"));
  EXPECT_EQ(postedLinesOf(left[0].RECORDID), 2u);
  EXPECT_EQ(stockOf("FILTER-2020", "MAIN", "A-01"), plus(filters, "0", "-1"));
  EXPECT_EQ(stockOf("COIL-CLEAN", "MAIN", "A-02"), plus(cleaner, "0", "-1"));
}

// The finish of a sale is one transaction: a commit that fails leaves the
// sale on the screen with nothing of it held; the next total finishes it,
// holding its stock once.
TEST_F(RegisterCrashTest, AFinishWhoseCommitFailsHoldsNothingAndTheNextFinishHoldsOnce) {
  const Stock filters = stockOf("FILTER-2020", "MAIN", "A-01");
  int totals = 0;
  StandIn finish("TotalSale", [&] {
    if (++totals == 1) FailNextCommit(ErrorCode::DriverError);
    CurrentSaleHandOver().SaleFinished = 1;
  });
  Run r = run("UpdateCSHeader", 1, R"S(fetch CSBATCH KEYBATCHID "2"
type ?LOC:EnteredCode "FILTER-2020"
press ?Total
expect message "Saving the sale"
answer 1
expect rows ?BROWSE:1 1
expect value CSHB:Suspended "2"
press ?Total
expect rows ?BROWSE:1 0
close
expect closed 1
)S");
  ClearFaults();
  EXPECT_NE(r.result.status, 0) << "a failed commit is never a success";
  EXPECT_NE(r.result.failure.find("could not be committed"), std::string::npos) << r.result.failure;
  const std::vector<CSHEADBRecord> sales = salesOf(2);
  ASSERT_EQ(sales.size(), 1u);
  EXPECT_EQ(sales[0].Suspended, 0);
  EXPECT_EQ(linesOf(sales[0].RECORDID), 1u);
  EXPECT_EQ(stockOf("FILTER-2020", "MAIN", "A-01"), plus(filters, "1", "0"));
}

// Killed in the invoice form of a sale put on account: the invoice holds
// the goods with its number taken, and the sale's lines have left the
// register; the register's next start removes the empty sale. The goods
// go out once.
TEST_F(RegisterCrashTest, ASaleKilledInItsInvoiceFormLeavesTheInvoiceAloneHoldingTheGoods) {
  const Stock filters = stockOf("FILTER-2020", "MAIN", "A-01");
  ULONG nextNumber = 0;
  eachRecord(SYSTEMS, [&] { nextNumber = SYS.NextInvoiceNo; });
  CLEAR(CSHEADB);
  CSHB.RECORDID = 9001;
  CSHB.BATCHID = 2;
  CSHB.SoldBy = "JD";
  CSHB.CUSTOMERID = 4;
  CSHB.InvoiceNo = "9001";
  CSHB.SUBTOTAL = money("8.50");
  CSHB.TOTAL = money("8.50");
  CSHB.Date = Today();
  CSHB.Suspended = ::kv::SaleScreen::SaleBeingRungUp;
  add(CSHEADB);
  CLEAR(CSDETB);
  CSDB.DETAILID = 90011;
  CSDB.HeaderID = 9001;
  CSDB.ItemID = "FILTER-2020";
  CSDB.Description = "Pleated filter 20x20x2";
  CSDB.QUANTITY = 1;
  CSDB.UNITPRICE = 8.5;
  CSDB.AMOUNT = money("8.50");
  CSDB.RelieveInventory = 1;
  CSDB.LocationID = "MAIN";
  CSDB.BinID = "A-01";
  add(CSDETB);
  {
    StandIn form("UpdateARInv", dieHere);
    runUntilKilled("TotalSale", 0, R"S(fetch CSHEADB KEYRECORDID "9001"
fetch CSBATCH KEYBATCHID "2"
window "Sale Total"
press ?OnAccount
)S");
  }
  std::vector<ARINVBRecord> invoices;
  eachRecord(ARINVB, [&] {
    if (CLIP(ARIB.InvoiceNo.view()) == std::to_string(nextNumber)) invoices.push_back(ARIB);
  });
  ASSERT_EQ(invoices.size(), 1u);
  EXPECT_EQ(Decimal(invoices[0].AMOUNT), money("8.50"));
  ULONG next = 0;
  eachRecord(SYSTEMS, [&] { next = SYS.NextInvoiceNo; });
  EXPECT_EQ(next, nextNumber + 1);
  EXPECT_EQ(linesOf(9001), 0u) << "the goods are not on the register as well";
  EXPECT_EQ(stockOf("FILTER-2020", "MAIN", "A-01"), plus(filters, "1", "0"));

  Run again = run("UpdateCSHeader", 1, R"S(fetch CSBATCH KEYBATCHID "2"
close
expect closed 2
)S");
  ASSERT_EQ(again.result.status, 0) << again.result.failure;
  EXPECT_TRUE(salesOf(2).empty());
  EXPECT_EQ(stockOf("FILTER-2020", "MAIN", "A-01"), plus(filters, "1", "0"));
}

// The void of a sale is one step: when its last write fails the sale stays
// listed with its lines and the stock they hold; voided again it goes with
// its stock given back once.
TEST_F(RegisterCrashTest, AVoidWhoseLastWriteFailsLeavesTheSaleWholeAndTheNextVoidTakesItAway) {
  for (ULONG line : {90021u, 90022u}) {
    CLEAR(CSDETB);
    CSDB.DETAILID = line;
    CSDB.HeaderID = 9002;
    CSDB.ItemID = "FILTER-2020";
    CSDB.QUANTITY = 1;
    CSDB.AMOUNT = money("22.50");
    CSDB.RelieveInventory = 1;
    CSDB.LocationID = "MAIN";
    CSDB.BinID = "A-01";
    add(CSDETB);
  }
  CLEAR(CSHEADB);
  CSHB.RECORDID = 9002;
  CSHB.BATCHID = 2;
  CSHB.InvoiceNo = "9002";
  CSHB.BillToLine1 = "Cash Sale";
  CSHB.SUBTOTAL = money("45.00");
  CSHB.TOTAL = money("45.00");
  CSHB.CASHTENDERED = money("45.00");
  CSHB.Date = Today();
  add(CSHEADB);
  std::string failure;
  OPEN(INITEM);
  OPEN(INMASTER);
  ASSERT_TRUE(MoveCommittedQuantity("FILTER-2020", "MAIN", "A-01", Decimal(2), failure)) << failure;
  CLOSE(INITEM);
  CLOSE(INMASTER);
  const Stock held = stockOf("FILTER-2020", "MAIN", "A-01");
  const std::string voidIt = R"(fetch CSBATCH KEYBATCHID "2"
window "Select a Sale to Void"
press ?Void
expect message "Are you sure you want to void the highlighted sale?"
answer 1
expect message "Has the customer been properly refunded?"
answer 1
)";
  FailNext(CSHEADBALIAS, FileOperation::Write, 90, "10", "disk I/O error");
  Run failed = run("VoidSale", 0, voidIt + R"(expect message "Deleting CSHeadBAlias"
answer 1
expect rows ?BROWSE:1 1
press ?Cancel
expect closed 2
)");
  ClearFaults();
  EXPECT_NE(failed.result.status, 0) << "a failed write is never a success";
  ASSERT_EQ(salesOf(2).size(), 1u);
  EXPECT_EQ(linesOf(9002), 2u);
  EXPECT_EQ(stockOf("FILTER-2020", "MAIN", "A-01"), held);

  Run voided = run("VoidSale", 0, voidIt + R"(expect rows ?BROWSE:1 0
press ?Cancel
expect closed 2
)");
  ASSERT_EQ(voided.result.status, 0) << voided.result.failure;
  EXPECT_TRUE(salesOf(2).empty());
  EXPECT_EQ(linesOf(9002), 0u);
  EXPECT_EQ(stockOf("FILTER-2020", "MAIN", "A-01"), plus(held, "-2", "0"));
}

}  // namespace RegisterCrashTestInternal
}  // namespace kv::testing
