/*
 * Defines the file of additional phone numbers and ties it to the customer file. The relation at
 * the end works through the customer key, so a change of a customer's number is carried into its
 * phone rows, and deleting the customer deletes them.
 */
#include "platform/dictionary/PHONE.h"

#include "platform/data/Relations.h"
#include "platform/dictionary/ARCUST.h"

namespace kv {

namespace {

RecordLayout phoneLayout{std::type_identity<PHONERecord>{},
                         KV_RECORD_FIELDS(PHONERecord, RECORDID, CUSTOMERID, Reserved3, TYPE, NUMBER, EXTENSION)};

}  // namespace

KV_DEFINE_FILE(PHONE, PHO, PHONERecord, "Phone", phoneLayout)

const Key PHONERecord::KEYRECORDID =
    PHONE.key("KEYRECORDID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&PHONERecord::RECORDID));
// CUSTOMERID stands alone, so the key itself sets no order by TYPE or NUMBER among one customer's
// rows.
const Key PHONERecord::KEYCUSTOMERID = PHONE.key("KEYCUSTOMERID", 0, Asc(&PHONERecord::CUSTOMERID));

namespace {

// A customer's additional phone numbers belong to it.
const RelationDeclaration customerPhones{ARCUST,
                                         PHONE,
                                         PHONERecord::KEYCUSTOMERID,
                                         {Link(&ARCUSTRecord::CustomerID, &PHONERecord::CUSTOMERID)},
                                         RelationAction::Cascade,
                                         RelationAction::Cascade};

}  // namespace

}  // namespace kv
