#include "platform/dictionary/ARINVB.h"

#include "platform/data/Relations.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARRETRECB.h"

namespace kv {

namespace {

RecordLayout arinvbLayout{
    std::type_identity<ARINVBRecord>{},
    KV_RECORD_FIELDS(ARINVBRecord, InvoiceID, TaxTransactionCode, Reserved3, BatchNo, PREPAID, CustomerID, SHIPTOTYPE,
                     ShipToJob, SHIPTOVENDOR, SHIPTOCUSTOMER, ShipToName, ShipToAddress1, ShipToAddress2, ShipToCity,
                     ShipToState, ShipToZip, ShipToProvince, ShipToCountry, Reserved19, Reserved20, CustName, CustAdd1,
                     CustAdd2, CustCity, CustState, CustZip, CustPhone, WorkOrder, PurchaseOrderID, Terms, PrintFlag,
                     EnterDate, TYPE, AIADRAW, InvoiceNo, INVOICEDATE, DiscountFlag, DUEDATE, DueDays, DiscountDays,
                     JobID, CostCode, GLAccount, CheckNo, TAXRATE1, TAX1, TaxRate2, Tax2, TaxRate3, Tax3, Tax4, Tax5,
                     GSTRate, GST, DISCOUNTRATE, DISCOUNT, RETENTIONRATE, RETENTION, DISCOUNTEXPIRES, Description,
                     FREIGHT, MISCCHARGE, DiscTerms, AMOUNT, PERCENTBILLED, RetentionBillingsApplied,
                     RetentionToBePosted, PRETAXAMOUNT, MEMO, TaxCode, AUTOBILLPOSITION, TIMEBILLPOSITION,
                     TaxOnFreight, UNITPRICEBILLING, FinanceCharges, PAIDDATE, ORHID, Reserved78, COMMISSIONABLE,
                     COMMISSIONABLEAMOUNT, IncomeAccount, CheckingAccount, Reserved83, DepositRef, ShipVia, FOB,
                     ARAccount, SalesRep, PROFIT, ATTACHMENTS, TAXABLE, MARKJOBINACTIVE)};

}  // namespace

KV_DEFINE_FILE(ARINVB, ARIB, ARINVBRecord, "ARInvB", arinvbLayout)
KV_DEFINE_ALIAS(ARINVBALIAS, ARIB1, ARINVBALIASRecord, ARINVB)

const Key ARINVBRecord::KEYINVOICEID =
    ARINVB.key("KEYINVOICEID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&ARINVBRecord::InvoiceID));
// A batch's invoices come by invoice ID, so that its list can page through
// them and find an invoice by its ID.
const Key ARINVBRecord::KEYBATCHNO =
    ARINVB.key("KEYBATCHNO", 0, Asc(&ARINVBRecord::BatchNo), Asc(&ARINVBRecord::InvoiceID));
const Key ARINVBRecord::KEYCUSTOMERID = ARINVB.key("KEYCUSTOMERID", 0, Asc(&ARINVBRecord::CustomerID));
const Key ARINVBRecord::KEYCUSTOMERINVOICENO =
    ARINVB.key("KEYCUSTOMERINVOICENO", 0, Asc(&ARINVBRecord::CustomerID), Asc(&ARINVBRecord::InvoiceNo));
const Key ARINVBRecord::KEYJOBID = ARINVB.key("KEYJOBID", 0, Asc(&ARINVBRecord::JobID));

const Key ARINVBALIASRecord::KEYINVOICEID = ARINVBALIAS.keyOf(ARINVBRecord::KEYINVOICEID);
const Key ARINVBALIASRecord::KEYBATCHNO = ARINVBALIAS.keyOf(ARINVBRecord::KEYBATCHNO);
const Key ARINVBALIASRecord::KEYCUSTOMERID = ARINVBALIAS.keyOf(ARINVBRecord::KEYCUSTOMERID);
const Key ARINVBALIASRecord::KEYCUSTOMERINVOICENO = ARINVBALIAS.keyOf(ARINVBRecord::KEYCUSTOMERINVOICENO);
const Key ARINVBALIASRecord::KEYJOBID = ARINVBALIAS.keyOf(ARINVBRecord::KEYJOBID);

namespace {

// A new invoice takes a number no unposted line or retention share still
// names: rows left behind under a number given back would otherwise become
// the new invoice's. The number is claimed while the invoice is entered, so that
// the batch list tells an invoice being entered from one that a program
// left unsaved when it died.
const NumberingDeclaration invoiceNumbers{ARINVB, {&ARDETBRecord::KEYINVOICEID, &ARRETRECBRecord::KEYINVOICEID},
                                          Reservations::Claimed};

// An invoice being entered keeps its customer: it follows a change of the
// customer's number, and the customer cannot be deleted while it exists.
const RelationDeclaration customerUnpostedInvoices{ARCUST,
                                                   ARINVB,
                                                   ARINVBRecord::KEYCUSTOMERID,
                                                   {Link(&ARCUSTRecord::CustomerID, &ARINVBRecord::CustomerID)},
                                                   RelationAction::Cascade,
                                                   RelationAction::Restrict};

}  // namespace

}  // namespace kv
