// CIPCARDAPPROVE: the card client of card-processor setting 2
// (CardClient.h).
//
// Every value goes to the client as an argument of its own, never through
// a shell; a value that begins with "-" would read as one of the client's
// switches and is refused before anything runs. The result file is written
// into a folder of this run's own (mode 0700), read and removed with it.
#include "cards/CardClient.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "cards/CardAnswer.h"
#include "cards/CardReversal.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/OpenedFor.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARCCARD.h"
#include "platform/dictionary/ARRCPTB.h"
#include "platform/dictionary/CSAUTHB.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/kits/CardTokens.h"
#include "platform/runtime/CardGlobals.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "receivables/CardCharge.h"

extern char** environ;

namespace kv {

namespace CIPCARDAPPROVEInternal {

constexpr std::size_t ResultLineWidth = 50;

// The values of the client's result file, by key in capitals.
using CardClientResult = std::map<std::string, std::string>;

std::string clientFolder() {
  std::string folder = CLIP(GETINI("Blenmar Korvane", "ChargeItPro Folder", "", CLIP(INIPATH.view()) + "\\Korvane.ini"));
  while (!folder.empty() && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
  return folder;
}

std::string cashierName() {
  OpenedFor users(ACCESS::USERFILE, OpenedFor::Failure::Kept);
  if (!users.opened()) return "";
  CLEAR(USERFILE);
  USR.USERID = UserID.view();
  GET(USERFILE, USR.KEYUSERID);
  if (ERRORCODE() != 0) return "";
  return CLIP(CLIP(USR.FirstName.view()) + " " + CLIP(USR.LastName.view())).substr(0, 30);
}

bool beginsWithDash(const std::string& value) { return LTRIM(value).rfind('-', 0) == 0; }

// A value the client would take for a switch; told, and nothing runs.
bool refused(const char* what, const std::string& value) {
  if (!beginsWithDash(value)) return false;
  MESSAGE(std::string("The ") + what + " \"" + CLIP(value) +
              "\" cannot be sent to the card client: it begins with \"-\".",
          "Card Transaction Refused", Icon::Exclamation);
  return true;
}

CardClientResult readResult(const std::filesystem::path& path) {
  CardClientResult result;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    MESSAGE("Result File Not Found " + path.string() + " " + std::to_string(errno));
    return result;
  }
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    line = line.substr(0, ResultLineWidth);
    std::size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string value = colon + 2 <= line.size() ? line.substr(colon + 2) : "";
    result[UPPER(line.substr(0, colon))] = CLIP(value);
  }
  return result;
}

std::string valueOf(const CardClientResult& result, const char* key) {
  auto found = result.find(key);
  return found == result.end() ? "" : found->second;
}

Decimal amountOf(const CardClientResult& result, const char* key) {
  return Decimal::parse(valueOf(result, key)).value_or(Decimal()).rounded(2);
}

// A run of the client: its exit code as a signed byte, the result file read
// and gone with its folder. Nothing in `result` when it did not run.
struct ClientRun {
  int exitCode = 0;
  bool ran = false;
  CardClientResult result;
};

ClientRun runClient(const std::string& program, std::vector<std::string> args, const std::filesystem::path& resultFile) {
  ClientRun run;
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  pid_t child = 0;
  int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    MESSAGE("The card client " + program + " could not be started (" + std::string(std::strerror(spawned)) + ").",
            "Unsuccessful", Icon::Hand);
    run.exitCode = 127;
  } else {
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    run.ran = true;
    // The client's exit code is a signed byte: 255 is -1, its approval.
    if (WIFEXITED(status)) run.exitCode = static_cast<signed char>(WEXITSTATUS(status));
    else run.exitCode = 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    run.result = readResult(resultFile);
  }
  return run;
}

