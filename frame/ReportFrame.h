// The road every report of the library runs: prompt texts, a progress
// window driven by its timer over the report's primary file, pages printed
// into page files, then preview or direct printing, the PDF, the mail and
// the export, and the clean-up.
//
// A report procedure makes a ReportFrame (or a class derived from it), sets
// what is its own, and runs it:
//
//   ReportFrame frame("PrintARCustList", "zunar$zunarrpt", 645);  // P645$REPORT
//   frame.Primary = &ARCUST;
//   frame.PdfName = "Customer List.pdf";
//   frame.Names.bindVariable("LOC:Total", total);
//   frame.Run();                                    // GLOBALRESPONSE is set
//
// Derived frames override the virtual operations: TakeRecord prints the
// bands of one record, ValidateRecord leaves records out, OpenReport sets the
// report up when the first record is found, TakeEndOfData prints what
// follows the last record, Start ends a report before it begins.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/LoadReportDisplayStrings.h"
#include "platform/data/OpenedFor.h"
#include "platform/expression/Bindings.h"
#include "platform/expression/Expression.h"
#include "platform/reportengine/PreviewerKit.h"
#include "platform/runtime/FixedString.h"
#include "platform/runtime/Types.h"

namespace kv {

class File;
struct Key;
class RELATIONMANAGER;
class Report;
class Window;

// The report frame's switches: the PDF request (set by the previewer's
// "Generate PDF File" button or a run that must mail its output) and the
// view-after-writing switch. They keep their values from run to run on a
// thread, so that one run of a print chain can ask for the next one's PDF.
extern thread_local BYTE ReportPdfRequest;
extern thread_local BYTE ReportViewPdf;
// 1: the run shows and prints nothing; its pages go only to the PDF, which
// is written without asking, under the name the report gave.
extern thread_local BYTE UNIVERSALREPORT;

enum class PreviewChoice {
  FollowSetting,  // GLO:PRINTPREVIEW decides
  Always,
  Never,
  Ask,            // the preview question; Cancel ends the report
};

// Who a report mails its PDF to, when not the mail globals (MM).
struct ReportMailTarget {
  std::string address;
  std::string name;
  std::string subject;
  std::string text;
  // Further recipients of the same message, after the first above.
  std::vector<MailRecipient> others = {};
  // true: each recipient gets a message of its own rather than all one.
  bool separateMessages = false;
};

// Hands the PDF to the previewer kit's mailer as the target says: one
// message to every recipient, or one to each when it asks for separate
// messages. Answers the error of each message that could not be handed
// over; a failed one does not keep the others back.
std::vector<std::string> MailPdfTo(int mode, const std::string& pdfFile, const ReportMailTarget& target);

// The "Nothing to Print..." text for a run that selected `records` records
// and printed none of them.
std::string NothingToPrintText(long long records);

class ReportFrame {
public:
  ReportFrame(std::string procedure, std::string module, int number);
  virtual ~ReportFrame();
  ReportFrame(const ReportFrame&) = delete;
  ReportFrame& operator=(const ReportFrame&) = delete;

  // ---- what the report sets before Run ----
  std::string Procedure;         // "PrintARCustList": the error manager's name, the print job's
  std::string Module;            // "zunar$zunarrpt"
  int Number = 0;                // P<Number>$REPORT and P<Number>$PROGRESSWINDOW
  File* Primary = nullptr;       // the file whose records drive the run
  const Key* Order = nullptr;    // read in this key's order (record order when none)
  std::string Filter;            // the view's filter, in the expression language
  PreviewChoice Preview = PreviewChoice::FollowSetting;
  int RecordsPerTick = 25;
  bool CountRecords = false;     // the progress counts records instead of bytes
  std::string PdfName = "Report.pdf";   // the default PDF: PDFPATH, "\", this
  std::string PdfCaption = "Generate PDF File";  // the previewer's PDF button
  bool OffersExport = false;     // the previewer's export button and the export at the end
  std::string ExportCaption = "Export This Report";
  std::string ExportIcon = "export.ico";
  std::string MailCaption = "Email Report (pdf)";  // the previewer's mail button
  bool NumbersPages = false;     // "?CP?" and "?PP?" replaced before the pages are shown or printed
  // A run whose customers are mailed one by one (statements): its PDF is
  // written under its own name without asking (a name in use elsewhere
  // gives way to a free one), and never mailed whole.
  bool MailsPerCustomer = false;
  std::optional<ReportMailTarget> MailTo;
  // false: the e-mail choice writes the PDF but mails nothing and clears
  // EMAILME (a run of many invoices, which others mail invoice by invoice).
  bool MailsWholePdf = true;
  std::vector<std::string> ParameterLines;  // the report's parameters, for the export
  bool KeepsPagesUnshown = false;  // a run that fills an on-screen view: pages neither previewed nor printed
  Bindings Names;                // the report's own variables, for its controls
  Bindings* View = nullptr;      // names the filter sees besides the primary file's fields

