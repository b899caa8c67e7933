// Sending a list's contents elsewhere (a file, the clipboard, mail) through
// the send-to window, as the lists of every form offer it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kv {

// What the send-to window gets of a list: its title, the folder it offers,
// whether it adds totals, the list's USE name and the columns it totals.
struct SendToTarget {
  std::string title;
  std::string folder;
  bool totals = false;
  std::string list = {};
  std::vector<int> totalled = {};
};

// Hands the target's list to the send-to window (SENDTO_WINDOW) for the
// procedure `module`.
void SendListContents(const SendToTarget& target, std::string_view module);

// The user's application data folder, under which the send-to window
// offers its folders.
std::string ApplicationDataFolder();

}  // namespace kv
