/*
 * Clears one user's rows from a work file by reading the whole file inside a transaction and
 * deleting the rows whose user matches. Any failure while reading or deleting rolls everything
 * back, so the user's rows are either all gone or all still there. Once opened, the file is closed
 * on each way out.
 */
#include "reports/statements/StatementWorkRows.h"

#include <string>
#include <vector>

#include "platform/data/File.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace {

constexpr double LockWait = 5;

void tellFailure(const File& file) { MESSAGE(CLIP(ERROR()) + " Deleting " + NAME(file)); }

}  // namespace

bool RemoveUserWorkRows(std::string_view label, std::string_view user) {
  File* file = File::find(label);
  if (!file) return true;
  int userField = file->layout().fieldIndex("UserID");
  if (userField < 0) return true;
  OPEN(*file);
  // A company whose work file was never made has no rows to clear.
  if (ERRORCODE() == ErrorCode::FileNotFound) return true;
  if (ERRORCODE() != 0) return tellFailure(*file), false;
  LOGOUT(LockWait, {file});
  bool removed = ERRORCODE() == 0;
  if (removed) {
    std::string wanted = UPPER(CLIP(user));
    SET(*file);
    while (removed) {
      NEXT(*file);
      if (ERRORCODE() == ErrorCode::RecordNotAvailable) break;
      removed = ERRORCODE() == 0;
      if (!removed) break;
      // Case and trailing blanks do not count: "smith  " matches "SMITH".
      if (UPPER(CLIP(file->field(static_cast<std::size_t>(userField)).get().toString())) != wanted) continue;
      DELETE(*file);
      removed = ERRORCODE() == 0;
    }
    if (removed) {
      COMMIT();
      removed = ERRORCODE() == 0;
    } else {
      // The error text is taken before ROLLBACK, which may replace it.
      std::string failure = CLIP(ERROR());
      ROLLBACK();
      MESSAGE(failure + " Deleting " + NAME(*file));
      CLOSE(*file);
      return false;
    }
  }
  // Only a failed lock or a failed commit arrives here; a failure in the loop has already been
  // told.
  if (!removed) tellFailure(*file);
  CLOSE(*file);
  return removed;
}

}  // namespace kv
