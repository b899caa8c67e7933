// The money of an invoice being entered: how a percentage is stored, the
// sales tax of a code (state, local items, GST with tax on tax), the blank
// code that taxes nothing, typed and service tax, the totals of both forms,
// discount, retention and profit, the sums of the lines and the taxable
// switch on the lines, and a whole trade invoice from its lines to its total.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/data/FaultInjection.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARTCODE.h"
#include "platform/dictionary/ARTITEM.h"
#include "platform/dictionary/PRSTATE.h"
#include "platform/dictionary/SYSTEMS.h"
#include "receivables/ImportedInvoiceAmounts.h"
#include "receivables/InvoiceEntryAmounts.h"
#include "tests/platform/data/DataFixture.h"
#include "tests/support/Money.h"

namespace kv::testing {
namespace {

using testsupport::money;

// ---- the store rule -------------------------------------------------------

struct StoreCase {
  // The amount is exact text but the rate is a double, like the rate fields of the records, so a
  // case goes through the same mix of decimal and binary values as a real invoice.
  const char* name;
  const char* amount;
  double rate;
  const char* stored;
};

void PrintTo(const StoreCase& c, std::ostream* os) { *os << c.name; }

class PercentStore : public ::testing::TestWithParam<StoreCase> {};

// 107.00 at 2.5 % is 2.675, which a double holds as slightly less. Rounding the binary value would
// give 2.67; rounding its shortest text, "2.675", gives 2.68. The negative amount mirrors this to
// -2.68 and does not round towards zero or upwards.
TEST_P(PercentStore, TakesThePercentInFloatingPointAndRoundsItsShortestTextHalfAwayFromZero) {
  const StoreCase& c = GetParam();
  EXPECT_EQ(PercentOfAmount(money(c.amount), c.rate), money(c.stored));
}

// 1000.00 at 0.0004 % is 0.004, below half a cent, so it stores 0.00. A rate or an amount of zero
// needs no special treatment by the caller.
INSTANTIATE_TEST_SUITE_P(
    Cases, PercentStore,
    ::testing::Values(StoreCase{"StateRateOnAHundred", "100.00", 6.25, "6.25"},
                      StoreCase{"HalfCentRoundsUp", "107.00", 2.5, "2.68"},         // 2.675
                      StoreCase{"NegativeHalfCentRoundsAway", "-107.00", 2.5, "-2.68"},
                      StoreCase{"QuebecTaxOnTax", "105.00", 9.975, "10.47"},       // 10.47375
                      StoreCase{"ThirdPlaceBelowHalf", "1000.00", 0.0004, "0.00"},
                      StoreCase{"RateOfZero", "1234.56", 0.0, "0.00"},
                      StoreCase{"AmountOfZero", "0.00", 8.25, "0.00"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AmountFromReal, RoundsOnceFromTheShortestTextNotFromFifteenDigits) {
  // 1234567890.1244999 prints shortest as ...1244998: 2 places give .12. Read
  // to 15 digits first it would become ...1245 and round again to .13.
  EXPECT_EQ(AmountFromReal(1234567890.1244999), money("1234567890.12"));
  // The shortest text of the double is "0.285", an exact half at the third place, so it goes up to
  // 0.29.
  EXPECT_EQ(AmountFromReal(0.285), money("0.29"));
  // A negative zero comes out equal to plain zero.
  EXPECT_EQ(AmountFromReal(-0.0), money("0"));
  // The quotient is infinity, which no decimal can hold; it is reported by an exception instead of
  // being stored as some number.
  EXPECT_THROW(AmountFromReal(1.0 / 0.0), DecimalOverflow);
}

// ---- tax by code ----------------------------------------------------------

struct TaxCodeRow {
  const char* code;
  // Stored with the code, not added up from its parts; TX-ODD holds 9.0 where its parts make 8.0
  // to show which of the two the window takes.
  double totalRate;
  const char* state;
  // At most four, put into LOCAL1 to LOCAL4 in order. A blank entry keeps its place, so the items
  // after it do not move up.
  std::vector<const char*> locals;
  BYTE gst = 0;
};

// The tax tables the code computations read, made and closed before each
// test: the computations open them themselves.
class TaxTables : public DataTest {
protected:
  // The base set-up has to run before the files can be made. Derived fixtures call this one first
  // in turn and then add their own tables.
  void SetUp() override {
    DataTest::SetUp();
    openNew(ARTCODE, ARTITEM, PRSTATE, SYSTEMS);
    for (const auto& [id, name, rate] : std::vector<std::tuple<const char*, const char*, double>>{
             {"TX", "Texas", 6.25}, {"QC", "Quebec", 9.975}, {"PE", "Prince Edward Island", 10.0},
             {"ON", "Ontario", 8.0}}) {
      CLEAR(PRSTATE);
      PRS.STATEID = id;
      PRS.STATENAME = name;
      PRS.SALESTAXRATE = rate;
      ADD(PRSTATE);
    }
    for (const auto& [id, rate] : std::vector<std::pair<const char*, double>>{
             {"SATX", 1.0}, {"SATRANS", 0.75}, {"COUNTY", 0.5}, {"DISTRICT", 0.25}}) {
      CLEAR(ARTITEM);
      ARTI.LOCALID = id;
      ARTI.DESCRIPTION = std::string(id) + " tax";
      ARTI.RATE = rate;
      ADD(ARTITEM);
    }
    for (const TaxCodeRow& row : std::vector<TaxCodeRow>{
             {"TX-BEXA", 8.0, "TX", {"SATX", "SATRANS"}},
             {"TX-STATE", 6.25, "TX", {}},
             {"TX-ODD", 9.0, "TX", {"SATX", "SATRANS"}},                          // stored ≠ sum of parts
             {"TX-GAP", 8.5, "TX", {"SATX", "SATRANS", "NOSUCH", "DISTRICT"}},    // third item missing
             {"TX-BLANK3", 8.5, "TX", {"SATX", "SATRANS", "", "DISTRICT"}},
             {"ZZ-LOCAL", 1.0, "ZZ", {"SATX"}},                                    // state not on file
             {"QC-GST", 14.975, "QC", {}, 1},
             {"PE-GST", 15.0, "PE", {}, 1},
             {"ON-GST", 13.0, "ON", {}, 1},
             {"QC-NOGST", 9.975, "QC", {}, 0}}) {
      // CLEAR wipes the record before each row. Without it, a code with fewer local items would
      // keep those of the row before: ZZ-LOCAL would inherit DISTRICT in LOCAL4 from TX-BLANK3.
      CLEAR(ARTCODE);
      ART.TAXCODE = row.code;
      ART.DESCRIPTION = std::string(row.code) + " tax";
      ART.TOTALRATE = row.totalRate;
      ART.STATEID = row.state;
      STRING<8>* locals[] = {&ART.LOCAL1, &ART.LOCAL2, &ART.LOCAL3, &ART.LOCAL4};
      // The local items are assigned by position through pointers to the four fields, so their
      // order in the row decides which tax field each one's tax ends up in.
      for (std::size_t i = 0; i < row.locals.size(); ++i) *locals[i] = row.locals[i];
      ART.CompanyTaxFlag = row.gst;
      ADD(ARTCODE);
    }
    CLEAR(SYSTEMS);
    // The company's GST rate. Codes with CompanyTaxFlag set add 5 % for it, codes without the flag
    // do not.
    SYS.VATRate = 5.0;
    ADD(SYSTEMS);
    for (File* f : {&ARTCODE, &ARTITEM, &PRSTATE, &SYSTEMS}) CLOSE(*f);
  }
};

struct CodeCase {
  const char* name;
  const char* code;
  // tax1 is the state's tax, and tax2 to tax5 belong to the code's local items one to four.
  const char* gst, *tax1, *tax2, *tax3, *tax4, *tax5;
  const char* totalTax;
  double totalRate;
  // A case leaves these out where the state or the item gives no rate; they are then expected to
  // be 0.
  double rate1 = 0, rate2 = 0, rate3 = 0;
};

void PrintTo(const CodeCase& c, std::ostream* os) { *os << c.name; }

// TEST_P needs both a fixture and a parameter. TaxTables is a plain fixture shared with the TEST_F
// tests, so the parameter comes in through WithParamInterface.
class TaxOfCode : public TaxTables, public ::testing::WithParamInterface<CodeCase> {};

// Each part is rounded by itself and the total adds the rounded parts. For Quebec the GST is 5.00,
// and 9.975 % is then taken of 105.00, giving 10.47375, stored as 10.47; the total is 15.47.
// Ontario takes its 8 % of the 100.00 alone.
TEST_P(TaxOfCode, SplitsTheTaxOfTheTaxableAmountIntoStateLocalItemsAndGST) {
  const CodeCase& c = GetParam();
  ARINVBRecord inv{};
  inv.TaxCode = c.code;
  inv.PRETAXAMOUNT = money("100.00");
  inv.Tax4 = money("99.99");  // from an earlier code: every tax is worked out again
  InvoiceWindowAmounts w;
  w.TAXABLE = money("100.00");
  TaxByCode(inv, w, InvoiceForm::Trade);
  EXPECT_EQ(Decimal(inv.GST), money(c.gst));
  EXPECT_EQ(Decimal(inv.TAX1), money(c.tax1));
  EXPECT_EQ(Decimal(inv.Tax2), money(c.tax2));
  EXPECT_EQ(Decimal(inv.Tax3), money(c.tax3));
  EXPECT_EQ(Decimal(inv.Tax4), money(c.tax4));
  EXPECT_EQ(Decimal(inv.Tax5), money(c.tax5));
  EXPECT_EQ(Decimal(w.TOTALTAX), money(c.totalTax));
  EXPECT_DOUBLE_EQ(w.TOTALTAXRATE, c.totalRate);
  EXPECT_DOUBLE_EQ(inv.TAXRATE1, c.rate1);
  EXPECT_DOUBLE_EQ(inv.TaxRate2, c.rate2);
  EXPECT_DOUBLE_EQ(inv.TaxRate3, c.rate3);
  EXPECT_EQ(Decimal(inv.AMOUNT), money("100.00") + money(c.totalTax)) << "the trade totals follow";
  EXPECT_EQ(inv.TaxCode.str(), c.code);
}

// A local item that is blank or not on file leaves its own field at 0 and does not shift the next:
// in TX-GAP the fourth item's 0.25 lands in Tax5 and Tax4 stays 0. The total tax is then 8.25,
// while the rate shown remains the stored 8.5. QC-NOGST rounds 9.975 up to 9.98.
INSTANTIATE_TEST_SUITE_P(
    Cases, TaxOfCode,
    ::testing::Values(
        CodeCase{"StateAndTwoLocalItems", "TX-BEXA", "0", "6.25", "1.00", "0.75", "0", "0", "8.00", 8.0, 6.25, 1.0, 0.75},
        CodeCase{"StateOnly", "TX-STATE", "0", "6.25", "0", "0", "0", "0", "6.25", 6.25, 6.25},
        CodeCase{"StoredTotalRateShownNotTheSumOfParts", "TX-ODD", "0", "6.25", "1.00", "0.75", "0", "0", "8.00", 9.0,
                 6.25, 1.0, 0.75},
        CodeCase{"ThirdItemNotOnFileAddsNothing", "TX-GAP", "0", "6.25", "1.00", "0.75", "0", "0.25", "8.25", 8.5,
                 6.25, 1.0, 0.75},
        CodeCase{"BlankThirdItemAddsNothing", "TX-BLANK3", "0", "6.25", "1.00", "0.75", "0", "0.25", "8.25", 8.5,
                 6.25, 1.0, 0.75},
        CodeCase{"StateNotOnFileAddsNoStateTax", "ZZ-LOCAL", "0", "0", "1.00", "0", "0", "0", "1.00", 1.0, 0, 1.0},
        CodeCase{"QuebecTaxesTheGSTToo", "QC-GST", "5.00", "10.47", "0", "0", "0", "0", "15.47", 14.975, 9.975},
        CodeCase{"PrinceEdwardIslandTaxesTheGSTToo", "PE-GST", "5.00", "10.50", "0", "0", "0", "0", "15.50", 15.0,
                 10.0},
        CodeCase{"OntarioTaxesTheBaseAlone", "ON-GST", "5.00", "8.00", "0", "0", "0", "0", "13.00", 13.0, 8.0},
        CodeCase{"QuebecWithoutGSTTaxesTheBaseAlone", "QC-NOGST", "0", "9.98", "0", "0", "0", "0", "9.98", 9.975,
                 9.975}),
    [](const auto& info) { return std::string(info.param.name); });

// Lines added to an invoice that has its taxes: a state or tax item of the
// code that is no longer on file keeps the tax it gave before; the parts
// that are found are worked out again on the new base.
TEST_F(TaxTables, AMissingStateOrItemKeepsItsEarlierTaxWhenLinesAreAdded) {
  // These figures match none of the tables' rates, so a kept tax can be told from one worked out
  // again.
  ARINVBRecord earlier{};
  earlier.TAX1 = money("4.00");
  earlier.TAXRATE1 = 4.0;
  earlier.Tax2 = money("0.40");
  earlier.Tax4 = money("0.30");
  struct Case {
    const char* code;
    MissingTaxParts missing;
    const char* tax1;
    const char* tax2;
    const char* tax4;
    double rate1;
  };
  // Blank and missing are not the same. TX-GAP names a third item that is not on file and keeps
  // its 0.30, but ZZ-LOCAL names no third item, so its Tax4 is cleared even under KeepEarlierTax.
  // SATX is found in both codes and gives 1 % of 200.00 = 2.00.
  for (Case c : {Case{"ZZ-LOCAL", MissingTaxParts::KeepEarlierTax, "4.00", "2.00", "0", 4.0},
                 Case{"ZZ-LOCAL", MissingTaxParts::TaxNothing, "0", "2.00", "0", 0.0},
                 Case{"TX-GAP", MissingTaxParts::KeepEarlierTax, "12.50", "2.00", "0.30", 6.25},
                 Case{"TX-GAP", MissingTaxParts::TaxNothing, "12.50", "2.00", "0", 6.25}}) {
    // A fresh copy for each case; the call writes to the invoice, and a kept tax must come from
    // the set-up, not from the case before.
    ARINVBRecord inv = earlier;
    inv.TaxCode = c.code;
    InvoiceWindowAmounts w;
    w.TAXABLE = money("200.00");
    TaxByCode(inv, w, InvoiceForm::Trade, c.missing);
    EXPECT_EQ(Decimal(inv.TAX1), money(c.tax1)) << c.code;
    EXPECT_DOUBLE_EQ(inv.TAXRATE1, c.rate1) << c.code;
    EXPECT_EQ(Decimal(inv.Tax2), money(c.tax2)) << c.code;
    EXPECT_EQ(Decimal(inv.Tax4), money(c.tax4)) << c.code;
  }

  // The import's rows added to an invoice of a code whose state is gone.
  ARINVBRecord inv = earlier;
  inv.TaxCode = "ZZ-LOCAL";
  inv.PRETAXAMOUNT = money("100.00");
  ImportedRowAmounts row;
  row.lineAmount = money("100.00");
  // The row raises the pre-tax amount to 200.00. The missing state keeps its 4.00, SATX is worked
  // out again as 2.00, and the earlier Tax4 goes, so the amount is 200.00 + 4.00 + 2.00 = 206.00.
  // Adding by code therefore follows the KeepEarlierTax rule.
  AddImportedRowAmounts(inv, row, ImportedTaxSource::ByCode);
  EXPECT_EQ(Decimal(inv.TAX1), money("4.00"));
  EXPECT_EQ(Decimal(inv.Tax2), money("2.00"));
  EXPECT_EQ(Decimal(inv.AMOUNT), money("206.00"));
}

// The invoice's record and the window part here: the code and TAX1 are cleared in the record, but
// the window goes on showing 3.00 at 3 %. A blank code, by contrast, clears the window's figures
// as well.
TEST_F(TaxTables, AnUnknownCodeIsBlankedAndTheWindowKeepsItsTaxAndRate) {
  ARINVBRecord inv{};
  inv.TaxCode = "NOSUCH";
  inv.TAX1 = money("3.00");
  InvoiceWindowAmounts w;
  w.TAXABLE = money("100.00");
  w.TOTALTAX = money("3.00");
  w.TOTALTAXRATE = 3.0;
  TaxByCode(inv, w, InvoiceForm::Trade);
  EXPECT_TRUE(inv.TaxCode.empty());
  EXPECT_EQ(Decimal(w.TOTALTAX), money("3.00"));
  EXPECT_DOUBLE_EQ(w.TOTALTAXRATE, 3.0);
  EXPECT_EQ(Decimal(inv.TAX1), money("0"));
  EXPECT_TRUE(messages.shown.empty());
}

// The company's rate: its set-up record's, 0 without a record, and not
// known when SYSTEMS cannot be opened or its record cannot be read, the
// error state then saying why; nothing is shown here, the caller tells it.
TEST_F(TaxTables, TheCompanysRateIsNotKnownWhenTheSetUpCannotBeRead) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    // An empty optional means the rate is not known, which differs from a known rate of 0.0. A
    // caller that treats them alike would drop the GST whenever the set-up fails to read.
    std::optional<REAL> rate;
  };
  // The last case empties SYSTEMS and nothing fills it again within this test, so it has to stay
  // last; ahead of "read" it would turn the expected 5.0 into 0.0.
  const std::vector<Case> cases{
      {"read", [] {}, 5.0},
      {"open fails", [] { FailNext(SYSTEMS, FileOperation::Open, ErrorCode::AccessDenied); }, std::nullopt},
      {"read fails",
       [] { FailNext(SYSTEMS, FileOperation::Read, ErrorCode::DriverError, "10", "disk I/O error"); }, std::nullopt},
      {"no set-up record",
       [] {
         OPEN(SYSTEMS);
         EMPTY(SYSTEMS);
         CLOSE(SYSTEMS);
       },
       0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange();
    EXPECT_EQ(CompanyGSTRate(), c.rate);
    // Read straight after the call, since a later file statement sets the error state anew.
    if (!c.rate) EXPECT_NE(ERRORCODE(), 0) << "the error state says why";
    // Takes the planned failure away so that it cannot reach the next case.
    ClearFaults();
  }
  EXPECT_TRUE(messages.shown.empty());
}

// A code with the company's GST whose rate cannot be read taxes nothing
// new: every form keeps the invoice's taxes and the window's tax and rate,
// the totals follow them, and the answer is false for the caller to tell.
TEST_F(TaxTables, ACompanysRateThatCannotBeReadKeepsTheTaxesAsTheyWere) {
  struct Case {
    const char* name;
    // One signature for the four ways in, so that each goes through the same steps: a good first
    // run, a failed second one, and a comparison with the first.
    std::function<bool(ARINVBRecord&, InvoiceWindowAmounts&)> tax;
  };
  const std::vector<Case> cases{
      {"trade by code", [](ARINVBRecord& inv, InvoiceWindowAmounts& w) { return TaxByCode(inv, w, InvoiceForm::Trade); }},
      {"trade taxable amount", [](ARINVBRecord& inv, InvoiceWindowAmounts& w) { return TaxOfTaxableAmount(inv, w); }},
      {"trade refresh",
       [](ARINVBRecord& inv, InvoiceWindowAmounts& w) { return RecomputeTradeAmounts(inv, w, ' '); }},
      {"billing", [](ARINVBRecord& inv, InvoiceWindowAmounts& w) { return TaxByCode(inv, w, InvoiceForm::Billing); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The Quebec invoice as an earlier refresh taxed it.
    ARINVBRecord inv{};
    // Both amounts are set because the forms start from different ones: the trade form totals up
    // from PRETAXAMOUNT, the billing form taxes AMOUNT.
    inv.TaxCode = "QC-GST";
    inv.PRETAXAMOUNT = money("100.00");
    inv.AMOUNT = money("100.00");
    InvoiceWindowAmounts w;
    w.TAXABLE = money("100.00");
    // The first run must succeed and fill in the taxes. Without it the checks after the failure
    // would have no earlier figures to find kept, so the test stops here if it fails.
    ASSERT_TRUE(c.tax(inv, w));
    ASSERT_EQ(Decimal(inv.GST), money("5.00"));
    FailNext(SYSTEMS, FileOperation::Read, ErrorCode::DriverError, "10", "disk I/O error");
    // The same call again, now with the rate unreadable. None of the parts may change: clearing
    // the state tax first and failing at the GST afterwards would leave a half-taxed invoice.
    EXPECT_FALSE(c.tax(inv, w));
    ClearFaults();
    EXPECT_EQ(Decimal(inv.GST), money("5.00"));
    EXPECT_DOUBLE_EQ(inv.GSTRate, 5.0);
    EXPECT_EQ(Decimal(inv.TAX1), money("10.47"));
    EXPECT_DOUBLE_EQ(inv.TAXRATE1, 9.975);
    EXPECT_EQ(Decimal(w.TOTALTAX), money("15.47"));
    EXPECT_DOUBLE_EQ(w.TOTALTAXRATE, 14.975);
    // 100.00 + 15.47 of kept taxes. The totals are worked out even though the call answers false,
    // so the window shows a net that fits the taxes beside it.
    EXPECT_EQ(Decimal(w.NETINVOICEAMOUNT), money("115.47")) << "the net of the taxes kept";
    EXPECT_EQ(inv.TaxCode.str(), "QC-GST");
  }
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(TaxTables, ABlankCodeAfterACodeTaxesNothingAtTheNextRefresh) {
  // A code is applied first because the danger lies in what it leaves behind: 8 % in the window,
  // which an invoice without a code would be taxed at on the next refresh.
  ARINVBRecord inv{};
  inv.TaxCode = "TX-BEXA";
  inv.PRETAXAMOUNT = money("100.00");
  InvoiceWindowAmounts w;
  w.TAXABLE = money("100.00");
  TaxByCode(inv, w, InvoiceForm::Trade);
  ASSERT_EQ(Decimal(w.TOTALTAX), money("8.00"));

  inv.TaxCode = "";
  TaxByCode(inv, w, InvoiceForm::Trade);
  EXPECT_EQ(Decimal(w.TOTALTAX), money("0"));
  EXPECT_DOUBLE_EQ(w.TOTALTAXRATE, 0.0) << "the last code's rate must not stay behind";
  // The refresh taxes an invoice without a code at the window's rate, so this stays at 0 just
  // because the blank code set that rate to 0 before.
  RecomputeTradeAmounts(inv, w, 'D');
  EXPECT_EQ(Decimal(w.TOTALTAX), money("0"));
  EXPECT_EQ(Decimal(inv.TAX1), money("0"));
  EXPECT_EQ(Decimal(inv.AMOUNT), money("100.00"));

  // A rate the user types afterwards is the invoice's rate from then on.
  w.TOTALTAXRATE = 5.0;
  // With no code the typed 5 % is the rate the refresh uses: 5.00 on 100.00, all of it in TAX1.
  TaxRateTyped(inv, w);
  RecomputeTradeAmounts(inv, w, 'D');
  EXPECT_EQ(Decimal(w.TOTALTAX), money("5.00"));
  EXPECT_EQ(Decimal(inv.TAX1), money("5.00"));
  EXPECT_DOUBLE_EQ(inv.TAXRATE1, 5.0);
  EXPECT_EQ(Decimal(inv.AMOUNT), money("105.00"));
}

// The tax of the taxable amount as the invoice stands: by its code, or
// without one at the window's rate (a customer's own 8.25 % here), or none
// when nothing is taxable; the trade totals follow.
TEST_F(TaxTables, TheTaxOfTheTaxableAmountIsByTheCodeOrElseAtTheWindowsRate) {
  // The second row shows that the code wins over the window's rate: 8 % from TX-BEXA gives 80.00,
  // not the 82.50 of 8.25 %. With nothing taxable the amount stays at the 1000.00 before tax.
  struct Case {
    const char* code;
    double rate;
    const char* taxable;
    const char* tax;
    const char* amount;
  };
  const Case cases[] = {
      {"", 8.25, "1000.00", "82.50", "1082.50"},
      {"TX-BEXA", 8.25, "1000.00", "80.00", "1080.00"},
      {"", 8.25, "0", "0", "1000.00"},
      {"", 0.0, "1000.00", "0", "1000.00"},
  };
  for (const Case& c : cases) {
    ARINVBRecord inv{};
    inv.TaxCode = c.code;
    inv.PRETAXAMOUNT = money("1000.00");
    InvoiceWindowAmounts w;
    w.TAXABLE = money(c.taxable);
    w.TOTALTAXRATE = c.rate;
    TaxOfTaxableAmount(inv, w);
    EXPECT_EQ(Decimal(w.TOTALTAX), money(c.tax)) << c.code << " " << c.taxable;
    EXPECT_EQ(Decimal(inv.AMOUNT), money(c.amount)) << c.code << " " << c.taxable;
    // Just the rows with no code and something taxable; with a code the tax is split over several
    // fields and TAX1 holds the state's part alone.
    if (*c.code == 0 && !money(c.taxable).isZero()) {
      EXPECT_EQ(Decimal(inv.TAX1), money(c.tax)) << "the whole tax in TAX1";
      EXPECT_DOUBLE_EQ(inv.TAXRATE1, c.rate);
    }
  }
}

TEST_F(TaxTables, TheBillingFormTaxesTheAmountBilledAndAddsTheTaxToTheNet) {
  // The window's TAXABLE is left at zero on purpose of the check: this form takes its base from
  // AMOUNT, so 8 % of 1000.00 gives 80.00 all the same.
  ARINVBRecord inv{};
  inv.AMOUNT = money("1000.00");
  inv.RETENTION = money("100.00");
  InvoiceWindowAmounts w;
  inv.TaxCode = "TX-BEXA";
  TaxByCode(inv, w, InvoiceForm::Billing);
  EXPECT_EQ(Decimal(w.TOTALTAX), money("80.00"));
  EXPECT_EQ(Decimal(inv.AMOUNT), money("1000.00")) << "a billing's amount is before tax";
  // 1000.00 + 80.00 of tax - 100.00 of retention. The tax is added to the net alone; a trade
  // invoice would carry it in AMOUNT.
  EXPECT_EQ(Decimal(w.NETINVOICEAMOUNT), money("980.00"));
  EXPECT_DOUBLE_EQ(inv.RETENTIONRATE, 10.0);

  // No code: the rate typed in the window.
  inv.TaxCode = "";
  inv.RETENTION = 0;
  // Here a blank code taxes at the window's rate, whereas in the trade form TaxByCode sets that
  // rate to 0 for a blank code. The rate must therefore be in the window before the call: 8.25 %
  // of 1000.00 is 82.50.
  w.TOTALTAXRATE = 8.25;
  TaxByCode(inv, w, InvoiceForm::Billing);
  EXPECT_EQ(Decimal(w.TOTALTAX), money("82.50"));
  EXPECT_EQ(Decimal(inv.TAX1), money("82.50"));
  EXPECT_DOUBLE_EQ(inv.TAXRATE1, 8.25);
  EXPECT_EQ(Decimal(inv.Tax2), money("0"));
  EXPECT_EQ(Decimal(w.NETINVOICEAMOUNT), money("1082.50"));
}

// With serviceTax set, TaxByCode takes the service's 12.00 and leaves the code's rates alone. The
// rate shown is worked back from it, 12.00 of 150.00 = 8 %, and matches TX-BEXA's by the choice of
// numbers. The tax goes into TAX1 whole, and the amount is 200.00 + 12.00.
TEST_F(TaxTables, OnceTheServiceGaveTheTaxTheCodeNoLongerDecidesIt) {
  ARINVBRecord inv{};
  inv.TaxCode = "TX-BEXA";
  inv.PRETAXAMOUNT = money("200.00");
  InvoiceWindowAmounts w;
  w.TAXABLE = money("150.00");
  w.serviceTax = true;
  w.serviceTaxAmount = money("12.00");
  TaxByCode(inv, w, InvoiceForm::Trade);
  EXPECT_EQ(Decimal(w.TOTALTAX), money("12.00"));
  EXPECT_DOUBLE_EQ(w.TOTALTAXRATE, 8.0);
  EXPECT_EQ(Decimal(inv.TAX1), money("12.00"));
  EXPECT_EQ(Decimal(inv.Tax2), money("0"));
  EXPECT_EQ(Decimal(inv.AMOUNT), money("212.00"));

  // The taxable amount became 0: the rate is 0, not a division fault.
  w.TAXABLE = 0;
  // The service's tax stays as given even without a base; just the rate, which would need a
  // division by zero, falls to 0.
  TaxFromService(inv, w);
  EXPECT_DOUBLE_EQ(w.TOTALTAXRATE, 0.0);
  EXPECT_EQ(Decimal(w.TOTALTAX), money("12.00"));
}

// ---- typed tax, totals, discount, retention, profit -----------------------

TEST(TypedTax, PutsTheWholeTaxIntoTheFirstFieldAndClearsTheLocalItems) {
  // The leftover local taxes matter: a typed tax replaces the split, and if 1.00 and 2.00 stayed
  // in Tax2 and Tax5 the five fields would no longer add up to the window's total.
  ARINVBRecord inv{};
  inv.PRETAXAMOUNT = money("250.00");
  inv.Tax2 = money("1.00");
  inv.Tax5 = money("2.00");
  InvoiceWindowAmounts w;
  w.TAXABLE = money("200.00");
  w.TOTALTAXRATE = 7.5;
  // The rate applies to the taxable 200.00, giving 15.00, but the tax is added to the whole 250.00
  // before tax, giving 265.00.
  TaxRateTyped(inv, w);
  EXPECT_EQ(Decimal(w.TOTALTAX), money("15.00"));
  EXPECT_EQ(Decimal(inv.TAX1), money("15.00"));
  EXPECT_EQ(Decimal(inv.Tax2) + inv.Tax5, money("0"));
  EXPECT_EQ(Decimal(inv.AMOUNT), money("265.00"));

  w.TOTALTAX = money("10.00");
  // The other way round: the typed 10.00 stands and the rate follows from it, 10.00 of 200.00 = 5
  // %.
  TaxAmountTyped(inv, w);
  EXPECT_DOUBLE_EQ(w.TOTALTAXRATE, 5.0);
  EXPECT_EQ(Decimal(inv.TAX1), money("10.00"));
  EXPECT_EQ(Decimal(inv.AMOUNT), money("260.00"));
}

struct ProfitCase {
  const char* name;
  const char* percent;
  // The profit the record holds before the totals run; with a percent of zero it must come through
  // unchanged.
  const char* storedProfit;
  const char* profit;
  const char* amount;
};

void PrintTo(const ProfitCase& c, std::ostream* os) { *os << c.name; }

class TradeTotalsProfit : public ::testing::TestWithParam<ProfitCase> {};

// The profit is taken on everything before it, tax included: 100.00 + 10.00 + 5.00 + 8.00 =
// 123.00, and 10 % of that is 12.30. With a percent of zero a stored 7.00 stays in the record but
// is not added, so the amount remains 123.00. Retention lowers the net and leaves the amount as it
// is.
TEST_P(TradeTotalsProfit, AddsTheProfitOfItsPercentOnlyWhenThePercentIsNotZero) {
  const ProfitCase& c = GetParam();
  ARINVBRecord inv{};
  inv.PRETAXAMOUNT = money("100.00");
  inv.FREIGHT = money("10.00");
  inv.MISCCHARGE = money("5.00");
  inv.RETENTION = money("15.00");
  inv.PROFIT = money(c.storedProfit);
  InvoiceWindowAmounts w;
  w.TOTALTAX = money("8.00");
  w.PERCENTPROFIT = money(c.percent);
  TradeTotals(inv, w);
  EXPECT_EQ(Decimal(inv.PROFIT), money(c.profit));
  EXPECT_EQ(Decimal(inv.AMOUNT), money(c.amount));
  EXPECT_EQ(Decimal(w.NETINVOICEAMOUNT), money(c.amount) - money("15.00"));
}

INSTANTIATE_TEST_SUITE_P(Cases, TradeTotalsProfit,
                         ::testing::Values(ProfitCase{"NoProfit", "0", "0", "0", "123.00"},
                                           ProfitCase{"TenPercent", "10", "0", "12.30", "135.30"},
                                           ProfitCase{"ProfitOfZeroPercentStaysOutOfTheTotal", "0", "7.00", "7.00",
                                                      "123.00"},
                                           ProfitCase{"HalfCentRoundsUp", "2.50", "0", "3.08", "126.08"}),  // 3.075
                         [](const auto& info) { return std::string(info.param.name); });

// The two directions use different bases. The rate works on the amount less tax, 2 % of 1000.00 =
// 20.00, but the way back divides by the whole 1080.00 and gives 1.85 %. Calling one after the
// other does not return the starting rate.
TEST(TotalsPanel, DiscountRateAndAmountAreWorkedOutFromEachOther) {
  ARINVBRecord inv{};
  inv.AMOUNT = money("1080.00");
  InvoiceWindowAmounts w;
  w.TOTALTAX = money("80.00");
  inv.DISCOUNTRATE = 2.0;
  DiscountFromRate(inv, w);
  EXPECT_EQ(Decimal(inv.DISCOUNT), money("20.00"));
  RateFromDiscount(inv);
  EXPECT_EQ(Decimal::fromDouble(inv.DISCOUNTRATE, 2), money("1.85")) << "of the whole amount: not the inverse";

  inv.AMOUNT = 0;
  // An amount of zero gives a rate of zero instead of a division by it.
  RateFromDiscount(inv);
  EXPECT_DOUBLE_EQ(inv.DISCOUNTRATE, 0.0);
}

// A retention worked out from a rate uses the subtotal, 10 % of 500.00, while a rate worked out
// from a typed retention uses the whole amount, 27.00 of 540.00 = 5 %. In both cases the net is
// the amount less the retention.
TEST(TotalsPanel, RetentionRateIsIgnoredOnADrawButATypedRetentionSetsRateAndNet) {
  ARINVBRecord inv{};
  inv.PRETAXAMOUNT = money("500.00");
  inv.AMOUNT = money("540.00");
  InvoiceWindowAmounts w;
  inv.RETENTIONRATE = 10.0;
  RetentionFromRate(inv, w);
  EXPECT_EQ(Decimal(inv.RETENTION), money("50.00")) << "a rate of the subtotal";
  EXPECT_EQ(Decimal(w.NETINVOICEAMOUNT), money("490.00"));

  // On a draw the rate of 20 % is passed over and the 50.00 stays. A typed retention still works,
  // as the lines after it show.
  inv.AIADRAW = 1;
  inv.RETENTIONRATE = 20.0;
  RetentionFromRate(inv, w);
  EXPECT_EQ(Decimal(inv.RETENTION), money("50.00"));

  inv.RETENTION = money("27.00");
  RateFromRetention(inv, w);
  EXPECT_DOUBLE_EQ(inv.RETENTIONRATE, 5.0) << "a rate of the whole amount";
  EXPECT_EQ(Decimal(w.NETINVOICEAMOUNT), money("513.00"));
}

// The earlier profit of 99.00 is not part of the base, or each call would mark up the last profit:
// 180.00 + 20.00 = 200.00, and 10 % gives 20.00.
TEST(TotalsPanel, ProfitAndItsPercentAreWorkedOutFromTheAmountBeforeProfit) {
  ARINVBRecord inv{};
  inv.PRETAXAMOUNT = money("180.00");
  inv.FREIGHT = money("20.00");
  inv.PROFIT = money("99.00");
  InvoiceWindowAmounts w;
  w.PERCENTPROFIT = money("10");
  ProfitFromPercent(inv, w);
  EXPECT_EQ(Decimal(inv.PROFIT), money("20.00"));
  EXPECT_EQ(Decimal(inv.AMOUNT), money("220.00"));
  EXPECT_EQ(Decimal(w.NETINVOICEAMOUNT), money("220.00"));

  inv.PROFIT = money("30.00");
  // 30.00 of the 200.00 before profit is 15 %, and the total follows as 230.00.
  PercentFromProfit(inv, w);
  EXPECT_EQ(Decimal(w.PERCENTPROFIT), money("15.00"));
  EXPECT_EQ(Decimal(inv.AMOUNT), money("230.00"));

  // A profit of 0 keeps the percent; the amount is then without profit.
  inv.PROFIT = 0;
  // The percent is left alone at a profit of 0, so window and record can disagree afterwards: 15 %
  // is shown and the amount has no profit in it.
  PercentFromProfit(inv, w);
  EXPECT_EQ(Decimal(w.PERCENTPROFIT), money("15.00"));
  EXPECT_EQ(Decimal(inv.AMOUNT), money("200.00"));

  // Nothing to mark up: no profit, no percent.
  ARINVBRecord empty{};
  // The window still holds 15 % from above, so these checks show that an empty base clears both
  // the stored 5.00 and the percent.
  empty.PROFIT = money("5.00");
  ProfitFromPercent(empty, w);
  EXPECT_EQ(Decimal(empty.PROFIT), money("0"));
  empty.PROFIT = money("5.00");
  PercentFromProfit(empty, w);
  EXPECT_EQ(Decimal(w.PERCENTPROFIT), money("0"));
}

// The letter picks which of the two is worked out: 'D' gives the discount and leaves the retention
// at 0, 'R' gives the retention. The discount is 10 % of 118.00 - 8.00 = 11.00, the retention 10 %
// of 100.00, and the net 118.00 - 10.00 = 108.00. The invoice has no code, so the window's 8 %
// sets the tax.
TEST(TotalsPanel, RefreshTakesTheDiscountOnTheTotalLessTaxAndTheRetentionOnTheSubtotal) {
  ARINVBRecord inv{};
  inv.PRETAXAMOUNT = money("100.00");
  inv.AMOUNT = money("118.00");
  inv.FREIGHT = money("10.00");
  inv.DISCOUNTRATE = 10.0;
  inv.RETENTIONRATE = 10.0;
  InvoiceWindowAmounts w;
  w.TAXABLE = money("100.00");
  w.TOTALTAXRATE = 8.0;
  w.TOTALTAX = money("8.00");
  RecomputeTradeAmounts(inv, w, 'D');
  EXPECT_EQ(Decimal(inv.DISCOUNT), money("11.00")) << "freight is discounted, tax is not";
  EXPECT_EQ(Decimal(inv.RETENTION), money("0"));
  RecomputeTradeAmounts(inv, w, 'R');
  EXPECT_EQ(Decimal(inv.RETENTION), money("10.00"));
  EXPECT_EQ(Decimal(w.NETINVOICEAMOUNT), money("108.00"));

  // The tax is worked out again from the taxable amount on each refresh, so the old 8.00 goes and
  // 100.00 + 10.00 of freight remains.
  w.TAXABLE = 0;
  RecomputeTradeAmounts(inv, w, 'R');
  EXPECT_EQ(Decimal(w.TOTALTAX), money("0"));
  EXPECT_EQ(Decimal(inv.AMOUNT), money("110.00"));
}

// The subtotal is cleared together with the taxes, so right after the switch the amount is the
// freight alone. A caller has to sum the lines again before the amount means anything.
TEST(TaxableSwitch, NotTaxableClearsCodeTaxesAndSubtotalAndTotalsAgain) {
  ARINVBRecord inv{};
  inv.TAXABLE = 1;
  inv.TaxCode = "TX-BEXA";
  inv.PRETAXAMOUNT = money("100.00");
  inv.TAX1 = money("6.25");
  inv.Tax3 = money("0.75");
  inv.FREIGHT = money("10.00");
  InvoiceWindowAmounts w;
  w.TAXABLE = money("100.00");
  w.TOTALTAX = money("8.00");
  w.TOTALTAXRATE = 8.0;
  MakeInvoiceNotTaxable(inv, w);
  EXPECT_EQ(inv.TAXABLE, 0);
  EXPECT_TRUE(inv.TaxCode.empty());
  EXPECT_EQ(Decimal(inv.TAX1) + inv.Tax3, money("0"));
  EXPECT_EQ(Decimal(w.TAXABLE) + w.TOTALTAX, money("0"));
  EXPECT_DOUBLE_EQ(w.TOTALTAXRATE, 0.0);
  EXPECT_EQ(Decimal(inv.AMOUNT), money("10.00")) << "the subtotal comes back with the next sum of the lines";
}

// ---- the lines ------------------------------------------------------------

struct Line {
  // Given per line so that a test can put lines of another invoice into the same file and show
  // that the sum leaves them out.
  ULONG invoice;
  const char* amount;
  BYTE taxable;
  BYTE text = 0;
};

class InvoiceLines : public TaxTables {
protected:
  // The lines are stored under this number, and the next number up is used for a line that must
  // not be counted.
  static constexpr ULONG invoice = 41;

  void SetUp() override {
    TaxTables::SetUp();
    openNew(ARDETB);
    // The invoice of the form's acceptance: 2 × 50.00 taxable, a text line,
    // 1 × 20.00 not taxable; another invoice's line, and a line of code 3.
    addLines({{invoice, "100.00", 1}, {invoice, "0", 0, 1}, {invoice, "20.00", 0}, {invoice + 1, "500.00", 1}});
    // Closed again, as the sums are asked for with the file closed. A test that adds more lines
    // opens it itself.
    CLOSE(ARDETB);
  }

  // ARDETB must be open here. ASSERT_EQ leaves the function by a plain return, which is why this
  // returns nothing.
  static void addLines(const std::vector<Line>& lines) {
    for (const Line& line : lines) {
      CLEAR(ARDETB);
      // The count of records plus one gives each new line the next free key, also when a test adds
      // lines after the set-up; this holds as long as no line is deleted.
      ARDB.DETAILID = static_cast<ULONG>(RECORDS(ARDETB) + 1);
      ARDB.INVOICEID = line.invoice;
      ARDB.SEQUENCENO = ARDB.DETAILID;
      ARDB.AMOUNT = money(line.amount);
      // Kept 9.00 apart from the amount, so a subtotal taken from the wrong field would show up as
      // a wrong sum.
      ARDB.TOTALAMOUNT = money(line.amount) + money("9.00");
      ARDB.TAXABLE = line.taxable;
      ARDB.TEXTFLAG = line.text;
      ADD(ARDETB);
      ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    }
  }

  struct Stored {
    BYTE taxable;
    Decimal total;
  };
  static std::vector<Stored> storedLines() {
    std::vector<Stored> lines;
    OPEN(ARDETB);
    for (ULONG id = 1; id <= 5; ++id) {
      CLEAR(ARDETB);
      ARDB.DETAILID = id;
      GET(ARDETB, ARDB.KEYDETAILID);
      if (ERRORCODE() == 0) lines.push_back({ARDB.TAXABLE, ARDB.TOTALAMOUNT});
    }
    CLOSE(ARDETB);
    return lines;
  }
};

// The lines give 100.00 + 0 + 20.00 = 120.00, of which 100.00 is taxable; the other invoice's
// 500.00 stays out. With 10.00 of freight and 8 % of the taxable part the amount is 138.00, so the
// line that is not taxable counts in the total but not in the tax.
TEST_F(InvoiceLines, TheAcceptanceInvoiceAddsUpWithAndWithoutItsTaxCode) {
  InvoiceLineSums sums = SumInvoiceLines(invoice);
  EXPECT_EQ(sums.subtotal, money("120.00"));
  EXPECT_EQ(sums.taxable, money("100.00"));

  ARINVBRecord inv{};
  inv.TAXABLE = 1;
  inv.TaxCode = "TX-BEXA";
  inv.PRETAXAMOUNT = sums.subtotal;
  inv.FREIGHT = money("10.00");
  InvoiceWindowAmounts w;
  w.TAXABLE = sums.taxable;
  TaxByCode(inv, w, InvoiceForm::Trade);
  RecomputeTradeAmounts(inv, w, 'D');
  EXPECT_EQ(Decimal(inv.PRETAXAMOUNT), money("120.00"));
  EXPECT_EQ(Decimal(inv.TAX1), money("6.25"));
  EXPECT_EQ(Decimal(inv.Tax2), money("1.00"));
  EXPECT_EQ(Decimal(inv.Tax3), money("0.75"));
  EXPECT_EQ(Decimal(inv.AMOUNT), money("138.00"));

  inv.TaxCode = "";
  // The blank code has to go through TaxByCode before the refresh, since that sets the window's
  // rate to 0; then just 120.00 + 10.00 is left.
  TaxByCode(inv, w, InvoiceForm::Trade);
  RecomputeTradeAmounts(inv, w, 'D');
  EXPECT_EQ(Decimal(inv.TAX1) + inv.Tax2 + inv.Tax3 + inv.Tax4 + inv.Tax5, money("0"));
  EXPECT_EQ(Decimal(inv.AMOUNT), money("130.00"));
}

// Both new lines raise the subtotal, 120.00 + 7.50 + 2.50 = 130.00, but the mark 2 is not counted
// here, so the taxable amount gains 7.50 alone.
TEST_F(InvoiceLines, LinesOfTaxableCodeThreeCountAsTaxable) {
  OPEN(ARDETB);
  addLines({{invoice, "7.50", 3}, {invoice, "2.50", 2}});
  CLOSE(ARDETB);
  InvoiceLineSums sums = SumInvoiceLines(invoice);
  EXPECT_EQ(sums.subtotal, money("130.00"));
  EXPECT_EQ(sums.taxable, money("107.50"));
}

TEST(InvoiceLineTaxable, NotTaxableUnmarksMarkedLinesAndTaxableMarksUnmarkedOnes) {
  struct Case {
    bool taxable;      // the switch
    BYTE before;       // the line's mark
    // The return value, telling whether the line was altered at all.
    bool changed;
    BYTE after;
    const char* total;  // of a line of 100.00 with 9.00 of tax
  };
  // The switch moves lines between 1 and 0 and leaves a mark of 3 alone in both directions.
  // Unmarking also brings the total down to the amount. Marking leaves the total as it stands, so
  // a line that was unmarked and is marked again does not get its tax back by the switch.
  const Case cases[] = {
      {false, 1, true, 0, "100.00"},  // the total of an unmarked line is its amount
      {false, 0, false, 0, "109.00"},
      {false, 3, false, 3, "109.00"},
      {true, 0, true, 1, "109.00"},
      {true, 1, false, 1, "109.00"},
      {true, 3, false, 3, "109.00"},
  };
  for (const Case& c : cases) {
    ARDETBRecord line{};
    line.AMOUNT = money("100.00");
    line.TOTALAMOUNT = money("109.00");
    line.TAXABLE = c.before;
    EXPECT_EQ(SwitchLineTaxable(line, c.taxable), c.changed) << c.taxable << " " << int(c.before);
    EXPECT_EQ(line.TAXABLE, c.after) << c.taxable << " " << int(c.before);
    EXPECT_EQ(Decimal(line.TOTALAMOUNT), money(c.total)) << c.taxable << " " << int(c.before);
  }
}

TEST(TaxableMarks, TheTwoRulesDifferOnlyForALineMarkedTwo) {
  struct Case {
    BYTE mark;
    bool oneOrThree, anyButZero;
  };
  // The rules agree on 0, 1 and 3, while 2 and 4 count under AnyButZero alone. Which rule a sum
  // uses therefore changes the tax of an invoice that has such lines.
  const Case cases[] = {{0, false, false}, {1, true, true}, {2, false, true}, {3, true, true}, {4, false, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(MarkCountsTaxable(c.mark, TaxableMarks::OneOrThree), c.oneOrThree) << int(c.mark);
    EXPECT_EQ(MarkCountsTaxable(c.mark, TaxableMarks::AnyButZero), c.anyButZero) << int(c.mark);
  }
}

TEST(TaxableMarks, EveryLineAddsToTheSubtotalAndOnlyItsCountedMarksToTheTaxableAmount) {
  // Lines of 100.00 (1), 7.50 (3), 2.50 (2), 20.00 (0), -5.00 (1).
  const std::pair<const char*, BYTE> lines[] = {{"100.00", 1}, {"7.50", 3}, {"2.50", 2}, {"20.00", 0}, {"-5.00", 1}};
  // The same lines go through both rules side by side. The subtotal ignores the mark and is 125.00
  // twice. The taxable amounts are 100.00 + 7.50 - 5.00 = 102.50 and, with the line marked 2,
  // 105.00. A negative line lowers both sums.
  InvoiceLineSums oneOrThree, anyButZero;
  for (const auto& [amount, mark] : lines) {
    ARDETBRecord line{};
    line.AMOUNT = money(amount);
    line.TAXABLE = mark;
    AddLineToSums(oneOrThree, line, TaxableMarks::OneOrThree);
    AddLineToSums(anyButZero, line, TaxableMarks::AnyButZero);
  }
  EXPECT_EQ(oneOrThree.subtotal, money("125.00"));
  EXPECT_EQ(oneOrThree.taxable, money("102.50"));
  EXPECT_EQ(anyButZero.subtotal, money("125.00"));
  EXPECT_EQ(anyButZero.taxable, money("105.00"));
}

// The old total of 1.00 is there to be overwritten: the total is built anew from amount and tax. A
// mark of 0 clears the line's tax as well, so marking the line again later starts without it. A
// mark of 2 counts as taxable here.
TEST(LineTotal, ATaxableLineAddsItsTaxAndALineNotTaxableLosesIt) {
  struct Case {
    BYTE mark;
    const char* tax;  // after, of a line of 100.00 that had 9.00
    const char* total;
  };
  const Case cases[] = {{0, "0.00", "100.00"}, {1, "9.00", "109.00"}, {2, "9.00", "109.00"}, {3, "9.00", "109.00"}};
  for (const Case& c : cases) {
    ARDETBRecord line{};
    line.AMOUNT = money("100.00");
    line.TaxAmount = money("9.00");
    line.TOTALAMOUNT = money("1.00");
    line.TAXABLE = c.mark;
    SetLineTotal(line);
    EXPECT_EQ(Decimal(line.TaxAmount), money(c.tax)) << int(c.mark);
    EXPECT_EQ(Decimal(line.TOTALAMOUNT), money(c.total)) << int(c.mark);
  }
}

TEST(LineTotal, AGroupSubtotalAddsTheLinesTotalAmounts) {
  Decimal group;
  for (const char* total : {"109.00", "20.00", "-4.50"}) {
    ARDETBRecord line{};
    // An amount unlike the total shows which field is summed: 109.00 + 20.00 - 4.50 = 124.50,
    // where the amounts would give 3.00.
    line.AMOUNT = money("1.00");
    line.TOTALAMOUNT = money(total);
    AddLineToGroupSubtotal(group, line);
  }
  EXPECT_EQ(group, money("124.50"));
}

// The base is the amount less the profit: 130.00 - 10.00 = 120.00, and 10.00 of that is 8.33 %. If
// the profit is the whole amount the base is 0 and so is the percent. A loss works the same way,
// 90.00 + 10.00 = 100.00, giving -10 %.
TEST(ProfitPercentOnOpening, IsTheProfitOfTheAmountBeforeItToTwoPlaces) {
  struct Case {
    const char* amount;
    const char* profit;
    const char* percent;
  };
  const Case cases[] = {
      {"110.00", "10.00", "10.00"},
      {"130.00", "10.00", "8.33"},   // 10 of 120 is 8.333...
      {"10.00", "10.00", "0.00"},    // nothing before the profit
      {"100.00", "0.00", "0.00"},
      {"90.00", "-10.00", "-10.00"},
  };
  for (const Case& c : cases) {
    ARINVBRecord inv{};
    inv.AMOUNT = money(c.amount);
    inv.PROFIT = money(c.profit);
    EXPECT_EQ(ProfitPercentOnOpening(inv), money(c.percent)) << c.amount << " " << c.profit;
  }
}

// The rate is a double and is not cut to two places, as the third of 33.33... shows. A base of
// zero gives 0 even when there is tax.
TEST(TaxRateOf, IsTheTaxInPercentOfItsBaseAndZeroOnABaseOfZero) {
  EXPECT_DOUBLE_EQ(TaxRateOf(money("8.00"), money("100.00")), 8.0);
  EXPECT_DOUBLE_EQ(TaxRateOf(money("1.00"), money("3.00")), 33.333333333333333);
  EXPECT_DOUBLE_EQ(TaxRateOf(money("5.00"), money("0.00")), 0.0);
}

// The text line is marked taxable and holds 10.00, and still adds nothing: the text flag is looked
// at before the mark. Marks 1 and 2 both count, as under AnyButZero, so a merge can take in lines
// that the OneOrThree rule leaves out.
TEST(InvoiceMerging, TextLinesAddNothingAndMarkedLinesAddTheirAmountToTheTaxableAmount) {
  struct Case {
    bool text;
    BYTE mark;
    const char* pretax;   // of a kept invoice at 50.00 after a line of 10.00
    const char* taxable;  // of a merge at 5.00
  };
  const Case cases[] = {
      {false, 0, "60.00", "5.00"}, {false, 1, "60.00", "15.00"}, {false, 2, "60.00", "15.00"},
      {true, 1, "50.00", "5.00"},
  };
  for (const Case& c : cases) {
    ARINVBRecord kept{};
    kept.PRETAXAMOUNT = money("50.00");
    Decimal taxable = money("5.00");
    ARDETBRecord line{};
    line.AMOUNT = money("10.00");
    line.TAXABLE = c.mark;
    line.TEXTFLAG = c.text;
    AddMergedLine(kept, taxable, line);
    EXPECT_EQ(Decimal(kept.PRETAXAMOUNT), money(c.pretax)) << c.text << " " << int(c.mark);
    EXPECT_EQ(taxable, money(c.taxable)) << c.text << " " << int(c.mark);
    // MergedLineTaxable gives the line's taxable share by itself, and it must equal what
    // AddMergedLine put on top of the 5.00.
    EXPECT_EQ(MergedLineTaxable(line), money(c.taxable) - money("5.00")) << c.text << " " << int(c.mark);
  }
}

// Freight, other charges, retention and discount add up with their signs, so 1.00 and -1.00 cancel
// out. The absorbed 7.00 of tax is not taken over, and the kept invoice's 3.00 stays until the tax
// is worked out on the merged lines.
TEST(InvoiceMerging, TheAbsorbedInvoicesChargesAddToTheKeptOnes) {
  ARINVBRecord kept{}, absorbed{};
  kept.FREIGHT = money("10.00");
  kept.MISCCHARGE = money("1.00");
  kept.RETENTION = money("5.00");
  kept.DISCOUNT = money("2.00");
  kept.TAX1 = money("3.00");
  absorbed.FREIGHT = money("4.50");
  absorbed.MISCCHARGE = money("-1.00");
  absorbed.RETENTION = money("0.50");
  absorbed.DISCOUNT = money("0.25");
  absorbed.TAX1 = money("7.00");
  AddMergedCharges(kept, absorbed);
  EXPECT_EQ(Decimal(kept.FREIGHT), money("14.50"));
  EXPECT_EQ(Decimal(kept.MISCCHARGE), money("0.00"));
  EXPECT_EQ(Decimal(kept.RETENTION), money("5.50"));
  EXPECT_EQ(Decimal(kept.DISCOUNT), money("2.25"));
  EXPECT_EQ(Decimal(kept.TAX1), money("3.00"));  // the taxes are worked out again from the code
}

// The GST has a field of its own beside the five taxes and is easily left out of a sum: the five
// make 8.75, and with 5.00 of GST the sales tax is 13.75.
TEST(EnteredInvoiceSalesTax, IsTheFiveTaxesAndTheGST) {
  ARINVBRecord inv{};
  inv.TAX1 = money("6.25");
  inv.Tax2 = money("1.00");
  inv.Tax3 = money("0.75");
  inv.Tax4 = money("0.50");
  inv.Tax5 = money("0.25");
  inv.GST = money("5.00");
  EXPECT_EQ(EnteredInvoiceSalesTax(inv), money("13.75"));
}

}  // namespace
}  // namespace kv::testing
