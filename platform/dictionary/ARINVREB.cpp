#include "platform/dictionary/ARINVREB.h"

#include "platform/data/Relations.h"
#include "platform/dictionary/ARRCPTB.h"

namespace kv {

namespace {

RecordLayout arinvrebLayout{
    std::type_identity<ARINVREBRecord>{},
    KV_RECORD_FIELDS(ARINVREBRecord, RECORDID, ReceiptNumber, InvoiceID, CustomerID, AmountReceived, DiscountTaken,
                     RetentionReceived, OrigAmountReceived, OrigDiscountTaken, OrigRetentionReceived, InvPurged,
                     RecPurged, FiscalPeriod, Reserved14, JobID)};

using R = ARINVREBRecord;

}  // namespace

KV_DEFINE_FILE(ARINVREB, ARIRB, ARINVREBRecord, "ARInvReB", arinvrebLayout)

const Key R::KEYRECORDID = ARINVREB.key("KEYRECORDID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&R::RECORDID));
const Key R::KEYINVOICERECEIPT =
    ARINVREB.key("KEYINVOICERECEIPT", KeyFlag::Unique, Asc(&R::InvoiceID), Asc(&R::ReceiptNumber));
const Key R::KEYRECEIPTNUMBER = ARINVREB.key("KEYRECEIPTNUMBER", 0, Asc(&R::ReceiptNumber));

namespace {

// A receipt's links belong to it: they follow a change of its number and go
// when it is deleted.
const RelationDeclaration unpostedReceiptLinks{ARRCPTB,
                                               ARINVREB,
                                               R::KEYRECEIPTNUMBER,
                                               {Link(&ARRCPTBRecord::ReceiptNumber, &R::ReceiptNumber)},
                                               RelationAction::Cascade,
                                               RelationAction::Cascade};

}  // namespace

}  // namespace kv
