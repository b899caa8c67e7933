// The conversion of an order to an invoice, killed at every write and
// commit (tests/support/KillPoints.h): it holds all or nothing, and run
// again after the kill ends as it would have.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "tests/support/InProcessDump.h"
#include "tests/support/KillPoints.h"

namespace kv {
namespace {

using testsupport::MoneyFlow;

// The conversion's invoice: the newest of batch 1.
std::string convertedInvoice(const std::filesystem::path& data) {
  testsupport::ProgramRun invoices =
      testsupport::DumpInProcess({"ARINVB", "--data", data.string(), "--where", "BatchNo = '1'"});
  std::istringstream rows(invoices.out);
  std::string row;
  std::getline(rows, row);
  unsigned long newest = 0;
  while (std::getline(rows, row)) newest = std::max(newest, std::stoul(row.substr(0, row.find('\t'))));
  return std::to_string(newest);
}

// The demo's order SO-1002 of customer 1 converted into an invoice of
// batch 1, saved from the invoice form.
MoneyFlow orderConversion() {
  MoneyFlow flow;
  flow.name = "order conversion";
  flow.today = "2026-03-16";
  flow.run = {"ConvertToInvoice",
              "fetch ORHEADER KEYORDERID \"2\"\nwindow \"Converting a Sales Order to an Invoice\"\n"
              "select ?MOD:BATCHID 1\npress ?PROCEED\nexpect message \"has not been filled\"\nanswer \"&Yes\"\n"
              "window \"Trade Invoice\"\npress ?OK\nexpect closed 1\n"};
  flow.restart = {{"BrowseARBatch", "close\n"}};
  flow.files = {"ARINVB", "ARDETB", "ORHEADER", "ORDETAIL", "ORASHD", "SYSTEMS", "INITEM", "INMASTER"};
  // The invoice, its lines, the order's marks and the company's next
  // number are written in one transaction before the invoice form opens
  // on them, and what the lines commit stays committed while it is open:
  // a kill with the form open leaves the order billed by a whole invoice
  // that the form had not yet saved. The clerk finishes the work by
  // opening that invoice from the batch and saving it.
  flow.between = [](const testsupport::CompanyFiles& state, const testsupport::CompanyFiles&,
                    const testsupport::CompanyFiles& after) {
    for (const char* label : {"ORHEADER", "ORDETAIL", "ORASHD", "SYSTEMS", "INITEM", "INMASTER"}) {
      if (state.at(label) != after.at(label)) return std::string(label) + " is not as the conversion leaves it";
    }
    if (state.at("ARINVB").size() != after.at("ARINVB").size() ||
        state.at("ARDETB").size() != after.at("ARDETB").size())
      return std::string("the order is marked billed without its whole invoice");
    return std::string();
  };
  flow.rerun = testsupport::FlowStep{"UpdateARInv", "", 2, "ADM", [](const std::filesystem::path& data) {
                                       return "fetch ARBATCH KEYBATCHID \"1\"\nfetch ARINVB KEYINVOICEID \"" +
                                              convertedInvoice(data) + "\"\npress ?OK\nexpect closed 1\n";
                                     }};
  return flow;
}

TEST(OrderFlowsKill, EveryKillPointOfAnOrdersConversionHoldsAllOrNothingAndARerunEndsAsTheRun) {
  testsupport::ExpectEveryKillPointHolds(orderConversion());
}

}  // namespace
}  // namespace kv
