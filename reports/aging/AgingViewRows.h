// The rows the aging report hands to the on-screen aging and history view
// (AgingDetailQueue): one row per printed detail line, process-wide, kept
// after the report ends for the view to show.
//
// A run may hand over a million rows: they are kept in a work file
// (RecordFile), each row of one fixed size, so that memory does not grow
// with them.
#pragma once

#include <algorithm>
#include <compare>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/runtime/Decimal.h"
#include "platform/runtime/RecordFile.h"
#include "platform/runtime/Types.h"
#include "reports/aging/AgingViewAmount.h"
#include "reports/aging/AgingViewText.h"

namespace kv {

// A row's "Inv/Rcpt #", kept in the row itself: each row has its own, so
// that keeping it once would save nothing. The widest the reports make is
// 26 characters ("Rcpt. Ref# " and a reference of 15). It compares and
// converts as the string it is.
class AgingViewNumber {
public:
  static constexpr std::size_t Width = 30;

  AgingViewNumber() = default;
  AgingViewNumber(std::string_view text)  // NOLINT(implicit)
      : size_(static_cast<std::uint8_t>(std::min(text.size(), Width))) {
    std::memcpy(chars_, text.data(), size_);
  }
  AgingViewNumber(const std::string& text) : AgingViewNumber(std::string_view(text)) {}  // NOLINT(implicit)
  AgingViewNumber(const char* text) : AgingViewNumber(std::string_view(text)) {}         // NOLINT(implicit)

  std::string_view view() const { return {chars_, size_}; }
  std::string str() const { return std::string(view()); }
  operator std::string() const { return str(); }  // NOLINT(implicit)
  bool empty() const { return size_ == 0; }

  friend bool operator==(const AgingViewNumber& a, const AgingViewNumber& b) { return a.view() == b.view(); }
  friend std::strong_ordering operator<=>(const AgingViewNumber& a, const AgingViewNumber& b) {
    return a.view().compare(b.view()) <=> 0;
  }
  friend std::ostream& operator<<(std::ostream& out, const AgingViewNumber& n) { return out << n.view(); }

private:
  char chars_[Width] = {};
  std::uint8_t size_ = 0;
};

// The texts that many rows repeat are AgingViewTexts, each kept once; the
// amounts are AgingViewAmounts, in half the room of Decimals.
struct AgingViewRow {
  ULONG customerId = 0;
  AgingViewText customerName;
  AgingViewNumber invRcptNo;
  AgingViewText rep;       // five characters at most
  AgingViewText fpLabel;   // the period label followed by "."
  LONG date = 0, dueDate = 0;
  AgingViewText job;
  AgingViewAmount discRet;
  AgingViewText drFlag;
  AgingViewAmount current, aging1, aging2, aging3, agingLast;
  ULONG ref = 0;
  AgingViewText table;     // "ARInv" or "ARRcpt"
  ULONG fiscalPeriod = 0;
  ULONG recordId = 0;    // the row's number, from 1 in each run
};

using AgingViewRecords = RecordFile<AgingViewRow>;
extern AgingViewRecords AgingDetailQueue;

}  // namespace kv
