// PrintDepositTicket: the deposit tickets of the receipt batches tagged in
// TAGQUE, in the format the settings window chose (the boxed ticket or the
// summary ticket, the whole form or the values alone on the bank's stock,
// moved down by the nudge). Each checking account and deposit reference
// gets a ticket of its own, on a page of its own, followed by the summary
// of its items and their total. A boxed ticket with more checks than its
// boxes hold continues on a further ticket of the same account and
// reference. The pages always go to the previewer.
#include <filesystem>
#include <string>
#include <vector>

#include "frame/ApplyReportAppearance.h"
#include "frame/CompanySetUp.h"
#include "frame/ReportFrame.h"
#include "platform/data/FileStatements.h"
#include "platform/data/RelationManager.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARBATCHR.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVREB.h"
#include "platform/dictionary/ARRCPTB.h"
#include "platform/dictionary/GLBANK.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/kits/ZunMisc.h"
#include "platform/pages/FontFiles.h"
#include "platform/reportengine/Report.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/PathMap.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "receipts/posted/DepositTickets.h"

namespace kv {

namespace PrintDepositTicketInternal {

constexpr int TallestLogo = 850;
constexpr int CompanyAtBankX = 427;
constexpr const char* MicrFace = "Blenmar MICR";

// The MICR font is the installation's: a font file named in the set-up
// file. Without one the MICR line prints in a plain font, and the bank's
// reader cannot take it, so a file that cannot be used is told.
void useMicrFont() {
  std::string name = TRIM(GETINI("Blenmar Korvane", "MICRFontFile", "", SetUpIniFile()));
  if (name.empty()) return;
  std::filesystem::path file = name;
  std::error_code ignored;
  if (!(file.is_absolute() && std::filesystem::exists(file, ignored))) file = MapPath(name);
  std::string error;
  if (!pages::UseFontFile(MicrFace, file, error)) {
    MESSAGE(error + "|The MICR line prints in a plain font.", "Deposit Ticket", Icon::Exclamation);
  }
}

std::vector<USHORT> taggedBatches() {
  std::vector<USHORT> batches;
  for (long i = 1; i <= static_cast<long>(TAGQUE.Records()); ++i) {
    TAGQUE.Get(i);
    batches.push_back(static_cast<USHORT>(TAGQUE.ID & 0xFFFF));
  }
  return batches;
}

std::string signedInUsersMailText() {
  CLEAR(USERFILE);
  USR.USERID = UserID;
  GET(USERFILE, USR.KEYUSERID);
  return ERRORCODE() == 0 ? CLIP(USR.EMAILMESSAGE.view()) : std::string();
}

class DepositTicketReport : public ReportFrame {
public:
  DepositTicketReport() : ReportFrame("PrintDepositTicket", "zunar$zunarrcp", 452) {
    Primary = &ARBATCHR;
    Order = &ARBATCHRRecord::KEYBATCHID;
    Preview = PreviewChoice::Always;
    PdfName = "Deposit Ticket.pdf";
    settings_ = DepositTicketChoice;
    batches_ = taggedBatches();
    for (RELATIONMANAGER* file : {&RELATE::ARRCPTB, &RELATE::ARINVREB, &RELATE::ARINV, &RELATE::ARCUST, &RELATE::GLBANK,
                                  &RELATE::SYSTEMS, &RELATE::IMAGES, &RELATE::USERFILE}) {
      AddFile(*file);
    }
    bindNames();
  }

protected:
  void OpenReport() override {
    ReportFrame::OpenReport();
    useMicrFont();
    footerMessage_ = CLIP(REPORTFOOTERMESSAGE);
    showFormat();
    readCompany();
    if (summaryTicket() && !fillIn()) placeLogo();
    // The logo's extraction leaves its own file's name behind.
    PDFFILENAME = CLIP(PDFPATH) + "\\" + PdfName;
    depositDate_ = TODAY();
    MailTo = ReportMailTarget{"", "", "", signedInUsersMailText()};
  }