// The folder of this run's result file, readable by this user only.
std::optional<std::filesystem::path> privateFolder() {
  std::error_code ignored;
  std::string pattern = (std::filesystem::temp_directory_path(ignored) / "kv-cardclient-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    MESSAGE("The card client's result folder could not be made (" + std::string(std::strerror(errno)) + ").",
            "Unsuccessful", Icon::Hand);
    return std::nullopt;
  }
  return std::filesystem::path(pattern);
}

void linkDocument(const std::string& sourceFile, ULONG header) {
  if (sourceFile == "ARRcptB") CSAB.RECEIPTID = header;
  else if (sourceFile == "ARRcpt") CSAB.POSTEDRECEIPTID = header;
  else if (sourceFile == "ARInvB") CSAB.INVOICEID = header;
  else if (sourceFile == "ARInv") CSAB.POSTEDINVOICEID = header;
  else if (sourceFile == "POS") CSAB.HEADERID = header;
}

// The card kind and transaction of a client's word; nothing for a word
// that names neither.
std::optional<std::pair<const char*, const char*>> kindsOf(const std::string& word) {
  static const std::map<std::string, std::pair<const char*, const char*>> kinds{
      {"CreditSale", {"Credit", "Sale"}},     {"DebitSale", {"Debit", "Sale"}},     {"ACHSale", {"ACH", "Sale"}},
      {"CreditReturn", {"Credit", "Return"}}, {"DebitReturn", {"Debit", "Return"}}, {"ACHReturn", {"ACH", "Return"}}};
  auto found = kinds.find(word);
  if (found == kinds.end()) return std::nullopt;
  return found->second;
}

void setKinds(const std::string& word) {
  const auto kinds = kindsOf(word);
  if (!kinds) return;
  CSAB.TRANTYPE = kinds->first;
  CSAB.TRANCODE = kinds->second;
}

// The words that take money from a card, put it back or load a gift card.
bool movesMoney(const std::string& word) {
  return word != "GenericVoid" && word != "GiftBalance" && word != "CreditSaveCard";
}

// Whether a run that left no result of its own may have sent the
// transaction: the client says it processed it (a negative code), or it
// ended in a way that does not say it stopped before sending (an option,
// amount, set-up or parameter it refused; a decline it answered).
bool mayHaveSent(int exitCode) {
  static const int stoppedBeforeSending[] = {0, 1, 2, 3, 4, 6, 7, 88, 99};
  return std::find(std::begin(stoppedBeforeSending), std::end(stoppedBeforeSending), exitCode) ==
         std::end(stoppedBeforeSending);
}

// The approved transaction's authorisation; false with the failure told
// when it could not be written.
bool writeAuthorisation(const CardClientCall& call, const CardClientResult& r) {
  CLEAR(CSAUTHB);
  if (!ReserveAutoNumber(CSAUTHB)) {
    MESSAGE("PrimeAutoInc() Error on CSAuthB " + std::to_string(ERRORCODE()) + "||" + ERROR(), "Card Transaction",
            Icon::Hand);
    return false;
  }
  CSAB.CREDITCARDSYSTEM = 2;
  linkDocument(call.SourceFile, call.HeaderID);
  setKinds(valueOf(r, "TRANSACTIONTYPE"));
  CSAB.AMOUNT = amountOf(r, "AMOUNTTOTAL");
  CSAB.AMOUNTBALANCE = amountOf(r, "AMOUNTBALANCE");
  CSAB.AUTHCODE = valueOf(r, "APPROVALNUMBERRESULT");
  CSAB.CARDTYPE = valueOf(r, "ACCOUNTCARDTYPE");
  CSAB.CARDNO = valueOf(r, "MASKEDACCOUNT");
  CSAB.EXPIRATION = valueOf(r, "ACCOUNTEXPIRYDATE");
  CSAB.ACQREFDATA = valueOf(r, "UNIQUETRANSID");
  CSAB.TRANSACTIONREFERENCE = valueOf(r, "TRANSACTIONREFERENCE");
  CSAB.CASHIER = valueOf(r, "CASHIER");
  CSAB.CUSTOMERREF = valueOf(r, "CUSTOMERREF");
  CSAB.PAYMENTID = valueOf(r, "PAYMENTID");
  CSAB.AVSRESULT = valueOf(r, "AVSRESPONSECODE");
  CSAB.AVSRESPONSETEXT = valueOf(r, "AVSRESPONSETEXT");
  CSAB.CVVRESULT = valueOf(r, "CVVRESPONSECODE");
  CSAB.CVVRESPONSETEXT = valueOf(r, "CVVRESPONSETEXT");
  CSAB.BILLINGNAME = valueOf(r, "BILLINGNAME");
  CSAB.RESULTMESSAGE = valueOf(r, "RESULTMESSAGE");
  CSAB.SIGNATURE = valueOf(r, "RESULTSTATUS");
  CSAB.TRANSACTIONTYPE = valueOf(r, "TRANSACTIONTYPE");
  CSAB.ACCOUNTENTRYMETHOD = valueOf(r, "ACCOUNTENTRYMETHOD");
  CSAB.Date = TODAY();
  CSAB.Time = CLOCK();
  ADD(CSAUTHB);
  if (ERRORCODE() == 0) return true;
  MESSAGE("Insert() Error on CSAuthB " + std::to_string(ERRORCODE()) + "||" + ERROR(), "Card Transaction", Icon::Hand);
  ReleaseAutoNumber(CSAUTHB);
  return false;
}

