// The entry wizard of the trade invoice form on the demo's invoice 3: one
// group at a time, Finish only on the last step, the line form at once on
// the lines' step of an invoice without lines, and everything open again
// when the wizard is switched off.
#include "tests/invoices/entry/InvoiceFormFixture.h"

namespace kv::testing {
namespace {

TEST_F(InvoiceFormTest, TheEntryWizardOpensOneGroupAtATime) {
  struct Case {
    const char* name;
    const char* steps;
    bool saved;
    const char* refusal;  // what the run names when a step was refused
  };
  const Case cases[] = {
      {"finish on the last step", "press ?NEXT\npress ?NEXT\npress ?NEXT\nexpect visible ?BACK\npress ?OK\n", true, ""},
      {"no finish before it", "press ?NEXT\npress ?OK\n", false, "?OK is disabled"},
      {"no next after the last step", "press ?NEXT\npress ?NEXT\npress ?NEXT\npress ?NEXT\n", false,
       "?NEXT is disabled"},
      {"no back on the first step", "press ?BACK\n", false, "?BACK is disabled"},
      {"switched off in the middle of step 2",
       "press ?NEXT\nuncheck ?ENTRYWIZARD\nexpect hidden ?NEXT\nexpect hidden ?BACK\nexpect hidden ?REQUIREDPROMPT\n"
       "expect hidden ?CUSTOMERMARKER\nexpect hidden ?INVOICEDATEMARKER\n"
       "type ?ARIB:PurchaseOrderID \"PO-7\"\ntype ?ARIB:FREIGHT \"5\"\npress ?OK\n",
       true, ""},
  };
  for (const Case& c : cases) {
    FormRun r = run(2, std::string("fetch ARBATCH KEYBATCHID \"1\"\nfetch ARINVB KEYINVOICEID \"3\"\n"
                                   "check ?ENTRYWIZARD\nexpect visible ?NEXT\nexpect visible ?REQUIREDPROMPT\n"
                                   "expect visible ?CUSTOMERMARKER\nexpect visible ?INVOICEDATEMARKER\n") +
                           c.steps + (c.saved ? "expect closed 1\n" : ""));
    if (c.saved) {
      EXPECT_EQ(r.status, 0) << c.name << '\n' << r.err << r.trace;
    } else {
      EXPECT_NE(r.status, 0) << c.name;
      EXPECT_NE(r.err.find(c.refusal), std::string::npos) << c.name << '\n' << r.err;
    }
  }
}

TEST_F(InvoiceFormTest, TheLinesStepOfAnInvoiceWithoutLinesOpensTheLineForm) {
  sql("DELETE FROM ARDETB WHERE INVOICEID = 3");
  FormRun r = run(2, R"(fetch ARBATCH KEYBATCHID "1"
fetch ARINVB KEYINVOICEID "3"
check ?ENTRYWIZARD
press ?NEXT
press ?NEXT
window "Adding a Line Item"
press ?CANCEL
window "Changing a Trade Invoice"
press ?CANCEL
expect closed 2
)");
  EXPECT_EQ(r.status, 0) << r.err << r.trace;
}

}  // namespace
}  // namespace kv::testing
