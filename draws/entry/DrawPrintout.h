// The draw printout: the figures every printout of a draw prints (the cover
// sheet, the continuation sheet's totals, the address blocks), the
// continuation-line queue, and the flags a caller sets before a preparation.
// One set per thread: a preparation and the printout that follows it run on
// one thread, and two threads preparing draws at once keep apart.
#pragma once

#include <string>
#include <vector>

#include "platform/runtime/DateTime.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Types.h"

namespace kv {

// The figures, prefixed MOD: in the printouts' texts.
struct DrawPrintoutFigures {
  std::string APPNO;
  std::string INVOICENO;
  DATE APPLICATIONDATE;
  DATE PERIODTO;
  std::string JOBNUMBERNAME;
  std::string OWNERNAME;
  std::string OWNERONE, OWNERTWO, OWNERTHREE;
  std::string PROJECTONE, PROJECTTWO, PROJECTTHREE;
  std::string VIAONE, VIATWO, VIATHREE;
  std::string FROMONE, FROMTWO, FROMTHREE;
  std::string NETCHANGETEXT;
  DATE CODATE;
  Decimal COSCHEDULEDTOTAL;
  // The cover sheet, lines 1 to 9.
  Decimal ORIGINALCONTRACTSUM, NTCHGCHANGEORDER, CONTRACTSUMTODATE, TOTCOMPSTORETODATE;
  Decimal RETAINAGEA, PERCENTOFCOMPLETEDWORK, RETAINAGEB, PERCENTOFSTOREDMATEIAL, TOTRETAINAGE;
  Decimal TOTEARNLESSRETAIN, PREVIOUSCERTIFICATES, CURRENTPAYMENT, BALANCETOFINISHPLUSRETAINAGE;
  Decimal PREVADD, PREVDED, CURRENTADD, CURRENTDED, TOTALADD, TOTALDED;
  // The row a printout is printing.
  std::string PHASENUMBER;
  Decimal BILLEDTODATE, COMPLETEDPERCENT, BALANCETOFINISH, RETAINAGE, UNITSTODATE, PREVIOUSBILLINGS, AMOUNTDUE;
  // The whole sheet.
  Decimal TOTPREVIOUSAPPLYS, TOTALTHISAPPLY, TOTCURRENTSTOREDMATERIAL, TOTPERCOMPLETE, TOTBALANCETOFINISH;
  Decimal TOTPREVIOUSBILLINGS, TOTAMOUNTDUE, TOTUNITSTODATE, TOTPREVIOUSQTY, TOTCURRENTQTY;
  // The contract lines.
  Decimal CTCONTRACTSUM, CTPREVIOUSAPPLYS, CTTHISAPPLY, CTCURRENTSTOREDMATERIAL, CTCOMPSTOREDTODATE, CTPERCOMPLETE;
  Decimal CTBALANCETOFINISH, CTRETAINAGE, CTPREVIOUSBILLINGS, CTAMOUNTDUE, CTUNITSTODATE, CTPREVIOUSQTY,
      CTCURRENTQTY;
  // The change-order lines.
  Decimal COPREVIOUSAPPLYS, COTHISAPPLY, COCURRENTSTOREDMATERIAL, COCOMPSTORETODATE, COPERCOMPLETE;
  Decimal COBALANCETOFINISH, CORETAINAGE, COPREVIOUSBILLINGS, COAMOUNTDUE, COUNITSTODATE, COPREVIOUSQTY,
      COCURRENTQTY;
};

// One row of the continuation-line queue, prefixed PHQ: in the printouts' texts.
struct DrawPhaseRow {
  std::string DESCRIPTION;
  Decimal CONTRACTUNITS;
  Decimal CONTRACTUNITPRICE;
  std::string CONTRACTUNITNAME;
  std::string CONTRACTUNITSTRING;
  Decimal CONTRACTAMOUNT;
  Decimal ORIGINALCONTRACT;
  Decimal CHANGEORDERS;
  Decimal PRIORUNITS;
  Decimal PRIORBILLED;
  Decimal CURRENTUNITS;
  Decimal CURRENTBILLED;
  Decimal CURRENTSTOREDMATERIAL;
  REAL AIARETAINAGE = 0;
  std::string CHANGEORDERID;
  Decimal PRIORRETAINAGE;
  Decimal CURRENTRETAINAGE;
  std::string JOBID;
  std::string PHASENUMBER;
  BYTE CO = 1;  // 1 a contract line, 2 a change-order line
  Decimal PRIORSTOREDMATERIAL;
  Decimal PREVIOUSBILLINGS;
  Decimal AMOUNTDUE;
  USHORT SORTID = 0;
  ULONG RECORDID = 0;
  BYTE TEXTFLAG = 0;
  std::string TEXT;
};

struct DrawPrintout {
  DrawPrintoutFigures MOD;
  std::vector<DrawPhaseRow> PHQ;
  // Set by the caller before a preparation.
  BYTE ScheduledValuesOnly = 0;  // 1: the scheduled values alone, no snapshot
  BYTE BlankDrawForm = 0;        // 1: an empty application
  BYTE AdviserCover = 0;         // 1: the blank form takes the construction manager-adviser cover
  BYTE PreviewOnly = 0;          // 1: the figures for a preview on screen, nothing written
  // Kept by the draw form for its commands: a line's retainage is being billed back.
  BYTE RetainageBillingInProgress = 0;
  // The job whose figures these are: a printout run on its own prepares the
  // job in its buffer when they belong to another job, or to none.
  std::string JobID;
};

// This thread's draw printout.
DrawPrintout& ThisThreadDrawPrintout();

// An address block of three lines of at most 35 characters: the two address
// lines that are filled, then the city line ("City, ST  ZIP").
struct DrawAddressBlock {
  std::string one, two, three;
};
DrawAddressBlock MakeDrawAddressBlock(std::string_view address, std::string_view address2, std::string_view city,
                                      std::string_view state, std::string_view zip);

// The invoice number of the job's current draw, in the JCHEADER buffer, by
// its rule: 0 the prefix ("Draw-" when blank) and the application number in
// three digits, 1 as typed, 2 the company's next automatic invoice number.
void ApplyDrawInvoiceNumber();

}  // namespace kv