bool customerHasCards(ULONG customer) {
  bool any = false;
  CLEAR(ARCCARD);
  ARCC.CUSTOMERID = customer;
  if (ScanMatching(ARCC.KEYCUSTOMERID, 1, [&] { return (any = true, ScanStep::Stop); }).failed()) return false;
  return any;
}

// Keeps the card for the customer; a card taken at the device for a
// payment is kept only when the user says so.
void saveCard(const CardClientCall& call, const std::string& word, const CardClientResult& r) {
  const std::string masked = valueOf(r, "MASKEDACCOUNT"), type = valueOf(r, "ACCOUNTCARDTYPE"),
                    expiry = valueOf(r, "ACCOUNTEXPIRYDATE");
  std::optional<ARCCARDRecord> same;
  CLEAR(ARCCARD);
  ARCC.CUSTOMERID = call.CustomerID;
  if (ScanMatching(ARCC.KEYCUSTOMERID, 1, [&] {
        if (CLIP(ARCC.MaskedAccount.view()) != masked || CLIP(ARCC.CARDTYPE.view()) != type) return ScanStep::Next;
        same = ARCC;
        return ScanStep::Stop;
      }).failed()) {
    MESSAGE(ERROR() + " Reading ARCCard");
    return;
  }
  if (same && CLIP(same->EXPIRYDATE.view()) == expiry) {
    if (word == "CreditSaveCard")
      MESSAGE("This credit card is already on file for this customer", "Already On File", Icon::Asterisk);
    return;
  }
  if (word != "CreditSaveCard" &&
      MESSAGE("Do you want to save this card for future use?|  Customer: (" + std::to_string(call.CustomerID) +
                  ")|  Card: " + type + " " + masked,
              "Save Card Information?", Icon::Question, "&Yes|&No") != 1)
    return;
  if (same) {
    ARCC = *same;
    GET(ARCCARD, ARCC.KEYRECORDID);
    if (ERRORCODE() == 0) DELETE(ARCCARD);
    if (ERRORCODE() != 0) {
      MESSAGE(ERROR() + " Deleting ARCCard");
      return;
    }
  }
  CLEAR(ARCCARD);
  if (!ReserveAutoNumber(ARCCARD)) {
    MESSAGE("PrimeAutoInc() Error on ARCCard " + std::to_string(ERRORCODE()) + "||" + ERROR());
    return;
  }
  ARCC.CUSTOMERID = call.CustomerID;
  ARCC.MaskedAccount = masked;
  ARCC.CARDTYPE = type;
  ARCC.EXPIRYDATE = expiry;
  if (!StoreCardToken(ARCC, valueOf(r, "UNIQUETRANSID").substr(0, 50))) {
    MESSAGE("The card's token could not be sealed; the card was not saved.", "Card Not Saved", Icon::Hand);
    ReleaseAutoNumber(ARCCARD);
    return;
  }
  ADD(ARCCARD);
  if (ERRORCODE() != 0) {
    MESSAGE("Insert() Error on ARCCard " + std::to_string(ERRORCODE()) + "||" + ERROR());
    ReleaseAutoNumber(ARCCARD);
  }
}

