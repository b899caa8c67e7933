// What a cash sales history format selects, and the selection lines the
// listing prints in its page footer.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/CSHEADER.h"
#include "platform/runtime/Types.h"

namespace kv {

// The format's choices, read once.
struct CashSalesHistorySelection {
  explicit CashSalesHistorySelection(const ARLIMITSRecord& format, std::set<ULONG> listedCustomers = {});

  // Whether the header passes every choice but the item range, which needs
  // the sale's lines.
  bool takesHeader(const CSHEADERRecord& sale) const;
  bool limitsItems() const { return itemLimit_; }
  // Whether an item lies within the format's item range (text compared).
  bool takesItem(std::string_view itemId) const;

  ARLIMITSRecord format;
  std::set<ULONG> listedCustomers;

private:
  bool itemLimit_ = false;
  std::string firstItem_, lastItem_;
};

// The sale number a sale's invoice number reads as: its leading digits, 0
// when it does not start with one.
long long SaleNumberOf(std::string_view invoiceNo);

// The selection lines, at most 50 characters each. `userName` gives a
// user's full name, or nothing when the user is not on file.
std::vector<std::string> CashSalesHistoryLines(const CashSalesHistorySelection& selection,
                                               const std::function<std::string(std::string_view)>& userName);

}  // namespace kv
