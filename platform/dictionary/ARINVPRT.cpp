/*
 * Sets up the work file that invoice layouts print from: the record's fields are bound to a stored
 * layout, the file is built on that layout and the keys are built on the file. One key gives each
 * printed copy its number, one ties the copy to its lines, and one gathers the rows of a user.
 * Definitions in a source file are initialized from top to bottom, so layout, file and keys must
 * keep this order.
 */
#include "platform/dictionary/ARINVPRT.h"

namespace kv {

namespace ARINVPRTInternal {

RecordLayout arinvprtLayout{
    std::type_identity<ARINVPRTRecord>{},
    KV_RECORD_FIELDS(ARINVPRTRecord, RecordID, UserID, InvoiceID, BatchNo, Posted, PrePaid, FPPosted, FPPostedLabel,
                     CustomerID, ShipToName, ShipToAddress1, ShipToAddress2, ShipToCity, ShipToState, ShipToZip,
                     Reserved16, WorkOrder, PurchaseOrderID, Terms, EnterDate, Type, AIADraw, InvoiceNo, InvoiceDate,
                     PayStatusFlag, DuePaidHist, DiscountFlag, PartialPayment, DueDate, DueDays, DiscountDays,
                     PendingPayments, PendingDiscounts, PendingRetention, AmountReconciled, DiscountReconciled,
                     RetentionReconciled, PaidDate, JobID, CostCode, GLAccount, FPPaid, FPPaidLabel, CheckNo, TaxRate1,
                     Tax1, TaxRate2, Tax2, TaxRate3, Tax3, Tax4, Tax5, VATaxPercent, VATaxAmount, DiscountRate,
                     Discount, RetentionRate, Retention, DiscountExpires, Description, Freight, MiscCharge, DiscTerms,
                     Amount, PercentBilled, PreTaxAmount, Memo, AddressLine1, AddressLine2, AddressLine3,
                     AddressLine4, ADDRESSLINE5, ADDRESSLINE6, ShipTo1, ShipTo2, ShipTo3, ShipTo4, SHIPTO5, SHIPTO6,
                     JobIDAndName, PriorBillings, PriorRetention, PriorBillingsPercent, PriorRetentionPercent,
                     CurrentPercentComplete, CurrentTotalBilling, GrossAmountThisInvoice, NetBillingAmount, ShipVia,
                     FOB, TaxCode, CopyLabel, SalesRep, Profit, TaxableAmount)};

}  // namespace ARINVPRTInternal

KV_DEFINE_FILE(ARINVPRT, ARIP, ARINVPRTRecord, "ARInvPrt", ARINVPRTInternal::arinvprtLayout)

const Key ARINVPRTRecord::KEYRECORDID =
    ARINVPRT.key("KEYRECORDID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&ARINVPRTRecord::RecordID));
// Not unique, since alignment samples all carry 0 here. On other rows it repeats the row's own
// number: copy 7 is found under 7, whatever invoice it shows.
const Key ARINVPRTRecord::KEYINVOICEID = ARINVPRT.key("KEYINVOICEID", 0, Asc(&ARINVPRTRecord::InvoiceID));
// NoCase lets "abc" and "ABC" find the same user's rows. RecordID as second part keeps them in
// order of writing, because a new number is above the highest present.
const Key ARINVPRTRecord::KEYUSER =
    ARINVPRT.key("KEYUSER", KeyFlag::NoCase, Asc(&ARINVPRTRecord::UserID), Asc(&ARINVPRTRecord::RecordID));

}  // namespace kv
