/*
 * Creates a file and opens it in the given mode, passing an error of either step to
 * FileErrorWarningText.
 */
#include "frame/FileErrorWarning.h"
#include "frame/OpenDataFile.h"
#include "platform/data/FileStatements.h"

namespace kv {

bool CreateAndOpenFile(File& file, int accessMode) {
  CREATE(file);
  if (ERRORCODE() != 0) FileErrorWarningText(4, NAME(file));
  OPEN(file, accessMode);
  if (ERRORCODE() != 0) FileErrorWarningText(5, NAME(file));
  return true;
}

}  // namespace kv
