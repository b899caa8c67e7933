#include "cards/CardReversal.h"

#include <optional>

#include "cards/CardClient.h"
#include "cards/ExpressCardTransaction.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/CSHEADB.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/CardGlobals.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace CardReversalInternal {

std::string errorText(const char* what) {
  return std::string(what) + " " + std::to_string(ERRORCODE()) + "||" + ERROR();
}

std::string cardKindFilter(std::string_view kind) {
  std::string clipped = CLIP(kind);
  if (clipped == "Debit") return "Debit Card";
  if (clipped == "PrePaid") return "Gift Card";
  return "Credit Card";
}

// The device client's void: the card globals carry the authorisation (its
// reference, code and acquirer data; the card number is not kept), the
// amount goes in DECIMALVARIABLE, the card kind in REPORTFILTER and the
// transaction asked for in CardTranCode. The processor's reference in
// GLO:REFNO says the void went through.
bool voidThroughDeviceClient(const CSAUTHBRecord& authorisation, bool quiet) {
  GLO.CARDNUMBER = authorisation.CARDNO.view();
  GLO.REFNO = authorisation.REFNO.view();
  GLO.AuthCode = authorisation.AUTHCODE.view();
  GLO.ACQREFDATA = authorisation.ACQREFDATA.view();
  CardInvoiceNo = authorisation.TRANSACTIONID.view();
  CardTranCode = Decimal(authorisation.AMOUNT).sign() < 0 ? "VoidReturn" : "VoidSale";
  DECIMALVARIABLE = authorisation.AMOUNT;
  REPORTFILTER = cardKindFilter(authorisation.TRANTYPE.view());
  CSAB = authorisation;
  CardQuietMode = quiet ? 1 : 0;
  bool ran = CallProcedure("ProcessCardTransaction");
  CardQuietMode = 0;
  REPORTFILTER = "";
  return ran && !CLIP(GLO.REFNO.view()).empty();
}

// The integrator's void of the transaction whose unique ID is `voided`. A
// failure to reach the device server leaves GLO:REFNO as it was: it is
// blank before the call, so that only the integrator's answer counts.
bool voidThroughIntegrator(std::string_view voided, const Decimal& amount) {
  GLO.ACQREFDATA = voided;
  DECIMALVARIABLE = amount;
  GLO.REFNO = "";
  REPORTFILTER = "GenericVoid";
  bool ran = CallProcedure("ProcessCardTransaction2");
  REPORTFILTER = "";
  return ran && !CLIP(GLO.REFNO.view()).empty();
}

bool voidThroughCardClient(const CSAUTHBRecord& authorisation, bool quiet) {
  // A transaction not on file (a gift-card line's, handed over as a row of
  // record ID 0) has no authorisation for the card client to void: the
  // integrator voids it by its unique ID.
  if (authorisation.RECORDID == 0) return voidThroughIntegrator(CLIP(authorisation.ACQREFDATA.view()), authorisation.AMOUNT);
  CardClientCall call;
  call.AuthRecordID = authorisation.RECORDID;
  call.Quiet = quiet;
  return RunCardClient(call) == -1;
}

bool voidThroughGateway(const CSAUTHBRecord& authorisation) {
  ExpressCardCall call;
  call.Amount = authorisation.AMOUNT;
  call.TransactionID =
      GatewayTransactionIDOf(authorisation.GATEWAYTRANSACTIONID.view(), authorisation.TRANSACTIONID.view());
  call.AuthRecordID = static_cast<LONG>(authorisation.RECORDID);
  REPORTFILTER = "";
  ProcessCardTransaction5(call);
  bool done = CLIP(REPORTFILTER.view()) == "Success";
  REPORTFILTER = "";
  return done;
}

// The holder sale of register 100, made when there is none yet; its record
// ID, or nothing with `failure` set.
std::optional<ULONG> holdingSale(std::string& failure) {
  CLEAR(CSHEADBALIAS);
  CSHA.BATCHID = VoidQueueRegister;
  SET(CSHA.KEYBATCHID, CSHA.KEYBATCHID);
  NEXT(CSHEADBALIAS);
  if (ERRORCODE() == 0 && CSHA.BATCHID == VoidQueueRegister) return CSHA.RECORDID;
  if (ERRORCODE() != 0 && ERRORCODE() != ErrorCode::RecordNotFound && ERRORCODE() != ErrorCode::RecordNotAvailable) {
    failure = errorText("Getting CSHeadBAlias");
    return std::nullopt;
  }
  CLEAR(CSHEADBALIAS);
  if (!ReserveAutoNumber(CSHEADBALIAS)) {
    failure = errorText("PrimeAutoInc() Error on CSHeadBAlias");
    return std::nullopt;
  }
  CSHA.BATCHID = VoidQueueRegister;
  CSHA.Date = TODAY();
  CSHA.Time = CLOCK();
  ADD(CSHEADBALIAS);
  if (ERRORCODE() != 0) {
    failure = errorText("Insert() Error on CSHeadBAlias");
    ReleaseAutoNumber(CSHEADBALIAS);
    return std::nullopt;
  }
  return CSHA.RECORDID;
}

