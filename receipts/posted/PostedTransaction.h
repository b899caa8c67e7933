// One transaction over the files a posted receipt's reconciliation writes:
// the receipt, its invoices and links, and with `ledger` the ledger's group
// and lines. Rolled back unless committed; a transaction that cannot start
// or commit is told under `caption`.
#pragma once

#include <string>

namespace kv {

class PostedTransaction {
public:
  PostedTransaction(std::string caption, bool ledger);
  ~PostedTransaction();
  PostedTransaction(const PostedTransaction&) = delete;
  PostedTransaction& operator=(const PostedTransaction&) = delete;
  bool started() const { return started_; }
  bool commit();

private:
  std::string caption_;
  bool started_ = false;
  bool done_ = false;
};

}  // namespace kv
