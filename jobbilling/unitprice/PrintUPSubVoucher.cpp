// PrintUPSubVoucher: the "SUBCONTRACT PAYMENT VOUCHER"s of the unit-price
// job whose ID starts REPORTFILTER, one for each subcontractor with work in
// the current billing, in the order the subcontractors first appear by
// phase number, each on a page of its own. A voucher lists all of the
// subcontractor's lines with their quantities to date at the line's unit
// price; the work to date less the retention held at the subcontract
// voucher's rate (the cost line's percent, else the vendor's) is the net,
// the earlier billings less the same retention are the previous payments,
// and the difference is due this estimate. The heading prints the three
// job fields, the company's logo and the agreement text the company's
// "Unit Price Billing" options choose. Nothing is written.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "frame/CompanyLogo.h"
#include "jobbilling/unitprice/UnitPriceJobReport.h"
#include "jobbilling/unitprice/UnitPriceShared.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/dictionary/APVENDOR.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/JCCOST.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/JCPHASE.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/dictionary/USERDEF.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/reportengine/Report.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "receivables/UnitPriceBilling.h"

namespace kv {

namespace PrintUPSubVoucherInternal {

// A line of the job with the subcontract it belongs to.
struct SubcontractLine {
  JCPHASERecord line;
  ULONG vendor = 0;
  Decimal costRetainagePercent;
};

class VoucherReport : public UnitPriceJobReport {
public:
  VoucherReport()
      : UnitPriceJobReport("PrintUPSubVoucher", "zunar$zunarupb", 95, "Subcontract Payment Voucher.pdf",
                           {&RELATE::USERFILE, &RELATE::ARLIMITS, &RELATE::USERDEF, &RELATE::JCHEADER,
                            &RELATE::JCPHASE, &RELATE::JCCOST, &RELATE::APVENDOR}) {
    Names.bindVariable("COMPNAME", compName_);
    Names.bindVariable("COMPANYLINEONE", companyLines_[0]);
    Names.bindVariable("COMPANYLINETWO", companyLines_[1]);
    Names.bindVariable("COMPANYLINETHREE", companyLines_[2]);
    Names.bindVariable("JOBSTRING", jobString_);
    Names.bindVariable("UD1TITLE", udTitles_[0]);
    Names.bindVariable("UD2TITLE", udTitles_[1]);
    Names.bindVariable("UD3TITLE", udTitles_[2]);
    Names.bindVariable("UD1VALUE", udValues_[0]);
    Names.bindVariable("UD2VALUE", udValues_[1]);
    Names.bindVariable("UD3VALUE", udValues_[2]);
    Names.bindVariable("VENDORNAME", vendorName_);
    Names.bindVariable("LINEONE", vendorLines_[0]);
    Names.bindVariable("LINETWO", vendorLines_[1]);
    Names.bindVariable("LINETHREE", vendorLines_[2]);
    Names.bindVariable("WORKTHRUDATE", workThrough_);
    Names.bindVariable("BILLINGDATE", billingDate_);
    Names.bindVariable("UNITPRICE", unitPrice_);
    Names.bindVariable("TOTALQUANTITY", totalQuantity_);
    Names.bindVariable("LINEITEMAMOUNT", lineAmount_);
    Names.bindVariable("TOTALWORKTODATE", workToDate_);
    Names.bindVariable("RETAINAGEAMOUNT", retainage_);
    Names.bindVariable("NETAMOUNT", net_);
    Names.bindVariable("TOTALPRIORBILLED", previousPayments_);
    Names.bindVariable("DUETHISESTIMATE", due_);
    Names.bindVariable("RETAINAGEPERCENT", retainagePercent_);
    Names.bindVariable("RETAINAGEPROMPT", retainagePrompt_);
    Names.bindVariable("LOCALMEMO", memo_);
  }

protected:
  void startRun() override { billingDate_ = TODAY(); }

  // The vouchers print under the options record.
  void printFor(const SYSTEMSRecord& company) override {
    if (!FindUnitPriceOptions()) return;
    const ARLIMITSRecord options = ARL;
    heading(company, options);
    const std::vector<SubcontractLine> lines = subcontractLines();
    bool first = true;
    for (ULONG vendor : vendorsWithCurrentWork(lines)) {
      if (!first) report().endPage();
      first = false;
      printVoucher(vendor, lines, options);
    }
  }

private:
  void heading(const SYSTEMSRecord& company, const ARLIMITSRecord& options) {
    PlaceCompanyLogo(report(), company, "?LOGO", {"?COMPNAME", "?COMPANYLINEONE", "?COMPANYLINETWO", "?COMPANYLINETHREE"});
    compName_ = CLIP(company.CompanyName.view());
    const AddressLines lines = VoucherAddress(
        company.Address1.view(), company.Address2.view(),
        CLIP(company.City.view()) + ", " + CLIP(company.State.view()) + "  " + CLIP(company.Zip.view()));
    companyLines_[0] = lines.line1;
    companyLines_[1] = lines.line2;
    companyLines_[2] = lines.line3;
    jobString_ = readJob();
    workThrough_ = options.DATETO;
    userDefinedSlots(options);
  }

