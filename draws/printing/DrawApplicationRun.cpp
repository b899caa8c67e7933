/*
 * Prints one draw of a job, cover and continuation lines, from the thread's draw printout, and
 * fills a matching spreadsheet as the bands print. Names are bound once in the constructor to
 * members and map entries; each later step assigns to those variables and then prints a band, so
 * figures must be loaded before the band that shows them. Start settles the mode, OpenReport
 * shapes the layout for it, ReadNext gives a single record, and TakeRecord prints everything for
 * that record. The blank form goes its own way through these steps and has no workbook.
 * TakeEndOfData saves the workbook, and TakeOutputChoice and TakeExport serve the mail and
 * spreadsheet choices.
 */
#include "draws/printing/DrawApplicationRun.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "frame/CompanySetUp.h"
#include "frame/RunFileWithShell.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/CONTACT.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/dictionary/NOTES.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/kits/ZunMisc.h"
#include "platform/reportengine/Report.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/PathMap.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "draws/printing/DrawRecipients.h"
#include "receivables/DrawFigures.h"

namespace kv {

namespace DrawApplicationRunInternal {

using Amount = Decimal DrawPrintoutFigures::*;
using Text = std::string DrawPrintoutFigures::*;

// The figures of the draw printout the layout prints, by their MOD: names.
const std::pair<const char*, Amount> figureAmounts[] = {
    {"ORIGINALCONTRACTSUM", &DrawPrintoutFigures::ORIGINALCONTRACTSUM},
    {"NTCHGCHANGEORDER", &DrawPrintoutFigures::NTCHGCHANGEORDER},
    {"CONTRACTSUMTODATE", &DrawPrintoutFigures::CONTRACTSUMTODATE},
    {"TOTCOMPSTORETODATE", &DrawPrintoutFigures::TOTCOMPSTORETODATE},
    {"RETAINAGEA", &DrawPrintoutFigures::RETAINAGEA},
    {"PERCENTOFCOMPLETEDWORK", &DrawPrintoutFigures::PERCENTOFCOMPLETEDWORK},
    {"RETAINAGEB", &DrawPrintoutFigures::RETAINAGEB},
    {"PERCENTOFSTOREDMATEIAL", &DrawPrintoutFigures::PERCENTOFSTOREDMATEIAL},
    {"TOTRETAINAGE", &DrawPrintoutFigures::TOTRETAINAGE},
    {"TOTEARNLESSRETAIN", &DrawPrintoutFigures::TOTEARNLESSRETAIN},
    {"PREVIOUSCERTIFICATES", &DrawPrintoutFigures::PREVIOUSCERTIFICATES},
    {"CURRENTPAYMENT", &DrawPrintoutFigures::CURRENTPAYMENT},
    {"BALANCETOFINISHPLUSRETAINAGE", &DrawPrintoutFigures::BALANCETOFINISHPLUSRETAINAGE},
    {"PREVADD", &DrawPrintoutFigures::PREVADD},
    {"PREVDED", &DrawPrintoutFigures::PREVDED},
    {"CURRENTADD", &DrawPrintoutFigures::CURRENTADD},
    {"CURRENTDED", &DrawPrintoutFigures::CURRENTDED},
    {"TOTALADD", &DrawPrintoutFigures::TOTALADD},
    {"TOTALDED", &DrawPrintoutFigures::TOTALDED},
    {"BILLEDTODATE", &DrawPrintoutFigures::BILLEDTODATE},
    {"COMPLETEDPERCENT", &DrawPrintoutFigures::COMPLETEDPERCENT},
    {"BALANCETOFINISH", &DrawPrintoutFigures::BALANCETOFINISH},
    {"RETAINAGE", &DrawPrintoutFigures::RETAINAGE},
    {"UNITSTODATE", &DrawPrintoutFigures::UNITSTODATE},
    {"PREVIOUSBILLINGS", &DrawPrintoutFigures::PREVIOUSBILLINGS},
    {"AMOUNTDUE", &DrawPrintoutFigures::AMOUNTDUE},
    {"TOTPREVIOUSAPPLYS", &DrawPrintoutFigures::TOTPREVIOUSAPPLYS},
    {"TOTALTHISAPPLY", &DrawPrintoutFigures::TOTALTHISAPPLY},
    {"TOTCURRENTSTOREDMATERIAL", &DrawPrintoutFigures::TOTCURRENTSTOREDMATERIAL},
    {"TOTPERCOMPLETE", &DrawPrintoutFigures::TOTPERCOMPLETE},
    {"TOTBALANCETOFINISH", &DrawPrintoutFigures::TOTBALANCETOFINISH},
    {"TOTPREVIOUSBILLINGS", &DrawPrintoutFigures::TOTPREVIOUSBILLINGS},
    {"TOTAMOUNTDUE", &DrawPrintoutFigures::TOTAMOUNTDUE},
    {"TOTUNITSTODATE", &DrawPrintoutFigures::TOTUNITSTODATE},
    {"TOTPREVIOUSQTY", &DrawPrintoutFigures::TOTPREVIOUSQTY},
    {"TOTCURRENTQTY", &DrawPrintoutFigures::TOTCURRENTQTY},
    {"CTCONTRACTSUM", &DrawPrintoutFigures::CTCONTRACTSUM},
    {"CTPREVIOUSAPPLYS", &DrawPrintoutFigures::CTPREVIOUSAPPLYS},
    {"CTTHISAPPLY", &DrawPrintoutFigures::CTTHISAPPLY},
    {"CTCURRENTSTOREDMATERIAL", &DrawPrintoutFigures::CTCURRENTSTOREDMATERIAL},
    {"CTCOMPSTOREDTODATE", &DrawPrintoutFigures::CTCOMPSTOREDTODATE},
    {"CTPERCOMPLETE", &DrawPrintoutFigures::CTPERCOMPLETE},
    {"CTBALANCETOFINISH", &DrawPrintoutFigures::CTBALANCETOFINISH},
    {"CTRETAINAGE", &DrawPrintoutFigures::CTRETAINAGE},
    {"CTPREVIOUSBILLINGS", &DrawPrintoutFigures::CTPREVIOUSBILLINGS},
    {"CTAMOUNTDUE", &DrawPrintoutFigures::CTAMOUNTDUE},
    {"CTUNITSTODATE", &DrawPrintoutFigures::CTUNITSTODATE},
    {"CTPREVIOUSQTY", &DrawPrintoutFigures::CTPREVIOUSQTY},
    {"CTCURRENTQTY", &DrawPrintoutFigures::CTCURRENTQTY},
    {"COPREVIOUSAPPLYS", &DrawPrintoutFigures::COPREVIOUSAPPLYS},
    {"COTHISAPPLY", &DrawPrintoutFigures::COTHISAPPLY},
    {"COCURRENTSTOREDMATERIAL", &DrawPrintoutFigures::COCURRENTSTOREDMATERIAL},
    {"COCOMPSTORETODATE", &DrawPrintoutFigures::COCOMPSTORETODATE},
    {"COPERCOMPLETE", &DrawPrintoutFigures::COPERCOMPLETE},
    {"COBALANCETOFINISH", &DrawPrintoutFigures::COBALANCETOFINISH},
    {"CORETAINAGE", &DrawPrintoutFigures::CORETAINAGE},
    {"COPREVIOUSBILLINGS", &DrawPrintoutFigures::COPREVIOUSBILLINGS},
    {"COAMOUNTDUE", &DrawPrintoutFigures::COAMOUNTDUE},
    {"COUNITSTODATE", &DrawPrintoutFigures::COUNITSTODATE},
    {"COPREVIOUSQTY", &DrawPrintoutFigures::COPREVIOUSQTY},
    {"COCURRENTQTY", &DrawPrintoutFigures::COCURRENTQTY},
};

// bindNames and loadFigures both walk this table and build the same "MOD:" key from it, so an
// entry added here is bound and loaded together.
const std::pair<const char*, Text> figureTexts[] = {
    {"APPNO", &DrawPrintoutFigures::APPNO},           {"INVOICENO", &DrawPrintoutFigures::INVOICENO},
    {"JOBNUMBERNAME", &DrawPrintoutFigures::JOBNUMBERNAME}, {"OWNERNAME", &DrawPrintoutFigures::OWNERNAME},
    {"OWNERONE", &DrawPrintoutFigures::OWNERONE},     {"OWNERTWO", &DrawPrintoutFigures::OWNERTWO},
    {"OWNERTHREE", &DrawPrintoutFigures::OWNERTHREE}, {"PROJECTONE", &DrawPrintoutFigures::PROJECTONE},
    {"PROJECTTWO", &DrawPrintoutFigures::PROJECTTWO}, {"PROJECTTHREE", &DrawPrintoutFigures::PROJECTTHREE},
    {"VIAONE", &DrawPrintoutFigures::VIAONE},         {"VIATWO", &DrawPrintoutFigures::VIATWO},
    {"VIATHREE", &DrawPrintoutFigures::VIATHREE},     {"FROMONE", &DrawPrintoutFigures::FROMONE},
    {"FROMTWO", &DrawPrintoutFigures::FROMTWO},       {"FROMTHREE", &DrawPrintoutFigures::FROMTHREE},
    {"PHASENUMBER", &DrawPrintoutFigures::PHASENUMBER},
};

using RowAmount = Decimal DrawPhaseRow::*;
// Figures of one queue row, bound under "PHQ:" names. They change with every line, while many of
// the MOD: figures hold for the whole draw.
const std::pair<const char*, RowAmount> rowAmounts[] = {
    {"CONTRACTUNITS", &DrawPhaseRow::CONTRACTUNITS},
    {"CONTRACTUNITPRICE", &DrawPhaseRow::CONTRACTUNITPRICE},
    {"CONTRACTAMOUNT", &DrawPhaseRow::CONTRACTAMOUNT},
    {"ORIGINALCONTRACT", &DrawPhaseRow::ORIGINALCONTRACT},
    {"CHANGEORDERS", &DrawPhaseRow::CHANGEORDERS},
    {"PRIORUNITS", &DrawPhaseRow::PRIORUNITS},
    {"PRIORBILLED", &DrawPhaseRow::PRIORBILLED},
    {"CURRENTUNITS", &DrawPhaseRow::CURRENTUNITS},
    {"CURRENTBILLED", &DrawPhaseRow::CURRENTBILLED},
    {"CURRENTSTOREDMATERIAL", &DrawPhaseRow::CURRENTSTOREDMATERIAL},
};
using RowText = std::string DrawPhaseRow::*;
const std::pair<const char*, RowText> rowTexts[] = {
    {"DESCRIPTION", &DrawPhaseRow::DESCRIPTION},
    {"CONTRACTUNITNAME", &DrawPhaseRow::CONTRACTUNITNAME},
    {"CONTRACTUNITSTRING", &DrawPhaseRow::CONTRACTUNITSTRING},
};

// The pages of the continuation sheets.
constexpr const char* StandardHeading = "?FORMGROUPSTANDARD";
constexpr const char* ChangeOrderHeading = "?FORMGROUPCO";
constexpr const char* FillInHeading = "?FORMGROUPFILLIN";

// The signature box of the cover, in thousandths of an inch.
constexpr int SignatureBoxWidth = 2229;
constexpr int SignatureBoxHeight = 448;

// Limits in characters for the job's notes; the line ends put between joined notes count too.
constexpr std::size_t StandardNotesLength = 500;
constexpr std::size_t QuantityNotesLength = 1000;

// The bands whose columns follow the standard continuation sheet.
constexpr const char* StandardColumnBands[] = {"?FORMGROUPSTANDARD", "?CONTINUATIONDETAIL", "?TEXTDETAIL",
                                               "?CONTRACTTOTALS", "?CHANGEORDERTOTALS", "?CONTINUATIONTOTALS"};

// Where the column heads of a continuation heading begin, from its top.
constexpr int ColumnHeadsTop = 1120;

// The standard sheet's columns with the extra columns (from, to) and
// without them, where J and K take no room at the right edge.
constexpr DrawApplicationRun::ColumnSpans WithExtraColumns{
    {{0, 450}, {500, 1885}, {1935, 2785}, {2785, 3635}, {3635, 4485}, {4485, 5335}, {5335, 6185}, {6185, 6735},
     {6735, 7550}, {7550, 8365}, {8365, 9180}, {9180, 10000}}};
// Entry i here takes over from entry i of WithExtraColumns, so both tables must keep the same
// order and count.
constexpr DrawApplicationRun::ColumnSpans WithoutExtraColumns{
    {{0, 450}, {500, 2250}, {2300, 3300}, {3300, 4300}, {4300, 5300}, {5300, 6300}, {6300, 7300}, {7300, 7900},
     {7900, 8950}, {8950, 10000}, {10000, 10000}, {10000, 10000}}};

// A place on the sheet with the extra columns, moved into the columns
// without them: its column found, and its share of the column kept.
int respaced(int x, const DrawApplicationRun::ColumnSpans& with, const DrawApplicationRun::ColumnSpans& without) {
  // A shared edge belongs to the column on its left, as the first match wins. With x 2360 in the
  // column 1935 to 2785, the offset 425 of 850 becomes 500 of 1000, which gives 2800 in the column
  // 2300 to 3300.
  for (std::size_t i = 0; i < with.size(); ++i) {
    const auto& from = with[i];
    if (x < from.from || x > from.to) continue;
    const auto& to = without[i];
    // A column without width would make the division below fail; its place is the start of the new
    // column.
    if (from.to == from.from) return to.from;
    return to.from + (x - from.from) * (to.to - to.from) / (from.to - from.from);
  }
  // A place left of the sheet stays where it is; one past the last column goes to the new right
  // edge.
  return x < 0 ? x : without.back().to;
}

// Expects the extension with its dot, in upper or lower case.
bool isPicture(const std::string& ext) {
  std::string lower = LOWER(ext);
  return lower == ".bmp" || lower == ".gif" || lower == ".jpg" || lower == ".jpeg" || lower == ".png";
}


// The job's notes of one kind, joined by line ends; `letter` picks the
// notes that carry that option.
std::string jobNotes(const std::string& jobID, const char* source, char letter) {
  std::string joined;
  // The record is cleared before the two key fields are set, so that nothing of an earlier note
  // stays in the key.
  CLEAR(NOTES);
  NOTE.Filename = source;
  NOTE.EntityID = jobID;
  (void)ScanMatching(NOTESRecord::KEYENTITYID, 2, [&] {
    // A letter of 0 takes the notes whatever their options are. The test comes before the join, so
    // a note left out adds no empty line.
    if (letter != 0 && CLIP(NOTE.OPTIONS.view()).find(letter) == std::string::npos) return;
    if (!joined.empty()) joined += "\r\n";
    joined += CLIP(NOTE.NOTE.view());
  });
  return joined;
}

}  // namespace DrawApplicationRunInternal

// The signed-on user's own mail text; empty when the user has no record.
std::string DrawApplicationRun::userMailText() {
  CLEAR(USERFILE);
  USR.USERID = UserID;
  return ACCESS::USERFILE.TryFetch(USERFILERecord::KEYUSERID) == Level::Benign ? CLIP(USR.EMAILMESSAGE.view())
                                                                               : std::string();
}

DrawApplicationRun::DrawApplicationRun(std::string procedure, std::string module, int number, DrawWorkbookKind kind)
    : ReportFrame(std::move(procedure), std::move(module), number), kind_(kind), draw_(ThisThreadDrawPrintout()) {
  PdfName = "Draw Application.pdf";
  NumbersPages = true;
  OffersExport = true;
  ExportCaption = "Create Spreadsheet";
  ExportIcon = "excel.ico";
  // The files the run reads or whose buffers it uses are registered before the names are bound and
  // before the report opens.
  for (RELATIONMANAGER* file : {&RELATE::ARCUST, &RELATE::IMAGES, &RELATE::SYSTEMS, &RELATE::USERFILE,
                                &RELATE::CONTACT, &RELATE::JCPHASE, &RELATE::NOTES}) {
    AddFile(*file);
  }
  bindNames();
}

DrawApplicationRun::~DrawApplicationRun() = default;

// Binds one variable under nine names: "MOD:APPNO" itself and "MOD:APPNO:2" to "MOD:APPNO:9". A
// copy in the layout numbered higher than 9 would have no variable behind it.
void DrawApplicationRun::bindEvery(const std::string& name, auto& variable) {
  // A field the layout shows in several places is named with ":2", ":3" ...
  Names.bindVariable(name, variable);
  for (int i = 2; i <= 9; ++i) Names.bindVariable(name + ":" + std::to_string(i), variable);
}

// Indexing amounts_ and texts_ creates the entries here, and the layout is bound to those very
// entries. Later code must therefore assign new values to them and not erase or rebuild the maps,
// or the bound names would lose their variables.
void DrawApplicationRun::bindNames() {
  using namespace DrawApplicationRunInternal;
  for (const auto& [name, member] : figureAmounts) bindEvery(std::string("MOD:") + name, amounts_[std::string("MOD:") + name]);
  for (const auto& [name, member] : rowAmounts) bindEvery(std::string("PHQ:") + name, amounts_[std::string("PHQ:") + name]);
  for (const auto& [name, member] : figureTexts) bindEvery(std::string("MOD:") + name, texts_[std::string("MOD:") + name]);
  for (const auto& [name, member] : rowTexts) bindEvery(std::string("PHQ:") + name, texts_[std::string("PHQ:") + name]);
  bindEvery("MOD:APPLICATIONDATE", applicationDate_);
  bindEvery("MOD:PERIODTO", periodTo_);
  bindEvery("LOC:CONTRACTDATE", contractDate_);
  bindEvery("LOC:NOTES", notes_);
  bindEvery("LOC:COMPANYNAME", companyName_);
  bindEvery("SIGNATURETEXT", signatureText_);
  Names.bindVariable("CONTRACTORSECTIONTITLE", contractorTitle_);
  Names.bindVariable("CONTRACTORSECTIONTEXT", contractorText_);
  Names.bindVariable("ARCHITECTSECTIONTITLE", architectTitle_);
  Names.bindVariable("ARCHITECTSECTIONTEXT", architectText_);
  // The order of these names must match the order of the job's flags in setUpDistributionMarks, as
  // the two are joined by index alone.
  const char* marks[] = {"LOC:OWNER", "LOC:ARCHITECT", "LOC:CONTRACTOR", "LOC:OTHER1", "LOC:OTHER2"};
  for (int i = 0; i < 5; ++i) Names.bindVariable(marks[i], distMarks_[i]);
}

// Copies the draw's figures into the bound variables. A change in draw_.MOD does not reach the
// paper until this runs again, which is why printLine calls it for each line; it also overwrites
// anything set directly in the bound variables.
void DrawApplicationRun::loadFigures() {
  using namespace DrawApplicationRunInternal;
  const DrawPrintoutFigures& m = draw_.MOD;
  for (const auto& [name, member] : figureAmounts) amounts_[std::string("MOD:") + name] = m.*member;
  for (const auto& [name, member] : figureTexts) texts_[std::string("MOD:") + name] = m.*member;
  applicationDate_ = m.APPLICATIONDATE;
  periodTo_ = m.PERIODTO;
}

// The queue row's counterpart of loadFigures; an empty row blanks the "PHQ:" names.
void DrawApplicationRun::loadRow(const DrawPhaseRow& row) {
  using namespace DrawApplicationRunInternal;
  for (const auto& [name, member] : rowAmounts) amounts_[std::string("PHQ:") + name] = row.*member;
  for (const auto& [name, member] : rowTexts) texts_[std::string("PHQ:") + name] = row.*member;
}

// Every control of a name, the ones named with ":2" ... too.
void DrawApplicationRun::hideEvery(const std::string& use) {
  // The name may come with or without its question mark, but not empty, as its first character is
  // read. The colon in the test below keeps "?FORMGROUPCO" from also taking a longer name that
  // merely begins the same way.
  const std::string wanted = UPPER(use.front() == '?' ? use : "?" + use);
  for (auto& c : report().controls()) {
    std::string name = UPPER(c->use());
    if (name == wanted || name.rfind(wanted + ":", 0) == 0) c->hidden = true;
  }
}

// A group or band with everything in it.
void DrawApplicationRun::showGroup(const std::string& use, bool shown) {
  // Unlike hideEvery this sets the hidden flag of the contents as well, at any depth, and can show
  // as well as hide.
  const std::string wanted = UPPER(use.front() == '?' ? use : "?" + use);
  std::vector<int> holders;
  for (auto& c : report().controls()) {
    std::string name = UPPER(c->use());
    if (name == wanted || name.rfind(wanted + ":", 0) == 0) {
      c->hidden = !shown;
      holders.push_back(c->number());
    }
  }
  // The list grows while it is walked: each child found becomes a holder whose own children are
  // looked for later. An index is used because push_back may move the vector's storage and spoil
  // an iterator.
  for (std::size_t i = 0; i < holders.size(); ++i) {
    for (auto& c : report().controls()) {
      if (c->parent != holders[i]) continue;
      c->hidden = !shown;
      holders.push_back(c->number());
    }
  }
}

bool DrawApplicationRun::Start() {
  // The job is copied at the start, so the setup and the covers go by this copy even when the JCH
  // buffer is cleared or changed later, as printBlankForm does.
  job_ = JCH;
  blank_ = draw_.BlankDrawForm != 0;
  // A blank form takes precedence: with both flags set, the scheduled values mode stays off.
  valuesOnly_ = !blank_ && draw_.ScheduledValuesOnly != 0;
  return true;
}

// The whole draw prints in one step: the run reads one record of its own.
int DrawApplicationRun::ReadNext() {
  // The first call sets the flag and answers NoError, the second finds it set and ends the data.
  // TakeRecord thus gets one record, with all the bands printed inside it.
  return std::exchange(oneStepTaken_, true) ? ErrorCode::RecordNotAvailable : ErrorCode::NoError;
}

// The figures are loaded first, because setUpBlankForm empties them again. The bars and signature
// are set up for both kinds of run; the blank form then leaves before setUpDraw, so workbook_
// stays null for it.
void DrawApplicationRun::OpenReport() {
  openWithFigures();
  // Both alternative headings start hidden. setUpDraw picks the one in use through heading_, and
  // TakeRecord shows it when the lines begin.
  hideEvery("?FORMGROUPCO");
  hideEvery(DrawApplicationRunInternal::FillInHeading);
  setUpBars();
  if (job_.CERTIFIEDOMITSIGNATURE) {
    showGroup("?ARCHITECTSIGNATUREGROUP", false);
    showGroup("?CONSTRUCTIONMANAGERSIGNATUREGROUP", false);
  }
  setUpSignature();
  if (blank_) {
    setUpBlankForm();
    return;
  }
  setUpDraw();
}

void DrawApplicationRun::openWithFigures() {
  ReportFrame::OpenReport();
  EXPORTME = 0;
  companyName_ = CLIP(CompanyName.view());
  // The caller's figures are never changed by the printout: the run prints a copy.
  loadFigures();
  // The contract date comes from the job and not from the draw's figures, so loadFigures does not
  // bring it back once it has been cleared.
  contractDate_ = job_.ArchitectContractDate;
}

std::string DrawApplicationRun::applicationMailSubject() {
  std::string subject = "Application for Payment from " + CLIP(CompanyName.view());
  // The fixed words take 29 characters, which leaves 41 for the company name; a longer name is
  // cut.
  if (subject.size() > 70) subject.resize(70);
  return subject;
}

void DrawApplicationRun::setUpMailAndColumns() {
  mailSubject_ = applicationMailSubject();
  mailText_ = userMailText();
  printZeros();
  // The quantity sheet has columns of its own, so the standard spans are not applied to it.
  if (!quantity() && job_.AIAExtraColumns == 0) respaceWithoutExtraColumns();
}

void DrawApplicationRun::setUpDistributionMarks() {
  const BYTE* marks[] = {&job_.DistOwner, &job_.DistArchitect, &job_.DistContractor, &job_.DistOther1,
                         &job_.DistOther2};
  for (int i = 0; i < 5; ++i) distMarks_[i] = *marks[i] ? "x" : "";
}

void DrawApplicationRun::setUpBars() {
  // The bars need both the option and a colour above 0; a colour of 0 counts as none chosen. The
  // boxes are found by the start of their name, so any number of them may stand in the layout.
  const bool shown = job_.AIAReadabilityBars == 1 && job_.AIAReadabilityBarColor > 0;
  for (auto& c : report().controls()) {
    if (UPPER(c->use()).rfind("?READBOX", 0) != 0) continue;
    c->hidden = !shown;
    if (shown) c->fill = job_.AIAReadabilityBarColor;
  }
}

// The contractor's signature over the signature line of the cover: typed
// in its own font, or a picture fitted into its box. A picture that cannot
// be found or read, or is of another kind, prints no signature.
void DrawApplicationRun::setUpSignature() {
  using namespace DrawApplicationRunInternal;
  // A job without a signature leaves the signature controls as the layout has them.
  if (job_.SignatureID == 0) return;
  CLEAR(IMAGES);
  IMG.RECORDID = job_.SignatureID;
  if (ACCESS::IMAGES.TryFetch(IMAGESRecord::KEYRECORDID) != Level::Benign) return;
  if (IMG.TypedSignature) {
    setUpTypedSignature();
    return;
  }
  std::string file = CLIP(IMG.FILENAME.view());
  // With the error code passed in, a path that cannot be examined counts as not found instead of
  // throwing.
  std::error_code error;
  if (file.empty() || !std::filesystem::exists(MapPath(file), error)) {
    // EXTRACTIMAGEFILE hands back the extracted picture's path in PDFFILENAME, the same global
    // that names the PDF output. The name is kept and put back, or the PDF would take the
    // picture's name.
    const std::string keptPdf = CLIP(PDFFILENAME.view());
    EXTRACTIMAGEFILE();
    file = CLIP(PDFFILENAME.view());
    PDFFILENAME = keptPdf;
  }
  // Checked a second time because the extraction may have yielded no file.
  if (file.empty() || !std::filesystem::exists(MapPath(file), error)) return;
  const std::size_t dot = file.rfind('.');
  if (dot == std::string::npos || !isPicture(file.substr(dot))) return;
  ReportControl* image = report().find("?SIGNATUREIMAGE");
  if (!image) return;
  std::string fault;
  std::optional<ReportArea> natural = NaturalPictureSize(MapPath(file), fault);
  // The size must be positive before the ratio is worked out, as the height is the divisor.
  if (!natural || natural->width <= 0 || natural->height <= 0) return;
  double width = natural->width, height = natural->height;
  const double ratio = width / height;
  // The height is limited first, then the width, each time keeping the ratio; a smaller picture is
  // not enlarged. A picture of 6000 by 1000 becomes 2688 by 448, which is still too wide, and ends
  // as 2229 by 371. The second step can but lower the height, so the picture fits both ways.
  if (height > SignatureBoxHeight) {
    height = SignatureBoxHeight;
    width = height * ratio;
  }
  if (width > SignatureBoxWidth) {
    width = SignatureBoxWidth;
    height = width / ratio;
  }
  // The control's place in the layout is the box's top left corner and is read before the control
  // moves. For a picture of 1344 by 448 the spare width is 885, so it starts 442 to the right of
  // that corner.
  const int left = image->x, top = image->y;
  image->text = MapPath(file).string();
  image->width = static_cast<int>(width);
  image->height = static_cast<int>(height);
  image->x = left + static_cast<int>((SignatureBoxWidth - width) / 2);
  image->y = top + static_cast<int>((SignatureBoxHeight - height) / 2);
  image->hidden = false;
}

// The font's name is kept in two parts of 20 characters: a name longer
// than the first part goes on in the second. Without a font name the
// typed signature does not print.
void DrawApplicationRun::setUpTypedSignature() {
  // The two parts are joined before blanks are clipped, so a blank that falls at the end of the
  // first part stays inside the name.
  const std::string face = CLIP(std::string(IMG.SignatureFont1.view()) + std::string(IMG.SignatureFont2.view()));
  if (TRIM(face).empty()) return;
  signatureText_ = CLIP(IMG.SignatureText.view());
  ReportControl* text = report().find("?SIGNATURETEXT");
  if (!text) return;
  text->font.face = face;
  text->font.size = IMG.SignatureFontSize;
  text->font.color = IMG.SignatureFontColor;
  text->font.style = IMG.SignatureFontStyle;
  text->hidden = false;
}

// Prepares a real draw: notes, mail, columns, the chosen cover and heading, and last the workbook,
// which printCover and printLines use without testing for it.
void DrawApplicationRun::setUpDraw() {
  using namespace DrawApplicationRunInternal;
  std::string notes = jobNotes(CLIP(job_.JobID.view()), "JCHeader", 'I');
  // The smaller of the two lengths is taken because resize alone would lengthen short notes with
  // null characters.
  notes.resize(std::min(notes.size(), quantity() ? QuantityNotesLength : StandardNotesLength));
  notes_ = notes;
  setUpMailAndColumns();
  // The fill-in form exists for the standard sheet alone. A quantity draw with this choice goes on
  // with a normal heading, and printCover gives it the normal cover.
  if (!quantity() && job_.AIAPrintArchitect == FillInCover) {
    setUpFillIn();
  } else {
    if (!quantity() && job_.AIAPrintArchitect == CustomizableCover) setUpCustomizable();
    heading_ = changeOrdersInPhases() ? ChangeOrderHeading : StandardHeading;
    if (changeOrdersInPhases()) {
      // The text lines take the description column of this sheet.
      ReportControl& text = report()["?JCP:TEXT"];
      text.width = 1200;
    }
  }
  setUpDistributionMarks();
  workbook_ = std::make_unique<DrawWorkbook>(kind_, job_, CLIP(CompanyName.view()), valuesOnly_);
}

// Zero figures of the lines print as 0.00, with a blank for the thousands separator.
void DrawApplicationRun::printZeros() {
  const std::string zeros = GETINI("Blenmar Korvane", "AIAPrintZeros", "0", SetUpIniFile());
  // The option is off when the setting is missing, 0 or not a number.
  if (std::atoi(zeros.c_str()) == 0) return;
  std::vector<int> lines;
  for (const char* band : {"?CONTINUATIONDETAIL", "?CONTINUATIONDETAILCO"}) {
    if (ReportControl* b = report().find(band)) lines.push_back(b->number());
  }
  for (auto& c : report().controls()) {
    // The change is limited to controls directly in the two line bands; totals and covers keep
    // their pictures. The pictures are compared as whole texts, so a line control with any other
    // picture keeps blanking its zeros.
    if (std::find(lines.begin(), lines.end(), c->parent) == lines.end()) continue;
    if (c->text == "@n-15.2b" || c->text == "@n-15.2B") c->text = "@n-15_.2";
    else if (c->text == "@n8.2~%~b") c->text = "@n8.2~%~";
    else if (c->text == "@n8~%~b") c->text = "@n8~%~";
  }
}

// Without the extra columns the standard sheet has no previous billings
// and amount due: their columns go, and the others share the width.
const DrawApplicationRun::ColumnSpans& DrawApplicationRun::columnsWithExtraColumns() const {
  return DrawApplicationRunInternal::WithExtraColumns;
}

const DrawApplicationRun::ColumnSpans& DrawApplicationRun::columnsWithoutExtraColumns() const {
  return DrawApplicationRunInternal::WithoutExtraColumns;
}

// Moves the controls of the standard bands from one set of spans to the other. Controls outside
// those bands, or nested deeper than their first level, keep their places.
void DrawApplicationRun::respaceWithoutExtraColumns() {
  using namespace DrawApplicationRunInternal;
  const ColumnSpans& with = columnsWithExtraColumns();
  const ColumnSpans& without = columnsWithoutExtraColumns();
  std::vector<int> bands;
  for (const char* band : StandardColumnBands) bands.push_back(report()[band].number());
  const int heading = report()[StandardHeading].number();
  for (auto& c : report().controls()) {
    if (std::find(bands.begin(), bands.end(), c->parent) == bands.end()) continue;
    // The heading's own block above the column heads keeps its place.
    if (c->parent == heading && c->y < ColumnHeadsTop) continue;
    // The old left edge is kept because the right edge is worked out from it after c->x has
    // changed.
    const int from = c->x;
    c->x = respaced(from, with, without);
    if (c->width) {
      // Both edges are moved and the width is their difference: a control at 1935 with width 850
      // goes to 2300 with width 1000. One at 8365 with width 815 has both edges at 10000, so its
      // width is 0.
      c->width = respaced(from + *c->width, with, without) - c->x;
      // A control squeezed to nothing belongs to a dropped column and is hidden. Lines are spared,
      // since a vertical rule has no width to begin with.
      if (*c->width <= 0 && c->type() != ControlType::Line) c->hidden = true;
    }
  }
}

// The figures alone, at the user's margins on the pre-printed form.
void DrawApplicationRun::setUpFillIn() {
  using namespace DrawApplicationRunInternal;
  // The job's Longitude field carries the two margins as text in inches, five characters for the
  // top and then five for the left. The text is filled to ten characters so that the second part
  // can be cut out of a short value.
  std::string margins(job_.Longitude.view());
  margins.resize(10, ' ');
  auto inches = [](const std::string& text) {
    const std::string t = TRIM(text);
    // A blank margin counts as half an inch; text that is not a number gives 0.
    return t.empty() ? 0.5 : std::atof(t.c_str());
  };
  const int top = static_cast<int>(inches(margins.substr(0, 5)) * 1000);
  const int left = static_cast<int>(inches(margins.substr(5, 5)) * 1000);
  heading_ = FillInHeading;
  ReportControl& form = report()[FillInHeading];
  // The heading is laid out for margins of 500, so it moves by the difference alone. Margins of
  // 0.75 at the top and blank at the left give 750 and 500: the heading goes down by 250 and not
  // sideways.
  form.x += left - 500;
  form.y += top - 500;
  ReportControl& cover = report()["?COVERFILLIN"];
  cover.x = left;
  cover.y = top;
  for (const char* band : {"?CONTINUATIONTOTALS", "?CONTINUATIONTOTALSCO"}) {
    ReportControl& total = report()[band];
    total.x = left;
    // The lines' area set below starts at top + 2625 and is 4000 high, so it ends at top + 6625.
    // The totals stand 125 under it; a change to one of these numbers has to keep them from
    // overlapping.
    total.y = top + 6750;
  }
  report().area.x = left;
  report().area.y = top + 2625;
  report().area.height = 4000;
  for (auto& c : report().controls()) {
    if (c->parent == report()["?CONTINUATIONTOTALS"].number() &&
        (c->text == "Grand Total" || UPPER(c->use()).rfind("?LOC:COMPANYNAME", 0) == 0)) {
      c->hidden = true;
    }
  }
}

// The customizable cover: the certification sections are the job's own texts.
void DrawApplicationRun::setUpCustomizable() {
  using namespace DrawApplicationRunInternal;
  // The fixed signature groups give way to the job's texts. The four text controls are then shown
  // even when the job has no note for them, and such a section stays empty.
  showGroup("?CONTRACTORSIGNATUREGROUP", false);
  showGroup("?ARCHITECTSIGNATUREGROUP", false);
  const std::string job = CLIP(job_.JobID.view());
  contractorTitle_ = jobNotes(job, "DrawCont1", 0);
  contractorText_ = jobNotes(job, "DrawCont2", 0);
  architectTitle_ = jobNotes(job, "DrawArch1", 0);
  architectText_ = jobNotes(job, "DrawArch2", 0);
  for (const char* use : {"?CONTRACTORSECTIONTITLE", "?CONTRACTORSECTIONTEXT", "?ARCHITECTSECTIONTITLE",
                          "?ARCHITECTSECTIONTEXT"}) {
    report()[use].hidden = false;
  }
}

// The empty application: no figure, name, number or date of any draw;
// the contractor's own address stays.
void DrawApplicationRun::setUpBlankForm() {
  // The blank form gets a file name of its own in the PDF folder, in place of the one for a draw.
  PDFFILENAME = CLIP(PDFPATH.view()) + "\\Blank Draw Form.pdf";
  heading_ = DrawApplicationRunInternal::StandardHeading;
  for (auto& c : report().controls()) {
    // Hides the bars again that setUpBars may have shown a moment ago.
    if (UPPER(c->use()).rfind("?READBOX", 0) == 0) c->hidden = true;
  }
  for (const char* band : {"?COVER", "?COVER2", "?COVERFILLIN"}) {
    // A layout need not hold all three covers.
    if (!report().find(band)) continue;
    const int number = report()[band].number();
    // Goes through the cover at every depth, as showGroup does. Number fields are hidden and not
    // just set to zero, because a picture may print a zero as a figure.
    std::vector<int> holders{number};
    for (std::size_t i = 0; i < holders.size(); ++i) {
      for (auto& c : report().controls()) {
        if (c->parent != holders[i]) continue;
        holders.push_back(c->number());
        const std::string use = UPPER(c->use());
        const bool figure = c->type() == ControlType::String && c->text.rfind("@n", 0) == 0;
        if (figure || use.rfind("?LOC:COMPANYNAME", 0) == 0) c->hidden = true;
      }
    }
  }
  for (auto& c : report().controls()) {
    const std::string use = UPPER(c->use());
    // The page numbers give way to fixed words with room to write the numbers in by hand.
    if (use.rfind("?COVERPAGE", 0) == 0 || use.rfind("?PAGEOFPAGES", 0) == 0) c->text = "Page    of";
  }
  // The values are emptied in place, since the layout is bound to these entries. loadFigures must
  // not run after this point on a blank form, or the draw's figures would come back.
  for (auto& [name, value] : amounts_) value = Decimal();
  for (auto& [name, value] : texts_) {
    const bool ownAddress = name == "MOD:FROMONE" || name == "MOD:FROMTWO" || name == "MOD:FROMTHREE";
    if (!ownAddress) value = "";
  }
  applicationDate_ = DATE();
  periodTo_ = DATE();
  contractDate_ = DATE();
  notes_ = "";
}

void DrawApplicationRun::setHeadingShown(bool shown) {
  report()[heading_].hidden = !shown;
}

void DrawApplicationRun::printBand(const char* band) { report().print(band); }

void DrawApplicationRun::TakeRecord() {
  // Text lines and the blank form use the JCP buffer for printing; the caller's line is copied
  // here and put back at the end.
  const JCPHASERecord keptLine = JCP;
  // All headings are off before the first band prints. The one in heading_ is turned on once the
  // cover is done.
  for (const char* heading : {DrawApplicationRunInternal::StandardHeading, DrawApplicationRunInternal::ChangeOrderHeading,
                              DrawApplicationRunInternal::FillInHeading}) {
    if (ReportControl* band = report().find(heading)) band->hidden = true;
  }
  if (blank_) {
    printBlankForm();
  } else {
    printCover();
    setHeadingShown(true);
    printLines();
  }
  JCP = keptLine;
}

// A cover prints alone on its page, without the continuation heading.
void DrawApplicationRun::printCover() {
  // Dates and number are changed both in draw_.MOD and in the bound variables: printLine calls
  // loadFigures for each line, which would otherwise bring the old values back. The contract date
  // is not part of those figures, so its bound variable is enough.
  if (valuesOnly_) {
    // The scheduled values alone: no cover, application "0" and no dates.
    draw_.MOD.APPLICATIONDATE = DATE();
    draw_.MOD.PERIODTO = DATE();
    draw_.MOD.APPNO = "0";
    applicationDate_ = DATE();
    periodTo_ = DATE();
    contractDate_ = DATE();
    texts_["MOD:APPNO"] = "0";
    return;
  }
  const char* band = nullptr;
  switch (job_.AIAPrintArchitect) {
    case StandardCover:
    case CustomizableCover:
      band = "?COVER";
      break;
    case AdviserCover:
      band = "?COVER2";
      break;
    case FillInCover:
      // Follows the same rule as setUpDraw, which prepares the fill-in form for non-quantity
      // draws.
      band = quantity() ? "?COVER" : "?COVERFILLIN";
      break;
    default:
      // Any other choice prints no cover and writes none to the workbook; the lines then begin on
      // the first page.
      return;
  }
  setHeadingShown(false);
  report()[band].hidden = false;
  printBand(band);
  // Closes the cover's page while the heading is still hidden, so that the lines begin on a page
  // of their own.
  report().endPage();
  // The fill-in cover has no counterpart in the workbook; the other covers are written there too.
  if (std::string(band) != "?COVERFILLIN") workbook_->writeCover(draw_.MOD);
}

void DrawApplicationRun::printLines() {
  // Sorting works on a copy, so the draw's queue keeps its order. Rows go by CO first and SORTID
  // second: CO 1 with SORTID 5 comes before CO 2 with SORTID 1. Rows equal in both stay as they
  // were queued.
  std::vector<DrawPhaseRow> rows = draw_.PHQ;
  std::stable_sort(rows.begin(), rows.end(), [](const DrawPhaseRow& a, const DrawPhaseRow& b) {
    return std::pair(a.CO, a.SORTID) < std::pair(b.CO, b.SORTID);
  });
  std::size_t i = 0;
  // The first row with CO 2 ends the contract lines. After the sort no contract line can follow
  // it, so one index serves both loops.
  for (; i < rows.size() && rows[i].CO != 2; ++i) {
    if (rows[i].TEXTFLAG) printTextLine(rows[i]);
    else printLine(rows[i], false);
  }
  // The contract and change-order subtotals print when there are change-order lines; otherwise the
  // grand total follows the contract lines directly.
  const bool changeOrders = i < rows.size();
  if (changeOrders) {
    printBand("?CONTRACTTOTALS");
    // The workbook moves down a row for each band, the empty one included, to stay in step with
    // the paper. Three contract lines and two change orders make eight steps before the grand
    // total: three, one for the subtotal, one for the space, two, and one for the second subtotal.
    workbook_->nextRow();
    workbook_->writeContractTotals(draw_.MOD);
    printBand("?SPACE");
    workbook_->nextRow();
    for (; i < rows.size(); ++i) printLine(rows[i], true);
    printBand("?CHANGEORDERTOTALS");
    workbook_->nextRow();
    workbook_->writeChangeOrderTotals(draw_.MOD);
  }
  printBand(changeOrdersInPhases() ? "?CONTINUATIONTOTALSCO" : "?CONTINUATIONTOTALS");
  // The quantity workbook gives the grand total a step of its own.
  if (quantity()) workbook_->nextRow();
  workbook_->writeGrandTotal(draw_.MOD);
  workbook_->writeHeadings(draw_.MOD);
}

void DrawApplicationRun::printTextLine(const DrawPhaseRow& row) {
  // The queue row does not supply the text, so the line is read again by its record number into
  // the JCP buffer. When it is gone the buffer is cleared, and an empty line prints instead of the
  // previous line's text.
  CLEAR(JCPHASE);
  JCP.RECORDID = row.RECORDID;
  if (ACCESS::JCPHASE.TryFetch(JCPHASERecord::KEYRECORDID) != Level::Benign) CLEAR(JCPHASE);
  printBand("?TEXTDETAIL");
  workbook_->nextRow();
  workbook_->writeTextLine(CLIP(JCP.TEXT.view()));
}

// One line with the figures worked out from its queue row; a change-order
// line's own figures do not stay behind for the next band.
void DrawApplicationRun::printLine(const DrawPhaseRow& row, bool changeOrder) {
  // Works the line's figures into draw_.MOD, copies them to the bound variables, and then prints
  // the band and writes the workbook row. Loading after printing would show the figures of the
  // line before.
  DrawPrintoutFigures& m = draw_.MOD;
  m.PHASENUMBER = row.PHASENUMBER;
  if (valuesOnly_) {
    // With scheduled values alone, the worked-out figures are zero whatever the row holds.
    m.BILLEDTODATE = m.COMPLETEDPERCENT = m.BALANCETOFINISH = m.RETAINAGE = Decimal();
    m.PREVIOUSBILLINGS = m.AMOUNTDUE = m.UNITSTODATE = Decimal();
  } else {
    // The last two values, the prior amount due and the retainage rate, are passed as zero; the
    // line's amount due is taken ready-made from the row below.
    DrawLineAmounts amounts{row.CONTRACTAMOUNT, row.PRIORBILLED, row.CURRENTBILLED, row.CURRENTSTOREDMATERIAL,
                            row.PRIORRETAINAGE, row.CURRENTRETAINAGE, Decimal(), 0};
    m.BILLEDTODATE = DrawBilledToDate(amounts);
    // The percent and the balance both build on BILLEDTODATE, so it has to be worked out first.
    m.COMPLETEDPERCENT = DrawPercent(m.BILLEDTODATE, row.CONTRACTAMOUNT);
    m.BALANCETOFINISH = DrawBalanceToFinish(row.CONTRACTAMOUNT, m.BILLEDTODATE);
    m.RETAINAGE = DrawRetainageToDate(amounts);
    m.PREVIOUSBILLINGS = row.PREVIOUSBILLINGS;
    m.AMOUNTDUE = row.AMOUNTDUE;
    m.UNITSTODATE = DrawUnitsToDate(row.PRIORUNITS, row.CURRENTUNITS);
  }
  loadFigures();
  loadRow(row);
  printBand(changeOrdersInPhases() ? "?CONTINUATIONDETAILCO" : "?CONTINUATIONDETAIL");
  workbook_->nextRow();
  workbook_->writeLine(m, row);
  // The reset waits until the workbook has taken the line, because writeLine reads these same
  // figures.
  if (changeOrder) m.BILLEDTODATE = m.BALANCETOFINISH = m.RETAINAGE = Decimal();
}

// The cover and one empty continuation sheet, from empty job, line and
// customer records; the caller's records are back in their buffers after.
void DrawApplicationRun::printBlankForm() {
  // The job and customer buffers are kept and put back here; the line buffer, also cleared, is
  // restored by TakeRecord.
  const JCHEADERRecord keptJob = JCH;
  const ARCUSTRecord keptCustomer = ARC;
  CLEAR(JCHEADER);
  CLEAR(JCPHASE);
  CLEAR(ARCUST);
  // An empty row clears the line's texts and amounts left in the bound variables; the loop after
  // it clears the remaining amounts.
  loadRow(DrawPhaseRow{});
  for (auto& [name, value] : amounts_) value = Decimal();
  texts_["MOD:PHASENUMBER"] = "";
  // The cover goes by the caller's AdviserCover flag and not by the job's cover choice, as a blank
  // form belongs to no job.
  const char* band = draw_.AdviserCover ? "?COVER2" : "?COVER";
  setHeadingShown(false);
  printBand(band);
  report().endPage();
  setHeadingShown(true);
  printBand("?CONTINUATIONDETAIL");
  JCH = keptJob;
  ARC = keptCustomer;
}

void DrawApplicationRun::TakeEndOfData() {
  // A blank form has no workbook to save. For a real draw, workbookFile_ left empty tells
  // TakeExport that no spreadsheet was made.
  if (workbook_) workbookFile_ = workbook_->save(CLIP(draw_.MOD.APPNO));
}

void DrawApplicationRun::TakeOutputChoice() {
  // Recipients are gathered when the user chose to mail the draw; other output skips all of this.
  if (EMAILME != 1) return;
  // A blank form belongs to no customer: it starts with no recipient.
  CollectDrawRecipients(blank_ ? 0 : job_.CustomerID);
  // The user is asked to choose when there is more than one recipient. A called window may leave
  // its own answer in GLOBALRESPONSE, so this run's value is kept and put back around the call.
  if (DrawEmailRecipients().size() > 1) {
    BYTE response = GLOBALRESPONSE;
    CallProcedure("DrawEmailSelect");
    GLOBALRESPONSE = response;
  }
  // A blank form skips setUpMailAndColumns and arrives here without a subject. For the same reason
  // its mail text is read from the user's record at this point.
  if (mailSubject_.empty()) mailSubject_ = applicationMailSubject();
  MailTo = DrawMailTarget(mailSubject_, blank_ ? userMailText() : mailText_);
}

void DrawApplicationRun::TakeExport() {
  // Tested before the file, because a blank form has no workbook and would otherwise be reported
  // as a failed spreadsheet.
  if (blank_) {
    MESSAGE("A blank draw form has no spreadsheet version.", "Create Spreadsheet", Icon::Asterisk);
    return;
  }
  if (!workbookFile_) {
    MESSAGE(CLIP(GNAME.view()) + " was unable to create the spreadsheet version of this|" +
                "draw. Please contact your Blenmar Support team for assistance.",
            "Spreadsheet Creation Failed", Icon::Asterisk);
    return;
  }
  RunFileWithShell(nullptr, workbookFile_->string());
}

}  // namespace kv
