// UpdateAIA: "Contractor Draw Request", the form on which a project manager
// prepares the draw of the job in the JCHEADER buffer: the cover sheet as it
// will print, the continuation sheet of the job's draw lines with their
// totals, and the printing options kept on the job.
//
// GLOBALREQUEST: 2 change, 6 view; an insert or a delete is refused before
// the window shows. GLOBALRESPONSE answers 1 when the job was saved by OK.
//
// The job record is written by OK alone: the cover-sheet preview works its
// figures out in memory (PREPAREDRAWPRINTOUT without writing), so Cancel
// leaves the job as it was when the form opened. Opening brings the
// prior retainage of each line back to its rate (within a dollar) and the
// line's amount due in step, in one transaction; for a view or a user who
// may only read receivables nothing is written at all.
//
// A draw may run to thousands of lines: the continuation sheet pages by the
// job's key, and the totals under it come from one sum of the lines'
// figures that the database works out.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "draws/entry/DrawAmountsCalculation.h"
#include "draws/entry/DrawLineCounts.h"
#include "draws/entry/DrawLineValues.h"
#include "draws/entry/DrawPosting.h"
#include "draws/entry/DrawPrintout.h"
#include "draws/entry/PREPAREDRAWPRINTOUT.h"
#include "frame/CompanySetUp.h"
#include "frame/DocumentTabRows.h"
#include "frame/FrameWindowManager.h"
#include "frame/JobWorksheet.h"
#include "frame/ReadOnlyRefusal.h"
#include "frame/SendToList.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/data/OpenedFor.h"
#include "platform/data/Scan.h"
#include "platform/data/ScanMatchingFields.h"
#include "platform/data/ViewManager.h"
#include "platform/data/ViewTotals.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/InvoiceType.h"
#include "platform/dictionary/JCBILLHD.h"
#include "platform/dictionary/JCCOH.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/JCPHASE.h"
#include "platform/dictionary/NOTES.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/expression/Bindings.h"
#include "platform/kits/ZunMisc.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/PathMap.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/WriteFailures.h"
#include "platform/ui/CALENDARCLASS.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/ListHelpers.h"
#include "platform/ui/Requests.h"
#include "platform/ui/UiSession.h"
#include "platform/ui/WindowRuntime.h"
#include "receivables/DrawBillingFigures.h"
#include "receivables/DrawFigures.h"
#include "receivables/DrawLineSql.h"
#include "receivables/DrawPostingFigures.h"

namespace kv {

namespace UpdateAIAInternal {

const char* const Title = "Contractor Draw Request";
const char* const RetainageNote =
    "A Retainage Billing is currently in progress. Post this application before billing new amounts.";
const char* const CmTitle = "Construction Manager and Architect Certification";
const char* const CmText =
    "The Construction Manager and Architect signatures here certifiy that, based on their own observations, the "
    "Contract Documents and the information contained herein, this document accurately reflects the work "
    "completed in this Application for Payment. The Construction Manager and Architect also certify the "
    "Contractor is entitled to the amount certified for payment.";
const char* const ArchitectTitle = "Architect\x92s Certification";
const char* const ArchitectText =
    "The Architect\x92s signature here certifies that, based on their own observations, the Contract Documents and "
    "the information contained herein, this document accurately reflects the work completed in this Application "
    "for Payment. The Architect also certifies the Contractor is entitled to the amount certified for payment.";
const char* const ConstructionManager = "Construction Mgr.";

// Cover sheet versions (JCH:AIAPrintArchitect).
constexpr BYTE AdviserVersion = 1;
constexpr BYTE DesignedVersion = 2;
constexpr BYTE FillInVersion = 3;
constexpr BYTE CustomizableVersion = 4;

constexpr int CoverTab = 1;

// One row of the continuation sheet.
struct SheetRow {
  BYTE Tagged = 0;  // billing state: 0 none, 1 partial, 2 full
  STRING<10> PHASENUMBER;
  STRING<30> PhaseDescription;
  DECIMAL<15, 2> ORIGINALCONTRACTAMOUNT;
  DECIMAL<15, 2> ChangeOrderAmount;
  DECIMAL<15, 2> CurrentContract;
  DECIMAL<15, 2> PRIORBILLED;
  DECIMAL<15, 2> CURRENTBILLED;
  DECIMAL<15, 2> CURRENTSTOREDMATERIAL;
  DECIMAL<15, 2> BilledToDate;
  REAL CompletedPercent = 0;
  DECIMAL<15, 2> Balance;
  DECIMAL<15, 4> Retainage;  // the line's retainage to date, as wide as its own fields
  REAL RetainagePercent = 0;
  DECIMAL<15, 2> PRIORQUANTITY;
  DECIMAL<15, 2> CURRENTQUANTITY;
  DECIMAL<15, 2> PRIORAMOUNTDUE;
  DECIMAL<15, 2> CURRENTAMOUNTDUE;
  // Carried, not shown.
  STRING<10> CHANGEORDERID;
  ULONG RECORDID = 0;
  BYTE TEXTFLAG = 0;

  std::vector<FieldRef> kvFields() {
    return {fieldRef(Tagged),        fieldRef(PHASENUMBER),     fieldRef(PhaseDescription),
            fieldRef(ORIGINALCONTRACTAMOUNT), fieldRef(ChangeOrderAmount), fieldRef(CurrentContract),
            fieldRef(PRIORBILLED),   fieldRef(CURRENTBILLED),   fieldRef(CURRENTSTOREDMATERIAL),
            fieldRef(BilledToDate),  fieldRef(CompletedPercent), fieldRef(Balance),
            fieldRef(Retainage),     fieldRef(RetainagePercent), fieldRef(PRIORQUANTITY),
            fieldRef(CURRENTQUANTITY), fieldRef(PRIORAMOUNTDUE), fieldRef(CURRENTAMOUNTDUE),
            fieldRef(CHANGEORDERID), fieldRef(RECORDID),        fieldRef(TEXTFLAG)};
  }
};

// Columns of the continuation sheet (1-based).
constexpr int OriginalColumn = 4;
constexpr int ChangeOrderColumn = 5;
constexpr int ContractColumn = 6;
constexpr int PriorQuantityColumn = 15;
constexpr int CurrentQuantityColumn = 16;
constexpr int PriorDueColumn = 17;
constexpr int AmountDueColumn = 18;

// One row of the recent billings of the owner.
struct BillingRow {
  LONG InvoiceDate = 0;
  STRING<15> InvoiceNo;
  DECIMAL<15, 2> Amount;
  DECIMAL<15, 2> Retention;
  DECIMAL<15, 2> NetInvoiceAmt;
  std::vector<FieldRef> kvFields() {
    return {fieldRef(InvoiceDate), fieldRef(InvoiceNo), fieldRef(Amount), fieldRef(Retention),
            fieldRef(NetInvoiceAmt)};
  }
};

// The cover sheet's figures as the preview shows them.
struct CoverFigures {
  STRING<50> OWNERNAME;
  STRING<35> OWNERONE, OWNERTWO, OWNERTHREE;
  STRING<6> APPNO;
  STRING<15> INVOICENO;
  DECIMAL<15, 2> ORIGINALCONTRACTSUM, NTCHGCHANGEORDER, CONTRACTSUMTODATE, TOTCOMPSTORETODATE;
  DECIMAL<15, 2> RETAINAGEA, RETAINAGEB, TOTRETAINAGE, TOTEARNLESSRETAIN, PREVIOUSCERTIFICATES;
  DECIMAL<15, 2> CURRENTPAYMENT, BALANCETOFINISHPLUSRETAINAGE;
  DECIMAL<5, 2> PERCENTOFCOMPLETEDWORK, PERCENTOFSTOREDMATEIAL;
  DECIMAL<15, 2> PREVADD, PREVDED, CURRENTADD, CURRENTDED, TOTALADD, TOTALDED;
};

class ThisWindow : public FrameWindowManager {
public:
  ThisWindow(Window& window, DrawLineValues& values)
      : FrameWindowManager("UpdateAIA"), QuickWindow(window), V(values) {
    EditPopup = true;
    F10AcceptsOk = true;
    RemembersPosition = true;
    bindNames();
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    if (!OpensJobForChange(*this)) return Level::Notify;
    Writes = Request == ChangeRecord && ARREADONLY == 0;
    if (!openFiles()) return Level::Notify;
    ReadCompanySetUp();
    if (!PrimeJobWorksheet(*this, QuickWindow)) return Level::Notify;
    ApplicationDate = DATE(JCH.AIACURRENTAPPDATE).empty() ? TODAY() : static_cast<LONG>(JCH.AIACURRENTAPPDATE);
    if (std::atol(CLIP(JCH.AppNo.view()).c_str()) == 0) JCH.AppNo = "1";
    // An application not dated yet (a job's first) covers the period to
    // today, as it is dated today.
    if (DATE(JCH.AIAEndDate).empty()) JCH.AIAEndDate = TODAY();
    if (Writes) rederiveRetainage();
    setUpSheet();
    OpenFrameWindow(QuickWindow, &Names);
    RememberEntries({"?JCH:AIACounty", "?JCH:AIAInvoiceNo", "?JCH:AIAInvoiceNoPrefix", "?JCH:AIAState", "?JCH:AppNo",
                     "?JCH:ArchitectAddress", "?JCH:ArchitectAddress2", "?JCH:ArchitectCity", "?JCH:ArchitectJobNo",
                     "?JCH:ArchitectState", "?JCH:ArchitectZip", "?JCH:DistOther1Desc", "?JCH:DistOther2Desc",
                     "?JCH:QuilletAIACover"});
    SetUpResizer();
    ApplyUserFont();
    AlertFrameKeys();
    // The letter case each name and place keeps, as the user chose it.
    const auto n = [&](const char* use) { return QuickWindow.number(use); };
    SetUpLetterCase({n("?JCH:ArchitectName:4"), n("?JCH:ArchitectAddress"), n("?JCH:ArchitectAddress2"),
                     n("?JCH:ArchitectCity"), n("?JCH:ArchitectJobNo"), n("?JCH:AIAState"), n("?JCH:AIACounty"),
                     n("?JCH:DistOther1Desc"), n("?JCH:DistOther2Desc")},
                    "DEF");
    SetUpHelp("html/AR_AIA_Draw_Request.htm#ar_update_draw_button");
    SetUpNavigation(Navigation, {sheetList()});
    QuickWindow.title = Request == ViewRecord ? std::string("View Record")
                                              : std::string(Title) + "  (" + CLIP(JCH.JobName.view()) + ")";
    showBarColour();
    PrintZeros = static_cast<BYTE>(std::atoi(GETINI("Blenmar Korvane", "AIAPrintZeros", "0", SetUpIniFile()).c_str()));
    ownerCaptions();
    defaultOptions();
    autoNumberCaption();
    refreshPreview();
    if (JCH.AIAPrintArchitect == CustomizableVersion) loadCoverTexts();
    retainageBillingCheck();
    coverVersionRules();
    changeOrderRules();
    showImportantNotes();
    for (const char* use : {"?JCH:ArchitectContractDate", "?MOD:APPLICATIONDATE", "?JCH:AIAEndDate"}) {
      QuickWindow[use].alerts.insert(KeyCode::F2);
    }
    QuickWindow["?JCH:QuilletAIACover"].alerts.insert(KeyCode::F2);
    Control& rows = QuickWindow[sheetList()];
    for (int key : {KeyCode::Enter, KeyCode::MouseLeft2}) rows.alerts.insert(key);
    QuickWindow["?BROWSE:2"].queue = &Billings;
    QuickWindow["?LOC:RECORDCOUNTDISPLAY"].hidden = GLO.RECORDCOUNTS != 1;
    layOutColumns();
    Sheet.PageByKey();
    Sheet.ReadFirstPage();
    totalSheet();
    afterSheetRead();
    refreshBillings();
    return Level::Benign;
  }

