// SENDTO_WINDOW: the send-to window of the data library. A list's Send To
// button hands it the list (SendToWindowParameters: the list's USE name on
// the calling window, a heading, a default file name and whether to total
// some columns); the window passes the list's rows, as the user sees them,
// to the printer, to a file or to an e-mail message, as the user chooses.
//
// A file is written under a temporary name beside the one the user gave and
// renamed to it once every line is written, so that a failed write never
// leaves half a list in the user's file; the failure is told and the window
// stays open. A message carries the list as an attached file. The caller
// relies on nothing the window answers; GLOBALRESPONSE is 1 when the list
// went out, 2 otherwise.
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "frame/ApplyReportAppearance.h"
#include "frame/FrameWindowManager.h"
#include "frame/ReportFrame.h"
#include "platform/data/FileErrors.h"
#include "platform/data/Levels.h"
#include "platform/expression/Bindings.h"
#include "platform/kits/SendToWindow.h"
#include "platform/reportengine/Report.h"
#include "platform/reportengine/ReportMailer.h"
#include "platform/runtime/Cp1252.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/PathMap.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/WriteFailures.h"
#include "platform/ui/Requests.h"
#include "platform/ui/TraceRecord.h"
#include "platform/ui/UiSession.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"
#include "siblings/SentList.h"

namespace kv {

namespace SENDTO_WINDOWInternal {

constexpr BYTE ToPrinter = 1;
constexpr BYTE ToFile = 2;
constexpr BYTE ToMail = 3;

constexpr BYTE CommaSeparated = 1;
constexpr BYTE TabSeparated = 2;

const char* extensionOf(BYTE format) { return format == TabSeparated ? ".txt" : ".csv"; }
char delimiterOf(BYTE format) { return format == TabSeparated ? '\t' : ','; }

// The name as the user's system spells it: the callers build their default
// names with backslashes, as the workstations do.
// A name as the user typed it or the dialog gave it; a Windows-style name
// ("C:\Lists\x.txt") is mapped as every file name is (PathMap.h).
std::filesystem::path nativePath(std::string_view name) { return LocalFileName(toUtf8(TRIM(name))); }

// A file name made of the heading, for the attachment of a message.
std::string attachmentName(std::string_view heading, BYTE format) {
  std::string name;
  for (char c : TRIM(heading)) {
    bool kept = std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '-' || c == '_' || c == '(' || c == ')';
    name += kept ? c : '-';
  }
  return (TRIM(name).empty() ? std::string("List") : TRIM(name)) + extensionOf(format);
}

// Writes the list's lines, each ended by CR LF, in UTF-8, under a new name
// beside the target, and then renames that file to the target. The reason
// it failed, or nothing; `lines` the lines written.
std::optional<std::string> writeLines(const std::filesystem::path& target, const SentList& list, char delimiter,
                                      std::size_t& lines) {
  static std::atomic<unsigned> written{0};
  std::error_code error;
  std::filesystem::path folder = target.parent_path();
  if (!folder.empty() && !std::filesystem::is_directory(folder, error)) {
    std::filesystem::create_directories(folder, error);
    if (error) return "the folder " + folder.string() + " could not be made: " + error.message();
  }
  std::filesystem::path partial = target;
  partial += ".part-" + std::to_string(::getpid()) + "-" + std::to_string(++written);
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    if (!out) return "it could not be created";
    lines = 0;
    bool read = PutDelimitedLines(list, delimiter, [&](const std::string& line) {
      out << toUtf8(line) << "\r\n";
      ++lines;
    });
    out.close();
    if (!read || !out) {
      std::filesystem::remove(partial, error);
      return read ? "not every line could be written" : "the list's rows could not be read";
    }
  }
  std::filesystem::rename(partial, target, error);
  if (error) {
    std::string reason = error.message();
    std::filesystem::remove(partial, error);
    return reason;
  }
  return std::nullopt;
}

// The printed list: one fixed-pitch line a row under the headings.
class ListReport : public ReportFrame {
public:
  ListReport(const std::string& heading, const SentList& list)
      : ReportFrame("SENDTO_WINDOW", "zundata$zundata", 2), lines_(list) {
    PdfName = "List.pdf";
    NumbersPages = true;
    heading_ = heading;
    std::string first;
    if (lines_.next(first)) headingLine_ = first;
    Names.bindVariable("LOC:Heading", heading_);
    Names.bindVariable("LOC:HeadingLine", headingLine_);
    Names.bindVariable("LOC:Line", line_);
    Names.bindVariable("REPORTRUNDATE", runDate_);
  }

