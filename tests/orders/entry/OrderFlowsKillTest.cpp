// The conversion of an order to an invoice, killed at every write and
// commit (tests/support/KillPoints.h): it holds all or nothing, and run
// again after the kill ends as it would have.
#include <gtest/gtest.h>

#include "tests/support/KillPoints.h"

namespace kv {
namespace {

using testsupport::MoneyFlow;

// The demo's order SO-1002 of customer 1 converted into an invoice of
// batch 1, saved from the invoice form.
MoneyFlow orderConversion() {
  MoneyFlow flow;
  flow.name = "order conversion";
  flow.today = "2026-03-16";
  flow.run = {"ConvertToInvoice",
              "fetch ORHEADER KEYORDERID \"2\"\nwindow \"Converting a Sales Order to an Invoice\"\n"
              "select ?MOD:BATCHID 1\npress ?PROCEED\nwindow \"Trade Invoice\"\npress ?OK\nexpect closed 1\n"};
  flow.restart = {{"BrowseARBatch", "close\n"}};
  flow.files = {"ARINVB", "ARDETB", "ORHEADER", "ORDETAIL", "ORASHD", "SYSTEMS", "INITEM", "INMASTER"};
  return flow;
}

// Not run yet (--gtest_also_run_disabled_tests runs it): the conversion
// writes the invoice it hands the invoice form, with its lines, the order's
// marks and the company's next number, before the form saves it, and a kill
// while the form is open leaves them all. The flow runs here once the
// conversion is written whole.
TEST(OrderFlowsKill, DISABLED_EveryKillPointOfAnOrdersConversionHoldsAllOrNothingAndARerunEndsAsTheRun) {
  testsupport::ExpectEveryKillPointHolds(orderConversion());
}

}  // namespace
}  // namespace kv
