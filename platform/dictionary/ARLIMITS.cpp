#include "platform/dictionary/ARLIMITS.h"

namespace kv {

namespace {

RecordLayout arlimitsLayout{std::type_identity<ARLIMITSRecord>{},
                            KV_RECORD_FIELDS(ARLIMITSRecord, LimitID, ReportTitle, HISTORICALFP)};

}  // namespace

KV_DEFINE_FILE(ARLIMITS, ARL, ARLIMITSRecord, "ARLimits", arlimitsLayout)

const Key ARLIMITSRecord::KEYLIMITID =
    ARLIMITS.key("KEYLIMITID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&ARLIMITSRecord::LimitID));

}  // namespace kv