  int Kill() override {
    int level = FrameWindowManager::Kill();
    PUTINI("Blenmar Korvane", "AIAPrintZeros", std::to_string(PrintZeros), SetUpIniFile());
    files_.reset();
    return level;
  }

  int TAKEACCEPTED() override {
    const int field = ACCEPTED();
    if (field == QuickWindow.number("?OK") && !QuickWindow.acceptingAll()) {
      if (ReadOnlyRefusal(ARREADONLY, ModuleText::AccountsReceivable)) return Level::Notify;
      Update();
      keepOptions();
      if (JCH.AIAPrintArchitect == CustomizableVersion && !saveCoverTexts()) return Level::Notify;
    }
    if (!QuickWindow.acceptingAll()) takeField(field);
    return FrameWindowManager::TAKEACCEPTED();
  }

  int TAKENEWSELECTION() override {
    if (FIELD() == QuickWindow.number("?CURRENTTAB")) {
      Update();
      refreshPreview();
      Help.SetTopic(QuickWindow[FIELD()].selected == CoverTab ? "html/AR_AIA_Draw_Request.htm#ar_update_draw_button"
                                                               : "html/AR_AIA_Draw_Request.htm#ar_adr_cover_sheet__tab");
    } else if (FIELD() == sheetList()) {
      deferButtonRule();
    }
    return FrameWindowManager::TAKENEWSELECTION();
  }

  int TAKEFIELDEVENT() override {
    if (EVENT() == Event::AlertKey) {
      const int field = FIELD();
      if (field == sheetList() && (KEYCODE() == KeyCode::Enter || KEYCODE() == KeyCode::MouseLeft2)) {
        POST(Event::Accepted, QuickWindow.number("?CHANGEPHASE"));
        return Level::Notify;
      }
      if (takeDateKey(field)) return Level::Notify;
      if (field == QuickWindow.number("?JCH:QuilletAIACover") && KEYCODE() == KeyCode::F2) {
        POST(Event::Accepted, QuickWindow.number("?LOOKUPCOVER"));
        return Level::Notify;
      }
    }
    return FrameWindowManager::TAKEFIELDEVENT();
  }

  int TAKEEVENT() override {
    int level = FrameWindowManager::TAKEEVENT();
    // The line form's OK asks for the next line.
    while (V.NextLineRequested == 1 && window && window->isOpen() && Response == 0) {
      V.NextLineRequested = 0;
      openNextLine();
    }
    return level;
  }

private:
  // ---- set-up ----

  void bindNames() {
    Names.bindVariable("MOD:APPLICATIONDATE", ApplicationDate);
    Names.bindVariable("LOC:PREVIEWAPPLICATIONDATE", ApplicationDate);
    Names.bindVariable("MOD:PRINTZEROS", PrintZeros);
    // Second controls of job fields: the preview's copies and the form's own.
    Names.bindVariable("JCH:ArchitectName:4", JCH.ArchitectName);
    Names.bindVariable("JCH:AIAEndDate:2", JCH.AIAEndDate);
    Names.bindVariable("FILLINXPOS", FillInX);
    Names.bindVariable("FILLINYPOS", FillInY);
    Names.bindVariable("LOC:SHEETTITLE", SheetTitle);
    Names.bindVariable("LOC:CERTIFICATIONTITLE", CertificationTitle);
    Names.bindVariable("LOC:CERTIFICATIONTEXT", CertificationText);
    Names.bindVariable("LOC:RETAINAGENOTE", RetainageNoteText);
    Names.bindVariable("LOC:CONTRACTORSECTIONTITLE", CoverTexts[0].title);
    Names.bindVariable("LOC:CONTRACTORSECTIONTEXT", CoverTexts[0].text);
    Names.bindVariable("LOC:ARCHITECTSECTIONTITLE", CoverTexts[1].title);
    Names.bindVariable("LOC:ARCHITECTSECTIONTEXT", CoverTexts[1].text);
    Names.bindVariable("LOC:RECORDCOUNTDISPLAY", RecordCountDisplay);
    Names.bindVariable("MOD:OWNERNAME", Cover.OWNERNAME);
    Names.bindVariable("MOD:OWNERONE", Cover.OWNERONE);
    Names.bindVariable("MOD:OWNERTWO", Cover.OWNERTWO);
    Names.bindVariable("MOD:OWNERTHREE", Cover.OWNERTHREE);
    Names.bindVariable("MOD:APPNO", Cover.APPNO);
    Names.bindVariable("MOD:INVOICENO", Cover.INVOICENO);
    Names.bindVariable("MOD:ORIGINALCONTRACTSUM", Cover.ORIGINALCONTRACTSUM);
    Names.bindVariable("MOD:NTCHGCHANGEORDER", Cover.NTCHGCHANGEORDER);
    Names.bindVariable("LOC:NETCHANGE", Cover.NTCHGCHANGEORDER);
    Names.bindVariable("MOD:CONTRACTSUMTODATE", Cover.CONTRACTSUMTODATE);
    Names.bindVariable("MOD:TOTCOMPSTORETODATE", Cover.TOTCOMPSTORETODATE);
    Names.bindVariable("MOD:RETAINAGEA", Cover.RETAINAGEA);
    Names.bindVariable("MOD:RETAINAGEB", Cover.RETAINAGEB);
    Names.bindVariable("MOD:PERCENTOFCOMPLETEDWORK", Cover.PERCENTOFCOMPLETEDWORK);
    Names.bindVariable("MOD:PERCENTOFSTOREDMATEIAL", Cover.PERCENTOFSTOREDMATEIAL);
    Names.bindVariable("MOD:TOTRETAINAGE", Cover.TOTRETAINAGE);
    Names.bindVariable("MOD:TOTEARNLESSRETAIN", Cover.TOTEARNLESSRETAIN);
    Names.bindVariable("MOD:PREVIOUSCERTIFICATES", Cover.PREVIOUSCERTIFICATES);
    Names.bindVariable("MOD:CURRENTPAYMENT", Cover.CURRENTPAYMENT);
    Names.bindVariable("MOD:BALANCETOFINISHPLUSRETAINAGE", Cover.BALANCETOFINISHPLUSRETAINAGE);
    Names.bindVariable("MOD:PREVADD", Cover.PREVADD);
    Names.bindVariable("MOD:PREVDED", Cover.PREVDED);
    Names.bindVariable("MOD:CURRENTADD", Cover.CURRENTADD);
    Names.bindVariable("MOD:CURRENTDED", Cover.CURRENTDED);
    Names.bindVariable("MOD:TOTALADD", Cover.TOTALADD);
    Names.bindVariable("MOD:TOTALDED", Cover.TOTALDED);
    Names.bindVariable("TOTALORIGINALCONTRACT", Totals.ORIGINALCONTRACT);
    Names.bindVariable("TOTALCHANGEORDERS", Totals.CHANGEORDERS);
    Names.bindVariable("TOTALCONTRACTAMOUNT", Totals.CONTRACTAMOUNT);
    Names.bindVariable("TOTALPRIORBILLED", Totals.PRIORBILLED);
    Names.bindVariable("TOTALCURRENTBILLED", Totals.CURRENTBILLED);
    Names.bindVariable("TOTALSTOREDMATERIAL", Totals.STOREDMATERIAL);
    Names.bindVariable("TOTALBILLEDTODATE", Totals.BILLEDTODATE);
    Names.bindVariable("TOTALBALANCE", Totals.BALANCE);
    Names.bindVariable("TOTALRETAINAGE", Totals.RETAINAGE);
    Names.bindVariable("TOTALPREVIOUSBILLED", Totals.PREVIOUSBILLED);
    Names.bindVariable("TOTALPERCENTBILLED", Totals.PERCENTBILLED);
    Names.bindVariable("TOTALPERCENTRETAINED", Totals.PERCENTRETAINED);
  }

  bool openFiles() {
    files_.emplace({&ACCESS::JCPHASE, &ACCESS::JCCOH, &ACCESS::ARCUST, &ACCESS::ARINV, &ACCESS::NOTES, &ACCESS::SYSTEMS,
                    &ACCESS::JCBILLHD, &ACCESS::ARINVB});
    return files_->opened();
  }


