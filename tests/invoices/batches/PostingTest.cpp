// Posting the tagged invoice batches from the batch list: the checks, the
// company's one-posting-at-a-time guard and the posting engine's work, run
// by script on the demo company and checked in its files.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "BatchScriptTest.h"
#include "invoices/batches/InvoicePosting.h"
#include "platform/data/FaultInjection.h"
#include "platform/dictionary/ARRETRECB.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETAIL.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/INITEM.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/dictionary/INPURCH.h"
#include "invoices/entry/CommittedQuantity.h"
#include "platform/dictionary/NETUSER.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Processes.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/TagQueue.h"
#include "receivables/CustomerBalance.h"
#include "siblings/PostingEngine.h"
#include "tests/support/CardAuthorisations.h"
#include "tests/support/InProcessRun.h"
#include "tests/support/KorvaneProgram.h"

namespace kv {
namespace {

class PostingTest : public BatchScriptTest {
protected:
  void SetUp() override {
    BatchScriptTest::SetUp();
    COMPANYID = "RBS";
    CONTROLPATH = folder;
    setUser("JD", "Jamie", "Doe", 1);
    setTask("JD", "RBS", "");
    // An open period of the demo company, as a sign-on in March 2026 finds.
    CurrentFiscalPeriod = 2603;
  }
  void TearDown() override {
    ClearFaults();
    CurrentFiscalPeriod = 0;
    COMPANYID = "";
    CONTROLPATH = "";
    BatchScriptTest::TearDown();
  }

  static void setUser(const char* id, const char* first, const char* last, BYTE mayPost) {
    OPEN(USERFILE);
    CLEAR(USERFILE);
    USR.USERID = id;
    GET(USERFILE, USR.KEYUSERID);
    bool found = ERRORCODE() == 0;
    if (!found) {
      CLEAR(USERFILE);
      USR.RECORDID = 10 + static_cast<LONG>(RECORDS(USERFILE));
      USR.USERID = id;
    }
    USR.FirstName = first;
    USR.LastName = last;
    USR.PostARInvoices = mayPost;
    if (found) PUT(USERFILE);
    else ADD(USERFILE);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(USERFILE);
  }

  static void setTask(const char* user, const char* company, const char* task) {
    OPEN(NETUSER);
    CLEAR(NETUSER);
    NET.USERID = user;
    NET.COMPANYID = company;
    GET(NETUSER, NET.KEYUSERCOMPANY);
    bool found = ERRORCODE() == 0;
    NET.USERID = user;
    NET.COMPANYID = company;
    NET.TASK = task;
    if (found) PUT(NETUSER);
    else ADD(NETUSER);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(NETUSER);
  }

  static Decimal balanceOf(ULONG customer) {
    OPEN(ARCUST);
    CLEAR(ARCUST);
    ARC.CustomerID = customer;
    GET(ARCUST, ARC.KEYCUSTOMERID);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    Decimal balance(ARC.CurrentBalance);
    CLOSE(ARCUST);
    return balance;
  }

  static Decimal unpostedAmount(ULONG invoice) {
    OPEN(ARINVB);
    CLEAR(ARINVB);
    ARIB.InvoiceID = invoice;
    GET(ARINVB, ARIB.KEYINVOICEID);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    Decimal amount(ARIB.AMOUNT);
    CLOSE(ARINVB);
    return amount;
  }

  // The posted invoices whose numbers are listed, as "number:posted:postingNumber".
  std::vector<std::string> posted(const std::vector<std::string>& numbers) {
    std::string invoices = dump("ARINV");
    std::vector<std::string> no = column(invoices, "InvoiceNo"), flag = column(invoices, "Posted"),
                             run = column(invoices, "PostingNumber"), pay = column(invoices, "PayStatusFlag");
    std::vector<std::string> found;
    for (std::size_t i = 0; i < no.size(); ++i) {
      for (const std::string& n : numbers) {
        if (no[i] == n) found.push_back(n + ":" + flag[i] + ":" + run[i] + ":" + pay[i]);
      }
    }
    return found;
  }

  // The fiscal periods the posted invoices whose numbers are listed were
  // posted in, with the label the reports show: "2603 03/26".
  std::vector<std::string> periods(const std::vector<std::string>& numbers) {
    std::string invoices = dump("ARINV");
    std::vector<std::string> no = column(invoices, "InvoiceNo"), period = column(invoices, "FPPosted"),
                             label = column(invoices, "FPPostedLabel");
    std::vector<std::string> found;
    for (std::size_t i = 0; i < no.size(); ++i) {
      if (std::find(numbers.begin(), numbers.end(), no[i]) != numbers.end()) found.push_back(period[i] + " " + label[i]);
    }
    return found;
  }

  // The cells of a dump as rows of (lower-case column name, value).
  static std::vector<std::vector<std::pair<std::string, std::string>>> rowsOf(const std::string& dumped) {
    std::vector<std::vector<std::pair<std::string, std::string>>> rows;
    std::istringstream lines(dumped);
    std::vector<std::string> names;
    for (std::string line; std::getline(lines, line);) {
      std::vector<std::string> cells;
      std::istringstream cellText(line);
      for (std::string cell; std::getline(cellText, cell, '\t');) cells.push_back(cell);
      if (names.empty()) {
        for (std::string& name : cells) {
          std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
          names.push_back(name);
        }
        continue;
      }
      std::vector<std::pair<std::string, std::string>> row;
      for (std::size_t i = 0; i < names.size(); ++i) row.emplace_back(names[i], i < cells.size() ? cells[i] : "");
      rows.push_back(row);
    }
    return rows;
  }

