#include "platform/dictionary/ARINV.h"

#include "platform/data/Relations.h"
#include "platform/dictionary/ARCUST.h"

namespace kv {

namespace {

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

using R = ARINVRecord;

}  // namespace

KV_DEFINE_FILE(ARINV, ARI, ARINVRecord, "ARInv", arinvLayout)
KV_DEFINE_ALIAS(ARINVALIAS, ARI1, ARINVALIASRecord, ARINV)

const Key R::KEYINVOICEID = ARINV.key("KEYINVOICEID", KeyFlag::Primary, Asc(&R::InvoiceID));
const Key R::KEYINVOICENO = ARINV.key("KEYINVOICENO", 0, Asc(&R::InvoiceNo));
const Key R::KEYCUSTOMERID = ARINV.key("KEYCUSTOMERID", 0, Asc(&R::CustomerID));
const Key R::KEYCUSTOMERDATE = ARINV.key("KEYCUSTOMERDATE", 0, Asc(&R::CustomerID), Asc(&R::InvoiceDate));
const Key R::KEYCUSTOMERINVOICENO =
    ARINV.key("KEYCUSTOMERINVOICENO", 0, Asc(&R::CustomerID), Asc(&R::InvoiceNo));
const Key R::KEYINVOICEDATE = ARINV.key("KEYINVOICEDATE", 0, Asc(&R::InvoiceDate));
const Key R::KEYJOBID = ARINV.key("KEYJOBID", 0, Asc(&R::JobID));
const Key R::KEYJOBINVOICEID = ARINV.key("KEYJOBINVOICEID", 0, Asc(&R::JobID), Asc(&R::InvoiceID));
const Key R::KEYFPPOSTED = ARINV.key("KEYFPPOSTED", 0, Asc(&R::FPPosted));
const Key R::KEYPAYSTATUSFLAG = ARINV.key("KEYPAYSTATUSFLAG", 0, Asc(&R::PayStatusFlag));
const Key R::KEYTAXCODE = ARINV.key("KEYTAXCODE", 0, Asc(&R::TaxCode));

const Key ARINVALIASRecord::KEYINVOICEID = ARINVALIAS.keyOf(R::KEYINVOICEID);
const Key ARINVALIASRecord::KEYCUSTOMERID = ARINVALIAS.keyOf(R::KEYCUSTOMERID);
const Key ARINVALIASRecord::KEYCUSTOMERINVOICENO = ARINVALIAS.keyOf(R::KEYCUSTOMERINVOICENO);
const Key ARINVALIASRecord::KEYJOBID = ARINVALIAS.keyOf(R::KEYJOBID);

namespace {

// Posted invoices are the customer's history in the ledgers: a customer who
// has them can be neither deleted nor renumbered.
const RelationDeclaration customerPostedInvoices{ARCUST,
                                                 ARINV,
                                                 R::KEYCUSTOMERID,
                                                 {Link(&ARCUSTRecord::CustomerID, &R::CustomerID)},
                                                 RelationAction::Restrict,
                                                 RelationAction::Restrict};

}  // namespace

}  // namespace kv