std::string textAt(std::string_view text, std::size_t from, std::size_t length) {
  if (from >= text.size()) return {};
  return CLIP(text.substr(from, length));
}

bool readAuthorisation(ULONG recordID) {
  CLEAR(CSAUTHB);
  CSAB.RECORDID = recordID;
  GET(CSAUTHB, CSAB.KEYRECORDID);
  return ERRORCODE() == 0;
}

}  // namespace CardReversalInternal

bool ReverseStoredCardAuthorization(const CSAUTHBRecord& authorisation, bool quiet) {
  using namespace CardReversalInternal;
  if (CLIP(authorisation.TRANCODE.view()) == "<VoiceAuth>") return true;
  switch (authorisation.CREDITCARDSYSTEM) {
    case 0:
    case 1:
      return voidThroughDeviceClient(authorisation, quiet);
    case 2:
      return voidThroughCardClient(authorisation, quiet);
    case 5:
      return voidThroughGateway(authorisation);
    default:
      // No other processor records a payment that it could reverse: the row
      // stays queued rather than count as reversed.
      return false;
  }
}

const char* GiftCardLineVoidCode(std::string_view itemID) {
  const std::string id = CLIP(itemID);
  if (id.rfind("**GCIssue**", 0) == 0) return "VoidIssue";
  if (id.rfind("**GCReload**", 0) == 0) return "VoidReload";
  if (id.rfind("**GCRefund**", 0) == 0) return "VoidSale";
  return nullptr;
}

// The line's text keeps its transaction by position: the date and time of
// the card key (1-16), the processor's reference (17-32), the authorisation
// code (33-48), the invoice reference (49-64), the card (65-80) and the
// acquirer data (81-120).
bool VoidGiftCardLine(const CSDETBRecord& line, BYTE processor, bool quiet) {
  using namespace CardReversalInternal;
  const char* code = GiftCardLineVoidCode(line.ItemID.view());
  if (!code || (processor != 1 && processor != 2)) return false;
  const std::string text(line.TEXT.view());
  CardTranCode = code;
  GLO.ACQREFDATA = textAt(text, 80, 40);
  GLO.CARDNUMBER = textAt(text, 64, 16);
  GLO.REFNO = textAt(text, 16, 16);
  GLO.AuthCode = textAt(text, 32, 16);
  CardInvoiceNo = textAt(text, 48, 16);
  DECIMALVARIABLE = Decimal(line.AMOUNT);
  if (processor == 2) return voidThroughIntegrator(textAt(text, 80, 40), Decimal(line.AMOUNT));
  REPORTFILTER = "Gift Card";
  CardQuietMode = quiet ? 1 : 0;
  bool ran = CallProcedure("ProcessCardTransaction");
  CardQuietMode = 0;
  REPORTFILTER = "";
  return ran && !CLIP(GLO.REFNO.view()).empty();
}

bool DropCardAuthorisation(const CSAUTHBRecord& authorisation, std::string& failure) {
  using namespace CardReversalInternal;
  if (!readAuthorisation(authorisation.RECORDID)) {
    // The card client deletes what it voided: a row already gone is done.
    if (ERRORCODE() == ErrorCode::RecordNotFound) return true;
    failure = errorText("Getting CSAuthB");
    return false;
  }
  DELETE(CSAUTHB);
  if (ERRORCODE() == 0) return true;
  failure = errorText("CSAuthB Delete Error");
  return false;
}

CardVoid VoidCardPayment(const CSAUTHBRecord& authorisation, std::string& failure) {
  using namespace CardReversalInternal;
  if (ReverseStoredCardAuthorization(authorisation, false))
    return DropCardAuthorisation(authorisation, failure) ? CardVoid::Reversed : CardVoid::Failed;
  std::optional<ULONG> sale = holdingSale(failure);
  if (!sale) return CardVoid::Failed;
  if (!readAuthorisation(authorisation.RECORDID)) {
    failure = errorText("Getting CSAuthB");
    return CardVoid::Failed;
  }
  CSAB.HEADERID = *sale;
  CSAB.INVOICEID = 0;
  CSAB.RECEIPTID = 0;
  PUT(CSAUTHB);
  if (ERRORCODE() != 0) {
    failure = errorText("CSAuthB Write Error");
    return CardVoid::Failed;
  }
  return CardVoid::Queued;
}

bool VoidCardPayments(const std::vector<CSAUTHBRecord>& rows) {
  bool queued = false;
  for (const CSAUTHBRecord& row : rows) {
    std::string failure;
    const bool voice = CLIP(row.TRANCODE.view()) == "<VoiceAuth>" || CLIP(row.ACCOUNTENTRYMETHOD.view()) == "<VoiceAuth>";
    if (voice) {
      if (!DropCardAuthorisation(row, failure)) MESSAGE(failure, "Card Transaction", Icon::Hand);
      continue;
    }
    switch (VoidCardPayment(row, failure)) {
      case CardVoid::Reversed:
        break;
      case CardVoid::Queued:
        queued = true;
        break;
      case CardVoid::Failed:
        MESSAGE(failure, "Card Transaction", Icon::Hand);
        break;
    }
  }
  return queued;
}

}  // namespace kv
