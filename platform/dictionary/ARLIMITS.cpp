#include "platform/dictionary/ARLIMITS.h"

namespace kv {

namespace {

RecordLayout arlimitsLayout{std::type_identity<ARLIMITSRecord>{},
                            KV_RECORD_FIELDS(ARLIMITSRecord, LimitID, REPORT, ReportTitle, HISTORICALFP)};

}  // namespace

KV_DEFINE_FILE(ARLIMITS, ARL, ARLIMITSRecord, "ARLimits", arlimitsLayout)

const Key ARLIMITSRecord::KEYLIMITID =
    ARLIMITS.key("KEYLIMITID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&ARLIMITSRecord::LimitID));
const Key ARLIMITSRecord::KEYREPORT =
    ARLIMITS.key("KEYREPORT", KeyFlag::NoCase, Asc(&ARLIMITSRecord::REPORT), Asc(&ARLIMITSRecord::ReportTitle));

}  // namespace kv
