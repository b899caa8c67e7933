#include "platform/dictionary/PRDETAIL.h"

namespace kv {

namespace PRDETAILInternal {

RecordLayout prdetailLayout{std::type_identity<PRDETAILRecord>{},
                            KV_RECORD_FIELDS(PRDETAILRecord, DETAILID, JobID, HOURS, BILLED, AMOUNTBILLED,
                                             BILLINGINVOICEID)};

}  // namespace PRDETAILInternal

KV_DEFINE_FILE(PRDETAIL, PRDET, PRDETAILRecord, "PRDetail", PRDETAILInternal::prdetailLayout)

const Key PRDETAILRecord::KEYDETAILID =
    PRDETAIL.key("KEYDETAILID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&PRDETAILRecord::DETAILID));

}  // namespace kv
