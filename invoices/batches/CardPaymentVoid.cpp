#include "invoices/batches/CardPaymentVoid.h"

#include <optional>

#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/CSHEADB.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/CardGlobals.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace CardPaymentVoidInternal {

constexpr ULONG HoldingRegister = 100;

std::string errorText(const char* what) {
  return std::string(what) + " " + std::to_string(ERRORCODE()) + "||" + ERROR();
}

std::string cardKindFilter(std::string_view kind) {
  std::string clipped = CLIP(kind);
  if (clipped == "Debit") return "Debit Card";
  if (clipped == "PrePaid") return "Gift Card";
  return "Credit Card";
}

// The first processor's void: the card globals carry the authorisation
// (its reference, code and acquirer data; the card number is not kept),
// the amount goes in DECIMALVARIABLE, the card kind in REPORTFILTER and the
// transaction asked for in CardTranCode. The processor's reference in
// GLO:REFNO says the void went through.
bool voidThroughProcessor(const CSAUTHBRecord& authorisation) {
  GLO.CARDNUMBER = authorisation.CARDNO.view();
  GLO.REFNO = authorisation.REFNO.view();
  GLO.AuthCode = authorisation.AUTHCODE.view();
  GLO.ACQREFDATA = authorisation.ACQREFDATA.view();
  CardTranCode = Decimal(authorisation.AMOUNT).sign() < 0 ? "VoidReturn" : "VoidSale";
  DECIMALVARIABLE = authorisation.AMOUNT;
  REPORTFILTER = cardKindFilter(authorisation.TRANTYPE.view());
  CSAB = authorisation;
  bool ran = CallProcedure("ProcessCardTransaction");
  REPORTFILTER = "";
  return ran && !CLIP(GLO.REFNO.view()).empty();
}

// The second processor approves (here: voids) by the authorisation's
// record; -1 in DECIMALVARIABLE is success.
bool voidThroughApproval(const CSAUTHBRecord& authorisation) {
  CSAB = authorisation;
  DECIMALVARIABLE = Decimal(static_cast<long long>(authorisation.RECORDID));
  bool ran = CallProcedure("CIPCARDAPPROVE");
  bool done = ran && Decimal(DECIMALVARIABLE) == Decimal(-1);
  DECIMALVARIABLE = Decimal();
  return done;
}

bool reverse(const CSAUTHBRecord& authorisation) {
  GLO.REFNO = "";
  switch (SYS.CREDITCARDSYSTEM) {
    case 1:
      return voidThroughProcessor(authorisation);
    case 2:
      return voidThroughApproval(authorisation);
    default:
      return false;
  }
}

// The holding register sale under which voids wait, made when there is
// none yet; its record ID, or nothing with `failure` set.
std::optional<ULONG> holdingSale(std::string& failure) {
  CLEAR(CSHEADBALIAS);
  CSHA.BATCHID = HoldingRegister;
  GET(CSHEADBALIAS, CSHA.KEYBATCHID);
  if (ERRORCODE() == 0) return CSHA.RECORDID;
  if (ERRORCODE() != ErrorCode::RecordNotFound) {
    failure = errorText("Getting CSHeadBAlias");
    return std::nullopt;
  }
  CLEAR(CSHEADBALIAS);
  if (!ReserveAutoNumber(CSHEADBALIAS)) {
    failure = "PrimeAutoInc() Error on CSHeadBAlias " + std::to_string(ERRORCODE()) + "||" + ERROR();
    return std::nullopt;
  }
  CSHA.BATCHID = HoldingRegister;
  CSHA.Date = TODAY();
  CSHA.Time = CLOCK();
  ADD(CSHEADBALIAS);
  if (ERRORCODE() != 0) {
    failure = "Insert() Error on CSHeadBAlias " + std::to_string(ERRORCODE()) + "||" + ERROR();
    ReleaseAutoNumber(CSHEADBALIAS);
    return std::nullopt;
  }
  return CSHA.RECORDID;
}

bool readAuthorisation(const CSAUTHBRecord& authorisation, std::string& failure) {
  CLEAR(CSAUTHB);
  CSAB.RECORDID = authorisation.RECORDID;
  GET(CSAUTHB, CSAB.KEYRECORDID);
  if (ERRORCODE() == 0) return true;
  failure = errorText("Getting CSAuthB");
  return false;
}

}  // namespace CardPaymentVoidInternal

bool DropCardAuthorisation(const CSAUTHBRecord& authorisation, std::string& failure) {
  using namespace CardPaymentVoidInternal;
  if (!readAuthorisation(authorisation, failure)) return false;
  DELETE(CSAUTHB);
  if (ERRORCODE() == 0) return true;
  failure = errorText("CSAuthB Delete Error");
  return false;
}

CardVoid VoidInvoiceCardPayment(const CSAUTHBRecord& authorisation, std::string& failure) {
  using namespace CardPaymentVoidInternal;
  if (reverse(authorisation)) return DropCardAuthorisation(authorisation, failure) ? CardVoid::Reversed : CardVoid::Failed;
  std::optional<ULONG> sale = holdingSale(failure);
  if (!sale) return CardVoid::Failed;
  if (!readAuthorisation(authorisation, failure)) return CardVoid::Failed;
  CSAB.HEADERID = *sale;
  CSAB.INVOICEID = 0;
  PUT(CSAUTHB);
  if (ERRORCODE() != 0) {
    failure = errorText("CSAuthB Write Error");
    return CardVoid::Failed;
  }
  return CardVoid::Queued;
}

}  // namespace kv
