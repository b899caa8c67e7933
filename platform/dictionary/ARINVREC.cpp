#include "platform/dictionary/ARINVREC.h"

namespace kv {

namespace {

RecordLayout arinvrecLayout{
    std::type_identity<ARINVRECRecord>{},
    KV_RECORD_FIELDS(ARINVRECRecord, RECORDID, ReceiptNumber, InvoiceID, CustomerID, AmountReceived, DiscountTaken,
                     RetentionReceived, OrigAmountReceived, OrigDiscountTaken, OrigRetentionReceived, InvPurged,
                     RecPurged, FiscalPeriod, Reserved14, JobID)};

using R = ARINVRECRecord;

}  // namespace

KV_DEFINE_FILE(ARINVREC, ARIR, ARINVRECRecord, "ARInvRec", arinvrecLayout)

const Key R::KEYINVOICERECEIPT = ARINVREC.key("KEYINVOICERECEIPT", 0, Asc(&R::InvoiceID), Asc(&R::ReceiptNumber));
const Key R::KEYRECEIPTNUMBER = ARINVREC.key("KEYRECEIPTNUMBER", 0, Asc(&R::ReceiptNumber));
const Key R::KEYINVOICEID = ARINVREC.key("KEYINVOICEID", 0, Asc(&R::InvoiceID));

}  // namespace kv
