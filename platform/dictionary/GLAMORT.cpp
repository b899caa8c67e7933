/*
 * Binds the loan schedule rows to the file "GLAmort", found by their own number or by the invoice
 * that billed them.
 */
#include "platform/dictionary/GLAMORT.h"

namespace kv {

namespace GLAMORTInternal {

RecordLayout glamortLayout{std::type_identity<GLAMORTRecord>{},
                           KV_RECORD_FIELDS(GLAMORTRecord, RECORDID, LOANID, PRINCIPAL, INTEREST, POSTED, BILLEDID,
                                            ARINVOICEID, BILLED)};

}  // namespace GLAMORTInternal

KV_DEFINE_FILE(GLAMORT, GLA, GLAMORTRecord, "GLAmort", GLAMORTInternal::glamortLayout)

const Key GLAMORTRecord::KEYRECORDID =
    GLAMORT.key("KEYRECORDID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&GLAMORTRecord::RECORDID));
// Neither primary nor numbered: one invoice can bill several rows, which then share its number
// here.
const Key GLAMORTRecord::KEYARINVOICEID = GLAMORT.key("KEYARINVOICEID", 0, Asc(&GLAMORTRecord::ARINVOICEID));

}  // namespace kv
