/*
 * Reads the company's set-up record through the shared SYS buffer and words the messages for a
 * failed read.
 */
#include "frame/CompanySetUp.h"

#include <string>

#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/runtime/WriteFailures.h"

namespace kv {

SetUpRecord ReadCompanySetUpInto(SYSTEMSRecord& company) {
  SYSTEMSRecord kept = SYS;
  SetUpRecord read = ReadCompanySetUpRecord();
  // Clearing on a missing record as well as a failed read keeps whatever SYS held before from
  // passing as the company's set-up.
  if (read != SetUpRecord::Read) CLEAR(SYSTEMS);
  company = SYS;
  SYS = kept;
  return read;
}

bool ReadCompanySetUp() {
  SetUpRecord read = ReadCompanySetUpRecord();
  if (read != SetUpRecord::Read) CLEAR(SYSTEMS);
  // A missing record still gives true; only an unreadable file gives false.
  return read != SetUpRecord::Unreadable;
}

bool ReadCompanySetUpOpening() {
  // A file that is already open belongs to the caller and stays open.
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

void TellSetUpUnread(std::string_view consequence, std::string_view caption) {
  TellWriteFailure(ERROR() + " Reading Systems|" + std::string(consequence), caption);
}

void TellCompanyTaxRateUnread() {
  TellSetUpUnread("The company's GST rate could not be read: the tax stays as it was.", "Tax Not Computed");
}

}  // namespace kv
