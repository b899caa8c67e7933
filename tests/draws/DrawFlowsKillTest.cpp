// Draw billing, killed at every write and commit
// (tests/support/KillPoints.h): it holds all or nothing, and run again
// after the kill ends as it would have.
#include <gtest/gtest.h>

#include "tests/support/KillPoints.h"

namespace kv {
namespace {

using testsupport::MoneyFlow;

// The demo's draw of job 102400 (Willowbrook Clinic) billed into invoice
// batch 24 (23 repeats, and a draw billing cannot go into a repeating
// batch) and posted to the job's history.
MoneyFlow drawBilling() {
  MoneyFlow flow;
  flow.name = "draw billing";
  flow.run = {"UpdateAIA",
              "fetch JCHEADER KEYJOBID \"102400\"\nwindow \"Contractor Draw Request\"\npress ?PROGRESSBILLING\n"
              "expect message \"Do you wish to create this Accounts Receivable billing?\"\nanswer 1\n"
              "window \"Create an A/R Invoice from a Draw Request\"\ntype ?MOD:BATCHID \"24\"\nselect ?AIABILLTYPE 1\n"
              "press ?OKBUTTON\nexpect message \"has been created in\"\nanswer 1\n"
              "expect message \"The billing has been completed successfully\"\nanswer 1\n"
              "window \"Contractor Draw Request\"\npress ?CANCEL\n",
              2};
  flow.restart = {{"BrowseARBatch", "close\n"}};
  flow.files = {"ARINVB", "ARDETB", "JCHEADER", "JCPHASE", "JCBILLHD", "JCBILLDET", "SYSTEMS"};
  // The draw's history is written before its billing, as a printed draw
  // has it: a kill after the history and before the billing's commit
  // leaves the history of an application not billed, nothing else, and
  // the billing run again finds and bills it.
  flow.between = [](const testsupport::CompanyFiles& state, const testsupport::CompanyFiles& before,
                    const testsupport::CompanyFiles& after) {
    for (const auto& [label, rows] : state) {
      bool history = label == "JCBILLHD" || label == "JCBILLDET";
      if (!history && rows != before.at(label)) return label + " is neither as before nor as after";
    }
    if (state.at("JCBILLDET") != after.at("JCBILLDET") ||
        state.at("JCBILLHD").size() != after.at("JCBILLHD").size())
      return std::string("the draw's history is not the application's");
    return std::string();
  };
  return flow;
}

TEST(DrawFlowsKill, EveryKillPointOfDrawBillingHoldsAllOrNothingAndARerunEndsAsTheRun) {
  testsupport::ExpectEveryKillPointHolds(drawBilling());
}

}  // namespace
}  // namespace kv
