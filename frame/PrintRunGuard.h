// One print at a time per user, company and kind of print rows. The print
// rows of a user (the invoice, order or quote print copies) are replaced by
// each fill, so a second print of the same user (another window, another
// session) would replace the rows the first is still printing. The guard is
// a lock on a file of the data folder, so it holds across processes and is
// let go when its process ends however it ends.
#pragma once

#include <string>

namespace kv {

// The print rows a guard keeps to one print at a time.
struct PrintRunKind {
  const char* lockName;   // "InvoicePrint": the lock file's name before the user
  const char* documents;  // "invoices", as the refusal names them
  const char* title;      // "Invoice Printing", the messages' title
};
inline constexpr PrintRunKind InvoicePrintRun{"InvoicePrint", "invoices", "Invoice Printing"};
inline constexpr PrintRunKind OrderPrintRun{"OrderPrint", "sales order documents", "Order Printing"};
inline constexpr PrintRunKind QuotePrintRun{"QuotePrint", "price quotes", "Quote Printing"};

class PrintRunGuard {
public:
  // Takes the lock of `user` for `kind` in the current data folder, or
  // tells the user that a print of theirs is running; held() answers which.
  explicit PrintRunGuard(const std::string& user, const PrintRunKind& kind = InvoicePrintRun);
  ~PrintRunGuard();
  PrintRunGuard(const PrintRunGuard&) = delete;
  PrintRunGuard& operator=(const PrintRunGuard&) = delete;

  bool held() const { return descriptor_ >= 0; }

private:
  int descriptor_ = -1;
};

// The message shown when a print of the same user and kind runs already.
std::string PrintRunningText(const std::string& user, const PrintRunKind& kind = InvoicePrintRun);

}  // namespace kv