  // The tickets are made once, from the tagged batches, when the pass over
  // the receipt batches delivers its first batch; the rest of the pass only
  // moves the progress on.
  void TakeRecord() override {
    if (printed_) return;
    printed_ = true;
    std::vector<DepositTicket> gathered;
    if (!GatherDepositTickets(batches_, gathered)) return;
    for (const DepositTicket& ticket : gathered) {
      if (summaryTicket()) tickets_.push_back(ticket);
      else for (const DepositTicket& part : SplitForBoxedTickets(ticket)) tickets_.push_back(part);
    }
    for (std::size_t i = 0; i < tickets_.size(); ++i) {
      if (i > 0) {
        report().print("?TOTALS");
        report().endPage();
      }
      printTicket(tickets_[i]);
    }
  }

  void TakeEndOfData() override {
    if (tickets_.empty()) totalDeposit_ = Decimal();
    report().print("?TOTALS");
  }

private:
  bool summaryTicket() const { return settings_.TicketFormat != 0; }
  bool fillIn() const { return settings_.FillIn != 0; }

  void bindNames() {
    Names.bindVariable("REPORTFOOTERMESSAGE", footerMessage_);
    for (const char* name : {"QBDEPOSITDATE", "DEPOSITDATE"}) Names.bindVariable(name, depositDate_);
    for (const char* name : {"QBCONAME", "CONAME"}) Names.bindVariable(name, coName_);
    for (std::size_t i = 0; i < coLines_.size(); ++i) {
      Names.bindVariable("QBCOLINE" + std::to_string(i + 1), coLines_[i]);
      Names.bindVariable("COLINE" + std::to_string(i + 1), coLines_[i]);
    }
    for (const char* name : {"QBBANKNAME", "BANKNAME"}) Names.bindVariable(name, bankName_);
    for (std::size_t i = 0; i < bankLines_.size(); ++i) {
      Names.bindVariable("QBBANKADDRESS" + std::to_string(i + 1), bankLines_[i]);
      Names.bindVariable("BANKADDRESS" + std::to_string(i + 1), bankLines_[i]);
    }
    for (const char* name : {"QBMICRLINE", "MICRLINE"}) Names.bindVariable(name, micrLine_);
    for (std::size_t i = 0; i < boxes_.size(); ++i) Names.bindVariable("RECEIPTAMOUNT" + std::to_string(i + 1), boxes_[i]);
    for (const char* name : {"QBTOTALITEMS", "TICKETTOTALITEMS"}) Names.bindVariable(name, totalItems_);
    for (const char* name : {"QBTOTALDEPOSIT", "TICKETTOTALDEPOSIT", "TOTALDEPOSIT"}) {
      Names.bindVariable(name, totalDeposit_);
    }
    Names.bindVariable("TICKETTOTALCASH", totalCash_);
    Names.bindVariable("TICKETTOTALCHECKS", totalChecks_);
    Names.bindVariable("TICKETTOTALOTHER", totalOther_);
    Names.bindVariable("LOC:DEPOSITSUMMARYSUBHEADTEXT", subHeading_);
    Names.bindVariable("LINETYPE", lineType_);
    Names.bindVariable("LINECHECKNO", lineCheck_);
    Names.bindVariable("LINEDATE", lineDate_);
    Names.bindVariable("LINESOURCE", lineSource_);
    Names.bindVariable("LINEAPPLIEDTO", lineAppliedTo_);
    Names.bindVariable("LINEAMOUNT", lineAmount_);
  }

  // The chosen format's values show, and its printed form unless the
  // ticket is filled in on the bank's stock; the other format stays hidden.
  void showFormat() {
    showGroup("?HEADERGROUP", summaryTicket());
    showGroup("?PROMPTGROUP", summaryTicket() && !fillIn());
    showGroup("?HEADERGROUPQB", !summaryTicket());
    showGroup("?PROMPTGROUPQB", !summaryTicket() && !fillIn());
  }

