/*
 * Keeps one pointer per thread to the innermost sale screen's values; a scope sets it and its
 * destructor puts the outer one back, so scopes must end in reverse order on the thread that made
 * them.
 */
#include "pointofsale/SaleHandOver.h"

#include <atomic>

namespace kv {

namespace {

thread_local SaleHandOver* current = nullptr;

}  // namespace

SaleHandOver& CurrentSaleHandOver() {
  thread_local SaleHandOver none;
  return current ? *current : none;
}

ReceiptPreviewLines& ModuleReceiptLines() {
  static ReceiptPreviewLines lines;
  return lines;
}

namespace {

std::atomic<bool> testingMessages{false};

}  // namespace

bool RegisterTestingMessagesOn() { return testingMessages.load(); }

void SetRegisterTestingMessages(bool on) { testingMessages.store(on); }

SaleHandOverScope::SaleHandOverScope(SaleHandOver& values) : outer_(current) { current = &values; }

SaleHandOverScope::~SaleHandOverScope() { current = outer_; }

}  // namespace kv