  // Adds a file the run opens through its relation manager and closes at
  // the end (the primary file's is added by Run).
  void AddFile(RELATIONMANAGER& file) { files_.push_back(&file); }

  // The whole road; answers the response (1 printed or previewed, 2 not),
  // which it also leaves in GLOBALRESPONSE.
  int Run();

  // ---- the run's state, for the operations ----
  Report& report() { return *report_; }
  Window& progressWindow() { return *progress_; }
  // Shows `done` of `of` as the progress window's percentage, for a
  // report that measures its progress by something other than records.
  void ShowPercentDone(long long done, long long of);
  bool previewing() const { return previewing_; }
  int response() const { return response_; }
  const ReportDisplayStrings& prompts() const { return prompts_; }

protected:
  // The report's own start check; false ends the report at once (response 2).
  virtual bool Start() { return true; }
  // Sets the primary file up for reading and compiles the filter: 0, or an
  // error code (the run then goes on without its filter).
  virtual int OpenView();
  // Reads the next record of the view: 0 a record, 33 the end, or the error.
  virtual int ReadNext();
  // Whether the record just read belongs to the report (the filter's test).
  virtual bool ValidateRecord();
  // When the first record is found: the report opens.
  virtual void OpenReport();
  // Prints one record: by default, the report's first detail band.
  virtual void TakeRecord();
  // After the last record of a run that was not cancelled, before the last
  // page ends: grand totals and closing bands.
  virtual void TakeEndOfData() {}
  // When the run produced no page: true when the report told the user
  // itself; false leaves the frame's own message.
  virtual bool TellNothingToPrint() { return false; }
  // After the preview or the print, before the PDF is chosen: the user's
  // choices (EMAILME, ReportPdfRequest) stand in their globals.
  virtual void TakeOutputChoice() {}
  // The user's export choice, after the run: by default the report's lines
  // with its parameters go to REPORTEXPORT.
  virtual void TakeExport();
  // After the frame numbered the pages ("?CP?", "?PP?"): placeholders of
  // the report's own, for a report whose pages are not numbered in the
  // order they print. False with a message when a page could not be rewritten.
  virtual bool NumberOwnPages(const std::vector<std::string>& pages, std::string& error) {
    (void)pages;
    (void)error;
    return true;
  }

private:
  bool decidePreview();
  // False when a file could not be opened (the open told it): the report
  // then prints nothing.
  bool openFiles();
  void closeFiles();
  void runProgress();
  void onOpen();
  void onTimer();
  void onCancel();
  bool readAccepted();
  void showProgress();
  void closeProgress();
  void output();
  void numberPages();
  void preview();
  void printDirectly();
  void nothingToPrint();
  void choosePdf();
  void freePdfName();
  bool writePdf();
  void mailPdf();
  void exportLines();
  void cleanUp();
  std::string pdfFileName() const;

  ReportDisplayStrings prompts_;
  std::unique_ptr<Report> report_;
  std::unique_ptr<Window> progress_;
  std::vector<RELATIONMANAGER*> files_;
  std::vector<std::string> pages_;
  std::optional<Expression> filter_;
  bool previewing_ = false;
  bool reportOpened_ = false;
  bool partialPreview_ = false;
  bool cancelled_ = false;
  bool closing_ = false;
  bool printFailed_ = false;
  bool pdfNamedByUser_ = false;  // the PDF's name was chosen in the file dialog
  std::optional<OpenedFor> openedFiles_;
  int response_ = 2;
  int perTick_ = 25;
  long long read_ = 0;
  long long total_ = 0;
  int percent_ = -1;
  LONG pctDone_ = 0;
  STRING<60> pctText_;
  STRING<60> userText_;
};

}  // namespace kv
