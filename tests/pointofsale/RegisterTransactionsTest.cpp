// The register transactions list on a copy of the demo company, run by
// script: tagging registers (secure registers and registers another user
// holds), the proof listing and the posting of the tagged registers with
// the company's posting guard, the delete, move and copy of an unposted
// sale with its stock and card payments, the recovery of lost sale lines
// from the copy taken before posting, and the register form.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/data/FaultInjection.h"
#include "platform/dictionary/CSAUTH.h"
#include "platform/dictionary/CSAUTHB.h"
#include "platform/dictionary/CSBATCH.h"
#include "platform/dictionary/CSDETAIL.h"
#include "platform/dictionary/CSDETB.h"
#include "platform/dictionary/CSHEADB.h"
#include "platform/dictionary/CSHEADER.h"
#include "platform/dictionary/INITEM.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/dictionary/INPURCH.h"
#include "platform/dictionary/NETUSER.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/dictionary/USERLOG.h"
#include "platform/runtime/CardGlobals.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/TagQueue.h"
#include "receivables/RegisterListingTotals.h"
#include "pointofsale/SaleHandOver.h"
#include "siblings/PostingEngine.h"
#include "tests/siblings/MiscWindowsSupport.h"
#include "tests/support/Money.h"
#include "tests/support/ReportDumps.h"

namespace kv::testing {
namespace RegisterTransactionsTestInternal {

using testsupport::money;

// Stands in for a procedure for as long as it lives.
class StandIn {
public:
  StandIn(const char* procedure, std::function<void()> act) : name_(procedure) {
    kept_ = ProcedureRegistry::instance().replace(name_, std::move(act));
  }
  ~StandIn() {
    if (kept_) ProcedureRegistry::instance().replace(name_, kept_);
    else ProcedureRegistry::instance().remove(name_);
  }

private:
  std::string name_;
  std::function<void()> kept_;
};

struct Sale {
  ULONG id;
  ULONG registerId;
  const char* total;
  const char* tax = "0";
  const char* cash = "0";
  const char* check = "0";
  const char* change = "0";
  BYTE suspended = 0;
  const char* drawerAccount = "";
};

class RegisterTransactions : public MiscWindowsTest {
protected:
  void SetUp() override {
    MiscWindowsTest::SetUp();
    COMPANYID = "RBS";
    CONTROLPATH = folder.string();
    CurrentFiscalPeriod = 2603;
    GLO.LOGUSERACTIVITY = 2;
    TAGQUE.Free();
    setUser("JD", "Jamie", "Doe", 1);
    for (File* file : {static_cast<File*>(&CSHEADB), static_cast<File*>(&CSDETB)}) {
      OPEN(*file);
      EMPTY(*file);
      CLOSE(*file);
    }
    // Register 1: sale A (10.73 in cash), sale B (60.00 by check), a pay-in
    // of 7.75 and a suspended sale; register 2 a card sale of 25.00.
    addSale({.id = 5001, .registerId = 1, .total = "10.73", .tax = "0.73", .cash = "20.00", .change = "9.27"});
    addLine(11, 5001, "FILTER-2020", 2, "10.00");
    addSale({.id = 5002, .registerId = 1, .total = "60.00", .check = "100.00", .change = "40.00"});
    addLine(12, 5002, "COIL-CLEAN", 4, "60.00");
    addSale({.id = 5003, .registerId = 1, .total = "7.75", .drawerAccount = "1010-00"});
    addSale({.id = 5004, .registerId = 1, .total = "12.50", .suspended = 1});
    addLine(13, 5004, "FILTER-2020", 1, "12.50");
    addSale({.id = 5005, .registerId = 2, .total = "25.00"});
    addLine(14, 5005, "COIL-CLEAN", 1, "25.00");
    addCard(801, 5005, "25.00");
  }
  void TearDown() override {
    ClearFaults();
    TAGQUE.Free();
    GLO.LOGUSERACTIVITY = 0;
    CurrentFiscalPeriod = 0;
    COMPANYID = "";
    CONTROLPATH = "";
    MiscWindowsTest::TearDown();
  }

  static void setUser(const char* id, const char* first, const char* last, BYTE postRegisters) {
    OPEN(USERFILE);
    CLEAR(USERFILE);
    USR.USERID = id;
    GET(USERFILE, USR.KEYUSERID);
    const bool found = ERRORCODE() == 0;
    if (!found) {
      CLEAR(USERFILE);
      USR.RECORDID = 10 + static_cast<LONG>(RECORDS(USERFILE));
      USR.USERID = id;
    }
    USR.FirstName = first;
    USR.LastName = last;
    USR.PostRegisters = postRegisters;
    if (found) PUT(USERFILE);
    else ADD(USERFILE);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(USERFILE);
  }

  static void setTask(const char* user, const char* task) {
    OPEN(NETUSER);
    CLEAR(NETUSER);
    NET.USERID = user;
    NET.COMPANYID = "RBS";
    GET(NETUSER, NET.KEYUSERCOMPANY);
    const bool found = ERRORCODE() == 0;
    NET.USERID = user;
    NET.COMPANYID = "RBS";
    NET.TASK = task;
    if (found) PUT(NETUSER);
    else ADD(NETUSER);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(NETUSER);
  }

