// The customers, posted invoices, batch invoices and posted receipts tests put
// on file. Each builder clears the record, sets the fields the test names and
// adds it; a field not named keeps its cleared value, except that invoices and
// receipts are posted unless the test says `.posted = 0`. Amounts are written as
// text, and a failed add fails the test. Tests name the fields they set:
//   addInvoice({.id = 10, .customer = 1, .due = DATE(3, 1, 2026), .amount = "250.00"});
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/data/FileStatements.h"
#include "platform/data/FileErrors.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/runtime/Globals.h"
#include "tests/support/Money.h"

namespace kv::testsupport {

struct CustomerRecord {
  ULONG id = 0;
  std::string name = "";
  std::string address = "";
  std::string address2 = "";
  std::string city = "";
  std::string state = "";
  std::string zip = "";
  std::string phone = "";
  std::string fax = "";
  std::string email = "";
  std::string webSite = "";
  std::string contact = "";
  std::string type = "";
  std::string dueTerms = "";
  std::string dueType = "";  // "D" days after the invoice, "N" net
  BYTE dueDays = 0;
  std::string financeCharge = "0";
  BYTE active = 0;
  BYTE printStatements = 0;
  std::string ud3 = "";  // the third user-defined field
};

struct InvoiceRecord {
  ULONG id = 0;
  ULONG customer = 0;
  std::string number = "";
  BYTE type = 0;  // 0 trade, 1 trade with a job, 2 progress billing, 3 retention billing
  LONG date = 0;
  LONG due = 0;
  std::string amount = "0";
  std::string retention = "0";
  std::string discount = "0";
  std::string tax = "0";
  std::string tax2 = "0";
  std::string taxCode = "";
  std::string job = "";
  std::string description = "";
  std::string salesRep = "";
  std::string payStatus = "";  // "O" open, "P" paid
  LONG paid = 0;
  ULONG voided = 0;
  BYTE posted = 1;
  USHORT period = 0;  // the fiscal period it was posted in, and its label
  std::string periodLabel = "";
};

// An invoice still in its batch (ARINVB), not yet posted.
struct BatchInvoiceRecord {
  ULONG id = 0;
  std::string batch = "";
  ULONG customer = 0;
  std::string number = "";
  BYTE type = 0;  // 0 trade, 1 trade with a job, 2 progress billing, 3 retention billing
  LONG date = 0;
  LONG due = 0;
  LONG paid = 0;
  std::string amount = "0";
  std::string pretax = "0";
  std::string freight = "0";
  std::string retention = "0";
  std::string tax = "0";
  std::string taxCode = "";
  std::string job = "";
  std::string description = "";
  std::string purchaseOrder = "";
  std::string workOrder = "";
  std::string check = "";
  std::string shipToType = "";  // "None", "Job", "Vendor", "Customer", "Other"
  BYTE taxable = 0;
  BYTE prepaid = 0;
};

struct ReceiptRecord {
  ULONG number = 0;
  ULONG customer = 0;
  LONG date = 0;
  std::string amount = "0";
  std::string fee = "0";  // the credit card fee
  std::string retention = "0";
  std::string check = "";
  std::string job = "";
  BYTE posted = 1;
  USHORT period = 0;  // the fiscal period it was posted in, and its label
  std::string periodLabel = "";
};

inline void addCustomer(const CustomerRecord& c) {
  CLEAR(ARCUST);
  ARC.CustomerID = c.id;
  ARC.CustomerName = c.name;
  ARC.Address = c.address;
  ARC.Address2 = c.address2;
  ARC.City = c.city;
  ARC.State = c.state;
  ARC.Zip = c.zip;
  ARC.Phone = c.phone;
  ARC.Fax = c.fax;
  ARC.Email = c.email;
  ARC.WebSite = c.webSite;
  ARC.Contact = c.contact;
  ARC.Type = c.type;
  ARC.DueTerms = c.dueTerms;
  ARC.DueType = c.dueType;
  ARC.DueDays = c.dueDays;
  ARC.FinanceCharge = money(c.financeCharge.c_str());
  ARC.Active = c.active;
  ARC.PRINTSTATEMENTS = c.printStatements;
  ARC.UD3 = c.ud3;
  ADD(ARCUST);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
}

inline void addInvoice(const InvoiceRecord& i) {
  CLEAR(ARINV);
  ARI.InvoiceID = i.id;
  ARI.CustomerID = i.customer;
  ARI.InvoiceNo = i.number;
  ARI.Type = i.type;
  ARI.InvoiceDate = i.date;
  ARI.DueDate = i.due;
  ARI.Amount = money(i.amount.c_str());
  ARI.Retention = money(i.retention.c_str());
  ARI.Discount = money(i.discount.c_str());
  ARI.Tax1 = money(i.tax.c_str());
  ARI.Tax2 = money(i.tax2.c_str());
  ARI.TaxCode = i.taxCode;
  ARI.JobID = i.job;
  ARI.Description = i.description;
  ARI.SalesRep = i.salesRep;
  ARI.PayStatusFlag = i.payStatus;
  ARI.PaidDate = i.paid;
  ARI.Voided = i.voided;
  ARI.Posted = i.posted;
  ARI.FPPosted = i.period;
  ARI.FPPostedLabel = i.periodLabel;
  ADD(ARINV);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
}

inline void addBatchInvoice(const BatchInvoiceRecord& i) {
  CLEAR(ARINVB);
  ARIB.InvoiceID = i.id;
  ARIB.BatchNo = i.batch;
  ARIB.CustomerID = i.customer;
  ARIB.InvoiceNo = i.number;
  ARIB.TYPE = i.type;
  ARIB.INVOICEDATE = i.date;
  ARIB.DUEDATE = i.due;
  ARIB.PAIDDATE = i.paid;
  ARIB.AMOUNT = money(i.amount.c_str());
  ARIB.PRETAXAMOUNT = money(i.pretax.c_str());
  ARIB.FREIGHT = money(i.freight.c_str());
  ARIB.RETENTION = money(i.retention.c_str());
  ARIB.TAX1 = money(i.tax.c_str());
  ARIB.TaxCode = i.taxCode;
  ARIB.JobID = i.job;
  ARIB.Description = i.description;
  ARIB.PurchaseOrderID = i.purchaseOrder;
  ARIB.WorkOrder = i.workOrder;
  ARIB.CheckNo = i.check;
  ARIB.SHIPTOTYPE = i.shipToType;
  ARIB.TAXABLE = i.taxable;
  ARIB.PREPAID = i.prepaid;
  ADD(ARINVB);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
}

inline void addReceipt(const ReceiptRecord& r) {
  CLEAR(ARRCPT);
  ARR.ReceiptNumber = r.number;
  ARR.CustomerID = r.customer;
  ARR.ReceiptDate = r.date;
  ARR.Amount = money(r.amount.c_str());
  ARR.CreditCardFee = money(r.fee.c_str());
  ARR.RetentionPaid = money(r.retention.c_str());
  ARR.CheckNumber = r.check;
  ARR.JobID = r.job;
  ARR.Posted = r.posted;
  ARR.FPPosted = r.period;
  ARR.FPPostedLabel = r.periodLabel;
  ADD(ARRCPT);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
}

}  // namespace kv::testsupport
