/*
 * Builds the contact file from its layout, gives it three access orders and sets how new contacts
 * are numbered. The numbering also looks at the activity file, which is why that file's header is
 * included.
 */
#include "platform/dictionary/CMMASTER.h"

#include "platform/dictionary/CMACT.h"

namespace kv {

namespace {

RecordLayout cmmasterLayout{
    std::type_identity<CMMASTERRecord>{},
    KV_RECORD_FIELDS(CMMASTERRecord, RecordID, Type, EntityID, Name, Address1, Address2, City, State, Zip, Reserved11,
                     Phone, Fax, Mobile, Email, Web, FirstContact, LastActivity, LastContact, NextContact, Contact,
                     ContactFirstName, ContactMiddleName, ContactLastName, Salutation, UD1, UD2, UD3, UD4, UD5, UD6,
                     UD7, UD8, UD9, UD10, UD11, UD12, UD13, UD14, UD15)};

}  // namespace

KV_DEFINE_FILE(CMMASTER, CMM, CMMASTERRecord, "CMMaster", cmmasterLayout)

const Key CMMASTERRecord::KEYRECORDID =
    CMMASTER.key("KEYRECORDID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&CMMASTERRecord::RecordID));
// Type comes before the number because customer 12 and vendor 12 share EntityID 12 and differ only
// in type. Plain contacts all carry "N" and 0, so this key cannot tell them apart.
const Key CMMASTERRecord::KEYENTITYID =
    CMMASTER.key("KEYENTITYID", KeyFlag::NoCase, Asc(&CMMASTERRecord::Type), Asc(&CMMASTERRecord::EntityID));
const Key CMMASTERRecord::KEYCOMPANY =
    CMMASTER.key("KEYCOMPANY", KeyFlag::NoCase, Asc(&CMMASTERRecord::Name));

namespace CMMASTERInternal {

// A new contact takes a number no activity still names.
const NumberingDeclaration contactNumbers{CMMASTER, {&CMACTRecord::KEYCMMID}};

}  // namespace CMMASTERInternal

}  // namespace kv
