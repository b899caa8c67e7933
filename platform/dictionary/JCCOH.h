// JCCOH (buffer JCCO: the label itself names the file): a change order of a
// job, kept by the job-cost library's change-order entry. The receivables
// procedures read it; the draws write only INDRAW. The fields keep the byte
// places of the shared layout.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct JCCOHRecord {
  STRING<10> JobID;                      // @0
  ULONG COID;                            // @10: the number a draw line links to
  STRING<10> CHANGEORDERID;              // @14: the number users see
  ULONG PHASEID;                         // @24: the line (JCP:RECORDID) it changes; 0 none, 999999999 several (JCCOD)
  RESERVED<3> Reserved28;
  STRING<8> STATUS;                      // @31: "Approved" counts on billings and draws
  STRING<60> Description;                // @39
  DATE ORIGINATIONDATE;                  // @99
  RESERVED<8> Reserved103;
  DATE APPROVEDDATE;                     // @111: 0 = the origination date stands for it
  RESERVED<10> Reserved115;
  DECIMAL<15, 2> APPROVEDAMT;            // @125
  RESERVED<10> Reserved133;
  BYTE INDRAW;                           // @143: 1 already added to the draw

  // Several phases at once: the amounts are the JCCOD rows of the change order.
  static constexpr ULONG SeveralPhases = 999999999;

  static const Key KEYCOID;            // primary, numbered one above the highest
  static const Key KEYJOBID;           // a job's change orders
  static const Key KEYCHANGEORDERID;
  static const Key KEYPHASEID;
  static const Key KEYJOBCHANGEORDER;  // a job's change orders by their number
};

KV_DECLARE_FILE(JCCOH, JCCO, JCCOHRecord)

}  // namespace kv