  void showGroup(std::string_view use, bool shown) {
    ReportControl* group = report().find(use);
    if (!group) return;
    group->hidden = !shown;
    for (auto& c : report().controls()) {
      if (c->parent == group->number()) c->hidden = !shown;
    }
  }

  void readCompany() {
    ReadCompanySetUp();
    coName_ = SYS.CompanyName.view();
    auto lines = DepositCompanyLines(SYS.Address1.view(), SYS.Address2.view(), SYS.City.view(), SYS.State.view(),
                                     SYS.Zip.view(), SYS.AddressLine3.view(), SYS.AddressLine4.view());
    for (std::size_t i = 0; i < lines.size(); ++i) coLines_[i] = lines[i];
  }

  std::vector<ReportControl*> companyControls() {
    std::vector<ReportControl*> controls = {&report()["?CONAME"]};
    for (std::size_t i = 1; i <= coLines_.size(); ++i) controls.push_back(&report()["?COLINE" + std::to_string(i)]);
    return controls;
  }

  // The company's logo on the summary ticket, and the company heading moved
  // as its placement asks; without a logo the heading stands at the bank's x.
  void placeLogo() {
    ReportControl& logo = report()["?LOGO"];
    logo.hidden = true;
    std::vector<ReportControl*> company = companyControls();
    if (!findLogo() || TRIM(IMG.FILENAME.view()).empty()) {
      for (ReportControl* c : company) c->x = CompanyAtBankX;
      return;
    }
    char placement = TRIM(IMG.PLACEMENT.view()).empty() ? ' ' : UPPER(TRIM(IMG.PLACEMENT.view())).front();
    if (placement == 'L' || placement == 'B') {
      for (ReportControl* c : company) c->hidden = true;
    }
    if (placement == 'N' || placement == 'B') {
      if (placement == 'N') for (ReportControl* c : company) c->x = CompanyAtBankX;
      return;
    }
    EXTRACTIMAGEFILE();
    std::string file = CLIP(PDFFILENAME);
    logo.text = file.empty() ? "~nophoto.gif" : file;
    logo.hidden = false;
    sizeLogo(logo);
    if (placement != 'C') return;
    if (UPPER(TRIM(IMG.TEXTPOSITION.view())).rfind("A", 0) == 0) {
      logo.y = 350;
      int shift = *logo.height + 350 + 100 - company.front()->y;
      for (ReportControl* c : company) {
        c->x = logo.x;
        c->y += shift;
      }
    } else {
      logo.x -= 270;
      for (ReportControl* c : company) c->x = c->x - 920 + *logo.width;
    }
  }

  // The universal logo when the company keeps one for every report, else
  // the logo of its invoice format.
  bool findLogo() {
    CLEAR(IMAGES);
    bool found = false;
    if (SYS.UniversalLogo) {
      IMG.Type = "UniversalLogo";
      IMG.NUMERICID = 1;
      ScanResult scan = ScanMatching(IMG.KEYTYPENUMERICID, 2, [&] {
        found = true;
        return ScanStep::Stop;
      });
      return !scan.failed() && found;
    }
    IMG.Type = "ARInvoice";
    IMG.STRINGID = SYS.InvoiceFormat.view();
    ScanResult scan = ScanMatching(IMG.KEYTYPESTRINGID, 2, [&] {
      found = true;
      return ScanStep::Stop;
    });
    return !scan.failed() && found;
  }

  // At most 850 high, then scaled by the record's percentage (one outside
  // 50 to 250 counts as 100); the width keeps the picture's proportions.
  static void sizeLogo(ReportControl& logo) {
    std::string error;
    auto natural = NaturalPictureSize(TRIM(logo.text), error);
    int width = natural ? natural->width : logo.width.value_or(0);
    int height = natural ? natural->height : logo.height.value_or(0);
    if (height > TallestLogo) {
      width = height == 0 ? width : width * TallestLogo / height;
      height = TallestLogo;
    }
    long percent = static_cast<long>(IMG.SCALE);
    if (percent > 250 || percent < 50) percent = 100;
    logo.width = static_cast<int>(width * percent / 100);
    logo.height = static_cast<int>(height * percent / 100);
  }

