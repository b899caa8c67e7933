#include "frame/CompanySetUp.h"

#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/SYSTEMS.h"

namespace kv {

bool ReadCompanySetUp() {
  SET(SYSTEMS);
  NEXT(SYSTEMS);
  if (ERRORCODE() == 0) return true;
  // Reading past the last record is how an empty file answers NEXT.
  bool none = ERRORCODE() == ErrorCode::RecordNotAvailable || ERRORCODE() == ErrorCode::RecordNotFound;
  CLEAR(SYSTEMS);
  return none;
}

bool ReadCompanySetUpOpening() {
  if (IsOpen(SYSTEMS)) return ReadCompanySetUp();
  OPEN(SYSTEMS);
  if (ERRORCODE() != 0) {
    CLEAR(SYSTEMS);
    return false;
  }
  bool read = ReadCompanySetUp();
  CLOSE(SYSTEMS);
  return read;
}

}  // namespace kv