// Voids a charge that could not be recorded, by the client's transaction
// ID; true when the client approved the void.
bool voidUnrecorded(const std::string& folder, const std::string& cashier, const std::string& transaction) {
  if (transaction.empty() || beginsWithDash(transaction)) return false;
  std::optional<std::filesystem::path> scratch = privateFolder();
  if (!scratch) return false;
  const std::filesystem::path resultFile = *scratch / "cipout.TXT";
  const LONG sentTime = CLOCK();
  std::vector<std::string> args{"-aa:" + folder + "/CIPSetup.xml", "-ab:GenericVoid", "-ac:" + resultFile.string(),
                                "-ad:txt", "-af:" + std::to_string(sentTime)};
  if (!cashier.empty()) args.push_back("-bj:" + cashier);
  args.push_back("-bs:" + transaction);
  ClientRun run = runClient(folder + "/cipcmd.exe", args, resultFile);
  std::error_code ignored;
  std::filesystem::remove_all(*scratch, ignored);
  return run.ran && run.exitCode == -1 && valueOf(run.result, "NOTE1") == std::to_string(sentTime) &&
         UPPER(valueOf(run.result, "RESULTSTATUS")) == "TRUE";
}

struct Request {
  std::string word;
  Decimal amount;
  std::string token;
  std::string voidedReference;  // the authorisation's ACQREFDATA for a void
  // A void of a charge that had no reply names it by what it was sent
  // with: its reference and amount.
  std::string voidedCharge;
  Decimal voidedAmount;
};

// The answer of a run that approved nothing: its exit code, but never the
// -1 of an approval, which the callers would book.
LONG unapproved(int exitCode) { return exitCode == -1 ? 0 : exitCode; }

// A charge the client ran for and left no result of its own for: recorded
// with what it was sent with, its reversal queued, and told.
void recordUnanswered(const CardClientCall& call, const Request& request, const std::string& cashier) {
  CSAUTHBRecord charge{};
  charge.CREDITCARDSYSTEM = 2;
  if (const auto kinds = kindsOf(request.word)) {
    charge.TRANTYPE = kinds->first;
    charge.TRANCODE = kinds->second;
  } else {
    charge.TRANTYPE = "PrePaid";
    charge.TRANCODE = request.word == "GiftAddValue" ? "GiftAddValue" : "Sale";
  }
  charge.AMOUNT = call.Amount;
  charge.TRANSACTIONID = CLIP(call.Reference);
  charge.CASHIER = cashier;
  RecordUnansweredCharge(charge, "The card client left no result (No CIPOut.txt file generated).");
}

}  // namespace CIPCARDAPPROVEInternal

CardClientCall ReceiptCardClientCall(const ARRCPTBRecord& receipt) {
  CardClientCall call;
  call.Amount = ReceiptCardChargeAmount(receipt.AMOUNT, receipt.CREDITCARDFEE);
  call.Reference = CLIP(receipt.CHECKNUMBER.view());
  call.SourceFile = "ARRcptB";
  call.HeaderID = receipt.ReceiptNumber;
  call.CustomerID = receipt.CUSTOMERID;
  return call;
}

