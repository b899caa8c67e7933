// PrintARStatement: the standard customer statement of one statement format
// (its ID in REPORTFILTER), for every customer it selects or for the one
// customer in DECIMALVARIABLE. Each customer's statement starts a page of
// its own, numbered from 1: letterhead and logo, the customer's address, the
// open invoices and the receipts with their totals, the past-due stamp, the
// company's memo and the aging block. Everything is aged from the statement
// date. A mailed run writes one PDF of all statements and notes each
// customer's pages in the statement e-mail queue; the export choice sends
// the statements through the work files.
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "frame/ApplyReportAppearance.h"
#include "frame/CompanySetUp.h"
#include "frame/FileErrorWarning.h"
#include "frame/ReportFrame.h"
#include "platform/data/FileStatements.h"
#include "platform/data/OpenedFor.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETAIL.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/dictionary/CONTACT.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/LIMLIST.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/kits/ZunMisc.h"
#include "platform/reportengine/Report.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "reports/formats/FormatJobSelection.h"
#include "receivables/StatementAmounts.h"
#include "reports/statements/StatementCustomerLines.h"
#include "reports/statements/StatementEmailQueue.h"
#include "reports/statements/StatementLogoSize.h"
#include "reports/statements/StatementRun.h"
#include "reports/statements/StatementSelection.h"
#include "reports/statements/StatementSettledMarks.h"
#include "siblings/USERDEFTEST.h"

namespace kv {

namespace PrintARStatementInternal {

// Gathers, ages and prints receivables customer by customer. TakeRecord does the whole run for one
// format record: it reads the company's settings and logo, then takes one or many customers
// through printCustomer, which does the invoices, the receipts and the closing block in that
// order. The sections sum into t_, set bound variables just before printing the band that shows
// them, and put matching tab-separated lines into RXQUEUE for the export. process_ steers them:
// under "C" no band is printed, and settled items are gathered and marked after the last customer.
constexpr int WideJobWidth = 1700;
constexpr int NarrowJobWidth = 550;
// Bits of SYS.LetterheadFlags, one byte shared by the company's and the customers' contact lines.
// A value of 5 (1 + 4) shows both phone numbers and neither fax number.
constexpr BYTE CompanyPhoneBit = 1, CompanyFaxBit = 2, CustomerPhoneBit = 4, CustomerFaxBit = 8;
constexpr const char* StatementLogoKind = "ARStatement";
constexpr const char* UniversalLogoKind = "UniversalLogo";

// The picture pads to a fixed width, so the blanks are cut on both sides. With blankWhenZero a
// zero leaves its export column empty; without it a zero is still written as a number.
std::string amountText(const Decimal& amount, bool blankWhenZero = false) {
  if (blankWhenZero && amount.isZero()) return "";
  return LTRIM(CLIP(FORMAT(amount, "@n-19.2")));
}
std::string dateText(LONG date) { return date == 0 ? std::string() : FORMAT(Value(date), "@d01"); }
// A rate as a plain number: 1.50 gives "1.5".
std::string rateText(const Decimal& rate) {
  std::string text = rate.toString();
  // A whole number must leave here: without a point to stop at, the loop below would turn "10"
  // into "1".
  if (text.find('.') == std::string::npos) return text;
  while (text.back() == '0') text.pop_back();
  // "2.00" has become "2." by now, so the bare point goes too.
  if (text.back() == '.') text.pop_back();
  return text;
}
// The leading tab keeps the first export column empty, as the other text lines do.
std::string rule(std::size_t n) { return "\t" + std::string(n, '-'); }

// The figures of one customer's statement, cleared for each customer.
struct CustomerTotals {
  // The buckets, retention and totalDue also take in selected items that do not print. The sums
  // below them count printed lines only, except invoiceDiscount, which is added before the print
  // test.
  AgedAmounts buckets{};
  Decimal retention, totalDue;
  Decimal invoiceDiscount, invoiceBilled, invoiceRetained, invoicePaid, invoiceBalance;
  Decimal receiptDiscount, receiptFees, receiptReceived, receiptAllocated, receiptRefunded, receiptBalance;
  // Raised by printed invoice lines, and only when the format's PAYSTATUSUNPOSTED is set;
  // otherwise it stays 0.
  USHORT mostDaysPastDue = 0;
};

class StatementReport : public ReportFrame {
public:
  StatementReport() : ReportFrame("PrintARStatement", "zunar$zunarrpt", 348) {
    // The frame walks the statement formats, not the customers. ValidateRecord lets one format
    // through, and TakeRecord walks the customers itself.
    Primary = &ARLIMITS;
    Order = &ARLIMITSRecord::KEYLIMITID;
    RecordsPerTick = 25;
    PdfName = "Customer Statement.pdf";
    OffersExport = true;
    // Both choices are read from globals while the report is being built, so later changes to
    // those globals do not affect the run. Text that does not start with a number gives format 0,
    // and a single_ of 0 means every customer.
    wanted_ = static_cast<ULONG>(std::strtoul(TRIM(REPORTFILTER.view()).c_str(), nullptr, 10));
    single_ = static_cast<ULONG>(Decimal(DECIMALVARIABLE).toInt64());
    for (RELATIONMANAGER* file : {&RELATE::ARCUST, &RELATE::ARDETAIL, &RELATE::IMAGES, &RELATE::LIMLIST,
                                  &RELATE::SYSTEMS, &RELATE::USERFILE, &RELATE::ARINV, &RELATE::ARRCPT,
                                  &RELATE::ARINVREC, &RELATE::JCHEADER, &RELATE::CONTACT}) {
      AddFile(*file);
    }
    bindNames();
  }

protected:
  bool Start() override {
    EXPORTME = 0;
    return true;
  }

