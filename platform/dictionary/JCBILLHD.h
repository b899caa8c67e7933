// JCBILLHD (prefix JCBH): the history of a job's draw applications, kept by
// the job-cost library. A draw billing ties the application to itself;
// only the fields of that tie are declared.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct JCBILLHDRecord {
  ULONG RecordID;
  STRING<10> JobID;
  STRING<6> AppNo;
  BYTE ApplicationPosted;          // 1: the application has been posted
  BYTE INVOICEPOSTED;              // 1: the invoice of the application has been posted
  ULONG InvoiceID;                 // the draw billing (ARIB:InvoiceID) of the application; 0 none

  static const Key KEYRECORDID;  // primary, numbered one above the highest
  static const Key KEYJOBID;     // a job's applications
};

KV_DECLARE_FILE(JCBILLHD, JCBH, JCBILLHDRecord)

}  // namespace kv
