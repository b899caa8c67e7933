// The register's flows, killed at every write and commit
// (tests/support/KillPoints.h), held to all or nothing and a rerun that
// ends as the run. A flow plugs in as a row of the table below.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "tests/support/InProcessDump.h"
#include "tests/support/KillPoints.h"

namespace kv {
namespace {

using testsupport::FlowStep;
using testsupport::MoneyFlow;

// What the cashier does when the program has started again: the register
// transactions list, opened and closed.
const FlowStep openRegisterList{"BrowseCSBatch", "close\n"};

// The sales of the will-call counter that a program killed in the sale
// screen left open on it with lines: the counter's start keeps each as a
// suspended sale and says so.
bool holdsAnUnfinishedSale(const std::filesystem::path& data) {
  testsupport::ProgramRun open = testsupport::DumpInProcess(
      {"CSHEADB", "--data", data.string(), "--where", "BATCHID = 2 AND Suspended = 2"});
  std::istringstream rows(open.out);
  std::string row;
  std::getline(rows, row);
  while (std::getline(rows, row)) {
    const std::string sale = row.substr(0, row.find('\t'));
    testsupport::ProgramRun lines =
        testsupport::DumpInProcess({"CSDETB", "--data", data.string(), "--where", "HeaderID = " + sale});
    if (std::count(lines.out.begin(), lines.out.end(), '\n') > 1) return true;
  }
  return false;
}

// What the cashier does when the program has started again: the sale
// screen of the will-call counter opened, and closed with no sale rung up,
// after the message about a sale kept when there was one.
const FlowStep openWillCallCounter{
    "UpdateCSHeader", "", 1, "ADM", [](const std::filesystem::path& data) {
      std::string script = "fetch CSBATCH KEYBATCHID \"2\"\n";
      if (holdsAnUnfinishedSale(data))
        script += "expect message \"was kept as a suspended sale\"\nanswer 1\n";
      return script + "close\n";
    }};

// A filter scanned at the will-call counter and the sale suspended, the
// filter committed where it is sold from.
MoneyFlow registerSale() {
  MoneyFlow flow;
  flow.name = "register sale";
  flow.run = {"UpdateCSHeader",
              "fetch CSBATCH KEYBATCHID \"2\"\ntype ?LOC:EnteredCode \"filter-2020\"\npress ?Suspend\n"
              "expect message \"Are you sure you want to suspend this sale?\"\nanswer \"Yes\"\nclose\n"
              "expect closed 1\n",
              1};
  flow.restart = {openWillCallCounter};
  flow.files = {"CSHEADB", "CSDETB", "INITEM", "INMASTER", "CSBATCH"};
  return flow;
}

// The front counter's first finished sale voided, the customer refunded.
MoneyFlow registerVoid() {
  MoneyFlow flow;
  flow.name = "register void";
  flow.run = {"VoidSale",
              "fetch CSBATCH KEYBATCHID \"1\"\nwindow \"Select a Sale to Void\"\nselect ?BROWSE:1 1\npress ?Void\n"
              "expect message \"Are you sure you want to void the highlighted sale?\"\nanswer \"Yes\"\n"
              "expect message \"Has the customer been properly refunded?\"\nanswer 1\npress ?Cancel\n"};
  flow.restart = {openRegisterList};
  flow.files = {"CSHEADB", "CSDETB", "INITEM", "INMASTER", "CSAUTHB"};
  return flow;
}

// The front counter's two finished sales (45.00 and 90.00) and its pay-in
// posted from the register transactions list.
MoneyFlow registerPosting() {
  MoneyFlow flow;
  flow.name = "register posting";
  flow.today = "2026-03-16";
  flow.run = {"BrowseCSBatch",
              "window \"Cash Register Transactions\"\nselect ?REGISTERLIST 1\npress ?TAG\npress ?POST\n"
              "expect field ?LOC:POSTINGRESULT \"Posted 2 sales totalling 135.00.\"\npress ?CLOSE\nexpect closed 1\n"};
  flow.restart = {openRegisterList};
  flow.files = {"CSBATCH", "CSHEADB", "CSDETB", "CSAUTHB", "CSHEADER", "CSDETAIL", "CSAUTH", "INITEM", "INMASTER"};
  // A tagged register's in-use mark is its tagging user's: it asks only
  // another user who is signed on, which the user of a killed program no
  // longer is.
  flow.ignored = {"CSBATCH:INUSE"};
  return flow;
}

// The sales of the will-call counter kept as suspended ones that `before`
// did not have.
std::size_t suspendedSalesAdded(const testsupport::CompanyFiles& state, const testsupport::CompanyFiles& before) {
  const std::vector<std::string>& sales = state.at("CSHEADB");
  const std::vector<std::string>& earlier = before.at("CSHEADB");
  std::size_t added = 0;
  for (std::size_t i = 1; i < sales.size(); ++i) {
    if (std::find(earlier.begin(), earlier.end(), sales[i]) == earlier.end()) ++added;
  }
  return added;
}

// What the cashier does to go on with a sale a kill left kept as a
// suspended one: it is recalled, the customer entered again, and put on
// account from its total.
const std::string putOnAccount =
    "select ?LOC:CustomerType 2\ntype ?LOC:EnteredCustomer \"4\"\npress ?Total\nwindow \"Sale Total\"\n"
    "press ?OnAccount\nwindow \"Changing a Trade Invoice\"\npress ?OK\nwindow \"Adding a Cash Register Sale\"\n"
    "close\nexpect closed 2\n";

// A filter (8.50) rung up for customer 4 at the will-call counter and the
// sale put on account from its total: the invoice made of it is saved in
// the invoice form, and the counter starts a new sale.
MoneyFlow saleOnAccount() {
  MoneyFlow flow;
  flow.name = "sale on account";
  flow.run = {"UpdateCSHeader",
              "fetch CSBATCH KEYBATCHID \"2\"\ntype ?LOC:EnteredCode \"filter-2020\"\nkey Enter\n" + putOnAccount, 1};
  flow.restart = {openWillCallCounter, {"BrowseARBatch", "close\n"}};
  flow.files = {"CSHEADB", "CSDETB", "ARINVB", "ARDETB", "SYSTEMS", "INITEM", "INMASTER"};
  // Killed before the sale goes on account, the sale with its line and the
  // stock it holds is kept as a suspended sale, no invoice made. Killed
  // after, the invoice holds the goods, with its number taken, and the sale
  // is gone from the counter; the invoice form had not saved it yet. The
  // goods are never on the counter and an invoice at once.
  flow.between = [](const testsupport::CompanyFiles& state, const testsupport::CompanyFiles& before,
                    const testsupport::CompanyFiles& after) {
    for (const char* label : {"INITEM", "INMASTER"}) {
      if (state.at(label) != after.at(label)) return std::string(label) + " does not hold the sale's goods";
    }
    const bool kept = suspendedSalesAdded(state, before) == 1 && state.at("ARINVB") == before.at("ARINVB") &&
                      state.at("ARDETB") == before.at("ARDETB") && state.at("SYSTEMS") == before.at("SYSTEMS");
    const bool invoiced = state.at("CSHEADB") == after.at("CSHEADB") && state.at("CSDETB") == after.at("CSDETB") &&
                          state.at("SYSTEMS") == after.at("SYSTEMS") &&
                          state.at("ARINVB").size() == after.at("ARINVB").size() &&
                          state.at("ARDETB").size() == after.at("ARDETB").size();
    if (kept || invoiced) return std::string();
    return std::string("the goods are on the counter and an invoice at once, or on neither");
  };
  flow.rerunOn = [](const testsupport::CompanyFiles& state, const testsupport::CompanyFiles& before) -> FlowStep {
    if (suspendedSalesAdded(state, before) == 1) {
      return {"UpdateCSHeader",
              "fetch CSBATCH KEYBATCHID \"2\"\npress ?Recall\nwindow \"Select a Suspended Sale to Recall\"\n"
              "expect rows ?BROWSE:1 2\nselect ?BROWSE:1 2\npress ?Select\nwindow \"Adding a Cash Register Sale\"\n" +
                  putOnAccount,
              1};
    }
    // The clerk opens the invoice from its batch and saves it.
    const std::vector<std::string>& invoices = state.at("ARINVB");
    const std::vector<std::string>& earlier = before.at("ARINVB");
    std::string invoice;
    for (std::size_t i = 1; i < invoices.size(); ++i) {
      if (std::find(earlier.begin(), earlier.end(), invoices[i]) == earlier.end())
        invoice = invoices[i].substr(0, invoices[i].find('\t'));
    }
    return {"UpdateARInv",
            "fetch ARBATCH KEYBATCHID \"1\"\nfetch ARINVB KEYINVOICEID \"" + invoice + "\"\npress ?OK\nexpect closed 1\n",
            2};
  };
  return flow;
}

class RegisterFlowsKill : public ::testing::TestWithParam<testsupport::MoneyFlowRow> {};

TEST_P(RegisterFlowsKill, EveryKillPointHoldsAllOrNothingAndARerunEndsAsTheRun) {
  testsupport::ExpectEveryKillPointHolds(GetParam()());
}

INSTANTIATE_TEST_SUITE_P(Flows, RegisterFlowsKill, ::testing::Values(&registerSale, &registerVoid, &registerPosting, &saleOnAccount));

}  // namespace
}  // namespace kv
