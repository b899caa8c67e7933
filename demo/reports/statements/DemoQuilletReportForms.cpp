// The demo company's own report forms (format "Quillet"), in its "forms"
// folder beside the invoice forms: a statement form (one page per customer
// of the statement run, with the lines' jobs, the aging and the total due)
// and a customer list form of the active customers by name.

#include "demo/Demo.h"
#include "demo/DemoForms.h"

namespace kv {

namespace DemoQuilletReportFormsInternal {

// The FORM delimiter is needed because the text itself holds a parenthesis followed by a quote, as
// in CLIP(CompanyName)", which would end a plain raw string. Positions are in thousandths of an
// inch: the header ends at 400 + 2100 = 2500, just above the area at 2600, and 500 + 7500 leaves a
// half-inch right margin on letter paper. The break header and break footer must name the same
// field, ARSC:RecordID, so that both close on the same customer. The detail columns repeat the
// offsets of the break header's headings; move them together. The b in the detail pictures leaves
// zero amounts blank, while the aging row prints its zeros.
const char* statementForm = R"FORM(# The demo company's own statement: one page per customer of the run, its
# invoices and receipts with their jobs, then the aging and the total due.
type PrintARStatementQZ
name Quillet statement
paper letter
units thous
area 500,2600,7500,7400
band pageheader at=500,400,7500,2100
  expr 0,0,5000,300 "CLIP(CompanyName)" font="Arial,16,,700"
  field 0,320,5000,200 CompanyLine1 "@s50"
  field 0,520,5000,200 CompanyLine2 "@s50"
  field 0,720,5000,200 CompanyLine3 "@s50"
  text 5000,0,2500,300 "STATEMENT" right font="Arial,16,,700"
  field 5500,400,2000,200 StatementPrintDate "@d1" right
  line 0,2050,7500,0
end
band breakheader height=1300 on="ARSC:RecordID"
  expr 4500,0,3000,200 "'Account ' & ARSC:CustomerID" right font="Arial,10,,700"
  field 0,0,4000,200 ARSC:AddressLine1 "@s50"
  field 0,200,4000,200 ARSC:AddressLine2 "@s50"
  field 0,400,4000,200 ARSC:AddressLine3 "@s50"
  text 0,1000,1500,200 "Number" font="Arial,9,,700"
  text 1500,1000,1000,200 "Date" font="Arial,9,,700"
  text 2500,1000,2500,200 "Job" font="Arial,9,,700"
  text 5000,1000,1200,200 "Amount" right font="Arial,9,,700"
  text 6200,1000,1300,200 "Balance" right font="Arial,9,,700"
  line 0,1250,7500,0
end
band detail height=220
  expr 0,0,1500,200 "CLIP(ARSI:InvoiceNo)"
  field 1500,0,1000,200 ARSI:InvoiceDate "@d1b"
  field 2500,0,2500,200 JCH:JobName "@s30"
  field 5000,0,1200,200 ARSI:Amount "@n-14.2b" right
  field 6200,0,1300,200 ARSI:Balance "@n-14.2b" right
end
band breakfooter height=1000 on="ARSC:RecordID" newpage
  line 0,50,7500,0
  text 0,100,1500,200 "Current" right
  field 1500,100,1500,200 ARSC:Aging1Desc "@s20" right
  field 3000,100,1500,200 ARSC:Aging2Desc "@s20" right
  field 4500,100,1500,200 ARSC:Aging3Desc "@s20" right
  field 6000,100,1500,200 ARSC:Aging4Desc "@s20" right
  field 0,300,1500,200 ARSC:Aging0 "@n-14.2" right
  field 1500,300,1500,200 ARSC:Aging1 "@n-14.2" right
  field 3000,300,1500,200 ARSC:Aging2 "@n-14.2" right
  field 4500,300,1500,200 ARSC:Aging3 "@n-14.2" right
  field 6000,300,1500,200 ARSC:Aging4 "@n-14.2" right
  text 4500,700,1500,200 "Total Due" font="Arial,10,,700"
  field 6000,700,1500,200 ARSC:GrandTotal "@n$-15.2" right
end
)FORM";

// Selection and sorting stand in the form itself, in its filter and order lines, not in the code
// that writes it. The bands stack without overlapping: the header ends at 1200, the area runs from
// 1300 to 10300, and the footer starts there. At 220 a row, the 9000 high area has room for 40
// customers. The headings sit in the page header and so return on every page; their offsets 0,
// 1000, 4500 and 6000 must match those of the detail fields.
const char* customerForm = R"FORM(# The demo company's own customer list: the active customers by name.
type PrintARCustQZ
name Quillet customer list
filter ARC:Active = 1
order ARC:CustomerName
paper letter
units thous
area 500,1300,7500,9000
band pageheader at=500,400,7500,800
  expr 0,0,5000,300 "CLIP(CompanyName)" font="Arial,14,,700"
  text 4500,0,3000,300 "CUSTOMER LIST" right font="Arial,14,,700"
  text 0,500,1000,200 "ID" font="Arial,9,,700"
  text 1000,500,3500,200 "Name" font="Arial,9,,700"
  text 4500,500,1500,200 "Phone" font="Arial,9,,700"
  text 6000,500,1500,200 "Balance" right font="Arial,9,,700"
  line 0,750,7500,0
end
band detail height=220
  field 0,0,1000,200 ARC:CustomerID "@n_5"
  field 1000,0,3500,200 ARC:CustomerName "@s40"
  field 4500,0,1500,200 ARC:Phone "@s20"
  field 6000,0,1500,200 ARC:CurrentBalance "@n-14.2" right
end
band pagefooter at=500,10300,7500,300
  text 0,0,7500,200 "Page ?CP? of ?PP?" center
end
)FORM";

// Hands both forms to WriteDemoForms in one call as pairs of file name and text, and returns false
// without a message of its own when that fails. The closing message spells the two file names out
// again, so a renamed or added form has to be changed there as well.
bool makeForms(DemoContext& demo) {
  if (!WriteDemoForms(demo, "user-designed report forms",
                      {{"QuilletStatement.rpt", statementForm}, {"QuilletCustomers.rpt", customerForm}}))
    return false;
  demo.out << "  user-designed report forms: QuilletStatement.rpt and QuilletCustomers.rpt in forms/\n";
  return true;
}

const DemoStep formsStep{455, "user-designed statement and customer list forms", makeForms};

}  // namespace DemoQuilletReportFormsInternal

}  // namespace kv
