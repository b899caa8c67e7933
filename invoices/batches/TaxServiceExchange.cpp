#include "invoices/batches/TaxServiceExchange.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>

#include "invoices/batches/TaxTransactionDocument.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/kits/HttpsRequest.h"
#include "platform/runtime/Cp1252.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace TaxServiceExchangeInternal {

using nlohmann::json;

constexpr std::array<std::string_view, 10> Actions{"ARInvB",         "ARInv",         "CommitARInvB", "CommitARInv",
                                                   "UncommitARInvB", "UncommitARInv", "VoidARInvB",   "VoidARInv",
                                                   "UnvoidARInvB",   "UnvoidARInv"};

constexpr const char* Title = "Communicating with Avalara";
constexpr const char* CreatePath = "/api/v2/transactions/create";
constexpr const char* TransactionsPath = "/api/v2/companies/default/transactions/";
constexpr std::size_t CodeLength = 40;

// One request of each kind after a look-up: the operation, its path after
// the transaction's and its body.
struct Follow {
  std::string_view prefix;
  std::string_view operation;
  std::string_view path;
  std::optional<std::string_view> body;
};
constexpr std::array<Follow, 4> Follows{{
    {"Commit", "CommitTransaction", "/commit", R"({"commit":true})"},
    {"Uncommit", "UncommitTransaction", "/uncommit", ""},
    {"Void", "VoidTransaction", "/void", R"({"code":"DocVoided"})"},
    {"Unvoid", "UnvoidTransaction", "/unvoid", ""},
}};

// A transaction code as one segment of a path: everything but the
// unreserved characters percent-encoded.
std::string pathSegment(std::string_view code) {
  std::string out;
  for (unsigned char c : code) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    }
  }
  return out;
}

std::string transactionPath(const std::string& code) { return TransactionsPath + pathSegment(toUtf8(code)); }

// The text of a member that the service sends as a text (or, for a code, a
// number); "" otherwise.
std::string member(const json& object, const char* name) {
  if (!object.is_object() || !object.contains(name)) return "";
  const json& value = object[name];
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number()) return value.dump();
  return "";
}

class FileKeptOpen {
public:
  explicit FileKeptOpen(File& file) : file_(file), opened_(!IsOpen(file)) {
    if (opened_) OPEN(file_);
    ok_ = !opened_ || ERRORCODE() == 0;
  }
  ~FileKeptOpen() {
    if (opened_ && IsOpen(file_)) CLOSE(file_);
  }
  FileKeptOpen(const FileKeptOpen&) = delete;
  FileKeptOpen& operator=(const FileKeptOpen&) = delete;
  bool ok() const { return ok_; }

private:
  File& file_;
  bool opened_;
  bool ok_ = true;
};

}  // namespace TaxServiceExchangeInternal

bool IsTaxServiceAction(const std::string& action) {
  using namespace TaxServiceExchangeInternal;
  std::string clipped = CLIP(action);
  return std::find(Actions.begin(), Actions.end(), clipped) != Actions.end();
}

TaxServiceExchange::TaxServiceExchange(TaxServiceClient client, Tell tell)
    : client_(std::move(client)), tell_(std::move(tell)) {}

bool TaxServiceExchange::run(const std::string& action) {
  using namespace TaxServiceExchangeInternal;
  action_ = CLIP(action);
  if (!IsTaxServiceAction(action_)) return true;
  if (action_ == "ARInvB" || action_ == "ARInv") {
    bool unposted = action_ == "ARInvB";
    std::string code = CLIP(unposted ? ARIB.TaxTransactionCode.view() : ARI.TaxTransactionCode.view());
    return code.empty() ? adjustOrCreate(unposted, nullptr) : lookUpThenAdjustOrCreate(unposted, code);
  }
  bool unposted = action_.ends_with("ARInvB");
  std::string code = CLIP(unposted ? ARIB.TaxTransactionCode.view() : ARI.TaxTransactionCode.view());
  for (const Follow& f : Follows) {
    if (!action_.starts_with(f.prefix)) continue;
    std::optional<std::string> body;
    if (f.body) body = std::string(*f.body);
    return send(std::string(f.operation), transactionPath(code) + std::string(f.path), body) == Answer::Done;
  }
  return true;
}

// A transaction that the service knows is adjusted, one it does not know is
// created; an error answer to the look-up does neither.
bool TaxServiceExchange::lookUpThenAdjustOrCreate(bool unposted, const std::string& code) {
  using namespace TaxServiceExchangeInternal;
  Answer found = send("GetTransactionByCode", transactionPath(code), std::nullopt);
  if (found == Answer::Failed) return false;
  return adjustOrCreate(unposted, found == Answer::NotFound ? nullptr : &code);
}

