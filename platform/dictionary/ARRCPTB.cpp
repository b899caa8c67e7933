#include "platform/dictionary/ARRCPTB.h"

#include "platform/data/Relations.h"
#include "platform/dictionary/ARBATCHR.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVREB.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/ARRCPT.h"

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

// A new receipt takes a number no receipt uses or used: not one of a
// posted receipt (its posting would repeat that number), nor one that
// links or invoice marks left behind still name (the new receipt would
// take them over). The number is claimed while the receipt is entered, so
// that the receipts list tells a receipt being entered from one that a
// program left unsaved when it died.
const NumberingDeclaration receiptNumbers{ARRCPTB,
                                          {&ARRCPTRecord::KEYRECEIPTNUMBER, &ARINVREBRecord::KEYRECEIPTNUMBER,
                                           &ARINVRECRecord::KEYRECEIPTNUMBER, &ARINVRecord::KEYCURRENTRECEIPT},
                                          Reservations::Claimed};

// A receipt being entered keeps its customer: it follows a change of the
// customer's number, and the customer cannot be deleted while it exists.
const RelationDeclaration customerUnpostedReceipts{ARCUST,
                                                   ARRCPTB,
                                                   ARRCPTBRecord::KEYCUSTOMERID,
                                                   {Link(&ARCUSTRecord::CustomerID, &ARRCPTBRecord::CUSTOMERID)},
                                                   RelationAction::Cascade,
                                                   RelationAction::Restrict};

}  // namespace

namespace ARRCPTBInternal {

// A receipt batch keeps its receipts: they follow a change of its number,
// and it cannot be deleted while it holds any.
const RelationDeclaration batchReceipts{ARBATCHR,
                                        ARRCPTB,
                                        ARRCPTBRecord::KEYBATCHID,
                                        {Link(&ARBATCHRRecord::BATCHID, &ARRCPTBRecord::BATCHID)},
                                        RelationAction::Cascade,
                                        RelationAction::Restrict};

}  // namespace ARRCPTBInternal

}  // namespace kv