  static void addSale(const Sale& s) {
    CLEAR(CSHEADB);
    CSHB.RECORDID = s.id;
    CSHB.BATCHID = s.registerId;
    CSHB.SoldBy = "KL";
    CSHB.BillToLine1 = std::string(s.drawerAccount).empty() ? "Cash Sale" : "Cash Added to Drawer from Transit";
    CSHB.InvoiceNo = std::string(s.drawerAccount).empty() ? std::to_string(s.id) : "";
    CSHB.TOTAL = money(s.total);
    // A sale's subtotal is its lines' and its total the subtotal with tax.
    if (std::string(s.drawerAccount).empty()) {
      CSHB.TAX = money(s.tax);
      CSHB.SUBTOTAL = money(s.total) - money(s.tax);
    }
    CSHB.CASHTENDERED = money(s.cash);
    CSHB.CHECKAMOUNT = money(s.check);
    CSHB.CHANGE = money(s.change);
    CSHB.Suspended = s.suspended;
    CSHB.TransitAccount = s.drawerAccount;
    if (!std::string(s.drawerAccount).empty()) CSHB.TransitDestination = "Transit";
    CSHB.Date = DATE(3, 14, 2026);
    CSHB.Time = 14 * 360000 + 1;
    add(CSHEADB);
  }

  static void addLine(ULONG id, ULONG sale, const char* item, REAL quantity, const char* amount) {
    CLEAR(CSDETB);
    CSDB.DETAILID = id;
    CSDB.HeaderID = sale;
    CSDB.ItemID = item;
    CSDB.QUANTITY = quantity;
    CSDB.AMOUNT = money(amount);
    CSDB.RelieveInventory = 1;
    CSDB.LocationID = "YARD";
    CSDB.BinID = "R-02";
    add(CSDETB);
  }

  static void addCard(ULONG id, ULONG sale, const char* amount) {
    CLEAR(CSAUTHB);
    CSAB.RECORDID = id;
    CSAB.HEADERID = sale;
    CSAB.TRANTYPE = "Credit";
    CSAB.TRANCODE = "Sale";
    CSAB.CARDNO = "****1111";
    CSAB.AMOUNT = money(amount);
    add(CSAUTHB);
  }

  // The item holding `committed` of it, all at one place of the yard.
  static void stockItem(const char* item, const char* committed) {
    OPEN(INMASTER);
    CLEAR(INMASTER);
    INM.ItemID = item;
    GET(INMASTER, INM.KEYITEMID);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    INM.QuantityCommitted = money(committed);
    PUT(INMASTER);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(INMASTER);
    CLEAR(INITEM);
    INI.ItemID = item;
    INI.LocationID = "YARD";
    INI.BinID = "R-02";
    INI.QuantityOnHand = money("40");
    INI.QuantityCommitted = money(committed);
    add(INITEM);
  }

  static Decimal committedAtPlace(const char* item) {
    Decimal committed;
    eachRecord(INITEM, [&] {
      if (CLIP(INI.ItemID.view()) == item && CLIP(INI.LocationID.view()) == "YARD") committed = INI.QuantityCommitted;
    });
    return committed;
  }

  static Decimal onHandAtPlace(const char* item) {
    Decimal onHand;
    eachRecord(INITEM, [&] {
      if (CLIP(INI.ItemID.view()) == item && CLIP(INI.LocationID.view()) == "YARD") onHand = INI.QuantityOnHand;
    });
    return onHand;
  }

  static Decimal onHandOfItem(const char* item) {
    Decimal onHand;
    eachRecord(INMASTER, [&] {
      if (CLIP(INM.ItemID.view()) == item) onHand = INM.QuantityOnHand;
    });
    return onHand;
  }

  static Decimal committedOfItem(const char* item) {
    Decimal committed;
    eachRecord(INMASTER, [&] {
      if (CLIP(INM.ItemID.view()) == item) committed = INM.QuantityCommitted;
    });
    return committed;
  }

  static std::vector<CSHEADBRecord> unposted() {
    std::vector<CSHEADBRecord> rows;
    eachRecord(CSHEADB, [&] { rows.push_back(CSHB); });
    return rows;
  }
  static std::vector<ULONG> unpostedIDs() {
    std::vector<ULONG> ids;
    for (const CSHEADBRecord& row : unposted()) ids.push_back(row.RECORDID);
    return ids;
  }
  static std::vector<CSDETBRecord> linesOf(ULONG sale) {
    std::vector<CSDETBRecord> rows;
    eachRecord(CSDETB, [&] {
      if (CSDB.HeaderID == sale) rows.push_back(CSDB);
    });
    return rows;
  }
  static std::vector<std::string> userLog() {
    std::vector<std::string> rows;
    eachRecord(USERLOG, [&] { rows.push_back(CLIP(USL.Action.view())); });
    return rows;
  }

  static CSBATCHRecord registerOnFile(USHORT id) {
    CSBATCHRecord found{};
    eachRecord(CSBATCH, [&] {
      if (CSB.BatchID == id) found = CSB;
    });
    return found;
  }

  static void setRegister(USHORT id, const char* inUse, BYTE secure, const char* owner) {
    OPEN(CSBATCH);
    CLEAR(CSBATCH);
    CSB.BatchID = id;
    GET(CSBATCH, CSB.KEYBATCHID);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CSB.INUSE = inUse;
    CSB.Secure = secure;
    CSB.UserID = owner;
    PUT(CSBATCH);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(CSBATCH);
  }

