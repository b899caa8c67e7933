// RetryQueuedCardTransactions: the retry pass of the queued card reversals
// (CardReversal.h), run by the register list, the receipts list and the
// invoice batch list as they open.
//
// Each queued row is claimed in a transaction of its own while it is sent:
// a second pass (another station opening a list at the same moment) waits
// for it and then finds the row gone; when the wait runs out it says so and
// leaves the rest of the queue to the pass that holds it. Rows are sent by the
// processor that made them; a row that none can send stays queued. Queued
// gift-card lines go to the company's gift-card processor, claimed alike.
// A charge or gift-card load recorded as sent with no reply whose reversal
// the processor refuses was never taken: it leaves the queue, and the pass
// tells which at its end.
#include <string>
#include <vector>

#include "cards/CardReversal.h"
#include "cards/GiftCardLine.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/OpenedFor.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/CSDETB.h"
#include "platform/dictionary/CSHEADB.h"
#include "platform/runtime/CardGlobals.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace RetryQueuedCardTransactionsInternal {

// How long a pass waits for another pass's claim on a row: long enough for
// the other pass's processor to answer.
constexpr double ClaimWaitSeconds = 30.0;

void tell(const char* what) { MESSAGE(std::string(what) + " " + std::to_string(ERRORCODE()) + "||" + ERROR()); }

// Record IDs of the sales from register `first` on, in key order, while
// `wanted` takes their register.
template <class Wanted>
std::vector<ULONG> salesFrom(ULONG first, Wanted wanted) {
  std::vector<ULONG> ids;
  CLEAR(CSHEADBALIAS);
  CSHA.BATCHID = first;
  SET(CSHA.KEYBATCHID, CSHA.KEYBATCHID);
  for (NEXT(CSHEADBALIAS); ERRORCODE() == 0; NEXT(CSHEADBALIAS)) {
    if (!wanted(CSHA.BATCHID)) break;
    ids.push_back(CSHA.RECORDID);
  }
  if (ERRORCODE() != 0 && ERRORCODE() != ErrorCode::RecordNotAvailable && ERRORCODE() != ErrorCode::RecordNotFound)
    tell("Reading CSHeadB");
  return ids;
}

std::vector<CSAUTHBRecord> rowsOfSale(ULONG sale) {
  std::vector<CSAUTHBRecord> rows;
  CLEAR(CSAUTHB);
  CSAB.HEADERID = sale;
  if (ScanMatching(CSAB.KEYHEADERID, 1, [&] { rows.push_back(CSAB); }).failed()) tell("Reading CSAuthB");
  return rows;
}

bool readRow(ULONG recordID) {
  CLEAR(CSAUTHB);
  CSAB.RECORDID = recordID;
  GET(CSAUTHB, CSAB.KEYRECORDID);
  return ERRORCODE() == 0;
}

enum class Claim { Sent, NotSent, Gone, Busy };

// Whether the item leaves the queue: reversed, or refused when what it
// reverses went out with no reply (the processor never took it).
bool leavesQueue(ReversalOutcome outcome, bool unanswered) {
  return outcome == ReversalOutcome::Reversed || (outcome == ReversalOutcome::Refused && unanswered);
}

// One queued row, claimed while it is sent and removed when the processor
// reversed it, or refused the reversal of a charge that had no reply (noted
// in `ended`).
Claim retryRow(const CSAUTHBRecord& queued, ULONG holder, std::vector<std::string>& ended) {
  LOGOUT(ClaimWaitSeconds, CSAUTHB, CSHEADBALIAS);
  if (ERRORCODE() != 0) return Claim::Busy;
  if (!readRow(queued.RECORDID) || CSAB.HEADERID != holder) {
    ROLLBACK();
    return Claim::Gone;
  }
  const CSAUTHBRecord row = CSAB;
  const ReversalOutcome outcome = SendStoredCardReversal(row, true);
  bool sent = leavesQueue(outcome, IsUnansweredCharge(row));
  if (sent && outcome == ReversalOutcome::Refused) ended.push_back(DescribeUnanswered(row));
  if (sent && readRow(row.RECORDID)) {
    DELETE(CSAUTHB);
    if (ERRORCODE() != 0) {
      tell("CSAuthB Record Deletion Error");
      sent = false;
    }
  }
  COMMIT();
  if (ERRORCODE() != 0) {
    tell("CSAuthB Record Deletion Error");
    return Claim::NotSent;
  }
  return sent ? Claim::Sent : Claim::NotSent;
}

