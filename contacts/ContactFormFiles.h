// What the contact manager's record forms (contacts, groups) do alike with
// their files: open the form's own file with its related files and then the
// other files the form reads, close them last first, and take away the notes
// and attachments of a record the user added and then did not save.
#pragma once

#include <initializer_list>
#include <optional>
#include <string_view>

#include "platform/data/OpenedFor.h"
#include "platform/runtime/Types.h"

namespace kv {

class FILEMANAGER;
class RELATIONMANAGER;

class ContactFormFiles {
public:
  // True when every file opened; the failed open has told its error. The
  // files opened stay open until Close, whether or not all of them did.
  bool Open(RELATIONMANAGER& own, std::initializer_list<FILEMANAGER*> others);
  void Close();

private:
  std::optional<OpenedFor> own_;
  std::optional<OpenedFor> others_;
};

// The notes and attachments of the record `id` of the kind `ownerKind`
// ("CMMaster", "CMGroup"); a failure is shown and leaves them in place.
void RemoveNotesOfUnsavedRecord(std::string_view ownerKind, ULONG id);

}  // namespace kv