  // ---- one ticket ----

  void printTicket(const DepositTicket& ticket) {
    readBank(ticket);
    totalItems_ = ticket.totalItems;
    totalDeposit_ = ticket.totalDeposit;
    totalCash_ = ticket.totalCash;
    totalChecks_ = ticket.totalChecks;
    totalOther_ = ticket.totalOther;
    BoxedTicketAmounts amounts = BoxedAmountsOf(ticket);
    for (std::size_t i = 0; i < boxes_.size(); ++i) boxes_[i] = amounts[i];
    for (BYTE step = 0; step < nudge(); ++step) report().print("?NUDGEINEITEM");
    report().print("?HEADERLINEITEM");
    report().print("?DEPOSITSUMMARYHEADING");
    for (const DepositLine& line : ticket.lines) {
      lineType_ = line.type;
      lineCheck_ = line.checkNumber;
      lineDate_ = line.date;
      lineSource_ = line.source;
      lineAppliedTo_ = line.appliedTo;
      lineAmount_ = line.amount;
      report().print("?LINEITEM");
    }
  }

  // A ticket printed whole on plain paper is never moved.
  BYTE nudge() const { return fillIn() ? settings_.Nudge : 0; }

  // The bank of the ticket's account; without one the bank block and the
  // MICR line are blank and the ticket still prints.
  void readBank(const DepositTicket& ticket) {
    CLEAR(GLBANK);
    GLBK.ACCOUNT = ticket.account;
    GET(GLBANK, GLBK.KEYACCOUNT);
    bool onFile = ERRORCODE() == 0;
    if (!onFile) CLEAR(GLBANK);
    bankName_ = GLBK.BANKNAME.view();
    auto lines = onFile ? DepositBankAddress(GLBK.ADDRESS1.view(), GLBK.ADDRESS2.view(), GLBK.CITY.view(),
                                             GLBK.STATE.view(), GLBK.ZIP.view())
                        : std::array<std::string, 3>{};
    for (std::size_t i = 0; i < lines.size(); ++i) bankLines_[i] = lines[i];
    micrLine_ = onFile ? DepositMicrLine(GLBK.TRANSITNUMBER.view(), GLBK.BANKACCOUNTNUMBER.view()) : std::string();
    subHeading_ = DepositSummarySubHeading(onFile, GLBK.BANKNAME.view(), GLBK.BANKACCOUNTNUMBER.view(), depositDate_,
                                           ticket.depositRef);
  }

  DepositTicketSettings settings_;
  std::vector<USHORT> batches_;
  std::vector<DepositTicket> tickets_;
  bool printed_ = false;

  STRING<100> footerMessage_;
  LONG depositDate_ = 0;
  STRING<50> coName_;
  std::array<STRING<60>, 5> coLines_;
  STRING<40> bankName_;
  std::array<STRING<50>, 3> bankLines_;
  STRING<100> micrLine_;
  std::array<DECIMAL<15, 2>, 21> boxes_;
  ULONG totalItems_ = 0;
  DECIMAL<15, 2> totalDeposit_, totalCash_, totalChecks_, totalOther_;
  STRING<200> subHeading_;
  STRING<20> lineType_, lineCheck_, lineAppliedTo_;
  LONG lineDate_ = 0;
  STRING<40> lineSource_;
  DECIMAL<15, 2> lineAmount_;
};

}  // namespace PrintDepositTicketInternal

void PrintDepositTicket() {
  PrintDepositTicketInternal::DepositTicketReport report;
  report.Run();
}
KV_INTERNAL_PROCEDURE(PrintDepositTicket);

}  // namespace kv
