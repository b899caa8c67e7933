#include "platform/dictionary/ORDETAIL.h"

namespace kv {

namespace ORDETAILInternal {

RecordLayout ordetailLayout{std::type_identity<ORDETAILRecord>{},
                            KV_RECORD_FIELDS(ORDETAILRecord, DETAILID, ORDERID, ItemID, Description, QUANTITYORDERED,
                                             STATUS, TEXTFLAG, QUANTITYSHIPPED, QUANTITYINVOICED)};

}  // namespace ORDETAILInternal

KV_DEFINE_FILE(ORDETAIL, ORD, ORDETAILRecord, "ORDetail", ORDETAILInternal::ordetailLayout)

const Key ORDETAILRecord::KEYDETAILID =
    ORDETAIL.key("KEYDETAILID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&ORDETAILRecord::DETAILID));
const Key ORDETAILRecord::KEYORDERID = ORDETAIL.key("KEYORDERID", 0, Asc(&ORDETAILRecord::ORDERID));

}  // namespace kv
