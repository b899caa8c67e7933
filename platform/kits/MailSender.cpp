/*
 * Checks a sender line, straightens quotes, and finds and writes the file handed to an outside
 * mail program. The functions keep no state between calls; SenderProblemOf builds on
 * SenderAddressOf, and the path from UserHandOffFile is text that the caller turns into the one
 * WriteHandOffFile takes.
 */
#include "platform/kits/MailSender.h"

#include <fstream>

#include "platform/runtime/EmailAddress.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/WriteFailures.h"

namespace kv {

std::string SenderAddressOf(std::string_view from) {
  std::string text = CLIP(from);
  if (text.find('>') == std::string::npos) return text;
  std::size_t open = text.find('<');
  std::size_t start = open == std::string::npos ? 0 : open + 1;
  std::size_t end = text.size() - 1;  // the closing ">"
  return end > start ? text.substr(start, end - start) : std::string();
}

// The sender is held to the rule of the recipients' lists: an address with
// at least one name ended by a real dot before its letters, so that
// "billing@firm" is not an address.
SenderProblem SenderProblemOf(std::string_view from) {
  if (!IsMailableAddress(TRIM(SenderAddressOf(from)))) {
    return {"Invalid FROM Address", "The 'From:' value must contain a valid email address."};
  }
  if (from.find(',') != std::string_view::npos) {
    return {"Invalid Field Contents", "The 'From' field cannot contain a comma(,)."};
  }
  return {};
}

std::string PlainQuotes(std::string text) {
  for (char& c : text) {
    // char may be signed, and 0x91 would then compare as a negative number.
    unsigned char u = static_cast<unsigned char>(c);
    if (u == 0x91 || u == 0x92) c = '\'';
    if (u == 0x93 || u == 0x94) c = '"';
  }
  return text;
}

std::string ConfiguredMailProgram(std::string_view iniFolder) {
  return TRIM(GETINI("Blenmar Korvane", "MailProgram", "", SetUpIniFileIn(iniFolder)));
}

std::string UserHandOffFile(std::string_view dataFolder, std::string_view userId) {
  std::string folder;
  for (char c : TRIM(userId)) {
    // The dot is refused as well, so an ID of ".." becomes "--" and cannot name the parent folder.
    bool refused = static_cast<unsigned char>(c) < 32 || std::string_view("\\/:*?\"<>|.").find(c) != std::string_view::npos;
    folder += refused ? '-' : c;
  }
  if (folder.empty()) folder = "-";
  return CLIP(dataFolder) + "\\" + folder + "\\import.txt";
}

bool WriteHandOffFile(const std::filesystem::path& file, const std::vector<std::string>& lines,
                      std::string_view caption) {
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  std::filesystem::remove(file, error);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  for (const std::string& line : lines) out << line << "\r\n";
  out.close();
  // Tested after close(), which writes out what is still buffered, so a full disk shows here. A
  // file that could not be opened shows here too.
  if (!out) {
    TellWriteFailure("The mail hand-off file " + file.string() + " could not be written.", caption);
    return false;
  }
  return true;
}

}  // namespace kv
