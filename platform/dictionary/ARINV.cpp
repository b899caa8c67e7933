/*
 * Binds the posted invoice header to its stored file "ARInv", builds its keys, and gives the alias
 * ARINVALIAS keys of its own on the same records. The primary key is not automatically numbered,
 * because an invoice keeps the ID it had unposted. The relation at the end uses KEYCUSTOMERID to
 * find a customer's invoices and refuses the change if there are some, where a customer's cards
 * would simply follow it.
 */
#include "platform/dictionary/ARINV.h"

#include "platform/data/Relations.h"
#include "platform/dictionary/ARCUST.h"

namespace kv {

namespace {

// The Reserved spans hold the places of parts this library does not declare. A field carved out of
// one must take its bytes from that span, or all the fields behind it shift.
RecordLayout arinvLayout{
    std::type_identity<ARINVRecord>{},
    KV_RECORD_FIELDS(ARINVRecord, InvoiceID, TaxTransactionCode, BatchNo, Posted, PrePaid, FPPosted, FPPostedLabel,
                     PostingNumber, CustomerID, ShipToType, ShipToJob, ShipToVendor, ShipToCustomer, ShipToName,
                     ShipToAddress1, ShipToAddress2, ShipToCity, ShipToState, ShipToZip, ShipToProvince,
                     ShipToCountry, Reserved22, WorkOrder, PurchaseOrderID, Terms, PrintFlag, EnterDate, Type,
                     AIADraw, InvoiceNo, InvoiceDate, PayStatusFlag, DuePaidHist, DiscountFlag, PartialPayment,
                     DueDate, DueDays, DiscountDays, PendingPayments, PendingDiscounts, PendingRetention,
                     AmountReconciled, DiscountReconciled, RetentionReconciled, PaidDate, JobID, CostCode, GLAccount,
                     FPPaid, FPPaidLabel, CheckNo, TaxRate1, Tax1, TaxRate2, Tax2, TaxRate3, Tax3, Tax4, Tax5,
                     GSTRate, GST, DiscountRate, Discount, RetentionRate, Retention, DiscountExpires, Description,
                     Freight, MiscCharge, DiscTerms, Amount, PercentBilled, RetentionBillingsApplied,
                     RetentionToBePosted, PreTaxAmount, CurrentReceipt, ReceivedThisReceipt, DiscRetThisReceipt,
                     WriteOffThisReceipt, ReceivedThisReceiptOld, DiscRetThisReceiptOld, OverpaymentThisReceipt,
                     StatementPrinted, Memo, TaxCode, AutoBillPosition, Reserved87, TaxOnFreight, UnitPriceBilling,
                     Reserved90, Voided, VoidNote, Reserved93, ShipVia, FOB, ARAccount, SalesRep, Profit,
                     Attachments)};

using Inv = ARINVRecord;

}  // namespace

// Inv is only a shorter name for ARINVRecord, so the Inv:: definitions below define that record's
// static keys.
KV_DEFINE_FILE(ARINV, ARI, ARINVRecord, "ARInv", arinvLayout)
KV_DEFINE_ALIAS(ARINVALIAS, ARI1, ARINVALIASRecord, ARINV)

const Key Inv::KEYINVOICEID = ARINV.key("KEYINVOICEID", KeyFlag::Primary, Asc(&Inv::InvoiceID));
// InvoiceNo is text and is ordered as text: "1000" comes before "999". The key is not unique, so a
// lookup by number may meet more than one invoice.
const Key Inv::KEYINVOICENO = ARINV.key("KEYINVOICENO", 0, Asc(&Inv::InvoiceNo));
const Key Inv::KEYCUSTOMERID = ARINV.key("KEYCUSTOMERID", 0, Asc(&Inv::CustomerID));
const Key Inv::KEYCUSTOMERDATE = ARINV.key("KEYCUSTOMERDATE", 0, Asc(&Inv::CustomerID), Asc(&Inv::InvoiceDate));
const Key Inv::KEYCUSTOMERINVOICENO =
    ARINV.key("KEYCUSTOMERINVOICENO", 0, Asc(&Inv::CustomerID), Asc(&Inv::InvoiceNo));
const Key Inv::KEYINVOICEDATE = ARINV.key("KEYINVOICEDATE", 0, Asc(&Inv::InvoiceDate));
const Key Inv::KEYJOBID = ARINV.key("KEYJOBID", 0, Asc(&Inv::JobID));
// Starts with JobID as KEYJOBID does, but also fixes the order within a job by InvoiceID.
const Key Inv::KEYJOBINVOICEID = ARINV.key("KEYJOBINVOICEID", 0, Asc(&Inv::JobID), Asc(&Inv::InvoiceID));
const Key Inv::KEYFPPOSTED = ARINV.key("KEYFPPOSTED", 0, Asc(&Inv::FPPosted));
// Ascending order puts the open invoices, "O", ahead of the paid ones, "P".
const Key Inv::KEYPAYSTATUSFLAG = ARINV.key("KEYPAYSTATUSFLAG", 0, Asc(&Inv::PayStatusFlag));
const Key Inv::KEYTAXCODE = ARINV.key("KEYTAXCODE", 0, Asc(&Inv::TaxCode));
// Invoices that no unposted receipt applies to hold 0 and so gather at the front; a reader after
// receipt 31 has to start at 31 and stop when the value changes.
const Key Inv::KEYCURRENTRECEIPT = ARINV.key("KEYCURRENTRECEIPT", 0, Asc(&Inv::CurrentReceipt));

// Only these four keys exist for the alias. Because its record derives from ARINVRecord, a name
// such as ARINVALIASRecord::KEYINVOICENO still compiles but means ARINV's own key; a further alias
// key needs a declaration in the header and a keyOf line here.
const Key ARINVALIASRecord::KEYINVOICEID = ARINVALIAS.keyOf(Inv::KEYINVOICEID);
const Key ARINVALIASRecord::KEYCUSTOMERID = ARINVALIAS.keyOf(Inv::KEYCUSTOMERID);
const Key ARINVALIASRecord::KEYCUSTOMERINVOICENO = ARINVALIAS.keyOf(Inv::KEYCUSTOMERINVOICENO);
const Key ARINVALIASRecord::KEYJOBID = ARINVALIAS.keyOf(Inv::KEYJOBID);

namespace {

// Posted invoices are the customer's history in the ledgers: a customer who
// has them can be neither deleted nor renumbered.
const RelationDeclaration customerPostedInvoices{ARCUST,
                                                 ARINV,
                                                 Inv::KEYCUSTOMERID,
                                                 {Link(&ARCUSTRecord::CustomerID, &Inv::CustomerID)},
                                                 RelationAction::Restrict,
                                                 RelationAction::Restrict};

}  // namespace

}  // namespace kv
