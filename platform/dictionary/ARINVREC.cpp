/*
 * Stores the links of posted receipts to invoices, with keys that reach them from the invoice, the
 * receipt or the job. The layout lists the same fields in the same order as ARINVREB's, so a
 * change to one needs the same change in the other for posting to copy links whole.
 */
#include "platform/dictionary/ARINVREC.h"

namespace kv {

namespace {

RecordLayout arinvrecLayout{
    std::type_identity<ARINVRECRecord>{},
    KV_RECORD_FIELDS(ARINVRECRecord, RECORDID, ReceiptNumber, InvoiceID, CustomerID, AmountReceived, DiscountTaken,
                     RetentionReceived, OrigAmountReceived, OrigDiscountTaken, OrigRetentionReceived, InvPurged,
                     RecPurged, FiscalPeriod, Reserved14, JobID)};

using InvRec = ARINVRECRecord;

}  // namespace

KV_DEFINE_FILE(ARINVREC, ARIR, ARINVRECRecord, "ARInvRec", arinvrecLayout)

const Key InvRec::KEYINVOICERECEIPT = ARINVREC.key("KEYINVOICERECEIPT", 0, Asc(&InvRec::InvoiceID), Asc(&InvRec::ReceiptNumber));
const Key InvRec::KEYRECEIPTNUMBER = ARINVREC.key("KEYRECEIPTNUMBER", 0, Asc(&InvRec::ReceiptNumber));
const Key InvRec::KEYINVOICEID = ARINVREC.key("KEYINVOICEID", 0, Asc(&InvRec::InvoiceID));
// Links with a blank JobID come together ahead of those of named jobs.
const Key InvRec::KEYJOBID = ARINVREC.key("KEYJOBID", 0, Asc(&InvRec::JobID), Asc(&InvRec::ReceiptNumber));

}  // namespace kv
