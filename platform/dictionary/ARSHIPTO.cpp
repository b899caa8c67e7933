/*
 * Defines one address table shared by customers' ship-to and vendors' remit-to addresses, each row
 * known by its own number.
 */
#include "platform/dictionary/ARSHIPTO.h"

namespace kv {

namespace {

RecordLayout arshiptoLayout{
    std::type_identity<ARSHIPTORecord>{},
    KV_RECORD_FIELDS(ARSHIPTORecord, CUSTOMERID, VendorID, Reserved3, Reserved4, RECORDID, Name, Address1, Address2,
                     City, State, Zip, Reserved12, Reserved13, Reserved14, Reserved15, TaxCode, Phone, Extension,
                     Reserved19, Reserved20, Reserved21, Reserved22, Reserved23, Contact)};

}  // namespace

KV_DEFINE_FILE(ARSHIPTO, ARS, ARSHIPTORecord, "ARShipTo", arshiptoLayout)

const Key ARSHIPTORecord::KEYCUSTOMERID = ARSHIPTO.key("KEYCUSTOMERID", 0, Asc(&ARSHIPTORecord::CUSTOMERID));
// The row number is the primary key because CUSTOMERID repeats: a customer may have several
// addresses, and every vendor row carries 0 there.
const Key ARSHIPTORecord::KEYRECORDID =
    ARSHIPTO.key("KEYRECORDID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&ARSHIPTORecord::RECORDID));

}  // namespace kv
