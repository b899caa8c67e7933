/*
 * Stores the links between receipts still being entered and the invoices they pay, and ties each
 * link's life to its receipt. The keys reach a link by its own number, by invoice with receipt, or
 * by receipt alone. The relation at the end works through the receipt key, so that key must be
 * defined before it.
 */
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

using InvRecB = ARINVREBRecord;

}  // namespace

KV_DEFINE_FILE(ARINVREB, ARIRB, ARINVREBRecord, "ARInvReB", arinvrebLayout)

const Key InvRecB::KEYRECORDID = ARINVREB.key("KEYRECORDID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&InvRecB::RECORDID));
// Receipt 12 may pay invoices 40 and 41, but a second link of 40 and 12 is a duplicate; a further
// amount belongs in the existing link.
const Key InvRecB::KEYINVOICERECEIPT =
    ARINVREB.key("KEYINVOICERECEIPT", KeyFlag::Unique, Asc(&InvRecB::InvoiceID), Asc(&InvRecB::ReceiptNumber));
const Key InvRecB::KEYRECEIPTNUMBER = ARINVREB.key("KEYRECEIPTNUMBER", 0, Asc(&InvRecB::ReceiptNumber));

namespace {

// A receipt's links belong to it: they follow a change of its number and go
// when it is deleted.
const RelationDeclaration unpostedReceiptLinks{ARRCPTB,
                                               ARINVREB,
                                               InvRecB::KEYRECEIPTNUMBER,
                                               {Link(&ARRCPTBRecord::ReceiptNumber, &InvRecB::ReceiptNumber)},
                                               RelationAction::Cascade,
                                               RelationAction::Cascade};

}  // namespace

}  // namespace kv
