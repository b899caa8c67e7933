// The deposit tickets' settings in the set-up file, and the rule the cash
// count holds a split of cash to.
#include <cstdlib>
#include <string>

#include "platform/runtime/Globals.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/WriteFailures.h"
#include "receipts/posted/DepositTickets.h"

namespace kv {

DepositTicketSettings DepositTicketChoice;
CashCountExchange CashCount;

namespace DepositTicketSettingsInternal {

constexpr const char* Section = "Blenmar Korvane";
constexpr const char* FormatEntry = "DepositTicketFormat";
constexpr const char* FillInEntry = "DepositTicketFillIn";
constexpr const char* NudgeEntry = "DepositTicketNudge";

// A stored number as the byte it is kept in: its leading digits (with a
// sign), nothing readable giving 0, only the low 8 bits kept.
BYTE storedByte(const std::string& text) {
  long long number = std::strtoll(TRIM(text).c_str(), nullptr, 10);
  return static_cast<BYTE>(static_cast<unsigned long long>(number) & 0xFF);
}

BYTE readEntry(const char* entry) { return storedByte(GETINI(Section, entry, "0", SetUpIniFile())); }

bool writeEntry(const char* entry, BYTE value) {
  std::string file = SetUpIniFile();
  if (PUTINI(Section, entry, std::to_string(value), file)) return true;
  TellWriteFailure("The deposit ticket setting " + std::string(entry) + " could not be written to " + file + ".",
                   "Print Deposit Ticket Settings");
  return false;
}

}  // namespace DepositTicketSettingsInternal

void ReadDepositTicketSettings() {
  using namespace DepositTicketSettingsInternal;
  DepositTicketChoice.TicketFormat = readEntry(FormatEntry);
  DepositTicketChoice.FillIn = readEntry(FillInEntry);
  DepositTicketChoice.Nudge = readEntry(NudgeEntry);
}

bool WriteDepositTicketSettings() {
  using namespace DepositTicketSettingsInternal;
  return writeEntry(FormatEntry, DepositTicketChoice.TicketFormat) &&
         writeEntry(FillInEntry, DepositTicketChoice.FillIn) && writeEntry(NudgeEntry, DepositTicketChoice.Nudge);
}

CashCountRefusal CheckCashCount(const Decimal& total, const Decimal& currency, const Decimal& coin) {
  if (currency.truncated(0) != currency) {
    return {"Invalid Currency Amount", "You must place whole dollar amounts in the Currency field."};
  }
  if (currency + coin != total) return {"Invalid Entry", "The Currency and Coin amounts must equal the total amount."};
  return {};
}

}  // namespace kv
