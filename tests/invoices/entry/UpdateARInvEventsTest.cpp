// Events of the trade invoice form on the demo company: the Insert key on
// the line items, the tab the form opens on, and the close of an invoice
// paid by card.
#include "platform/dictionary/CSAUTHB.h"
#include "tests/invoices/entry/InvoiceFormFixture.h"

namespace kv::testing {
namespace {

// The Insert key on the line items presses "&Add": the line form opens on
// a new line.
TEST_F(InvoiceFormTest, TheInsertKeyOnTheLineItemsPressesAdd) {
  FormRun r = run(2, R"script(
fetch ARBATCH KEYBATCHID "1"
fetch ARINVB KEYINVOICEID "3"
select ?SHEET1 1
key Insert
window "Adding a Line Item"
press ?CANCEL
window "Changing a Trade Invoice"
press ?CANCEL
expect closed 2
)script");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
}

// The form opens on the line items: Insert and Alt+I add a line before any
// tab is clicked, and the lines' buttons show.
class KeyOnTheOpenedForm : public InvoiceFormTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(KeyOnTheOpenedForm, AddsALineWithoutATabChosen) {
  FormRun r = run(2, std::string(R"script(
fetch ARBATCH KEYBATCHID "1"
fetch ARINVB KEYINVOICEID "3"
expect visible ?INSERT:ARDETB
expect visible ?LINEITEMLIST
expect hidden ?ARIB:DISCTERMS
key )script") + GetParam() + R"script(
window "Adding a Line Item"
press ?CANCEL
window "Changing a Trade Invoice"
press ?CANCEL
expect closed 2
)script");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyOnTheOpenedForm, ::testing::Values("Insert", "Alt+I"));

class CardPaidInvoice : public InvoiceFormTest {
protected:
  void payByCard(ULONG invoice) {
    ensure(CSAUTHB);
    sql("INSERT INTO CSAUTHB (RECORDID, INVOICEID, TRANTYPE, AMOUNT) VALUES (1, " + std::to_string(invoice) +
        ", 'Credit', 275800)");
  }
};

// A changed invoice whose card was authorised before the form opened is
// locked, and closing it saves it rather than putting it back.
TEST_F(CardPaidInvoice, ClosingAChangedInvoicePaidBeforeSavesIt) {
  payByCard(2);
  FormRun r = run(2, R"script(
fetch ARBATCH KEYBATCHID "1"
fetch ARINVB KEYINVOICEID "2"
expect hidden ?INSERT:ARDETB
expect field ?CREDITCARD "&Void"
type ?ARIB:Description "Copper for the Fairborn yard, paid"
press ?CANCEL
expect closed 1
)script");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  EXPECT_EQ(field("ARINVB", "ARIB:InvoiceID=2", "Description"), "Copper for the Fairborn yard, paid");
}

// A new invoice already authorised asks before it is cancelled: "&No" keeps
// the window, "&Yes" voids the card (queued when no processor answers) and
// cancels.
TEST_F(CardPaidInvoice, CancellingANewInvoiceWithACardAsksFirst) {
  payByCard(newInvoice);
  FormRun r = run(1, R"script(
fetch ARBATCH KEYBATCHID "1"
type ?ENTEREDCUSTOMER "9"
)script" + pasteLines({{"Anchor bolts", "2", "50.00", 0}}) + R"script(
press ?CANCEL
expect message "A card transaction has already been authorized|for this invoice."
answer "No"
window "Adding a Trade Invoice"
press ?CANCEL
expect message "A card transaction has already been authorized|for this invoice."
answer "Yes"
expect message "No Processing Servers found."
answer 1
expect message "A card transaction was not successful and|will be processed automatically at a later time."
answer 1
expect closed 2
)script");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  EXPECT_TRUE(dump("ARINVB", newInvoiceWhere()).empty());
  // No processor answered: the payment waits under register 100, no
  // longer linked to the invoice that went.
  EXPECT_EQ(field("CSAUTHB", "CSAB:RECORDID=1", "INVOICEID"), "0");
  EXPECT_EQ(field("CSHEADB", "CSHB:RECORDID=" + field("CSAUTHB", "CSAB:RECORDID=1", "HEADERID"), "BATCHID"), "100");
}

}  // namespace
}  // namespace kv::testing
