/*
 * Runs a report from its first question to its last file. Run() opens the files and drives a
 * progress window whose timer reads and prints records in small batches; then output() previews or
 * prints the pages, choosePdf() settles whether a PDF is wanted, and writing, mailing and
 * exporting follow. The steps speak to each other through response_, cancelled_, printFailed_ and
 * pages_, and through the global flags ReportPdfRequest and EMAILME, so their order matters. The
 * page files stay on disk until cleanUp(), because preview, printer and PDF writer work from the
 * same files.
 */
#include "frame/ReportFrame.h"

#include <algorithm>
#include <filesystem>

#include "frame/FileErrorWarning.h"
#include "frame/MakeTempPageFileName.h"
#include "frame/PdfReportWriter.h"
#include "frame/ZunarLibrary.h"
#include "platform/data/ErrorClass.h"
#include "platform/data/File.h"
#include "platform/data/FileStatements.h"
#include "platform/data/OpenedFor.h"
#include "platform/data/RelationManager.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/reportengine/PreviewerKit.h"
#include "platform/reportengine/PrintSpooler.h"
#include "platform/reportengine/ReportMailer.h"
#include "platform/reportengine/Report.h"
#include "platform/reportengine/ReportFiles.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/PathMap.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/kits/ZunMisc.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/UiSession.h"
#include "platform/ui/Window.h"