  bool ValidateRecord() override { return ARL.LimitID == wanted_; }

  void OpenReport() override {
    ReportFrame::OpenReport();
    ApplyReportAppearance(report());
    footerMessage_ = CLIP(REPORTFOOTERMESSAGE);
  }

  void TakeRecord() override {
    // The run works on a copy, so open-ended limits can be filled in below without changing the
    // file's record.
    format_ = ARL;
    // RXQUEUE outlives the report object, so lines left by an earlier run would otherwise go out
    // with this export.
    RXQUEUE.Free();
    readCompany();
    loadLogo();
    // Only a run over all customers can note pages per customer, and then the format's
    // TRADEINVOICES decides. A single-customer run always sets this to 0.
    StatementEmailRun = single_ == 0 ? format_.TRADEINVOICES : 0;
    if (StatementEmailRun) {
      MailsPerCustomer = true;
      // The queue and the page count restart together, because the noted page ranges count from
      // the first page of this run.
      StatementEmailQ.clear();
      pagesSoFar_ = 0;
    }
    if (single_ != 0) {
      StartSingleCustomerFormat(single_);
      // The call above prepares ARL for the one customer, so the copy is taken again; the earlier
      // copy would miss that. The user-defined conditions stay off on this path.
      format_ = ARL;
    } else {
      customerConditions_ = HasUserDefinedLimits("ARCustUD", ARLimitsSource, format_.LimitID);
      jobConditions_ = HasUserDefinedLimits("JCHeaderUD", ARLimitsSource, format_.LimitID);
    }
    // An empty upper end of a job or reference range is taken as open, and is replaced here by a
    // very high value. This has to come before the job list is read from format_.
    if (format_.SELECTEDJOBS == 1 && TRIM(format_.JobTo.view()).empty()) format_.JobTo = std::string(10, 'Z');
    if (format_.SELECTEDREF == 1 && Decimal(format_.REFTO).isZero()) format_.REFTO = Decimal(99999999);
    if (!ReadFormatJobList(format_, jobList_)) return;
    process_ = format_.STATEMENTPROCESS.str();
    if (single_ != 0) printOneCustomer();
    else printEveryCustomer();
    // Both lists are empty unless process_ is "C", so other runs have nothing to mark here. If the
    // marking fails, the run ends without telling the user that items were cleared.
    if (!MarkSettledItemsTogether(settledInvoices_, settledReceipts_)) return;
    if (process_ == "C") {
      MESSAGE("Reconciled Items have been|cleared from future statements", "Statements");
      // A clearing run prints no bands, so this flag keeps TellNothingToPrint from adding a
      // second, misleading message.
      clearingTold_ = true;
    }
    // Taken after the customers have been walked, because printEveryCustomer sets the address and
    // name according to how many customers it took.
    MailTo = ReportMailTarget{CLIP(StatementEmailAddress.view()), CLIP(StatementEmailName.view()),
                              CLIP(StatementEmailSubject.view()), CLIP(StatementEmailBody.view())};
  }

  void TakeEndOfData() override {
    // The list of skipped customers is shown here only in a preview that has at least one page.
    // When nothing was printed, TellNothingToPrint adds the same list to its own message.
    if (skipped_.empty() || !previewing() || !(report().pageStarted() || !report().pageFiles().empty())) return;
    std::string text = "The following customers were skipped because|the 'Print Statements' box is unchecked in the "
                       "|Customer Entry window:|";
    for (const std::string& entry : skipped_) text += "     " + CLIP(entry) + "|";
    MESSAGE(text, "Customers Skipped");
  }

  bool TellNothingToPrint() override {
    if (clearingTold_) return true;
    std::string text = "No Invoices or Receipts were found within the specified|limits.";
    if (!skipped_.empty()) {
      text += "|Also, the following customers were skipped because|the 'Print Statements' box is unchecked in the "
              "|Customer Entry window:|";
      for (const std::string& entry : skipped_) text += "     " + CLIP(entry) + "|";
    }
    MESSAGE(text, "Nothing to Print...", Icon::Exclamation);
    return true;
  }

