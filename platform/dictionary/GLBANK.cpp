/*
 * Binds the bank details to the file "GLBank", keyed by ledger account. ACCOUNT has the twelve
 * characters of GLMASTER's Account, so an account number fits either key unchanged.
 */
#include "platform/dictionary/GLBANK.h"

namespace kv {

namespace GLBANKInternal {

RecordLayout glbankLayout{std::type_identity<GLBANKRecord>{},
                          KV_RECORD_FIELDS(GLBANKRecord, ACCOUNT, BANKNAME, ADDRESS1, ADDRESS2, CITY, STATE, ZIP,
                                           BANKACCOUNTNUMBER, TRANSITNUMBER)};

}  // namespace GLBANKInternal

KV_DEFINE_FILE(GLBANK, GLBK, GLBANKRecord, "GLBank", GLBANKInternal::glbankLayout)

const Key GLBANKRecord::KEYACCOUNT = GLBANK.key("KEYACCOUNT", KeyFlag::Primary, Asc(&GLBANKRecord::ACCOUNT));

}  // namespace kv
