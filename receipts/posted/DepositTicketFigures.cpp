// What a deposit ticket prints: the order of its lines, its boxes, its
// continuation when the checks do not fit, its MICR line and its headings.
#include <algorithm>
#include <string>

#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "receipts/posted/DepositTickets.h"

namespace kv {

namespace DepositTicketFiguresInternal {

constexpr std::size_t CheckNumberWidth = 20;

// Check numbers compare as the fixed-width text they are stored in.
std::string comparable(const std::string& checkNumber) {
  // Padding makes "12" and "12" with trailing blanks the same key. The order is that of text, not
  // of numbers: "1000" comes before "999".
  std::string text = checkNumber.substr(0, CheckNumberWidth);
  text.resize(CheckNumberWidth, ' ');
  return text;
}

bool isCash(const DepositLine& line) { return line.type == "Cash"; }

// Expects the line's type to be set already, since that alone decides which total it joins. Lines
// and totals change together, so the subtotal stays the sum of cash and checks.
void addLine(DepositTicket& ticket, const DepositLine& line) {
  ticket.lines.push_back(line);
  ++ticket.totalItems;
  ticket.subtotal += line.amount;
  if (isCash(line)) ticket.totalCash += line.amount;
  else ticket.totalChecks += line.amount;
  ticket.totalDeposit = ticket.subtotal - ticket.lessCashBack;
}

// Takes over only what identifies the ticket. The figures start afresh, so that addLine builds
// each part's totals from that part's own lines.
DepositTicket emptyLike(const DepositTicket& ticket) {
  DepositTicket part;
  part.account = ticket.account;
  part.depositRef = ticket.depositRef;
  return part;
}

std::string dateText(LONG date) { return FORMAT(Value(date), "@d02"); }

}  // namespace DepositTicketFiguresInternal

void SortDepositLines(DepositTicket& ticket) {
  using namespace DepositTicketFiguresInternal;
  std::stable_sort(ticket.lines.begin(), ticket.lines.end(), [](const DepositLine& a, const DepositLine& b) {
    // Descending, so "Check" comes before "Cash". Cash lines from AddDepositReceipt have no check
    // number and compare equal; the stable sort keeps them in the order they were gathered.
    if (a.type != b.type) return a.type > b.type;
    return comparable(a.checkNumber) < comparable(b.checkNumber);
  });
}

// Only checks count towards the limit, so a ticket with few checks and many cash lines comes back
// whole, as the single part. Otherwise the checks are dealt out in their present order, which is
// why the ticket should be sorted first.
std::vector<DepositTicket> SplitForBoxedTickets(const DepositTicket& ticket) {
  using namespace DepositTicketFiguresInternal;
  std::size_t checks = std::count_if(ticket.lines.begin(), ticket.lines.end(),
                                     [](const DepositLine& l) { return !isCash(l); });
  if (checks <= BoxedTicketChecks) return {ticket};
  std::vector<DepositTicket> parts{emptyLike(ticket)};
  std::size_t onThisPart = 0;
  for (const DepositLine& line : ticket.lines) {
    if (isCash(line)) continue;
    // A new part is opened only when a further check needs it, so a number of checks that is an
    // exact multiple of the limit leaves no empty part at the end. One check over the limit gives
    // a second part with a single line.
    if (onThisPart == BoxedTicketChecks) {
      parts.push_back(emptyLike(ticket));
      onThisPart = 0;
    }
    addLine(parts.back(), line);
    ++onThisPart;
  }
  // The cash lines print after the checks of the first ticket, as they sort.
  for (const DepositLine& line : ticket.lines) {
    if (isCash(line)) addLine(parts.front(), line);
  }
  return parts;
}

// Box 0 adds up all the cash, and the checks take the boxes from 1 on in line order. Checks beyond
// the limit get no box although box 19 still includes them, so the boxes agree with the subtotal
// only for a ticket within the limit, such as a part from SplitForBoxedTickets.
BoxedTicketAmounts BoxedAmountsOf(const DepositTicket& ticket) {
  using namespace DepositTicketFiguresInternal;
  BoxedTicketAmounts boxes{};
  std::size_t next = 1;
  for (const DepositLine& line : ticket.lines) {
    if (isCash(line)) boxes[0] += line.amount;
    else if (next <= BoxedTicketChecks) boxes[next++] = line.amount;
  }
  boxes[19] = ticket.subtotal;
  boxes[20] = ticket.lessCashBack;
  return boxes;
}

// Both numbers lose their trailing blanks so that the letters stand right against the digits:
// "123" and "456" give "A123A456C".
std::string DepositMicrLine(std::string_view transitNumber, std::string_view accountNumber) {
  return "A" + CLIP(transitNumber) + "A" + CLIP(accountNumber) + "C";
}

std::string DepositSummarySubHeading(bool bankOnFile, std::string_view bankName, std::string_view bankAccount,
                                     LONG date, std::string_view depositRef) {
  using namespace DepositTicketFiguresInternal;
  // Without a bank on file the passed name and number are ignored, whatever they hold, and the
  // heading keeps only the date. The deposit reference is added in either case.
  std::string name = bankOnFile ? CLIP(bankName) : std::string();
  std::string number = bankOnFile ? CLIP(bankAccount) : std::string();
  std::string heading = "Summary of Deposits on " + dateText(date);
  if (!name.empty() && !number.empty()) {
    heading = "Summary of Deposits to " + name + " account #" + number + " on " + dateText(date);
  } else if (!name.empty()) {
    heading = "Summary of Deposits to " + name + " on " + dateText(date);
  } else if (!number.empty()) {
    heading = "Summary of Deposits to account #" + number + " on " + dateText(date);
  }
  if (!TRIM(depositRef).empty()) heading += ", Deposit Reference: " + CLIP(depositRef);
  return heading;
}

std::array<std::string, 3> DepositBankAddress(std::string_view address1, std::string_view address2,
                                              std::string_view city, std::string_view state, std::string_view zip) {
  std::string cityLine = std::string(state) + "    " + std::string(zip);
  if (!TRIM(city).empty()) cityLine = CLIP(city) + ", " + cityLine;
  // With city and state both blank the line would begin with the spacing before the zip, so
  // leading blanks go too. "Salem", "OR" and "97301" give "Salem, OR    97301".
  cityLine = CLIP(LTRIM(cityLine));
  if (TRIM(address2).empty()) return {CLIP(address1), cityLine, ""};
  return {CLIP(address1), CLIP(address2), cityLine};
}

std::array<std::string, 5> DepositCompanyLines(std::string_view address1, std::string_view address2,
                                               std::string_view city, std::string_view state, std::string_view zip,
                                               std::string_view extra1, std::string_view extra2) {
  std::string cityLine = CLIP(state) + "  " + CLIP(zip);
  if (!TRIM(city).empty()) cityLine = CLIP(city) + ", " + cityLine;
  std::array<std::string, 5> lines{};
  std::size_t filled = 0;
  for (std::string_view line : {address1, address2, std::string_view(cityLine), extra1, extra2}) {
    // Blank lines are skipped and later ones move up. A city line made of nothing but its two
    // spacing blanks is dropped here as well. Five candidates for five places means the index
    // cannot run over.
    if (!TRIM(line).empty()) lines[filled++] = CLIP(line);
  }
  return lines;
}

}  // namespace kv
