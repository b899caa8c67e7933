/*
 * Runs a caller's delete work over several files as one transaction, then removes the stored image
 * files. The files are opened first, the work runs between LOGOUT and COMMIT, and a step that
 * fails throws DeleteFailed, which becomes a rollback and a failure text. Files opened here are
 * closed again whether or not the delete succeeded.
 */
#include "frame/DeleteInOneTransaction.h"

#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/KeyPositions.h"
#include "platform/kits/ZunMisc.h"

namespace kv {

namespace DeleteInOneTransactionInternal {

// The wait for the locks of the files a delete writes.
constexpr double lockWait = 5;

bool openAll(std::span<File* const> files, std::vector<File*>& opened, std::string& failure) {
  for (File* file : files) {
    if (IsOpen(*file)) continue;
    OPEN(*file);
    // A file that does not exist yet is created empty, so that it can take part in the transaction
    // like the others.
    if (ERRORCODE() == ErrorCode::FileNotFound) {
      CREATE(*file);
      if (ERRORCODE() == 0) OPEN(*file);
    }
    if (ERRORCODE() != 0) {
      failure = ERROR() + " Opening " + NAME(*file);
      return false;
    }
    // Only files opened here are listed; after a failure the list still holds the earlier ones,
    // which the caller closes.
    opened.push_back(file);
  }
  return true;
}

bool commitWork(std::span<File* const> files, const std::function<void(std::vector<IMAGESRecord>&)>& work,
                std::vector<IMAGESRecord>& removedImages, std::string& failure) {
  LOGOUT(lockWait, files);
  if (ERRORCODE() != 0) {
    failure = ERROR() + " Starting the delete";
    return false;
  }
  try {
    work(removedImages);
  } catch (const DeleteFailed& failed) {
    // The failure text was composed when the step threw, so the rollback cannot change the error
    // it reports.
    ROLLBACK();
    failure = failed.what;
    return false;
  }
  COMMIT();
  if (ERRORCODE() != 0) {
    failure = ERROR() + " Committing the delete";
    return false;
  }
  return true;
}

}  // namespace DeleteInOneTransactionInternal

// Call it directly after the file statement it checks, since the next statement replaces the error
// state.
void CheckDeleteStep(const char* what) {
  if (ERRORCODE() != 0) throw DeleteFailed{ERROR() + " " + what};
}

std::vector<std::int64_t> PositionsToDelete(const Key& key, File& file, const std::function<bool()>& belongs,
                                            const char* reading) {
  KeyPositions found = PositionsWhile(key, file, belongs);
  if (found.failed) CheckDeleteStep(reading);
  return found.positions;
}

bool DeleteInOneTransaction(std::span<File* const> files,
                            const std::function<void(std::vector<IMAGESRecord>& removedImages)>& work,
                            std::string& failure) {
  using namespace DeleteInOneTransactionInternal;
  std::vector<File*> opened;
  std::vector<IMAGESRecord> removedImages;
  // A failed open skips the transaction altogether.
  bool done = openAll(files, opened, failure) && commitWork(files, work, removedImages, failure);
  if (done) {
    // A stored file goes only once its row is gone for good.
    IMAGESRecord kept = IMG;
    for (const IMAGESRecord& image : removedImages) {
      // REMOVEIMAGEFILE takes its image from the IMG buffer, so each removed record is loaded
      // there in turn and the caller's record restored afterwards.
      IMG = image;
      REMOVEIMAGEFILE();
    }
    IMG = kept;
  }
  for (File* file : opened) CLOSE(*file);
  return done;
}

}  // namespace kv