std::string CardClientExitText(int code, const std::string& resultMessage) {
  switch (code) {
    case 0: return resultMessage;
    case 1: return "Required option missing: Setup File Name";
    case 2: return "Required option missing: Transaction Type";
    case 3: return "Batch Close exception";
    case 4: return "Problem with amount";
    case 5: return "Transaction exception";
    case 6: return "CIP parameter processing failed";
    case 7: return "Bitmap processing failed";
    case 77: return "Output File Error";
    case 79: return "Log File Error";
    case 88: return "CIP Setup Error";
    case 99: return "Display Help: requested by user or options missing";
    default: return "Undocumented response code: " + std::to_string(code);
  }
}

LONG RunCardClient(const CardClientCall& call) {
  using namespace CIPCARDAPPROVEInternal;
  OpenedFor cards(ACCESS::ARCCARD);
  OpenedFor authorisations(ACCESS::CSAUTHB);
  if (!cards.opened() || !authorisations.opened()) return 0;
  NoteCardAnswer(CardAnswer::None);
  const LONG sentTime = CLOCK();
  const std::string cashier = cashierName();
  const std::string folder = clientFolder();

  Request request;
  request.amount = call.Amount;
  request.token = CLIP(call.CardToken);
  if (call.AuthRecordID != 0) {
    CLEAR(CSAUTHB);
    CSAB.RECORDID = call.AuthRecordID;
    GET(CSAUTHB, CSAB.KEYRECORDID);
    if (ERRORCODE() != 0) {
      // The void must not go out with another authorisation's reference.
      MESSAGE(ERROR() + " Getting CSAuthB RecordID " + std::to_string(call.AuthRecordID));
      return 0;
    }
    request.word = "GenericVoid";
    request.voidedReference = CLIP(CSAB.ACQREFDATA.view());
    if (request.voidedReference.empty() && IsUnansweredCharge(CSAB)) {
      request.voidedCharge = CLIP(CSAB.TRANSACTIONID.view());
      request.voidedAmount = Decimal(CSAB.AMOUNT).sign() < 0 ? -Decimal(CSAB.AMOUNT) : Decimal(CSAB.AMOUNT);
    }
  } else if (call.CustomerID != 0 && call.TransType != "CreditSaveCard" && request.token.empty() &&
             customerHasCards(call.CustomerID)) {
    SavedCardToken = "Cancel";
    SavedCardCustomerID = call.CustomerID;
    if (!CallProcedure("SelectCreditCard")) SavedCardToken = "";
    request.token = CLIP(SavedCardToken.view());
    SavedCardToken = "";
    if (request.token == "Cancel") return 0;
  }
  if (request.word.empty()) {
    if (!CLIP(call.TransType).empty()) {
      request.word = CLIP(call.TransType);
    } else if (request.amount.sign() > 0) {
      request.word = "CreditSale";
    } else {
      request.word = "CreditReturn";
      request.amount = -request.amount;
    }
  }
  const bool isVoid = request.word == "GenericVoid";
  const std::string reference = CLIP(call.Reference);
  if (refused("reference", reference) || refused("cashier name", cashier) ||
      refused("stored card", request.token) || refused("transaction reference", request.voidedReference) ||
      refused("reference", request.voidedCharge) ||
      refused("transaction word", request.word))
    return 0;

  std::optional<std::filesystem::path> scratch = privateFolder();
  if (!scratch) return 0;
  const std::filesystem::path resultFile = *scratch / "cipout.TXT";
  std::vector<std::string> args{"-aa:" + folder + "/CIPSetup.xml", "-ab:" + request.word, "-ac:" + resultFile.string(),
                                "-ad:txt", "-af:" + std::to_string(sentTime)};
  if (!cashier.empty()) args.push_back("-bj:" + cashier);
  if (isVoid && !request.voidedCharge.empty()) {
    args.push_back("-br:" + request.voidedCharge);
    args.push_back("-be:" + request.voidedAmount.toString(2));
  } else if (isVoid) {
    args.push_back("-bs:" + request.voidedReference);
  }
  if (!isVoid && !request.amount.isZero()) args.push_back("-be:" + request.amount.toString(2));
  if (!isVoid && !reference.empty()) args.push_back("-br:" + reference);
  if (!request.token.empty()) args.push_back("-bs:" + request.token);

  ClientRun run = runClient(folder + "/cipcmd.exe", args, resultFile);
  std::error_code ignored;
  std::filesystem::remove_all(*scratch, ignored);
  if (!run.ran) return run.exitCode;

  const CardClientResult& result = run.result;
  if (valueOf(result, "NOTE1") != std::to_string(sentTime)) {
    // The result is not this run's: a charge the client may have sent
    // cannot be taken for one that was not.
    if (movesMoney(request.word) && mayHaveSent(run.exitCode)) recordUnanswered(call, request, cashier);
    else MESSAGE("No CIPOut.txt file generated");
    return unapproved(run.exitCode);
  }
  if (run.exitCode >= 0) {
    if (run.exitCode == 0) NoteCardAnswer(CardAnswer::Refused);
    MESSAGE(CardClientExitText(run.exitCode, valueOf(result, "RESULTMESSAGE")), "Unsuccessful", Icon::Exclamation);
    return run.exitCode;
  }
  if (UPPER(valueOf(result, "RESULTSTATUS")) != "TRUE") {
    NoteCardAnswer(CardAnswer::Refused);
    return unapproved(run.exitCode);
  }
  NoteCardAnswer(CardAnswer::Approved);
  if (isVoid) {
    CLEAR(CSAUTHB);
    CSAB.RECORDID = call.AuthRecordID;
    GET(CSAUTHB, CSAB.KEYRECORDID);
    if (ERRORCODE() == 0) DELETE(CSAUTHB);
    if (ERRORCODE() != 0) MESSAGE(ERROR() + " Deleting CSAuthB");
    if (!call.Quiet) MESSAGE("The card transaction was successfully voided.", "Process Complete");
    return run.exitCode;
  }
  if (request.word != "CreditSaveCard" && !writeAuthorisation(call, result)) {
    // The charge went through but is not on file: it is voided at once.
    const std::string charged = valueOf(result, "UNIQUETRANSID");
    MESSAGE(voidUnrecorded(folder, cashier, charged)
                ? "The card transaction could not be recorded and was voided."
                : "The card transaction could not be recorded nor voided: void it at the card device (transaction " +
                      charged + ").",
            "Card Transaction", Icon::Hand);
    return 0;
  }
  if (call.CustomerID != 0 && request.token.empty()) saveCard(call, request.word, result);
  return run.exitCode;
}

}  // namespace kv