bool TaxServiceExchange::adjustOrCreate(bool unposted, const std::string* code) {
  using namespace TaxServiceExchangeInternal;
  std::optional<json> built = document();
  if (!built) return false;
  Answer answer;
  if (code) {
    json adjustment = json::object();
    adjustment["adjustmentReason"] = "Other";
    adjustment["adjustmentDescription"] = "Change Invoice in Batch";
    adjustment["newTransaction"] = *built;
    answer = send("AdjustTransaction", transactionPath(*code) + "/adjust", adjustment.dump());
  } else {
    answer = send("CreateTransaction", CreatePath, built->dump());
  }
  if (answer != Answer::Done) return false;
  // The document of a posted invoice is built as for an unposted one; its
  // tax and code go nowhere.
  return !unposted || takeTaxAnswer(lastBody_, code == nullptr);
}

// One request and the first look at its answer: a request that could not be
// made and an error answer of the service are told; otherwise the status
// code decides, whatever the reason phrase or the protocol version.
TaxServiceExchange::Answer TaxServiceExchange::send(const std::string& operation, const std::string& path,
                                                    const std::optional<std::string>& body) {
  using namespace TaxServiceExchangeInternal;
  operation_ = operation;
  postURL_ = client_.url(path);
  postData_ = body.value_or("");
  returnedData_.clear();
  lastBody_.clear();
  TaxServiceAnswer answer = body ? client_.post(postURL_, *body) : client_.get(postURL_);
  if (!answer.sent) {
    tell_(NotPostedMessage(answer.errorNumber, answer.errorText), Title);
    return Answer::Failed;
  }
  returnedData_ = answer.received;
  lastBody_ = answer.body;
  json parsed = json::parse(answer.body, nullptr, false);
  if (parsed.is_object() && parsed.contains("error")) {
    const json& error = parsed["error"].is_object() ? parsed["error"] : parsed;
    std::string message = member(error, "message");
    tell_(message.empty() ? "The sales-tax service answered with an error." : message, member(error, "code"));
    return Answer::Failed;
  }
  if (answer.status >= 200 && answer.status < 300) return operation == "GetTransactionByCode" ? Answer::Found : Answer::Done;
  if (answer.status == 404 && operation == "GetTransactionByCode") return Answer::NotFound;
  tell_("The sales-tax service answered \"" + answer.statusLine + "\" to " + operation + ".", Title);
  return Answer::Failed;
}

// The tax of a created or adjusted transaction is the sum of its summary's
// taxes; a created one also gives its code.
bool TaxServiceExchange::takeTaxAnswer(const std::string& body, bool created) {
  using namespace TaxServiceExchangeInternal;
  json parsed = json::parse(body, nullptr, false);
  if (!parsed.is_object()) {
    tell_("The answer of the sales-tax service could not be read.", Title);
    return false;
  }
  std::optional<Decimal> total = Decimal();
  if (parsed.contains("summary") && parsed["summary"].is_array()) {
    for (const json& row : parsed["summary"]) {
      if (!row.is_object() || !row.contains("tax") || !row["tax"].is_number()) continue;
      // The number's shortest form is the digits the service sent.
      std::optional<Decimal> tax = Decimal::parse(row["tax"].dump());
      if (tax) *total = *total + *tax;
    }
  }
  Decimal rounded = total->rounded(2);
  if (rounded != Decimal(ARIB.TAX1)) returnedTax_ = rounded;
  if (created) returnedCode_ = fromUtf8(member(parsed, "code")).substr(0, CodeLength);
  return true;
}

// The document of the invoice in the ARINVB buffer, with its lines and its
// customer (read when the ARCUST buffer holds another); the buffers are left
// as they were.
std::optional<nlohmann::json> TaxServiceExchange::document() {
  using namespace TaxServiceExchangeInternal;
  FileKeptOpen lineFile(ARDETB);
  FileKeptOpen customerFile(ARCUST);
  if (!lineFile.ok() || !customerFile.ok()) {
    tell_(ERROR() + " Opening the invoice's files|Nothing was sent to the sales-tax service.", Title);
    return std::nullopt;
  }
  std::string failure;
  std::vector<ARDETBRecord> lines = TaxDocumentLines(ARIB.InvoiceID, failure);
  if (!failure.empty()) {
    tell_(failure + "|Nothing was sent to the sales-tax service.", Title);
    return std::nullopt;
  }
  ARCUSTRecord customer = ARC;
  if (ARC.CustomerID != ARIB.CustomerID) {
    ARCUSTRecord kept = ARC;
    CLEAR(ARCUST);
    ARC.CustomerID = ARIB.CustomerID;
    GET(ARCUST, ARC.KEYCUSTOMERID);
    bool found = ERRORCODE() == 0;
    if (!found) failure = ERROR() + " Getting ARCust";
    customer = ARC;
    ARC = kept;
    if (!found) {
      tell_(failure + "|Nothing was sent to the sales-tax service.", Title);
      return std::nullopt;
    }
  }
  return TaxTransactionDocument(ARIB, lines, customer);
}

}  // namespace kv