std::vector<ULONG> linesOfSale(ULONG sale) {
  std::vector<ULONG> lines;
  CLEAR(CSDETB);
  CSDB.HeaderID = sale;
  if (ScanMatching(CSDB.KEYHEADERID, 1, [&] { lines.push_back(CSDB.DETAILID); }).failed()) tell("Reading CSDetB");
  return lines;
}

bool readLine(ULONG detailID) {
  CLEAR(CSDETB);
  CSDB.DETAILID = detailID;
  GET(CSDETB, CSDB.KEYDETAILID);
  return ERRORCODE() == 0;
}

// One queued gift-card line, claimed as a queued row is and removed when
// the processor took the gift card back. Refund lines are sent as well:
// the holder would otherwise go with their reversal still owed.
Claim retryGiftLine(ULONG detailID, ULONG holder, std::vector<std::string>& ended) {
  LOGOUT(ClaimWaitSeconds, CSDETB, CSHEADBALIAS);
  if (ERRORCODE() != 0) return Claim::Busy;
  if (!readLine(detailID) || CSDB.HeaderID != holder) {
    ROLLBACK();
    return Claim::Gone;
  }
  const CSDETBRecord line = CSDB;
  const ReversalOutcome outcome = SendGiftCardLineReversal(line, true);
  bool sent = leavesQueue(outcome, IsUnansweredGiftLoad(line));
  if (sent && outcome == ReversalOutcome::Refused) ended.push_back(DescribeUnanswered(line));
  if (sent && readLine(detailID)) {
    DELETE(CSDETB);
    if (ERRORCODE() != 0) {
      tell("CSDetB Record Deletion02 Error");
      sent = false;
    }
  }
  COMMIT();
  if (ERRORCODE() != 0) {
    tell("CSDetB Record Deletion02 Error");
    return Claim::NotSent;
  }
  return sent ? Claim::Sent : Claim::NotSent;
}

bool isGiftLine(ULONG detailID) { return readLine(detailID) && GiftCardVoidCode(CLIP(CSDB.ItemID.view())); }

void deleteSale(ULONG sale, const char* what) {
  CLEAR(CSHEADBALIAS);
  CSHA.RECORDID = sale;
  GET(CSHEADBALIAS, CSHA.KEYRECORDID);
  if (ERRORCODE() == 0) DELETE(CSHEADBALIAS);
  if (ERRORCODE() != 0) tell(what);
}

// False when another pass holds the queue.
bool retryHolder(ULONG holder, std::vector<std::string>& ended) {
  bool clear = true;
  const auto counted = [&](Claim claim) {
    if (claim == Claim::NotSent) clear = false;
    if (claim != Claim::Busy) return true;
    tell("The queued card transactions are being sent from another station and were left to it:");
    return false;
  };
  for (ULONG line : linesOfSale(holder))
    if (isGiftLine(line) && !counted(retryGiftLine(line, holder, ended))) return false;
  for (const CSAUTHBRecord& row : rowsOfSale(holder))
    if (!counted(retryRow(row, holder, ended))) return false;
  // A line that is no gift card (a sale whose void left it) keeps the
  // holder as well.
  if (clear && rowsOfSale(holder).empty() && linesOfSale(holder).empty())
    deleteSale(holder, "CSHeadB Record Deletion01 Error");
  return true;
}

