#include "frame/CompanySetUp.h"

#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"

namespace kv {

SetUpRecord ReadCompanySetUpRecord() {
  SET(SYSTEMS);
  NEXT(SYSTEMS);
  if (ERRORCODE() == 0) return SetUpRecord::Read;
  // Reading past the last record is how an empty file answers NEXT.
  bool none = ERRORCODE() == ErrorCode::RecordNotAvailable || ERRORCODE() == ErrorCode::RecordNotFound;
  return none ? SetUpRecord::Missing : SetUpRecord::Unreadable;
}

SetUpRecord ReadCompanySetUpInto(SYSTEMSRecord& company) {
  SYSTEMSRecord kept = SYS;
  SetUpRecord read = ReadCompanySetUpRecord();
  if (read != SetUpRecord::Read) CLEAR(SYSTEMS);
  company = SYS;
  SYS = kept;
  return read;
}

bool ReadCompanySetUp() {
  SetUpRecord read = ReadCompanySetUpRecord();
  if (read != SetUpRecord::Read) CLEAR(SYSTEMS);
  return read != SetUpRecord::Unreadable;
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
