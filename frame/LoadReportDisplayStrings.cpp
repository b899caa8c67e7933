#include "frame/LoadReportDisplayStrings.h"

#include <mutex>

#include "platform/runtime/Ini.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace {

constexpr std::string_view Section = "DISPLAY STRINGS 2.0";
constexpr std::size_t TextLength = 63;
constexpr std::size_t LongTextLength = 127;
constexpr std::size_t FileNameLength = 63;

std::mutex stringsMutex;
ReportDisplayStrings strings;

struct Entry {
  const char* key;
  std::string ReportDisplayStrings::*text;
  std::size_t length;
};

// The keys in the order they are read.
constexpr Entry entries[] = {
    {"ProgWinTitlePrvw", &ReportDisplayStrings::ProgWinTitlePrvw, TextLength},
    {"ProgWinTitlePrnt", &ReportDisplayStrings::ProgWinTitlePrnt, TextLength},
    {"ProgWinPctText", &ReportDisplayStrings::ProgWinPctText, TextLength},
    {"ProgWinRecText", &ReportDisplayStrings::ProgWinRecText, TextLength},
    {"ProgWinUsrText", &ReportDisplayStrings::ProgWinUsrText, TextLength},
    {"PrinterDlgTitle", &ReportDisplayStrings::PrinterDlgTitle, TextLength},
    {"AskPrvwDialogTitle", &ReportDisplayStrings::AskPrvwDialogTitle, TextLength},
    {"AskPrvwDialogText", &ReportDisplayStrings::AskPrvwDialogText, TextLength},
    {"CancelAreYouSureTitle", &ReportDisplayStrings::CancelAreYouSureTitle, TextLength},
    {"CancelAreYouSureText", &ReportDisplayStrings::CancelAreYouSureText, TextLength},
    {"CancelPrvwPartialTitle", &ReportDisplayStrings::CancelPrvwPartialTitle, TextLength},
    {"CancelPrvwPartialText", &ReportDisplayStrings::CancelPrvwPartialText, LongTextLength},
    {"NoDfltPrtrTitle", &ReportDisplayStrings::NoDfltPrtrTitle, TextLength},
    {"NoDfltPrtrText", &ReportDisplayStrings::NoDfltPrtrText, TextLength},
    {"NothingToPrvwTitle", &ReportDisplayStrings::NothingToPrvwTitle, TextLength},
    {"NothingToPrvwText", &ReportDisplayStrings::NothingToPrvwText, TextLength},
    {"NothingToPrntTitle", &ReportDisplayStrings::NothingToPrntTitle, TextLength},
    {"NothingToPrntText", &ReportDisplayStrings::NothingToPrntText, TextLength},
    {"ButtonYesNoCancel", &ReportDisplayStrings::ButtonYesNoCancel, TextLength},
    {"ButtonYesNo", &ReportDisplayStrings::ButtonYesNo, TextLength},
    {"ButtonYes", &ReportDisplayStrings::ButtonYes, TextLength},
    {"ButtonYesNoIgnore", &ReportDisplayStrings::ButtonYesNoIgnore, TextLength},
    {"ButtonOk", &ReportDisplayStrings::ButtonOk, TextLength},
};

}  // namespace

void LoadReportDisplayStrings(const ReportDisplayStringsSource& source) {
  std::string file = TRIM(source.iniFile).substr(0, FileNameLength);
  if (TRIM(file).empty()) file = "WIN.INI";
  ReportDisplayStrings loaded;
  loaded.AskPrvwDialogText = source.askPreviewText;
  loaded.AskPrvwDialogTitle = source.askPreviewTitle;
  loaded.ProgWinUsrText = source.userText;
  for (const Entry& e : entries) {
    std::string& text = loaded.*e.text;
    text = GETINI(Section, e.key, text, file).substr(0, e.length);
  }
  std::lock_guard lock(stringsMutex);
  strings = std::move(loaded);
}

void LoadReportDisplayStrings() {
  LoadReportDisplayStrings({.askPreviewText = "Do you wish to PREVIEW this Report?",
                            .askPreviewTitle = "Preview",
                            .userText = "",
                            .iniFile = "CPCSRPTS.INI"});
}

ReportDisplayStrings CurrentReportDisplayStrings() {
  std::lock_guard lock(stringsMutex);
  return strings;
}

}  // namespace kv