  // The figures of a line the form's checks and commands read.
  struct LineFigures {
    ULONG RECORDID = 0;
    USHORT SORTID = 0;
    BYTE TEXTFLAG = 0;
    DrawLineAmounts amounts;
    Decimal currentAmountDue;
  };

  // Each line's figures, in one reading of the fields they take; `each`
  // may stop the reading (false).
  template <class Each>
  bool eachLine(Each each) {
    const JCPHASERecord kept = JCP;
    CLEAR(JCPHASE);
    JCP.JOBID = JCH.JobID;
    ScanResult scan = ScanMatchingFields(
        JCPHASERecord::KEYJOBID, 1,
        {&JCP.RECORDID, &JCP.SORTID, &JCP.TEXTFLAG, &JCP.CONTRACTAMOUNT, &JCP.PRIORBILLED, &JCP.CURRENTBILLED,
         &JCP.CURRENTSTOREDMATERIAL, &JCP.PRIORRETAINAGE, &JCP.CURRENTRETAINAGE, &JCP.PRIORAMOUNTDUE,
         &JCP.CURRENTAMOUNTDUE, &JCP.AIARETAINAGE},
        [&] {
          return each(LineFigures{JCP.RECORDID, JCP.SORTID, JCP.TEXTFLAG, amountsOf(JCP), JCP.CURRENTAMOUNTDUE})
                     ? ScanStep::Next
                     : ScanStep::Stop;
        });
    JCP = kept;
    if (!scan.failed()) return true;
    MESSAGE(ERROR() + " Reading JCPhase", Title, Icon::Hand);
    return false;
  }

  // How many of the job's lines an SQL form of a line rule takes, as the
  // database counts them; nothing when it cannot.
  std::optional<Decimal> countLines(const std::string& rule) {
    const std::optional<std::vector<Decimal>> counted = CountDrawLines(CLIP(JCH.JobID.view()), {rule});
    if (!counted) return std::nullopt;
    return counted->at(0);
  }

  // The lines `change` changes (answering true), each read whole, changed
  // and written, in the caller's transaction when it has one; a failed
  // write is told.
  template <class Change>
  void changeLines(const std::vector<ULONG>& recordIDs, Change change) {
    const JCPHASERecord kept = JCP;
    for (ULONG id : recordIDs) {
      CLEAR(JCPHASE);
      JCP.RECORDID = id;
      if (ACCESS::JCPHASE.TryFetch(JCPHASERecord::KEYRECORDID) != Level::Benign) continue;
      if (!change(JCP)) continue;
      if (ACCESS::JCPHASE.TryUpdate() != Level::Benign) TellWriteFailure(ERROR() + " Saving JCPhase", Title);
    }
    JCP = kept;
  }

  // Each line's prior retainage brought back to its rate when it is within
  // a dollar of it, and its amount due by the line invariant; in one
  // transaction, or not at all when it cannot start. The current retainage
  // stays as entered: it follows its work, stored material and rate when
  // those change, and a retainage on stored material or a partial release
  // is not this period's work at the rate. Only the lines that change are
  // written.
  void rederiveRetainage() {
    // The database tells first whether any line may need it.
    if (const std::optional<Decimal> counted = countLines(DrawLineToBringUpToDateSql("p."));
        counted && counted->isZero()) {
      return;
    }
    std::vector<ULONG> changing;
    const bool read = eachLine([&](const LineFigures& line) {
      DrawLineAmounts a = line.amounts;
      a.priorRetainage = RederivedRetainage(a.priorRetainage, a.priorBilled, a.retainageRate);
      // The amount due as the line holds it, to the cent.
      if (a.priorRetainage != line.amounts.priorRetainage ||
          DrawLineAmountDue(a).rounded(2) != line.currentAmountDue)
        changing.push_back(line.RECORDID);
      return true;
    });
    if (!read || changing.empty()) return;
    LOGOUT(5, JCPHASE);
    if (ERRORCODE() != 0) {
      TellWriteFailure(ERROR() + "|The draw lines could not be locked; their retainage was not brought up to date.",
                       Title);
      return;
    }
    changeLines(changing, [](JCPHASERecord& line) {
      line.PRIORRETAINAGE = RederivedRetainage(line.PRIORRETAINAGE, line.PRIORBILLED, line.AIARETAINAGE);
      line.CURRENTAMOUNTDUE = DrawLineAmountDue(amountsOf(line));
      return true;
    });
    COMMIT();
    if (ERRORCODE() != 0) TellWriteFailure(ERROR() + " Saving JCPhase", Title);
  }

  static DrawLineAmounts amountsOf(const JCPHASERecord& line) {
    return {line.CONTRACTAMOUNT,  line.PRIORBILLED,      line.CURRENTBILLED,  line.CURRENTSTOREDMATERIAL,
            line.PRIORRETAINAGE, line.CURRENTRETAINAGE, line.PRIORAMOUNTDUE, line.AIARETAINAGE};
  }

  void showBarColour() {
    QuickWindow["?BARCOLOR"].fill = JCH.AIAReadabilityBarColor != 0 ? JCH.AIAReadabilityBarColor : -1;
  }

  void ownerCaptions() {
    const auto caption = [](ULONG customer, const std::string& label) {
      std::string text = label;
      if (customer == 0) return text;
      CLEAR(ARCUST);
      ARC.CustomerID = customer;
      if (ACCESS::ARCUST.TryFetch(ARCUSTRecord::KEYCUSTOMERID) == Level::Benign) text += CLIP(ARC.CustomerName.view());
      return text;
    };
    QuickWindow["?JCH:AIAOWNER:RADIO1"].text = caption(JCH.CustomerID, "Customer 1: ");
    QuickWindow["?JCH:AIAOWNER:RADIO2"].text = caption(JCH.CustomerID2, "Customer 2: ");
  }

  // The options a job may not have set yet: line 9 with the retention, half
  // an inch margins, the "Draw-" prefix.
  void defaultOptions() {
    const std::string line9 = CLIP(JCH.Latitude.view());
    if (line9 != "Include" && line9 != "Exclude") JCH.Latitude = "Include";
    std::string margins = std::string(JCH.Longitude.view());
    margins.resize(10, ' ');
    if (CLIP(margins.substr(0, 5)).empty()) margins.replace(0, 5, ".5   ");
    if (CLIP(margins.substr(5, 5)).empty()) margins.replace(5, 5, ".5   ");
    FillInY = Decimal::fromDouble(std::atof(margins.substr(0, 5).c_str()), 2);
    FillInX = Decimal::fromDouble(std::atof(margins.substr(5, 5).c_str()), 2);
    if (CLIP(JCH.AIAInvoiceNoPrefix.view()).empty()) JCH.AIAInvoiceNoPrefix = "Draw-";
  }

  void autoNumberCaption() {
    Control& autoNumber = QuickWindow["?JCH:AIAINVOICENOTYPE:RADIO3"];
    autoNumber.hidden = SYS.UseNextInvoiceNo != 1;
    autoNumber.text = "Auto number (" + std::to_string(SYS.NextInvoiceNo) + ")";
  }

  // ---- the cover sheet ----

  // The cover sheet's figures for the job as it stands on the form, worked
  // out in memory.
  void refreshPreview() {
    const JCHEADERRecord kept = JCH;
    DrawPrintout& printout = ThisThreadDrawPrintout();
    printout.BlankDrawForm = 0;
    printout.ScheduledValuesOnly = 0;
    printout.PreviewOnly = 1;
    printout.MOD.APPLICATIONDATE = DATE(ApplicationDate);
    ApplyDrawInvoiceNumber();
    PREPAREDRAWPRINTOUT();
    printout.PreviewOnly = 0;
    const std::string invoiceNo = std::string(JCH.AIAInvoiceNo.view());
    JCH = kept;
    JCH.AIAInvoiceNo = invoiceNo;
    copyCover(printout.MOD);
    keepPhaseContracts();
    coverTitles();
    distributionRule();
    DISPLAY();
  }

  void copyCover(const DrawPrintoutFigures& m) {
    Cover.OWNERNAME = m.OWNERNAME;
    Cover.OWNERONE = m.OWNERONE;
    Cover.OWNERTWO = m.OWNERTWO;
    Cover.OWNERTHREE = m.OWNERTHREE;
    Cover.APPNO = m.APPNO;
    Cover.INVOICENO = m.INVOICENO;
    Cover.ORIGINALCONTRACTSUM = m.ORIGINALCONTRACTSUM;
    Cover.NTCHGCHANGEORDER = m.NTCHGCHANGEORDER;
    Cover.CONTRACTSUMTODATE = m.CONTRACTSUMTODATE;
    Cover.TOTCOMPSTORETODATE = m.TOTCOMPSTORETODATE;
    Cover.RETAINAGEA = m.RETAINAGEA;
    Cover.RETAINAGEB = m.RETAINAGEB;
    // A percentage its field cannot hold shows at the field's limit; the
    // print and the posting tell the clerk of it.
    Cover.PERCENTOFCOMPLETEDWORK = DrawPercentInField(m.PERCENTOFCOMPLETEDWORK, 5);
    Cover.PERCENTOFSTOREDMATEIAL = DrawPercentInField(m.PERCENTOFSTOREDMATEIAL, 5);
    Cover.TOTRETAINAGE = m.TOTRETAINAGE;
    Cover.TOTEARNLESSRETAIN = m.TOTEARNLESSRETAIN;
    Cover.PREVIOUSCERTIFICATES = m.PREVIOUSCERTIFICATES;
    Cover.CURRENTPAYMENT = m.CURRENTPAYMENT;
    Cover.BALANCETOFINISHPLUSRETAINAGE = m.BALANCETOFINISHPLUSRETAINAGE;
    Cover.PREVADD = m.PREVADD;
    Cover.PREVDED = m.PREVDED;
    Cover.CURRENTADD = m.CURRENTADD;
    Cover.CURRENTDED = m.CURRENTDED;
    Cover.TOTALADD = m.TOTALADD;
    Cover.TOTALDED = m.TOTALDED;
  }

