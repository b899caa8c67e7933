#include "platform/dictionary/ARRCPTB.h"

#include "platform/data/Relations.h"
#include "platform/dictionary/ARCUST.h"

namespace kv {

namespace {

RecordLayout arrcptbLayout{
    std::type_identity<ARRCPTBRecord>{},
    KV_RECORD_FIELDS(ARRCPTBRecord, ReceiptNumber, CUSTOMERID, MiscSource, MISCRECEIPT, JOBID, COSTCODE, RECEIPTDATE,
                     AMOUNT, DISCOUNTTAKEN, RETENTIONPAID, CREDITACCOUNT, CHECKNUMBER, DepositRef,
                     PROGRESSBILLINGRECEIPT, GLACCOUNT, BATCHID, Reserved17, REFUNDAMOUNT, REFUNDRETENTION,
                     REFUNDGLBATCH, ARAccount, Description, ATTACHMENTS, CREDITCARDFEE)};

}  // namespace

KV_DEFINE_FILE(ARRCPTB, ARRB, ARRCPTBRecord, "ARRcptB", arrcptbLayout)

const Key ARRCPTBRecord::KEYRECEIPTNUMBER =
    ARRCPTB.key("KEYRECEIPTNUMBER", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&ARRCPTBRecord::ReceiptNumber));
const Key ARRCPTBRecord::KEYBATCHID =
    ARRCPTB.key("KEYBATCHID", 0, Asc(&ARRCPTBRecord::BATCHID), Asc(&ARRCPTBRecord::ReceiptNumber));
const Key ARRCPTBRecord::KEYCUSTOMERID = ARRCPTB.key("KEYCUSTOMERID", 0, Asc(&ARRCPTBRecord::CUSTOMERID));

namespace {

// A receipt being entered keeps its customer: it follows a change of the
// customer's number, and the customer cannot be deleted while it exists.
const RelationDeclaration customerUnpostedReceipts{ARCUST,
                                                   ARRCPTB,
                                                   ARRCPTBRecord::KEYCUSTOMERID,
                                                   {Link(&ARCUSTRecord::CustomerID, &ARRCPTBRecord::CUSTOMERID)},
                                                   RelationAction::Cascade,
                                                   RelationAction::Restrict};

}  // namespace

}  // namespace kv
