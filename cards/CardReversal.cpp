#include "cards/CardReversal.h"

#include <functional>
#include <optional>

#include "cards/CardAnswer.h"
#include "cards/CardClient.h"
#include "cards/GiftCardLine.h"
#include "cards/ExpressCardTransaction.h"
#include "frame/CompanySetUp.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/OpenedFor.h"
#include "platform/dictionary/CSHEADB.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/kits/ZunMisc.h"
#include "platform/runtime/CardGlobals.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Picture.h"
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

// What the processor's last answer makes of a reversal that came back
// without the mark of success.
ReversalOutcome notReversed() {
  return LastCardAnswer() == CardAnswer::Refused ? ReversalOutcome::Refused : ReversalOutcome::NotSent;
}

// The device client's void: the card globals carry the authorisation (its
// reference, code and acquirer data; the card number is not kept), the
// amount goes in DECIMALVARIABLE, the card kind in REPORTFILTER and the
// transaction asked for in CardTranCode. The processor's reference in
// GLO:REFNO says the void went through.
ReversalOutcome voidThroughDeviceClient(const CSAUTHBRecord& authorisation, bool quiet) {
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
  NoteCardAnswer(CardAnswer::None);
  bool ran = CallProcedure("ProcessCardTransaction");
  CardQuietMode = keptQuiet;
  REPORTFILTER = "";
  if (ran && !CLIP(GLO.REFNO.view()).empty()) return ReversalOutcome::Reversed;
  return notReversed();
}

ReversalOutcome voidThroughCardClient(const CSAUTHBRecord& authorisation, bool quiet) {
  CardClientCall call;
  call.AuthRecordID = authorisation.RECORDID;
  call.Quiet = quiet;
  NoteCardAnswer(CardAnswer::None);
  if (RunCardClient(call) == -1) return ReversalOutcome::Reversed;
  return notReversed();
}

ReversalOutcome voidThroughGateway(const CSAUTHBRecord& authorisation) {
  ExpressCardCall call;
  call.Amount = authorisation.AMOUNT;
  call.TransactionID =
      GatewayTransactionIDOf(authorisation.GATEWAYTRANSACTIONID.view(), authorisation.TRANSACTIONID.view());
  call.AuthRecordID = static_cast<LONG>(authorisation.RECORDID);
  REPORTFILTER = "";
  NoteCardAnswer(CardAnswer::None);
  ProcessCardTransaction5(call);
  bool done = CLIP(REPORTFILTER.view()) == "Success";
  REPORTFILTER = "";
  return done ? ReversalOutcome::Reversed : notReversed();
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

ReversalOutcome SendStoredCardReversal(const CSAUTHBRecord& authorisation, bool quiet) {
  using namespace CardReversalInternal;
  if (CLIP(authorisation.TRANCODE.view()) == "<VoiceAuth>") return ReversalOutcome::Reversed;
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
      return ReversalOutcome::NotSent;
  }
}

bool ReverseStoredCardAuthorization(const CSAUTHBRecord& authorisation, bool quiet) {
  return SendStoredCardReversal(authorisation, quiet) == ReversalOutcome::Reversed;
}

ReversalOutcome SendGiftCardLineReversal(const CSDETBRecord& line, bool quiet) {
  using namespace CardReversalInternal;
  const char* code = GiftCardVoidCode(CLIP(line.ItemID.view()));
  if (!code) return ReversalOutcome::Reversed;
  ReadCompanySetUpOpening();
  const BYTE processor = SYS.CREDITCARDSYSTEM;
  if (processor != 1 && processor != 2) return ReversalOutcome::NotSent;
  const GiftCardTransaction stored = GiftCardOfLine(line.TEXT.view());
  CardTranCode = code;
  GLO.AuthCode = stored.authCode;
  GLO.ACQREFDATA = stored.acquirerData;
  GLO.CARDNUMBER = stored.card;
  CardInvoiceNo = stored.cardReference;
  CardSwipeData = "";
  DECIMALVARIABLE = line.AMOUNT;
  NoteCardAnswer(CardAnswer::None);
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
  if (ran && !CLIP(GLO.REFNO.view()).empty()) return ReversalOutcome::Reversed;
  return notReversed();
}

