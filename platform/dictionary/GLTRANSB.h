// GLTRANSB (prefix GLTB): one line of an unposted transaction group of the
// general ledger (GLTRANSGROUP). A refund check of a receipt writes its
// lines here: the check's credit to cash and the debits to receivables.
// The fields sit at their byte places; the bytes between them belong to
// the general ledger and are carried as they are.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct GLTRANSBRecord {
  LONG TransID;                    // 0: the line's own number
  USHORT GroupID;                  // 4: GLTG:GroupID of its group
  STRING<12> Account;              // 6
  DECIMAL<3, 0> FiscalPeriod;      // 18
  STRING<5> PeriodLabel;           // 20
  STRING<3> Journal;               // 25
  RESERVED<4> Reserved7;           // 28
  DECIMAL<5, 0> LineNumber;        // 32: from 1 in its group
  DATE EntryDate;                  // 35
  RESERVED<9> Reserved10;          // 39
  STRING<15> Reference;            // 48
  BYTE LineStatus;                 // 63
  STRING<11> DistributionName;     // 64: "G/L Account" or "Job"
  BYTE DistributionType;           // 75: 'N' ledger account, 'J' job
  STRING<24> JobCostKey;           // 76: the job followed by the cost code
  STRING<10> JobID;                // 100
  STRING<14> CostCode;             // 110
  STRING<10> CostCategory;         // 124
  RESERVED<56> Reserved19;         // 134
  STRING<60> Description;          // 190
  BYTE DebitCredit;                // 250: 'D' or 'C'
  DECIMAL<15, 2> Amount;           // 251: always positive
  RESERVED<17> Reserved23;         // 259
  ULONG CustomerID;                // 276: the payee on the check line
  RESERVED<8> Reserved25;          // 280
  STRING<3> UserID;                // 288

  static const Key KEYTRANSID;  // primary, numbered one above the highest
  static const Key KEYGROUPID;  // a group's lines in order
};

KV_DECLARE_FILE(GLTRANSB, GLTB, GLTRANSBRecord)

}  // namespace kv