  void coverTitles() {
    const bool adviser = JCH.AIAPrintArchitect == AdviserVersion;
    const bool customizable = JCH.AIAPrintArchitect == CustomizableVersion;
    SheetTitle = adviser ? "Application For Payment   Construction Manager-Adviser Edition" : "Application For Payment";
    if (JCH.CERTIFIEDOMITSIGNATURE == 1) {
      CertificationTitle = "";
      CertificationText = "";
    } else {
      CertificationTitle = adviser ? CmTitle : ArchitectTitle;
      CertificationText = adviser ? CmText : ArchitectText;
    }
    for (const char* use : {"?CONTRACTORTITLE", "?CONTRACTORTEXT", "?LOC:CERTIFICATIONTITLE", "?LOC:CERTIFICATIONTEXT"}) {
      QuickWindow[use].hidden = customizable;
    }
    for (const char* use : {"?LOC:CONTRACTORSECTIONTITLE", "?LOC:CONTRACTORSECTIONTEXT", "?LOC:ARCHITECTSECTIONTITLE",
                            "?LOC:ARCHITECTSECTIONTEXT"}) {
      QuickWindow[use].hidden = !customizable;
    }
    QuickWindow["?CMGROUP"].hidden = customizable || !adviser;
    QuickWindow["?ARCHITECTGROUP"].hidden = adviser && !customizable;
  }

  // A further recipient shows on the cover when it is ticked or named.
  void distributionRule() {
    QuickWindow["?DISTOTHER1PREVIEW"].hidden = JCH.DistOther1 == 0 && CLIP(JCH.DistOther1Desc.view()).empty();
    QuickWindow["?DISTOTHER2PREVIEW"].hidden = JCH.DistOther2 == 0 && CLIP(JCH.DistOther2Desc.view()).empty();
    QuickWindow["?DISTOTHER1PREVIEW"].text = CLIP(JCH.DistOther1Desc.view());
    QuickWindow["?DISTOTHER2PREVIEW"].text = CLIP(JCH.DistOther2Desc.view());
  }

  // ---- the customizable cover ----

  // The note of the job that holds one of the customizable cover's texts;
  // false when there is none.
  bool findCoverNote(const char* tag) {
    bool found = false;
    CLEAR(NOTES);
    NOTE.Filename = tag;
    NOTE.EntityID = JCH.JobID;
    (void)ScanMatching(NOTESRecord::KEYENTITYID, 2, [&] {
      found = true;
      return ScanStep::Stop;
    });
    return found;
  }

  void loadCoverTexts() {
    for (CoverText& t : CoverTexts) {
      t.title = findCoverNote(t.titleTag) ? CLIP(NOTE.NOTE.view()) : std::string();
      t.text = findCoverNote(t.textTag) ? CLIP(NOTE.NOTE.view()) : std::string();
    }
    DISPLAY();
  }

  // Keeps each text in its note, adding the note when the job has none;
  // false (told) when one could not be written.
  bool saveCoverTexts() {
    for (const CoverText& t : CoverTexts) {
      if (!saveCoverNote(t.titleTag, CLIP(t.title.view())) || !saveCoverNote(t.textTag, CLIP(t.text.view()))) {
        return false;
      }
    }
    return true;
  }

  bool saveCoverNote(const char* tag, const std::string& text) {
    if (findCoverNote(tag)) {
      NOTE.NOTE = text;
      if (ACCESS::NOTES.TryUpdate() == Level::Benign) return true;
      TellWriteFailure(ERROR() + " Saving Notes", Title);
      return false;
    }
    CLEAR(NOTES);
    if (ACCESS::NOTES.TryPrimeAutoInc() != Level::Benign) {
      TellWriteFailure(ERROR() + " Autoincrementing Notes", Title);
      return false;
    }
    NOTE.Filename = tag;
    NOTE.EntityID = JCH.JobID;
    NOTE.USERID = UserID.view();
    NOTE.Date = TODAY();
    NOTE.NOTE = text;
    if (ACCESS::NOTES.TryInsert() == Level::Benign) return true;
    const std::string error = ERROR();
    ACCESS::NOTES.CancelAutoInc();
    TellWriteFailure(error + " Inserting Notes", Title);
    return false;
  }

  // ---- opening rules ----

  // A negative current retainage that gives back retainage held earlier,
  // not the retainage of a line corrected downward.
  static bool releases(const DrawLineAmounts& line) {
    return line.currentRetainage.sign() < 0 &&
           DrawRetainageReleased(line.contractAmount, DrawLineBilled(line.currentBilled, line.currentStored),
                                 line.currentRetainage);
  }
  static bool releases(const JCPHASERecord& line) { return releases(amountsOf(line)); }

  // Whether a retention billing is in progress: a line gives back
  // retainage, as the database counts the lines or, when it cannot, as
  // they are read one by one.
  void retainageBillingCheck() {
    bool inProgress = false;
    if (const std::optional<Decimal> counted = countLines(DrawLineReleasingSql("p."))) {
      inProgress = !counted->isZero();
    } else {
      (void)eachLine([&](const LineFigures& line) {
        inProgress = releases(line.amounts);
        return !inProgress;
      });
    }
    ThisThreadDrawPrintout().RetainageBillingInProgress = inProgress ? 1 : 0;
    QuickWindow["?BILLRETAINAGE"].text = inProgress ? "Unbill Retainage" : "&Bill Retainage";
    RetainageNoteText = inProgress ? RetainageNote : "";
    QuickWindow["?LOC:RETAINAGENOTE"].hidden = !inProgress;
  }

  void coverVersionRules() {
    Control& other1 = QuickWindow["?JCH:DistOther1Desc"];
    if (JCH.AIAPrintArchitect == AdviserVersion) {
      JCH.DistOther1Desc = ConstructionManager;
      other1.disabled = true;
    } else {
      if (CLIP(JCH.DistOther1Desc.view()) == ConstructionManager) JCH.DistOther1Desc = "";
      other1.disabled = false;
    }
  }

  void changeOrderRules() {
    const bool inPhases = JCH.AIAChangeOrdersInPhases == 1;
    QuickWindow["?JCH:AIAEXTRACOLUMNS"].disabled = inPhases || JCH.AIAPrintArchitect == FillInVersion;
    for (const char* use : {"?JCH:AIAPRINTARCHITECT:RADIO4", "?FILLINXPOS", "?FILLINYPOS", "?CHANGEORDERS",
                            "?DELETE"}) {
      QuickWindow[use].hidden = inPhases;
    }
    if (!inPhases) changeOrderCaption();
  }

  // "&Add Change Orders (n)": the approved change orders not yet in the draw.
  void changeOrderCaption() {
    long waiting = 0;
    CLEAR(JCCOH);
    JCCO.JobID = JCH.JobID;
    (void)ScanMatching(JCCOHRecord::KEYJOBID, 1, [&] {
      if (CLIP(JCCO.STATUS.view()) == "Approved" && JCCO.INDRAW == 0) ++waiting;
    });
    QuickWindow["?CHANGEORDERS"].text = "&Add Change Orders (" + std::to_string(waiting) + ")";
  }

  // Each note of the job flagged to pop up, its text broken into lines of
  // about 50 characters after its heading.
  void showImportantNotes() {
    std::vector<std::string> texts;
    CLEAR(NOTES);
    NOTE.Filename = "JCHeader";
    NOTE.EntityID = JCH.JobID;
    (void)ScanMatching(NOTESRecord::KEYENTITYID, 2, [&] {
      if (NOTE.OPTIONS.view().find('B') == std::string_view::npos) return;
      texts.push_back(CLIP(NOTE.HEADING.view()) + "|" + brokenAtBlanks(CLIP(NOTE.NOTE.view())));
    });
    for (const std::string& text : texts) MESSAGE(text, "Important Job Note", "~bell.ico");
  }

  static std::string brokenAtBlanks(std::string text) {
    std::size_t from = 50;
    while (from < text.size()) {
      const std::size_t blank = text.find(' ', from);
      if (blank == std::string::npos) break;
      text[blank] = '|';
      from = blank + 50;
    }
    return text;
  }

  // ---- the continuation sheet ----

  int sheetList() const { return QuickWindow.number("?BROWSE:1"); }

  void layOutColumns() {
    Control& list = QuickWindow[sheetList()];
    const auto& columns = list.layout().columns;
    list.columnWidths.clear();
    list.headings.clear();
    for (const auto& c : columns) {
      list.columnWidths.push_back(c.width);
      list.headings.push_back(c.heading);
    }
    const auto hide = [&](int column) { list.columnWidths[static_cast<std::size_t>(column - 1)] = 0; };
    const bool inPhases = JCH.AIAChangeOrdersInPhases == 1;
    if (inPhases) {
      list.headings[ContractColumn - 1] = "Curr. Contract";
      for (int c : {PriorQuantityColumn, CurrentQuantityColumn, PriorDueColumn, AmountDueColumn}) hide(c);
    } else {
      list.headings[ContractColumn - 1] = "Sch. Value";
      hide(OriginalColumn);
      hide(ChangeOrderColumn);
      if (JCH.AIAExtraColumns != 1) {
        hide(PriorDueColumn);
        hide(AmountDueColumn);
      }
      if (JCH.AIAExtraColumns != 2) {
        hide(PriorQuantityColumn);
        hide(CurrentQuantityColumn);
      }
    }
    QuickWindow["?TOTALORIGINALCONTRACT"].hidden = !inPhases;
    QuickWindow["?TOTALCHANGEORDERS"].hidden = !inPhases;
    QuickWindow["?TOTALPREVIOUSBILLED"].hidden = inPhases || JCH.AIAExtraColumns != 1;
  }

  // The change orders a line carries inside it, as the preview worked them
  // out, and its current contract.
  std::pair<Decimal, Decimal> lineContract(ULONG recordID, const Decimal& scheduled, const Decimal& original) const {
    if (JCH.AIAChangeOrdersInPhases != 1) return {Decimal(), scheduled};
    const auto found = PhaseContracts.find(recordID);
    if (found != PhaseContracts.end()) return found->second;
    return {Decimal(), original};
  }