  // The rows could not all be read, to measure them or to print them.
  bool Failed() const { return lines_.failed(); }

protected:
  int OpenView() override { return ErrorCode::NoError; }

  int ReadNext() override {
    std::string line;
    if (!lines_.next(line)) return ErrorCode::RecordNotAvailable;
    line_ = line;
    return ErrorCode::NoError;
  }

  void OpenReport() override {
    ReportFrame::OpenReport();
    ApplyReportAppearance(report());
    runDate_ = TODAY();
  }

  void TakeRecord() override { report().print("?DETAIL"); }

private:
  PrintedLines lines_;  // the headings line first, the rows after it
  STRING<255> heading_;
  STRING<255> headingLine_;
  STRING<255> line_;
  LONG runDate_ = 0;
};

class ThisWindow : public FrameWindowManager {
public:
  ThisWindow(Window& window, const SendToParameters& parameters, SentList list)
      : FrameWindowManager("SENDTO_WINDOW"), Form(window), Parameters(parameters), List(std::move(list)) {
    Names.bindVariable("LOC:Heading", Heading);
    Names.bindVariable("LOC:RowCount", RowCount);
    Names.bindVariable("LOC:Destination", Destination);
    Names.bindVariable("LOC:FileFormat", FileFormat);
    Names.bindVariable("LOC:FileName", FileName);
    Names.bindVariable("LOC:MailTo", MailTo);
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    Heading = Parameters.heading;
    RowCount = std::to_string(List.rows) + (List.rows == 1 ? " row" : " rows");
    Destination = Parameters.destination >= ToPrinter && Parameters.destination <= ToMail
                      ? static_cast<BYTE>(Parameters.destination)
                      : ToFile;
    FileFormat = Parameters.fileFormat == TabSeparated ? TabSeparated : CommaSeparated;
    FileName = defaultFileName();
    OpenFrameWindow(Form, &Names);
    AddItem(window->number("?CANCEL"), RequestCancelled);
    AlertFrameKeys();
    SetUpHelp("SENDTO_WINDOW");
    showDestination();
    return Level::Benign;
  }

  int TAKEACCEPTED() override {
    if (int level = FrameWindowManager::TAKEACCEPTED()) return level;
    int field = ACCEPTED();
    if (field == window->number("?LOC:Destination")) showDestination();
    else if (field == window->number("?LOC:FileFormat")) changeExtension();
    else if (field == window->number("?LOOKUPFILE")) chooseFile();
    else if (field == window->number("?OK")) send();
    return Level::Benign;
  }

private:
  std::string defaultFileName() const {
    std::string name = TRIM(Parameters.defaultFileName);
    if (name.empty()) name = CLIP(DATAPATH.view()) + "/" + attachmentName(Parameters.heading, FileFormat);
    else name += extensionOf(FileFormat);
    return name;
  }

  void showDestination() {
    Update();
    bool toFile = Destination == ToFile;
    for (const char* use : {"?LOC:FileName", "?LOC:FileName:PROMPT", "?LOOKUPFILE"}) (*window)[use].disabled = !toFile;
    for (const char* use : {"?LOC:MailTo", "?LOC:MailTo:PROMPT"}) (*window)[use].disabled = Destination != ToMail;
    (*window)["?LOC:FileFormat"].disabled = Destination == ToPrinter;
    DISPLAY();
  }

  // A name ending in the other format's extension takes this one's.
  void changeExtension() {
    Update();
    std::string name = TRIM(FileName.view());
    std::string other = extensionOf(FileFormat == TabSeparated ? CommaSeparated : TabSeparated);
    if (name.size() >= other.size() && UPPER(name.substr(name.size() - other.size())) == UPPER(other)) {
      FileName = name.substr(0, name.size() - other.size()) + extensionOf(FileFormat);
      DISPLAY(window->number("?LOC:FileName"));
    }
  }

  void chooseFile() {
    Update();
    FileDialogRequest request;
    request.title = "Send List Contents To";
    request.fileName = TRIM(FileName.view());
    request.mask = FileFormat == TabSeparated ? "Text Files|*.txt|All Files|*.*" : "CSV Files|*.csv|All Files|*.*";
    request.save = true;
    std::vector<std::string> chosen = FILEDIALOG(request);
    if (chosen.empty() || chosen.front().empty()) return;
    FileName = fromUtf8(chosen.front());
    DISPLAY(window->number("?LOC:FileName"));
  }

  void send() {
    Update();
    bool sent = false;
    if (Destination == ToPrinter) sent = print();
    else if (Destination == ToMail) sent = mail();
    else sent = writeFile();
    if (sent) SETRESPONSE(RequestCompleted);
  }

