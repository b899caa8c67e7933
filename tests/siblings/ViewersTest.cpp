/*
 * These tests store posted invoices, receipts and a job cost transaction, then run a viewer window
 * on one of them through a script. The fixture writes its rows before each test; the script
 * fetches the record to view into its buffer, checks what the window shows, closes it and checks
 * the answer. Neighbouring records are there so that a viewer which fails to filter its list shows
 * too many rows.
 */
#include <gtest/gtest.h>

#include "platform/dictionary/ARDETAIL.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/dictionary/GLTRANS.h"
#include "tests/siblings/MiscWindowsSupport.h"

namespace kv::testing {
namespace {

class PostedViewers : public MiscWindowsTest {
protected:
  void SetUp() override {
    MiscWindowsTest::SetUp();
    for (ULONG id : {77u, 78u}) {
      CLEAR(ARINV);
      // Gives INV-1077 and INV-1078, the first of which the invoice test expects.
      ARI.InvoiceID = id;
      ARI.InvoiceNo = "INV-10" + std::to_string(id);
      ARI.CustomerID = 4;
      ARI.Amount = *Decimal::parse("1250.00");
      ARI.AmountReconciled = *Decimal::parse("250.00");
      // The window is expected to show this flag as the word Open.
      ARI.PayStatusFlag = "O";
      add(ARINV);
    }
    struct Line {
      ULONG detail, invoice, sequence;
      const char* item;
      const char* description;
      BYTE text;
    };
    // Invoice 77 owns two lines and 78 owns one, so an unfiltered list would show three rows. The
    // second line has no item or description, which leaves its text as the only thing to show.
    for (const Line& l : {Line{1, 77, 1, "EXC-HR", "Excavator hours", 0}, Line{2, 77, 2, "", "", 1},
                          Line{3, 78, 3, "HAUL", "Hauling", 0}}) {
      // One buffer serves every row, so clearing it keeps a field not assigned here from carrying
      // over.
      CLEAR(ARDETAIL);
      ARD.DETAILID = l.detail;
      ARD.INVOICEID = l.invoice;
      ARD.SEQUENCENO = l.sequence;
      ARD.ItemID = l.item;
      ARD.Description = l.description;
      ARD.TEXTFLAG = l.text;
      ARD.TEXT = l.text ? "Work at the job trailer" : "";
      ARD.QUANTITY = Decimal(l.text ? 0 : 10);
      ARD.UNITPRICE = Decimal(l.text ? 0 : 125);
      ARD.AMOUNT = Decimal(l.text ? 0 : 1250);
      add(ARDETAIL);
    }
    for (ULONG number : {501u, 502u}) {
      CLEAR(ARRCPT);
      ARR.ReceiptNumber = number;
      ARR.CustomerID = 4;
      ARR.Amount = *Decimal::parse("250.00");
      ARR.CheckNumber = "4410";
      add(ARRCPT);
    }
    struct Link {
      ULONG receipt, invoice;
      const char* amount;
    };
    // Receipt 501 is split 200.00 + 50.00 = 250.00, its full amount. Receipt 502 also pays invoice
    // 78, so choosing links by invoice instead of receipt would bring in 9.99.
    for (const Link& l : {Link{501, 77, "200.00"}, Link{501, 78, "50.00"}, Link{502, 78, "9.99"}}) {
      CLEAR(ARINVREC);
      ARIR.ReceiptNumber = l.receipt;
      ARIR.InvoiceID = l.invoice;
      ARIR.CustomerID = 4;
      ARIR.AmountReceived = *Decimal::parse(l.amount);
      add(ARINVREC);
    }
  }
};

// The invoice viewer shows the invoice in the buffer with its own lines
// only, a text line by its text, and closes without writing.
TEST_F(PostedViewers, AnInvoiceWithItsLines) {
  // The run asks with 2, as the edit forms' changes do, and expects 2 back, the answer those forms
  // give after Cancel.
  Run r = run("OVViewARInv", 2, R"(fetch ARINV KEYINVOICEID "77"
window "View a Posted Invoice"
expect field ?ARI:InvoiceNo "INV-1077"
expect field ?ARI:Amount "1,250.00"
expect field ?ARI:AmountReconciled "250.00"
expect field ?LOC:Status "Open"
expect rows ?BROWSE:1 2
expect row ?BROWSE:1 1 "Excavator hours"
expect row ?BROWSE:1 2 "Work at the job trailer"
press ?CLOSE
expect closed 2
)");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

// The receipt viewer lists the invoices this receipt paid, not another's.
TEST_F(PostedViewers, AReceiptWithTheInvoicesItPaid) {
  Run r = run("OVViewARRcpt", 2, R"(fetch ARRCPT KEYRECEIPTNUMBER "501"
window "View a Posted Receipt"
expect field ?ARR:CheckNumber "4410"
expect rows ?BROWSE:1 2
expect row ?BROWSE:1 1 "200.00"
expect row ?BROWSE:1 2 "50.00"
close
expect closed 2
)");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

// The transaction viewer shows the cost in the buffer and its billing.
TEST_F(PostedViewers, AJobCostTransactionWithItsBilling) {
  CLEAR(GLTRANS);
  GLT.RECORDID = 9041;
  GLT.JobID = "100100";
  GLT.CODETYPEGROUP = "0200      M   ";
  GLT.Description = "Lumber for framing";
  GLT.AMOUNT = *Decimal::parse("412.50");
  GLT.DebitCredit = "D";
  GLT.BILLED = 2;
  // Differs from the cost of 412.50, so a window that mixed up the two amounts would fail.
  GLT.AMOUNTBILLED = *Decimal::parse("453.75");
  GLT.BILLINGINVOICEID = 77;
  add(GLTRANS);
  Run r = run("OVViewTransaction", 2, R"(fetch GLTRANS KEYRECORDID "9041"
window "View a Job Cost Transaction"
expect field ?GLT:JobID "100100"
expect field ?GLT:Description "Lumber for framing"
expect field ?GLT:AMOUNT "412.50"
expect field ?GLT:AMOUNTBILLED "453.75"
expect field ?GLT:BILLINGINVOICEID "77"
press ?CLOSE
expect closed 2
)");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
}

}  // namespace
}  // namespace kv::testing
