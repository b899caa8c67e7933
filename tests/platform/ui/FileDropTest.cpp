/*
 * Checks that a drop list fills its choices from a view of records and puts the chosen one into
 * the control's variable. The test builds a one-control window and runs it as a procedure under a
 * script. The script checks the field while the window is open, and the test checks the variable's
 * value after the run.
 */
#include <gtest/gtest.h>

#include "tests/customers/ShipToFixture.h"
#include "platform/data/ViewManager.h"
#include "platform/dictionary/ARSHIPTO.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/FILEDROPCLASS.h"
#include "platform/ui/ScriptContext.h"
#include "platform/ui/ScriptedDriver.h"
#include "platform/ui/UiSession.h"
#include "platform/ui/Window.h"

namespace kv {
namespace {

const LayoutRegistration dropLayout{"filedrop-test.txt", R"(
module "test$filedrop"
window "P1$WINDOW"
  control 1 DROPLIST "" use=?LOC:ShipTo var=STRING(40)
end
)"};

using FileDrop = DemoCompanyTest;

TEST_F(FileDrop, OffersTheRecordsOfItsViewAsChoices) {
  std::string chosen;
  ProcedureInfo pick{"PickShipTo", ProcedureKind::Internal, [&] {
                       RELATE::ARSHIPTO.Open();
                       VIEWMANAGER view(ARSHIPTO);
                       view.AddSortOrder(ARSHIPTORecord::KEYCUSTOMERID);
                       // The range keeps the choices to customer 9, so the script's second choice
                       // is counted among that customer's addresses only.
                       view.AddRange("ARS:CUSTOMERID", Value(9));
                       Window w("test$filedrop", "P1$WINDOW");
                       w.open();
                       FILEDROPCLASS drop;
                       drop.Init(w, 1, view, fieldRef(ARS.Name));
                       while (w.accept()) drop.TakeEvent();
                       // The variable is a STRING(40), so trailing blanks are clipped before the
                       // comparison. It is copied out here because the window and view end with
                       // the procedure.
                       chosen = CLIP(w[1].variable->get().toString());
                       RELATE::ARSHIPTO.Close();
                     }};
  Script script = ParseScript(R"(
select ?LOC:ShipTo 2
expect field ?LOC:ShipTo "Delgado - Stone Oak Project"
close
)");
  ScriptedDriver driver(script, ReadNamedValue);
  UiSession session(driver);
  ProcedureRunResult result = RunProcedureOnThread(pick, 0, session, &script, &driver);
  EXPECT_EQ(result.status, 0) << result.failure;
  EXPECT_EQ(chosen, "Delgado - Stone Oak Project");
}

}  // namespace
}  // namespace kv
