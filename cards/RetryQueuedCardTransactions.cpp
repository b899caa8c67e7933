// RetryQueuedCardTransactions: the retry pass of the queued card reversals
// (CardReversal.h), run by the register list, the receipts list and the
// invoice batch list as they open.
//
// Each queued row is claimed in a transaction of its own while it is sent:
// a second pass (another station opening a list at the same moment) waits
// for it and then finds the row gone; when the wait runs out it says so and
// leaves the rest of the queue to the pass that holds it. Rows are sent by the
// processor that made them; a row that none can send stays queued. The
// holder's gift-card lines (issues, reloads and refunds whose void is owed)
// are sent through the company's processor, claimed in the same way; the
// holder goes once neither rows nor gift-card lines are left, with any
// other line it still has.
#include <string>
#include <vector>

#include "cards/CardReversal.h"
#include "frame/CompanySetUp.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/OpenedFor.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/CSDETB.h"
#include "platform/dictionary/CSHEADB.h"
#include "platform/dictionary/SYSTEMS.h"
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

// One queued row, claimed while it is sent and removed when the processor
// reversed it.
Claim retryRow(const CSAUTHBRecord& queued, ULONG holder) {
  LOGOUT(ClaimWaitSeconds, CSAUTHB, CSHEADBALIAS);
  if (ERRORCODE() != 0) return Claim::Busy;
  if (!readRow(queued.RECORDID) || CSAB.HEADERID != holder) {
    ROLLBACK();
    return Claim::Gone;
  }
  const CSAUTHBRecord row = CSAB;
  bool sent = ReverseStoredCardAuthorization(row, true);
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

std::vector<CSDETBRecord> linesOfSale(ULONG sale, bool& readable) {
  std::vector<CSDETBRecord> lines;
  CLEAR(CSDETB);
  CSDB.HeaderID = sale;
  readable = !ScanMatching(CSDB.KEYHEADERID, 1, [&] { lines.push_back(CSDB); }).failed();
  if (!readable) tell("Reading CSDetB");
  return lines;
}

bool readLine(ULONG detailID) {
  CLEAR(CSDETB);
  CSDB.DETAILID = detailID;
  GET(CSDETB, CSDB.KEYDETAILID);
  return ERRORCODE() == 0;
}

// One queued gift-card line, claimed while its void is sent through the
// company's processor and removed when the processor voided it.
Claim retryLine(const CSDETBRecord& queued, ULONG holder, BYTE processor) {
  LOGOUT(ClaimWaitSeconds, CSDETB, CSHEADBALIAS);
  if (ERRORCODE() != 0) return Claim::Busy;
  if (!readLine(queued.DETAILID) || CSDB.HeaderID != holder) {
    ROLLBACK();
    return Claim::Gone;
  }
  const CSDETBRecord line = CSDB;
  bool sent = VoidGiftCardLine(line, processor, true);
  if (sent && readLine(line.DETAILID)) {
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

// The holder's lines that are no gift-card transaction are neither sent
// nor counted; they go with the holder, so that no line is left without
// its sale.
bool deleteOtherLines(ULONG holder) {
  bool readable = true;
  for (const CSDETBRecord& line : linesOfSale(holder, readable)) {
    if (GiftCardLineVoidCode(line.ItemID.view())) return false;
    if (!readLine(line.DETAILID)) continue;
    DELETE(CSDETB);
    if (ERRORCODE() != 0) {
      tell("CSDetB Record Deletion02 Error");
      return false;
    }
  }
  return readable;
}

void deleteSale(ULONG sale, const char* what) {
  CLEAR(CSHEADBALIAS);
  CSHA.RECORDID = sale;
  GET(CSHEADBALIAS, CSHA.KEYRECORDID);
  if (ERRORCODE() == 0) DELETE(CSHEADBALIAS);
  if (ERRORCODE() != 0) tell(what);
}

enum class Pass { Clear, Kept, Busy };

// The holder's gift-card lines; Kept when one of them is still owed.
// CSDETB is open.
Pass retryGiftCardLines(ULONG holder) {
  // A company whose set-up cannot be read sends nothing: its lines stay.
  const BYTE processor = ReadCompanySetUpOpening() ? SYS.CREDITCARDSYSTEM : 0;
  bool readable = true;
  Pass pass = Pass::Clear;
  for (const CSDETBRecord& line : linesOfSale(holder, readable)) {
    if (!GiftCardLineVoidCode(line.ItemID.view())) continue;
    switch (retryLine(line, holder, processor)) {
      case Claim::Sent:
      case Claim::Gone:
        break;
      case Claim::NotSent:
        pass = Pass::Kept;
        break;
      case Claim::Busy:
        return Pass::Busy;
    }
  }
  return readable ? pass : Pass::Kept;
}

void tellBusy() { tell("The queued card transactions are being sent from another station and were left to it:"); }

// False when another pass holds the queue.
bool retryHolder(ULONG holder) {
  bool clear = true;
  for (const CSAUTHBRecord& row : rowsOfSale(holder)) {
    switch (retryRow(row, holder)) {
      case Claim::Sent:
      case Claim::Gone:
        break;
      case Claim::NotSent:
        clear = false;
        break;
      case Claim::Busy:
        tellBusy();
        return false;
    }
  }
  // A company that never had sale lines has none to send.
  OpenedFor lines(ACCESS::CSDETB, OpenedFor::Failure::Kept);
  const bool noLines = !lines.opened() && lines.failure().code == ErrorCode::FileNotFound;
  if (!lines.opened() && !noLines) {
    RestoreError(lines.failure());
    tell("Opening CSDetB");
    return true;
  }
  switch (noLines ? Pass::Clear : retryGiftCardLines(holder)) {
    case Pass::Busy:
      tellBusy();
      return false;
    case Pass::Kept:
      return true;
    case Pass::Clear:
      break;
  }
  if (clear && rowsOfSale(holder).empty() && (noLines || deleteOtherLines(holder)))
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
  if (!cards.opened() || !sales.opened()) return;
  const CSAUTHBRecord keptAuthorisation = CSAB;
  for (ULONG holder : salesFrom(VoidQueueRegister, [](ULONG r) { return r == VoidQueueRegister; }))
    if (!retryHolder(holder)) break;
  for (ULONG sale : salesFrom(VoidQueueRegister + 1, [](ULONG) { return true; })) sendVoiceSale(sale);
  sendVoiceDocuments();
  CSAB = keptAuthorisation;
}

KV_EXPORTED_PROCEDURE(RetryQueuedCardTransactions);

}  // namespace kv
