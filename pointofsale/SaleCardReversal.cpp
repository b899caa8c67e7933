/*
 * Undoes the card and cash payments of the sale in the CSHEADB buffer. UndoTenders copies the
 * sale's CSAUTHB rows into a vector first, so the scan is over before a row is deleted or moved. A
 * voice authorisation is dropped; another row goes to the card procedure, and is deleted when that
 * succeeds or moved to the holding sale when it does not. CSAUTHB and CSHEADBALIAS are shared
 * working buffers, so the helpers take a copied row and read the record again before they write.
 */
#include "pointofsale/SaleCardReversal.h"

#include <optional>
#include <string>
#include <vector>

#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/OpenedFor.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/CSAUTHB.h"
#include "platform/kits/ZunMisc.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Requests.h"

namespace kv::SaleCardReversal {

namespace {

constexpr ULONG HoldingRegister = 100;

// The code and text are those of the last file statement, so this must be called before another
// one runs.
std::string errorText(const char* what) {
  return std::string(what) + " " + std::to_string(ERRORCODE()) + "||" + ERROR();
}

// Without cards there is nothing to ask. Answer 1 is the first button, Yes; another answer keeps
// the sale.
bool confirmed(std::size_t count) {
  if (count == 0) return true;
  const char* text = count == 1 ? "A card transaction has already been authorized|for this sale. If you cancel this "
                                  "window, the |transaction will be reversed.||Are you sure you want to cancel at "
                                  "this time?"
                                : "Multiple card transactions have already been|authorized for this sale. If you "
                                  "cancel this|window, the transactions will be reversed.||Are you sure you want to "
                                  "cancel at this time?";
  return MESSAGE(text, "Confirm Cancel", Icon::Question, "&Yes|&No", 2) == 1;
}

std::string money(const Decimal& amount) { return CLIP(EDITCURRENCY(amount, "Amount", "$")); }

void tellCashRefund(bool withCards) {
  const Decimal cash = CSHB.CASHTENDERED;
  if (cash.isZero()) return;
  MESSAGE(CashRefundText(cash, Decimal(CSHB.CHANGE), withCards), "Cancel Sale", Icon::Asterisk);
}

// Makes the record current in the file as well as in the buffer, since the DELETE or PUT that
// follows acts on the current record.
bool readRow(ULONG recordID) {
  CLEAR(CSAUTHB);
  CSAB.RECORDID = recordID;
  GET(CSAUTHB, CSAB.KEYRECORDID);
  return ERRORCODE() == 0;
}

// A row that cannot be read is passed over silently; a delete that fails is told.
void deleteRow(const CSAUTHBRecord& row) {
  if (!readRow(row.RECORDID)) return;
  DELETE(CSAUTHB);
  if (ERRORCODE() != 0) MESSAGE(errorText("CSAuthB Delete Error"));
}

// A voice authorisation was never sent: it goes, and a sale held for it
// under its register number plus 100 returns to its register.
void dropVoiceAuthorisation(const CSAUTHBRecord& row) {
  deleteRow(row);
  // The test is strictly greater: 103 goes back to 3, while the holding sale's own 100 stays. The
  // buffer is changed along with the record on file, so that a later write of the buffer does not
  // bring the held number back.
  if (CSHB.RECORDID == row.HEADERID && CSHB.BATCHID > HoldingRegister) CSHB.BATCHID = CSHB.BATCHID - HoldingRegister;
  CLEAR(CSHEADBALIAS);
  CSHA.RECORDID = row.HEADERID;
  GET(CSHEADBALIAS, CSHA.KEYRECORDID);
  if (ERRORCODE() != 0 || CSHA.BATCHID <= HoldingRegister) return;
  CSHA.BATCHID = CSHA.BATCHID - HoldingRegister;
  PUT(CSHEADBALIAS);
  if (ERRORCODE() != 0) MESSAGE(errorText("CSHeadB Write Error"));
}

// The holding sale of register 100, made at the first failure.
std::optional<ULONG> holdingSale() {
  CLEAR(CSHEADBALIAS);
  CSHA.BATCHID = HoldingRegister;
  // Positions at the first sale numbered 100 or higher, so the sale read may belong to a later
  // register; the BATCHID test below rules that out.
  SET(CSHA.KEYBATCHID, CSHA.KEYBATCHID);
  NEXT(CSHEADBALIAS);
  if (ERRORCODE() == 0 && CSHA.BATCHID == HoldingRegister) return CSHA.RECORDID;
  CLEAR(CSHEADBALIAS);
  if (!ReserveAutoNumber(CSHEADBALIAS)) {
    MESSAGE(errorText("PrimeAutoInc() Error on CSHeadBAlias"));
    return std::nullopt;
  }
  CSHA.BATCHID = HoldingRegister;
  CSHA.Date = TODAY();
  CSHA.Time = CLOCK();
  ADD(CSHEADBALIAS);
  if (ERRORCODE() != 0) {
    MESSAGE(errorText("Insert() Error on CSHeadBAlias"));
    // Gives back the number reserved above, since no record was added under it.
    ReleaseAutoNumber(CSHEADBALIAS);
    return std::nullopt;
  }
  return CSHA.RECORDID;
}

// Parks the row under the holding sale; false when it could not be.
bool queued(const CSAUTHBRecord& row, std::optional<ULONG>& holder) {
  // The holder is looked up once and kept for the following rows; after a failure it stays empty
  // and the next row tries again.
  if (!holder) holder = holdingSale();
  if (!holder || !readRow(row.RECORDID)) return false;
  CSAB.HEADERID = *holder;
  PUT(CSAUTHB);
  if (ERRORCODE() == 0) return true;
  MESSAGE(errorText("CSAuthB Write Error"));
  return false;
}

}  // namespace

// When the scan fails the cashier is told, and the rows read up to then are returned.
std::vector<CSAUTHBRecord> SaleAuthorisations(ULONG headerID) {
  std::vector<CSAUTHBRecord> rows;
  CLEAR(CSAUTHB);
  CSAB.HEADERID = headerID;
  if (ScanMatching(CSAB.KEYHEADERID, 1, [&] { rows.push_back(CSAB); }).failed())
    MESSAGE(ERROR() + " Reading CSAuthB");
  return rows;
}

bool IsVoiceAuthorisation(const CSAUTHBRecord& row) { return CLIP(row.TRANCODE.view()) == "<VoiceAuth>"; }

bool ReverseAuthorisation(const CSAUTHBRecord& row) {
  CSAB = row;
  GLO.REFNO = "";
  // Set before the call, so a procedure that leaves the response alone counts as not reversed.
  GLOBALRESPONSE = RequestCancelled;
  const bool ran = CallProcedure("ReverseCardAuthorization");
  return ran && GLOBALRESPONSE == RequestCompleted;
}

// Cash of 50.00 with change of 12.50 shows 37.50 as the amount due.
std::string CashRefundText(const Decimal& cash, const Decimal& change, bool withCards) {
  std::string text = "Has the customer been properly refunded?||" + money(cash) + " - Cash Received|" +
                     money(change) + " - Change Given|" + money(cash - change);
  text += withCards ? " - Amount Due?||NOTE:  Card amounts will be reversed automatically." : " - Amount Due?|";
  return text;
}

std::string FailureMessage(int failures) {
  // Indexed by the count; 0 and 1 return before the lookup. 3 gives "Three card transactions", 5
  // gives "5 card transactions".
  static const char* const words[] = {"", "", "Two", "Three", "Four"};
  const std::string tail = " card transactions were unsuccessful and|will be processed automatically at a later time.";
  if (failures <= 0) return "";
  if (failures == 1) return "A card transaction was not successful and|will be processed automatically at a later time.";
  if (failures <= 4) return words[failures] + tail;
  return std::to_string(failures) + tail;
}

Outcome UndoTenders() {
  OpenedFor cards(ACCESS::CSAUTHB);
  OpenedFor sales(ACCESS::CSHEADBALIAS);
  const CSHEADBRecord sale = CSHB;
  const std::vector<CSAUTHBRecord> rows = SaleAuthorisations(sale.RECORDID);
  // Asked before the cash reminder and the first reversal, so answering No leaves the sale as it
  // was.
  if (!confirmed(rows.size())) return Outcome::Kept;
  tellCashRefund(!rows.empty());
  int failures = 0;  // CardVoidFailures
  std::optional<ULONG> holder;
  for (const CSAUTHBRecord& row : rows) {
    if (IsVoiceAuthorisation(row)) {
      dropVoiceAuthorisation(row);
      continue;
    }
    if (ReverseAuthorisation(row)) deleteRow(row);
    else if (queued(row, holder)) ++failures;
  }
  if (failures > 0) MESSAGE(FailureMessage(failures), "Card Reversal", Icon::Exclamation);
  return Outcome::Undone;
}

}  // namespace kv::SaleCardReversal
