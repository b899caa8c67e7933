// Files written for people to open (PDF files, workbooks, exported lines)
// appear whole or not at all: each is written under a temporary name beside
// the file asked for, and takes that name only once every byte was written.
// A write that fails (a full disk, a folder gone) leaves no half-written
// file under the name, and an older file of that name as it was.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace kv {

// A name for a temporary file in the folder of `target`, that no other
// writer of this process or another takes at the same time.
std::filesystem::path TemporaryNameBeside(const std::filesystem::path& target);

// Calls `write` with a temporary path beside `target`; when it returns true
// the temporary file is renamed over `target`. When it returns false, or the
// rename fails, the temporary file is removed and `target` stays as it was;
// `error` then says why the rename failed (empty when `write` said no).
bool WriteWhole(const std::filesystem::path& target, const std::function<bool(const std::filesystem::path& temporary)>& write,
                std::string& error);

}  // namespace kv
