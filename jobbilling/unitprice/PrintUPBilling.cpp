// PrintUPBilling: the "Statement of Work Done to Date" of the unit-price job
// whose ID starts REPORTFILTER. Every line of the job with its estimated,
// prior, current, to-date and remaining figures, and the totals, addressed
// to the job's customer; with GLOBALREPORTLIMIT 7777, one statement per
// subcontractor of the job (in the order they first appear by phase number)
// with only that subcontractor's lines, each on a page of its own. The
// pages carry their real numbers. Nothing is written.
#include <algorithm>
#include <string>
#include <vector>

#include "jobbilling/unitprice/UnitPriceJobReport.h"
#include "jobbilling/unitprice/UnitPriceShared.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/dictionary/APVENDOR.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/JCCOST.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/JCPHASE.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/reportengine/Report.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "receivables/UnitPriceBilling.h"

namespace kv {

namespace PrintUPBillingInternal {

// Prints a billing statement by filling member fields that are bound to names for the report's
// bands, then printing a band. The base class drives the run through two overrides: one fixes the
// mode, the other loads the heading and takes the customer or the subcontractor path. Both paths
// pass each line through the same detail step, which also adds to running totals, and end a
// statement with the totals band, which clears them. The job, customer and vendor records are read
// through shared global buffers, so the heading has to load the job before either path runs.
constexpr LONG SubcontractorStatements = 7777;

class StatementReport : public UnitPriceJobReport {
public:
  StatementReport()
      : UnitPriceJobReport("PrintUPBilling", "zunar$zunarupb", 129, "Statement of Work Done.pdf",
                           {&RELATE::USERFILE, &RELATE::JCHEADER, &RELATE::JCPHASE, &RELATE::JCCOST, &RELATE::ARCUST,
                            &RELATE::APVENDOR}) {
    // The names are bound once, before the members hold values, so a member has to be assigned
    // before the band that shows it is printed.
    Names.bindVariable("REPORTRUNTIME", runTime_);
    Names.bindVariable("DATEPREPARED", datePrepared_);
    Names.bindVariable("JOBTITLE", jobTitle_);
    Names.bindVariable("JOBADDRESS1", job_[0]);
    Names.bindVariable("JOBADDRESS2", job_[1]);
    Names.bindVariable("JOBADDRESS3", job_[2]);
    Names.bindVariable("COMPANYNAME", companyName_);
    Names.bindVariable("COADDRESS1", company_[0]);
    Names.bindVariable("COADDRESS2", company_[1]);
    Names.bindVariable("COADDRESS3", company_[2]);
    Names.bindVariable("ADDRESSEENAME", addresseeName_);
    Names.bindVariable("CUSTADDRESS1", addressee_[0]);
    Names.bindVariable("CUSTADDRESS2", addressee_[1]);
    Names.bindVariable("CUSTADDRESS3", addressee_[2]);
    Names.bindVariable("LOC:QTD", quantityToDate_);
    Names.bindVariable("LOC:ATD", amountToDate_);
    Names.bindVariable("LOC:REMAININGQTY", remaining_);
    Names.bindVariable("LOC:TOTALESTIMATE", totalEstimate_);
    Names.bindVariable("LOC:TOTALPRIOR", totalPrior_);
    Names.bindVariable("LOC:TOTALCURRENT", totalCurrent_);
    Names.bindVariable("LOC:TOTALBILLEDTODATE", totalBilledToDate_);
  }

protected:
  void startRun() override {
    runTime_ = CLOCK();
    // The mode is taken from the global once here, so printFor works from the member and not from
    // the global itself.
    subcontractors_ = GLOBALREPORTLIMIT == SubcontractorStatements;
  }

  void printFor(const SYSTEMSRecord& company) override {
    // This has to come first: readJob fills JCH, and the customer path then takes the customer's
    // number from that buffer.
    heading(company);
    if (subcontractors_) printSubcontractorStatements();
    else printCustomerStatement();
    // At least one band, so that the report always has a page.
    report().print("?SPACER");
  }

private:
  // The parameter is a reference to an array of exactly three, so an array of another size does
  // not compile.
  static void assign(STRING<60> (&target)[3], const AddressLines& lines) {
    target[0] = lines.line1;
    target[1] = lines.line2;
    target[2] = lines.line3;
  }

  void heading(const SYSTEMSRecord& company) {
    companyName_ = CLIP(CompanyName.view());
    assign(company_, StatementAddress(company.Address1.view(), company.Address2.view(),
                                      UnitPriceCityLine(company.City.view(), company.State.view(), company.Zip.view())));
    jobTitle_ = readJob();
    assign(job_, StatementAddress(JCH.Address.view(), JCH.Address2.view(),
                                  UnitPriceCityLine(JCH.City.view(), JCH.State.view(), JCH.Zip.view())));
    datePrepared_ = JCH.AIACURRENTAPPDATE;
  }

