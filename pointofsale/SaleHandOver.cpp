#include "pointofsale/SaleHandOver.h"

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

SaleHandOverScope::SaleHandOverScope(SaleHandOver& values) : outer_(current) { current = &values; }

SaleHandOverScope::~SaleHandOverScope() { current = outer_; }

}  // namespace kv
