// JCPHASE (prefix JCP): a billing phase of a job, kept by the job-cost
// library; on a draw job each phase is one line of the draw's continuation
// sheet. The fields keep the byte places of the shared layout, with the bytes
// between them carried unchanged.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct JCPHASERecord {
  STRING<10> JOBID;                        // @0
  STRING<10> PHASENUMBER;                  // @10: the "Item" of the continuation sheet
  USHORT PHASENUMERIC;                     // @20: PHASENUMBER as a number
  STRING<10> CHANGEORDERID;                // @22: a change-order line's change order; blank otherwise
  ULONG COID;                              // @32: that change order's record (JCCOH), 0 on contract lines
  DECIMAL<15, 2> ORIGINALCONTRACTAMOUNT;   // @36
  DECIMAL<15, 2> CHANGEORDERTOTAL;         // @44
  DECIMAL<15, 2> CONTRACTAMOUNT;           // @52: the scheduled value
  STRING<500> DESCRIPTION;                 // @60
  STRING<5> UNITNAME;                      // @560
  RESERVED<44> Reserved565;
  // The draw figures: what earlier applications billed, what the
  // application being prepared bills, and what the last posted application
  // moved into the prior figures (given back when its billing is deleted).
  DECIMAL<15, 2> PRIORBILLED;              // @609: stored material of earlier applications included
  DECIMAL<15, 2> PRIORSTOREDMATERIALS;     // @617
  DECIMAL<15, 4> PRIORRETAINAGE;           // @625
  DECIMAL<15, 2> CURRENTBILLED;            // @633: work completed this period
  DECIMAL<15, 2> CURRENTSTOREDMATERIAL;    // @641
  DECIMAL<15, 4> CURRENTRETAINAGE;         // @649: below 0 while retainage is billed back
  DECIMAL<15, 2> LASTBILLED;               // @657
  DECIMAL<15, 2> LASTSTOREDMATERIAL;       // @665
  DECIMAL<15, 4> LASTRETAINAGE;            // @673
  RESERVED<24> Reserved681;
  REAL AIARETAINAGE;                       // @705: the line's retainage percent
  RESERVED<120> Reserved713;
  STRING<12> INCOMEACCOUNT;                // @833: blank = the job's
  DECIMAL<15, 2> STOREDTOTRANSFER;         // @845
  DECIMAL<15, 4> UNITPRICE;                // @853
  DECIMAL<15, 2> ESTIMATEDQUANTITY;        // @861
  DECIMAL<15, 2> PRIORQUANTITY;            // @869
  DECIMAL<15, 2> CURRENTQUANTITY;          // @877
  DECIMAL<15, 2> LASTQUANTITY;             // @885
  RESERVED<8> Reserved893;
  DECIMAL<15, 2> PRIORAMOUNTDUE;           // @901: certified on earlier applications
  DECIMAL<15, 2> CURRENTAMOUNTDUE;         // @909
  DECIMAL<15, 2> LASTAMOUNTDUE;            // @917
  RESERVED<8> Reserved925;
  USHORT SORTID;                           // @933: the line's order within the job
  ULONG RECORDID;                          // @935
  BYTE TEXTFLAG;                           // @939: 1 a text line, no figures
  RESERVED<50> Reserved940;
  STRING<1000> TEXT;                       // @990
  // No byte place is given for the fields below; they follow the last one.
  DECIMAL<15, 2> ThisPeriodBilled;         // billed on the progress billing being prepared
  // How automatic job billing prices the phase's costs: the cost code its
  // lines carry and, per cost type (labour, material, subcontract,
  // equipment, general, burden), a markup and a billing method.
  STRING<120> CostCode;
  DECIMAL<9, 4> LaborMarkup;
  DECIMAL<9, 4> MaterialMarkup;
  DECIMAL<9, 4> SubcontractMarkup;
  DECIMAL<9, 4> EquipmentMarkup;
  DECIMAL<9, 4> GeneralMarkup;
  DECIMAL<9, 4> BurdenMarkup;
  BYTE LaborFlag;
  BYTE MaterialFlag;
  BYTE SubcontractFlag;
  BYTE EquipmentFlag;
  BYTE GeneralFlag;
  BYTE BurdenFlag;

  static const Key KEYRECORDID;  // primary, numbered one above the highest
  static const Key KEYJOBID;     // a job's lines in their order: job, then SORTID
  static const Key KEYJOBPHASE;  // a job's lines by phase number
};

KV_DECLARE_FILE(JCPHASE, JCP, JCPHASERecord)

}  // namespace kv