namespace kv {

namespace CIPCARDAPPROVEInternal {

ULONG linkedHeader(const std::string& sourceFile) {
  if (sourceFile == "ARRcptB") return CSAB.RECEIPTID;
  if (sourceFile == "ARRcpt") return CSAB.POSTEDRECEIPTID;
  if (sourceFile == "ARInvB") return CSAB.INVOICEID;
  if (sourceFile == "ARInv") return CSAB.POSTEDINVOICEID;
  if (sourceFile == "POS") return CSAB.HEADERID;
  return 0;
}

}  // namespace CIPCARDAPPROVEInternal

void CIPCARDAPPROVE() {
  using namespace CIPCARDAPPROVEInternal;
  CardClientCall call;
  call.Amount = DECIMALVARIABLE;
  call.Reference = CLIP(CardInvoiceNo.view());
  call.SourceFile = CLIP(REPORTFILTER.view());
  call.HeaderID = linkedHeader(call.SourceFile);
  call.TransType = CLIP(CardTranCode.view());
  if (call.TransType == "GenericVoid") {
    call.TransType = "";
    call.AuthRecordID = CSAB.RECORDID;
  }
  call.CustomerID = SavedCardCustomerID;
  call.CardToken = CLIP(SavedCardToken.view());
  SavedCardCustomerID = 0;
  SavedCardToken = "";
  DECIMALVARIABLE = Decimal(static_cast<long long>(RunCardClient(call)));
}

KV_EXPORTED_PROCEDURE(CIPCARDAPPROVE);

}  // namespace kv
