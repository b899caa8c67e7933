// The report prompt texts: progress-window titles and texts, the preview
// and cancel questions, the nothing-to-print notices and their buttons,
// read from the prompt INI file with built-in defaults.
//
// The texts are one copy for the process. A load replaces them all at once
// and readers take a copy, so a report reading them while another thread
// loads sees either the old or the new set, never half of each.
#pragma once

#include <string>

namespace kv {

struct ReportDisplayStrings {
  std::string ProgWinTitlePrvw = "Generating Report";
  std::string ProgWinTitlePrnt = "Printing Report";
  std::string ProgWinPctText = "% Completed";
  std::string ProgWinRecText = "Records Read";
  std::string ProgWinUsrText;
  std::string PrinterDlgTitle = "Report Destination";
  std::string AskPrvwDialogTitle = "Preview";
  std::string AskPrvwDialogText = "Do you wish to PREVIEW this Report?";
  std::string CancelAreYouSureTitle = "Question";
  std::string CancelAreYouSureText = "Are you sure you want to CANCEL this Report?";
  std::string CancelPrvwPartialTitle = "Question";
  std::string CancelPrvwPartialText = "Report Cancellation Requested!||Preview Report generated so far?";
  std::string NoDfltPrtrTitle = "WARNING!";
  std::string NoDfltPrtrText = "No printer is set up to print this report.";
  std::string NothingToPrvwTitle = "NOTE...";
  std::string NothingToPrvwText = "Nothing to Preview.";
  std::string NothingToPrntTitle = "NOTE...";
  std::string NothingToPrntText = "Nothing to Print.";
  std::string ButtonYesNoCancel = "&Yes|&No|&Cancel";
  std::string ButtonYesNo = "&Yes|&No";
  std::string ButtonYes = "&Yes";
  std::string ButtonYesNoIgnore = "&Yes|&No|&Ignore";
  std::string ButtonOk = "&Ok";
};

// What a report passes to the loader. Callers name the texts, since the
// reports of the library pass them in several orders:
//   LoadReportDisplayStrings({.askPreviewText = "Do you wish to PREVIEW this Report?",
//                             .askPreviewTitle = "Preview", .iniFile = "CPCSRPTS.INI"});
struct ReportDisplayStringsSource {
  std::string askPreviewText;   // default of AskPrvwDialogText
  std::string askPreviewTitle;  // default of AskPrvwDialogTitle
  std::string userText;         // default of ProgWinUsrText
  std::string iniFile;          // blank: "WIN.INI"
};

// Reads every text from section "DISPLAY STRINGS 2.0" of the INI file, each
// with its default when the file, the section or the entry is missing. Texts
// keep at most 63 characters (CancelPrvwPartialText 127).
void LoadReportDisplayStrings(const ReportDisplayStringsSource& source);
// The call every report of the library makes: the preview question
// "Do you wish to PREVIEW this Report?" titled "Preview", no user text,
// "CPCSRPTS.INI".
void LoadReportDisplayStrings();

// The texts now in force (the defaults until a report has loaded them).
ReportDisplayStrings CurrentReportDisplayStrings();

}  // namespace kv
