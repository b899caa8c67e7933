// JCCOST (prefix JCC): one cost line of a job (a phase or cost code with
// its cost type), kept by the job-cost library. Only the fields the
// receivables procedures read are declared: what a cost-code billing line
// takes from it, its budget and its cost to date.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct JCCOSTRecord {
  STRING<24> RecordID;            // job (10), cost code (10) and cost type (4) run together
  STRING<10> JobID;
  STRING<14> CostCode;            // the phase or cost code
  STRING<4> CostType;
  STRING<100> Description;
  STRING<8> UnitName;
  STRING<12> GLAccount;           // the account a billing line of the code goes to
  DECIMAL<15, 4> UnitCost;        // the price a billing line of the code starts with
  DECIMAL<15, 2> Budget;
  DECIMAL<15, 2> CostToDate;      // the actual cost so far
  DECIMAL<15, 2> BilledLastBilling;  // billed by the latest automatic job billing
  DECIMAL<15, 2> BilledToDate;       // billed by automatic job billings so far
  // What a draw's automatic amounts read: the budget before change orders,
  // the units to date, the part of the cost and units that belongs to change
  // orders, and the progress the field reports and estimates give.
  DECIMAL<15, 2> BaseBudget;
  DECIMAL<15, 4> UnitsToDate;
  DECIMAL<15, 2> ChangeOrderCost;
  DECIMAL<15, 4> ChangeOrderUnits;
  REAL PercentComplete;
  DECIMAL<15, 2> EstimatedAtCompletion;
  DECIMAL<15, 2> EstimatedToComplete;
  // The subcontractor of the cost line, whom a unit-price billing's
  // vouchers pay, and the retainage held from them (before the vendor's).
  ULONG VendorID;                 // 0 = none
  DECIMAL<5, 2> RetainagePercent;
  // A budget line made with a new job: the code as entered (code, type
  // and category run together), the category alone, the two rates of its
  // cost type and the line's status.
  STRING<14> EnteredCostCode;
  STRING<3> Category;
  DECIMAL<5, 2> Rate1;
  DECIMAL<9, 2> Rate2;
  STRING<5> StatusCode;

  static const Key KEYRECORDID;     // primary
  static const Key KEYJOBID;        // a job's cost lines
  static const Key KEYJOBCODETYPE;  // by job, cost code and cost type
};

KV_DECLARE_FILE(JCCOST, JCC, JCCOSTRecord)

}  // namespace kv
