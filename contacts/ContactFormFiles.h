// What the contact manager's record forms (contacts, activities, groups,
// letters) do alike with their files: open the form's own file with its
// related files and then the other files the form reads, close them last
// first, start the request on the form's record, and take away the notes and
// attachments of a record the user added and then did not save.
#pragma once

#include <initializer_list>
#include <optional>
#include <string_view>

#include "platform/data/OpenedFor.h"
#include "platform/runtime/Types.h"

namespace kv {

class FILEMANAGER;
class RELATIONMANAGER;
class WINDOWMANAGER;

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

// Makes `file` the record the form updates and starts its request: a view
// changes nothing and closes without asking; insert, change and delete get
// their record. Level::Benign when the form may open its window.
int StartFormRequest(WINDOWMANAGER& form, RELATIONMANAGER& file);

// The notes and attachments of the record `id` of the kind `ownerKind`
// ("CMMaster", "CMGroup"); a failure is shown and leaves them in place.
void RemoveNotesOfUnsavedRecord(std::string_view ownerKind, ULONG id);

}  // namespace kv