  // Where a posted invoice of `posting` does not hold what its unposted
  // row held under the same column name (any letter case; the invoice ID
  // only when `sameIDs`), as "invoice column: posted / unposted".
  static std::vector<std::string> postedOtherwise(const std::string& unposted, const std::string& posted,
                                                  const std::string& posting, bool sameIDs) {
    std::vector<std::string> differences;
    for (const auto& before : rowsOf(unposted)) {
      auto value = [](const auto& row, const std::string& name) {
        for (const auto& [column, cell] : row) {
          if (column == name) return cell;
        }
        return std::string("<none>");
      };
      std::string number = value(before, "invoiceno");
      int found = 0;
      for (const auto& after : rowsOf(posted)) {
        if (value(after, "invoiceno") != number || value(after, "postingnumber") != posting) continue;
        ++found;
        for (const auto& [column, cell] : before) {
          if (value(after, column) == "<none>" || (!sameIDs && column == "invoiceid")) continue;
          if (value(after, column) != cell) differences.push_back(number + " " + column + ": " + value(after, column) + " / " + cell);
        }
      }
      if (found != 1) differences.push_back(number + ": posted " + std::to_string(found) + " times");
    }
    return differences;
  }

  std::string task(const char* user) {
    std::string rows = dump("NETUSER");
    std::vector<std::string> users = column(rows, "USERID"), tasks = column(rows, "TASK");
    for (std::size_t i = 0; i < users.size(); ++i) {
      if (users[i] == user) return tasks[i];
    }
    return "<none>";
  }

  // Batch 1 repeats monthly; its invoice 1 is dated 2025-01-31, due
  // 2025-03-02, with no discount date.
  static void repeatMonthly() {
    OPEN(ARBATCH);
    CLEAR(ARBATCH);
    ARB.BatchID = 1;
    GET(ARBATCH, ARB.KEYBATCHID);
    ASSERT_EQ(ERRORCODE(), 0);
    ARB.REPEATING = 1;
    ARB.FREQUENCYTYPE = 1;
    ARB.FREQUENCY2 = 1;
    PUT(ARBATCH);
    CLOSE(ARBATCH);
    OPEN(ARINVB);
    CLEAR(ARINVB);
    ARIB.InvoiceID = 1;
    GET(ARINVB, ARIB.KEYINVOICEID);
    ARIB.INVOICEDATE = DATE(1, 31, 2025);
    ARIB.DUEDATE = DATE(3, 2, 2025);
    ARIB.DISCOUNTEXPIRES = 0;
    PUT(ARINVB);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(ARINVB);
  }

