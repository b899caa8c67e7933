#include "platform/dictionary/CMMASTER.h"

namespace kv {

namespace {

RecordLayout cmmasterLayout{
    std::type_identity<CMMASTERRecord>{},
    KV_RECORD_FIELDS(CMMASTERRecord, RecordID, Type, EntityID, Name, Address1, Address2, City, State, Zip, Phone, Fax,
                     Email, Web, Contact, ContactFirstName, ContactMiddleName, ContactLastName)};

}  // namespace

KV_DEFINE_FILE(CMMASTER, CMM, CMMASTERRecord, "CMMaster", cmmasterLayout)

const Key CMMASTERRecord::KEYRECORDID =
    CMMASTER.key("KEYRECORDID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&CMMASTERRecord::RecordID));
const Key CMMASTERRecord::KEYENTITYID =
    CMMASTER.key("KEYENTITYID", KeyFlag::NoCase, Asc(&CMMASTERRecord::Type), Asc(&CMMASTERRecord::EntityID));

}  // namespace kv
