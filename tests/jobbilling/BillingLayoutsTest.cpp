// The layouts by cost type (a line per cost, or a line per cost code), the
// labour summed by paid date, the set-rate methods (inventory prices,
// charge-table and craft rates), and a failed invoice number told once.
#include <gtest/gtest.h>

#include "JobBillingFixture.h"
#include "invoices/batches/UnpostedInvoiceDelete.h"
#include "jobbilling/TimeBilling.h"
#include "platform/data/FaultInjection.h"
#include "platform/runtime/Message.h"

namespace kv::testing {
namespace {

using testsupport::money;

const std::string Rule = std::string(54, '-') + "\r\n";

class BillingLayoutsTest : public JobBillingFixture {
protected:
  void SetUp() override {
    JobBillingFixture::SetUp();
    job = addMaterialJob();
    addCostRecord("J100", "210", 'M');
    addCostRecord("J100", "300", 'L');
    add(PREMP, [] {
      PRE.EmployeeID = 7;
      PRE.FirstName = "John";
      PRE.LastName = "Smith";
    });
  }

  void setJob(const std::function<void()>& change) {
    read(JCHEADER, JCH.KEYRECORDID, [&] { JCH.RecordID = job; });
    change();
    PUT(JCHEADER);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  // A payroll cost of employee 7 paid by the check of the payroll
  // transaction, worked at the craft.
  ULONG addTime(const char* amount, const char* hours, ULONG payrollTrans, const char* craft = "CARP") {
    return addCost("J100", "300", 'L', amount, hours, [&] {
      GLT.EmployeeID = 7;
      GLT.JOURNALID = "P/R";
      GLT.Description = "Framing RH";
      GLT.PRTransID = payrollTrans;
      GLT.BillingCraftCode = craft;
    });
  }

  // "  " + the code padded to its length + " " + its description.
  static std::string codeHeading(const char* code) {
    std::string padded = code;
    padded.resize(10, ' ');
    return "text   " + padded + " Code " + code;
  }

  ULONG job = 0;
};

TEST_F(BillingLayoutsTest, ALinePerCostCodeGroupedByTypeEndsEachTypeWithItsTotal) {
  addCost("J100", "200", 'M', "100.00", "1");
  addCost("J100", "200", 'M', "50.00", "2");
  addCost("J100", "210", 'M', "40.00", "4");
  AutoBillingOptions o = options('C');
  o.includeQuantities = true;
  o.includeUnitPrices = true;
  AutoBillingResult result = RunAutoBilling(o, tagged({job}));
  ASSERT_EQ(result.failure, "");
  ARINVBRecord inv = onlyInvoice();
  EXPECT_EQ(lineTexts(inv.InvoiceID),
            (std::vector<std::string>{"text MATERIAL:", "||165.00", "||44.00",
                                      "text " + Rule + "MATERIAL COSTS: 209.00\r\n"}));
  std::vector<ARDETBRecord> lines = linesOf(inv.InvoiceID);
  EXPECT_EQ(Decimal(lines[1].QUANTITY), money("3"));
  EXPECT_EQ(Decimal(lines[1].UNITPRICE), money("55"));
  EXPECT_EQ(CLIP(lines[1].UnitName.view()), "EA");
  EXPECT_EQ(CLIP(lines[1].IncomeAccount.view()), "4100");
  EXPECT_EQ(Decimal(inv.AMOUNT), money("209.00"));
}

TEST_F(BillingLayoutsTest, TheCostCodeLayoutBillsAtCostAndPutsTheMarkupOnItsOwnLine) {
  addCost("J100", "200", 'M', "100.00");
  AutoBillingOptions o = options('C');
  o.separateMarkup = true;
  ASSERT_EQ(RunAutoBilling(o, tagged({job})).failure, "");
  ARINVBRecord inv = onlyInvoice();
  EXPECT_EQ(lineTexts(inv.InvoiceID),
            (std::vector<std::string>{"text MATERIAL:", "||100.00", "text " + Rule + "MATERIAL COSTS: 100.00\r\n",
                                      "text " + Rule + "SUBTOTAL BEFORE MARKUP: 100.00\r\n",
                                      "MARKUP|Billing Markup|10.00"}));
  EXPECT_EQ(Decimal(inv.AMOUNT), money("110.00"));
}

TEST_F(BillingLayoutsTest, ALinePerCostGroupedByTypeAndCode) {
  setJob([] { JCH.LaborFlag = "1"; });
  addTime("160.00", "8", 0);
  addCost("J100", "200", 'M', "100.00");
  ASSERT_EQ(RunAutoBilling(options('t'), tagged({job})).failure, "");
  ARINVBRecord inv = onlyInvoice();
  EXPECT_EQ(lineTexts(inv.InvoiceID),
            (std::vector<std::string>{"text LABOR:", codeHeading("300"),
                                      "|    01/15/25; (7) J. Smith; Code 300; Reg Time|160.00",
                                      "text " + Rule + "LABOR COSTS: 160.00\r\n", "text MATERIAL:",
                                      codeHeading("200"), "|    01/15/25; Cost|110.00",
                                      "text " + Rule + "MATERIAL COSTS: 110.00\r\n"}));
}

// Hours paid by one check at one rate make one line; the paid dates come in
// order; a cost with separate markup shows its cost and leaves the markup to
// its own line.
TEST_F(BillingLayoutsTest, LabourSummedByPaidDateGivesALinePerCheckCraftAndRate) {
  setJob([] {
    JCH.LaborFlag = "1";
    JCH.LaborMarkup = money("25");
  });
  add(PRBCRAFT, [] {
    PRBC.Craft = "CARP";
    PRBC.Description = "Carpenter";
  });
  add(PRTRANS, [] {
    PRTR.TransID = 1;
    PRTR.CheckDate = DATE(1, 31, 2025);
  });
  add(PRTRANS, [] {
    PRTR.TransID = 2;
    PRTR.CheckDate = DATE(1, 24, 2025);
  });
  ULONG first = addTime("160.00", "8", 1);
  addTime("80.00", "4", 1);
  addTime("40.00", "2", 2);
  for (bool separate : {false, true}) {
    SCOPED_TRACE(separate ? "markup on its own line" : "marked-up lines");
    AutoBillingOptions o = options('t');
    o.summarizeLabor = true;
    o.includeQuantities = true;
    o.includeUnitPrices = true;
    o.separateMarkup = separate;
    ASSERT_EQ(RunAutoBilling(o, tagged({job})).failure, "");
    ARINVBRecord inv = onlyInvoice();
    std::vector<std::string> expected{"text LABOR:", codeHeading("300")};
    if (separate) {
      expected.insert(expected.end(), {"|    01/24/25; 2.00 hrs @ 25.00; Carpenter|40.00",
                                       "|    01/31/25; 12.00 hrs @ 25.00; Carpenter|240.00",
                                       "text " + Rule + "LABOR COSTS: 280.00\r\n",
                                       "text " + Rule + "SUBTOTAL BEFORE MARKUP: 280.00\r\n",
                                       "MARKUP|Billing Markup|70.00"});
    } else {
      expected.insert(expected.end(), {"|    01/24/25; 2.00 hrs @ 25.00; Carpenter|50.00",
                                       "|    01/31/25; 12.00 hrs @ 25.00; Carpenter|300.00",
                                       "text " + Rule + "LABOR COSTS: 350.00\r\n"});
    }
    EXPECT_EQ(lineTexts(inv.InvoiceID), expected);
    std::vector<ARDETBRecord> lines = linesOf(inv.InvoiceID);
    EXPECT_EQ(Decimal(lines[3].QUANTITY), money("12"));
    EXPECT_EQ(CLIP(lines[3].UnitName.view()), "Hours");
    EXPECT_EQ(Decimal(lines[3].UNITPRICE), separate ? money("20") : money("25"));
    EXPECT_EQ(lines[3].DATE, DATE(1, 31, 2025));
    EXPECT_EQ(Decimal(inv.AMOUNT), money("350.00"));
    EXPECT_EQ(Decimal(cost(first).AMOUNTBILLED), money("200.00"));
    // Give the costs back for the second layout.
    std::string failure;
    ASSERT_TRUE(DeleteUnpostedInvoice(inv.InvoiceID, failure)) << failure;
  }
}

// Method 4 bills material at the customer's inventory price, the item named
// by the cost or "*" and its code; method 6 bills labour at the job's
// charge-table rate of the craft, else the craft's own rate, else at cost.
TEST_F(BillingLayoutsTest, SetRateMethodsPriceFromInventoryAndCraftRates) {
  setJob([] {
    JCH.MaterialFlag = "4";
    JCH.LaborFlag = "6";
    JCH.ChargeTableID = "T1";
  });
  read(ARCUST, ARC.KEYCUSTOMERID, [] { ARC.CustomerID = 5; });
  ARC.PriceLevel = 2;
  PUT(ARCUST);
  add(PRCTABLE, [] { PRCT.TableID = "T1"; });
  addNumbered(PRCTDET, [] {
    PRCTD.TableID = "T1";
    PRCTD.Craft = "CARP";
    PRCTD.ChargeRate = money("55.00");
  });
  for (auto [craft, rate] : {std::pair{"CARP", "30.00"}, std::pair{"ELEC", "45.00"}}) {
    add(PRBCRAFT, [craft = craft, rate = rate] {
      PRBC.Craft = craft;
      PRBC.ChargeRate = money(rate);
    });
  }
  for (const char* item : {"PIPE", "*200       M   "}) {
    add(INMASTER, [&] { INM.ItemID = item; });
    for (auto [level, price] : {std::pair{1, "10.00"}, std::pair{2, "12.50"}}) {
      add(INPRICE, [item, level = level, price = price] {
        INP.ItemID = item;
        INP.PriceLevel = static_cast<USHORT>(level);
        INP.Price = money(price);
      });
    }
  }
  struct Case {
    ULONG cost;
    const char* billed;
    BYTE mark;
  };
  const Case cases[] = {
      {addTime("40.00", "2", 0, "CARP"), "110.00", 2},   // the table's rate, not the craft's
      {addTime("20.00", "1", 0, "ELEC"), "45.00", 2},    // the craft's own rate
      {addTime("25.00", "1", 0, "PLMB"), "25.00", 2},    // no rate: at cost
      {addCost("J100", "200", 'M', "30.00", "4", [] { GLT.ItemID = "PIPE"; }), "50.00", 2},
      {addCost("J100", "200", 'M', "9.00", "3"), "37.50", 2},  // the code's own item
      {addCost("J100", "200", 'M', "8.00", "1", [] { GLT.ItemID = "GONE"; }), "0.00", 0},  // no price: not billed
  };
  AutoBillingOptions o = options('T');
  o.separateMarkup = true;
  ASSERT_EQ(RunAutoBilling(o, tagged({job})).failure, "");
  for (const Case& c : cases) {
    GLTRANSRecord billed = cost(c.cost);
    EXPECT_EQ(Decimal(billed.AMOUNTBILLED), money(c.billed)) << c.cost;
    EXPECT_EQ(billed.BILLED, c.mark) << c.cost;
  }
  // Costs billed at a set rate carry their billing amount even with the
  // markup on its own line, and no markup line follows.
  ARINVBRecord inv = onlyInvoice();
  EXPECT_EQ(Decimal(inv.AMOUNT), money("267.50"));
  for (const std::string& line : lineTexts(inv.InvoiceID)) EXPECT_EQ(line.find("MARKUP"), std::string::npos) << line;
}

class RecordedMessages : public MessagePresenter {
public:
  int present(const MessageRequest& request) override {
    shown.push_back(request.text);
    return DefaultAnswer(request);
  }
  std::vector<std::string> shown;
};

// A counter that cannot be written ends the run, which names the failed
// write once: no message of its own is shown on the way.
TEST_F(BillingLayoutsTest, AnInvoiceNumberThatCannotBeTakenIsToldOnceByTheRun) {
  addCost("J100", "200", 'M', "100.00");
  add(PRDETAIL, [] {
    PRDET.DETAILID = 1;
    PRDET.EmployeeID = 7;
    PRDET.CustomerID = 5;
    PRDET.WorkDate = DATE(1, 20, 2025);
    PRDET.RegularHours = money("8.00");
  });
  read(PREMP, PRE.KEYEMPLOYEEID, [] { PRE.EmployeeID = 7; });
  PRE.ChargeRate = money("25.00");
  PUT(PREMP);
  RecordedMessages recorder;
  SetThreadMessagePresenter(&recorder);
  FailNext(SYSTEMS, FileOperation::Write, 90, "10", "disk I/O error");
  AutoBillingResult automatic = RunAutoBilling(options('P'), tagged({job}));
  ClearFaults();
  FailNext(SYSTEMS, FileOperation::Write, 90, "10", "disk I/O error");
  TimeBillingRun time;
  time.batchID = 3;
  time.nextAvailableNumber = true;
  time.today = DATE(1, 31, 2025);
  time.customers = {5};
  TimeBillingResult timed = BillTimesheets(time);
  ClearFaults();
  SetThreadMessagePresenter(nullptr);
  for (const std::string& failure : {automatic.failure, timed.failure}) {
    EXPECT_NE(failure.find("Saving Systems File (no invoice number was given)"), std::string::npos) << failure;
  }
  EXPECT_TRUE(recorder.shown.empty()) << recorder.shown.front();
  EXPECT_EQ(RECORDS(ARINVB), 0);
}

}  // namespace
}  // namespace kv::testing