  bool print() {
    ListReport report(Parameters.heading, List);
    bool printed = !report.Failed() && report.Run() == RequestCompleted;
    if (report.Failed()) TellWriteFailure("The list could not be printed: its rows could not be read.", "Send List Contents");
    return printed;
  }

  bool writeFile() {
    std::string name = TRIM(FileName.view());
    if (name.empty()) {
      MESSAGE("Enter the name of the file to send the list to.", "Send List Contents", Icon::Exclamation);
      SELECT(window->number("?LOC:FileName"));
      return false;
    }
    std::filesystem::path target = nativePath(name);
    std::error_code error;
    if (std::filesystem::is_directory(target, error)) {
      MESSAGE(name + " is a folder.|Enter the name of a file.", "Send List Contents", Icon::Exclamation);
      SELECT(window->number("?LOC:FileName"));
      return false;
    }
    if (std::filesystem::exists(target, error) &&
        MESSAGE(name + " already exists.|Do you want to replace it?", "Replace File", Icon::Question,
                Button::YES | Button::NO, Button::NO) != Button::YES) {
      return false;
    }
    std::size_t lines = 0;
    if (std::optional<std::string> failed = writeLines(target, List, delimiterOf(FileFormat), lines)) {
      TellWriteFailure("The list could not be written to " + name + ": " + *failed, "Send List Contents");
      return false;
    }
    CurrentUi().notify(TraceRecord("file")
                           .addFileName("path", target.string())
                           .add("lines", static_cast<long long>(lines)));
    TellFileSaved("The list", target.string());
    return true;
  }

  bool mail() {
    std::string address = TRIM(MailTo.view());
    if (address.find('@') == std::string::npos || address.find_first_of(",; \r\n") != std::string::npos) {
      MESSAGE("Please enter a valid email address.", "Unable to Send Email", Icon::Asterisk);
      SELECT(window->number("?LOC:MailTo"));
      return false;
    }
    std::error_code error;
    std::filesystem::path temp = std::filesystem::temp_directory_path(error);
    if (error) temp = "/tmp";
    return mailFrom((temp / "korvane-sendto-XXXXXX").string(), address);
  }

  // Writes the list into a folder of its own made from the pattern, mails
  // it, and takes the folder away again.
  bool mailFrom(std::string pattern, const std::string& address) {
    if (!::mkdtemp(pattern.data())) {
      TellWriteFailure("The list could not be written for the message: no temporary folder could be made.",
                       "Send List Contents");
      return false;
    }
    std::filesystem::path folder(pattern);
    std::filesystem::path attachment = folder / toUtf8(attachmentName(Parameters.heading, FileFormat));
    bool sent = false;
    std::size_t lines = 0;
    if (std::optional<std::string> failed = writeLines(attachment, List, delimiterOf(FileFormat), lines)) {
      TellWriteFailure("The list could not be written for the message: " + *failed, "Send List Contents");
    } else {
      MailMessage message;
      message.to.push_back({address, ""});
      message.subject = Parameters.heading;
      message.text = Parameters.heading + ": " + std::string(RowCount.view()) + ", attached.";
      message.attachment = attachment.string();
      std::string error;
      sent = SendMail(message, error);
      if (!sent) TellWriteFailure("The list could not be mailed to " + address + ": " + error, "Send List Contents");
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return sent;
  }

  Window& Form;
  const SendToParameters& Parameters;
  SentList List;
  Bindings Names;
  STRING<255> Heading;
  STRING<40> RowCount;
  BYTE Destination = ToFile;
  BYTE FileFormat = CommaSeparated;
  STRING<255> FileName;
  STRING<60> MailTo;
};

}  // namespace SENDTO_WINDOWInternal

void SENDTO_WINDOW() {
  using namespace SENDTO_WINDOWInternal;
  SendToParameters parameters = SendToWindowParameters;
  Window* caller = CurrentWindow();
  std::optional<SentList> list = caller ? SentListOf(*caller, parameters) : std::nullopt;
  if (!list) {
    MESSAGE("There is no list to send.", "Send List Contents", Icon::Exclamation);
    GLOBALRESPONSE = RequestCancelled;
    return;
  }
  if (list->unreadable) {
    TellWriteFailure("The list could not be sent: its rows could not be read.", "Send List Contents");
    GLOBALRESPONSE = RequestCancelled;
    return;
  }
  Window Form("zundata$zundata", "P1$WINDOW");
  ThisWindow manager(Form, parameters, std::move(*list));
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_INTERNAL_PROCEDURE(SENDTO_WINDOW);

}  // namespace kv
