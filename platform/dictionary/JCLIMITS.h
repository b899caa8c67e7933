// JCLIMITS (prefix JCL): the limits file the job-cost side shares with this
// library. The receivables library keeps its invoice import sources in it,
// the rows whose REPORT is "AR Invoice Import"; only the fields a source
// uses are declared, at the places the shared file gives them.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct JCLIMITSRecord {
  ULONG LIMITID;               // @0: the source's identity; its equivalency rows point to it
  STRING<10> USERID;           // @4: who made the built-in source
  STRING<30> REPORT;           // @14: "AR Invoice Import"
  STRING<40> ReportTitle;      // @44: the source's name
  RESERVED<50> Reserved5;
  DATE MODIFYDATE;             // @134: when the built-in source was made
  RESERVED<66> Reserved7;
  BYTE SELECTEDJOBS;           // @204: 1 customer numbers go through the equivalency table
  RESERVED<10> Reserved9;
  STRING<10> JOBTO;            // @215: the date format, "MM/DD/YYYY" ...
  RESERVED<49> Reserved11;
  BYTE TYPEL;                  // @274: the detail file starts with a heading line
  RESERVED<2> Reserved13;
  BYTE TYPEE;                  // @277: 1 one invoice per row, 0 one per customer, 2 custom
  BYTE TYPEG;                  // @278: lines of an invoice already in the batch are added to it
  BYTE TYPEB;                  // @279: the header (or only) file starts with a heading line
  RESERVED<104> Reserved17;
  STRING<1> PRINTORDER;        // @384: 'C' comma, 'T' tab, 'F' fixed position
  RESERVED<103> Reserved19;
  BYTE SKIP;                   // @488: 0 two files, 1 one file of H and D records, 2 one record a line
  RESERVED<3> Reserved21;
  BYTE APJOURNAL;              // @492: a number in use: 0 allow, 1 skip, 2 ask
  RESERVED<14> Reserved23;
  STRING<200> NameFrom;        // @507: the header (or only) file
  STRING<200> NameTo;          // @707: the detail file
  RESERVED<1> Reserved26;
  STRING<500> ImportLayout;    // @908: the column layout (invoices/import/ImportLayout.h)

  static const Key KEYLIMITID;  // primary, numbered one above the highest
  static const Key KEYREPORT;   // by kind, then name
};

KV_DECLARE_FILE(JCLIMITS, JCL, JCLIMITSRecord)

}  // namespace kv
