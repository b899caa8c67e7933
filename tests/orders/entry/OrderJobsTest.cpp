// A job made from a sales order or a price quote: the budget the lists hand
// over (each line costed at its own item's cost, bundle components
// counted, text lines as notes), the job ID the company offers and gives
// back, and the job, budget lines and notes the window writes.
//
// Added here: items JOBPIPE (purchase layers, the oldest used up) and
// JOBVALVE; cost code 1200 "Plumbing"; order SO-1090 with two lines of one
// budget key, a text line, a service line of code 1300 (not on file) and a
// bundle whose component bears a cost code; quote Q-510 with the same key.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "orders/entry/JobHandOver.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/dictionary/INPURCH.h"
#include "platform/dictionary/JCCODE.h"
#include "platform/dictionary/JCCOST.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/NOTES.h"
#include "platform/dictionary/ORASHD.h"
#include "platform/dictionary/ORDETAIL.h"
#include "platform/dictionary/ORHEADER.h"
#include "platform/dictionary/ORQASHD.h"
#include "platform/dictionary/ORQDET.h"
#include "platform/dictionary/ORQHEAD.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Strings.h"
#include "tests/customers/ShipToFixture.h"
#include "tests/support/Money.h"
#include "tests/support/ProcedureStandIn.h"

namespace kv {
namespace {

using testsupport::money;

// Opens a file of the company, making it when the company has none yet.
void openMade(File& file) {
  OPEN(file);
  if (ERRORCODE() == ErrorCode::FileNotFound) {
    CREATE(file);
    OPEN(file);
  }
}

struct JobIDCase {
  const char* offered;
  std::size_t length;
  LONG increment;
  const char* next;
};

// The digits after the last letter count on in their width; digits alone
// count on as a number.
TEST(JobIDAfter, CountsOnTheDigitsAfterTheLastLetter) {
  const JobIDCase cases[] = {
      {"J-0012", 6, 1, "J-0013"}, {"J-0099", 6, 5, "J-0104"}, {"A99999", 6, 1, ""},
      {"001234", 6, 1, "1235"},   {"J-12", 6, 1, "J-0013"},   {"AB", 6, 1, "AB0001"},
  };
  for (const JobIDCase& c : cases) EXPECT_EQ(JobIDAfter(c.offered, c.length, c.increment), c.next) << c.offered;
}

class OrderJobs : public DemoCompanyTest {
protected:
  void SetUp() override {
    DemoCompanyTest::SetUp();
    ORREADONLY = 0;
    JOBIDLEN = 6;
    COSTCODELEN = 4;
    setCompany();
    addItems();
    addOrder();
    addQuote();
  }
  void TearDown() override {
    JOBIDLEN = 10;
    COSTCODELEN = 10;
    DemoCompanyTest::TearDown();
  }

  static void setCompany() {
    openMade(SYSTEMS);
    SET(SYSTEMS);
    NEXT(SYSTEMS);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    SYS.NextJobID = "J-0012";
    SYS.JobIDIncrement = 1;
    SYS.CostingMethod = "F";
    SYS.MaterialWIPAccount = "1310-00";
    SYS.DefaultJobIncomeAccount = "4000-00";
    PUT(SYSTEMS);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(SYSTEMS);
    openMade(JCCODE);
    CLEAR(JCCODE);
    JCD.CostCode = "1200";
    JCD.Description = "Plumbing";
    JCD.MaterialPercent = 12.5;
    JCD.MaterialRate = money("3.25");
    ADD(JCCODE);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(JCCODE);
  }