namespace kv {

// These are separate for each thread, so a report running on one thread does not see the choices
// made on another.
thread_local BYTE ReportPdfRequest = 0;
thread_local BYTE ReportViewPdf = 0;
thread_local BYTE UNIVERSALREPORT = 0;

namespace {

constexpr std::string_view FrameModule = "zunar$reportframe";
constexpr std::string_view FrameProgressWindow = "P0$PROGRESSWINDOW";
constexpr std::size_t ParameterLineLength = 100;
constexpr int MailMode = 2;
constexpr int NamesTried = 20;

// Report 3 of a module looks for "P3$PROGRESSWINDOW" there and falls back on the frame's own
// window when the module has none.
std::unique_ptr<Window> progressWindowOf(const std::string& module, int number) {
  std::string label = "P" + std::to_string(number) + "$PROGRESSWINDOW";
  if (LayoutLibrary::instance().find(module, label)) return std::make_unique<Window>(module, label);
  return std::make_unique<Window>(FrameModule, FrameProgressWindow);
}

std::string nothingToPrintText(long long records) {
  if (records == 0) return "The primary file has no records!";
  if (records == 1) return "Your Limits have excluded the one record!";
  if (records == 2) return "Your Limits have excluded both records!";
  return "Your Limits have excluded all " + std::to_string(records) + " records!";
}

// The user's mail text that reports put into mailed PDFs.
std::string userMailText() {
  // Without the file or the user's record the text is empty, and the mail can still go out.
  OpenedFor users(RELATE::USERFILE);
  if (!users.opened()) return {};
  USR.USERID = UserID;
  return ACCESS::USERFILE.TryFetch(USR.KEYUSERID) == Level::Benign ? CLIP(USR.EMAILMESSAGE) : std::string();
}

std::string recipientsText(const std::vector<MailRecipient>& recipients) {
  std::string text;
  for (const MailRecipient& r : recipients) {
    // A recipient without a name is shown by address alone; the others read "Name <address>",
    // parted by commas.
    std::string one = TRIM(r.name).empty() ? TRIM(r.address) : TRIM(r.name) + " <" + TRIM(r.address) + ">";
    text += (text.empty() ? "" : ", ") + one;
  }
  return text;
}

// The recipients and the subject before anything is sent; Cancel sends
// nothing (the PDF stays written).
bool mailConfirmed(const std::vector<MailRecipient>& recipients, const std::string& subject,
                   const std::string& pdfFile) {
  std::string attached = std::filesystem::path(LocalFileName(TRIM(pdfFile))).filename().string();
  std::string text = "To: " + recipientsText(recipients) + "|Subject: " + TRIM(subject) + "|Attached: " + attached +
                     "||Send this e-mail now?";
  return MESSAGE(text, "Email Report", Icon::Question, std::string_view("&Send|&Cancel"), 1) == 1;
}

// Where each message went: through the user's mail server, or into the
// outbox folder for the mail program.
void tellWhereMailWent(const std::vector<std::pair<std::vector<MailRecipient>, MailDelivery>>& delivered) {
  // Stays empty when no message was delivered, and then nothing is shown.
  std::string text;
  for (const auto& [to, delivery] : delivered) {
    if (!text.empty()) text += "||";
    if (delivery.route == MailDelivery::Route::Server) {
      text += "E-mailed to " + recipientsText(to) + "|through your mail server " + delivery.where + ".";
    } else if (delivery.route == MailDelivery::Route::Outbox) {
      text += "The e-mail to " + recipientsText(to) + " was written to the outbox folder|" + delivery.where +
              "|for your mail program to send.";
    } else {
      text += "The e-mail to " + recipientsText(to) + " was handed to your mail program.";
    }
  }
  if (!text.empty()) MESSAGE(text, "Email Report", Icon::Asterisk);
}

void removeFilesOf(const std::vector<std::string>& files) {
  // The error is taken and ignored, so a page file that is already gone or cannot be deleted does
  // not end the run with an exception.
  std::error_code error;
  for (const std::string& f : files) std::filesystem::remove(f, error);
}

// Tests the name by deleting: when this answers true for an existing file, that file is gone.
bool removable(const std::string& file) {
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return true;
  return std::filesystem::remove(file, error);
}

}  // namespace

std::string NothingToPrintText(long long records) { return nothingToPrintText(records); }

ReportFrame::ReportFrame(std::string procedure, std::string module, int number)
    : Procedure(std::move(procedure)), Module(std::move(module)), Number(number) {}

ReportFrame::~ReportFrame() = default;

std::string ReportFrame::pdfFileName() const { return CLIP(PDFPATH) + "\\" + PdfName; }

// ---- the road ----

int ReportFrame::Run() {
  CurrentErrors().SETPROCEDURENAME(Procedure);
  LoadReportDisplayStrings();
  prompts_ = CurrentReportDisplayStrings();
  std::filesystem::path folder = std::filesystem::current_path();
  // Stands for "not done", so a run that Start() refuses, the user calls off or the files stop
  // ends with 2 without further steps.
  response_ = 2;
  report_ = std::make_unique<Report>(Module, "P" + std::to_string(Number) + "$REPORT");
  // Pages that are never shown nor printed need not be drawn.
  report_->drawsPages = !KeepsPagesUnshown;
  if (Start()) {
    SavedPrinterSettings savedPrinter;
    PrinterSettings printer = CurrentPrinterSettings();
    // OpenReport() takes its number of copies from these settings, so the run begins with one copy
    // whatever was set before.
    printer.copies = 1;
    SetPrinterSettings(printer);
    // The preview question comes first, so calling the report off there opens no file.
    if (decidePreview() && openFiles()) {
      GLOBALREQUEST = 0;
      GLOBALRESPONSE = 0;
      PUSHBIND();
      // Lets the filter name the primary file's fields; the PUSHBIND and POPBIND around the run
      // keep these names from outlasting it.
      if (Primary) ThreadBindings().bindFields(Primary->prefix(), Primary->namedFields());
      // A run that must become a PDF keeps its pages under names of its own.
      if (ReportPdfRequest) report_->setPageFileNamer(MakeTempPageFileName);
      runProgress();
      if (Primary) SEND(*Primary, "QUICKSCAN=off");
      output();
      choosePdf();
      if (MailsPerCustomer) freePdfName();
      // Without pages or without a request writePdf() is not called, and the mail below, which
      // needs the file, is skipped too.
      bool written = !pages_.empty() && ReportPdfRequest && writePdf();
      // A run whose pages were shown, printed or written counts as done,
      // whatever the previewer answered; one that printed nothing, was
      // cancelled, or whose pages reached neither printer nor PDF does not.
      if (!pages_.empty() && (!cancelled_ || partialPreview_) && (!printFailed_ || written)) response_ = 1;
      if (written && EMAILME == 1) mailPdf();
      report_->close();
      closeFiles();
      POPBIND();
    }
  }
  // The caller gets 1 for done and 2 for not done; an answer of 0 from the previewer counts as 2.
  GLOBALRESPONSE = static_cast<BYTE>(response_ == 0 ? 2 : response_);
  CurrentErrors().SETPROCEDURENAME();
  std::error_code error;
  // Puts the working folder back if the run left another one current, using the forms that report
  // an error instead of throwing.
  if (std::filesystem::current_path(error) != folder) std::filesystem::current_path(folder, error);
  if (OffersExport && EXPORTME == 1) TakeExport();
  cleanUp();
  return GLOBALRESPONSE;
}

bool ReportFrame::decidePreview() {
  if (UNIVERSALREPORT == 1) {
    previewing_ = false;
    return true;
  }
  switch (Preview) {
    case PreviewChoice::FollowSetting: previewing_ = GLO.PRINTPREVIEW != 0; return true;
    case PreviewChoice::Always: previewing_ = true; return true;
    case PreviewChoice::Never: previewing_ = false; return true;
    case PreviewChoice::Ask: break;
  }
  int answer = MESSAGE(prompts_.AskPrvwDialogText, prompts_.AskPrvwDialogTitle, Icon::Question,
                       std::string_view(prompts_.ButtonYesNoCancel), 1);
  // Yes (1) previews and No (2) prints directly; Cancel, or another answer, makes this false and
  // the run ends before a file is opened.
  previewing_ = answer == 1;
  return answer == 1 || answer == 2;
}

bool ReportFrame::openFiles() {
  // The primary file goes to the front, ahead of the files the report named itself.
  if (Primary) files_.insert(files_.begin(), &Primary->relate());
  openedFiles_.emplace(files_);
  if (openedFiles_->opened()) return true;
  openedFiles_.reset();
  return false;
}

void ReportFrame::closeFiles() { openedFiles_.reset(); }

// ---- the progress window ----

void ReportFrame::runProgress() {
  // At least 1, since a batch of 0 would print nothing on each tick and the window would never
  // close by itself.
  perTick_ = std::max(RecordsPerTick, 1);
  // Counts the whole file, not the records the filter will take; without a primary file it is 0
  // and the progress shows 100.
  total_ = Primary ? RECORDS(*Primary) : 0;
  progress_ = progressWindowOf(Module, Number);
  progress_->title = previewing_ ? prompts_.ProgWinTitlePrvw : prompts_.ProgWinTitlePrnt;
  progress_->timer = std::max(progress_->timer, 1);
  userText_ = prompts_.ProgWinUsrText;
  // The window shows these members by name, so the progress methods just assign them and display
  // the window again.
  Bindings names;
  names.bindVariable("LOC:PctDone", pctDone_);
  names.bindVariable("LOC:PctText", pctText_);
  names.bindVariable("LOC:UserString", userText_);
  progress_->open(&names);
  progress_->alert(KeyCode::Esc);
  // Run() turns this off again once the loop has ended.
  if (Primary) SEND(*Primary, "QUICKSCAN=on");
  while (progress_->accept()) {
    switch (progress_->event()) {
      case Event::OpenWindow: onOpen(); break;
      case Event::Timer: onTimer(); break;
      case Event::AlertKey:
        if (progress_->keyCode() == KeyCode::Esc) onCancel();
        break;
      case Event::Accepted:
        // A press of any button on the progress window counts as Cancel, whatever its name.
        if (Control* c = progress_->find(progress_->field()); c && c->type() == ControlType::Button) onCancel();
        break;
      case Event::CloseWindow:
        // The close box asks as Cancel does; the frame's own closing ends the loop.
        if (!closing_) {
          // Keeps the window open while the question is asked. A confirmed cancel posts a second
          // CloseWindow with closing_ set, and that one gets through.
          progress_->cycle();
          onCancel();
        }
        break;
      default: break;
    }
  }
}

void ReportFrame::closeProgress() {
  if (closing_) return;
  // Set before the post, so that the loop lets this CloseWindow pass and later timer ticks do no
  // more work.
  closing_ = true;
  progress_->post(Event::CloseWindow);
}

void ReportFrame::showProgress() {
  // 50 of 200 records give 25. The cap holds when more records are read than were counted, and a
  // total of 0 gives 100 rather than a division by zero.
  long long percent = total_ > 0 ? std::min<long long>(read_ * 100 / total_, 100) : 100;
  if (CountRecords) {
    pctText_ = std::to_string(read_) + "  " + prompts_.ProgWinRecText;
  } else {
    pctText_ = FORMAT(static_cast<int>(percent), "@n3") + prompts_.ProgWinPctText;
  }
  pctDone_ = static_cast<LONG>(percent);
  // Redrawn when the percentage changes, to spare a redraw per record; a shown count changes with
  // each record and so is redrawn each time.
  if (percent != percent_ || CountRecords) progress_->display();
  percent_ = static_cast<int>(percent);
}

// For a report that measures its own work: the share comes from the two arguments, not from read_
// and total_.
void ReportFrame::ShowPercentDone(long long done, long long of) {
  long long percent = of > 0 ? std::min<long long>(done * 100 / of, 100) : 100;
  pctText_ = FORMAT(static_cast<int>(percent), "@n3") + prompts_.ProgWinPctText;
  pctDone_ = static_cast<LONG>(percent);
  if (percent != percent_) progress_->display();
  percent_ = static_cast<int>(percent);
}

int ReportFrame::OpenView() {
  if (!Primary) return ErrorCode::NoError;
  // Starts at the top of the key order when one is given, else of the file's own order; ReadNext()
  // goes on from there.
  if (Order) SET(*Order);
  else SET(*Primary);
  if (ERRORCODE() != ErrorCode::NoError) return ERRORCODE();
  // Dropped before the check below, so that an empty Filter leaves no earlier expression in force
  // and lets each record through.
  filter_.reset();
  if (TRIM(Filter).empty()) return ErrorCode::NoError;
  try {
    filter_ = Expression::compile(Filter);
  } catch (const ExpressionError& e) {
    // The code goes back to onOpen(), which warns the user and goes on without a filter.
    return e.code();
  }
  return ErrorCode::NoError;
}

int ReportFrame::ReadNext() {
  // With no primary file the end is reported at once, which readAccepted() takes as the normal end
  // of the data.
  if (!Primary) return ErrorCode::RecordNotAvailable;
  NEXT(*Primary);
  return ERRORCODE();
}

bool ReportFrame::ValidateRecord() {
  if (!filter_) return true;
  try {
    // A report with a view of its own has its filter evaluated against that view's names, the
    // others against the thread's.
    return filter_->test(View ? *View : ThreadBindings());
  } catch (const ExpressionError&) {
    // A filter that cannot be evaluated limits nothing, as one that cannot be set up.
    filter_.reset();
    return true;
  }
}

// Reads until a record the report takes; false at the end or on an error.
bool ReportFrame::readAccepted() {
  while (true) {
    int error = ReadNext();
    // This is the normal end and needs no message. Another error is told first and then ends the
    // reading the same way, so the pages made so far still come out.
    if (error == ErrorCode::RecordNotAvailable) return false;
    if (error != ErrorCode::NoError) {
      FileErrorWarningText(35, Primary ? NAME(*Primary) : Procedure);
      return false;
    }
    // Records the filter turns away count as well, because the total they are measured against
    // includes them.
    ++read_;
    showProgress();
    if (ValidateRecord()) return true;
  }
}

void ReportFrame::OpenReport() {
  report_->open(&Names);
  report_->copies = std::max(CurrentPrinterSettings().copies, 1);
  // A proposal only: the user's choice in the file dialog or freePdfName() may replace it before
  // the PDF is written.
  PDFFILENAME = pdfFileName();
  EMAILME = 0;
  // Whatever the caller had asked for was already used by Run() to choose the page names; from
  // here on the flag records what is chosen during this run.
  ReportPdfRequest = 0;
  if (TRIM(report_->title).empty()) report_->title = Procedure;
}

void ReportFrame::TakeRecord() {
  // By default a record prints the first detail band of the layout and no other.
  for (auto& c : report_->controls()) {
    if (c->type() == ControlType::Detail) {
      report_->print(c->number());
      return;
    }
  }
}

void ReportFrame::onOpen() {
  showProgress();
  if (int error = OpenView(); error != ErrorCode::NoError) {
    FileErrorWarningPlain(36);
    filter_.reset();
  }
  // The first record is read before the report is opened, so a run that finds none has no report
  // to finish, and output() tells the user that there was nothing to print.
  if (!readAccepted()) {
    closeProgress();
    return;
  }
  OpenReport();
  reportOpened_ = true;
}

void ReportFrame::onTimer() {
  // Ignores ticks that arrive before the report is open or after the window was told to close.
  if (closing_ || !reportOpened_) return;
  // A record is already in the buffer when a tick starts, so printing comes before reading. With 3
  // per tick and 4 records, the first tick prints three and reads the fourth; the second prints
  // that one, finds the end and marks the run done.
  for (int i = 0; i < perTick_ && !closing_; ++i) {
    TakeRecord();
    if (!readAccepted()) {
      response_ = 1;
      closeProgress();
    }
  }
}

void ReportFrame::onCancel() {
  if (closing_) return;
  // The second button, No, is the default, so a stray Enter does not stop the report.
  int sure = MESSAGE(prompts_.CancelAreYouSureText, prompts_.CancelAreYouSureTitle, Icon::Question,
                     std::string_view(prompts_.ButtonYesNo), 2);
  if (sure != 1) return;
  // If the user then chooses Ignore below, the run goes on with one record per tick.
  perTick_ = 1;
  // A page that is begun but not finished counts, so even a run stopped on its first page can be
  // shown in part.
  bool pagesMade = report_->pageStarted() || !report_->pageFiles().empty();
  if (previewing_ && pagesMade) {
    int partial = MESSAGE(prompts_.CancelPrvwPartialText, prompts_.CancelPrvwPartialTitle, Icon::Question,
                          std::string_view(prompts_.ButtonYesNoIgnore), 2);
    if (partial == 3) return;
    cancelled_ = true;
    // Yes keeps the pages made so far and lets output() show them; No ends the run as not done,
    // and output() deletes them.
    partialPreview_ = partial == 1;
    response_ = partialPreview_ ? 1 : 2;
  } else {
    cancelled_ = true;
    response_ = 2;
  }
  closeProgress();
}

// ---- output ----

void ReportFrame::numberPages() {
  if (!NumbersPages || pages_.empty()) return;
  std::string error;
  // The second step is not tried when the first fails, so one message tells whichever of them went
  // wrong.
  if (!ASSGNPGOFPG(pages_, error) || !NumberOwnPages(pages_, error)) MESSAGE(error, Procedure, Icon::Exclamation);
}

void ReportFrame::output() {
  bool showable = !cancelled_ || partialPreview_;
  if (reportOpened_ && showable) {
    // A run stopped early skips this step. It comes before finish(), while the report can still
    // take more print.
    if (!cancelled_) TakeEndOfData();
    report_->finish();
    pages_ = report_->takePageFiles();
    for (const std::string& fault : report_->faults()) MESSAGE(fault, Procedure, Icon::Exclamation);
    CurrentUi().notify(TraceRecord("report")
                           .add("label", report_->layout().label)
                           .add("pages", static_cast<long long>(pages_.size())));
    numberPages();
  } else if (reportOpened_) {
    // A cancelled run keeps nothing to show, but its page files go too.
    report_->finish();
    removeFilesOf(report_->takePageFiles());
  }
  // Such a run is neither previewed nor printed and gives no message when it is empty; it goes
  // straight to the PDF.
  if (UNIVERSALREPORT == 1) {
    ReportPdfRequest = 1;
    return;
  }
  // A run for an on-screen view draws no pages: having made its report is
  // all it has to show.
  if (KeepsPagesUnshown && reportOpened_ && showable) return;
  if (!pages_.empty() && showable) {
    if (previewing_) preview();
    else printDirectly();
  } else if (showable) {
    // Reading to the end is no print: the caller learns nothing was done.
    response_ = 2;
    nothingToPrint();
  }
}

void ReportFrame::preview() {
  PreviewCall call;
  call.procedure = Procedure;
  call.pages = pages_;
  // A stored zoom of 2 is an old setting that means the whole width: 100.
  call.zoom = GLO.PREVIEWZOOM > 2 ? static_cast<int>(GLO.PREVIEWZOOM) : 100;
  call.report = report_.get();
  call.flags = GLO.PREVIEWZOOM == 1 ? 16 : 8;
  call.copies = report_->copies;
  // Each button carries the address of the flag that choosePdf() or Run() looks at afterwards,
  // which is how a choice made in the preview reaches them.
  call.buttons.push_back({PreviewAnswer::Pdf, PdfCaption, "pdf.ico", &ReportPdfRequest});
  call.buttons.push_back({PreviewAnswer::Email, MailCaption, "eml.ico", &EMAILME});
  if (OffersExport) call.buttons.push_back({PreviewAnswer::Export, ExportCaption, ExportIcon, &EXPORTME});
  response_ = PRINTPREVIEW(call);
  // Pages are sent to the printer after an answer of 1 only; otherwise they stay on disk, and a
  // PDF asked for in the preview can still be made from them.
  if (response_ != 1) return;
  std::string error;
  if (!HANDLECOPIES(pages_, call.copies, Procedure, error)) MESSAGE(error, prompts_.PrinterDlgTitle, Icon::Exclamation);
}

void ReportFrame::printDirectly() {
  std::string error;
  if (!HANDLECOPIES(pages_, report_->copies, Procedure, error)) {
    MESSAGE(error + "|" + prompts_.NoDfltPrtrText, prompts_.NoDfltPrtrTitle, Icon::Exclamation);
    // Makes choosePdf() ask before it writes a PDF, and makes Run() count the report as done only
    // if that PDF gets written.
    printFailed_ = true;
    response_ = 2;
  }
}

void ReportFrame::nothingToPrint() {
  // The report may give its own message; answering true here replaces both of the standard ones.
  if (TellNothingToPrint()) return;
  if (previewing_) {
    long long records = Primary ? RECORDS(*Primary) : 0;
    MESSAGE(nothingToPrintText(records), "Nothing to Print...", Icon::Exclamation, std::string_view(prompts_.ButtonOk));
  } else {
    MESSAGE(prompts_.NothingToPrntText, prompts_.NothingToPrntTitle, Icon::Exclamation,
            std::string_view(prompts_.ButtonOk));
  }
}

void ReportFrame::choosePdf() {
  ReportViewPdf = 0;
  // The report's own choice comes before the tests below, so the flags it sets are taken into
  // account by them.
  if (!pages_.empty()) TakeOutputChoice();
  if (UNIVERSALREPORT == 1) return;
  if (MailsPerCustomer) {
    // Keeps Run() from mailing the whole PDF in one piece, while the PDF itself is still written.
    EMAILME = 0;
    ReportPdfRequest = 1;
    return;
  }
  if (EMAILME == 1) {
    ReportPdfRequest = 1;
    // The PDF is written without a file dialog, and with the flag cleared Run() does not call
    // mailPdf() for it.
    if (!MailsWholePdf) EMAILME = 0;
    return;
  }
  if (!ReportPdfRequest) return;
  if (printFailed_) {
    // Pages that did not reach the printer become a PDF only when asked.
    if (MESSAGE("Report Not Printed||Create PDF anyway?", "Create PDF?", Icon::Question, std::string_view("&Yes|&No"), 1) != 1) {
      ReportPdfRequest = 0;
      return;
    }
  }
  FileDialogRequest dialog;
  dialog.title = "PDF File Name and Location";
  dialog.fileName = CLIP(PDFFILENAME);
  dialog.mask = "PDF Files|*.pdf|All Files|*.*";
  dialog.save = true;
  std::vector<std::string> chosen = FILEDIALOG(dialog);
  // Leaving the dialog without a name means no PDF, not one under the proposed name.
  if (chosen.empty()) {
    ReportPdfRequest = 0;
    return;
  }
  PDFFILENAME = chosen.front();
  // Makes writePdf() tell the user where the file was saved, which it does not do for a name the
  // program chose.
  pdfNamedByUser_ = true;
  if (MESSAGE("Do you wish to view the PDF file when it is created?", "View PDF?", Icon::Question,
              std::string_view("&Yes|&No"), 1) == 1) {
    ReportViewPdf = 1;
  }
}

void ReportFrame::freePdfName() {
  std::string name = CLIP(PDFFILENAME);
  // An old file of that name is deleted here. A name shorter than 4 characters has no ending to
  // cut off, and the subtraction below would wrap around.
  if (removable(name) || name.size() < 4) return;
  std::string stem = name.substr(0, name.size() - 4);
  // When "Invoices.pdf" cannot be deleted, "Invoices (1).pdf" is tried, then "Invoices (2).pdf"
  // and so on up to 20; if none is free, the first name stays.
  for (int n = 1; n <= NamesTried; ++n) {
    std::string candidate = stem + " (" + std::to_string(n) + ").pdf";
    if (removable(candidate)) {
      PDFFILENAME = candidate;
      return;
    }
  }
}

bool ReportFrame::writePdf() {
  PdfReportWriter writer;
  writer.Init({.landscape = static_cast<BYTE>(report_->landscape ? 1 : 0),
               .fileName = CLIP(PDFFILENAME),
               .folder = std::nullopt,
               .pdfaLevel = 0});
  // Paper code 0: each PDF page takes the size of its page file.
  writer.SetPaper({.code = 0, .units = 0, .width = 0, .height = 0, .orientation = std::nullopt});
  writer.SetAuthor();
  writer.SetTitle();
  writer.SetSubject();
  writer.SetCreator();
  writer.SetKeywords();
  writer.SetRunAfter({.run = ReportViewPdf, .program = std::nullopt});
  bool written = writer.Generate(pages_, 1, 0, 0) == 1;
  // The writer names the file as the system does; the user is told the
  // file's real path.
  std::string path = LocalFileName(CLIP(writer.FILENAME));
  if (written) {
    TellFileWritten(path);
    if (pdfNamedByUser_) TellFileSaved("The PDF file", path);
  } else if (writer.CANCELLED == 0) {
    // Not reached when the writer was cancelled, since the user needs no failure message for that.
    TellFileNotWritten("The PDF file", path);
  }
  // Comes last because the file name and the cancelled state are read from the writer above.
  writer.Kill();
  return written;
}

std::vector<std::string> MailPdfTo(int mode, const std::string& pdfFile, const ReportMailTarget& target) {
  // The main recipient stands first and the others follow; those with a blank address are dropped
  // before the question is asked.
  std::vector<MailRecipient> recipients{{TRIM(target.address), TRIM(target.name)}};
  recipients.insert(recipients.end(), target.others.begin(), target.others.end());
  std::erase_if(recipients, [](const MailRecipient& r) { return TRIM(r.address).empty(); });
  // An empty result can mean that the user cancelled as well as that no message failed. With no
  // recipients at all the question is left out.
  if (!recipients.empty() && !mailConfirmed(recipients, target.subject, pdfFile)) return {};
  std::vector<std::vector<MailRecipient>> messages;
  // Three recipients give three messages, none showing the other addresses, or else one message to
  // all three. An empty list takes the second way and yields one message without a recipient.
  if (target.separateMessages && !recipients.empty()) {
    for (const MailRecipient& recipient : recipients) messages.push_back({recipient});
  } else {
    messages.push_back(recipients);
  }
  std::vector<std::string> errors;
  std::vector<std::pair<std::vector<MailRecipient>, MailDelivery>> delivered;
  for (const std::vector<MailRecipient>& to : messages) {
    std::string error;
    MailDelivery delivery;
    // A failed message does not stop those after it; its error is kept for the caller, who shows
    // it.
    if (RARERURErezori(mode, pdfFile, to, TRIM(target.subject), CLIP(target.text), error, &delivery)) {
      delivered.emplace_back(to, delivery);
    } else {
      errors.push_back(error);
    }
  }
  tellWhereMailWent(delivered);
  return errors;
}

void ReportFrame::mailPdf() {
  // A target set by the report wins over the shared mail fields, and its own text is then used
  // instead of the user's stored one.
  ReportMailTarget target = MailTo ? *MailTo : ReportMailTarget{CLIP(MM.TOADDRESS), CLIP(MM.TONAME), CLIP(MM.SUBJECT), userMailText()};
  for (const std::string& error : MailPdfTo(MailMode, CLIP(PDFFILENAME), target)) {
    MESSAGE(error, "Email Report", Icon::Exclamation);
  }
}

void ReportFrame::TakeExport() { exportLines(); }

void ReportFrame::exportLines() {
  // The lines go in behind the rows already in the queue, with a blank line before the heading.
  auto add = [](const std::string& line) {
    RXQUEUE.Line = line;
    RXQUEUE.Add();
  };
  add("");
  add("Report Parameters:");
  for (const std::string& line : ParameterLines) {
    // Blanks are trimmed first and the line is then cut at 100 characters; blank lines are left
    // out.
    std::string trimmed = TRIM(line).substr(0, ParameterLineLength);
    if (!trimmed.empty()) add(trimmed);
  }
  REPORTEXPORT();
}

void ReportFrame::cleanUp() {
  removeFilesOf(pages_);
  pages_.clear();
  // Catches pages that output() did not take over, as when the run ended before it.
  if (report_) removeFilesOf(report_->takePageFiles());
  progress_.reset();
}

}  // namespace kv
