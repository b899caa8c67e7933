// A delete that takes a document away from several files at once: all of
// it in one transaction or nothing, and the stored files of the
// attachments it removed only once the transaction is committed.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/dictionary/IMAGES.h"

namespace kv {

class File;
struct Key;

// What the delete's work throws when a read or write fails: the text the
// user is told, naming what failed.
struct DeleteFailed {
  std::string what;
};

// Throws DeleteFailed ("<the error> <what>") when the last data call failed.
void CheckDeleteStep(const char* what);

// The record positions of the rows from the key's place in the buffer's
// values onwards while `belongs` holds, listed before any of them changes;
// a read that fails throws DeleteFailed ("<the error> <reading>").
std::vector<std::int64_t> PositionsToDelete(const Key& key, File& file, const std::function<bool()>& belongs,
                                            const char* reading);

// Opens those of `files` that are not open (making a file nobody has
// written yet, which then holds nothing), runs `work` in one transaction
// on them, and once it is committed removes the stored files of the
// attachments `work` listed. Closes again what it opened. False, with
// nothing changed and `failure` set, when anything failed.
bool DeleteInOneTransaction(std::span<File* const> files,
                            const std::function<void(std::vector<IMAGESRecord>& removedImages)>& work,
                            std::string& failure);

}  // namespace kv
