// PREMP (prefix PRE): an employee of the payroll library. The payroll's own
// library owns the file; only the name and address that this library copies
// into a customer, and the whole name that lists show, are declared.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct PREMPRecord {
  ULONG EmployeeID;
  STRING<20> FirstName;
  STRING<20> LastName;
  STRING<20> MiddleName;
  STRING<8> Suffix;            // "Jr.", "III"
  STRING<50> FullName;         // as lists and printouts show the employee
  STRING<50> Address1;
  STRING<50> Address2;
  STRING<30> City;
  STRING<2> State;
  STRING<10> Zip;
  STRING<20> Phone;
  STRING<20> Phone2;
  STRING<60> Email;
  BYTE ProjectManager;          // 1: the employee manages projects (jobs)
  BYTE Commission;              // 1: the employee is paid commission on invoices
  REAL CommissionPercent;       // the percent a new commission of the employee starts with
  BYTE JobManager;              // 1: the employee manages jobs in another role
  STRING<15> JobTitle;
  DECIMAL<9, 2> ChargeRate;          // what an hour of the employee is billed at
  DECIMAL<9, 2> OvertimeChargeRate;
  DECIMAL<9, 2> PremiumChargeRate;           // the "PT" rate
  DECIMAL<9, 2> SecondPremiumChargeRate;     // the "PT" work's rate when the premium rate is 0

  static const Key KEYEMPLOYEEID;    // primary, numbered one above the highest
  static const Key KEYEMPLOYEENAME;  // by the whole name
};

KV_DECLARE_FILE(PREMP, PRE, PREMPRecord)

}  // namespace kv
