/*
 * Registers a report layout written as text and fills it from the customer file, in order of
 * customer name. The constructor ties members to names used in the layout; opening the report sets
 * the values that stay the same for the whole run, each record then sets its own values and prints
 * its bands, and the end of the data closes the last group and prints the grand total. Bound
 * members have to be set before the print that shows them. Beside the pages, the run gathers
 * tab-separated rows in RXQUEUE, headings first.
 */
#include "tests/frame/SampleCustomerReport.h"

#include "frame/ApplyReportAppearance.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/reportengine/Report.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Layout.h"

namespace kv::testing {

namespace {

constexpr std::string_view sampleLayout = R"(# The sample report of the report tests.
module "zunar$reportsample"

window "P900$PROGRESSWINDOW"
  title "Progress..."
  font "MS Sans Serif" 8 charset=0 color=-1 style=400
  timer 1
  at _,_,142,59
  control 1 PROGRESS use=?LOC:PctDone var=LONG range="0,100" at=15,15,111,12
  control 2 STRING "@s60" use=?LOC:PctText var=STRING(60) center at=0,3,141,10
  control 3 STRING "@s60" use=?LOC:UserString var=STRING(60) center at=0,30,141,10
  control 4 BUTTON "Cancel" use=?Progress:Cancel at=45,42,50,15
end

report "P900$REPORT"
  title "Customer Sample"
  font "Arial" 8 charset=0 color=0 style=400
  attributes thous letter
  at 500,1500,7500,8000
  control 1 FORM at=0,0,8500,11000
  control 2 BOX use=?FORMFRAME parent=1 at=250,250,8000,10500 color=0x808080 linewidth=20
  control 3 HEADER at=500,500,7500,1000
  control 4 STRING "@s40" use=?COMPANYNAME var=STRING(40) parent=3 at=0,0,_,_ font="Arial,10,,700"
  control 5 PROMPT "Customer Sample" use=?REPORTTITLE parent=3 at=0,313,2500,_ font="Arial,12,,700"
  control 6 STRING "@d01" use=?REPORTRUNDATE var=LONG parent=3 at=6354,0,1146,_ right
  control 7 IMAGE use=?IMAGE1 parent=3 at=5000,0,600,600
  control 8 BOX use=?HEADERSHADING parent=3 at=0,700,7500,237 fill=0xE0E0E0
  control 9 PROMPT "Name" parent=3 at=100,740,_,_
  control 10 PROMPT "Balance" parent=3 at=6000,740,1400,_ right
  control 11 LINE parent=3 at=0,960,7500,0 linewidth=10
  control 12 BREAK use=?INITIALBREAK by=LOC:Initial
  control 13 HEADER parent=12 at=0,0,7500,300
  control 14 ELLIPSE parent=13 at=0,20,260,260 color=0x800000
  control 15 STRING "@s1" use=?LOC:Initial var=STRING(1) parent=13 at=90,60,_,_ font="Arial,9,,700"
  control 16 DETAIL use=?DETAIL parent=12 at=0,0,7500,200
  control 17 STRING "@s50" use=?ARC:CustomerName var=STRING(50) parent=16 at=400,0,4000,_
  control 18 CHECK "Active" use=?LOC:Active var=BYTE parent=16 at=4500,0,_,_
  control 19 STRING "@n-15.2" use=?ARC:CurrentBalance var=DECIMAL(15,2) parent=16 at=5500,0,1900,_ right
  control 20 FOOTER parent=12 at=0,0,7500,300
  control 21 PROMPT "Total:" parent=20 at=4500,50,_,_
  control 22 STRING "@n-15.2" use=?ARC:CurrentBalance var=DECIMAL(15,2) parent=20 at=5500,50,1900,_ right total=sum reset=?INITIALBREAK tally=?DETAIL
  control 23 DETAIL use=?NOTES at=0,0,7500,_
  control 24 TEXT use=?LOC:Notes var=STRING(400) parent=23 at=400,0,7000,_ resize
  control 25 FOOTER at=500,9800,7500,700
  control 26 PROMPT "Page:" use=?PAGEPROMPT parent=25 at=3333,0,_,_
  control 27 STRING "@n3" use=?REPORTPAGENO parent=25 at=3700,0,300,_ right pageno
  control 28 PROMPT "of ?PP?" parent=25 at=4050,0,_,_
  control 29 STRING "@s100" use=?REPORTFOOTERMESSAGE var=STRING(100) parent=25 at=4479,300,3010,_ right
  control 30 DETAIL use=?GRANDTOTAL at=0,0,7500,300
  control 31 PROMPT "Grand total:" parent=30 at=4500,50,_,_
  control 32 STRING "@n-15.2" use=?ARC:CurrentBalance var=DECIMAL(15,2) parent=30 at=5500,50,1900,_ right total=sum tally=?DETAIL
end
)";

const LayoutRegistration registration("reportsample.txt", sampleLayout);

}  // namespace

// The module name and 900 match the layout's module line and its P900$ labels; a change to one
// side needs the same change on the other.
SampleCustomerReport::SampleCustomerReport() : ReportFrame("PrintSampleCustomers", "zunar$reportsample", 900) {
  Primary = &ARCUST;
  Order = &ARCUSTRecord::KEYCUSTOMERNAME;
  PdfName = "Customer Sample.pdf";
  OffersExport = true;
  NumbersPages = true;
  ParameterLines = {"Sample of every band", "", "All customers"};
  Names.bindVariable("LOC:Initial", initial_);
  Names.bindVariable("LOC:Active", active_);
  Names.bindVariable("LOC:Notes", notes_);
  Names.bindVariable("REPORTRUNDATE", runDate_);
  Names.bindVariable("REPORTFOOTERMESSAGE", footerMessage_);
}

// The base call comes first because the lines after it work on report().
void SampleCustomerReport::OpenReport() {
  ReportFrame::OpenReport();
  ApplyReportAppearance(report());
  runDate_ = TODAY();
  footerMessage_ = CLIP(REPORTFOOTERMESSAGE);
  report()["?IMAGE1"].text = logo;
  // Emptied before the heading row goes in, so the rows start over whenever the report is opened.
  RXQUEUE.Free();
  RXQUEUE.Line = "Name\tBalance";
  RXQUEUE.Add();
}

void SampleCustomerReport::TakeRecord() {
  // Set before the print, since the layout breaks on LOC:Initial: going from "Alvarez" to "Baker"
  // turns "A" into "B", which ends one group and starts the next.
  initial_ = SUB(ARC.CustomerName.view(), 1, 1);
  active_ = ARC.Active;
  report().print("?DETAIL");
  // The first comment alone decides: when it is blank no notes band is printed, even if the second
  // has text.
  if (!TRIM(ARC.Comment1.view()).empty()) {
    notes_ = CLIP(ARC.Comment1.view()) + " " + CLIP(ARC.Comment2.view());
    report().print("?NOTES");
  }
  RXQUEUE.Line = CLIP(ARC.CustomerName.view()) + "\t" + Decimal(ARC.CurrentBalance).toString();
  RXQUEUE.Add();
}

void SampleCustomerReport::TakeEndOfData() {
  // Must come before the grand total, so that the last group's footer is printed above it. With a
  // last footer at 4000 to 4300, the closing band starts at 4300 and its text stands at 4350.
  report().endGroups();
  report().print("?GRANDTOTAL");
}

}  // namespace kv::testing
