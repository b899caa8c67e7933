// PrintFormLetter: see PrintFormLetter.h. The template is found by its
// number; each recipient's letter starts on a new page and is printed line
// by line through the rich-text printer.
//
// Values merged into the letter are escaped: a name holding "{" or "\"
// would otherwise change the RTF around it. The merged letter is never cut,
// since a cut may fall inside a group and lose the rest of the letter.
#include "contacts/PrintFormLetter.h"

#include <cctype>
#include <utility>
#include <vector>

#include "contacts/GroupSources.h"
#include "contacts/LoadFieldLists.h"
#include "contacts/MergeValues.h"
#include "frame/ApplyReportAppearance.h"
#include "frame/ReportFrame.h"
#include "frame/RichReport.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/data/RelationManager.h"
#include "platform/dictionary/APVENDOR.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/CMLETTER.h"
#include "platform/dictionary/CMMASTER.h"
#include "platform/dictionary/PREMP.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/reportengine/Report.h"
#include "platform/reportengine/RtfText.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace PrintFormLetterInternal {

// Letters merge the fields of e-mail messages and the contact's salutation.
std::vector<MergeValue> valuesOf(std::string_view sourceWord) {
  std::vector<MergeValue> values = MergeValuesOf(sourceWord);
  if (CLIP(sourceWord) == "Contacts") values.push_back({"Salutation", CLIP(CMM.Salutation.view())});
  return values;
}

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

std::string rtfToken(std::string_view name) { return "\\{" + std::string(name) + "\\}"; }

// The current user's name as letters sign it: "Pat Jones", or "Pat Q. Jones"
// with a middle initial.
std::string userDisplayName() {
  CLEAR(USERFILE);
  USR.USERID = UserID.view();
  if (ACCESS::USERFILE.TryFetch(USERFILERecord::KEYUSERID) != Level::Benign) return "";
  std::string name = CLIP(USR.FirstName.view()) + " ";
  if (!CLIP(USR.MIDDLEINITIAL.view()).empty()) name += CLIP(USR.MIDDLEINITIAL.view()) + ". ";
  name += CLIP(USR.LastName.view());
  return name.substr(0, 40);
}

// Inches (two places) in thousandths of an inch.
int thousandths(const DECIMAL<5, 2>& inches) { return static_cast<int>(inches.scaled() * 10); }

// The letter's margins on a letter-size page, in thousandths of an inch.
void setLetterPage(Report& page, const CMLETTERRecord& letter) {
  int left = thousandths(letter.LEFTMARGIN);
  int top = thousandths(letter.TOPMARGIN);
  int right = thousandths(letter.RIGHTMARGIN);
  int bottom = thousandths(letter.BOTTOMMARGIN);
  page.area = {left, top, 8500 - left - right, 11000 - top - bottom};
  page["?RICHREPORTDETAIL"].width = page.area.width;
  page["?RICHREPORT"].x = 0;
  page["?RICHREPORT"].width = page.area.width;
}

// One letter's text, line by line through the rich-text printer.
void printLetterText(Report& report, const std::string& rtf) {
  RichReport printer;
  printer.REPORT = &report;
  printer.DETAIL = report["?RICHREPORTDETAIL"].number();
  printer.CONTROL = report["?RICHREPORT"].number();
  printer.LoadRichEdit();
  printer.Init();
  printer.SetRtf(rtf, 2);
  printer.PrintRtf(1);
  printer.Kill();
}

class LetterReport : public ReportFrame {
public:
  LetterReport(LONG letterID, std::string contactID, std::string sourceWord)
      : ReportFrame("PrintFormLetter", "zunar$zunarcma", 346), letterID_(letterID),
        contactID_(std::move(contactID)), sourceWord_(std::move(sourceWord)) {
    Primary = &CMLETTER;
    Order = &CMLETTERRecord::KEYLETTERID;
    Filter = "CML:LETTERID=" + std::to_string(letterID_);
    PdfName = "Letter.pdf";
    MailCaption = "Email Letter (pdf)";
    Names.bindVariable("RICHREPORT", line_);
    Names.bindVariable("STRING1", blank_);
    for (RELATIONMANAGER* file : {&RELATE::CMMASTER, &RELATE::PREMP, &RELATE::APVENDOR, &RELATE::ARCUST,
                                  &RELATE::USERFILE}) {
      AddFile(*file);
    }
  }

protected:
  void OpenReport() override {
    ReportFrame::OpenReport();
    ApplyReportAppearance(report());
  }

