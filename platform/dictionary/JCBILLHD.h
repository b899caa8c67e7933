// JCBILLHD (prefix JCBH): the history of a job's draw applications, one
// header per job and application number: the cover sheet as it was last
// printed, and the invoice the application became.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct JCBILLHDRecord {
  ULONG BILLINGID;
  STRING<10> JOBID;
  USHORT AppNo;
  BYTE BILLED;                            // 1: the application has been posted
  DATE APPDATE;
  DATE PERIODTO;
  STRING<20> AIASTATE;                    // the notary block
  STRING<20> AIACOUNTY;
  BYTE AIAPRINTARCHITECT;                 // the cover version in force
  BYTE AIAEXTRACOLUMNS;                   // the continuation layout in force
  BYTE DISTOWNER;
  BYTE DISTARCHITECT;
  BYTE DISTCONTRACTOR;
  BYTE DISTOTHER1;
  BYTE DISTOTHER2;
  STRING<20> DISTOTHER1DESC;
  STRING<20> DISTOTHER2DESC;
  DECIMAL<15, 2> ORIGINALCONTRACTSUM;     // the cover's lines 1 to 9
  DECIMAL<15, 2> NETCHANGE;
  DECIMAL<15, 2> CONTRACTSUMTODATE;
  DECIMAL<15, 2> COMPLETEDSTOREDTODATE;
  DECIMAL<5, 2> PERCENTRETAINEDWORK;
  DECIMAL<15, 2> RETAINAGEWORK;
  DECIMAL<5, 2> PERCENTRETAINEDSTORED;
  DECIMAL<15, 2> RETAINAGESTORED;
  DECIMAL<15, 2> TOTALRETAMT;
  DECIMAL<15, 2> EARNEDLESSRETAINAGE;
  DECIMAL<15, 2> PREVIOUSCERTIFICATES;
  DECIMAL<15, 2> CURRENTPAYMENTDUE;
  DECIMAL<15, 2> BALANCETOFINISH;
  DECIMAL<15, 2> PREVADD;                 // the change-order summary
  DECIMAL<15, 2> CURRENTADD;
  DECIMAL<15, 2> TOTALADD;
  DECIMAL<15, 2> PREVDED;
  DECIMAL<15, 2> CURRENTDED;
  DECIMAL<15, 2> TOTALDED;
  DECIMAL<15, 2> NETCHANGES;
  BYTE INVOICEPOSTED;                     // 0: InvoiceID names an unposted invoice, 1 a posted one
  ULONG InvoiceID;                        // 0 none

  static const Key KEYBILLINGID;  // primary, numbered one above the highest
  static const Key KEYJOBID;      // a job's applications
};

KV_DECLARE_FILE(JCBILLHD, JCBH, JCBILLHDRecord)

}  // namespace kv
