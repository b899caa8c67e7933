/*
 * Changes the stored formats and what hangs on them: deletes a format's list rows, copies a format
 * with its rows, numbers one stored without an ID and adds one to the user's favourites. The last
 * three work on the format in the global ARL buffer. New format and row numbers are the highest on
 * file plus one, read after LOGOUT so that the number is found and used within one transaction.
 * Failures are told to the user here, so callers need only the result.
 */
#include "reports/formats/FormatRows.h"

#include <string>
#include <vector>

#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/LIMLIST.h"
#include "platform/dictionary/MEMLIMIT.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Strings.h"
#include "reports/formats/FormatKinds.h"

namespace kv {

namespace {

// The wait for the other stations' locks on the format files.
constexpr double LockWait = 5;

// The positions of the format's list rows, in key order; false when they
// could not be read.
bool formatRowPositions(ULONG limitId, std::vector<std::int64_t>& positions) {
  // Matches on the first two key parts, source and ID, so rows of another source with the same
  // number are left out. Positions are gathered before any row is changed, so later deletes and
  // adds cannot disturb the reading.
  LIMLISTRecord probe{};
  probe.Source = ARLimitsSource;
  probe.LimitID = limitId;
  positions = PositionsMatching(LL.KEYLIMIT, 2, &probe);
  return ERRORCODE() == 0;
}

// The highest number in the first component of `key`, read record by
// record; false when the file could not be read to its end.
template <class Record, class Number>
bool highestNumber(File& file, const Key& key, Record& buffer, Number Record::*field, Number& highest) {
  // An empty file leaves 0, which makes the first number 1. The scan runs through the file's
  // global buffer, so callers must save or re-read a record they still need.
  highest = 0;
  SET(key);
  while (true) {
    NEXT(file);
    if (ERRORCODE() == ErrorCode::RecordNotAvailable) return true;
    if (ERRORCODE() != 0) return false;
    if (buffer.*field > highest) highest = buffer.*field;
  }
}

// Ends a failed transaction and tells the user what failed.
void abandon(const std::string& what) {
  // The text is built before ROLLBACK, which could replace the error that ERROR() describes.
  std::string text = CLIP(ERROR()) + " " + what;
  ROLLBACK();
  MESSAGE(text);
}

}  // namespace

bool DeleteFormatRows(ULONG limitId) {
  // Inside the caller's transaction the rows go with the rest of its work,
  // which the caller commits or rolls back.
  const bool own = !InTransaction();
  if (own) LOGOUT(LockWait, LIMLIST);
  if (ERRORCODE() != 0) {
    MESSAGE(CLIP(ERROR()) + " Deleting LimList");
    return false;
  }
  // Rolls back only a transaction begun here; otherwise it just tells the user, and the false
  // result leaves the decision to the caller.
  auto fail = [own](const std::string& what) {
    if (own) return abandon(what), false;
    MESSAGE(CLIP(ERROR()) + " " + what);
    return false;
  };
  std::vector<std::int64_t> positions;
  if (!formatRowPositions(limitId, positions)) return fail("Reading LimList");
  for (std::int64_t position : positions) {
    GET(LIMLIST, position);
    // A failed GET skips the delete, and the next test then catches either error.
    if (ERRORCODE() == 0) DELETE(LIMLIST);
    if (ERRORCODE() != 0) return fail("Deleting LimList");
  }
  if (!own) return true;
  COMMIT();
  if (ERRORCODE() != 0) {
    MESSAGE(CLIP(ERROR()) + " Deleting LimList");
    return false;
  }
  return true;
}

// Returns the new format's ID, or 0 when nothing was copied. On success ARL holds the copy; on
// failure it holds the original again.
ULONG DuplicateFormat() {
  // Needed because the search for the highest ID reads other formats into ARL.
  ARLIMITSRecord original = ARL;
  LOGOUT(LockWait, ARLIMITS, LIMLIST);
  if (ERRORCODE() != 0) {
    MESSAGE(CLIP(ERROR()) + " Inserting ARLimits");
    return 0;
  }
  ULONG newId = 0;
  ULONG rowId = 0;
  std::vector<std::int64_t> rows;
  if (!highestNumber(ARLIMITS, ARL.KEYLIMITID, ARL, &ARLIMITSRecord::LimitID, newId) ||
      !highestNumber(LIMLIST, LL.KEYRECORDID, LL, &LIMLISTRecord::RecordID, rowId) ||
      !formatRowPositions(original.LimitID, rows)) {
    ARL = original;
    return abandon("Reading ARLimits"), 0;
  }
  ARL = original;
  FormatRecord copy(ARL);
  copy.Id() = ++newId;
  // "Copy of " takes 8 of the 40 characters, so a 35-character title loses its last 3.
  copy.Title() = SUB("Copy of " + CLIP(original.ReportTitle.view()), 1, 40);
  // The copy belongs to whoever made it and starts unlocked, even when the original is another
  // user's locked format.
  copy.Owner() = UserID.view();
  copy.ModifyDate() = TODAY();
  copy.Locked() = 0;
  ADD(ARLIMITS);
  if (ERRORCODE() != 0) {
    ARL = original;
    return abandon("Inserting ARLimits"), 0;
  }
  for (std::int64_t position : rows) {
    GET(LIMLIST, position);
    if (ERRORCODE() != 0) {
      ARL = original;
      return abandon("Reading LimList"), 0;
    }
    // GET has filled LL with the original row, so changing these two numbers is enough to add it
    // as a row of the copy. If the highest row number was 57, three rows become 58, 59 and 60.
    LL.RecordID = ++rowId;
    LL.LimitID = newId;
    ADD(LIMLIST);
    if (ERRORCODE() != 0) {
      ARL = original;
      return abandon("Inserting LimList"), 0;
    }
  }
  COMMIT();
  if (ERRORCODE() != 0) {
    ARL = original;
    MESSAGE(CLIP(ERROR()) + " Inserting ARLimits");
    return 0;
  }
  return newId;
}

bool GiveFormatAnId() {
  // Remembered because the scan below overwrites ARL; the record is read again by this position
  // before it gets its number. Unsaved changes in the buffer are lost by that.
  std::int64_t position = POSITION(ARLIMITS);
  LOGOUT(LockWait, ARLIMITS);
  if (ERRORCODE() != 0) {
    MESSAGE(CLIP(ERROR()) + " Saving ARLimits");
    return false;
  }
  ULONG highest = 0;
  if (!highestNumber(ARLIMITS, ARL.KEYLIMITID, ARL, &ARLIMITSRecord::LimitID, highest)) {
    return abandon("Reading ARLimits"), false;
  }
  GET(ARLIMITS, position);
  if (ERRORCODE() != 0) return abandon("Reading ARLimits"), false;
  ARL.LimitID = highest + 1;
  PUT(ARLIMITS);
  if (ERRORCODE() != 0) return abandon("Saving ARLimits"), false;
  COMMIT();
  if (ERRORCODE() != 0) {
    MESSAGE(CLIP(ERROR()) + " Saving ARLimits");
    return false;
  }
  // ARL now holds the stored format with its new ID, which Print passes to the report. After a
  // false result ARL may hold a different record.
  return true;
}

FavoriteResult AddFavoriteReport(std::string_view reportName) {
  ULONG limitId = ARL.LimitID;
  SET(MEMLIMIT);
  while (true) {
    NEXT(MEMLIMIT);
    if (ERRORCODE() == ErrorCode::RecordNotAvailable) break;
    // Without reading every favourite the list cannot know the format is
    // not there already: nothing is added.
    if (ERRORCODE() != 0) {
      MESSAGE(CLIP(ERROR()) + " Reading MemLimit");
      return FavoriteResult::Failed;
    }
    // A favourite is a duplicate when ID, source and user all match, the user regardless of case.
    // Another user's favourite for the same format does not count.
    if (ML.LimitID == limitId && CLIP(ML.Source.view()) == ARLimitsSource &&
        UPPER(CLIP(ML.UserID.view())) == UPPER(CLIP(UserID.view()))) {
      MESSAGE("This report has already been added to your Favorite Report list.", "Report Already Added",
              Icon::Exclamation);
      return FavoriteResult::AlreadyAdded;
    }
  }
  // The loop left the last favourite read in the buffer; clearing it keeps those values out of the
  // new record.
  CLEAR(MEMLIMIT);
  if (ACCESS::MEMLIMIT.TryPrimeAutoInc() != Level::Benign) {
    MESSAGE(CLIP(ERROR()) + " Autoincrementing MemLimit");
    return FavoriteResult::Failed;
  }
  ML.LimitID = limitId;
  ML.UserID = UserID.view();
  ML.Source = ARLimitsSource;
  ML.ReportName = reportName;
  ML.Title = ARL.ReportTitle.view();
  if (ACCESS::MEMLIMIT.TryInsert() != Level::Benign) {
    // Told before CancelAutoInc, while ERROR() still describes the failed insert.
    MESSAGE(CLIP(ERROR()) + " Inserting MemLimit");
    ACCESS::MEMLIMIT.CancelAutoInc();
    return FavoriteResult::Failed;
  }
  MESSAGE("This report has now been added to your Favorite Report list", "Report Added");
  return FavoriteResult::Added;
}

}  // namespace kv