  // Each slot names a job field by its number (1 to 10), captioned as the
  // job file's user-defined fields are; 0 prints nothing.
  void userDefinedSlots(const ARLIMITSRecord& options) {
    CLEAR(USERDEF);
    USD.File = "JCHeader";
    const bool captioned = ACCESS::USERDEF.TryFetch(USERDEFRecord::KEYFILE) == Level::Benign;
    const STRING<40>* captions[] = {&USD.U1, &USD.U2, &USD.U3, &USD.U4, &USD.U5,
                                    &USD.U6, &USD.U7, &USD.U8, &USD.U9, &USD.U10};
    const STRING<40>* values[] = {&JCH.UD1, &JCH.UD2, &JCH.UD3, &JCH.UD4, &JCH.UD5,
                                  &JCH.UD6, &JCH.UD7, &JCH.UD8, &JCH.UD9, &JCH.UD10};
    const BYTE numbers[] = {options.PAYSTATUSOPEN, options.PAYSTATUSREADY, options.PAYSTATUSPAID};
    for (int slot = 0; slot < 3; ++slot) {
      const BYTE n = numbers[slot];
      if (n < 1 || n > 10) continue;
      const std::string caption = captioned ? CLIP(captions[n - 1]->view()) : std::string();
      udTitles_[slot] = (caption + ":").substr(0, 20);
      udValues_[slot] = CLIP(values[n - 1]->view()).substr(0, 20);
    }
  }

  // The job's lines by phase number with the vendor their cost line names.
  std::vector<SubcontractLine> subcontractLines() {
    std::vector<SubcontractLine> found;
    for (const JCPHASERecord& line : UnitPriceLines(JobID, JCPHASERecord::KEYJOBPHASE)) {
      const std::optional<JCCOSTRecord> cost = UnitPriceCostRecord(JobID, line.CostCode.view());
      if (cost && cost->VendorID != 0) found.push_back({line, cost->VendorID, cost->RetainagePercent});
    }
    return found;
  }

  static std::vector<ULONG> vendorsWithCurrentWork(const std::vector<SubcontractLine>& lines) {
    std::vector<ULONG> vendors;
    for (const SubcontractLine& l : lines) {
      if (Decimal(l.line.CURRENTQUANTITY).isZero()) continue;
      if (std::find(vendors.begin(), vendors.end(), l.vendor) == vendors.end()) vendors.push_back(l.vendor);
    }
    return vendors;
  }

  void printVoucher(ULONG vendor, const std::vector<SubcontractLine>& lines, const ARLIMITSRecord& options) {
    CLEAR(APVENDOR);
    APV.VendorID = vendor;
    if (ACCESS::APVENDOR.TryFetch(APVENDORRecord::KEYVENDORID) != Level::Benign) CLEAR(APVENDOR);
    const APVENDORRecord payee = APV;
    vendorName_ = CLIP(payee.VendorName.view()).substr(0, 40);
    const AddressLines address = VoucherAddress(
        payee.Address.view(), payee.Address2.view(),
        CLIP(payee.City.view()) + ", " + CLIP(payee.State.view()) + "  " + CLIP(payee.Zip.view()));
    vendorLines_[0] = address.line1.substr(0, 35);
    vendorLines_[1] = address.line2.substr(0, 35);
    vendorLines_[2] = address.line3.substr(0, 35);
    report().print("?HEADING");
    SubcontractVoucherFigures figures;
    std::optional<Decimal> shownPercent;
    for (const SubcontractLine& l : lines) {
      if (l.vendor != vendor) continue;
      const Decimal percent = SubcontractRetainagePercent(l.costRetainagePercent, payee.RetainagePercent);
      if (!shownPercent) shownPercent = percent;
      JCP = l.line;
      const UnitPriceLineToDate toDate = UnitPriceLineFiguresToDate(
          l.line.ESTIMATEDQUANTITY, l.line.PRIORQUANTITY, l.line.PRIORBILLED, l.line.CURRENTQUANTITY,
          l.line.CURRENTBILLED);
      totalQuantity_ = toDate.quantity;
      unitPrice_ = l.line.UNITPRICE;
      lineAmount_ = SubcontractVoucherLineAmount(toDate.quantity, l.line.UNITPRICE);
      report().print("?LINE");
      AddSubcontractVoucherLine(figures, lineAmount_, l.line.PRIORBILLED, percent);
    }
    FinishSubcontractVoucher(figures);
    const Decimal percent = shownPercent.value_or(Decimal());
    retainagePercent_ = percent.rounded(1);
    retainagePrompt_ = percent.isZero() ? "" : "Retention";
    workToDate_ = figures.workToDate;
    retainage_ = figures.retainage;
    net_ = figures.net;
    previousPayments_ = figures.previousPayments;
    due_ = figures.due;
    memo_ = options.TMBILLINGS == 1 || options.TMBILLINGS == 2 ? AgreementText(options, options.TMBILLINGS)
                                                               : std::string();
    report().print("?FOOT");
  }

  STRING<40> compName_;
  STRING<40> companyLines_[3];
  STRING<50> jobString_;
  STRING<20> udTitles_[3], udValues_[3];
  STRING<40> vendorName_;
  STRING<35> vendorLines_[3];
  LONG workThrough_ = 0, billingDate_ = 0;
  DECIMAL<15, 4> unitPrice_;
  DECIMAL<15, 2> totalQuantity_, lineAmount_, workToDate_, retainage_, net_, previousPayments_, due_;
  DECIMAL<5, 1> retainagePercent_;
  STRING<10> retainagePrompt_;
  STRING<500> memo_;
};

}  // namespace PrintUPSubVoucherInternal

void PrintUPSubVoucher() {
  PrintUPSubVoucherInternal::VoucherReport report;
  report.Run();
}

KV_EXPORTED_PROCEDURE(PrintUPSubVoucher);

}  // namespace kv
