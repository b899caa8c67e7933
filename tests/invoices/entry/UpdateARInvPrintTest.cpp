// Printing the one invoice from the trade invoice form (demo company,
// invoice 3 of batch 1): the invoice is written as shown and handed to the
// print driver, which looks for the trade layout of the demo company's
// invoice format by name - but only an invoice that passes the save's checks.
// A new invoice once printed keeps its number, and a cancel asks before it
// deletes it.
#include "tests/invoices/entry/InvoiceFormFixture.h"

namespace kv::testing {
namespace {

const std::string describedInvoice3 = R"(fetch ARBATCH KEYBATCHID "1"
fetch ARINVB KEYINVOICEID "3"
type ?ARIB:Description "Pump controls, printed"
)";
const std::string printScript = describedInvoice3 + "press ?PRINT\n";

TEST_F(InvoiceFormTest, PrintingWritesTheInvoiceAsShownAndHandsItOn) {
  FormRun r = run(2, "global GLO:PRINTPREVIEW \"1\"\n" + printScript + R"(preview close
window "Changing a Trade Invoice"
press ?OK
expect closed 1
)");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  EXPECT_EQ(field("ARINVB", "ARIB:InvoiceID=3", "Description"), "Pump controls, printed");
}

// A session starts with the preview on: its first print previews. The
// print button's menu decides where the print that follows goes, whatever
// the setting was: its preview previews after a direct print turned the
// preview off.
TEST_F(InvoiceFormTest, PrintsPreviewUnlessTheUserPrintsDirectly) {
  struct Case {
    const char* name;
    const char* globals;
    const char* print;
  };
  const Case cases[] = {
      {"the session's first print", "", "press ?PRINT\n"},
      {"the menu's preview with the preview off", "global GLO:PRINTPREVIEW \"0\"\n",
       "rightclick ?PRINT\npopup \"&Preview the Report to Screen\"\n"},
  };
  for (const Case& c : cases) {
    FormRun r = run(2, c.globals + describedInvoice3 + c.print + R"(preview close
window "Changing a Trade Invoice"
press ?OK
expect closed 1
)");
    ASSERT_EQ(r.status, 0) << c.name << r.err << r.trace;
    EXPECT_EQ(field("ARINVB", "ARIB:InvoiceID=3", "Description"), "Pump controls, printed") << c.name;
  }
}

// The save's checks come first: an invoice they refuse is neither written
// nor printed, and a read-only user prints nothing.
TEST_F(InvoiceFormTest, PrintingRefusesWhatTheSaveWouldRefuse) {
  struct Case {
    const char* context;
    const char* setUp;
    const char* message;
  };
  const Case cases[] = {
      {"", "DELETE FROM ARDETB WHERE INVOICEID = 3", "This invoice cannot be saved without any line items."},
      {"global ARREADONLY \"1\"\n", "", "has read only privileges|in the Accounts Receivable module."},
  };
  for (const Case& c : cases) {
    if (*c.setUp) sql(c.setUp);
    std::string before = dumpText("ARINVB");
    FormRun r = run(2, c.context + printScript + "expect message \"" + c.message +
                           "\"\nanswer 1\nwindow \"Changing a Trade Invoice\"\nclose\nexpect closed 2\n");
    ASSERT_EQ(r.status, 0) << c.message << r.err << r.trace;
    EXPECT_EQ(r.trace.find("ARINVOICESERVER"), std::string::npos) << c.message;
    EXPECT_EQ(dumpText("ARINVB"), before) << c.message;
  }
}

// A new invoice for customer 9, printed from the form as 46502 (the
// company's next number) and previewed, with a line pasted into it.
class PrintedNewInvoice : public InvoiceFormTest {
protected:
  FormRun printAndCancel(const std::string& afterCancel) {
    return run(1, R"(fetch ARBATCH KEYBATCHID "1"
window "Adding a Trade Invoice in Batch (1) Trade invoices"
type ?ENTEREDCUSTOMER "9"
expect field ?ARIB:InvoiceNo "46502"
)" + pasteLines({{"Anchor bolts", "2", "50.00", 1}}) + R"(press ?PRINT
preview close
window "Adding a Trade Invoice in Batch (1) Trade invoices"
press ?CANCEL
expect message "Invoice 46502 has already been printed or e-mailed.|Do you want to keep invoice 46502"
)" + afterCancel);
  }

  std::string nextNumber() { return dump("SYSTEMS").front()["NextInvoiceNo"]; }
};

// The cancel asks first, and keeping the invoice (the default answer)
// saves it as it was printed, with the one number the print took.
TEST_F(PrintedNewInvoice, IsKeptAndSavedUnlessTheUserDeletesIt) {
  FormRun r = printAndCancel("answer 1\nclose\nexpect closed 1\n");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  EXPECT_EQ(field("ARINVB", newInvoiceWhere(), "InvoiceNo"), "46502");
  EXPECT_EQ(field("ARINVB", newInvoiceWhere(), "CustomerID"), "9");
  EXPECT_EQ(dump("ARDETB", "ARDB:INVOICEID=" + std::to_string(newInvoice)).size(), 1u);
  EXPECT_EQ(nextNumber(), "46503");
}

// Deleted, it goes with its line, and the number it was printed with is
// not handed to the next invoice.
TEST_F(PrintedNewInvoice, DeletedLeavesItsPrintedNumberUnused) {
  FormRun r = printAndCancel("answer \"Delete\"\nexpect closed 2\n");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  EXPECT_TRUE(dump("ARINVB", newInvoiceWhere()).empty());
  EXPECT_TRUE(dump("ARDETB", "ARDB:INVOICEID=" + std::to_string(newInvoice)).empty());
  EXPECT_EQ(nextNumber(), "46503");
  r = run(1, "fetch ARBATCH KEYBATCHID \"1\"\nexpect field ?ARIB:InvoiceNo \"46503\"\nclose\nexpect closed 2\n");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
}

}  // namespace
}  // namespace kv::testing
