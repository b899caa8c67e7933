// EQHEADER (prefix EQH): a piece of equipment, kept by the equipment
// library. Only the fields an invoice's rental line reads: what the unit is
// rented at, per which unit of time, and the account its rent is income to.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct EQHEADERRecord {
  STRING<10> EquipmentID;
  STRING<40> Description;
  STRING<5> RentalUnit;        // "DAY", "WEEK", "HOUR" ...
  BYTE Inactive;               // 1: retired; a rental line asks before taking it
  DECIMAL<8, 2> RentalRate;
  STRING<10> IncomeAccount;
  DECIMAL<15, 2> ChargeRate;   // what an hour of use is billed at on a job

  static const Key KEYEQUIPMENTID;  // primary, any letter case
};

KV_DECLARE_FILE(EQHEADER, EQH, EQHEADERRecord)

}  // namespace kv