bool ReverseGiftCardLine(const CSDETBRecord& line, bool quiet) {
  return SendGiftCardLineReversal(line, quiet) == ReversalOutcome::Reversed;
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

namespace CardReversalInternal {

// `add` writes its row under the holder (its record ID given), in one
// transaction with the holder made when there is none yet; the buffers of
// the caller's forms are kept.
bool queueUnderHolder(FILEMANAGER& rowFile, File& file,
                      const std::function<bool(ULONG holder, std::string& failure)>& add, std::string& failure) {
  struct KeptBuffers {
    CSAUTHBRecord card = CSAB;
    CSDETBRecord line = CSDB;
    CSHEADBRecord sale = CSHA;
    ~KeptBuffers() {
      CSAB = card;
      CSDB = line;
      static_cast<CSHEADBRecord&>(CSHA) = sale;
    }
  } kept;
  OpenedFor files({&rowFile, &ACCESS::CSHEADBALIAS});
  if (!files.opened()) {
    failure = errorText("Opening the card files");
    return false;
  }
  LOGOUT(5, file, CSHEADBALIAS);
  if (ERRORCODE() != 0) {
    failure = errorText("Starting to record the transaction");
    return false;
  }
  const std::optional<ULONG> holder = holdingSale(failure);
  if (!holder || !add(*holder, failure)) {
    ROLLBACK();
    return false;
  }
  COMMIT();
  if (ERRORCODE() == 0) return true;
  failure = errorText("Committing the transaction");
  return false;
}

enum class MoneyKind { Charge, Refund, Load };

MoneyKind kindOf(const CSAUTHBRecord& charge) {
  if (CLIP(charge.TRANCODE.view()) == "GiftAddValue") return MoneyKind::Load;
  return Decimal(charge.AMOUNT).sign() < 0 ? MoneyKind::Refund : MoneyKind::Charge;
}

std::string money(const Decimal& amount) {
  return TRIM(EDITCURRENCY(amount.sign() < 0 ? -amount : amount, "Amount", ""));
}

// The last four characters of a masked card, "" when none is known.
std::string lastFourOf(std::string_view masked) {
  std::string card = CLIP(masked);
  while (!card.empty() && card.front() == '*') card.erase(card.begin());
  return card.size() <= 4 ? card : card.substr(card.size() - 4);
}

struct MoneyWords {
  const char* card;      // "card", "gift card"
  const char* done;      // "charged", "loaded with"
  const char* noun;      // "charge"
  const char* twice;     // "charged"
  const char* again;     // "Take the payment again."
  const char* doing;     // "charging"
  const char* caption;
  const char* before;    // "to", "on": before the card in a description
};

MoneyWords wordsOf(MoneyKind kind) {
  switch (kind) {
    case MoneyKind::Refund:
      return {"card", "refunded", "refund", "refunded", "Make the refund again.", "refunding",
              "Card May Have Been Refunded", "to"};
    case MoneyKind::Load:
      return {"gift card", "loaded with", "load", "loaded", "Load the card again.", "loading",
              "Gift Card May Have Been Loaded", "on"};
    case MoneyKind::Charge:
      break;
  }
  return {"card", "charged", "charge", "charged", "Take the payment again.", "charging", "Card May Have Been Charged",
          "to"};
}

void tellUnanswered(MoneyKind kind, const std::string& why, const std::string& lastFour, const Decimal& amount,
                    bool queued, const std::string& failure) {
  const MoneyWords w = wordsOf(kind);
  std::string card = std::string("The ") + w.card + (lastFour.empty() ? "" : " ending " + lastFour);
  std::string text = why + "||" + card + " may have been " + w.done + " " + money(amount) + ".|";
  if (queued)
    text += std::string("The ") + w.noun + " is recorded and its reversal will be sent automatically at a later " +
            "time, so that the card is not " + w.twice + " twice.||" + w.again;
  else
    text += std::string("The ") + w.noun + " could not be recorded (" + failure +
            ").||Check with the card processor before " + w.doing + " the card again.";
  MESSAGE(text, w.caption, queued ? Icon::Exclamation : Icon::Hand);
}

std::string described(MoneyKind kind, const Decimal& amount, const std::string& lastFour, const std::string& date,
                      const std::string& reference) {
  const MoneyWords w = wordsOf(kind);
  std::string text = std::string("a ") + w.noun + " of " + money(amount);
  if (!lastFour.empty()) text += std::string(" ") + w.before + " the " + w.card + " ending " + lastFour;
  if (!date.empty()) text += ", sent " + date;
  if (!reference.empty()) text += " (reference " + reference + ")";
  return text;
}

}  // namespace CardReversalInternal

bool QueueUnansweredCharge(CSAUTHBRecord charge, std::string& failure) {
  using namespace CardReversalInternal;
  return queueUnderHolder(ACCESS::CSAUTHB, CSAUTHB,
                          [&](ULONG holder, std::string& failed) {
                            CLEAR(CSAUTHB);
                            if (!ReserveAutoNumber(CSAUTHB)) {
                              failed = errorText("PrimeAutoInc() Error on CSAuthB");
                              return false;
                            }
                            charge.RECORDID = CSAB.RECORDID;
                            charge.HEADERID = holder;
                            charge.INVOICEID = 0;
                            charge.RECEIPTID = 0;
                            CSAB = charge;
                            ADD(CSAUTHB);
                            if (ERRORCODE() == 0) return true;
                            failed = errorText("CSAuthB Write Error");
                            return false;
                          },
                          failure);
}

void RecordUnansweredCharge(CSAUTHBRecord charge, const std::string& why) {
  using namespace CardReversalInternal;
  charge.RESULTMESSAGE = UnansweredChargeMark;
  if (charge.Date == 0) charge.Date = TODAY();
  if (charge.Time == 0) charge.Time = CLOCK();
  std::string failure;
  const bool queued = QueueUnansweredCharge(charge, failure);
  tellUnanswered(kindOf(charge), why, lastFourOf(charge.CARDNO.view()), charge.AMOUNT, queued, failure);
}

void RecordUnansweredGiftLoad(const char* item, const Decimal& amount, const GiftCardTransaction& sent,
                              const std::string& why) {
  using namespace CardReversalInternal;
  CSDETBRecord load{};
  load.ItemID = item;
  load.Description = std::string(UnansweredGiftLoadMark) + "gift card " + MaskedGiftCard(sent.card);
  load.QUANTITY = 1;
  load.UNIT = "Each";
  load.UNITPRICE = amount.toDouble();
  load.AMOUNT = amount;
  load.TEXT = GiftCardLineText(sent, TODAY(), CLOCK(), true);
  std::string failure;
  const bool queued = queueUnderHolder(ACCESS::CSDETB, CSDETB,
                                       [&](ULONG holder, std::string& failed) {
                                         CLEAR(CSDETB);
                                         if (!ReserveAutoNumber(CSDETB)) {
                                           failed = errorText("PrimeAutoInc() Error on CSDetB");
                                           return false;
                                         }
                                         load.DETAILID = CSDB.DETAILID;
                                         load.HeaderID = holder;
                                         CSDB = load;
                                         ADD(CSDETB);
                                         if (ERRORCODE() == 0) return true;
                                         failed = errorText("CSDetB Write Error");
                                         return false;
                                       },
                                       failure);
  tellUnanswered(MoneyKind::Load, why, lastFourOf(MaskedGiftCard(sent.card)), amount, queued, failure);
}

std::string DescribeUnanswered(const CSAUTHBRecord& charge) {
  using namespace CardReversalInternal;
  return described(kindOf(charge), charge.AMOUNT, lastFourOf(charge.CARDNO.view()),
                   charge.Date == 0 ? "" : TRIM(FORMAT(charge.Date, "@d01")), CLIP(charge.TRANSACTIONID.view()));
}

std::string DescribeUnanswered(const CSDETBRecord& load) {
  using namespace CardReversalInternal;
  const GiftCardTransaction sent = GiftCardOfLine(load.TEXT.view());
  return described(MoneyKind::Load, load.AMOUNT, lastFourOf(sent.card), sent.date, sent.cardReference);
}

std::string UnansweredReversalsEndedText(const std::vector<std::string>& ended) {
  const bool one = ended.size() == 1;
  std::string text = one ? std::string("The card processor refused to reverse a card transaction that had no reply:")
                         : "The card processor refused to reverse " + std::to_string(ended.size()) +
                               " card transactions that had no reply:";
  for (const std::string& item : ended) text += "|  " + item;
  text += one ? "||The processor did not take it, so nothing is owed back. The reversal is no longer queued."
              : "||The processor took none of them, so nothing is owed back. The reversals are no longer queued.";
  return text;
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
