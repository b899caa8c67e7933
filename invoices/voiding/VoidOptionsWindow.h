// The "Voiding Options" window that a void run asks just before it posts:
// the reason for the void (GLTRANSDESC) and, when the user asks for it, the
// batch that receives an unposted copy of each voided document. The invoice
// run's window (GetBatchNumber2) and the receipt run's
// (GetReceiptBatchNumber) are the same window over a different batch file;
// each procedure says which.
//
// On opening the batch is the first of the batch file (0 when there is
// none); the check box and the reason keep the thread's last answers. A
// batch number typed that no batch has opens the batch pick list, as F2 and
// the lookup button do. Proceed sets VoidProceed to 1 and closes; with the
// check box set it first refuses a batch that does not exist (no copy is
// ever dropped for want of a batch). Cancel leaves VoidProceed at 0.
#pragma once

#include <functional>
#include <string_view>

#include "platform/runtime/Types.h"

namespace kv {

struct VoidOptionsKind {
  std::string_view procedure;  // "GetBatchNumber2"
  std::string_view module;     // the window's layout module and label
  std::string_view label;
  std::string_view pickList;   // the batch pick list called by name
  // The first batch of the file, or 0; and whether `batch` exists, leaving
  // it in the file's buffer. The batch files are opened by the window.
  std::function<USHORT()> firstBatch;
  std::function<bool(USHORT batch)> readBatch;
  // The batch the pick list left in the file's buffer.
  std::function<USHORT()> pickedBatch;
  // Opens and closes the batch file.
  std::function<bool()> openFiles;
  std::function<void()> closeFiles;
};

void RunVoidOptions(const VoidOptionsKind& kind);

}  // namespace kv
