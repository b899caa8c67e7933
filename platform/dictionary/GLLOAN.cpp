/*
 * Binds the loans to the file "GLLoan", keyed by the automatically numbered LOANID that the
 * schedule rows in GLAMORT carry to name their loan.
 */
#include "platform/dictionary/GLLOAN.h"

namespace kv {

namespace GLLOANInternal {

RecordLayout glloanLayout{std::type_identity<GLLOANRecord>{},
                          KV_RECORD_FIELDS(GLLOANRecord, LOANID, Description, AMOUNT)};

}  // namespace GLLOANInternal

KV_DEFINE_FILE(GLLOAN, GLLO, GLLOANRecord, "GLLoan", GLLOANInternal::glloanLayout)

const Key GLLOANRecord::KEYLOANID =
    GLLOAN.key("KEYLOANID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&GLLOANRecord::LOANID));

}  // namespace kv