  // The statements go out through the work files, with the statement date
  // and the format's stamp for the export's readers.
  void TakeExport() override {
    CallProcedure("CREATEARSCUST");
    GLOBALREPORTLIMIT = StatementPrintDate;
    CLEAR(ARLIMITS);
    OpenedFor formats(RELATE::ARLIMITS);
    ARL.LimitID = wanted_;
    // If the format cannot be read, the stamp globals keep what they held and the export still
    // goes ahead.
    if (formats.opened()) GET(ARLIMITS, ARL.KEYLIMITID);
    if (formats.opened() && ERRORCODE() == 0) {
      StatementPastDueStamp = ARL.PAYSTATUSUNPOSTED;
      StatementPastDueDays = ARL.HISTORICALFP;
    }
    formats.close();
    // This replaces the format ID the global came in with. wanted_ was read from it in the
    // constructor, so nothing below needs the old value.
    REPORTFILTER = "ARStatement";
    REPORTEXPORT();
  }

private:
  // ---- set-up ----
  void bindNames() {
    // The names are tied once to members that are refilled for every customer and line, so a band
    // shows what its members hold at the moment it prints. Set a member before printing its band,
    // never after.
    Names.bindVariable("REPORTFOOTERMESSAGE", footerMessage_);
    Names.bindVariable("LOC:STATEMENTDATE", statementDate_);
    Names.bindVariable("LOC:CUSTOMERNAME", customerName_);
    for (std::size_t i = 0; i < 4; ++i) {
      Names.bindVariable("LOC:LETTERHEAD" + std::to_string(i + 1), letterhead_[i]);
      Names.bindVariable("LOC:CUSTOMERLINE" + std::to_string(i + 1), customerLines_[i]);
    }
    Names.bindVariable("LOC:STAMPDAYS", stampDays_);
    Names.bindVariable("LOC:INVOICEJOB", invoiceJob_);
    Names.bindVariable("LOC:DAYSPASTDUE", daysPastDue_);
    Names.bindVariable("LOC:DISCOUNTEXPIRES", discountExpires_);
    Names.bindVariable("LOC:BILLED", billed_);
    Names.bindVariable("LOC:RETAINED", retained_);
    Names.bindVariable("LOC:PAID", paid_);
    Names.bindVariable("LOC:BALANCE", balance_);
    Names.bindVariable("LOC:GROUPDISCOUNT", groupDiscount_);
    Names.bindVariable("LOC:GROUPBILLED", groupBilled_);
    Names.bindVariable("LOC:GROUPRETAINED", groupRetained_);
    Names.bindVariable("LOC:GROUPPAID", groupPaid_);
    Names.bindVariable("LOC:GROUPBALANCE", groupBalance_);
    Names.bindVariable("LOC:RECEIPTLABEL", receiptLabel_);
    Names.bindVariable("LOC:RECEIPTJOB", receiptJob_);
    // Two names share one member, so a new value in receiptJob_ shows under both.
    Names.bindVariable("LOC:RECEIPTJOB2", receiptJob_);
    Names.bindVariable("LOC:DISCOUNTCOLUMN", discountColumn_);
    Names.bindVariable("LOC:RECEIVED", received_);
    Names.bindVariable("LOC:ALLOCATED", allocated_);
    Names.bindVariable("LOC:RECEIPTBALANCE", receiptBalance_);
    Names.bindVariable("LOC:JOBALLOCATED", jobAllocated_);
    Names.bindVariable("LOC:GROUPDISCOUNTALLOWED", groupDiscountAllowed_);
    Names.bindVariable("LOC:GROUPFEES", groupFees_);
    Names.bindVariable("LOC:GROUPRECEIVED", groupReceived_);
    Names.bindVariable("LOC:GROUPALLOCATED", groupAllocated_);
    Names.bindVariable("LOC:GROUPREFUNDED", groupRefunded_);
    Names.bindVariable("LOC:GROUPRECEIPTBALANCE", groupReceiptBalance_);
    Names.bindVariable("LOC:FINANCENOTE", financeNote_);
    Names.bindVariable("LOC:AGINGCAPTION1", caption1_);
    Names.bindVariable("LOC:AGINGCAPTION2", caption2_);
    Names.bindVariable("LOC:AGINGCAPTION3", caption3_);
    Names.bindVariable("LOC:AGINGCAPTION4", caption4_);
    for (std::size_t i = 0; i < AgingBucketCount; ++i) Names.bindVariable("LOC:AGING" + std::to_string(i), aging_[i]);
    Names.bindVariable("LOC:RETENTIONTOTAL", retentionTotal_);
    Names.bindVariable("LOC:TOTALDUE", totalDue_);
  }

  void readCompany() {
    ReadCompanySetUp();
    limits_ = {{SYS.AgingDays1, SYS.AgingDays2, SYS.AgingDays3}, SYS.AgingDays4};
    AgingCaptions c = StatementAgingCaptionsOf(limits_.buckets);
    caption1_ = c.first;
    caption2_ = c.second;
    caption3_ = c.third;
    caption4_ = c.last;
    // This one day is used for the aging range, the buckets and the days past due, so the three
    // agree with each other for the whole run.
    agingDay_ = StatementAgingDay(StatementPrintDate, TODAY());
    statementDate_ = StatementPrintDate;
    BYTE flags = SYS.LetterheadFlags;
    std::string contact = StatementContactLine(SYS.Phone.view(), SYS.Fax.view(), flags & CompanyPhoneBit,
                                               flags & CompanyFaxBit);
    auto lines = StatementLetterhead(SYS.Address1.view(), SYS.Address2.view(),
                                     StatementPrintedCityLine(SYS.City.view(), SYS.State.view(), SYS.Zip.view()),
                                     contact);
    // letterhead_ has four places and the index is not checked, so StatementLetterhead may return
    // at most four lines. The customer lines in printCustomer are held to the same limit.
    for (std::size_t i = 0; i < lines.size(); ++i) letterhead_[i] = lines[i];
  }