  // The lines' change orders and contracts as the preview worked them out
  // last, and the sum of the change orders.
  void keepPhaseContracts() {
    PhaseContracts.clear();
    PhaseChangeOrders = Decimal();
    for (const DrawPhaseRow& row : ThisThreadDrawPrintout().PHQ) {
      PhaseContracts[row.RECORDID] = {row.CHANGEORDERS, row.CONTRACTAMOUNT};
      PhaseChangeOrders += row.CHANGEORDERS;
    }
  }

  // The continuation sheet: a page of the job's lines in their order, read
  // by key, with totals over every line.
  void setUpSheet() {
    Sheet.Init(sheetList(), Lines, SheetView, *this);
    Sheet.AddSortOrder(JCPHASERecord::KEYJOBID);
    Sheet.AddRange("JCP:JOBID", fieldRef(SheetJob));
    SheetJob = JCH.JobID;
    Sheet.AddField(fieldRef(JCP.PHASENUMBER), fieldRef(Lines.PHASENUMBER));
    Sheet.AddField(fieldRef(JCP.ORIGINALCONTRACTAMOUNT), fieldRef(Lines.ORIGINALCONTRACTAMOUNT));
    Sheet.AddField(fieldRef(JCP.PRIORBILLED), fieldRef(Lines.PRIORBILLED));
    Sheet.AddField(fieldRef(JCP.CURRENTBILLED), fieldRef(Lines.CURRENTBILLED));
    Sheet.AddField(fieldRef(JCP.CURRENTSTOREDMATERIAL), fieldRef(Lines.CURRENTSTOREDMATERIAL));
    Sheet.AddField(fieldRef(JCP.PRIORQUANTITY), fieldRef(Lines.PRIORQUANTITY));
    Sheet.AddField(fieldRef(JCP.CURRENTQUANTITY), fieldRef(Lines.CURRENTQUANTITY));
    Sheet.AddField(fieldRef(JCP.PRIORAMOUNTDUE), fieldRef(Lines.PRIORAMOUNTDUE));
    Sheet.AddField(fieldRef(JCP.CURRENTAMOUNTDUE), fieldRef(Lines.CURRENTAMOUNTDUE));
    Sheet.AddField(fieldRef(JCP.CHANGEORDERID), fieldRef(Lines.CHANGEORDERID));
    Sheet.AddField(fieldRef(JCP.RECORDID), fieldRef(Lines.RECORDID));
    Sheet.AddField(fieldRef(JCP.TEXTFLAG), fieldRef(Lines.TEXTFLAG));
    Sheet.RowFilled = [this] { fillSheetRow(); };
    Sheet.Loaded = [this] { totalSheet(); };
  }

  // The columns of a row the line's figures give.
  void fillSheetRow() {
    const DrawLineAmounts amounts = amountsOf(JCP);
    const auto [changeOrders, contract] = lineContract(JCP.RECORDID, JCP.CONTRACTAMOUNT, JCP.ORIGINALCONTRACTAMOUNT);
    Lines.Tagged = static_cast<BYTE>(DrawLineBillingState(amounts));
    Lines.PhaseDescription = CLIP(JCP.TEXTFLAG == 1 ? JCP.TEXT.view() : JCP.DESCRIPTION.view()).substr(0, 30);
    Lines.ChangeOrderAmount = changeOrders;
    Lines.CurrentContract = contract;
    Lines.BilledToDate = DrawBilledToDate(amounts);
    Lines.CompletedPercent = DrawCompletedPercent(amounts);
    Lines.Balance = DrawBalanceToFinish(contract, DrawBilledToDate(amounts));
    Lines.Retainage = DrawRetainageToDate(amounts);
    Lines.RetainagePercent = DrawRetainagePercent(amounts);
    // The list's working values follow the row it worked out last.
    V.BilledToDate = Lines.BilledToDate;
    V.CompletedPercent = Lines.CompletedPercent;
    V.Retainage = Lines.Retainage;
    V.RetainagePercent = Lines.RetainagePercent;
  }

  // The totals under the sheet, from one sum of every line's figures; they
  // stay as they were when the sum could not be had.
  void totalSheet() {
    const std::optional<ViewTotals> sums = Sheet.Totals(
        {ViewSum::OfField("JCP:ORIGINALCONTRACTAMOUNT"), ViewSum::OfField("JCP:CONTRACTAMOUNT"),
         ViewSum::OfField("JCP:PRIORBILLED"), ViewSum::OfField("JCP:CURRENTBILLED"),
         ViewSum::OfField("JCP:CURRENTSTOREDMATERIAL"), ViewSum::OfField("JCP:PRIORRETAINAGE"),
         ViewSum::OfField("JCP:CURRENTRETAINAGE"), ViewSum::OfField("JCP:PRIORAMOUNTDUE")});
    ReadFailed = !sums;
    if (!sums) {
      MESSAGE(ERROR() + " Reading JCPhase", Title, Icon::Hand);
      return;
    }
    const std::vector<Decimal>& s = sums->sums;
    const DrawFormColumnSums columns{s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7]};
    const bool inPhases = JCH.AIAChangeOrdersInPhases == 1;
    copyTotals(DrawFormTotalsOfSums(columns, inPhases ? PhaseChangeOrders : Decimal(), inPhases));
    SheetLines = static_cast<long>(sums->count);
    RecordCountDisplay = RecordCountText(SheetLines);
  }

  // Reads the sheet's page again, keeping the highlighted line.
  void refreshSheet() {
    const JCPHASERecord kept = JCP;
    SheetJob = JCH.JobID;
    Sheet.FETCH();
    JCP = kept;
    afterSheetRead();
  }

  void afterSheetRead() {
    QuickWindow["?SENDTO"].disabled = Sheet.Records() == 0;
    deferButtonRule();
    DISPLAY();
  }

  void copyTotals(const DrawFormTotals& t) {
    Totals.ORIGINALCONTRACT = t.originalContract;
    Totals.CHANGEORDERS = t.changeOrders;
    Totals.CONTRACTAMOUNT = t.contractAmount;
    Totals.PRIORBILLED = t.priorBilled;
    Totals.CURRENTBILLED = t.currentBilled;
    Totals.STOREDMATERIAL = t.storedMaterial;
    Totals.BILLEDTODATE = t.billedToDate;
    Totals.BALANCE = t.balance;
    Totals.RETAINAGE = t.retainage;
    Totals.PREVIOUSBILLED = t.previousBilled;
    Totals.PERCENTBILLED = DrawPercentInField(t.percentBilled, 7);
    Totals.PERCENTRETAINED = DrawPercentInField(t.percentRetained, 7);
  }

  const SheetRow* currentRow() const {
    const int row = Sheet.Choice();
    if (row < 1 || row > Lines.Records()) return nullptr;
    return &Lines.row(static_cast<std::size_t>(row));
  }

  // "&Defer this Change Order" only on a change-order line not yet billed.
  void deferButtonRule() {
    const SheetRow* row = currentRow();
    QuickWindow["?DELETE"].hidden =
        row == nullptr || CLIP(row->CHANGEORDERID.view()).empty() || !Decimal(row->PRIORBILLED).isZero();
  }

  void changePhase() {
    const SheetRow* row = currentRow();
    if (row == nullptr || row->TEXTFLAG == 1) return;
    if (Request == ChangeRecord && ReadOnlyRefusal(ARREADONLY, ModuleText::AccountsReceivable)) return;
    const JCHEADERRecord job = JCH;
    CLEAR(JCPHASE);
    JCP.RECORDID = row->RECORDID;
    if (ACCESS::JCPHASE.TryFetch(JCPHASERecord::KEYRECORDID) != Level::Benign) return;
    V.LineFormXPos = static_cast<SHORT>(QuickWindow.x + 4);
    V.LineFormYPos = static_cast<SHORT>(QuickWindow.y + QuickWindow.height - 165);
    GLOBALREQUEST = static_cast<BYTE>(Request == ViewRecord ? ViewRecord : ChangeRecord);
    GLOBALRESPONSE = RequestCancelled;
    CallProcedure("UpdateAIAPhase");
    JCH = job;
    refreshSheet();
  }

  // After the line form's OK: the next line that is not a text line.
  void openNextLine() {
    for (;;) {
      const std::int64_t before = Sheet.PositionOf(Sheet.Choice());
      Sheet.Move(1);
      const SheetRow* row = currentRow();
      if (row == nullptr || Sheet.PositionOf(Sheet.Choice()) == before) return;
      if (row->TEXTFLAG == 1) continue;
      deferButtonRule();
      changePhase();
      return;
    }
  }

  void sendTo() {
    SendListContents({"Draw Values for Job (" + CLIP(JCH.JobID.view()) + ") " + CLIP(JCH.JobName.view()),
                      ApplicationDataFolder() + "\\Blenmar\\AR Draw Line Items", false, "?BROWSE:1"},
                     "UpdateAIA");
  }

  // ---- recent billings ----

  void refreshBillings() {
    Billings.Free();
    const ULONG owner = JCH.AIAOwner == 2 ? JCH.CustomerID2 : JCH.CustomerID;
    std::vector<ARINVRecord> invoices;
    CLEAR(ARINV);
    ARI.JobID = JCH.JobID;
    (void)ScanMatching(ARINVRecord::KEYJOBID, 1, [&] {
      if (ARI.CustomerID == owner) invoices.push_back(ARI);
    });
    std::stable_sort(invoices.begin(), invoices.end(), [](const ARINVRecord& a, const ARINVRecord& b) {
      return static_cast<LONG>(a.InvoiceDate) > static_cast<LONG>(b.InvoiceDate);
    });
    for (const ARINVRecord& invoice : invoices) {
      Billings.InvoiceDate = invoice.InvoiceDate;
      Billings.InvoiceNo = invoice.InvoiceNo;
      Billings.Amount = invoice.Amount;
      Billings.Retention = invoice.Retention;
      Billings.NetInvoiceAmt = DrawBillingNetOfRetention(invoice.Amount, invoice.Retention);
      Billings.Add();
    }
    DISPLAY();
  }

  // ---- fields ----

