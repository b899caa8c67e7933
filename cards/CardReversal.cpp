#include "cards/CardReversal.h"

#include <optional>

#include "cards/CardClient.h"
#include "cards/GiftCardLine.h"
#include "cards/ExpressCardTransaction.h"
#include "frame/CompanySetUp.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/OpenedFor.h"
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
  // A caller that runs quietly around several reversals stays quiet.
  const BYTE keptQuiet = CardQuietMode;
  CardQuietMode = quiet ? 1 : 0;
  bool ran = CallProcedure("ProcessCardTransaction");
  CardQuietMode = keptQuiet;
  REPORTFILTER = "";
  return ran && !CLIP(GLO.REFNO.view()).empty();
}

bool voidThroughCardClient(const CSAUTHBRecord& authorisation, bool quiet) {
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

bool ReverseGiftCardLine(const CSDETBRecord& line, bool quiet) {
  const char* code = GiftCardVoidCode(CLIP(line.ItemID.view()));
  if (!code) return true;
  ReadCompanySetUpOpening();
  const BYTE processor = SYS.CREDITCARDSYSTEM;
  if (processor != 1 && processor != 2) return false;
  const GiftCardTransaction stored = GiftCardOfLine(line.TEXT.view());
  CardTranCode = code;
  GLO.AuthCode = stored.authCode;
  GLO.ACQREFDATA = stored.acquirerData;
  GLO.CARDNUMBER = stored.card;
  CardInvoiceNo = stored.cardReference;
  CardSwipeData = "";
  DECIMALVARIABLE = line.AMOUNT;
  bool ran = false;
  if (processor == 1) {
    // The device client sends the reference of the transaction it voids,
    // and clears it on every failure.
    GLO.REFNO = stored.refNo;
    REPORTFILTER = "Gift Card";
    const BYTE keptQuiet = CardQuietMode;
    CardQuietMode = quiet ? 1 : 0;
    ran = CallProcedure("ProcessCardTransaction");
    CardQuietMode = keptQuiet;
  } else {
    // The integrator control voids by the acquirer data and leaves a
    // reference of its own only when the void went through; one left over
    // from the line would read as a void that never happened.
    GLO.REFNO = "";
    REPORTFILTER = "GenericVoid";
    ran = CallProcedure("ProcessCardTransaction2");
  }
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

bool QueueUnansweredCharge(CSAUTHBRecord charge, std::string& failure) {
  using namespace CardReversalInternal;
  // The caller's card form goes on with its own row in the buffers.
  struct KeptBuffers {
    CSAUTHBRecord card = CSAB;
    CSHEADBRecord sale = CSHA;
    ~KeptBuffers() {
      CSAB = card;
      static_cast<CSHEADBRecord&>(CSHA) = sale;
    }
  } kept;
  OpenedFor files({&ACCESS::CSAUTHB, &ACCESS::CSHEADBALIAS});
  if (!files.opened()) {
    failure = errorText("Opening CSAuthB");
    return false;
  }
  LOGOUT(5, CSAUTHB, CSHEADBALIAS);
  if (ERRORCODE() != 0) {
    failure = errorText("Starting to record the charge");
    return false;
  }
  const std::optional<ULONG> holder = holdingSale(failure);
  CLEAR(CSAUTHB);
  if (!holder || !ReserveAutoNumber(CSAUTHB)) {
    if (failure.empty()) failure = errorText("PrimeAutoInc() Error on CSAuthB");
    ROLLBACK();
    return false;
  }
  charge.RECORDID = CSAB.RECORDID;
  charge.HEADERID = *holder;
  charge.INVOICEID = 0;
  charge.RECEIPTID = 0;
  CSAB = charge;
  ADD(CSAUTHB);
  if (ERRORCODE() != 0) {
    failure = errorText("CSAuthB Write Error");
    ROLLBACK();
    return false;
  }
  COMMIT();
  if (ERRORCODE() == 0) return true;
  failure = errorText("Committing the charge");
  return false;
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
