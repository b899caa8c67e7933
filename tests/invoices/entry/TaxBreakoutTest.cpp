// The tax breakdown of an invoice: which taxes give rows, how the state row
// is named, where each local item's text and rate come from, that an invoice
// without tax opens no window, and the window showing the rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "invoices/entry/TaxBreakout.h"
#include "platform/data/FaultInjection.h"
#include "platform/data/FileErrors.h"
#include "platform/dictionary/ARTCODE.h"
#include "platform/dictionary/ARTITEM.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/WriteFailures.h"
#include "platform/ui/ProcedureRun.h"
#include "platform/ui/Script.h"
#include "platform/ui/ScriptContext.h"
#include "platform/ui/ScriptedDriver.h"
#include "platform/ui/TraceRecord.h"
#include "platform/ui/UiSession.h"
#include "tests/platform/data/DataFixture.h"
#include "tests/support/Money.h"

namespace kv::testing {
namespace {

using testsupport::money;

// Builds invoice records in memory, has them turned into the rows of the shared TaxBreakdownQ, and
// checks those rows. The fixture first writes the tax codes, local items and company rate that the
// rows draw on. Most tests call FillTaxBreakdown and read the queue back through breakdownRows;
// the window tests go through show, which runs ShowTaxBreakdown under a script and returns the
// run's result with the windows recorded.
struct Row {
  std::string type;
  double rate;
  std::string amount;
  // Rates are compared as exact doubles, without a tolerance.
  friend bool operator==(const Row&, const Row&) = default;
};

// GoogleTest finds this by the argument's namespace and uses it to print rows in a failed
// comparison.
void PrintTo(const Row& r, std::ostream* os) { *os << "{" << r.type << ", " << r.rate << ", " << r.amount << "}"; }

std::vector<Row> breakdownRows() {
  std::vector<Row> rows;
  // Queue rows count from 1, so the last index is Records() itself; an empty queue gives an empty
  // vector.
  for (long i = 1; i <= TaxBreakdownQ.Records(); ++i) {
    const TaxBreakdownRow& row = TaxBreakdownQ.row(static_cast<std::size_t>(i));
    rows.push_back({row.Type.str(), row.Rate, Decimal(row.Amount).toString()});
  }
  return rows;
}

class UiRecorder : public UiObserver {
public:
  void shown(const TraceRecord& record) override { records.push_back(record); }
  std::vector<TraceRecord> records;
};

// The tax set-up: codes of Texas, Quebec and of a state not in the name
// table, local items with and without a description; the company's GST 5 %.
class TaxBreakdown : public DataTest {
protected:
  void SetUp() override {
    DataTest::SetUp();
    openNew(ARTCODE, ARTITEM, SYSTEMS);
    // The four locals fill LOCAL1 to LOCAL4, which pair with the invoice's Tax2 to Tax5. NODESC
    // has an item with an empty description and MISSING has no item at all; both rows show the ID
    // instead.
    code("TX-BEXA", "Bexar County", "TX", {"SACITY", "SATRANS", "NODESC", "MISSING"});
    code("QC-GST", "Quebec sales", "QC", {});
    code("ZZ-X", "Elsewhere", "ZZ", {});
    item("SACITY", "City of San Antonio", 1.0);
    item("SATRANS", "Transit", 0.75);
    item("NODESC", "", 0.5);
    CLEAR(SYSTEMS);
    SYS.VATRate = 5.0;
    ADD(SYSTEMS);
    for (File* f : {&ARTCODE, &ARTITEM, &SYSTEMS}) CLOSE(*f);
  }

  static void code(const char* id, const char* description, const char* state, std::vector<const char*> locals) {
    // Clearing first keeps the previous code's locals out of this record: QC-GST, added after
    // TX-BEXA, sets none of its own.
    CLEAR(ARTCODE);
    ART.TAXCODE = id;
    ART.DESCRIPTION = description;
    ART.STATEID = state;
    STRING<8>* slots[] = {&ART.LOCAL1, &ART.LOCAL2, &ART.LOCAL3, &ART.LOCAL4};
    // There are four slots, so locals must hold at most four IDs.
    for (std::size_t i = 0; i < locals.size(); ++i) *slots[i] = locals[i];
    ADD(ARTCODE);
  }