  Run list(const std::string& script) { return run("BrowseCSBatch", 0, "window \"Cash Register Transactions\"\n" + script); }
};

// ---- posting ----

// The worked posting: registers 1 and 2 tagged and posted go over whole to
// the posted files, card row and lines with them; the suspended sale stays.
// The notice counts the three sales and their 95.73, not the pay-in posted
// with them; the goods the posted lines held are sold: out of what is
// committed and what is on hand, where each line sold from.
TEST_F(RegisterTransactions, PostingTaggedRegistersMovesTheirSalesToThePostedFiles) {
  stockItem("FILTER-2020", "3");
  stockItem("COIL-CLEAN", "5");
  const Decimal filtersOnHand = onHandOfItem("FILTER-2020");
  const Decimal cleanerOnHand = onHandOfItem("COIL-CLEAN");
  Run r = list(R"(select ?REGISTERLIST 1
press ?TAG
select ?REGISTERLIST 2
press ?TAG
press ?POST
expect field ?LOC:POSTINGRESULT "Posted 3 sales totalling 95.73."
press ?CLOSE
expect closed 1
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;

  std::vector<CSHEADERRecord> posted;
  eachRecord(CSHEADER, [&] { posted.push_back(CSH); });
  std::vector<ULONG> postedIDs;
  for (const CSHEADERRecord& sale : posted) {
    if (sale.RECORDID < 5001 || sale.RECORDID > 5005) continue;
    postedIDs.push_back(sale.RECORDID);
    EXPECT_EQ(sale.FPPosted, 3) << sale.RECORDID;
  }
  EXPECT_EQ(postedIDs, (std::vector<ULONG>{5001, 5002, 5003, 5005}));
  EXPECT_EQ(unpostedIDs(), (std::vector<ULONG>{5004}));
  EXPECT_EQ(linesOf(5004).size(), 1u);
  std::vector<ULONG> postedLines;
  eachRecord(CSDETAIL, [&] {
    if (CSD.HEADERID >= 5001 && CSD.HEADERID <= 5005) postedLines.push_back(CSD.DETAILID);
  });
  EXPECT_EQ(postedLines, (std::vector<ULONG>{11, 12, 14}));
  int cards = 0;
  eachRecord(CSAUTH, [&] {
    if (CSA.HEADERID == 5005) ++cards;
  });
  EXPECT_EQ(cards, 1);
  eachRecord(CSAUTHB, [&] { EXPECT_NE(CSAB.HEADERID, 5005u); });
  Decimal postedTotal;
  for (const CSHEADERRecord& sale : posted) {
    if (sale.RECORDID >= 5001 && sale.RECORDID <= 5005 && !IsDrawerRow(sale)) postedTotal += Decimal(sale.TOTAL);
  }
  EXPECT_EQ(postedTotal, money("95.73")) << "the posted files hold what the notice says";
  EXPECT_EQ(committedAtPlace("FILTER-2020"), money("1")) << "the suspended sale still holds its filter";
  EXPECT_EQ(committedOfItem("FILTER-2020"), money("1"));
  EXPECT_EQ(onHandAtPlace("FILTER-2020"), money("38"));
  EXPECT_EQ(onHandOfItem("FILTER-2020"), filtersOnHand - money("2"));
  EXPECT_EQ(committedAtPlace("COIL-CLEAN"), money("0"));
  EXPECT_EQ(committedOfItem("COIL-CLEAN"), money("0"));
  EXPECT_EQ(onHandAtPlace("COIL-CLEAN"), money("35"));
  EXPECT_EQ(onHandOfItem("COIL-CLEAN"), cleanerOnHand - money("5"));

  for (USHORT id : {USHORT{1}, USHORT{2}}) {
    CSBATCHRecord reg = registerOnFile(id);
    EXPECT_EQ(reg.DATELASTPOSTING, Today()) << id;
    EXPECT_EQ(CLIP(reg.INUSE.view()), "") << id;
  }
  std::ifstream ini(folder / "NetNotify.ini");
  std::stringstream text;
  text << ini.rdbuf();
  EXPECT_NE(text.str().find("[RBS]"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find("Posting Alert=0"), std::string::npos) << text.str();
  const std::vector<std::string> log = userLog();
  ASSERT_FALSE(log.empty());
  EXPECT_TRUE(log.back().ends_with("Posted Registers 1, 2")) << log.back();
}

// A heat pump sold at register 2 (line 8) holds its unit by serial number:
// posted, the unit is sold, while the units an invoice line of the same
// number holds stay the invoice's.
TEST_F(RegisterTransactions, PostingSellsTheSerialUnitsItsSaleLinesHeld) {
  addSale({.id = 5006, .registerId = 2, .total = "2650.00", .cash = "2650.00"});
  addLine(8, 5006, "HP-3T-16", 1, "2650.00");
  OPEN(INPURCH);
  SET(INPURCH);
  for (NEXT(INPURCH); ERRORCODE() == 0; NEXT(INPURCH)) {
    if (CLIP(INPU.SerialNo.view()) != "HP16-2304-11872") continue;
    INPU.Quantity = Decimal(1);
    INPU.Status = "C";
    INPU.DetailID = 8;
    PUT(INPURCH);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  CLOSE(INPURCH);
  Run r = list(R"(select ?REGISTERLIST 2
press ?TAG
press ?POST
expect field ?LOC:POSTINGRESULT "Posted 2 sales totalling 2,675.00."
press ?CLOSE
expect closed 1
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  std::vector<std::string> units;
  eachRecord(INPURCH, [&] {
    if (CLIP(INPU.ItemID.view()) != "HP-3T-16") return;
    units.push_back(CLIP(INPU.SerialNo.view()) + " held " + Decimal(INPU.Quantity).normalized().toString() + " used " +
                    Decimal(INPU.QuantityUsed).normalized().toString() + " [" + CLIP(INPU.Status.view()) + "] line " +
                    std::to_string(INPU.DetailID));
  });
  std::sort(units.begin(), units.end());
  EXPECT_EQ(units, (std::vector<std::string>{"HP16-2304-11872 held 0 used 1 [] line 0",
                                             "HP16-2304-11873 held 0 used 0 [] line 0",
                                             "HP16-2305-12040 held 0 used 0 [] line 0",
                                             "HP16-2306-12211 held 1 used 0 [I] line 8",
                                             "HP16-2306-12212 held 1 used 0 [I] line 8"}));
}

// A new sale after posting is numbered above the posted ones: the unposted
// file no longer holds them.
TEST_F(RegisterTransactions, ANewSaleAfterPostingTakesANumberAboveThePostedSales) {
  TAGQUE.Free();
  Tag(TAGQUE, 1);
  Tag(TAGQUE, 2);
  POSTTYPE = 17;
  POSTINGCONTROL();
  ASSERT_EQ(POSTTYPE, 99);
  POSTTYPE = 0;
  OPEN(CSHEADB);
  CLEAR(CSHEADB);
  ASSERT_TRUE(ReserveAutoNumber(CSHEADB)) << ERROR();
  EXPECT_GT(CSHB.RECORDID, 5005u);
  ReleaseAutoNumber(CSHEADB);
  CLOSE(CSHEADB);
}

// Who may post, and when: another user's posting task, a user without the
// right, a read-only user, nothing tagged.
TEST_F(RegisterTransactions, PostingIsRefusedWithoutTheRightOrWhileAnotherUserPosts) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    const char* message;
  };
  const Case cases[] = {
      {"another user posts", [] {
         setUser("KL", "Kim", "Lopez", 1);
         setTask("KL", "posting A/R Invoices");
       },
       "Right now Kim L. is posting A/R Invoices.|You may post when they are finished."},
      {"no right", [] { setUser("JD", "Jamie", "Doe", 0); }, "This user is not allowed to post |Cash Register Sales."},
      {"read only", [] { ARREADONLY = 1; }, "User JD has read only privileges"},
  };
  for (const Case& c : cases) {
    c.arrange();
    Run r = list("select ?REGISTERLIST 1\npress ?TAG\npress ?POST\nexpect message \"" + std::string(c.message) +
                 "\"\nanswer 1\npress ?CLOSE\nexpect closed 1\n");
    EXPECT_EQ(r.result.status, 0) << c.name << ": " << r.result.failure;
    EXPECT_EQ(unposted().size(), 5u) << c.name;
    ARREADONLY = 0;
    setTask("KL", "");
    setUser("JD", "Jamie", "Doe", 1);
  }
}

// A posting that fails on the way (a sale already among the posted ones)
// is told and leaves every file as it was.
TEST_F(RegisterTransactions, AFailedPostingChangesNothing) {
  CLEAR(CSHEADER);
  CSH.RECORDID = 5005;
  CSH.BATCHID = 7;
  add(CSHEADER);
  Run r = list(R"(select ?REGISTERLIST 1
press ?TAG
select ?REGISTERLIST 2
press ?TAG
press ?POST
expect message "Sale 5005 is already among the posted sales|Nothing was posted."
answer 1
press ?CLOSE
expect closed 1
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(unpostedIDs(), (std::vector<ULONG>{5001, 5002, 5003, 5004, 5005}));
  int posted = 0;
  eachRecord(CSHEADER, [&] {
    if (CSH.RECORDID >= 5001 && CSH.RECORDID <= 5005) ++posted;
  });
  EXPECT_EQ(posted, 1);
  EXPECT_EQ(linesOf(5001).size(), 1u);
  EXPECT_EQ(registerOnFile(1).DATELASTPOSTING, 0);
}

// A sale a program left half written (its header never saved: 0.00, with
// a line of 8.50) is refused by name and nothing is posted; once it is
// gone the register posts.
TEST_F(RegisterTransactions, ASaleWhoseHeaderDisagreesWithItsLinesRefusesThePostingNamingIt) {
  addSale({.id = 5007, .registerId = 1, .total = "0"});
  addLine(17, 5007, "FILTER-2020", 1, "8.50");
  Run refused = list(R"(select ?REGISTERLIST 1
press ?TAG
press ?POST
expect message "Sale 5007 of register 1 does not agree with its lines: its subtotal is 0.00 and its lines come to 8.50."
answer 1
press ?CLOSE
expect closed 1
)");
  ASSERT_EQ(refused.result.status, 0) << refused.result.failure;
  EXPECT_EQ(unpostedIDs(), (std::vector<ULONG>{5001, 5002, 5003, 5004, 5005, 5007}));
  int posted = 0;
  eachRecord(CSHEADER, [&] { posted += CSH.RECORDID >= 5001 && CSH.RECORDID <= 5007; });
  EXPECT_EQ(posted, 0);

  OPEN(CSHEADB);
  CLEAR(CSHEADB);
  CSHB.RECORDID = 5007;
  GET(CSHEADB, CSHB.KEYRECORDID);
  DELETE(CSHEADB);
  CLOSE(CSHEADB);
  OPEN(CSDETB);
  CLEAR(CSDETB);
  CSDB.DETAILID = 17;
  GET(CSDETB, CSDB.KEYDETAILID);
  DELETE(CSDETB);
  CLOSE(CSDETB);
  Run again = list(R"(select ?REGISTERLIST 1
press ?TAG
press ?POST
expect field ?LOC:POSTINGRESULT "Posted 2 sales totalling 70.73."
press ?CLOSE
expect closed 1
)");
  ASSERT_EQ(again.result.status, 0) << again.result.failure;
}

// An exchange at register 1 (a filter back, a cleaner of the same price
// out) is a sale of 0.00: the drawer summary, the proof listing and the
// posting notice all count it, beside sales A and B, as the third sale of
// the drawer; the proof lists no sale of 0.00 and says it counts them.
TEST_F(RegisterTransactions, AnExchangeOfNothingIsCountedAlikeByTheSummaryTheProofAndThePosting) {
  addSale({.id = 5008, .registerId = 1, .total = "0"});
  addLine(18, 5008, "FILTER-2020", -1, "-10.00");
  addLine(19, 5008, "COIL-CLEAN", 1, "10.00");
  CurrentSaleHandOver().CurrentSaleRecordID = 0;
  Run summary = run("ViewCashDrawer", 0, R"(fetch CSBATCH KEYBATCHID "1"
window "Cash Drawer Summary"
expect field ?LOC:SaleCount "3"
expect field ?LOC:GrossSales "70.73"
expect field ?LOC:AverageSale "23.58"
expect field ?DrawerCountNote "Number of Sales counts every sale, those of 0.00 too."
press ?Close
)");
  ASSERT_EQ(summary.result.status, 0) << summary.result.failure;

  Run proofAndPost = list(R"(select ?REGISTERLIST 1
press ?TAG
press ?PROOFLIST
preview close
press ?POST
expect field ?LOC:POSTINGRESULT "Posted 3 sales totalling 70.73."
press ?CLOSE
expect closed 1
)");
  ASSERT_EQ(proofAndPost.result.status, 0) << proofAndPost.result.failure;
  std::vector<std::string> pageFiles;
  for (const std::filesystem::path& page : proofAndPost.pages) pageFiles.push_back(page.string());
  const std::string proof = pageDumpOf(pageFiles);
  EXPECT_NE(proof.find("Number of Sales: [4850] 3"), std::string::npos) << proof;
  EXPECT_NE(proof.find("Total Sales: [8150] 70.73"), std::string::npos) << proof;
  EXPECT_NE(proof.find("Number of Sales counts every sale; a sale of 0.00 is counted but not listed."),
            std::string::npos)
      << proof;
  EXPECT_EQ(proof.find("Totals for Invoice # [1600] 5008"), std::string::npos) << "a sale of 0.00 is not listed\n"
                                                                               << proof;
  int postedSales = 0;
  eachRecord(CSHEADER, [&] { postedSales += CSH.RECORDID >= 5001 && CSH.RECORDID <= 5008 && !IsDrawerRow(CSH); });
  EXPECT_EQ(postedSales, 3) << "the posted files hold the sales the notice counts";
}

// ---- tags and the proof listing ----

// With nothing tagged, the proof listing tags the highlighted register and
// prints it; a secure register of another user is not tagged, by Tag or by
// the proof listing.
TEST_F(RegisterTransactions, TheProofListingTagsTheHighlightedRegisterUnlessItIsSecuredAgainstTheUser) {
  std::vector<long> printed;
  StandIn proof("PrintCSProofList", [&] {
    for (long i = 1; i <= TAGQUE.Records(); ++i) {
      TAGQUE.Get(i);
      printed.push_back(TAGQUE.ID);
    }
  });
  setRegister(2, "", 1, "ADM");
  Run r = list(R"(select ?REGISTERLIST 1
press ?PROOFLIST
expect row ?REGISTERLIST 1 "~checkon.ico"
press ?UNTAGALL
select ?REGISTERLIST 2
press ?TAG
expect message "This register can only be tagged by user ADM."
answer 1
press ?PROOFLIST
expect message "This register can only be tagged by user ADM."
answer 1
expect row ?REGISTERLIST 2 "~checkoff.ico"
press ?TAGALL
expect row ?REGISTERLIST 1 "~checkon.ico"
expect row ?REGISTERLIST 2 "~checkoff.ico"
press ?CLOSE
expect closed 1
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(printed, (std::vector<long>{1}));
  const std::vector<std::string> log = userLog();
  bool logged = false;
  for (const std::string& row : log) logged = logged || row.ends_with("Printed Proof Listing for Register 1");
  EXPECT_TRUE(logged);
  EXPECT_EQ(CLIP(registerOnFile(1).INUSE.view()), "") << "closing the window releases the tags";
}

// A register another signed-on user holds is tagged only after Proceed,
// and Tag All refuses while any register is held.
TEST_F(RegisterTransactions, ARegisterHeldByASignedOnUserIsTaggedOnlyAfterProceed) {
  setTask("KL", "");
  setRegister(1, "KL", 0, "ADM");
  Run r = list(R"(select ?REGISTERLIST 1
press ?TAG
expect message "This register is flagged as being in use by user|KL."
answer "Cancel"
expect row ?REGISTERLIST 1 "~checkoff.ico"
press ?TAGALL
expect message "At least one register is currently in use by another user"
answer 1
press ?TAG
expect message "in use by user|KL."
answer "Proceed"
expect row ?REGISTERLIST 1 "~checkon.ico"
press ?CLOSE
expect closed 1
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
}

// ---- the sales ----

// What the list hands to the other windows: a listed sale to the sale
// screen (changed, or only viewed by a read-only user), its receipt, the
// suspended sales; and a register with sales to post is not deleted.
TEST_F(RegisterTransactions, TheListHandsItsSaleToTheSaleScreenReceiptAndSuspendedSales) {
  std::vector<std::pair<int, ULONG>> opened;
  StandIn saleScreen("UpdateCSHeader", [&] {
    opened.emplace_back(GLOBALREQUEST, CSHB.RECORDID);
    GLOBALRESPONSE = 2;
  });
  std::vector<ULONG> receipts;
  StandIn receipt("PrintCashRegisterReceipt", [&] {
    receipts.push_back(CSHB.RECORDID);
    EXPECT_EQ(CurrentSaleHandOver().ReceiptPreview, 1);
  });
  std::string recallFilter;
  StandIn recall("RecallSale", [&] { recallFilter = CLIP(REPORTFILTER.view()); });
  Run r = list(R"(select ?REGISTERLIST 1
expect rows ?SALESLIST 3
expect field ?LOC:BATCHTOTAL "78.48"
select ?SALESLIST 2
press ?CHANGESALE
press ?VIEWSALE
press ?PRINTRECEIPT
press ?VIEWSUSPENDED
press ?DELETEREGISTER
expect message "This Register cannot be deleted while unposted"
answer 1
key Ctrl+Alt+T
expect message "Testing messages have been enabled."
answer 1
press ?CLOSE
expect closed 1
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_TRUE(RegisterTestingMessagesOn()) << "the sale screens read the switch the list sets";
  SetRegisterTestingMessages(false);
  ARREADONLY = 1;
  r = list("select ?REGISTERLIST 1\nselect ?SALESLIST 2\npress ?SALESLIST\npress ?CLOSE\nexpect closed 1\n");
  ARREADONLY = 0;
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(opened, (std::vector<std::pair<int, ULONG>>{{2, 5002}, {6, 5002}, {6, 5002}}));
  EXPECT_EQ(receipts, (std::vector<ULONG>{5002}));
  EXPECT_EQ(recallFilter, "ViewOnly");
  const std::vector<std::string> log = userLog();
  bool logged = false;
  for (const std::string& row : log) logged = logged || row.ends_with("Viewed suspended sales");
  EXPECT_TRUE(logged);
}


// Deleting a sale reverses its card payments (a failed one parked under
// register 100), gives back its stock at the line's place, and deletes the
// sale and its lines.
TEST_F(RegisterTransactions, DeletingASaleReversesItsCardsAndGivesBackItsStock) {
  stockItem("COIL-CLEAN", "5");
  addCard(802, 5005, "0.00");
  std::vector<ULONG> asked;
  StandIn reversal("ReverseCardAuthorization", [&] {
    asked.push_back(CSAB.RECORDID);
    GLOBALRESPONSE = CSAB.RECORDID == 801 ? 1 : 2;
  });
  Run r = list(R"(select ?REGISTERLIST 2
select ?SALESLIST 1
press ?DELETESALE
expect message "Are you sure you want to delete the highlighted record?"
answer "Yes"
expect message "A card transaction was not successful"
answer 1
expect rows ?SALESLIST 0
press ?CLOSE
expect closed 1
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(asked, (std::vector<ULONG>{801, 802}));
  EXPECT_EQ(unpostedIDs().size(), 5u) << "sale 5005 gone, the holding sale of register 100 made";
  ULONG holder = 0;
  for (const CSHEADBRecord& sale : unposted()) {
    EXPECT_NE(sale.RECORDID, 5005u);
    if (sale.BATCHID == 100) holder = sale.RECORDID;
  }
  ASSERT_NE(holder, 0u);
  std::vector<std::pair<ULONG, ULONG>> cards;
  eachRecord(CSAUTHB, [&] {
    if (CSAB.HEADERID != 0) cards.emplace_back(CSAB.RECORDID, CSAB.HEADERID);
  });
  EXPECT_EQ(cards, (std::vector<std::pair<ULONG, ULONG>>{{802, holder}}));
  EXPECT_TRUE(linesOf(5005).empty());
  EXPECT_EQ(committedAtPlace("COIL-CLEAN"), money("4"));
  EXPECT_EQ(committedOfItem("COIL-CLEAN"), money("4"));
  const std::vector<std::string> log = userLog();
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log.back().find("Deleted Sale #5005, Buyer: Cash Sale, Amount: $25.00, Register: 2"), std::string::npos)
      << log.back();
}

// Deleting a sale takes back its gift cards too: one the processor takes
// back goes with the sale, one it refuses leaves the sale for the holding
// sale of register 100 and is told.
TEST_F(RegisterTransactions, DeletingASaleTakesBackItsGiftCards) {
  stockItem("COIL-CLEAN", "5");
  OPEN(SYSTEMS);
  SET(SYSTEMS);
  NEXT(SYSTEMS);
  SYS.CREDITCARDSYSTEM = 1;
  PUT(SYSTEMS);
  CLOSE(SYSTEMS);
  for (const auto& [id, item, reference] : {std::tuple{16u, "**GCIssue**", "GOOD"}, std::tuple{17u, "**GCReload**", "BAD"}}) {
    CLEAR(CSDETB);
    CSDB.DETAILID = id;
    CSDB.HeaderID = 5005;
    CSDB.ItemID = item;
    CSDB.QUANTITY = 1;
    CSDB.AMOUNT = money("10.00");
    CSDB.TEXT = std::string("03/16/2611:05:00") + reference;
    add(CSDETB);
  }
  StandIn reversal("ReverseCardAuthorization", [] { GLOBALRESPONSE = 1; });
  std::vector<std::string> voids;
  StandIn device("ProcessCardTransaction", [&] {
    voids.push_back(CLIP(GLO.REFNO.view()) + "/" + CLIP(CardTranCode.view()));
    if (CLIP(GLO.REFNO.view()) != "GOOD") GLO.REFNO = "";
  });
  Run r = list(R"(select ?REGISTERLIST 2
select ?SALESLIST 1
press ?DELETESALE
answer "Yes"
expect message "A card transaction was not successful"
answer 1
expect rows ?SALESLIST 0
press ?CLOSE
expect closed 1
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(voids, (std::vector<std::string>{"GOOD/VoidIssue", "BAD/VoidReload"}));
  ULONG holder = 0;
  for (const CSHEADBRecord& sale : unposted()) {
    EXPECT_NE(sale.RECORDID, 5005u);
    if (sale.BATCHID == 100) holder = sale.RECORDID;
  }
  ASSERT_NE(holder, 0u);
  std::vector<ULONG> held;
  for (const CSDETBRecord& line : linesOf(holder)) held.push_back(line.DETAILID);
  EXPECT_EQ(held, (std::vector<ULONG>{17}));
  EXPECT_TRUE(linesOf(5005).empty());
}

// A delete that fails half way leaves the sale, its lines and its stock.
TEST_F(RegisterTransactions, AFailedDeleteLeavesTheSaleAndItsStock) {
  stockItem("COIL-CLEAN", "5");
  StandIn reversal("ReverseCardAuthorization", [] { GLOBALRESPONSE = 1; });
  FailNext(CSHEADB, FileOperation::Write, 5);
  Run r = list(R"(select ?REGISTERLIST 2
select ?SALESLIST 1
press ?DELETESALE
answer "Yes"
expect message "The sale was not deleted."
answer 1
press ?CLOSE
expect closed 1
)");
  // The failed write is the run's failure; the script itself ran through.
  EXPECT_NE(r.result.failure.find("A record of CSHeadB could not be deleted"), std::string::npos)
      << r.result.failure;
  EXPECT_EQ(linesOf(5005).size(), 1u);
  EXPECT_EQ(committedAtPlace("COIL-CLEAN"), money("5"));
  bool kept = false;
  for (ULONG id : unpostedIDs()) kept = kept || id == 5005;
  EXPECT_TRUE(kept);
}

// Dropped on a register a sale moves there; with Ctrl it is copied with
// new record and line numbers, holding its stock again. A sale with a gift
// card line is not copied.
TEST_F(RegisterTransactions, DroppingASaleMovesItAndCtrlCopiesItWithItsStock) {
  stockItem("FILTER-2020", "3");
  addSale({.id = 5006, .registerId = 2, .total = "50.00"});
  addLine(15, 5006, "**GCIssue**", 1, "50.00");
  Run r = list(R"(select ?REGISTERLIST 1
select ?SALESLIST 1
drag ?SALESLIST ?REGISTERLIST 1 ctrl
select ?REGISTERLIST 1
expect rows ?SALESLIST 4
select ?REGISTERLIST 2
select ?SALESLIST 2
drag ?SALESLIST ?REGISTERLIST 1 ctrl
expect message "A sale with gift card lines cannot be copied"
answer 1
select ?REGISTERLIST 2
select ?SALESLIST 1
drag ?SALESLIST ?REGISTERLIST 1
select ?REGISTERLIST 2
expect rows ?SALESLIST 1
press ?CLOSE
expect closed 1
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  std::vector<CSHEADBRecord> copies;
  for (const CSHEADBRecord& sale : unposted()) {
    if (sale.RECORDID > 5006) copies.push_back(sale);
    if (sale.RECORDID == 5005) EXPECT_EQ(sale.BATCHID, 1u) << "moved";
  }
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(copies[0].BATCHID, 1u);
  EXPECT_EQ(Decimal(copies[0].TOTAL), money("10.73"));
  const std::vector<CSDETBRecord> lines = linesOf(copies[0].RECORDID);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_GT(lines[0].DETAILID, 15u);
  EXPECT_EQ(committedAtPlace("FILTER-2020"), money("5"));
  EXPECT_EQ(committedOfItem("FILTER-2020"), money("5"));
  EXPECT_EQ(linesOf(5001).size(), 1u) << "the original keeps its line";
}

// The recovery puts back, from the copy taken before posting, the lines
// missing from sales still on file, and nothing of a sale since deleted.
TEST_F(RegisterTransactions, RetrieveLostSaleDetailsAddsOnlyTheMissingLinesOfSalesOnFile) {
  addLine(16, 5001, "COIL-CLEAN", 1, "5.00");
  Run none = list(R"(key Ctrl+Alt+R
expect message "System could not find a backup of the detail file to restore from."
answer 1
press ?CLOSE
expect closed 1
)");
  ASSERT_EQ(none.result.status, 0) << none.result.failure;
  PREPOSTBACKUP();
  ASSERT_TRUE(std::filesystem::exists(folder / "PrePost.db"));
  OPEN(CSDETB);
  for (ULONG id : {16u, 14u}) {
    CLEAR(CSDETB);
    CSDB.DETAILID = id;
    GET(CSDETB, CSDB.KEYDETAILID);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    DELETE(CSDETB);
  }
  CLOSE(CSDETB);
  OPEN(CSHEADB);
  CLEAR(CSHEADB);
  CSHB.RECORDID = 5005;
  GET(CSHEADB, CSHB.KEYRECORDID);
  DELETE(CSHEADB);
  CLOSE(CSHEADB);
  Run r = list(R"(key Ctrl+Alt+R
expect message "This process will recover detail records"
answer "Proceed"
expect message "Process Complete, 1 detail records recovered."
answer 1
key Ctrl+Alt+R
answer "Proceed"
expect message "Process Complete, 0 detail records recovered."
answer 1
press ?CLOSE
expect closed 1
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  const std::vector<CSDETBRecord> lines = linesOf(5001);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(CLIP(lines[1].ItemID.view()), "COIL-CLEAN");
  EXPECT_EQ(Decimal(lines[1].AMOUNT), money("5.00"));
  EXPECT_TRUE(linesOf(5005).empty());
}

// ---- the register form ----

TEST_F(RegisterTransactions, TheRegisterFormTakesRegisters1To99) {
  for (const char* typed : {"100", "0"}) {
    Run r = run("UpdateCSBatch", 1, std::string(R"(window "Adding a Register"
type ?CSB:BatchID ")") + typed + R"("
type ?CSB:Description "Garden Center"
press ?OK
expect message "Please select a Register ID"
answer 1
press ?CANCEL
expect closed 2
)");
    EXPECT_EQ(r.result.status, 0) << typed << ": " << r.result.failure;
  }
  Run r = run("UpdateCSBatch", 1, R"(type ?CSB:BatchID "99"
type ?CSB:Description "Garden Center"
press ?OK
expect closed 1
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(CLIP(registerOnFile(99).Description.view()), "Garden Center");
  EXPECT_EQ(CLIP(registerOnFile(99).UserID.view()), "JD");
}

// Cash taken out to an account leaves a drawer row with the cut text and
// the negative amount; the float the drawer window moved stays with the
// register when the form is saved.
TEST_F(RegisterTransactions, RemovingCashLeavesADrawerRowAndTheMovedFloat) {
  StandIn drawer("AdjustDrawerFloat", [] {
    SaleHandOver& handOver = CurrentSaleHandOver();
    CSB.FLOATAMOUNT = money("142.25");
    handOver.AMOUNT = money("7.75");
    handOver.DESTINATION = "Other";
    handOver.DESTINATIONACCOUNT = "1000";
    handOver.CONFIRMEDBY = "KL";
    handOver.DrawerAdjusted = handOver.DrawerMode.view() == "R" ? 1 : 0;
    if (handOver.DrawerAdjusted) {
      CLEAR(CSBATCH);
      CSB.BatchID = 1;
      GET(CSBATCH, CSB.KEYBATCHID);
      CSB.FLOATAMOUNT = money("142.25");
      PUT(CSBATCH);
    }
  });
  Run r = run("UpdateCSBatch", 2, R"(fetch CSBATCH KEYBATCHID "1"
window "Changing a Register"
type ?CSB:Description "Front Counter East"
press ?REMOVECASH
expect field ?CSB:FLOATAMOUNT "142.25"
press ?OK
expect closed 1
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  const CSBATCHRecord reg = registerOnFile(1);
  EXPECT_EQ(Decimal(reg.FLOATAMOUNT), money("142.25"));
  EXPECT_EQ(CLIP(reg.Description.view()), "Front Counter East");
  std::vector<CSHEADBRecord> rows;
  for (const CSHEADBRecord& row : unposted())
    if (row.RECORDID > 5005) rows.push_back(row);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(CLIP(rows[0].BillToLine1.view()), "Cash Removed from Drawer, sent to Accoun");
  EXPECT_EQ(Decimal(rows[0].TOTAL), money("-7.75"));
  EXPECT_EQ(rows[0].BATCHID, 1u);
  EXPECT_EQ(CLIP(rows[0].TRANSITUSERID.view()), "KL");
  EXPECT_EQ(CLIP(rows[0].TransitAccount.view()), "1000");
}

// Cash counted into the drawer from the transit bag through the register
// form, confirmed by Kim Lopez with her password: the float goes up by
// 7.75 and the register gains its drawer row.
TEST_F(RegisterTransactions, AddingCashCountedAndConfirmedLeavesADrawerRowAndRaisesTheFloat) {
  const Decimal before = registerOnFile(1).FLOATAMOUNT;
  const std::string raised = (before + money("7.75")).toString();
  Run r = run("UpdateCSBatch", 2, R"(fetch CSBATCH KEYBATCHID "1"
window "Changing a Register"
press ?ADDCASH
window "Adding Money to Cash Drawer"
expect field ?MOD:DESTINATION "Transit"
type ?LOC:Count4 "3"
type ?LOC:Count7 "2"
type ?LOC:Count9 "1"
expect field ?MOD:AMOUNT "7.75"
type ?MOD:CONFIRMEDBY "KL"
type ?LOC:Password "Counter-KL"
press ?OK
expect message "Are you sure you want to add 7.75|to the cash drawer?"
answer 1
window "Changing a Register"
expect field ?CSB:FLOATAMOUNT ")" + raised + R"("
press ?OK
expect closed 1
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(Decimal(registerOnFile(1).FLOATAMOUNT), before + money("7.75"));
  std::vector<CSHEADBRecord> rows;
  for (const CSHEADBRecord& row : unposted())
    if (row.RECORDID > 5005) rows.push_back(row);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(CLIP(rows[0].BillToLine1.view()), "Cash Added to Drawer from Transit");
  EXPECT_EQ(Decimal(rows[0].TOTAL), money("7.75"));
  EXPECT_EQ(rows[0].BATCHID, 1u);
  EXPECT_EQ(CLIP(rows[0].TRANSITUSERID.view()), "KL");
  EXPECT_EQ(CLIP(rows[0].TransitDestination.view()), "Transit");
}

}  // namespace RegisterTransactionsTestInternal
}  // namespace kv::testing
