// A company with posted invoices, their lines, receipts and the receipts'
// applications, for the tests of the customer form's history lists.
#pragma once

#include "platform/dictionary/ARDETAIL.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/ARRCPT.h"
#include "tests/customers/UpdateARCustTestSupport.h"

namespace kv::testing {

// Amounts are texts that money() parses when the row is written. The defaults let a test name only
// the fields it cares about, in the order declared here. The pointers are not owned, so built
// texts must stay alive and unmoved until invoices() returns.
struct PostedInvoice {
  ULONG id;
  const char* number;
  DATE date;
  const char* amount;
  const char* reconciled = "0";
  const char* discount = "0";
  const char* retention = "0";
  const char* retentionReconciled = "0";
  const char* retentionBilled = "0";
  BYTE type = 0;
  const char* tax1 = "0";
  // Zero for an invoice that stands; any other number marks it as voided.
  ULONG voided = 0;
  const char* description = "";
};

struct PostedReceipt {
  ULONG number;
  DATE date;
  const char* amount;
  const char* fee = "0";
  BYTE misc = 0;
  ULONG voidId = 0;
  const char* refund = "0";
};

// Ties a receipt, by its number, to an invoice, by its id rather than its printed number. One
// receipt can be spread over several invoices by several rows.
struct Application {
  ULONG receipt;
  ULONG invoice;
  const char* amount;
};

struct InvoiceLine {
  ULONG invoice;
  const char* item;
  const char* quantity;
  const char* price;
  const char* total;
};

class CustomerHistoryTest : public CustomerFormTest {
protected:
  // The result of the parse is used unchecked, so every text handed in has to be a valid number.
  static Decimal money(const char* text) { return *Decimal::parse(text); }

  void invoices(ULONG customer, const std::vector<PostedInvoice>& rows) {
    use(ARINV);
    for (const PostedInvoice& i : rows) {
      // Clearing before each row keeps values of the previous invoice out of fields that are not
      // set below.
      CLEAR(ARINV);
      ARI.InvoiceID = i.id;
      ARI.CustomerID = customer;
      ARI.InvoiceNo = i.number;
      ARI.InvoiceDate = i.date;
      // Invoices fall due on the day they are dated; a test that needs terms has to extend the
      // row.
      ARI.DueDate = i.date;
      ARI.Amount = money(i.amount);
      ARI.AmountReconciled = money(i.reconciled);
      ARI.DiscountReconciled = money(i.discount);
      ARI.Retention = money(i.retention);
      ARI.RetentionReconciled = money(i.retentionReconciled);
      ARI.RetentionBillingsApplied = money(i.retentionBilled);
      ARI.Type = i.type;
      ARI.Tax1 = money(i.tax1);
      ARI.Voided = i.voided;
      ARI.Description = i.description;
      add(ARINV);
    }
    CLOSE(ARINV);
    CloseIdleConnections();
  }

  // Writes the receipts first and then their applications, all for the same customer. Nothing
  // checks that an application's receipt and invoice exist, so the caller has to keep the numbers
  // matching.
  void receipts(ULONG customer, const std::vector<PostedReceipt>& rows, const std::vector<Application>& applied) {
    use(ARRCPT);
    for (const PostedReceipt& r : rows) {
      CLEAR(ARRCPT);
      ARR.ReceiptNumber = r.number;
      ARR.CustomerID = customer;
      ARR.ReceiptDate = r.date;
      ARR.Amount = money(r.amount);
      ARR.CreditCardFee = money(r.fee);
      ARR.MiscReceipt = r.misc;
      ARR.VoidID = r.voidId;
      ARR.REFUNDAMOUNT = money(r.refund);
      add(ARRCPT);
    }
    CLOSE(ARRCPT);
    use(ARINVREC);
    ULONG link = 0;
    for (const Application& a : applied) {
      CLEAR(ARINVREC);
      // Numbers run from 1 in each call, so a second call within one test would hand out the same
      // ones again.
      ARIR.RECORDID = ++link;
      ARIR.ReceiptNumber = a.receipt;
      ARIR.InvoiceID = a.invoice;
      ARIR.CustomerID = customer;
      ARIR.AmountReceived = money(a.amount);
      add(ARINVREC);
    }
    CLOSE(ARINVREC);
    CloseIdleConnections();
  }

  // Lines carry no customer; they belong to one through their invoice id. Their numbering also
  // restarts at 1 with every call.
  void lines(const std::vector<InvoiceLine>& rows) {
    use(ARDETAIL);
    ULONG id = 0;
    for (const InvoiceLine& l : rows) {
      CLEAR(ARDETAIL);
      ARD.DETAILID = ++id;
      ARD.INVOICEID = l.invoice;
      ARD.ItemID = l.item;
      ARD.QUANTITY = money(l.quantity);
      ARD.UNITPRICE = money(l.price);
      ARD.AMOUNT = money(l.total);
      add(ARDETAIL);
    }
    CLOSE(ARDETAIL);
    CloseIdleConnections();
  }
};

}  // namespace kv::testing