// A voice authorisation goes to the device client that took it; the row
// then keeps the processor's answer.
bool sendVoiceAuthorisation(const CSAUTHBRecord& row) {
  if (row.CREDITCARDSYSTEM > 1) return false;
  GLO.CARDNUMBER = row.CARDNO.view();
  GLO.REFNO = row.REFNO.view();
  GLO.AuthCode = row.AUTHCODE.view();
  GLO.ACQREFDATA = row.ACQREFDATA.view();
  CardInvoiceNo = row.TRANSACTIONID.view();
  DECIMALVARIABLE = row.AMOUNT;
  CardTranCode = "VoiceAuth";
  REPORTFILTER = "Credit Card";
  CardQuietMode = 0;
  CSAB = row;
  bool ran = CallProcedure("ProcessCardTransaction");
  REPORTFILTER = "";
  if (!ran || CLIP(GLO.REFNO.view()).empty()) return false;
  if (!readRow(row.RECORDID)) {
    tell("CSAuthB Write Error");
    return false;
  }
  CSAB.TRANCODE = "VoiceAuth";
  CSAB.REFNO = GLO.REFNO.view();
  CSAB.AUTHCODE = GLO.AuthCode.view();
  CSAB.AVSRESULT = "";
  CSAB.CVVRESULT = "";
  CSAB.ACQREFDATA = GLO.ACQREFDATA.view();
  PUT(CSAUTHB);
  if (ERRORCODE() == 0) return true;
  tell("CSAuthB Write Error");
  return false;
}

bool isVoiceAuthorisation(const CSAUTHBRecord& row) { return CLIP(row.TRANCODE.view()) == "<VoiceAuth>"; }

// A sale held under its register plus 100 returns to its register once
// every voice authorisation of it went through.
void sendVoiceSale(ULONG sale) {
  bool clear = true;
  for (const CSAUTHBRecord& row : rowsOfSale(sale))
    if (isVoiceAuthorisation(row) && !sendVoiceAuthorisation(row)) clear = false;
  if (!clear) return;
  CLEAR(CSHEADBALIAS);
  CSHA.RECORDID = sale;
  GET(CSHEADBALIAS, CSHA.KEYRECORDID);
  if (ERRORCODE() != 0 || CSHA.BATCHID <= VoidQueueRegister) return;
  CSHA.BATCHID = CSHA.BATCHID - VoidQueueRegister;
  PUT(CSHEADBALIAS);
  if (ERRORCODE() != 0) tell("CSHeadB Record Deletion02 Error");
}

// Voice authorisations of invoices and receipts are sent as well.
void sendVoiceDocuments() {
  std::vector<CSAUTHBRecord> waiting;
  if (ScanFile(CSAUTHB, [&] {
        if (isVoiceAuthorisation(CSAB) && CSAB.HEADERID == 0) waiting.push_back(CSAB);
      }).failed()) {
    tell("Reading CSAuthB");
    return;
  }
  for (const CSAUTHBRecord& row : waiting) sendVoiceAuthorisation(row);
}

}  // namespace RetryQueuedCardTransactionsInternal

void RetryQueuedCardTransactions() {
  using namespace RetryQueuedCardTransactionsInternal;
  OpenedFor cards(ACCESS::CSAUTHB);
  OpenedFor sales(ACCESS::CSHEADBALIAS);
  OpenedFor lines(ACCESS::CSDETB);
  if (!cards.opened() || !sales.opened() || !lines.opened()) return;
  const CSAUTHBRecord keptAuthorisation = CSAB;
  const CSDETBRecord keptLine = CSDB;
  std::vector<std::string> ended;
  for (ULONG holder : salesFrom(VoidQueueRegister, [](ULONG r) { return r == VoidQueueRegister; }))
    if (!retryHolder(holder, ended)) break;
  if (!ended.empty()) MESSAGE(UnansweredReversalsEndedText(ended), UnansweredReversalsEndedCaption, Icon::Exclamation);
  for (ULONG sale : salesFrom(VoidQueueRegister + 1, [](ULONG) { return true; })) sendVoiceSale(sale);
  sendVoiceDocuments();
  CSAB = keptAuthorisation;
  CSDB = keptLine;
}

KV_EXPORTED_PROCEDURE(RetryQueuedCardTransactions);

}  // namespace kv