  // The statement's logo, when the company keeps one that is to show; the
  // letterhead makes room for it as its placement asks. A missing logo is
  // left out without a word.
  void loadLogo() {
    ReportControl& logo = report()["?LOGO"];
    // Hidden first, so every early return below leaves the logo out.
    logo.hidden = true;
    CLEAR(IMAGES);
    IMG.Type = SYS.UniversalLogo ? UniversalLogoKind : StatementLogoKind;
    IMG.NUMERICID = 1;
    bool found = false;
    ScanResult scan = ScanMatching(IMG.KEYTYPENUMERICID, 2, [&] {
      // Images of this type and number that carry a STRINGID are passed over; the first one
      // without it is the logo.
      if (!TRIM(IMG.STRINGID.view()).empty()) return ScanStep::Next;
      found = true;
      return ScanStep::Stop;
    });
    if (scan.failed() || !found || TRIM(IMG.FILENAME.view()).empty()) return;
    // The letter picks the layout. "L" and "B" set the letterhead widths to 0, "N" and "B" leave
    // the logo out, and "C" moves the letterhead to make room for the logo. A blank or any other
    // letter shows the logo where the layout has it.
    char placement = IMG.PLACEMENT.view().empty() ? ' ' : UPPER(IMG.PLACEMENT.str()).front();
    std::vector<ReportControl*> letterhead = {&report()["?COMPANYNAME"]};
    for (std::size_t i = 1; i <= 4; ++i) letterhead.push_back(&report()["?LOC:LETTERHEAD" + std::to_string(i)]);
    if (placement == 'L' || placement == 'B') {
      for (ReportControl* c : letterhead) c->width = 0;
    }
    if (placement == 'N' || placement == 'B') return;
    // Works on the IMAGES record the scan stopped at and leaves the file name in PDFFILENAME, so
    // no other image may be read in between.
    EXTRACTIMAGEFILE();
    std::string file = CLIP(PDFFILENAME);
    logo.text = file.empty() ? "~nophoto.gif" : file;
    logo.hidden = false;
    // pictureSize reads the file named in logo.text, so the text has to be set before this.
    ReportArea size = StatementLogoSize(pictureSize(logo), IMG.SCALE);
    logo.width = size.width;
    logo.height = size.height;
    if (placement != 'C') return;
    if (UPPER(IMG.TEXTPOSITION.str()).rfind("A", 0) == 0) {
      logo.y = 100;
      // The letterhead goes below the logo. With a logo 800 high, top is 100 + 800 + 100 = 1000:
      // the company name sits at 1000 and the four lines at 1200, 1350, 1500 and 1650.
      int top = logo.y + *logo.height + 100;
      for (std::size_t i = 0; i < letterhead.size(); ++i) {
        letterhead[i]->x = logo.x;
        letterhead[i]->y = top + (i == 0 ? 0 : 50 + static_cast<int>(i) * 150);
      }
    } else {
      logo.x -= 270;
      // The letterhead stays beside the logo and shifts by the logo's width less 920: a logo 1200
      // wide moves it 280 to the right, one 700 wide moves it 220 to the left.
      for (ReportControl* c : letterhead) c->x += *logo.width - 920;
    }
  }

  // The picture's own size; a picture that cannot be read keeps the box the
  // layout gives its control, so the letterhead still makes room for it.
  static ReportArea pictureSize(const ReportControl& logo) {
    std::string error;
    if (auto natural = NaturalPictureSize(TRIM(logo.text), error)) return *natural;
    ReportArea box;
    box.width = logo.width.value_or(0);
    box.height = logo.height.value_or(0);
    return box;
  }

  // ---- the customers ----
  void printOneCustomer() {
    if (!ReadSingleStatementCustomer(single_)) return;
    // printCustomer does not touch the finance note, so each of its callers has to set it first. A
    // single statement carries none.
    financeNote_ = "";
    printCustomer();
  }

  void printEveryCustomer() {
    ULONG printed = 0;
    auto skip = [&] { skipped_.push_back("(" + std::to_string(ARC.CustomerID) + ") " + CLIP(ARC.CustomerName.view())); };
    ScanResult scan = ScanStatementRunCustomers(format_, customerConditions_, skip, [&] {
      Decimal rate = ARC.FinanceCharge;
      // A rate of 1.50 reads "Finance Charge is computed at 1.5%."; a zero rate clears the note,
      // so the previous customer's rate does not carry over.
      financeNote_ = rate.isZero() ? std::string()
                                   : "Finance Charge is computed at " + rateText(rate) + "%.";
      if (!printCustomer()) return ScanStep::Stop;
      ++printed;
      // Copied because the scan moves ARC on to other customers before the recipient is set.
      lastPrinted_ = ARC;
      return ScanStep::Next;
    });
    if (scan.failed()) FileErrorWarningText(35, NAME(ARCUST));
    // The recipient is filled in only when exactly one customer was taken; with none or several
    // the fields hold dots. The count includes customers whose statement came out empty, since
    // printCustomer returns true for them too.
    if (printed == 1) {
      SetStatementRecipient(lastPrinted_);
    } else {
      StatementEmailAddress = "...";
      StatementEmailName = "...";
    }
  }

  bool clearing() const { return process_ == "C"; }

  // One customer's statement; false when a file could not be read (the
  // user has been told) and the run must stop.
  bool printCustomer() {
    // Cleared before anything else, as both sections and the closing block add to or read these
    // totals.
    t_ = CustomerTotals();
    customerName_ = StatementDisplayName(ARC.CustomerName.view());
    BYTE flags = SYS.LetterheadFlags;
    auto lines = StatementPrintedCustomerLines(
        ARC.Address.view(), ARC.Address2.view(), StatementPrintedCityLine(ARC.City.view(), ARC.State.view(), ARC.Zip.view()),
        StatementContactLine(ARC.Phone.view(), ARC.Fax.view(), flags & CustomerPhoneBit, flags & CustomerFaxBit));
    for (std::size_t i = 0; i < lines.size(); ++i) customerLines_[i] = lines[i];
    bool wanted = true;
    if (!fullStatementWanted(wanted)) return false;
    // Not being wanted is no error: true lets the run go on to the next customer, while false
    // would stop it.
    if (!wanted) return true;
    exportHeading();
    bool invoices = false, receipts = false;
    if (!invoiceSection(invoices) || !receiptSection(receipts)) return false;
    // The closing block needs at least one printed line in either section, so a customer without
    // one gets no memo, aging block or page entry.
    if ((invoices || receipts) && !clearing()) closeCustomer();
    return true;
  }

