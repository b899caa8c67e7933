// The demo company's own invoice and billing forms (format "Quillet"): a
// trade-invoice form and a progress-billing form in the company's "forms"
// folder, and ADM's batch 25 that prints on them. An invoice entered into
// (or moved to) that batch prints on the forms.

#include "demo/Demo.h"
#include "demo/DemoForms.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARBATCH.h"

namespace kv {

namespace DemoQuilletFormsInternal {

// Two steps put the demo company's own print forms in place: one writes two form texts out as
// files, the other adds a batch record whose paths point at them. Both steps spell out the two
// file names, so a rename must reach both. The batch step stores the paths without looking for the
// files, and can succeed where the forms were not written. Each step prints a line when it
// succeeds and returns false when it fails.
constexpr USHORT BatchID = 25;

// Everything between the FORM marks is form text, so a C++ comment put inside would become part of
// the form. Ordering by InvoiceID after InvoiceNo keeps each invoice's lines together even when
// several invoices have a blank number, as the bands that break on InvoiceID need. The heights
// must add up: the page header starts at 400 and is 2100 high, ending at 2500; the area starts at
// 2600 and ends at 10000, above the footer at 10300.
const char* tradeForm = R"FORM(# The demo company's own trade invoice: one page per invoice, its lines,
# then the amount due.
type PrintARInvQZ
name Quillet trade invoice
filter ARIP:UserID = UserID
order ARIP:InvoiceNo, ARIP:InvoiceID, ARDP:SequenceNo
paper letter
units thous
area 500,2600,7500,7400
band pageheader at=500,400,7500,2100
  expr 0,0,5000,300 "CLIP(CompanyName)" font="Arial,16,,700"
  field 0,320,5000,200 CompanyLine1 "@s50"
  field 0,520,5000,200 CompanyLine2 "@s50"
  text 5500,0,2000,300 "INVOICE" right font="Arial,16,,700"
  expr 4500,400,3000,200 "'Invoice No. ' & CLIP(ARIP:InvoiceNo)" right
  field 5500,600,2000,200 ARIP:InvoiceDate "@d1" right
  text 0,1000,1000,200 "Bill To:"
  field 1000,1000,4000,200 ARIP:AddressLine1 "@s50"
  field 1000,1200,4000,200 ARIP:AddressLine2 "@s50"
  field 1000,1400,4000,200 ARIP:AddressLine3 "@s50"
  text 5000,1000,1000,200 "Terms:"
  field 6000,1000,1500,200 ARIP:Terms "@s20"
  line 0,2050,7500,0
end
band breakheader height=300 on="ARIP:InvoiceID"
  text 0,0,4500,200 "Description" font="Arial,9,,700"
  text 4500,0,1000,200 "Quantity" right font="Arial,9,,700"
  text 6000,0,1500,200 "Amount" right font="Arial,9,,700"
end
band detail height=220
  expr 0,0,4500,200 "CLIP(ARDP:Description) & CLIP(ARDP:Text)"
  field 4500,0,1000,200 ARDP:Quantity "@n-10.2b" right
  field 6000,0,1500,200 ARDP:Amount "@n-14.2b" right
end
band breakfooter height=600 on="ARIP:InvoiceID" newpage
  line 4500,50,3000,0
  text 4500,100,1500,200 "Amount Due"
  field 6000,100,1500,200 ARIP:Amount "@n$15.2" right
  text 0,400,7500,200 "Thank you for your business."
end
band pagefooter at=500,10300,7500,300
  text 0,0,7500,200 "Page ?CP? of ?PP?" center
end
)FORM";

// No band breaks here, so the billings follow each other down the page, one detail band of 1800
// each. The area is 8200 high: four billings take 7200, and a fifth would need 9000.
const char* billingForm = R"FORM(# The demo company's own progress billing: the job and the billing's
# figures, one billing after the other.
type PrintARBillQZ
name Quillet progress billing
filter ARIP:UserID = UserID
order ARIP:InvoiceNo
paper letter
units thous
area 500,1800,7500,8200
band pageheader at=500,400,7500,1300
  expr 0,0,5000,300 "CLIP(CompanyName)" font="Arial,16,,700"
  text 4500,0,3000,300 "PROGRESS BILLING" right font="Arial,14,,700"
  line 0,1250,7500,0
end
band detail height=1800
  expr 0,0,5000,200 "'Billing No. ' & CLIP(ARIP:InvoiceNo)" font="Arial,10,,700"
  field 5500,0,2000,200 ARIP:InvoiceDate "@d1" right
  field 0,250,5000,200 ARIP:JobIDAndName "@s60"
  field 0,450,5000,200 ARIP:AddressLine1 "@s50"
  text 0,800,3000,200 "Contract"
  field 5000,800,2500,200 JCH:CurrentContract "@n14.2" right
  text 0,1000,3000,200 "Prior Billings"
  field 5000,1000,2500,200 ARIP:PriorBillings "@n-15.2" right
  text 0,1200,3000,200 "Gross This Billing"
  field 5000,1200,2500,200 ARIP:GrossAmountThisInvoice "@n-15.2" right
  text 0,1400,3000,200 "Net Billing" font="Arial,10,,700"
  field 5000,1400,2500,200 ARIP:NetBillingAmount "@n$-15.2" right
  line 0,1700,7500,0
end
)FORM";

// The path the batch keeps: the data folder and the file, as a workstation
// names it.
std::string batchPath(const DemoContext& demo, const char* file) {
  return demo.folder + "\\forms\\" + file;
}

bool makeForms(DemoContext& demo) {
  if (!WriteDemoForms(demo, "user-designed forms",
                      {{"QuilletInvoice.rpt", tradeForm}, {"QuilletBilling.rpt", billingForm}}))
    return false;
  demo.out << "  user-designed forms: QuilletInvoice.rpt and QuilletBilling.rpt in forms/\n";
  return true;
}

// ARBATCH must be open: makeBatch opens it before this call and closes it after. CLEAR empties the
// record first, so that fields not set here hold nothing left from an earlier record.
bool addBatch(DemoContext& demo) {
  CLEAR(ARBATCH);
  ARB.BatchID = BatchID;
  ARB.SortID = BatchID;
  ARB.UserID = "ADM";
  ARB.Description = "Quillet forms";
  ARB.DEFAULTINVOICETYPE = "T";
  ARB.ARAccount = "1200-00";
  ARB.InvoiceFormat = "Quillet";
  ARB.ARInvFilename = batchPath(demo, "QuilletInvoice.rpt");
  ARB.ARBillFilename = batchPath(demo, "QuilletBilling.rpt");
  return AddDemoRecord(ARBATCH, demo);
}

bool makeBatch(DemoContext& demo) {
  OPEN(ARBATCH);
  if (ERRORCODE() != 0) {
    demo.out << "  Quillet batch: " << ERROR() << '\n';
    return false;
  }
  // The result is kept so that the file is closed after a failed add too.
  bool added = addBatch(demo);
  CLOSE(ARBATCH);
  if (added) demo.out << "  batch 25 \"Quillet forms\", printed on the company's own forms\n";
  return added;
}

const DemoStep formsStep{360, "user-designed invoice forms", makeForms};
const DemoStep batchStep{361, "a batch printed on the user-designed forms", makeBatch};

}  // namespace DemoQuilletFormsInternal

}  // namespace kv