  static void addLayer(ULONG id, const char* item, DATE date, const char* bought, const char* used, const char* cost) {
    CLEAR(INPURCH);
    INPU.RecordID = id;
    INPU.ItemID = item;
    INPU.PurchaseDate = date;
    INPU.QuantityPurchased = money(bought);
    INPU.QuantityUsed = money(used);
    INPU.UnitCost = money(cost);
    ADD(INPURCH);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  static void addItems() {
    openMade(INMASTER);
    for (const char* item : {"JOBPIPE", "JOBVALVE"}) {
      CLEAR(INMASTER);
      INM.ItemID = item;
      INM.Description = std::string(item) + " stock";
      INM.StandardCost = money("99.00");
      ADD(INMASTER);
      ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    }
    CLOSE(INMASTER);
    openMade(INPURCH);
    addLayer(9101, "JOBPIPE", DATE(1, 5, 2026), "10", "10", "1.00");
    addLayer(9102, "JOBPIPE", DATE(2, 1, 2026), "10", "2", "1.50");
    addLayer(9103, "JOBPIPE", DATE(3, 1, 2026), "5", "0", "1.75");
    addLayer(9104, "JOBVALVE", DATE(2, 1, 2026), "4", "0", "12.00");
    CLOSE(INPURCH);
  }

  static void addLine(ULONG id, ULONG order, ULONG bundle, const char* item, const char* code, double quantity,
                      const char* amount, const char* text = nullptr) {
    CLEAR(ORDETAIL);
    ORD.DETAILID = id;
    ORD.ORDERID = order;
    ORD.ASSEMBLYID = bundle;
    ORD.ITEMID = item;
    ORD.CostCode = code;
    ORD.QUANTITY = bundle ? 1 : quantity;
    ORD.EXTQUANTITY = quantity;
    ORD.AMOUNT = money(amount);
    ORD.SEQUENCENO = id;
    if (text) {
      ORD.TEXTFLAG = 1;
      ORD.TEXT = text;
    }
    ADD(ORDETAIL);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  static void addOrder() {
    openMade(ORHEADER);
    CLEAR(ORHEADER);
    ORH.ORDERID = 90;
    ORH.OrderNumber = "SO-1090";
    ORH.CUSTOMERID = 1;
    ORH.Description = "Boiler room refit";
    ORH.OrderDate = TODAY();
    ADD(ORHEADER);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(ORHEADER);
    openMade(ORDETAIL);
    addLine(9001, 90, 0, "JOBPIPE", "1200M001", 10, "40.00");
    addLine(9002, 90, 0, "JOBVALVE", "1200M001", 2, "50.00");
    addLine(9003, 90, 0, "", "", 0, "0.00", "Deliver to the back door");
    addLine(9004, 90, 0, "", "1300L", 3, "90.00");
    addLine(9005, 90, 0, "", "", 1, "25.00");
    addLine(9006, 0, 901, "JOBPIPE", "1200M001", 4, "8.00");
    CLOSE(ORDETAIL);
    openMade(ORASHD);
    CLEAR(ORASHD);
    ORA.ASSEMBLYID = 901;
    ORA.ORDERID = 90;
    ORA.ITEMID = "KIT-A";
    ORA.AMOUNT = money("12.00");
    ADD(ORASHD);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(ORASHD);
  }

  static void addQuote() {
    openMade(ORQHEAD);
    CLEAR(ORQHEAD);
    ORQH.QUOTEID = 10;
    ORQH.QuoteNumber = "Q-510";
    ORQH.CUSTOMERID = 1;
    ORQH.Description = "Boiler quote";
    ORQH.QuoteDate = TODAY();
    ADD(ORQHEAD);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(ORQHEAD);
    openMade(ORQDET);
    CLEAR(ORQDET);
    ORQD.DETAILID = 9101;
    ORQD.QUOTEID = 10;
    ORQD.ITEMID = "JOBVALVE";
    ORQD.CostCode = "1200M001";
    ORQD.QUOTEQUANTITY = 2;
    ORQD.EXTQUANTITY = 2;
    ORQD.QUOTEAMOUNT = money("50.00");
    ORQD.SEQUENCENO = 9101;
    ADD(ORQDET);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLEAR(ORQDET);
    ORQD.DETAILID = 9102;
    ORQD.ASSEMBLYID = 902;
    ORQD.ITEMID = "JOBPIPE";
    ORQD.CostCode = "1200M001";
    ORQD.QUOTEQUANTITY = 1;
    ORQD.EXTQUANTITY = 4;
    ORQD.QUOTEAMOUNT = money("8.00");
    ORQD.SEQUENCENO = 9102;
    ADD(ORQDET);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(ORQDET);
    openMade(ORQASHD);
    CLEAR(ORQASHD);
    ORQA.ASSEMBLYID = 902;
    ORQA.QUOTEID = 10;
    ORQA.ITEMID = "KIT-A";
    ADD(ORQASHD);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(ORQASHD);
  }

  static std::string nextJobID() {
    openMade(SYSTEMS);
    SET(SYSTEMS);
    NEXT(SYSTEMS);
    std::string id = ERRORCODE() == 0 ? CLIP(SYS.NextJobID.view()) : "(unread)";
    CLOSE(SYSTEMS);
    return id;
  }

  static std::vector<JCCOSTRecord> budgetLines(const char* job) {
    std::vector<JCCOSTRecord> lines;
    openMade(JCCOST);
    CLEAR(JCCOST);
    SET(JCCOSTRecord::KEYRECORDID);
    for (NEXT(JCCOST); ERRORCODE() == 0; NEXT(JCCOST)) {
      if (CLIP(JCC.JobID.view()) == job) lines.push_back(JCC);
    }
    CLOSE(JCCOST);
    return lines;
  }

  static std::vector<std::string> jobNotes(const char* job) {
    std::vector<std::string> notes;
    openMade(NOTES);
    SET(NOTES);
    for (NEXT(NOTES); ERRORCODE() == 0; NEXT(NOTES)) {
      if (CLIP(NOTE.Filename.view()) == "JCHeader" && CLIP(NOTE.EntityID.view()) == job) {
        notes.push_back(CLIP(NOTE.HEADING.view()) + ": " + CLIP(NOTE.NOTE.view()));
      }
    }
    CLOSE(NOTES);
    return notes;
  }

  static bool jobOnFile(const char* job, JCHEADERRecord& found) {
    openMade(JCHEADER);
    CLEAR(JCHEADER);
    JCH.JobID = job;
    GET(JCHEADER, JCHEADERRecord::KEYJOBID);
    const bool there = ERRORCODE() == 0;
    if (there) found = JCH;
    CLOSE(JCHEADER);
    return there;
  }

  // The order list with SO-1090 highlighted, whatever other orders it shows.
  static constexpr const char* OrderRow = "type ?LOCATOR \"SO-1090\"\n";
};

// The whole road: the order's lines summed by key, each costed at its own
// item (10 x 1.50, 2 x 12.00 and the component's 4 x 1.50: 45.00; the
// service line of an unknown cost at its amount), the offered job ID, and
// the job with its budget lines and note. The contract is what the order
// sells for: 40.00, 50.00, 90.00, the 25.00 line without a cost code and
// the bundle's 12.00.
TEST_F(OrderJobs, AnOrderBecomesAJobWithItsBudgetAndNotes) {
  Run r = run("BrowseOrder", 0, std::string(OrderRow) + R"(press ?CREATEJOB
window "Create a New Job"
expect field ?JCH:JobID "J-0012"
expect field ?JCH:JobName "Boiler room refit"
expect field ?JCH:CurrentContract "217.00"
press ?PROCEED
expect message "Job number J-0012 has successfully|been created."
answer 1
window "Sales Orders"
press ?CLOSE
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  EXPECT_EQ(nextJobID(), "J-0013");
  JCHEADERRecord job{};
  ASSERT_TRUE(jobOnFile("J-0012", job));
  EXPECT_EQ(CLIP(job.JobName.view()), "Boiler room refit");
  EXPECT_EQ(job.CustomerID, 1u);
  EXPECT_EQ(Decimal(job.CurrentContract), money("217.00"));
  EXPECT_EQ(Decimal(job.OriginalContract), money("217.00"));
  EXPECT_EQ(CLIP(job.CompletionStatus.view()), "E");
  EXPECT_EQ(CLIP(job.IncomeControl.view()), "4000-00");
  EXPECT_EQ(job.Active, 1);
  EXPECT_EQ(job.CreationDate, TODAY());
  const std::vector<JCCOSTRecord> lines = budgetLines("J-0012");
  ASSERT_EQ(lines.size(), 2u);
  const JCCOSTRecord& plumbing = lines[0];
  EXPECT_EQ(std::string(plumbing.RecordID.view()), "J-0012    1200      M001");
  EXPECT_EQ(CLIP(plumbing.EnteredCostCode.view()), "1200M001");
  EXPECT_EQ(Decimal(plumbing.Budget), money("45.00"));
  EXPECT_EQ(Decimal(plumbing.BaseBudget), money("45.00"));
  EXPECT_EQ(CLIP(plumbing.Description.view()), "Plumbing");
  EXPECT_EQ(CLIP(plumbing.GLAccount.view()), "1310-00") << "the company's material account stands in";
  EXPECT_EQ(Decimal(plumbing.Rate1), money("12.50"));
  EXPECT_EQ(Decimal(plumbing.Rate2), money("3.25"));
  EXPECT_EQ(CLIP(plumbing.StatusCode.view()), "I");
  const JCCOSTRecord& service = lines[1];
  EXPECT_EQ(std::string(service.RecordID.view()), "J-0012    1300      L   ");
  EXPECT_EQ(Decimal(service.Budget), money("90.00"));
  EXPECT_EQ(CLIP(service.Description.view()), "") << "1300 is not a code of the list";
  EXPECT_EQ(CLIP(service.GLAccount.view()), "");
  EXPECT_EQ(jobNotes("J-0012"), std::vector<std::string>{"From Sales Order: Deliver to the back door"});
}

// A job ID another job has is refused, keeping the name typed; then zero
// budgets and no notes as chosen; a short ID is questioned.
TEST_F(OrderJobs, ADuplicateJobIDIsRefusedAndTheOptionsAreKept) {
  openMade(JCHEADER);
  CLEAR(JCHEADER);
  JCH.RecordID = 900;
  JCH.JobID = "J-0012";
  ADD(JCHEADER);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLOSE(JCHEADER);
  Run r = run("BrowseOrder", 0, std::string(OrderRow) + R"(press ?CREATEJOB
window "Create a New Job"
type ?JCH:JobName "Boiler Room, Stage One"
press ?PROCEED
expect message "Job J-0012 already exists. Please enter a different Job ID."
answer 1
expect field ?JCH:JobID ""
expect field ?JCH:JobName "Boiler Room, Stage One"
type ?JCH:JobID "J-01"
expect message "Please enter 6 digits for the Job ID"
answer 1
type ?JCH:JobID "J-0100"
select ?LOC:JOBBUDGETAMOUNTS 2
uncheck ?LOC:TEXTTONOTES
press ?PROCEED
expect message "Job number J-0100 has successfully|been created."
answer 1
window "Sales Orders"
press ?CLOSE
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure << r.trace();
  JCHEADERRecord job{};
  ASSERT_TRUE(jobOnFile("J-0100", job));
  EXPECT_EQ(CLIP(job.JobName.view()), "Boiler Room, Stage One");
  const std::vector<JCCOSTRecord> lines = budgetLines("J-0100");
  ASSERT_EQ(lines.size(), 2u);
  for (const JCCOSTRecord& line : lines) EXPECT_EQ(Decimal(line.Budget), money("0.00"));
  EXPECT_TRUE(jobNotes("J-0100").empty());
  EXPECT_EQ(nextJobID(), "J-0013") << "the offer was used up";
}

// Cancel gives the offered job ID back; once another user has been offered
// a later one, theirs stands.
TEST_F(OrderJobs, CancelGivesTheOfferBackOnlyWhileItIsStillOurs) {
  Run cancelled = run("BrowseOrder", 0, std::string(OrderRow) + R"(press ?CREATEJOB
window "Create a New Job"
press ?CANCEL
window "Sales Orders"
press ?CLOSE
)");
  ASSERT_EQ(cancelled.result.status, 0) << cancelled.result.failure;
  EXPECT_EQ(nextJobID(), "J-0012");
  // The customer pick list stands for another user's window taking the
  // next offer while ours is open.
  testsupport::ProcedureStandIn otherUser("BrowseARCust", [] {
    SET(SYSTEMS);
    NEXT(SYSTEMS);
    SYS.NextJobID = "J-0014";
    PUT(SYSTEMS);
    GLOBALRESPONSE = 2;
  });
  Run overtaken = run("BrowseOrder", 0, std::string(OrderRow) + R"(press ?CREATEJOB
window "Create a New Job"
press ?LOOKUPCUSTOMER
press ?CANCEL
window "Sales Orders"
press ?CLOSE
)");
  ASSERT_EQ(overtaken.result.status, 0) << overtaken.result.failure;
  EXPECT_EQ(otherUser.calls.load(), 1);
  EXPECT_EQ(nextJobID(), "J-0014");
  JCHEADERRecord job{};
  EXPECT_FALSE(jobOnFile("J-0012", job));
}

// The quote hands its lines and its bundles' components, no notes; a
// read-only user gets nothing.
TEST_F(OrderJobs, AQuoteHandsItsBudgetAndReadOnlyUsersAreRefused) {
  std::mutex seen;
  std::vector<JobBudgetEntry> budget;
  std::size_t notes = 99;
  std::string name;
  testsupport::ProcedureStandIn window("CreateJob", [&] {
    std::lock_guard lock(seen);
    budget = JobBudgetList;
    notes = JobNotesList.size();
    name = NewJobName;
  });
  Run quote = run("BrowseQuote", 0, R"(type ?LOCATOR "Q-510"
press ?CREATEJOB
press ?CLOSE
)");
  ASSERT_EQ(quote.result.status, 0) << quote.result.failure << quote.trace();
  ASSERT_EQ(window.calls.load(), 1);
  ASSERT_EQ(budget.size(), 1u);
  EXPECT_EQ(budget[0].costCode, "1200");
  EXPECT_EQ(budget[0].costType, "M");
  EXPECT_EQ(budget[0].category, "001");
  EXPECT_EQ(budget[0].cost, money("30.00")) << "2 x 12.00 and the component's 4 x 1.50";
  EXPECT_EQ(budget[0].salesAmount, money("58.00"));
  EXPECT_EQ(budget[0].unitCost, money("12.00"));
  EXPECT_EQ(notes, 0u);
  EXPECT_EQ(name, "Boiler quote");
  ORREADONLY = 1;
  Run refused = run("BrowseOrder", 0, std::string(OrderRow) + R"(press ?CREATEJOB
expect message "has read only privileges"
answer 1
press ?CLOSE
)");
  ORREADONLY = 0;
  EXPECT_EQ(refused.result.status, 0) << refused.result.failure;
  EXPECT_EQ(window.calls.load(), 1);
}

}  // namespace
}  // namespace kv