  // With the full-statement option a customer is printed whole, or not at
  // all when none of its open invoices lies in the aging range.
  bool fullStatementWanted(bool& wanted) {
    wanted = true;
    // Without an aging range or without the full-statement option there is nothing to judge here.
    // In the first case no range applies; in the second, invoiceSection tests the range invoice by
    // invoice.
    if (format_.HISTORICALAGING == 0 || format_.CHANGEORDERS == 0) return true;
    wanted = false;
    CLEAR(ARINV);
    ARI.CustomerID = ARC.CustomerID;
    ScanResult scan = ScanMatching(ARI.KEYCUSTOMERID, 1, [&] {
      if (!StatementInvoiceOpen(ARI) || !InStatementAgingRange(format_.HISTORICALAGING, limits_, agingDay_, ARI.DueDate)) {
        return ScanStep::Next;
      }
      wanted = true;
      return ScanStep::Stop;
    });
    if (!scan.failed()) return true;
    FileErrorWarningText(35, NAME(ARINV));
    return false;
  }

  bool jobSelected(std::string_view job) const { return FormatJobSelected(format_, jobList_, job); }
  bool invoiceJobSelected(std::string_view job) {
    if (!jobSelected(job)) return false;
    if (!jobConditions_) return true;
    CLEAR(JCHEADER);
    JCH.JobID = job;
    GET(JCHEADER, JCH.KEYJOBID);
    // The test below is about the job in JCHEADER. A job that is not on file is tested as an empty
    // record, not with whatever the failed read left behind.
    if (ERRORCODE() != 0) CLEAR(JCHEADER);
    return USERDEFTEST("JCHeaderUD", ARLimitsSource, format_.LimitID);
  }
  // "job - name" when the job is on file, else the job alone.
  static std::string jobWithName(std::string_view job) {
    CLEAR(JCHEADER);
    JCH.JobID = job;
    GET(JCHEADER, JCH.KEYJOBID);
    if (ERRORCODE() != 0) return CLIP(job);
    return CLIP(job) + " - " + CLIP(JCH.JobName.view());
  }

  // The customer's invoices or receipts, by date, or by job when the
  // format sorts its detail so; false when the file could not be read (the
  // user told).
  template <class Record>
  bool readCustomerRecords(File& file, const Key& byDate, const std::function<void()>& take,
                           std::vector<Record>& records) {
    // Sorting by job reads the whole file and not just this customer's part of it, which is why
    // the take callbacks compare the customer themselves. The other path limits the date key to
    // its first field, the customer set by the caller.
    ScanResult scan = format_.SORTDETAILBYJOB ? ScanFile(file, take) : ScanMatching(byDate, 1, take);
    if (scan.failed()) {
      FileErrorWarningText(35, NAME(file));
      return false;
    }
    if (format_.SORTDETAILBYJOB) {
      // The stable sort keeps records of the same job in the order they were read.
      std::stable_sort(records.begin(), records.end(),
                       [](const Record& a, const Record& b) { return a.JobID < b.JobID.view(); });
    }
    return true;
  }

  bool invoiceSection(bool& printedAny) {
    // With the full-statement option on, fullStatementWanted has already judged the customer as a
    // whole, so single invoices are not dropped for their age. Process "H" ignores the range here
    // too.
    bool rangeApplies = format_.HISTORICALAGING != 0 && format_.CHANGEORDERS == 0 && process_ != "H";
    std::vector<ARINVRecord> invoices;
    CLEAR(ARINV);
    ARI.CustomerID = ARC.CustomerID;
    auto take = [&] {
      if (ARI.CustomerID == ARC.CustomerID) invoices.push_back(ARI);
    };
    if (!readCustomerRecords(ARINV, ARI.KEYCUSTOMERDATE, take, invoices)) return false;
    for (const ARINVRecord& invoice : invoices) {
      if (rangeApplies && !InStatementAgingRange(format_.HISTORICALAGING, limits_, agingDay_, invoice.DueDate)) continue;
      if (!invoiceJobSelected(invoice.JobID.view())) continue;
      if (format_.TMRECEIPTS == 1 && invoice.Voided != 0) continue;
      if (!StatementAccountSelected(format_, invoice.ARAccount.view())) continue;
      Applications posted;
      if (!readPostedApplications(invoice.InvoiceID, posted)) return false;
      StatementInvoiceFigures f = StatementInvoiceFiguresOf(invoice, posted);
      // Added before the print test, so the aging block covers invoices that have no line. With
      // RETENTIONINAGING set, an invoice with balance 0 and 500 retained usually has no line, yet
      // its 500 is in the retention total.
      t_.retention += f.retained;
      t_.totalDue += f.balance;
      AgedAmounts aged = AgeAmount(limits_.buckets, agingDay_, invoice.DueDate, f.balance);
      for (std::size_t i = 0; i < AgingBucketCount; ++i) t_.buckets[i] += aged[i];
      t_.invoiceDiscount += f.openDiscount;
      if (!invoicePrints(f, invoice.StatementPrinted)) {
        // Reached only by invoices that would not print. Without RETENTIONINAGING, one with
        // balance 0 but retention still held counts as printing, so it is not marked as settled.
        if (clearing() && f.balance.isZero()) settledInvoices_.push_back(invoice.InvoiceID);
        continue;
      }
      if (clearing()) continue;
      t_.invoiceRetained += f.retained;
      t_.invoiceBalance += f.balance;
      // Gathering the invoices moved ARI along the file. The invoice number and dates are not
      // among the bound names, so the record itself must be the right one when the line prints.
      ARI = invoice;
      if (!printedAny) {
        report().print("?INVOICEHEADING");
        exportInvoiceHeading();
        printedAny = true;
      }
      printInvoiceLine(invoice, f);
    }
    if (printedAny) {
      // The sums are complete only after the loop, so they reach the bound variables here, just
      // before the total band.
      groupDiscount_ = t_.invoiceDiscount;
      groupBilled_ = t_.invoiceBilled;
      groupRetained_ = t_.invoiceRetained;
      groupPaid_ = t_.invoicePaid;
      groupBalance_ = t_.invoiceBalance;
      report().print("?INVOICETOTAL");
      queue("\t\t\t\t\t\t\t\t" + amountText(t_.invoiceDiscount, true) + "\t" + amountText(t_.invoiceBilled) + "\t" +
            amountText(t_.invoiceRetained) + "\t" + amountText(t_.invoicePaid) + "\t" + amountText(t_.invoiceBalance));
      blankLine();
    }
    if (PastDueStampShown(format_.PAYSTATUSUNPOSTED != 0, t_.mostDaysPastDue, format_.HISTORICALFP) && !clearing() &&
        printedAny) {
      stampDays_ = PastDueStampText(t_.mostDaysPastDue);
      report().print("?STAMP");
    }
    return true;
  }

