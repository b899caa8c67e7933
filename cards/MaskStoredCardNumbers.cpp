/*
 * Masks the card numbers of two files in two passes: findWholeNumbers notes the positions of the
 * records to change, then maskAt reads each again and rewrites it inside one transaction.
 * MaskStoredCardNumbers keeps a process-wide set of folders already done. A folder enters the set
 * only after success, so a failed run is tried again at the next call.
 */
#include "cards/MaskStoredCardNumbers.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/CSAUTH.h"
#include "platform/dictionary/CSAUTHB.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/WriteFailures.h"

namespace kv {

namespace MaskStoredCardNumbersInternal {

constexpr const char* Caption = "Card Numbers Not Masked";

std::mutex foldersMutex;
std::set<std::string> maskedFolders;

// A number masked before holds an "x" and fails this test, so it is not masked twice; a blank
// field is not a number either.
bool wholeNumber(std::string_view number) {
  std::string clipped = CLIP(number);
  return !clipped.empty() && std::all_of(clipped.begin(), clipped.end(), IsDigit);
}

std::string maskedNumber(std::string_view number) {
  std::string clipped = CLIP(number);
  // "123456" becomes "xx3456"; with four digits or fewer nothing is replaced.
  std::size_t shown = std::min<std::size_t>(4, clipped.size());
  return std::string(clipped.size() - shown, 'x') + clipped.substr(clipped.size() - shown);
}

// The positions of the file's whole numbers; false when it cannot be read.
bool findWholeNumbers(File& file, STRING<16>& cardNumber, std::vector<std::int64_t>& positions) {
  SET(file);
  for (;;) {
    NEXT(file);
    if (ERRORCODE() == ErrorCode::RecordNotAvailable) return true;
    if (ERRORCODE() != 0) return false;
    if (wholeNumber(cardNumber.view())) positions.push_back(POSITION(file));
  }
}

// With no positions this touches nothing and answers true, which lets maskBoth call it even for a
// file that does not exist.
bool maskAt(File& file, STRING<16>& cardNumber, const std::vector<std::int64_t>& positions) {
  for (std::int64_t position : positions) {
    GET(file, position);
    if (ERRORCODE() != 0) return false;
    cardNumber = maskedNumber(cardNumber.view());
    PUT(file);
    if (ERRORCODE() != 0) return false;
  }
  return true;
}

// Opens the file when it is not; a company without it has nothing to mask.
bool opened(File& file, bool& openedHere, bool& exists) {
  exists = true;
  if (IsOpen(file)) return true;
  OPEN(file);
  if (ERRORCODE() == ErrorCode::FileNotFound) {
    exists = false;
    return true;
  }
  if (ERRORCODE() != 0) return false;
  // Set only when the file was opened here, so that closeAgain leaves open what the caller had
  // open.
  openedHere = true;
  return true;
}

bool maskBoth() {
  bool postedHere = false, unpostedHere = false, postedExists = false, unpostedExists = false;
  auto closeAgain = [&] {
    if (postedHere) CLOSE(CSAUTH);
    if (unpostedHere) CLOSE(CSAUTHB);
  };
  if (!opened(CSAUTH, postedHere, postedExists) || !opened(CSAUTHB, unpostedHere, unpostedExists)) {
    TellWriteFailure(ERROR() + " Opening the card authorisations", Caption);
    closeAgain();
    return false;
  }
  std::vector<std::int64_t> posted, unposted;
  bool read = (!postedExists || findWholeNumbers(CSAUTH, CSA.CARDNO, posted)) &&
              (!unpostedExists || findWholeNumbers(CSAUTHB, CSAB.CARDNO, unposted));
  if (!read) {
    TellWriteFailure(ERROR() + " Reading the card authorisations", Caption);
    closeAgain();
    return false;
  }
  if (posted.empty() && unposted.empty()) {
    closeAgain();
    return true;
  }
  // A transaction may name only files that are there; at least one is, since a position was found.
  if (postedExists && unpostedExists) LOGOUT(5, CSAUTH, CSAUTHB);
  else if (postedExists) LOGOUT(5, CSAUTH);
  else LOGOUT(5, CSAUTHB);
  if (ERRORCODE() != 0) {
    TellWriteFailure(ERROR() + " Starting to mask the card numbers", Caption);
    closeAgain();
    return false;
  }
  bool written = maskAt(CSAUTH, CSA.CARDNO, posted) && maskAt(CSAUTHB, CSAB.CARDNO, unposted);
  if (!written) {
    // The error text is taken before ROLLBACK, which can replace it with its own result.
    std::string failure = ERROR();
    ROLLBACK();
    TellWriteFailure(failure + " Masking the card numbers", Caption);
    closeAgain();
    return false;
  }
  COMMIT();
  bool committed = ERRORCODE() == 0;
  if (!committed) TellWriteFailure(ERROR() + " Committing the masked card numbers", Caption);
  closeAgain();
  return committed;
}

}  // namespace MaskStoredCardNumbersInternal

bool MaskStoredCardNumbers() {
  using namespace MaskStoredCardNumbersInternal;
  std::string folder = CLIP(DATAPATH.view());
  {
    // The lock is let go before the file work; it guards the set, not the masking.
    std::lock_guard<std::mutex> lock(foldersMutex);
    if (maskedFolders.contains(folder)) return true;
  }
  if (!maskBoth()) return false;
  std::lock_guard<std::mutex> lock(foldersMutex);
  maskedFolders.insert(folder);
  return true;
}

}  // namespace kv