  static void item(const char* id, const char* description, double rate) {
    CLEAR(ARTITEM);
    ARTI.LOCALID = id;
    ARTI.DESCRIPTION = description;
    ARTI.RATE = rate;
    ADD(ARTITEM);
  }

  static ARINVBRecord invoice(const char* code) {
    // Taxes and rates start at zero, so a test sets just the ones it wants rows for.
    ARINVBRecord inv{};
    inv.TaxCode = code;
    return inv;
  }

  // ShowTaxBreakdown run on a thread of its own under a script, as
  // `korvane run` runs a procedure.
  struct Shown {
    ProcedureRunResult result;
    // What ShowTaxBreakdown returned; it stays false if the procedure ends without returning.
    bool opened = false;
    std::vector<std::string> windows;
  };
  static Shown show(const ARINVBRecord& inv, const std::string& script) {
    Shown shown;
    ProcedureInfo procedure{"TaxBreakdownOfInvoice", ProcedureKind::Internal,
                            [&] { shown.opened = ShowTaxBreakdown(inv); }};
    Script parsed = ParseScript(script);
    ScriptedDriver driver(parsed, ReadNamedValue);
    UiSession session(driver);
    UiRecorder recorder;
    // The recorder must be attached before the run, or the opening of the window would be missed.
    session.addObserver(recorder);
    shown.result = RunProcedureOnThread(procedure, 0, session, &parsed, &driver);
    for (const TraceRecord& r : recorder.records) {
      if (r.kind == "window") shown.windows.push_back(r.toJson());
    }
    return shown;
  }
};

TEST_F(TaxBreakdown, OneLocalTaxWithoutStateTaxIsOneRow) {
  ARINVBRecord inv = invoice("TX-BEXA");
  // Tax2 belongs to the code's first local, and the text joins the code's description to the
  // item's. TAX1 is zero, so there is no state row.
  inv.Tax2 = money("1.00");
  inv.TaxRate2 = 1.0;
  FillTaxBreakdown(inv);
  EXPECT_EQ(breakdownRows(), (std::vector<Row>{{"Bexar County - City of San Antonio", 1.0, "1.00"}}));
}

TEST_F(TaxBreakdown, StateAndEveryLocalItemWithItsTextAndRate) {
  ARINVBRecord inv = invoice("TX-BEXA");
  inv.TAX1 = money("6.25");
  inv.TAXRATE1 = 6.25;
  inv.Tax2 = money("1.00");
  inv.TaxRate2 = 1.1;  // the invoice's own rate, not the item's present one
  inv.Tax3 = money("0.75");
  inv.TaxRate3 = 0.75;
  // Tax4 has no rate on the invoice, so the item's 0.5 is shown. Tax5 has neither a rate nor an
  // item and shows 0.0; its negative amount still makes a row.
  inv.Tax4 = money("0.50");
  inv.Tax5 = money("-0.20");
  FillTaxBreakdown(inv);
  EXPECT_EQ(breakdownRows(), (std::vector<Row>{{"Texas State Sales Tax", 6.25, "6.25"},
                                               {"Bexar County - City of San Antonio", 1.1, "1.00"},
                                               {"Bexar County - Transit", 0.75, "0.75"},
                                               {"Bexar County - NODESC", 0.5, "0.50"},
                                               {"Bexar County - MISSING", 0.0, "-0.20"}}));
}

TEST_F(TaxBreakdown, QuebecShowsTheGSTAtTheCompanysRateAndItsNameAsAState) {
  ARINVBRecord inv = invoice("QC-GST");
  // No GST rate is set on the invoice: the 5.0 expected below comes from the SYSTEMS record.
  inv.GST = money("5.00");
  inv.TAX1 = money("10.47");
  inv.TAXRATE1 = 9.975;
  FillTaxBreakdown(inv);
  EXPECT_EQ(breakdownRows(), (std::vector<Row>{{"Goods & Service Tax (GST)", 5.0, "5.00"},
                                               {"Quebec State Sales Tax", 9.975, "10.47"}}));
}

// A company rate that cannot be read is told, once, and the GST is shown
// without a rate rather than at 0 %; the run ends in failure.
TEST_F(TaxBreakdown, ACompanysRateThatCannotBeReadIsToldAndTheGSTShownWithoutARate) {
  ARINVBRecord inv = invoice("QC-GST");
  inv.GST = money("5.00");
  inv.TAX1 = money("10.47");
  inv.TAXRATE1 = 9.975;
  // The count runs on across tests, so only its growth during this run is compared.
  const std::size_t failuresBefore = WriteFailureCount();
  FailNext(SYSTEMS, FileOperation::Read, ErrorCode::DriverError, "10", "disk I/O error");
  // The two tabs together in the expected GST row are an empty rate column; a rate of zero would
  // put text between them. The state row is still listed, which makes two rows.
  Shown shown = show(inv, R"(
expect message "Reading Systems|The company's GST rate could not be read: it is not shown."
answer 1
window "Tax Breakdown"
expect rows ?TAXLIST 2
expect row ?TAXLIST 1 "Goods & Service Tax (GST)		5.00"
press ?OK
)");
  ClearFaults();
  EXPECT_NE(shown.result.status, 0) << "the run ends in failure";
  EXPECT_NE(shown.result.failure.find("Reading Systems"), std::string::npos) << shown.result.failure;
  EXPECT_TRUE(shown.opened);
  EXPECT_EQ(WriteFailureCount(), failuresBefore + 1) << "told once";
}

TEST_F(TaxBreakdown, AStateNotInTheNameTableShowsItsCode) {
  ARINVBRecord inv = invoice("ZZ-X");
  inv.TAX1 = money("3.00");
  inv.TAXRATE1 = 3.0;
  FillTaxBreakdown(inv);
  EXPECT_EQ(breakdownRows(), (std::vector<Row>{{"ZZ State Sales Tax", 3.0, "3.00"}}));
}

TEST_F(TaxBreakdown, AnInvoiceWithoutTaxOpensNoWindowAndEmptiesTheList) {
  ARINVBRecord taxed = invoice("ZZ-X");
  taxed.TAX1 = money("3.00");
  FillTaxBreakdown(taxed);
  // The list must hold a row here, or finding it empty at the end would prove nothing.
  ASSERT_EQ(TaxBreakdownQ.Records(), 1);

  Shown shown = show(invoice("TX-BEXA"), "");
  EXPECT_EQ(shown.result.status, 0) << shown.result.failure;
  EXPECT_FALSE(shown.opened);
  EXPECT_TRUE(shown.windows.empty());
  FillTaxBreakdown(invoice("TX-BEXA"));
  EXPECT_EQ(TaxBreakdownQ.Records(), 0);
}

TEST_F(TaxBreakdown, TheWindowShowsTheRowsAndOKClosesIt) {
  ARINVBRecord inv = invoice("TX-BEXA");
  inv.TAX1 = money("6.25");
  inv.TAXRATE1 = 6.25;
  // Tax2 stays zero and gives no row, yet Tax3 still pairs with LOCAL2: the second row shown is
  // Transit, not the code's first local.
  inv.Tax3 = money("0.75");
  inv.TaxRate3 = 0.75;
  Shown shown = show(inv, R"(
window "Tax Breakdown"
expect rows ?TAXLIST 2
expect row ?TAXLIST 1 "Texas State Sales Tax	6.25%	6.25"
expect row ?TAXLIST 2 "Bexar County - Transit	0.75%	0.75"
press ?OK
)");
  EXPECT_EQ(shown.result.status, 0) << shown.result.failure;
  EXPECT_TRUE(shown.opened);
  EXPECT_EQ(shown.result.response, 1);
  ASSERT_EQ(shown.windows.size(), 1u);
  EXPECT_NE(shown.windows[0].find("\"title\":\"Tax Breakdown\""), std::string::npos) << shown.windows[0];
}

}  // namespace
}  // namespace kv::testing