  bool invoicePrints(const StatementInvoiceFigures& f, BYTE statementPrinted) const {
    bool retentionOnlyOut = format_.RETENTIONINAGING != 0;
    // An invoice with balance 0 and 500 retained prints here when RETENTIONINAGING is off. When it
    // is on, only an open balance counts. Beyond that, process "R" prints a zero-balance invoice
    // not yet marked as printed on a statement, and "H" prints everything.
    if (!retentionOnlyOut && !(f.balance.isZero() && f.retained.isZero())) return true;
    return (retentionOnlyOut && !f.balance.isZero()) || (process_ == "R" && f.balance.isZero() && statementPrinted == 0) ||
           process_ == "H";
  }

  static bool readPostedApplications(ULONG invoiceId, Applications& posted) {
    CLEAR(ARINVREC);
    ARIR.InvoiceID = invoiceId;
    ScanResult scan = ScanMatching(ARIR.KEYINVOICEID, 1, [&] {
      CLEAR(ARRCPT);
      ARR.ReceiptNumber = ARIR.ReceiptNumber;
      GET(ARRCPT, ARR.KEYRECEIPTNUMBER);
      // Only links whose receipt is on file and posted count as payments. The lookup overwrites
      // the ARRCPT record, so callers cannot rely on what it held before.
      if (ERRORCODE() == 0 && ARR.Posted != 0) AddApplication(posted, ARIR);
    });
    if (!scan.failed()) return true;
    FileErrorWarningText(35, NAME(ARINVREC));
    return false;
  }

  void printInvoiceLine(const ARINVRecord& invoice, const StatementInvoiceFigures& f) {
    // A job shown with its name needs the room of the days and discount-date columns, so those are
    // hidden and the job control widens from 550 to 1700. All three are set on every line, because
    // the controls would otherwise keep the state of the line before. The export line still
    // carries the days and the date.
    bool named = !TRIM(invoice.JobID.view()).empty() && format_.SEPARATEBYJOB != 0;
    report()["?LOC:DAYSPASTDUE"].hidden = named;
    report()["?LOC:DISCOUNTEXPIRES"].hidden = named;
    report()["?LOC:INVOICEJOB"].width = named ? WideJobWidth : NarrowJobWidth;
    std::string job = named ? jobWithName(invoice.JobID.view()) : CLIP(invoice.JobID.view());
    USHORT days = StatementDaysPastDue(agingDay_, invoice.DueDate, f.balance);
    invoiceJob_ = job;
    daysPastDue_ = days;
    // An expiry date without a discount would mean nothing, so it is set to 0, which the export
    // writes as an empty column.
    discountExpires_ = Decimal(invoice.Discount).isZero() ? 0 : invoice.DiscountExpires;
    billed_ = f.billed;
    retained_ = f.retained;
    paid_ = f.paid;
    balance_ = f.balance;
    report().print("?INVOICELINE");
    queue("\t" + CLIP(invoice.InvoiceNo.view()) + "\t" + dateText(invoice.InvoiceDate) + "\t" +
          dateText(invoice.DueDate) + "\t" + job + "\t" + (days ? std::to_string(days) : std::string()) + "\t\t" +
          dateText(discountExpires_) + "\t" + amountText(invoice.Discount, true) + "\t" + amountText(f.billed) + "\t" +
          amountText(f.retained) + "\t" + amountText(f.paid) + "\t" + amountText(f.balance));
    // Only billed and paid are added here; invoiceSection has already added the retained amount
    // and the balance. Adding them here as well would double them.
    t_.invoiceBilled += f.billed;
    t_.invoicePaid += f.paid;
    if (format_.PAYSTATUSUNPOSTED && days > t_.mostDaysPastDue) t_.mostDaysPastDue = days;
  }

