#include "platform/dictionary/ARRCPT.h"

#include "platform/data/Relations.h"
#include "platform/dictionary/ARCUST.h"

namespace kv {

namespace {

RecordLayout arrcptLayout{
    std::type_identity<ARRCPTRecord>{},
    KV_RECORD_FIELDS(ARRCPTRecord, ReceiptNumber, CustomerID, MiscSource, MiscReceipt, JobID, COSTCODE, ReceiptDate,
                     Amount, DiscountTaken, RetentionPaid, CreditAccount, CheckNumber, DepositRef,
                     ProgressBillingReceipt, Posted, FPPosted, FPPostedLabel, Reserved18, StatementPrinted, GLAccount,
                     BATCHID, Reserved22, VoidID, VOIDNOTE, REFUNDAMOUNT, REFUNDRETENTION, REFUNDGLBATCH, REFUNDDONE,
                     ARAccount, DESCRIPTION, ATTACHMENTS, CreditCardFee)};

using R = ARRCPTRecord;

}  // namespace

KV_DEFINE_FILE(ARRCPT, ARR, ARRCPTRecord, "ARRcpt", arrcptLayout)

const Key R::KEYRECEIPTNUMBER = ARRCPT.key("KEYRECEIPTNUMBER", KeyFlag::Primary, Asc(&R::ReceiptNumber));
const Key R::KEYCUSTOMERID = ARRCPT.key("KEYCUSTOMERID", 0, Asc(&R::CustomerID));
const Key R::KEYCUSTOMERDATE = ARRCPT.key("KEYCUSTOMERDATE", 0, Asc(&R::CustomerID), Asc(&R::ReceiptDate));
const Key R::KEYJOBID = ARRCPT.key("KEYJOBID", 0, Asc(&R::JobID));
const Key R::KEYFPPOSTED = ARRCPT.key("KEYFPPOSTED", 0, Asc(&R::FPPosted));

namespace {

// Posted receipts are the customer's history in the ledgers: a customer who
// has them can be neither deleted nor renumbered.
const RelationDeclaration customerPostedReceipts{ARCUST,
                                                 ARRCPT,
                                                 R::KEYCUSTOMERID,
                                                 {Link(&ARCUSTRecord::CustomerID, &R::CustomerID)},
                                                 RelationAction::Restrict,
                                                 RelationAction::Restrict};

}  // namespace

}  // namespace kv
