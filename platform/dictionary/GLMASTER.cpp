/*
 * Binds the ledger accounts to the file "GLMaster". The key lacks NoCase, so account numbers with
 * letters must match in case.
 */
#include "platform/dictionary/GLMASTER.h"

namespace kv {

namespace {

RecordLayout glmasterLayout{std::type_identity<GLMASTERRecord>{},
                            KV_RECORD_FIELDS(GLMASTERRecord, Account, Description, DesignationCode)};

}  // namespace

KV_DEFINE_FILE(GLMASTER, GLM, GLMASTERRecord, "GLMaster", glmasterLayout)

const Key GLMASTERRecord::KEYACCOUNT = GLMASTER.key("KEYACCOUNT", KeyFlag::Primary, Asc(&GLMASTERRecord::Account));

}  // namespace kv
