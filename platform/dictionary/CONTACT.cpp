/*
 * Defines the file of a customer's further contact people and ties it to the customer file. The
 * layout feeds the file object, the file object its keys, and the relation uses the customer key,
 * so the definitions stand in that order.
 */
#include "platform/dictionary/CONTACT.h"

#include "platform/data/Relations.h"
#include "platform/dictionary/ARCUST.h"

namespace kv {

namespace {

RecordLayout contactLayout{std::type_identity<CONTACTRecord>{},
                           KV_RECORD_FIELDS(CONTACTRecord, Reserved1, CUSTOMERID, Reserved3, CONTACTID, FirstName,
                                            MiddleInitial, LastName, PHONE, EXTENSION, EMAIL, Reserved11, TITLE,
                                            EMAILSTATEMENT)};

}  // namespace

KV_DEFINE_FILE(CONTACT, CON, CONTACTRecord, "Contact", contactLayout)

const Key CONTACTRecord::KEYCUSTOMERID = CONTACT.key("KEYCUSTOMERID", 0, Asc(&CONTACTRecord::CUSTOMERID));
// The number comes from AutoNumber, while CUSTOMERID has to be set by whoever adds the row, since
// the relation matches on it.
const Key CONTACTRecord::KEYCONTACTID =
    CONTACT.key("KEYCONTACTID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&CONTACTRecord::CONTACTID));

namespace {

// A customer's other contacts belong to it.
const RelationDeclaration customerContacts{ARCUST,
                                           CONTACT,
                                           CONTACTRecord::KEYCUSTOMERID,
                                           {Link(&ARCUSTRecord::CustomerID, &CONTACTRecord::CUSTOMERID)},
                                           RelationAction::Cascade,
                                           RelationAction::Cascade};

}  // namespace

}  // namespace kv
