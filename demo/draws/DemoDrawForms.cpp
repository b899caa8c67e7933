// The demo company's own draw sheets (format "Quillet"), in its "forms"
// folder: a cover sheet of the caller's job (its filter asks for
// `JobFilter`) with the lines of the application and the payment due, and
// a continuation sheet with a row for each draw line.

#include "demo/Demo.h"
#include "demo/DemoForms.h"

namespace kv {

namespace DemoDrawFormsInternal {

// The raw string needs its FORM delimiter because the text itself holds a parenthesis followed by
// a quote, as in the CompanyName expression, which would end a plain raw string early. Positions
// in the band are in thousandths of an inch: amounts start at 5000 and are 2500 wide, so they end
// at 7500, the full width of the area, and each row sits 200 below the last. A new row must keep
// that step, and the last one now ends at 3000 of the band's 6000.
const char* coverForm = R"FORM(# The demo company's own draw cover: one page for the caller's job, with
# the owner, the lines of the application and the payment due.
type PrintAIACoverQZ
name Quillet draw cover
filter JCH:JobID = JobFilter
paper letter
units thous
area 500,500,7500,9500
band detail height=6000 newpage
  expr 0,0,5000,300 "CLIP(CompanyName)" font="Arial,16,,700"
  text 4500,0,3000,300 "APPLICATION FOR PAYMENT" right font="Arial,12,,700"
  expr 0,500,5000,200 "'To: ' & CLIP(ARC:CustomerName)"
  expr 0,700,5000,200 "'Project: ' & CLIP(JCH:JobName)"
  expr 4500,500,3000,200 "'Application No. ' & CLIP(AppNo)" right
  field 5500,700,2000,200 PeriodTo "@d1" right
  text 0,1200,4500,200 "1. Original contract sum"
  field 5000,1200,2500,200 OriginalContractSum "@n-21.2" right
  text 0,1400,4500,200 "2. Net change by change orders"
  field 5000,1400,2500,200 NetChangeByChangeOrders "@n-21.2" right
  text 0,1600,4500,200 "3. Contract sum to date"
  field 5000,1600,2500,200 ContractSumToDate "@n-21.2" right
  text 0,1800,4500,200 "4. Total completed and stored to date"
  field 5000,1800,2500,200 TotalCompletedAndStoredToDate "@n-21.2" right
  text 0,2000,4500,200 "5. Retainage"
  field 5000,2000,2500,200 TotalRetainage "@n-21.2" right
  text 0,2200,4500,200 "6. Total earned less retainage"
  field 5000,2200,2500,200 TotalEarnedLessRetainage "@n-21.2" right
  text 0,2400,4500,200 "7. Less previous certificates for payment"
  field 5000,2400,2500,200 LessPreviousCertificates "@n-21.2" right
  text 0,2600,4500,200 "8. Current payment due" font="Arial,10,,700"
  field 5000,2600,2500,200 CurrentPaymentDue "@n-21.2" right font="Arial,10,,700"
  text 0,2800,4500,200 "9. Balance to finish, including retainage"
  field 5000,2800,2500,200 BalanceToFinishPlusRetainage "@n-21.2" right
end
)FORM";

// The page header starts at 400 and is 800 high, so it ends at 1200, clear of the detail area that
// begins at 1300; a taller header needs the area moved down too. Unlike the cover, this text has
// no filter line, so nothing in it narrows the rows to one job.
const char* continuationForm = R"FORM(# The demo company's own continuation sheet: a row for each draw line on
# file, under the company's name and the user who printed it.
type PrintAIAContinuationQZ
name Quillet continuation sheet
paper letter
units thous
area 500,1300,7500,9000
band pageheader at=500,400,7500,800
  expr 0,0,5000,300 "CLIP(CompanyName)" font="Arial,14,,700"
  text 4500,0,3000,300 "CONTINUATION SHEET" right font="Arial,14,,700"
  expr 0,400,5000,200 "'Printed by ' & CLIP(UserID)"
  line 0,750,7500,0
end
band detail height=220
  text 0,0,7500,200 "Draw line"
end
)FORM";

bool makeForms(DemoContext& demo) {
  // Each pair is a file name and the text to go in it. A failure ends the step here, before the
  // success line is printed.
  if (!WriteDemoForms(demo, "draw sheet forms",
                      {{"QuilletDrawCover.rpt", coverForm}, {"QuilletDrawContinuation.rpt", continuationForm}}))
    return false;
  // The file names are typed again here, so renaming a form means changing both places.
  demo.out << "  draw sheet forms: QuilletDrawCover.rpt and QuilletDrawContinuation.rpt in forms/\n";
  return true;
}

// The step holds makeForms as its function, and nothing else here calls it.
const DemoStep drawFormsStep{456, "user-designed draw cover and continuation forms", makeForms};

}  // namespace DemoDrawFormsInternal

}  // namespace kv