  void TakeRecord() override {
    std::string text(CML.TEXT.view());
    std::string converted = LineBreaksAsParagraphs(text);
    // The stored template takes the converted breaks too; a failed write
    // leaves it as it was, and the letter prints converted all the same.
    if (converted != text) {
      CML.TEXT = converted;
      ACCESS::CMLETTER.TryUpdate();
    }
    setLetterPage(report(), CML);
    userName_ = userDisplayName();
    today_ = TODAY();
    if (!CLIP(contactID_).empty()) printOneContact(converted);
    else printGroup(converted);
  }

private:
  void printOneContact(const std::string& text) {
    CLEAR(CMMASTER);
    CMM.RecordID = static_cast<ULONG>(std::stoul("0" + TRIM(contactID_)));
    if (ACCESS::CMMASTER.TryFetch(CMMASTERRecord::KEYRECORDID) == Level::Benign) printLetter(text, "Contacts");
  }

  void printGroup(const std::string& text) {
    const GroupSource* source = nullptr;
    for (const char* label : {"CMMaster", "PREmp", "ARCust", "APVendor"}) {
      if (GroupSourceWord(label) == CLIP(sourceWord_)) source = FindGroupSource(label);
    }
    if (!source) return;
    for (long row = 1; row <= GLOGroupQue.Records(); ++row) {
      GLOGroupQue.Get(row);
      if (!FetchSourceRecord(*source, static_cast<ULONG>(GLOGroupQue.RecordID))) continue;
      printLetter(text, sourceWord_);
    }
  }

  void printLetter(const std::string& text, std::string_view sourceWord) {
    if (printed_ > 0) report().print("?PAGEBREAK");
    ++printed_;
    printLetterText(report(), MergeLetterFields(text, sourceWord, today_, userName_));
  }

  LONG letterID_;
  std::string contactID_;
  std::string sourceWord_;
  std::string userName_;
  LONG today_ = 0;
  int printed_ = 0;
  STRING<255> line_;
  STRING<1> blank_;
};

// The letter as the editor holds it, its merge fields unmerged: a run of
// one record, over no file.
class StandingLetterReport : public ReportFrame {
public:
  explicit StandingLetterReport(const CMLETTERRecord& letter)
      : ReportFrame("PrintFormLetter", "zunar$zunarcma", 346), letter_(letter) {
    PdfName = "Letter.pdf";
    MailCaption = "Email Letter (pdf)";
    Names.bindVariable("RICHREPORT", line_);
    Names.bindVariable("STRING1", blank_);
  }

protected:
  void OpenReport() override {
    ReportFrame::OpenReport();
    ApplyReportAppearance(report());
  }
  int ReadNext() override { return std::exchange(read_, true) ? ErrorCode::RecordNotAvailable : ErrorCode::NoError; }
  void TakeRecord() override {
    setLetterPage(report(), letter_);
    printLetterText(report(), LineBreaksAsParagraphs(CLIP(letter_.TEXT.view())));
  }

private:
  CMLETTERRecord letter_;
  bool read_ = false;
  STRING<255> line_;
  STRING<1> blank_;
};

}  // namespace PrintFormLetterInternal

std::string MergeLetterFields(std::string_view text, std::string_view sourceWord, LONG today,
                              std::string_view userName) {
  namespace in = PrintFormLetterInternal;
  std::string merged(text);
  merged = in::replaceAll(std::move(merged), in::rtfToken("Date"), " " + EscapeRtfText(MergeDateText(today)));
  merged = in::replaceAll(std::move(merged), in::rtfToken("User Name"), EscapeRtfText(CLIP(userName)));
  for (const MergeValue& value : in::valuesOf(sourceWord)) {
    merged = in::replaceAll(std::move(merged), in::rtfToken(value.token), EscapeRtfText(value.value));
  }
  return merged;
}

std::string LineBreaksAsParagraphs(std::string_view text) {
  std::string converted(text);
  for (std::size_t at = converted.find("\\line"); at != std::string::npos; at = converted.find("\\line", at)) {
    std::size_t end = at + 5;
    // "\linex" is another control word; a blank after the word belongs to it.
    if (end < converted.size() && std::isalpha(static_cast<unsigned char>(converted[end]))) {
      at = end;
      continue;
    }
    if (end < converted.size() && converted[end] == ' ') ++end;
    converted.replace(at, end - at, "\\par\r\n");
    at += 6;
  }
  return converted;
}

int PrintLetterAsItStands(const CMLETTERRecord& letter) {
  PrintFormLetterInternal::StandingLetterReport report(letter);
  return report.Run();
}

void PrintFormLetter() {
  using namespace PrintFormLetterInternal;
  LONG letterID = static_cast<LONG>(Decimal(DECIMALVARIABLE).toInt64());
  LetterReport report(letterID, std::string(REPORTFILTER.view()), CLIP(ContactModule::SourceFile.view()));
  report.Run();
}

KV_EXPORTED_PROCEDURE(PrintFormLetter);

}  // namespace kv
