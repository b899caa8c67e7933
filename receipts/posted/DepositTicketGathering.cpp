// Gathering the receipts of the tagged batches into deposit tickets: who
// paid, what each receipt pays and which ticket it goes on.
#include <string>
#include <utility>

#include "frame/FileErrorWarning.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVREB.h"
#include "platform/dictionary/ARRCPTB.h"
#include "platform/runtime/Strings.h"
#include "receipts/posted/DepositTickets.h"
#include "receivables/ReceiptPaymentMethod.h"

namespace kv {

namespace DepositTicketGatheringInternal {

constexpr std::size_t SourceWidth = 40;
constexpr std::size_t AppliedToWidth = 20;

// Who paid: the customer's name, or the payer of a receipt without one.
std::string sourceOf(ULONG customer, std::string_view miscSource) {
  // Customer 0 marks a receipt without a customer. A customer that cannot be read gives an empty
  // source rather than the name left in the buffer by an earlier read.
  if (customer == 0) return CLIP(miscSource);
  CLEAR(ARCUST);
  ARC.CustomerID = customer;
  GET(ARCUST, ARC.KEYCUSTOMERID);
  if (ERRORCODE() != 0) return "";
  return CLIP(ARC.CustomerName.view().substr(0, SourceWidth));
}

// What the receipt pays: "None", the one invoice, or "Multiple Invoices".
// False when the links could not be read.
bool appliedToOf(ULONG receipt, std::string& appliedTo) {
  appliedTo = "None";
  CLEAR(ARINVREB);
  ARIRB.ReceiptNumber = receipt;
  ScanResult links = ScanMatching(ARIRB.KEYRECEIPTNUMBER, 1, [&] {
    // Anything but "None" means one link has already been seen, so a second settles the answer and
    // the rest need not be read.
    if (appliedTo != "None") {
      appliedTo = "Multiple Invoices";
      return ScanStep::Stop;
    }
    CLEAR(ARINV);
    ARI.InvoiceID = ARIRB.InvoiceID;
    GET(ARINV, ARI.KEYINVOICEID);
    std::string number = ERRORCODE() == 0 ? CLIP(ARI.InvoiceNo.view()) : std::string();
    // The prefix takes 9 of the 20 characters, which leaves 11 for the invoice number. An invoice
    // that cannot be read leaves the prefix alone, and that still counts as the first link.
    appliedTo = ("Invoice# " + number).substr(0, AppliedToWidth);
    return ScanStep::Next;
  });
  if (!links.failed()) return true;
  FileErrorWarningText(35, NAME(ARINVREB));
  return false;
}

}  // namespace DepositTicketGatheringInternal

// Puts one receipt on the ticket for its account and deposit reference, opening that ticket at its
// first receipt. The type and check number in the line are set here from the check number passed
// in; card receipts go on no ticket.
void AddDepositReceipt(std::vector<DepositTicket>& tickets, DepositLine line, std::string_view checkNumber) {
  if (IsCardCheckNumber(checkNumber)) return;
  DepositTicket* ticket = nullptr;
  for (DepositTicket& t : tickets) {
    if (t.account == line.account && t.depositRef == line.depositRef) {
      ticket = &t;
      break;
    }
  }
  if (!ticket) {
    // The pointer is taken after the vector has grown, and nothing is added to the vector while it
    // is in use; growth could move the tickets and leave it dangling.
    ticket = &tickets.emplace_back();
    ticket->account = line.account;
    ticket->depositRef = line.depositRef;
  }
  ticket->subtotal += line.amount;
  ++ticket->totalItems;
  if (IsCashCheckNumber(checkNumber)) {
    ticket->totalCash += line.amount;
    line.type = "Cash";
    line.checkNumber.clear();
  } else {
    ticket->totalChecks += line.amount;
    line.type = "Check";
    line.checkNumber = CLIP(checkNumber);
  }
  ticket->totalDeposit = ticket->subtotal - ticket->lessCashBack;
  ticket->lines.push_back(std::move(line));
}

// Tickets are kept across batches, so receipts from two batches with the same account and
// reference share one. On false the user has been told, and the tickets may hold part of the
// receipts, unsorted.
bool GatherDepositTickets(const std::vector<USHORT>& batches, std::vector<DepositTicket>& tickets) {
  using namespace DepositTicketGatheringInternal;
  tickets.clear();
  for (USHORT batch : batches) {
    bool linksRead = true;
    CLEAR(ARRCPTB);
    ARRB.BATCHID = batch;
    ScanResult receipts = ScanMatching(ARRB.KEYBATCHID, 1, [&] {
      // Passed over before the lookups, so that a card receipt costs no customer or invoice reads
      // and its links cannot fail the gathering.
      if (IsCardCheckNumber(ARRB.CHECKNUMBER.view())) return ScanStep::Next;
      DepositLine line;
      line.date = ARRB.RECEIPTDATE;
      line.depositRef = CLIP(ARRB.DepositRef.view());
      line.account = CLIP(ARRB.GLACCOUNT.view());
      line.amount = ARRB.AMOUNT;
      line.source = sourceOf(ARRB.CUSTOMERID, ARRB.MiscSource.view());
      if (!appliedToOf(ARRB.ReceiptNumber, line.appliedTo)) {
        linksRead = false;
        return ScanStep::Stop;
      }
      AddDepositReceipt(tickets, std::move(line), ARRB.CHECKNUMBER.view());
      return ScanStep::Next;
    });
    // Tested apart from the scan's own failure because appliedToOf has already warned; a second
    // warning would name the wrong file.
    if (!linksRead) return false;
    if (receipts.failed()) {
      FileErrorWarningText(35, NAME(ARRCPTB));
      return false;
    }
  }
  // Sorting waits for the last batch, since any batch may still add lines to an earlier ticket.
  for (DepositTicket& ticket : tickets) SortDepositLines(ticket);
  return true;
}

}  // namespace kv
