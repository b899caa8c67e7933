// What a receipt proof format selects, how the selection reads in the
// page footer, and how a receipt's payment is named.
#include <gtest/gtest.h>

#include "platform/runtime/Strings.h"
#include "receivables/ReceiptProofFigures.h"
#include "receipts/posted/ReceiptProofSelection.h"
#include "reports/formats/FormatKinds.h"
#include "tests/support/Money.h"

namespace kv {
namespace ReceiptProofSelectionTestInternal {

using testsupport::money;

// Value-initialises the record, so fields not passed in, such as the amounts, start zero or blank.
// A progress of 1 marks a progress billing receipt, 0 a trade receipt.
ARRCPTBRecord receipt(ULONG number, ULONG customer, const char* job, BYTE progress) {
  ARRCPTBRecord r{};
  r.ReceiptNumber = number;
  r.CUSTOMERID = customer;
  r.JOBID = job;
  r.PROGRESSBILLINGRECEIPT = progress;
  return r;
}

// The baseline selects every receipt: the customer, job and reference modes stay 0, which means no
// restriction, and type "B" takes both trade and progress receipts. The type is written through
// the ReceiptProofFormat wrapper into f itself, so the returned record carries it.
ARLIMITSRecord everything() {
  ARLIMITSRecord f{};
  ReceiptProofFormat(f).ReceiptType() = "B";
  return f;
}

struct SelectionCase {
  const char* name;
  // Applied on top of everything(), so a case sets only the restriction it is about. A plain
  // function pointer takes only lambdas without captures.
  void (*shape)(ARLIMITSRecord&);
  // In the order of the receipts array, not by receipt number. The test loops over that array, so
  // a fifth receipt needs a fifth flag here or the loop reads past the end.
  bool selected[4];  // receipts 100 (customer 5, job "J-10", trade), 205 (9, "J-2", progress), 300 (12, "", trade), 150 (5, "K-1", progress)
};

const ARRCPTBRecord receipts[] = {receipt(100, 5, "J-10", 0), receipt(205, 9, "J-2", 1), receipt(300, 12, "", 0),
                                  receipt(150, 5, "K-1", 1)};

class ProofSelection : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(ProofSelection, TakesWhatTheFormatAsksFor) {
  ARLIMITSRecord f = everything();
  GetParam().shape(f);
  // The lists are filled for every case, yet they may count only in mode 2: "Everything" still
  // expects customer 5 although the list holds just 9 and 12.
  FormatListRows lists;
  lists.customers = {9, 12};
  lists.jobs = {"J-2", "K-1"};
  for (std::size_t i = 0; i < std::size(receipts); ++i) {
    EXPECT_EQ(ProofReceiptSelected(f, lists, receipts[i]), GetParam().selected[i]) << receipts[i].ReceiptNumber;
  }
}

// Range cases put receipts exactly on the limits to show both ends count: references 150 to 205
// take receipts 150 and 205 and leave 100 and 300. Case names become test names, so they must be
// unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProofSelection,
    ::testing::Values(
        SelectionCase{"Everything", [](ARLIMITSRecord&) {}, {true, true, true, true}},
        SelectionCase{"CustomerRangeBothEnds", [](ARLIMITSRecord& f) { f.SELECTEDCUSTOMERS = 1; f.CUSTOMERFROM = 5; f.CUSTOMERTO = 9; },
                      {true, true, false, true}},
        SelectionCase{"CustomerList", [](ARLIMITSRecord& f) { f.SELECTEDCUSTOMERS = 2; }, {false, true, true, false}},
        // "J-10" lies between "J-1" and "J-2" as text; a blank job before both.
        SelectionCase{"JobRangeAsText", [](ARLIMITSRecord& f) { f.SELECTEDJOBS = 1; f.JobFrom = "J-1"; f.JobTo = "J-2"; },
                      {true, true, false, false}},
        SelectionCase{"JobList", [](ARLIMITSRecord& f) { f.SELECTEDJOBS = 2; }, {false, true, false, true}},
        SelectionCase{"ReceiptNumbersBothEnds",
                      [](ARLIMITSRecord& f) { f.SELECTEDREF = 1; f.REFFROM = Decimal(150); f.REFTO = Decimal(205); },
                      {false, true, false, true}},
        SelectionCase{"TradeReceiptsOnly", [](ARLIMITSRecord& f) { ReceiptProofFormat(f).ReceiptType() = "T"; },
                      {true, false, true, false}},
        SelectionCase{"ProgressReceiptsOnly", [](ARLIMITSRecord& f) { ReceiptProofFormat(f).ReceiptType() = "P"; },
                      {false, true, false, true}}),
    [](const ::testing::TestParamInfo<SelectionCase>& info) { return info.param.name; });

TEST(ProofParameters, RestateTheSelectionAndCutALongCustomerList) {
  ARLIMITSRecord f = everything();
  f.ReportTitle = "Lockbox";
  // With no restriction only the report path and title remain; type "B" adds no line of its own.
  EXPECT_EQ(ProofParameterLines(f, {}), (std::vector<std::string>{
                                            "Accounts Receivable > Receipts > Proof List Tagged Receipts",
                                            "Report Title: Lockbox"}));
  // Each restriction set from here on adds one line, in the order customers, jobs, references,
  // receipt type: two lines become six.
  f.SELECTEDCUSTOMERS = 2;
  f.SELECTEDJOBS = 1;
  f.JobFrom = "A";
  f.JobTo = "M";
  f.SELECTEDREF = 1;
  f.REFFROM = Decimal(100);
  f.REFTO = Decimal(250);
  ReceiptProofFormat(f).ReceiptType() = "P";
  FormatListRows lists;
  // Twenty six-digit numbers with a blank between them take 20 * 6 + 19 = 139 characters, more
  // than the line may hold, so the cut has to happen.
  for (ULONG id = 100001; id <= 100020; ++id) lists.customersInOrder.push_back(id);
  std::vector<std::string> lines = ProofParameterLines(f, lists);
  // ASSERT rather than EXPECT, because the checks below index up to lines[5].
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_TRUE(lines[2].starts_with("Customers: 100001 100002"));
  EXPECT_TRUE(lines[2].ends_with("..."));
  EXPECT_LE(lines[2].size(), 103u);
  EXPECT_EQ(lines[3], "Jobs from A to M");
  EXPECT_EQ(lines[4], "References from 100 to 250");
  EXPECT_EQ(lines[5], "Progress Invoices Only");
}

TEST(ProofPrintMethod, NamesTheChecksCardsAndCashAsOneRuleTellsThem) {
  // Without an authorisation the check text alone decides, whatever its letter case. "CARD7" stays
  // a check number, so starting with "card" is not enough to be a card payment.
  struct Case {
    const char* check;
    bool authorised;
    const char* type;
    const char* shown;
  } cases[] = {
      {"", false, "", ""},
      {"5512", false, "", "Ck# 5512"},
      {"CARD7", false, "", "Ck# CARD7"},
      {"Card", false, "", "Credit Card"},
      {"card: *1111", false, "", "Credit Card"},
      {"cash", false, "", "Cash"},
      {"Card", true, "Visa", "Card: xxxx-xxxx-xxxx-4242  Auth: A1B2"},
      {"Card", true, "AMEX", "Card: xxxx-xxxxxx-x4242  Auth: A1B2"},
  };
  for (const Case& c : cases) {
    ARRCPTBRecord r{};
    r.CHECKNUMBER = c.check;
    CSAUTHBRecord auth{};
    auth.CARDTYPE = c.type;
    // Both authorised cases share this number, so their different digit grouping can come only
    // from CARDTYPE.
    auth.CARDNO = "***********4242";
    auth.AUTHCODE = "A1B2";
    // The authorisation is passed only where the case has one; a null pointer stands for a receipt
    // without it.
    EXPECT_EQ(ProofPrintMethod(r, c.authorised ? &auth : nullptr), c.shown) << c.check;
  }
}

TEST(ProofTotals, AddTheReceiptsOwnDiscountOrRetentionAndTheBlocksFigures) {
  ARRCPTBRecord trade{};
  trade.AMOUNT = money("95.00");
  trade.DISCOUNTTAKEN = money("5.00");
  trade.CREDITCARDFEE = money("2.00");
  ARRCPTBRecord progress{};
  progress.AMOUNT = money("200.00");
  // A progress receipt with a discount as well as a retention shows which one is taken: counting
  // its discount would give 5.00 + 7.00 = 12.00 below instead of 5.00 + 20.00 = 25.00.
  progress.DISCOUNTTAKEN = money("7.00");
  progress.RETENTIONPAID = money("20.00");
  progress.PROGRESSBILLINGRECEIPT = 1;
  EXPECT_EQ(ReceiptDiscountOrRetention(progress).caption, "Retention:");
  ProofTotals totals;
  totals.add(trade, MiscReceiptFigures(trade));
  totals.add(progress, MiscReceiptFigures(progress));
  EXPECT_EQ(totals.amount, money("295.00"));
  EXPECT_EQ(totals.discountRetention, money("25.00")) << "the discount of the one, the retention of the other";
  EXPECT_EQ(totals.cardFees, money("2.00"));
  // Unlike discountRetention, this total takes in the progress receipt's discount too: 5.00 + 7.00
  // + 20.00.
  EXPECT_EQ(totals.linkDiscountRetention, money("32.00"));
}

}  // namespace ReceiptProofSelectionTestInternal
}  // namespace kv