  bool receiptSection(bool& printedAny) {
    bool itemize = format_.PROGRESSBILLINGRECEIPTS != 0;
    std::vector<ARRCPTRecord> receipts;
    CLEAR(ARRCPT);
    ARR.CustomerID = ARC.CustomerID;
    auto take = [&] {
      if (ARR.CustomerID == ARC.CustomerID) receipts.push_back(ARR);
    };
    if (!readCustomerRecords(ARRCPT, ARR.KEYCUSTOMERDATE, take, receipts)) return false;
    for (const ARRCPTRecord& receipt : receipts) {
      if (!StatementReceiptSelected(format_, jobList_, receipt)) continue;
      bool hasJob = !TRIM(receipt.JobID.view()).empty();
      // Only a progress-billing receipt without a job of its own is split, and its jobs then come
      // from its invoice links.
      bool itemizable = itemize && receipt.ProgressBillingReceipt != 0 && !hasJob;
      Applications links;
      std::map<std::string, Decimal> jobs;
      CLEAR(ARINVREC);
      ARIR.ReceiptNumber = receipt.ReceiptNumber;
      ScanResult scan = ScanMatching(ARIR.KEYRECEIPTNUMBER, 1, [&] {
        // Every link counts towards the receipt's allocated amount, while the split by job takes
        // selected jobs only. The job lines can therefore add up to less than the receipt line.
        AddApplication(links, ARIR);
        if (itemizable && jobSelected(ARIR.JobID.view())) AddJobAllocation(jobs[ARIR.JobID.str()], ARIR);
      });
      if (scan.failed()) {
        FileErrorWarningText(35, NAME(ARINVREC));
        return false;
      }
      // None of the jobs is selected, so the receipt is left out completely, before it can touch
      // the buckets or the total due.
      if (itemizable && jobs.empty()) continue;
      StatementReceiptFigures f = StatementReceiptFiguresOf(receipt, links);
      AgedAmounts aged = AgeAmount(limits_.buckets, agingDay_, receipt.ReceiptDate, f.aged);
      for (std::size_t i = 0; i < AgingBucketCount; ++i) t_.buckets[i] += aged[i];
      // Money not yet applied to invoices lowers what the customer owes, even when the receipt
      // gets no line.
      t_.totalDue -= f.unapplied;
      // A fully applied receipt prints only under "H", or under "R" while it is not yet marked as
      // printed.
      bool prints = !f.unapplied.isZero() || (process_ == "R" && receipt.StatementPrinted == 0) || process_ == "H";
      if (!prints) {
        if (clearing() && f.unapplied.isZero()) settledReceipts_.push_back(receipt.ReceiptNumber);
        continue;
      }
      if (clearing()) continue;
      if (!printedAny) {
        report().print("?RECEIPTHEADING");
        exportReceiptHeading();
        printedAny = true;
      }
      ARR = receipt;
      std::string job = CLIP(receipt.JobID.view());
      // A single job goes on the receipt line itself. Two or more get a line each below it, in
      // order of job ID because the map is sorted.
      if (itemizable && jobs.size() == 1) job = jobs.begin()->first;
      printReceiptLine(receipt, f, links.amount, receiptJobLabel(job, itemize));
      if (itemizable && jobs.size() > 1) {
        for (const auto& [id, amount] : jobs) {
          receiptJob_ = receiptJobLabel(id, itemize);
          jobAllocated_ = amount;
          report().print("?RECEIPTJOBLINE");
          queue("\t\t\t" + receiptJob_.str() + "\t\t\t\t\t\t\t" + amountText(amount));
        }
      }
      // Fees and refunds are added here and the other four sums in printReceiptLine, so a new
      // column must be summed in just one of the two places.
      t_.receiptFees += f.fee;
      t_.receiptRefunded += f.refunded;
    }
    if (printedAny) {
      groupDiscountAllowed_ = t_.receiptDiscount;
      groupFees_ = t_.receiptFees;
      groupReceived_ = t_.receiptReceived;
      groupAllocated_ = t_.receiptAllocated;
      groupRefunded_ = t_.receiptRefunded;
      groupReceiptBalance_ = t_.receiptBalance;
      report().print("?RECEIPTTOTAL");
      queue("\t\t\t\t\t\t\t" + amountText(t_.receiptDiscount, true) + "\t" + amountText(t_.receiptReceived, true) +
            "\t" + amountText(t_.receiptFees, true) + "\t" + amountText(t_.receiptAllocated) + "\t" +
            amountText(t_.receiptRefunded) + "\t" + amountText(t_.receiptBalance));
      blankLine();
    }
    return true;
  }

  std::string receiptJobLabel(const std::string& job, bool itemize) {
    if (TRIM(job).empty()) return "";
    // When receipts are itemized, the job's name appears only if the format also has
    // SEPARATEBYJOB; when they are not, it is looked up regardless.
    if (itemize && format_.SEPARATEBYJOB == 0) return CLIP(job);
    return jobWithName(job);
  }

  void printReceiptLine(const ARRCPTRecord& receipt, const StatementReceiptFigures& f, const Decimal& applied,
                        const std::string& job) {
    receiptLabel_ = "Rcpt " + std::to_string(receipt.ReceiptNumber);
    receiptJob_ = job;
    discountColumn_ = f.discountColumn;
    received_ = f.received;
    allocated_ = applied;
    receiptBalance_ = f.unapplied;
    report().print("?RECEIPTLINE");
    queue("\t" + receiptLabel_.str() + "\t" + dateText(receipt.ReceiptDate) + "\t" + job + "\t\t" +
          CLIP(receipt.CheckNumber.view()) + "\t\t" + amountText(f.discountColumn, true) + "\t" +
          amountText(f.received, true) + "\t" + amountText(receipt.CreditCardFee, true) + "\t" + amountText(applied) +
          "\t" + amountText(receipt.REFUNDAMOUNT) + "\t" + amountText(f.unapplied));
    t_.receiptBalance += f.unapplied;
    t_.receiptAllocated += applied;
    t_.receiptReceived += f.received;
    t_.receiptDiscount += f.discountColumn;
  }

  // The memo, the aging block and the page end; a mailed run notes the
  // customer's pages.
  void closeCustomer() {
    if (format_.SELECTEDINVOICES) {
      report().print("?MEMO");
      queue("\t" + CLIP(SYS.DEFAULTARMEMO.view()));
    }
    blankLine();
    for (std::size_t i = 0; i < AgingBucketCount; ++i) aging_[i] = t_.buckets[i];
    retentionTotal_ = t_.retention;
    totalDue_ = t_.totalDue;
    report().print("?AGING");
    exportAging();
    if (!StatementEmailRun) return;
    // Each customer's pages are numbered from 1, so after the last band the page number is also
    // the customer's page count. With 3 pages before it, a statement of 2 pages is noted as 4 to
    // 5.
    int pages = report().pageNumber();
    StatementPages range{pagesSoFar_ + 1, pagesSoFar_ + pages};
    // Moved on before the recipients are read, so a failed read does not shift the ranges of later
    // customers.
    pagesSoFar_ += pages;
    StatementRecipient customer;
    std::vector<StatementRecipient> contacts;
    if (!ReadStatementRecipients(customer, contacts)) return;
    AddStatementRecipients(ARC.CustomerID, ARC.CustomerName.view(), customer, contacts, range);
  }

