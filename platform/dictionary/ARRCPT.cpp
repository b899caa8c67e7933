/*
 * Stores posted receipts and guards the customers they belong to. The primary key has no
 * AutoNumber flag, unlike those of the files that number their own rows, so a receipt must have
 * its number before it is added. Other keys list receipts by customer, job or posting period, and
 * the relation at the end uses the customer key to find what holds a customer in place.
 */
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

using Rcpt = ARRCPTRecord;

}  // namespace

KV_DEFINE_FILE(ARRCPT, ARR, ARRCPTRecord, "ARRcpt", arrcptLayout)

const Key Rcpt::KEYRECEIPTNUMBER = ARRCPT.key("KEYRECEIPTNUMBER", KeyFlag::Primary, Asc(&Rcpt::ReceiptNumber));
// The relation below depends on this key; CustomerID must stay its leading part.
const Key Rcpt::KEYCUSTOMERID = ARRCPT.key("KEYCUSTOMERID", 0, Asc(&Rcpt::CustomerID));
// Puts a customer's receipts in date order; two of the same day are both accepted, and the key
// sets no order between them.
const Key Rcpt::KEYCUSTOMERDATE = ARRCPT.key("KEYCUSTOMERDATE", 0, Asc(&Rcpt::CustomerID), Asc(&Rcpt::ReceiptDate));
const Key Rcpt::KEYJOBID = ARRCPT.key("KEYJOBID", 0, Asc(&Rcpt::JobID));
const Key Rcpt::KEYFPPOSTED = ARRCPT.key("KEYFPPOSTED", 0, Asc(&Rcpt::FPPosted));

namespace {

// Posted receipts are the customer's history in the ledgers: a customer who
// has them can be neither deleted nor renumbered.
const RelationDeclaration customerPostedReceipts{ARCUST,
                                                 ARRCPT,
                                                 Rcpt::KEYCUSTOMERID,
                                                 {Link(&ARCUSTRecord::CustomerID, &Rcpt::CustomerID)},
                                                 RelationAction::Restrict,
                                                 RelationAction::Restrict};

}  // namespace

}  // namespace kv
