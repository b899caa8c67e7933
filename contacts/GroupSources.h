// GroupSources: the four files a contact group draws its members from
// (contacts, employees, customers, vendors), and what the group windows and
// the letters take from a record of each: its ID, the names it lists under,
// and the recipient row it becomes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/data/File.h"
#include "platform/data/OpenedFor.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Types.h"

namespace kv {

struct GroupSource {
  const char* label;  // the file label a group stores: "CMMaster", "PREmp", "ARCust", "APVendor"
  const char* word;   // the source word templates use: "Contacts", "Employees", "Customers", "Vendors"
  File* file;
  const Key* idKey;
};

// The source a group's CMG:SOURCEFILE names (blanks ignored); nullptr for
// any other text.
const GroupSource* FindGroupSource(std::string_view label);

// The source word for a file label ("ARCust" gives "Customers"); blank for
// an unknown label.
std::string GroupSourceWord(std::string_view label);

// The ID of the record in the source's buffer.
ULONG SourceRecordID(const GroupSource& source);

// Reads the source's record with this ID by its ID key into its buffer;
// false when there is none. The file must be open.
bool FetchSourceRecord(const GroupSource& source, ULONG id);

// How a recipient is filled from the record in the source's buffer. A
// filter finds employees under their full name and first name; a member
// picked by hand carries the full name in both columns.
enum class RecipientFrom { Filter, HandPicked };
GroupQueueRow RecipientFromBuffer(const GroupSource& source, RecipientFrom from);

// A customer or vendor stored as "Smith;John" is shown "John Smith".
std::string TurnedName(std::string_view stored);

// What the group form lists for the record in the source's buffer: the
// name shown and the name it sorts by.
struct SourceListNames {
  std::string display;
  std::string sortName;
};
SourceListNames SourceListNamesFromBuffer(const GroupSource& source);

// Opens the four source files for a group window, until Close() or its end.
// False when one cannot be opened: the file manager told it, and the files
// after it are not opened.
class GroupSourceFiles {
public:
  bool Open();
  void Close() { files_.reset(); }

private:
  std::optional<OpenedFor> files_;
};

}  // namespace kv
