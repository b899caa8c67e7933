// Deposit tickets for the bank: one ticket for each checking account and
// deposit reference found among the unposted receipts of the tagged receipt
// batches, each followed by a summary of its items. Card payments are never
// deposited; "CASH" receipts add up in one cash amount; every other receipt
// is a check.
//
// The settings of the run (ticket format, fill-in and nudge) and the cash
// count exchange are the receipts module's, one set for the process: the
// settings window reads and writes them, the run and the cash count read
// them.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Decimal.h"
#include "platform/runtime/FixedString.h"
#include "platform/runtime/Types.h"

namespace kv {

// ---- the settings, kept in "\QXSetup.ini" ----

struct DepositTicketSettings {
  BYTE TicketFormat = 0;  // 0 the boxed ticket, any other value the summary ticket
  BYTE FillIn = 0;        // 0 the whole form, any other value the values only on the bank's stock
  BYTE Nudge = 0;         // 0.1-inch steps each ticket moves down
};
extern DepositTicketSettings DepositTicketChoice;

// Reads the three settings into DepositTicketChoice; a missing file, entry
// or a value that is no number reads as 0, and a number keeps its low 8 bits.
void ReadDepositTicketSettings();
// Writes DepositTicketChoice: "DepositTicketFormat", "DepositTicketFillIn"
// and "DepositTicketNudge", in this order. A write that fails is told to the
// user; false then, and the entries after it are not written.
bool WriteDepositTicketSettings();

// ---- the cash count: how one account's cash splits into currency and coin ----

struct CashCountExchange {
  DECIMAL<15, 2> CashAmount;  // the cash to split
  DECIMAL<15, 2> Currency;    // whole dollars
  DECIMAL<15, 2> Coin;
  STRING<12> CashAccount;
  BYTE Cancelled = 1;         // 0 once the user has accepted a split
};
extern CashCountExchange CashCount;

// Why a split is refused, or an empty title when it is accepted.
struct CashCountRefusal {
  std::string title;
  std::string text;
};
CashCountRefusal CheckCashCount(const Decimal& total, const Decimal& currency, const Decimal& coin);

// ---- the tickets ----

struct DepositLine {
  std::string type;        // "Check" or "Cash"
  LONG date = 0;
  std::string checkNumber; // blank for cash
  std::string depositRef;
  std::string source;      // who paid
  Decimal amount;
  std::string account;
  std::string appliedTo;   // "None", "Invoice# ..." or "Multiple Invoices"
};

struct DepositTicket {
  std::string account;
  std::string depositRef;
  Decimal totalCash;
  Decimal totalChecks;
  Decimal totalOther;      // nothing feeds it
  ULONG totalItems = 0;    // cash and checks alike
  Decimal subtotal;
  Decimal lessCashBack;    // nothing sets it
  Decimal totalDeposit;    // subtotal less cash back
  std::vector<DepositLine> lines;  // in the order they print: checks by number as text, then cash
};

// The receipts of the batches (in the order given), gathered into tickets
// in the order their account and reference first appear. False when a file
// could not be read; the user has been told which.
bool GatherDepositTickets(const std::vector<USHORT>& batches, std::vector<DepositTicket>& tickets);

// Adds one receipt to its ticket (made when it is the first of its account
// and reference); a card payment is left out.
void AddDepositReceipt(std::vector<DepositTicket>& tickets, DepositLine line, std::string_view checkNumber);

// Puts a ticket's lines in print order: checks before cash, checks by their
// numbers compared as text ("100" before "99").
void SortDepositLines(DepositTicket& ticket);

// A boxed ticket has boxes for 18 checks: a ticket with more continues on
// further tickets of the same account and reference, each with the totals
// of its own items. The cash stays on the first. Any ticket of 18 checks or
// fewer comes back as it is.
constexpr std::size_t BoxedTicketChecks = 18;
std::vector<DepositTicket> SplitForBoxedTickets(const DepositTicket& ticket);

// The amounts of a boxed ticket's 21 boxes: box 1 the cash, boxes 2 to 19
// one check each in print order, box 20 the subtotal, box 21 the cash back.
using BoxedTicketAmounts = std::array<Decimal, 21>;
BoxedTicketAmounts BoxedAmountsOf(const DepositTicket& ticket);

// The MICR line: transit symbol ("A"), routing number, transit symbol,
// account number, on-us symbol ("C").
std::string DepositMicrLine(std::string_view transitNumber, std::string_view accountNumber);

// The deposit summary's sub-heading. `bankName` and `bankAccount` count
// only when the bank is on file.
std::string DepositSummarySubHeading(bool bankOnFile, std::string_view bankName, std::string_view bankAccount,
                                     LONG date, std::string_view depositRef);

// The bank's street lines and city line, blank lines last.
std::array<std::string, 3> DepositBankAddress(std::string_view address1, std::string_view address2,
                                              std::string_view city, std::string_view state, std::string_view zip);

// The company heading under its name: the address lines, the city line and
// the two further heading lines, filled lines first.
std::array<std::string, 5> DepositCompanyLines(std::string_view address1, std::string_view address2,
                                               std::string_view city, std::string_view state, std::string_view zip,
                                               std::string_view extra1, std::string_view extra2);

}  // namespace kv