  // ---- export lines ----
  static void queue(const std::string& line) {
    RXQUEUE.Line = line;
    RXQUEUE.Add();
  }
  void blankLine() {
    // The printed space and the empty export line go together, so the two outputs keep the same
    // layout.
    report().print("?SPACE");
    queue("");
  }

  void exportHeading() {
    queue("\t\t\t\t\t\tSTATEMENT");
    queue("");
    queue("\tFrom:\t" + CLIP(CompanyName.view()) + "\t\t\t\t\t\t\tDate:\t" + dateText(StatementPrintDate));
    queue("\t\t" + letterhead_[0].str() + "\t\t\t\t\t\t\tAccount #:\t" + std::to_string(ARC.CustomerID));
    queue("\t\t" + letterhead_[1].str());
    // The first two letterhead lines are written even when empty, because the account number
    // shares a row with the first. The last two appear only when filled.
    for (std::size_t i = 2; i < 4; ++i) {
      if (!TRIM(letterhead_[i].view()).empty()) queue("\t\t" + letterhead_[i].str());
    }
    queue("");
    queue("\tTo:\t" + customerName_.str());
    for (const auto& line : customerLines_) {
      if (!TRIM(line.view()).empty()) queue("\t\t" + line.str());
    }
    queue("");
  }
  static void exportInvoiceHeading() {
    queue(rule(161));
    queue("\tInvoice #\tInvoice Date\tDue Date\tJob\tDays Past Due\t\tDiscount Expires\tDiscount Amount\tAmount "
          "Billed\tRetained\tPaid\tBalance");
    queue(rule(161));
  }
  static void exportReceiptHeading() {
    queue(rule(161));
    queue("\tReceipt #\tReceipt Date\tJob\t\tCheck #\t\tDiscount Allowed\tAmount Received\tCredit Card "
          "Fee\tAllocated\tRefunded\tBalance");
    queue(rule(161));
  }
  void exportAging() {
    queue(rule(111));
    queue("\tCurrent\t" + caption1_.str() + "\t" + caption2_.str() + "\t" + caption3_.str() + "\t" + caption4_.str() +
          "\tRetention\t\tTotal Due");
    queue(rule(111));
    std::string line;
    // Taken straight from t_ in bucket order, which has to match the order of the captions above.
    for (std::size_t i = 0; i < AgingBucketCount; ++i) line += "\t" + amountText(t_.buckets[i]);
    queue(line + "\t" + amountText(t_.retention) + "\t\t" + LTRIM(CLIP(FORMAT(t_.totalDue, "@n$-19.2"))));
    if (!TRIM(financeNote_.view()).empty()) {
      queue("");
      queue("\t" + financeNote_.str());
    }
    // Four empty lines set this customer apart from the next in the export.
    for (int i = 0; i < 4; ++i) queue("");
  }

  // ---- the run's state ----
  ULONG wanted_ = 0, single_ = 0;
  ARLIMITSRecord format_{};
  std::string process_;
  StatementLimits limits_;
  LONG agingDay_ = 0;
  std::set<std::string> jobList_;
  // Set only when the run covers all customers; a single-customer run leaves both false and tests
  // no conditions.
  bool customerConditions_ = false, jobConditions_ = false;
  std::vector<std::string> skipped_;
  ARCUSTRecord lastPrinted_{};
  // Pages of the customers already closed in a mailed run; other runs leave it at 0.
  int pagesSoFar_ = 0;
  // Filled only under process "C", across all customers, and handed over together at the end of
  // TakeRecord.
  std::vector<ULONG> settledInvoices_, settledReceipts_;
  bool clearingTold_ = false;
  CustomerTotals t_;

  // ---- what the bands show ----
  STRING<100> footerMessage_;
  LONG statementDate_ = 0;
  STRING<50> customerName_;
  STRING<50> letterhead_[4], customerLines_[4];
  STRING<20> stampDays_;
  STRING<70> invoiceJob_;
  LONG daysPastDue_ = 0, discountExpires_ = 0;
  DECIMAL<15, 2> billed_, retained_, paid_, balance_;
  DECIMAL<15, 2> groupDiscount_, groupBilled_, groupRetained_, groupPaid_, groupBalance_;
  STRING<20> receiptLabel_;
  STRING<70> receiptJob_;
  DECIMAL<15, 2> discountColumn_, received_, allocated_, receiptBalance_, jobAllocated_;
  DECIMAL<15, 2> groupDiscountAllowed_, groupFees_, groupReceived_, groupAllocated_, groupRefunded_,
      groupReceiptBalance_;
  STRING<255> financeNote_;
  STRING<20> caption1_;
  STRING<15> caption2_, caption3_, caption4_;
  DECIMAL<15, 2> aging_[AgingBucketCount], retentionTotal_, totalDue_;
};

}  // namespace PrintARStatementInternal

void PrintARStatement() {
  using namespace PrintARStatementInternal;
  // Cleared first, so the run does not start with a request or response left by another procedure.
  GLOBALREQUEST = 0;
  GLOBALRESPONSE = 0;
  // The constructor reads REPORTFILTER and DECIMALVARIABLE, so the caller must have set both
  // before calling this procedure.
  StatementReport report;
  report.Run();
}

KV_EXPORTED_PROCEDURE(PrintARStatement);

}  // namespace kv