  void takeField(int field) {
    const auto is = [&](const char* use) { return field == QuickWindow.number(use); };
    if (is("?CHANGEPHASE") || field == sheetList()) {
      changePhase();
    } else if (is("?SENDTO")) {
      sendTo();
    } else if (is("?JCH:AIAEndDate")) {
      if (JCH.AIAChangeOrdersInPhases == 1) {
        refreshPreview();
        refreshSheet();
      }
    } else if (is("?JCH:AIAEXTRACOLUMNS")) {
      layOutColumns();
      DISPLAY();
    } else if (is("?JCH:AIAPRINTARCHITECT")) {
      coverVersionRules();
      if (JCH.AIAPrintArchitect == CustomizableVersion) loadCoverTexts();
      if (JCH.AIAChangeOrdersInPhases == 0) {
        if (JCH.AIAPrintArchitect == FillInVersion) JCH.AIAExtraColumns = 0;
        QuickWindow["?JCH:AIAEXTRACOLUMNS"].disabled = JCH.AIAPrintArchitect == FillInVersion;
        layOutColumns();
      }
      DISPLAY();
    } else if (is("?JCH:AIAOWNER")) {
      refreshBillings();
    } else if (is("?BARCOLOR")) {
      DECIMALVARIABLE = Decimal(JCH.AIAReadabilityBarColor);
      if (CallProcedure("ReadabilityBars")) JCH.AIAReadabilityBarColor = static_cast<LONG>(Decimal(DECIMALVARIABLE).toInt64());
      showBarColour();
      DISPLAY();
    } else if (is("?CALENDARCONTRACT")) {
      pickDate(JCH.ArchitectContractDate);
    } else if (is("?CALENDARAPPLICATION")) {
      pickDate(ApplicationDate);
    } else if (is("?CALENDARPERIOD")) {
      pickDate(JCH.AIAEndDate);
    } else if (is("?LOOKUPCOVER")) {
      pickCoverFile();
    } else if (is("?PRINTENVELOPE")) {
      printEnvelope();
    } else if (is("?HELP")) {
      PRESSKEY(KeyCode::F1);
    } else if (is("?PROGRESSBILLING")) {
      postApplication();
    } else if (is("?PRINTAPP")) {
      printApplication(false);
    } else if (is("?PRINTVALUES")) {
      printApplication(true);
    } else if (is("?WORKSHEET")) {
      CallProcedure("PrintDrawWorksheet");
    } else if (is("?MARK100")) {
      markComplete();
    } else if (is("?BILLRETAINAGE")) {
      billRetainage();
    } else if (is("?CHANGEORDERS")) {
      addChangeOrders();
    } else if (is("?DELETE")) {
      deferChangeOrder();
    } else if (is("?UPDATEAMOUNTS")) {
      calculateAmounts();
    }
  }

  // ---- commands ----

  bool refusedReadOnly() const { return ReadOnlyRefusal(ARREADONLY, ModuleText::AccountsReceivable); }

  std::string appNoText() const { return CLIP(JCH.AppNo.view()); }

  // Whether the history of the current application says it was posted.
  bool currentApplicationPosted() {
    const USHORT appNo = static_cast<USHORT>(std::atol(appNoText().c_str()));
    bool posted = false;
    CLEAR(JCBILLHD);
    JCBH.JOBID = JCH.JobID;
    (void)ScanMatching(JCBILLHDRecord::KEYJOBID, 1, [&] {
      if (JCBH.AppNo != appNo) return ScanStep::Next;
      posted = JCBH.BILLED == 1;
      return ScanStep::Stop;
    });
    return posted;
  }

  // The job as the form holds it, written over its record; false (told)
  // when it could not be.
  bool writeJob() {
    Update();
    keepOptions();
    if (JCH.AIAPrintArchitect == CustomizableVersion && !saveCoverTexts()) return false;
    return WriteJobOverItsRecord(" Write JCHeader Record", Title);
  }

  void printApplication(bool valuesOnly) {
    if (Writes && !writeJob()) return;
    DrawPrintout& d = ThisThreadDrawPrintout();
    if (!valuesOnly && currentApplicationPosted() &&
        MESSAGE("Application Number " + appNoText() + " for Job " + CLIP(JCH.JobID.view()) + " has already|" +
                    "been posted.  In order to print this subsequent |application, you should increase the "
                    "Application |Number. Are you sure you want to print application |number " +
                    appNoText() + "?",
                "Reprint Posted Application?", Icon::Question, "&Yes|&No", 2) != 1) {
      return;
    }
    d.BlankDrawForm = 0;
    d.PreviewOnly = Writes ? 0 : 1;
    d.ScheduledValuesOnly = valuesOnly ? 1 : 0;
    d.MOD.APPLICATIONDATE = ApplicationDate;
    if (!valuesOnly) ApplyDrawInvoiceNumber();
    const bool prepared = PrepareDrawPrintoutHeld();
    d.PreviewOnly = 0;
    // An application whose history was not written is not printed: the
    // step that refused has told the user.
    if (!prepared) {
      d.ScheduledValuesOnly = 0;
      return;
    }
    if (!valuesOnly && JCH.AIAPrintArchitect == DesignedVersion) printDesignedCover();
    CallProcedure(JCH.AIAPrintArchitect != FillInVersion && JCH.AIAExtraColumns == 2 ? "PrintAIADrawQty"
                                                                                        : "PrintAIADraw");
    d.ScheduledValuesOnly = 0;
    if (GLO.PRINTPREVIEW == 0) GLO.PRINTPREVIEW = 1;
    refreshSheet();
  }

  // The user-designed cover, from the form file the job names.
  void printDesignedCover() {
    const std::string path = CLIP(JCH.QuilletAIACover.view());
    std::error_code error;
    if (path.empty() || !std::filesystem::exists(MapPath(path), error)) {
      MESSAGE("Quillet filename: " + path + " does not exist.", "", Icon::Asterisk);
      return;
    }
    const std::size_t slash = path.rfind('\\');
    FRB_REPORTSEARCHPATH = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    FRB_REPORTFILENAME = slash == std::string::npos ? path : path.substr(slash + 1);
    FRB_REPORTEDITACTION = 0;
    JOBFIELD = JCH.JobID.view();
    const JCHEADERRecord job = JCH;
    CallProcedure("PrintAIACoverQZ");
    JCH = job;
  }

  // "Mark 100%": every line billed to its scheduled value this period.
  void markComplete() {
    if (refusedReadOnly()) return;
    if (MESSAGE("This will mark all Scheduled Values fully complete.|Do you wish to continue?",
                "Mark Fully Complete?", Icon::Question, "&Yes|&No") != 1) {
      return;
    }
    std::vector<ULONG> open;
    if (!eachLine([&](const LineFigures& line) {
          const DrawLineAmounts& a = line.amounts;
          if (line.TEXTFLAG != 1 && !DrawLineComplete(a.contractAmount, a.priorBilled, a.currentBilled, a.currentStored))
            open.push_back(line.RECORDID);
          return true;
        })) {
      return;
    }
    changeLines(open, [](JCPHASERecord& line) {
      const DrawCompletion done = CompleteDrawLine(line.CONTRACTAMOUNT, line.PRIORBILLED, line.CURRENTSTOREDMATERIAL,
                                                   line.CURRENTRETAINAGE, line.AIARETAINAGE);
      line.CURRENTBILLED = done.currentBilled;
      line.CURRENTRETAINAGE = done.currentRetainage;
      line.CURRENTAMOUNTDUE = DrawLineAmountDue(amountsOf(line));
      return true;
    });
    refreshSheet();
  }

  // "&Add Change Orders": each approved change order not yet in the draw
  // becomes a draw line after the job's last one and is marked in the draw,
  // the mark and the line in one transaction, so that neither stands
  // without the other. When the transaction cannot start nothing is added.
  void addChangeOrders() {
    if (refusedReadOnly()) return;
    if (MESSAGE("Korvane will now retrieve information from the change order file.|This process will change the "
                "appearance of the continuation sheet|by adding new change orders.||If this draw request has been "
                "submitted for approval, but no A/R|Billing has been created, this process should be postponed "
                "until|after the billing.||Do you wish to add change orders now?",
                "Add Change Orders to Current Draw?", Icon::Question, "&Yes|&No", 2) != 1) {
      return;
    }
    const JCPHASERecord kept = JCP;
    std::vector<ULONG> waiting;
    CLEAR(JCCOH);
    JCCO.JobID = JCH.JobID;
    (void)ScanMatching(JCCOHRecord::KEYJOBID, 1, [&] {
      if (CLIP(JCCO.STATUS.view()) == "Approved" && JCCO.INDRAW == 0) waiting.push_back(JCCO.COID);
    });
    for (ULONG coid : waiting) {
      USHORT highest = 0;
      (void)eachLine([&](const LineFigures& line) {
        highest = std::max(highest, line.SORTID);
        return true;
      });
      LOGOUT(5, JCPHASE, JCCOH);
      if (ERRORCODE() != 0) {
        MESSAGE("The change orders could not be added: the job's draw lines or change orders are in use.||Nothing "
                "was changed.",
                "Add Change Orders to Current Draw?", Icon::Exclamation);
        break;
      }
      if (!addChangeOrderLine(coid, static_cast<USHORT>(highest + 1))) {
        ROLLBACK();
        continue;
      }
      COMMIT();
      if (ERRORCODE() != 0) TellWriteFailure(ERROR() + " Saving JCPhase", Title);
    }
    JCP = kept;
    QuickWindow["?CHANGEORDERS"].text = "&Add Change Orders (0)";
    changeOrderCaption();
    refreshSheet();
  }

