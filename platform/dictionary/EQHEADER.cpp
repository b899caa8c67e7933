/*
 * Binds the equipment record to the file "EQHeader", with the equipment's identifier as its one
 * key; NoCase lets "ex-10" find "EX-10", and no number is assigned, so whoever adds a record
 * supplies the identifier.
 */
#include "platform/dictionary/EQHEADER.h"

namespace kv {

namespace EQHEADERInternal {

RecordLayout eqheaderLayout{std::type_identity<EQHEADERRecord>{},
                            KV_RECORD_FIELDS(EQHEADERRecord, EquipmentID, Description, RentalUnit, Inactive, RentalRate,
                                             IncomeAccount, ChargeRate)};

}  // namespace EQHEADERInternal

KV_DEFINE_FILE(EQHEADER, EQH, EQHEADERRecord, "EQHeader", EQHEADERInternal::eqheaderLayout)

const Key EQHEADERRecord::KEYEQUIPMENTID =
    EQHEADER.key("KEYEQUIPMENTID", KeyFlag::Primary | KeyFlag::NoCase, Asc(&EQHEADERRecord::EquipmentID));

}  // namespace kv
