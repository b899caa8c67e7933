/*
 * Binds the unposted groups to the file "GLTransGroup", where GroupID ties a group to its GLTRANSB
 * lines and BatchID to its batch.
 */
#include "platform/dictionary/GLTRANSGROUP.h"

namespace kv {

namespace {

RecordLayout gltransgroupLayout{
    std::type_identity<GLTRANSGROUPRecord>{},
    KV_RECORD_FIELDS(GLTRANSGROUPRecord, GroupID, BatchID, FiscalPeriod, PeriodLabel, EntryDate, Journal, Reserved7,
                     DebitTotal, CreditTotal, Reserved10, InstantCheck, CustomerRefund, CheckNumber, CheckAmount,
                     CashAccount, PayeeName, PayeeAddress1, PayeeAddress2, PayeeAddress3, Reserved20, CustomerID,
                     Reserved22, ReceiptNumber, Memo)};

}  // namespace

KV_DEFINE_FILE(GLTRANSGROUP, GLTG, GLTRANSGROUPRecord, "GLTransGroup", gltransgroupLayout)

const Key GLTRANSGROUPRecord::KEYGROUPID =
    GLTRANSGROUP.key("KEYGROUPID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&GLTRANSGROUPRecord::GroupID));
// BatchID is text here but a number in GLBATCH, so a look-up needs the number as left-aligned
// text, and batch "10" sorts before "9". GroupID orders the groups within a batch.
const Key GLTRANSGROUPRecord::KEYBATCHID = GLTRANSGROUP.key("KEYBATCHID", 0, Asc(&GLTRANSGROUPRecord::BatchID),
                                                            Asc(&GLTRANSGROUPRecord::GroupID));

}  // namespace kv