  // "Calculate Percent / Amount Complete": the work completed of the
  // highlighted line, or of every line, worked out from the job's costs as
  // the user chooses in UpdateAmounts; the choices are kept for the user
  // only when they proceed.
  void calculateAmounts() {
    if (refusedReadOnly()) return;
    DrawAmountsChoice& choice = ThisThreadDrawAmountsChoice();
    LoadDrawAmountsChoice();
    choice.AmountsProceed = 0;
    CallProcedure("UpdateAmounts");
    if (choice.AmountsProceed == 0) return;
    StoreDrawAmountsChoice();
    const SheetRow* row = currentRow();
    const JCPHASERecord kept = JCP;
    CalculateDrawAmounts(choice, CLIP(JCH.JobID.view()), row != nullptr ? row->RECORDID : 0, customerPriceLevel(),
                         PhaseMarkups);
    JCP = kept;
    refreshSheet();
  }

  BYTE customerPriceLevel() {
    CLEAR(ARCUST);
    ARC.CustomerID = JCH.CustomerID;
    return ACCESS::ARCUST.TryFetch(ARCUSTRecord::KEYCUSTOMERID) == Level::Benign ? ARC.PriceLevel : BYTE{0};
  }

  // "&Defer this Change Order": the highlighted change-order line leaves the
  // draw through the line form, and its change order waits to be added
  // again. The change order is freed only once its line is gone, so that a
  // deletion cancelled in the line form does not let it enter the draw a
  // second time.
  void deferChangeOrder() {
    if (refusedReadOnly()) return;
    const SheetRow* row = currentRow();
    if (row == nullptr || CLIP(row->CHANGEORDERID.view()).empty()) return;
    if (MESSAGE("This will remove the highlighted Change Order from the|Draw Continuation Sheet.  The Change Order "
                "can be brought|back into the Draw at a later time.||Are you sure you want to defer the highlighted "
                "Change Order?",
                "Confirm Change Order Deferral", Icon::Question, "&Yes|&No") != 1) {
      return;
    }
    const JCHEADERRecord job = JCH;
    const JCPHASERecord kept = JCP;
    CLEAR(JCPHASE);
    JCP.RECORDID = row->RECORDID;
    if (ACCESS::JCPHASE.TryFetch(JCPHASERecord::KEYRECORDID) != Level::Benign) {
      JCP = kept;
      return;
    }
    const ULONG coid = JCP.COID;
    V.LineFormXPos = static_cast<SHORT>(QuickWindow.x + 4);
    V.LineFormYPos = static_cast<SHORT>(QuickWindow.y + QuickWindow.height - 165);
    GLOBALREQUEST = DeleteRecord;
    GLOBALRESPONSE = RequestCancelled;
    CallProcedure("UpdateAIAPhase");
    const bool removed = GLOBALRESPONSE == RequestCompleted;
    JCH = job;
    JCP = kept;
    if (removed) freeChangeOrder(coid);
    changeOrderCaption();
    refreshSheet();
  }

  // The change order no longer in the draw; a failed write is told.
  void freeChangeOrder(ULONG coid) {
    if (coid == 0) return;
    CLEAR(JCCOH);
    JCCO.COID = coid;
    if (ACCESS::JCCOH.TryFetch(JCCOHRecord::KEYCOID) != Level::Benign) {
      if (ERRORCODE() != ErrorCode::RecordNotFound) TellWriteFailure(ERROR() + " Writing JCCOH", Title);
      return;
    }
    JCCO.INDRAW = 0;
    if (ACCESS::JCCOH.TryUpdate() != Level::Benign) TellWriteFailure(ERROR() + " Writing JCCOH", Title);
  }

  // Inside the caller's transaction: the change order marked in the draw
  // and its draw line inserted; false (told) when a write failed.
  bool addChangeOrderLine(ULONG coid, USHORT sortID) {
    CLEAR(JCCOH);
    JCCO.COID = coid;
    if (ACCESS::JCCOH.TryFetch(JCCOHRecord::KEYCOID) != Level::Benign) {
      TellWriteFailure(ERROR() + " Saving JCCOH", Title);
      return false;
    }
    JCCO.INDRAW = 1;
    if (ACCESS::JCCOH.TryUpdate() != Level::Benign) {
      TellWriteFailure(ERROR() + " Saving JCCOH", Title);
      return false;
    }
    CLEAR(JCPHASE);
    if (ACCESS::JCPHASE.TryPrimeAutoInc() != Level::Benign) {
      TellWriteFailure(ERROR() + " Inserting JCPhase", Title);
      return false;
    }
    JCP.PHASENUMBER = JCCO.CHANGEORDERID;
    JCP.SORTID = sortID;
    JCP.JOBID = JCH.JobID;
    JCP.CHANGEORDERID = JCCO.CHANGEORDERID;
    JCP.COID = JCCO.COID;
    JCP.CONTRACTAMOUNT = JCCO.APPROVEDAMT;
    JCP.DESCRIPTION = JCCO.Description;
    JCP.AIARETAINAGE = JCH.DefaultAIARetainage;
    if (ACCESS::JCPHASE.TryInsert() != Level::Benign) {
      const std::string error = ERROR();
      ACCESS::JCPHASE.CancelAutoInc();
      TellWriteFailure(error + " Inserting JCPhase", Title);
      return false;
    }
    return true;
  }

  // "&Bill Retainage" releases every line's prior retainage for a final
  // retention billing; "Unbill Retainage" takes the release back.
  void billRetainage() {
    if (refusedReadOnly()) return;
    bool released = false, working = false;
    if (!eachLine([&](const LineFigures& line) {
          if (releases(line.amounts)) released = true;
          if (!line.amounts.currentBilled.isZero()) working = true;
          return true;
        })) {
      return;
    }
    if (released) {
      if (MESSAGE("This program is designed to set all retainage |percentages to zero; however, the program has |"
                  "found that the retainage amount on one or more |of the phases has already been set to zero and |"
                  "not yet processed.  You must undo this previous |process first.||Would you like to undo the "
                  "previous process at |this time?",
                  "Undo Previous Retention Billing?", Icon::Question, "&Yes|&No") != 1) {
        return;
      }
      changeRetainage([](JCPHASERecord& line) {
        if (!releases(line)) return false;
        line.CURRENTRETAINAGE = Decimal();
        return true;
      });
    } else if (working) {
      MESSAGE("This procedure is designed to set all retainage percentages|to zero; however, the program has found "
              "that a current|draw is already in progress (there are figures in the |'Work Completed This "
              "Application' column).  This |procedure can only be performed if there is no draw |currently in "
              "progress.",
              "Unable To Perform Procedure");
      return;
    } else {
      if (MESSAGE("This program will set all retainage percentages to zero.  |This will allow you to generate a "
                  "final retention billing |by clicking on the 'Post Application/Generate Progress|Billing' "
                  "button.||Are you sure you wish to continue?",
                  "Final Retention Billing", Icon::Question, "&Yes|&No") != 1) {
        return;
      }
      changeRetainage([](JCPHASERecord& line) {
        if (Decimal(line.PRIORRETAINAGE).isZero()) return false;
        line.CURRENTRETAINAGE = DrawRetainageRelease(line.PRIORRETAINAGE);
        return true;
      });
    }
    retainageBillingCheck();
    refreshSheet();
    MESSAGE("Process Complete");
  }

  // Changes the current retainage of the lines `change` picks, with their
  // amount due, in one transaction when it can be had.
  template <class Change>
  void changeRetainage(Change change) {
    std::vector<ULONG> lines;
    if (!eachLine([&](const LineFigures& line) {
          lines.push_back(line.RECORDID);
          return true;
        })) {
      return;
    }
    LOGOUT(5, JCPHASE);
    const bool inTransaction = ERRORCODE() == 0;
    changeLines(lines, [&](JCPHASERecord& line) {
      if (!change(line)) return false;
      line.CURRENTAMOUNTDUE = DrawLineAmountDue(amountsOf(line));
      return true;
    });
    if (inTransaction) {
      COMMIT();
      if (ERRORCODE() != 0) TellWriteFailure(ERROR() + " Saving JCPhase", Title);
    }
  }

  // "Post Application/&Generate Billing": the checks, then the billing or
  // the posting without one.
  void postApplication() {
    if (refusedReadOnly()) return;
    Update();
    if (currentApplicationPosted() &&
        MESSAGE("Application Number " + appNoText() + " for Job " + CLIP(JCH.JobID.view()) + " has already|" +
                    "been posted.  In order to print a subsequent application,|you should increase the Application "
                    "Number.  If you have|voided the application and are attempting post it a second|time, you may "
                    "elect to continue with this process.||Are you sure you want to post application number " +
                    appNoText() + "?",
                "Re-Post Application?", Icon::Question, "&Yes|&No", 2) != 1) {
      return;
    }
    if (Decimal(Totals.CONTRACTAMOUNT).isZero() && Decimal(Totals.PRIORBILLED).isZero()) refreshSheet();
    const Decimal scheduled = Totals.CONTRACTAMOUNT, prior = Totals.PRIORBILLED, current = Totals.CURRENTBILLED,
                  stored = Totals.STOREDMATERIAL;
    if (scheduled != Decimal(JCH.CurrentContract) &&
        MESSAGE("The total of all the scheduled values listed here does not equal|the \"Current Contract\" figure "
                "listed on the General tab of the|Job Setup window for this job. This could be the result of not|"
                "having brought change orders into the draw. Do you wish to |continue creating this billing?",
                "Contract Price Mismatch", Icon::Question, "&Continue|&Cancel") != 1) {
      return;
    }
    if (prior != Decimal(JCH.Billed) &&
        MESSAGE("The Prior Work Completed value of " + moneyText(prior) + " does not |match the Billed to Date "
                    "figure of " + moneyText(JCH.Billed) + " stored in |the Job file. You may wish to review your "
                    "records and |discover the reason before continuing. Do you wish to |continue creating this "
                    "billing?",
                "Billed to Date Figure Mismatch", Icon::Question, "&Continue|&Cancel") != 1) {
      return;
    }
    if (DrawOverBilled(prior, current, stored, scheduled) &&
        MESSAGE("Creating this billing will cause the total amount billed to be|greater than the total contract "
                "amount. Are you sure you wish|to continue?",
                "Create Over Billing?", Icon::Question, "&Continue|&Cancel") != 1) {
      return;
    }
    const bool bill =
        MESSAGE("This procedure will post the current billing figures for|this draw by moving them from the 'This "
                "Application' |column to the 'Previous Application' column.  In |conjuction with this posting, "
                "Korvane can create an |Invoice in an Accounts Receivable invoice batch.  |Do you wish to create "
                "this Accounts Receivable billing?",
                "Create A/R Invoice?", Icon::Question, "&Yes|&No") == 1;
    if (bill) postWithBilling();
    else postWithoutBilling();
    refreshPreview();
    refreshSheet();
    DISPLAY();
  }