  // The line's figures to date, printed, and added to the totals.
  void printLine(const JCPHASERecord& line) {
    // The lines come from a vector, not from the file buffer, so the current one is copied into
    // JCP before the band prints.
    JCP = line;
    const UnitPriceLineToDate toDate = UnitPriceLineFiguresToDate(line.ESTIMATEDQUANTITY, line.PRIORQUANTITY,
                                                                  line.PRIORBILLED, line.CURRENTQUANTITY,
                                                                  line.CURRENTBILLED);
    quantityToDate_ = toDate.quantity;
    amountToDate_ = toDate.amount;
    remaining_ = toDate.remainingQuantity;
    AddUnitPriceLine(totals_, line.CONTRACTAMOUNT, line.PRIORBILLED, line.CURRENTBILLED);
    report().print("?DETAIL");
  }

  void printTotals() {
    totalEstimate_ = totals_.estimated;
    totalPrior_ = totals_.prior;
    totalCurrent_ = totals_.current;
    totalBilledToDate_ = totals_.billedToDate;
    report().print("?TOTALS");
    // Without this reset the next subcontractor's totals would include this one's: after a
    // statement billing 1,000.00 now, one billing 700.00 would show 1,700.00.
    totals_ = UnitPriceTotals{};
  }

  void printCustomerStatement() {
    CLEAR(ARCUST);
    ARC.CustomerID = JCH.CustomerID;
    // A customer number of 0 skips the fetch. When there is no customer or it is not on file, the
    // addressee fields are left as they were, and the lines and totals still print.
    if (JCH.CustomerID != 0 && ACCESS::ARCUST.TryFetch(ARCUSTRecord::KEYCUSTOMERID) == Level::Benign) {
      addresseeName_ = CLIP(ARC.CustomerName.view());
      assign(addressee_, StatementAddress(ARC.Address.view(), ARC.Address2.view(),
                                          UnitPriceCityLine(ARC.City.view(), ARC.State.view(), ARC.Zip.view())));
    }
    for (const JCPHASERecord& line : UnitPriceLines(JobID, JCPHASERecord::KEYJOBID)) printLine(line);
    printTotals();
  }

  // Gives 0 both when the line has no cost record and when that record names no vendor, so callers
  // can treat 0 as "no subcontractor".
  ULONG vendorOf(const JCPHASERecord& line) {
    const std::optional<JCCOSTRecord> cost = UnitPriceCostRecord(JobID, line.CostCode.view());
    return cost ? cost->VendorID : 0;
  }

  // The lines are read twice because the two orders differ: by phase to rank the subcontractors,
  // and by KEYJOBID to list the work within a statement. A line without a vendor appears on no
  // statement, and a job without vendors prints none.
  void printSubcontractorStatements() {
    std::vector<ULONG> vendors;
    for (const JCPHASERecord& line : UnitPriceLines(JobID, JCPHASERecord::KEYJOBPHASE)) {
      const ULONG vendor = vendorOf(line);
      // Keeps the first appearance only: lines with vendors 7, 0, 4, 7 in phase order give the
      // statements 7, then 4.
      if (vendor != 0 && std::find(vendors.begin(), vendors.end(), vendor) == vendors.end()) vendors.push_back(vendor);
    }
    const std::vector<JCPHASERecord> lines = UnitPriceLines(JobID, JCPHASERecord::KEYJOBID);
    for (std::size_t i = 0; i < vendors.size(); ++i) {
      // The break comes before every statement but the first, so no empty page follows the last
      // one and the closing spacer band stays with it.
      if (i > 0) report().endPage();
      CLEAR(APVENDOR);
      APV.VendorID = vendors[i];
      // A failed fetch clears the buffer, so the statement prints with a blank name instead of
      // leftover vendor data.
      if (ACCESS::APVENDOR.TryFetch(APVENDORRecord::KEYVENDORID) != Level::Benign) CLEAR(APVENDOR);
      addresseeName_ = CLIP(APV.VendorName.view());
      assign(addressee_, StatementAddress(APV.Address.view(), APV.Address2.view(),
                                          UnitPriceCityLine(APV.City.view(), APV.State.view(), APV.Zip.view())));
      for (const JCPHASERecord& line : lines) {
        if (vendorOf(line) == vendors[i]) printLine(line);
      }
      printTotals();
    }
  }

  bool subcontractors_ = false;
  // Runs from the first printLine of a statement to its printTotals.
  UnitPriceTotals totals_;
  LONG runTime_ = 0;
  LONG datePrepared_ = 0;
  STRING<60> jobTitle_;
  STRING<60> job_[3], company_[3], addressee_[3];
  STRING<40> companyName_;
  STRING<50> addresseeName_;
  DECIMAL<15, 2> quantityToDate_, amountToDate_, remaining_;
  DECIMAL<15, 2> totalEstimate_, totalPrior_, totalCurrent_, totalBilledToDate_;
};

}  // namespace PrintUPBillingInternal

void PrintUPBilling() {
  // A new object for each call, so totals and addressee start out empty.
  PrintUPBillingInternal::StatementReport report;
  report.Run();
}

KV_EXPORTED_PROCEDURE(PrintUPBilling);

}  // namespace kv