  Run post(const std::string& answers) {
    CloseIdleConnections();
    return run("BrowseARBatch", 0, "window \"Accounts Receivable Invoices\"\npress ?POST\n" + answers + "close\n");
  }
};

TEST_F(PostingTest, PostingTheBatchMovesItsInvoicesToThePostedFilesWithOnePostingNumberAndTheBalances) {
  Decimal before = balanceOf(9);
  Decimal invoice = unpostedAmount(1);
  std::string unposted = dump("ARINVB");
  Run r = post("");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  std::vector<std::string> rows = posted({"996", "997", "998"});
  ASSERT_EQ(rows.size(), 3u);
  std::string number = rows[0].substr(rows[0].find(':', 4) + 1);
  number = number.substr(0, number.find(':'));
  EXPECT_NE(number, "0");
  for (const std::string& row : rows) EXPECT_EQ(row.substr(3), ":1:" + number + ":O") << row;
  EXPECT_EQ(periods({"996", "997", "998"}), (std::vector<std::string>{"2603 03/26", "2603 03/26", "2603 03/26"}));
  // The batch kept its IDs, so its invoices went over in one copy.
  EXPECT_EQ(postedOtherwise(unposted, dump("ARINV"), number, true), std::vector<std::string>{});
  EXPECT_EQ(column(dump("ARINVB"), "InvoiceID").size(), 0u);
  EXPECT_EQ(column(dump("ARDETB"), "DETAILID").size(), 0u);
  EXPECT_EQ(column(dump("ARDETAIL"), "INVOICEID").size() >= 6u, true);
  Decimal after = balanceOf(9);
  EXPECT_EQ(after, before + invoice);
  std::optional<ARValues> figures = CalcARValues(9, 0);
  ASSERT_TRUE(figures.has_value());
  EXPECT_EQ(figures->balance, after);
  EXPECT_EQ(task("JD"), "");
  std::ifstream ini(std::filesystem::path(folder) / "NetNotify.ini");
  std::stringstream text;
  text << ini.rdbuf();
  EXPECT_NE(text.str().find("[RBS]"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find("Posting Alert=0"), std::string::npos) << text.str();
  // The tags are released once posted.
  EXPECT_EQ(column(dump("ARBATCH"), "InUseBy"), (std::vector<std::string>{""}));
}

// A posted invoice's stock line has sold its goods: the quantity its line
// held leaves what is committed and what is on hand, where it sold from
// and of the item; a line that does not relieve inventory moves nothing.
TEST_F(PostingTest, PostingSellsTheStockItsInvoiceLinesHeld) {
  const auto quantities = [] {
    std::vector<Decimal> q;
    OPEN(INITEM);
    CLEAR(INITEM);
    INI.ItemID = "FILTER-2020";
    INI.LocationID = "MAIN";
    INI.BinID = "A-01";
    GET(INITEM, INI.KEYITEMLOCBIN);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    q.push_back(INI.QuantityCommitted);
    q.push_back(INI.QuantityOnHand);
    CLOSE(INITEM);
    OPEN(INMASTER);
    CLEAR(INMASTER);
    INM.ItemID = "FILTER-2020";
    GET(INMASTER, INM.KEYITEMID);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    q.push_back(INM.QuantityCommitted);
    q.push_back(INM.QuantityOnHand);
    CLOSE(INMASTER);
    return q;
  };
  // Invoice 1 sells three filters from MAIN / A-01 and holds them.
  OPEN(ARDETB);
  CLEAR(ARDETB);
  ASSERT_TRUE(ReserveAutoNumber(ARDETB)) << ERROR();
  const ULONG line = ARDB.DETAILID;
  CLEAR(ARDETB);
  ARDB.DETAILID = line;
  ARDB.INVOICEID = 1;
  ARDB.ItemID = "FILTER-2020";
  ARDB.Description = "Pleated filter";
  ARDB.QUANTITY = Decimal(3);
  ARDB.RELIEVEINVENTORY = 1;
  ARDB.LocationID = "MAIN";
  ARDB.BinID = "A-01";
  ADD(ARDETB);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLOSE(ARDETB);
  std::string failure;
  OPEN(INITEM);
  OPEN(INMASTER);
  ASSERT_TRUE(MoveCommittedQuantity("FILTER-2020", "MAIN", "A-01", Decimal(3), failure)) << failure;
  CLOSE(INITEM);
  CLOSE(INMASTER);
  const std::vector<Decimal> before = quantities();
  Run r = post("");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(quantities(), (std::vector<Decimal>{before[0] - Decimal(3), before[1] - Decimal(3), before[2] - Decimal(3),
                                                before[3] - Decimal(3)}));
}

// The demo's invoice 997 holds two heat pumps by their serial numbers
// (line 8): posted, the two units are sold (used, no longer held by any
// line) while the heat pumps nobody held stay free.
TEST_F(PostingTest, PostingSellsTheSerialUnitsItsInvoiceLinesHeld) {
  const auto units = [] {
    std::vector<std::string> rows;
    OPEN(INPURCH);
    SET(INPURCH);
    for (NEXT(INPURCH); ERRORCODE() == 0; NEXT(INPURCH)) {
      if (CLIP(INPU.ItemID.view()) != "HP-3T-16") continue;
      rows.push_back(CLIP(INPU.SerialNo.view()) + " held " + Decimal(INPU.Quantity).normalized().toString() + " used " +
                     Decimal(INPU.QuantityUsed).normalized().toString() + " [" + CLIP(INPU.Status.view()) + "] line " +
                     std::to_string(INPU.DetailID));
    }
    CLOSE(INPURCH);
    std::sort(rows.begin(), rows.end());
    return rows;
  };
  ASSERT_EQ(units(), (std::vector<std::string>{"HP16-2304-11872 held 0 used 0 [] line 0",
                                               "HP16-2304-11873 held 0 used 0 [] line 0",
                                               "HP16-2305-12040 held 0 used 0 [] line 0",
                                               "HP16-2306-12211 held 1 used 0 [I] line 8",
                                               "HP16-2306-12212 held 1 used 0 [I] line 8"}));
  Run r = post("");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(units(), (std::vector<std::string>{"HP16-2304-11872 held 0 used 0 [] line 0",
                                               "HP16-2304-11873 held 0 used 0 [] line 0",
                                               "HP16-2305-12040 held 0 used 0 [] line 0",
                                               "HP16-2306-12211 held 0 used 1 [] line 0",
                                               "HP16-2306-12212 held 0 used 1 [] line 0"}));
}

// The posting number is one above the highest on file, and an invoice
// whose ID a posted invoice already holds takes one above the highest ID.
TEST_F(PostingTest, ThePostingNumberAndATakenInvoiceIDGoAboveTheHighestOnFile) {
  OPEN(ARINV);
  CLEAR(ARINV);
  ARI.InvoiceID = 1;
  GET(ARINV, ARI.KEYINVOICEID);
  if (ERRORCODE() == ErrorCode::RecordNotFound) {
    CLEAR(ARINV);
    ARI.InvoiceID = 1;
    ARI.InvoiceNo = "H1";
    ARI.Posted = 1;
    ARI.PostingNumber = 41;
    ADD(ARINV);
  } else {
    ARI.PostingNumber = 41;
    PUT(ARINV);
  }
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLOSE(ARINV);
  std::string before = dump("ARINV");
  std::vector<std::string> ids = column(before, "InvoiceID"), runs = column(before, "PostingNumber");
  ULONG highestID = 0;
  for (const std::string& id : ids) highestID = std::max<ULONG>(highestID, static_cast<ULONG>(std::stoul(id)));
  for (const std::string& run : runs) ASSERT_LE(std::stol(run), 41) << "the company already has a higher run";

  std::string unposted = dump("ARINVB");
  std::vector<std::string> unpostedIDs = column(unposted, "InvoiceID"), unpostedNos = column(unposted, "InvoiceNo");
  ASSERT_EQ(unpostedIDs.at(0), "1");
  std::string takenNo = unpostedNos.at(0);
  ASSERT_EQ(post("").result.status, 0);

  std::string after = dump("ARINV");
  // A taken ID sends the batch invoice by invoice: each stored as the
  // one-copy road stores it, but for the new ID.
  EXPECT_EQ(postedOtherwise(unposted, after, "42", false), std::vector<std::string>{});
  std::vector<std::string> afterIDs = column(after, "InvoiceID"), afterNos = column(after, "InvoiceNo"),
                           afterRuns = column(after, "PostingNumber");
  for (std::size_t i = 0; i < afterNos.size(); ++i) {
    if (afterNos[i] == takenNo && afterRuns[i] == "42") EXPECT_EQ(afterIDs[i], std::to_string(highestID + 1));
  }
  EXPECT_EQ(std::count(afterRuns.begin(), afterRuns.end(), "42"), static_cast<long>(unpostedIDs.size()));
  EXPECT_EQ(std::count(afterIDs.begin(), afterIDs.end(), "1"), 1);
}

// A retention billing posts only when its shares of retention add up to its
// amount; posted, its shares move to the posted file under its posted ID.
TEST_F(PostingTest, ARetentionBillingPostsOnlyWhenItsSharesMakeItsAmountAndTheSharesMoveWithIt) {
  OPEN(ARINVB);
  CLEAR(ARINVB);
  ARIB.InvoiceID = 2;
  GET(ARINVB, ARIB.KEYINVOICEID);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  ARIB.TYPE = 3;
  PUT(ARINVB);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLOSE(ARINVB);
  Decimal amount = unpostedAmount(2);
  size_t demoShares = column(dump("ARRETREC"), "InvoiceID").size();
  OPEN(ARRETRECB);
  if (ERRORCODE() == ErrorCode::FileNotFound) {
    CREATE(ARRETRECB);
    OPEN(ARRETRECB);
  }
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  for (ULONG share = 1; share <= 2; ++share) {
    CLEAR(ARRETRECB);
    ARRRB.RecordID = share;
    ARRRB.InvoiceID = 2;
    ARRRB.InvoiceReconciled = 100 + share;
    ARRRB.Amount = share == 1 ? *Decimal::parse("10.00") : amount - *Decimal::parse("10.00") - *Decimal::parse("0.01");
    ADD(ARRETRECB);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  CLOSE(ARRETRECB);
  Run refused = post("expect message \"There is a Retention Billing in batch 1\"\nanswer 1\n");
  ASSERT_EQ(refused.result.status, 0) << refused.result.failure;
  EXPECT_EQ(column(dump("ARINVB"), "InvoiceID").size(), 3u);

  OPEN(ARRETRECB);
  CLEAR(ARRETRECB);
  ARRRB.RecordID = 2;
  GET(ARRETRECB, ARRRB.KEYRECORDID);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  ARRRB.Amount = amount - *Decimal::parse("10.00");
  PUT(ARRETRECB);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLOSE(ARRETRECB);
  Run r = post("");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(column(dump("ARINVB"), "InvoiceID").size(), 0u);
  EXPECT_EQ(column(dump("ARRETRECB"), "RecordID").size(), 0u);
  // The demo's own posted shares come first; the two moved ones follow.
  std::string shares = dump("ARRETREC");
  std::vector<std::string> invoices = column(shares, "InvoiceID"), reconciled = column(shares, "InvoiceReconciled");
  ASSERT_EQ(invoices.size(), demoShares + 2);
  EXPECT_EQ(std::vector<std::string>(invoices.begin() + demoShares, invoices.end()),
            (std::vector<std::string>{"2", "2"}));
  EXPECT_EQ(std::vector<std::string>(reconciled.begin() + demoShares, reconciled.end()),
            (std::vector<std::string>{"101", "102"}));
}

// Posting a retention billing spends the shares it bills of the earlier
// invoices: each invoice has its share billed again, and none is left
// waiting, where a later release would count it a second time.
TEST_F(PostingTest, APostedRetentionBillingAppliesEachShareToItsInvoiceOnce) {
  std::vector<std::string> postedIDs = column(dump("ARINV"), "InvoiceID");
  ASSERT_GE(postedIDs.size(), 2u);
  const ULONG first = std::stoul(postedIDs[0]), second = std::stoul(postedIDs[1]);
  const Decimal earlier = *Decimal::parse("300.00");
  OPEN(ARINV);
  for (ULONG id : {first, second}) {
    CLEAR(ARINV);
    ARI.InvoiceID = id;
    GET(ARINV, ARI.KEYINVOICEID);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    ARI.Retention = *Decimal::parse("2000.00");
    ARI.RetentionBillingsApplied = id == second ? earlier : Decimal();
    ARI.RetentionToBePosted = id == first ? *Decimal::parse("1500.00") : *Decimal::parse("1000.00");
    PUT(ARINV);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  CLOSE(ARINV);
  OPEN(ARINVB);
  CLEAR(ARINVB);
  ARIB.InvoiceID = 2;
  GET(ARINVB, ARIB.KEYINVOICEID);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  ARIB.TYPE = 3;
  ARIB.AMOUNT = *Decimal::parse("2500.00");
  PUT(ARINVB);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLOSE(ARINVB);
  OPEN(ARRETRECB);
  if (ERRORCODE() == ErrorCode::FileNotFound) {
    CREATE(ARRETRECB);
    OPEN(ARRETRECB);
  }
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  ULONG record = 1;
  for (ULONG id : {first, second}) {
    CLEAR(ARRETRECB);
    ARRRB.RecordID = record++;
    ARRRB.InvoiceID = 2;
    ARRRB.InvoiceReconciled = id;
    ARRRB.Amount = id == first ? *Decimal::parse("1500.00") : *Decimal::parse("1000.00");
    ADD(ARRETRECB);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  CLOSE(ARRETRECB);

  Run r = post("");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;

  OPEN(ARINV);
  for (ULONG id : {first, second}) {
    CLEAR(ARINV);
    ARI.InvoiceID = id;
    GET(ARINV, ARI.KEYINVOICEID);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    EXPECT_EQ(Decimal(ARI.RetentionBillingsApplied),
              id == first ? *Decimal::parse("1500.00") : *Decimal::parse("1300.00"))
        << id;
    EXPECT_EQ(Decimal(ARI.RetentionToBePosted), Decimal()) << id;
  }
  CLOSE(ARINV);
}

// An invoice without a customer (here: one this thread is still entering)
// keeps its batch from posting, named in the refusal; nothing is posted.
TEST_F(PostingTest, AnInvoiceWithoutACustomerRefusesThePostingNamingIt) {
  OPEN(ARINVB);
  CLEAR(ARINVB);
  ARIB.BatchNo = "1";
  ASSERT_TRUE(ReserveAutoNumber(ARINVB)) << ERROR();
  const std::string blank = std::to_string(ARIB.InvoiceID);
  const std::string postedBefore = dump("ARINV");
  Run refused = post("expect message \"Invoice " + blank +
                     " in batch 1 has no customer.|Choose its customer or delete it before posting.\"\nanswer 1\n");
  ReleaseAutoNumber(ARINVB);
  CLOSE(ARINVB);
  ASSERT_EQ(refused.result.status, 0) << refused.result.failure;
  EXPECT_EQ(column(dump("ARINVB"), "InvoiceID"), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(dump("ARINV"), postedBefore);
  EXPECT_EQ(task("JD"), "");
}

TEST_F(PostingTest, AnotherUsersTaskInTheSameCompanyRefusesAndNothingElseDoes) {
  struct Case {
    const char* user;
    const char* company;
    const char* task;
    bool refused;
  };
  const Case cases[] = {
      {"KL", "RBS", "posting A/R Receipts", true},
      {"KL", "OTHER", "posting A/R Invoices", false},
      {"JD", "RBS", "posting A/R Invoices", false},  // a task left on the user's own row
      {"KL", "RBS", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.user) + " " + c.company + " '" + c.task + "'");
    TearDown();
    SetUp();
    setUser("KL", "Kim", "Lopez", 1);
    setTask(c.user, c.company, c.task);
    Run r = post(c.refused ? "expect message \"Right now Kim L. is posting A/R Receipts.|You may post when they "
                             "are finished.\"\nanswer 1\n"
                           : "");
    ASSERT_EQ(r.result.status, 0) << r.result.failure;
    EXPECT_EQ(posted({"996"}).size(), c.refused ? 0u : 1u);
    EXPECT_EQ(column(dump("ARINVB"), "InvoiceID").size(), c.refused ? 3u : 0u);
    if (c.refused) EXPECT_EQ(task("JD"), "");
  }
}

// A task whose holder is gone (its process no longer runs on this machine,
// or it was taken longer ago than any posting lasts) is released, told in
// the trace, and the posting goes on; a holder that may still run keeps it.
TEST_F(PostingTest, ATaskWhoseHolderIsGoneIsReleasedAndOneStillHeldRefuses) {
  constexpr LONG NoSuchProcess = 2147483000;  // past any process ID the system hands out
  constexpr LONG Day = 24 * 60 * 60 * 100;
  struct Case {
    const char* name;
    const char* host;  // "" this machine
    LONG pid;
    LONG hundredthsAgo;
    bool released;
  };
  const Case cases[] = {
      {"its process is gone", "", NoSuchProcess, 100, true},
      {"taken a day ago elsewhere", "far-station", 4321, Day, true},
      {"taken 13 hours ago", "far-station", 4321, 13 * 60 * 60 * 100, true},
      {"its process still runs", "", static_cast<LONG>(::getpid()), Day / 2 - 100, false},
      {"another machine's process", "far-station", NoSuchProcess, 100, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    setUser("KL", "Kim", "Lopez", 1);
    setTask("KL", "RBS", "posting A/R Invoices");
    long long taken = static_cast<long long>(TODAY()) * Day + CLOCK() - c.hundredthsAgo;
    OPEN(NETUSER);
    CLEAR(NETUSER);
    NET.USERID = "KL";
    NET.COMPANYID = "RBS";
    GET(NETUSER, NET.KEYUSERCOMPANY);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    NET.TASKHOST = *c.host ? std::string(c.host) : ThisHostName();
    NET.TASKPID = c.pid;
    NET.TASKDATE = static_cast<LONG>(taken / Day);
    NET.TASKTIME = static_cast<LONG>(taken % Day);
    PUT(NETUSER);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(NETUSER);
    Run r = post(c.released ? "" : "expect message \"Right now Kim L. is posting A/R Invoices.\"\nanswer 1\n");
    ASSERT_EQ(r.result.status, 0) << r.result.failure;
    EXPECT_EQ(posted({"996"}).size(), c.released ? 1u : 0u);
    EXPECT_EQ(task("KL"), c.released ? "" : "posting A/R Invoices");
    bool told = false;
    for (const TraceRecord& shown : r.shown) {
      told = told || (shown.kind == "notice" && shown.toJson().find("User KL was posting A/R Invoices, but") !=
                                                    std::string::npos);
    }
    EXPECT_EQ(told, c.released);
  }
}

TEST_F(PostingTest, AUserWithoutTheRightOrReadOnlyIsRefusedBeforeAnythingIsTagged) {
  struct Case {
    BYTE mayPost;
    BYTE readOnly;
    const char* message;
  };
  for (const Case& c : {Case{0, 0, "This user is not allowed to post |Accounts Receivable Invoices."},
                        Case{1, 1, "has read only privileges"}, Case{0, 1, "has read only privileges"}}) {
    setUser("JD", "Jamie", "Doe", c.mayPost);
    ARREADONLY = c.readOnly;
    Run r = post(std::string("expect message \"") + c.message + "\"\nanswer 1\n");
    ASSERT_EQ(r.result.status, 0) << r.result.failure;
    EXPECT_EQ(column(dump("ARINVB"), "InvoiceID").size(), 3u);
    EXPECT_EQ(column(dump("ARBATCH"), "InUseBy"), (std::vector<std::string>{""}));
  }
  ARREADONLY = 0;
}

TEST_F(PostingTest, ARepeatingMonthlyBatchKeepsItsInvoicesAndRollsThemToTheMonthEndLeavingUnsetDatesUnset) {
  repeatMonthly();
  Run r = post("");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  std::string unposted = dump("ARINVB");
  EXPECT_EQ(column(unposted, "InvoiceID"), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(column(unposted, "INVOICEDATE").at(0), "2025-02-28");
  EXPECT_EQ(column(unposted, "DUEDATE").at(0), "2025-04-02");
  EXPECT_EQ(column(unposted, "DISCOUNTEXPIRES").at(0), "0");
  std::vector<std::string> rows = posted({"996"});
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(column(dump("ARDETB"), "DETAILID").size(), 9u);
}

// The roll of a repeating batch's dates is part of its posting: a roll that
// fails undoes the posting, so that the same dates are never posted twice,
// and the next posting posts them once and rolls them.
TEST_F(PostingTest, ARollThatFailsUndoesThePostingOfTheRepeatingBatch) {
  repeatMonthly();
  FailNext(ARINVB, FileOperation::Write, 90, "10", "disk I/O error");
  Run r = post("expect message \"Nothing was posted.\"\nanswer 1\n");
  EXPECT_NE(r.result.status, 0);
  EXPECT_EQ(posted({"996", "997", "998"}).size(), 0u);
  EXPECT_EQ(column(dump("ARINVB"), "INVOICEDATE").at(0), "2025-01-31");
  EXPECT_EQ(task("JD"), "");

  r = post("");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(posted({"996"}).size(), 1u);
  EXPECT_EQ(column(dump("ARINVB"), "INVOICEDATE").at(0), "2025-02-28");
}

// A posting killed once its repeating batch has rolled, before it commits,
// leaves neither the posted invoices nor the roll.
TEST_F(PostingTest, APostingKilledAfterTheRollLeavesNeitherPostingNorRoll) {
  repeatMonthly();
  CloseIdleConnections();
  std::fflush(nullptr);
  pid_t child = fork();
  if (child == 0) {
    // A fresh thread has none of the parent's connections or tags.
    std::thread work([] {
      Tag(TAGQUE, 1);
      POSTTYPE = 2;
      POSTINGCONTROL([](std::string& failure) {
        if (RollRepeatingBatches(failure)) ::kill(::getpid(), SIGKILL);
        return false;
      });
    });
    work.join();
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(posted({"996", "997", "998"}).size(), 0u);
  EXPECT_EQ(column(dump("ARINVB"), "INVOICEDATE").at(0), "2025-01-31");
}

// Two stations, each a process of its own, post the same batch at once:
// one posts every invoice, the other none, and no invoice is posted twice
// nor the customer's balance raised twice.
TEST_F(PostingTest, TwoStationsPostingOneBatchAtOncePostItOnce) {
  Decimal before = balanceOf(9);
  Decimal invoice = unpostedAmount(1);
  CloseIdleConnections();
  int go[2];
  ASSERT_EQ(::pipe(go), 0);
  std::fflush(nullptr);
  std::vector<pid_t> stations;
  for (int station = 0; station < 2; ++station) {
    pid_t child = fork();
    if (child == 0) {
      ::close(go[1]);
      char started = 0;
      if (::read(go[0], &started, 1) != 1) _exit(3);
      int status = 3;
      // A fresh thread has none of the parent's connections or tags.
      std::thread work([&status] {
        Tag(TAGQUE, 1);
        POSTTYPE = 2;
        POSTINGCONTROL();
        PostingOutcome outcome = LastPostingOutcome();
        status = outcome.posted ? 10 + static_cast<int>(outcome.documents) : outcome.refusal.empty() ? 2 : 1;
      });
      work.join();
      _exit(status);
    }
    stations.push_back(child);
  }
  ::close(go[0]);
  ASSERT_EQ(::write(go[1], "gg", 2), 2);
  ::close(go[1]);
  std::vector<int> ends;
  for (pid_t child : stations) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ends.push_back(WEXITSTATUS(status));
  }
  std::sort(ends.begin(), ends.end());
  // One posted the batch's three invoices; the other, waiting on the first
  // one's lock, found none left to post (or was refused, telling why).
  EXPECT_EQ(ends[1], 13) << "ends " << ends[0] << ", " << ends[1];
  EXPECT_TRUE(ends[0] == 10 || ends[0] == 1) << "ends " << ends[0] << ", " << ends[1];
  std::vector<std::string> rows = posted({"996", "997", "998"});
  EXPECT_EQ(rows.size(), 3u);
  EXPECT_EQ(column(dump("ARINVB"), "InvoiceID").size(), 0u);
  EXPECT_EQ(balanceOf(9), before + invoice);
}

TEST_F(PostingTest, AFailedWriteOfTheEngineUndoesTheWholePostingAndClearsTheTask) {
  Decimal before = balanceOf(9);
  FailNext(ARDETAIL, FileOperation::Write, 90, "10", "disk I/O error");
  Run r = post("expect message \"Nothing was posted.\"\nanswer 1\n");
  EXPECT_EQ(posted({"996", "997", "998"}).size(), 0u);
  EXPECT_EQ(column(dump("ARINVB"), "InvoiceID").size(), 3u);
  EXPECT_EQ(column(dump("ARDETB"), "DETAILID").size(), 9u);
  EXPECT_EQ(balanceOf(9), before);
  EXPECT_EQ(task("JD"), "");
  // The failed write fails the run, as every failed write does.
  EXPECT_NE(r.result.status, 0);
}

// The unposted lines go in one delete per invoice after they are copied: a
// failure of that delete undoes the posted copies and the invoices too.
TEST_F(PostingTest, AFailedDeleteOfTheUnpostedLinesUndoesTheWholePosting) {
  Decimal before = balanceOf(9);
  std::size_t postedLines = column(dump("ARDETAIL"), "INVOICEID").size();
  FailNext(ARDETB, FileOperation::Write, 90, "10", "disk I/O error");
  Run r = post("expect message \"Nothing was posted.\"\nanswer 1\n");
  EXPECT_EQ(posted({"996", "997", "998"}).size(), 0u);
  EXPECT_EQ(column(dump("ARINVB"), "InvoiceID").size(), 3u);
  EXPECT_EQ(column(dump("ARDETB"), "DETAILID").size(), 9u);
  EXPECT_EQ(column(dump("ARDETAIL"), "INVOICEID").size(), postedLines);
  EXPECT_EQ(balanceOf(9), before);
  EXPECT_EQ(task("JD"), "");
  EXPECT_NE(r.result.status, 0);
}

// A batch of more invoices than the data layer lists, reads or holds at a
// time (its listings step 64 rows, its reads take 512) posts whole: every
// invoice and line goes to the posted files under one posting number, the
// unposted files keep none, and the customer's balance takes them all.
TEST_F(PostingTest, ABatchLargerThanEveryTurnOfTheDataLayerPostsWhole) {
  for (ULONG invoices : {65u, 1000u}) {
    SCOPED_TRACE(std::to_string(invoices) + " invoices");
    TearDown();
    SetUp();
    std::size_t postedBefore = column(dump("ARINV"), "InvoiceID").size();
    std::size_t linesBefore = column(dump("ARDETAIL"), "INVOICEID").size();
    std::size_t batchLines = column(dump("ARDETB"), "DETAILID").size();
    Decimal before = balanceOf(9);
    Decimal invoice1 = unpostedAmount(1);
    Decimal copy = addCopiesOfInvoice1(invoices - 3);
    Run r = post("");
    ASSERT_EQ(r.result.status, 0) << r.result.failure;
    std::string posted = dump("ARINV");
    std::vector<std::string> runs = column(posted, "PostingNumber");
    ASSERT_EQ(runs.size(), postedBefore + invoices);
    long last = 0;
    for (const std::string& run : runs) last = std::max(last, std::stol(run));
    EXPECT_EQ(std::count(runs.begin(), runs.end(), std::to_string(last)), static_cast<long>(invoices));
    EXPECT_EQ(column(dump("ARDETAIL"), "INVOICEID").size(), linesBefore + batchLines + invoices - 3);
    EXPECT_EQ(column(dump("ARINVB"), "InvoiceID").size(), 0u);
    EXPECT_EQ(column(dump("ARDETB"), "DETAILID").size(), 0u);
    Decimal added;
    for (ULONG n = 4; n <= invoices; ++n) added = added + copy;
    EXPECT_EQ(balanceOf(9), before + invoice1 + added);
  }
}

// `korvane run` signs on with the ledger's period of its day: the posting
// stamps the invoices with it, and on a day whose period is closed or
// locked, or that no period holds, nothing is posted and the run fails,
// with the reason in the trace and the message.
TEST_F(PostingTest, ARunPostsIntoThePeriodOfItsDayAndFailsWhenThatPeriodIsNotOpen) {
  struct Case {
    const char* today;
    const char* refusal;  // "" when the batch posts
  };
  const Case cases[] = {
      {"2026-03-16", ""},
      {"2026-01-15", "Fiscal period January 2026 is closed."},
      {"2026-02-10", "Fiscal period February 2026 is locked."},
      {"1999-06-01", "No fiscal period of the ledger holds today's date, 06/01/1999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.today);
    TearDown();
    SetUp();
    CloseIdleConnections();
    std::filesystem::path run = std::filesystem::path(folder) / "run";
    std::filesystem::create_directories(run);
    std::string script = "window \"Accounts Receivable Invoices\"\npress ?POST\n";
    if (*c.refusal) script += std::string("expect message \"") + c.refusal + "\"\nanswer 1\n";
    std::ofstream(run / "post.txt") << script << "close\n";
    testsupport::ProgramRun r = testsupport::KorvaneInProcess(
        run, {"--today", c.today, "run", "BrowseARBatch", "--data", folder, "--user", "JD", "--script",
              (run / "post.txt").string(), "--trace", (run / "trace.jsonl").string()});
    std::string trace = testsupport::ReadWholeFile(run / "trace.jsonl");
    if (!*c.refusal) {
      EXPECT_EQ(r.status, 0) << r.err << trace;
      EXPECT_EQ(periods({"996", "997", "998"}), (std::vector<std::string>{"2603 03/26", "2603 03/26", "2603 03/26"}));
      continue;
    }
    EXPECT_NE(r.status, 0) << trace;
    EXPECT_NE(trace.find("{\"kind\":\"failure\",\"text\":\"" + std::string(c.refusal)), std::string::npos) << trace;
    EXPECT_EQ(posted({"996", "997", "998"}).size(), 0u);
    EXPECT_EQ(column(dump("ARINVB"), "InvoiceID").size(), 3u);
    EXPECT_EQ(task("JD"), "");
  }
}

// Sets the amounts of the batch's invoices 1, 2 and 3, and drops those
// given as nullptr from the batch.
void setBatchAmounts(const std::vector<const char*>& amounts) {
  OPEN(ARINVB);
  for (ULONG id = 1; id <= amounts.size(); ++id) {
    CLEAR(ARINVB);
    ARIB.InvoiceID = id;
    GET(ARINVB, ARIB.KEYINVOICEID);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    if (amounts[id - 1]) {
      ARIB.AMOUNT = *Decimal::parse(amounts[id - 1]);
      PUT(ARINVB);
    } else {
      DELETE(ARINVB);
    }
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  CLOSE(ARINVB);
}

// A posted invoice holds ID 1 already, so that the batch posts invoice by
// invoice, its first invoice under a new ID.
void takeInvoiceID1() {
  OPEN(ARINV);
  CLEAR(ARINV);
  ARI.InvoiceID = 1;
  GET(ARINV, ARI.KEYINVOICEID);
  if (ERRORCODE() == ErrorCode::RecordNotFound) {
    CLEAR(ARINV);
    ARI.InvoiceID = 1;
    ARI.InvoiceNo = "H1";
    ARI.Posted = 1;
    ADD(ARINV);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  CLOSE(ARINV);
}

// Every press of "&Post Tagged Batches" ends with one line in the window
// and the same line in the trace: how many invoices were posted and their
// total as the list shows money, on whichever road the engine posts them,
// or why nothing was posted; a posting that failed never reads as posted.
TEST_F(PostingTest, EachPostingTellsHowManyInvoicesItPostedAndTheirTotalOrWhyNothingWasPosted) {
  struct Case {
    const char* name;
    std::function<void()> prepare;
    const char* answers;
    const char* line;
    bool posts;
  };
  const Case cases[] = {
      {"three invoices", [] { setBatchAmounts({"1234.50", "100.00", "15.25"}); }, "",
       "Posted 3 invoices totalling 1,349.75.", true},
      {"one invoice", [] { setBatchAmounts({"250.00", nullptr, nullptr}); }, "", "Posted 1 invoice totalling 250.00.",
       true},
      {"invoices of no amount count", [] { setBatchAmounts({"0.00", "0.00", "40.00"}); }, "",
       "Posted 3 invoices totalling 40.00.", true},
      {"a credit memo", [] { setBatchAmounts({"100.00", "-250.00", "0.00"}); }, "",
       "Posted 3 invoices totalling -150.00.", true},
      {"invoice by invoice, an ID taken",
       [] {
         setBatchAmounts({"1000000.00", "2.00", "3.00"});
         takeInvoiceID1();
       },
       "", "Posted 3 invoices totalling 1,000,005.00.", true},
      {"a repeating batch",
       [] {
         repeatMonthly();
         setBatchAmounts({"10.00", "20.00", "30.00"});
       },
       "", "Posted 3 invoices totalling 60.00.", true},
      {"another user posting", [] { setTask("KL", "RBS", "posting A/R Receipts"); }, "answer 1\n",
       "Nothing was posted: Right now Kim L. is posting A/R Receipts. You may post when they are finished.", false},
      {"no right to post", [] { setUser("JD", "Jamie", "Doe", 0); }, "answer 1\n",
       "Nothing was posted: This user is not allowed to post Accounts Receivable Invoices.", false},
      {"a closed period", [] { CurrentFiscalPeriod = 2601; }, "answer 1\n",
       "Nothing was posted: Fiscal period January 2026 is closed.", false},
      {"a write of the engine that fails", [] { FailNext(ARDETAIL, FileOperation::Write, 90, "10", "disk I/O error"); },
       "answer 1\n", "Nothing was posted: File System Error Adding ARDetail.", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    setUser("KL", "Kim", "Lopez", 1);
    c.prepare();
    Run r = post(std::string(c.answers) + "expect field ?LOC:POSTINGRESULT \"" + c.line + "\"\n");
    EXPECT_EQ(r.result.failure.find("script"), std::string::npos) << r.result.failure;
    EXPECT_EQ(r.of("notice"), (std::vector<std::string>{TraceRecord("notice").add("text", c.line).toJson()}));
    EXPECT_EQ(posted({"996", "997", "998"}).empty(), !c.posts);
  }
}

TEST(RepeatingBatchDates, MonthsClampToTheMonthEndAndUnsetDatesStayUnset) {
  struct Case {
    LONG date;
    int months;
    LONG rolled;
  };
  const Case cases[] = {
      {DATE(1, 31, 2025), 1, DATE(2, 28, 2025)},  {DATE(1, 31, 2024), 1, DATE(2, 29, 2024)},
      {DATE(12, 31, 2024), 1, DATE(1, 31, 2025)}, {DATE(3, 15, 2025), 12, DATE(3, 15, 2026)},
      {DATE(8, 31, 2025), 3, DATE(11, 30, 2025)}, {0, 1, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(RollDateByMonths(c.date, c.months), c.rolled) << c.date << " + " << c.months;
  EXPECT_EQ(RollDateByDays(DATE(1, 31, 2025), 7), DATE(2, 7, 2025));
  EXPECT_EQ(RollDateByDays(0, 7), 0);
}

// The card payments of the batch's invoices go over to the posted
// authorisations with them, under the ID each invoice is posted under, and
// no longer wait under an invoice ID that may be given out again; those of
// other documents stay. On both roads: every invoice keeping its ID, and
// invoice by invoice when a posted invoice holds ID 1 already.
TEST_F(PostingTest, TheCardPaymentsOfTheBatchsInvoicesMoveToThePostedAuthorisations) {
  using testsupport::CardAuthorisationRow;
  for (bool idTaken : {false, true}) {
    SCOPED_TRACE(idTaken ? "invoice by invoice" : "keeping the IDs");
    TearDown();
    SetUp();
    if (idTaken) takeInvoiceID1();
    // The demo company's own (a receipt's), invoice 4's, which is in no
    // batch, and receipt 70001's, which is not posted here.
    std::vector<CardAuthorisationRow> others = testsupport::readCardAuthorisations(CSAUTHB);
    others.push_back({.invoice = 4, .reference = "R9", .amount = "5.00"});
    others.push_back({.receipt = 70001, .reference = "R8", .amount = "7.00"});
    testsupport::addCardAuthorisations({{.invoice = 2, .reference = "R1", .amount = "10.00",
                                         .acquirerData = "K|26031600|AB12"},
                                        others[others.size() - 2],
                                        {.invoice = 1, .reference = "R2", .amount = "-25.00", .card = "****0004"},
                                        others.back()});
    Run r = post("");
    ASSERT_EQ(r.result.status, 0) << r.result.failure;
    ULONG postedID1 = 1;
    if (idTaken) {
      std::string invoices = dump("ARINV");
      std::vector<std::string> numbers = column(invoices, "InvoiceNo"), ids = column(invoices, "InvoiceID");
      for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (numbers[i] == "996") postedID1 = static_cast<ULONG>(std::stoul(ids[i]));
      }
      ASSERT_NE(postedID1, 1u);
    }
    EXPECT_EQ(testsupport::readCardAuthorisations(CSAUTH),
              (std::vector<CardAuthorisationRow>{
                  {.invoice = postedID1, .reference = "R2", .amount = "-25.00", .card = "****0004"},
                  {.invoice = 2, .reference = "R1", .amount = "10.00", .acquirerData = "K|26031600|AB12"}}));
    EXPECT_EQ(testsupport::readCardAuthorisations(CSAUTHB), others);
  }
}

// A batch of more invoices than the data layer lists, reads or holds at a
// time, each paid by card, takes every payment along in one posting.
TEST_F(PostingTest, TheCardPaymentsOfABatchLargerThanEveryTurnOfTheDataLayerMoveWhole) {
  constexpr ULONG copies = 1000;
  addCopiesOfInvoice1(copies);
  std::vector<testsupport::CardAuthorisationRow> others = testsupport::readCardAuthorisations(CSAUTHB);
  std::vector<testsupport::CardAuthorisationRow> payments;
  for (ULONG n = 1; n <= copies; ++n) payments.push_back({.invoice = 5000 + n, .reference = "R" + std::to_string(n), .amount = "1.00"});
  testsupport::addCardAuthorisations(payments);
  Run r = post("");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(testsupport::readCardAuthorisations(CSAUTH), payments);
  EXPECT_EQ(testsupport::readCardAuthorisations(CSAUTHB), others);
}

// A card payment that cannot be written to the posted authorisations, or
// deleted from the unposted ones, is told and undoes the whole posting:
// the invoices and the payment stay unposted.
TEST_F(PostingTest, AFailedWriteOfACardPaymentUndoesTheWholePosting) {
  for (File* file : {&CSAUTH, &CSAUTHB}) {
    SCOPED_TRACE(NAME(*file));
    TearDown();
    SetUp();
    std::vector<testsupport::CardAuthorisationRow> unposted = testsupport::readCardAuthorisations(CSAUTHB);
    unposted.push_back({.invoice = 2, .reference = "R1", .amount = "10.00"});
    testsupport::addCardAuthorisations({unposted.back()});
    FailNext(*file, FileOperation::Write, 90, "10", "disk I/O error");
    Run r = post("expect message \"Nothing was posted.\"\nanswer 1\n");
    EXPECT_NE(r.result.status, 0);
    EXPECT_EQ(posted({"996", "997", "998"}).size(), 0u);
    EXPECT_EQ(column(dump("ARINVB"), "InvoiceID").size(), 3u);
    EXPECT_EQ(testsupport::readCardAuthorisations(CSAUTHB), unposted);
    EXPECT_EQ(testsupport::readCardAuthorisations(CSAUTH).size(), 0u);
    EXPECT_EQ(task("JD"), "");
  }
}

}  // namespace
}  // namespace kv