  static std::string moneyText(const Decimal& amount) { return CLIP(LEFT(FORMAT(Value(amount), "n$-21.2"))); }

  void postWithBilling() {
    if (JCH.AIAINVOICENOTYPE == 1 && CLIP(JCH.AIAInvoiceNo.view()).empty()) {
      MESSAGE("Please supply an invoice number.", "Missing Invoice Number");
      SELECT(QuickWindow.number("?JCH:AIAInvoiceNo"));
      return;
    }
    if (JCH.Closed != 0) {
      MESSAGE("A new billing cannot be generated for this|closed job.", "Job Closed");
      return;
    }
    const std::string jobID = CLIP(JCH.JobID.view());
    if (!FindDrawPostingKinds(jobID)) {
      MESSAGE(ERROR() + " Reading JCPhase", Title, Icon::Hand);
      return;
    }
    const DrawPosting& p = ThisThreadDrawPosting();
    if (p.DrawHasCurrentBilling == 1 && p.DrawHasRetentionRelease == 1) {
      if (MESSAGE("Korvane has found that you are attempting to release|retention and generate a new billing at the "
                  "same time.|Korvane is not able to process both at the same time.|If you proceed, Korvane will "
                  "generate the new billing|at this time.  After that billing has been processed |through Accounts "
                  "Receivable Posting, return to this |screen and select the 'Generate Progress Billing' |button "
                  "once again to create a retention payment billing.",
                  "Continue With Generation of Billing?", Icon::Question, "&Yes|&No") != 1) {
        return;
      }
    } else if (p.DrawHasRetentionRelease == 1) {
      const std::optional<std::string> batch = unpostedRetentionBilling(jobID);
      if (!batch) return;
      if (!batch->empty()) {
        MESSAGE("You are attempting to create a Retention Payment Invoice for Job " + jobID + ".|" +
                    "Korvane has found an unposted Retention Payment Invoice for this job|in AR Invoice Batch "
                    "number " + *batch + ". That invoice must be either deleted|or posted before another "
                    "Retention Payment Invoice can be created for|this job.",
                "Cannot Create Retention Payment Invoice");
        return;
      }
    }
    // A draw whose history was refused (told) is not billed: the billing
    // posts the draw, after which its history can no longer be written.
    if (!WriteDrawHistory(ApplicationDate)) return;
    ThisThreadDrawPrintout().MOD.APPLICATIONDATE = ApplicationDate;
    CallProcedure("GenerateAIABilling");
    reloadJob();
  }

  // The batch of an unposted retention billing of the job; empty when there
  // is none, nothing (told) when the invoices could not be read.
  std::optional<std::string> unpostedRetentionBilling(const std::string& jobID) {
    std::string batch;
    CLEAR(ARINVB);
    ARIB.JobID = jobID;
    ScanResult scan = ScanMatching(ARINVBRecord::KEYJOBID, 1, [&] {
      if (!IsInvoiceType(ARIB.TYPE, InvoiceType::RetentionBilling)) return ScanStep::Next;
      batch = CLIP(ARIB.BatchNo.view());
      return ScanStep::Stop;
    });
    if (scan.failed()) {
      MESSAGE(ERROR() + " Reading ARInvB", Title, Icon::Hand);
      return std::nullopt;
    }
    return batch;
  }

  void postWithoutBilling() {
    if (MESSAGE("This process will 'Post' the application, moving the figures from|the 'Completed This App' column "
                "to the 'Completed Previous App'|column.  Are you sure you wish to post the application WITHOUT|"
                "CREATING AN AR BILLING at this time?",
                "Confirm Posting with NO BILLING", Icon::Question, "&Yes|&No") != 1) {
      return;
    }
    keepOptions();
    // Nor is it posted without billing.
    if (!WriteDrawHistory(ApplicationDate)) return;
    (void)PostDrawWithoutBilling(ApplicationDate, [this] {
      if (JCH.AIAPrintArchitect == CustomizableVersion) (void)saveCoverTexts();
    });
  }

  // The job as the billing left it, the form's buffer kept for its update.
  void reloadJob() {
    const JCHEADERRecord job = JCH;
    CLEAR(JCHEADER);
    JCH.JobID = job.JobID;
    GET(JCHEADER, JCHEADERRecord::KEYJOBID);
    if (ERRORCODE() != 0) JCH = job;
  }

  // F2 in a date presses its calendar button; the other date keys change
  // the date by EDITDATE.
  bool takeDateKey(int field) {
    int calendar = 0;
    if (field == QuickWindow.number("?JCH:ArchitectContractDate")) calendar = QuickWindow.number("?CALENDARCONTRACT");
    else if (field == QuickWindow.number("?MOD:APPLICATIONDATE")) calendar = QuickWindow.number("?CALENDARAPPLICATION");
    else if (field == QuickWindow.number("?JCH:AIAEndDate")) calendar = QuickWindow.number("?CALENDARPERIOD");
    if (calendar == 0) return false;
    Update();
    if (KEYCODE() == KeyCode::F2) {
      POST(Event::Accepted, calendar);
      return true;
    }
    if (field == QuickWindow.number("?JCH:ArchitectContractDate")) {
      JCH.ArchitectContractDate = EDITDATE(JCH.ArchitectContractDate, KEYCODE());
    } else if (field == QuickWindow.number("?MOD:APPLICATIONDATE")) {
      ApplicationDate = EDITDATE(ApplicationDate, KEYCODE());
    } else {
      JCH.AIAEndDate = EDITDATE(JCH.AIAEndDate, KEYCODE());
    }
    DISPLAY(field);
    return true;
  }

  template <class Date>
  void pickDate(Date& date) {
    CALENDARCLASS calendar;
    if (calendar.Ask("Select a Date", static_cast<LONG>(date)) == RequestCompleted) {
      date = static_cast<LONG>(calendar.SelectedDate);
    }
    DISPLAY();
  }

  // The designed cover's form file, chosen in the data folder.
  void pickCoverFile() {
    FileDialogRequest dialog;
    dialog.title = "Select a Cover Sheet Format";
    dialog.fileName = CLIP(JCH.QuilletAIACover.view()).empty() ? CLIP(DATAPATH.view()) : CLIP(JCH.QuilletAIACover.view());
    dialog.mask = "Quillet Reports|*.rpt|All Files|*.*";
    std::vector<std::string> chosen = FILEDIALOG(dialog);
    if (!chosen.empty() && !chosen.front().empty()) JCH.QuilletAIACover = chosen.front();
    DISPLAY();
  }

  void printEnvelope() {
    Update();
    CLEAR(ARCUST);
    ARC.CustomerID = JCH.AIAOwner != 0 ? JCH.CustomerID2 : JCH.CustomerID;
    (void)ACCESS::ARCUST.TryFetch(ARCUSTRecord::KEYCUSTOMERID);
    CallProcedure("PrintDrawEnvelope");
  }

  // What OK keeps on the job besides the fields the form shows.
  void keepOptions() {
    JCH.Longitude = padded(FORMAT(Value(Decimal(FillInY)), "n5.2")) + padded(FORMAT(Value(Decimal(FillInX)), "n5.2"));
    JCH.AIACURRENTAPPDATE = ApplicationDate;
    ApplyDrawInvoiceNumber();
  }

  static std::string padded(const std::string& text) {
    std::string t = CLIP(LEFT(text));
    t.resize(5, ' ');
    return t;
  }

  struct SheetTotals {
    DECIMAL<15, 2> ORIGINALCONTRACT, CHANGEORDERS, CONTRACTAMOUNT, PRIORBILLED, CURRENTBILLED, STOREDMATERIAL,
        BILLEDTODATE, BALANCE, PREVIOUSBILLED;
    DECIMAL<15, 4> RETAINAGE;
    DECIMAL<7, 2> PERCENTBILLED, PERCENTRETAINED;
  };

  Window& QuickWindow;
  DrawLineValues& V;
  NextTabStopClass Navigation;
  Bindings Names;
  Queue<SheetRow> Lines;
  VIEWMANAGER SheetView{JCPHASE};
  ComputedColumnsBrowse Sheet;
  STRING<10> SheetJob;
  long SheetLines = 0;
  std::unordered_map<ULONG, std::pair<Decimal, Decimal>> PhaseContracts;
  Decimal PhaseChangeOrders;
  Queue<BillingRow> Billings;
  // The phases' markups for change-order costs, read once while the form is open.
  PhaseMarkupQueue PhaseMarkups;
  CoverFigures Cover;
  SheetTotals Totals;
  // The customizable cover's contractor and architect sections.
  struct CoverText {
    const char* titleTag;
    const char* textTag;
    STRING<100> title;
    STRING<1000> text;
  };
  CoverText CoverTexts[2] = {{"DrawCont1", "DrawCont2", {}, {}}, {"DrawArch1", "DrawArch2", {}, {}}};
  LONG ApplicationDate = 0;
  BYTE PrintZeros = 0;
  DECIMAL<5, 2> FillInX, FillInY;
  STRING<80> SheetTitle;
  STRING<60> CertificationTitle;
  STRING<400> CertificationText;
  STRING<100> RetainageNoteText;
  STRING<20> RecordCountDisplay;
  std::optional<OpenedFor> files_;
  bool Writes = false;
  bool ReadFailed = false;
};

}  // namespace UpdateAIAInternal

void UpdateAIA() {
  using namespace UpdateAIAInternal;
  Window QuickWindow("zunar$zunaraia", "UPDATEAIA$WINDOW");
  ThisWindow manager(QuickWindow, ThisThreadDrawLineValues());
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(UpdateAIA);

}  // namespace kv
