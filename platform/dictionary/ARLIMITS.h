// ARLIMITS (prefix ARL): saved report formats, one record per format; the
// same file holds the alternate return addresses (logos) that a customer's
// invoices may print, and the option sets that other procedures keep under
// a fixed kind and the user's ID.
//
// One layout serves every kind of format, so several fields carry the name
// of one report's option and hold another's: the format kinds
// (reports/formats/FormatKinds.h) give each kind its own names over them.
// The members stand in the stored order of the shared 1463-byte record;
// the byte place of each is noted, for import and dump.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct ARLIMITSRecord {
  ULONG LimitID;                         // @0: the format's number, handed between procedures as text
  STRING<10> USERID;                     // @4: the owner, the user who created the format
  STRING<30> REPORT;                     // @14: the kind of format: a report's name, or AlternateLogoKind
  STRING<40> ReportTitle;                // @44: the format's (or the alternate address's) name
  RESERVED<50> Reserved5;                // @84
  DATE MODIFYDATE;                       // @134: the last save
  BYTE SELECTEDCUSTOMERS;                // @138: 0 all, 1 range, 2 list
  ULONG CUSTOMERFROM;                    // @139
  ULONG CUSTOMERTO;                      // @143
  STRING<1> CUSTOMERTYPE;                // @147
  STRING<100> CustomerList;              // @148
  STRING<1> InvoiceKindsOnly;            // @248: "T" trade invoices only, "P" progress invoices only
  BYTE SELECTEDJOBS;                     // @249: 0 all, 1 range, 2 list
  STRING<10> JobFrom;                    // @250
  STRING<10> JobTo;                      // @260
  BYTE NONJOB;                           // @270
  BYTE PAYSTATUSOPEN;                    // @271
  BYTE PAYSTATUSREADY;                   // @272
  BYTE PAYSTATUSPAID;                    // @273
  BYTE PAYSTATUSASOF;                    // @274
  STRING<1> DATELIMITTYPE;               // @275: "I" invoice date, "D" due date
  BYTE SELECTEDDATES;                    // @276
  DATE DATEFROM;                         // @277
  DATE DATETO;                           // @281
  BYTE SELECTEDFP;                       // @285
  DECIMAL<5, 0> FPFROM;                  // @286: a fiscal period, 3 bytes
  DECIMAL<5, 0> FPTO;                    // @289
  STRING<1> REPORTFORMAT;                // @292: "D" detail, "S" summary, "T" totals only
  STRING<1> REPORTTYPE;                  // @293: which report of the kind runs
  BYTE INCLUDERECONCILEDITEMS;           // @294
  BYTE SEPARATEBYJOB;                    // @295
  BYTE CUSTOMERSWITHNOINVOICES;          // @296
  BYTE RETENTIONINAGING;                 // @297
  BYTE RETENTIONINAPPROVEDAMOUNT;        // @298
  RESERVED<9> Reserved35;                // @299
  BYTE SELECTEDINVOICES;                 // @308
  RESERVED<1> Reserved39;                // @309
  BYTE SELECTEDREF;                      // @310: the account range is in force
  DECIMAL<15, 2> REFFROM;                // @311
  DECIMAL<15, 2> REFTO;                  // @319
  STRING<1> PRINTORDER;                  // @327: "I" by ID, "N" by name
  BYTE PAYSTATUSUNPOSTED;                // @328
  BYTE TRADEINVOICES;                    // @329
  BYTE TMBILLINGS;                       // @330
  BYTE PROGRESSBILLINGS;                 // @331
  BYTE INVOICERECEIPTS;                  // @332
  BYTE TMRECEIPTS;                       // @333
  BYTE PROGRESSBILLINGRECEIPTS;          // @334
  BYTE CHANGEORDERS;                     // @335
  STRING<1> STATEMENTPROCESS;            // @336
  BYTE SORTDETAILBYJOB;                  // @337
  STRING<10> LABELFORMAT;                // @338
  STRING<50> NameFrom;                   // @348
  STRING<50> NameTo;                     // @398
  BYTE HISTORICALAGING;                  // @448
  USHORT HISTORICALFP;                   // @449: the fiscal period "as of" which a report runs
  DATE HISTORICALDATE;                   // @451
  BYTE LOCKED;                           // @455: only the owner may change or delete the format
  BYTE COLORBARS;                        // @456: readability bars
  LONG BarColor;                         // @457: their colour (RGB); 0 not set
  STRING<1> ORIENTATION;                 // @461: "P" portrait, "L" landscape
  // @462: 1 on a format this system saved. Formats written by earlier
  // versions hold 0 here, which is how their conversion knows them.
  BYTE SAVEDBYFORMS;
  STRING<1000> MemoField;                // @463

  static const Key KEYLIMITID;  // primary, numbered one above the highest
  static const Key KEYREPORT;   // by kind, then title
};

// The kind of the records that hold an alternate return address (a logo)
// for a customer's invoices.
inline constexpr const char* AlternateLogoKind = "Alternate Logo";

KV_DECLARE_FILE(ARLIMITS, ARL, ARLIMITSRecord)

}  // namespace kv
