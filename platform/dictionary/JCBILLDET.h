// JCBILLDET (prefix JCBD): one line of a draw application's history, the
// continuation-sheet line as it was when the application was last printed.
// Retainage is kept here with 2 places.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct JCBILLDETRecord {
  ULONG DETAILID;
  STRING<10> JOBID;
  ULONG BILLINGID;                        // the header (JCBH:BILLINGID)
  STRING<10> PHASENUMBER;
  ULONG PHASEID;                          // the line (JCP:RECORDID)
  DECIMAL<15, 2> SCHEDULEDVALUE;
  DECIMAL<15, 2> ESTIMATEDQUANTITY;
  DECIMAL<15, 2> CURRENTBILLED;
  DECIMAL<15, 2> CURRENTQUANTITY;
  DECIMAL<15, 2> CURRENTRETAINAGE;
  DECIMAL<15, 2> CURRENTSTOREDMATERIAL;
  DECIMAL<15, 2> PRIORBILLED;
  DECIMAL<15, 2> COMPLETEDTODATE;
  DECIMAL<15, 2> QUANTITYTODATE;
  DECIMAL<15, 2> RETAINAGETODATE;
  DECIMAL<15, 2> STOREDTODATE;
  DECIMAL<5, 2> PERCENTTHISPERIOD;
  DECIMAL<5, 2> RETAINAGEPERCENT;
  DECIMAL<15, 2> BALANCETOFINISH;
  BYTE TEXTFLAG;
  STRING<1000> TEXT;
  DECIMAL<15, 2> AMOUNTDUE;               // the line's amount due as printed

  static const Key KEYDETAILID;   // primary, numbered one above the highest
  static const Key KEYBILLINGID;  // an application's lines
};

KV_DECLARE_FILE(JCBILLDET, JCBD, JCBILLDETRecord)

}  // namespace kv
