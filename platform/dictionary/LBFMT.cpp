/*
 * Defines the file of saved list formats, whose primary key is user and list together, so a user
 * has at most one row for a list.
 */
#include "platform/dictionary/LBFMT.h"

namespace kv {

namespace LBFMTInternal {

RecordLayout lbfmtLayout{std::type_identity<LBFMTRecord>{}, KV_RECORD_FIELDS(LBFMTRecord, UserID, ListName, Format)};

}  // namespace LBFMTInternal

KV_DEFINE_FILE(LBFMT, LBF, LBFMTRecord, "LBFmt", LBFMTInternal::lbfmtLayout)

const Key LBFMTRecord::KEYUSERLIST = LBFMT.key("KEYUSERLIST", KeyFlag::Primary | KeyFlag::NoCase,
                                               Asc(&LBFMTRecord::UserID), Asc(&LBFMTRecord::ListName));

}  // namespace kv
