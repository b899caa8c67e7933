// What every mail window of the library checks and prepares the same way
// before it mails: the sender line, the text's quotes, where the outside
// mail program stands and where a user's hand-off file goes.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

// The address part of a sender: between the first "<" and the last
// character before the closing one when it has ">", else the whole text.
std::string SenderAddressOf(std::string_view from);

// What is wrong with a sender, as the message box says it ("" when
// nothing): an address a mail server would not take, or a comma, which
// would make the sender a list.
struct SenderProblem {
  std::string caption;
  std::string text;
};
SenderProblem SenderProblemOf(std::string_view from);

// Typographic quotes of code page 1252 become plain ones.
std::string PlainQuotes(std::string text);

// Where the outside mail program stands: "MailProgram" of the section
// "Blenmar Korvane" in the set-up file, an absolute path; "" when not set.
std::string ConfiguredMailProgram(std::string_view iniFolder);

// The hand-off file of one user: "import.txt" in a folder of the user's own
// under the data folder, so that two users mailing at once never write one
// file. A user ID holding what a folder name cannot hold gets "-" there.
std::string UserHandOffFile(std::string_view dataFolder, std::string_view userId);

// Writes the lines, each ended by CR LF, replacing the file (its folder
// made when missing). False, the user told, when it could not be written.
bool WriteHandOffFile(const std::filesystem::path& file, const std::vector<std::string>& lines,
                      std::string_view caption);

}  // namespace kv
