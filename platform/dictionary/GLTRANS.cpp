#include "platform/dictionary/GLTRANS.h"

namespace kv {

namespace GLTRANSInternal {

RecordLayout gltransLayout{std::type_identity<GLTRANSRecord>{},
                           KV_RECORD_FIELDS(GLTRANSRecord, RECORDID, JobID, AMOUNT, BILLED, AMOUNTBILLED,
                                            BILLINGINVOICEID)};

}  // namespace GLTRANSInternal

KV_DEFINE_FILE(GLTRANS, GLT, GLTRANSRecord, "GLTrans", GLTRANSInternal::gltransLayout)

const Key GLTRANSRecord::KEYRECORDID =
    GLTRANS.key("KEYRECORDID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&GLTRANSRecord::RECORDID));

}  // namespace kv
