/*
 * Binds the invoice batch record to its stored file "ARBatch", then builds an automatically
 * numbered primary key and a second key for the manual order. With batches 3, 5 and 9 present the
 * next number is 10; gaps are not refilled.
 */
#include "platform/dictionary/ARBATCH.h"

namespace kv {

namespace ARBATCHInternal {

RecordLayout arbatchLayout{std::type_identity<ARBATCHRecord>{},
                           KV_RECORD_FIELDS(ARBATCHRecord, BatchID, Spare, UserID, Description, SECURE, InUseBy,
                                            PROOFED, REPEATING, FREQUENCY, DATELASTPOSTING, DEFAULTINVOICETYPE,
                                            FREQUENCYTYPE, FREQUENCY2, WARNPREPAID, SortID, ARAccount, REINSERT,
                                            RELIEVEINVENTORY, ASSIGNNEWINVOICENUMBERS, InvoiceFormat, ARInvFilename,
                                            ARBillFilename, BILLCOSTCODE)};

}  // namespace ARBATCHInternal

KV_DEFINE_FILE(ARBATCH, ARB, ARBATCHRecord, "ARBatch", ARBATCHInternal::arbatchLayout)

const Key ARBATCHRecord::KEYBATCHID =
    ARBATCH.key("KEYBATCHID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&ARBATCHRecord::BatchID));
// Flag 0 makes this neither unique nor numbered, so several batches may share one SortID.
const Key ARBATCHRecord::KeySortID = ARBATCH.key("KeySortID", 0, Asc(&ARBATCHRecord::SortID));

}  // namespace kv
