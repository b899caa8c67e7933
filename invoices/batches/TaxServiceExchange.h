// What one call of the sales-tax service client does with the service for
// an action: the requests it sends (a look-up, then an adjustment or a
// creation; or a commit, uncommit, void or unvoid), what it makes of each
// answer, and what it hands back to the invoice form. The window of
// AvalaraInterface shows it; the commit after a posting runs it without one.
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>

#include "platform/kits/TaxServiceClient.h"
#include "platform/runtime/Decimal.h"

namespace kv {

// The actions, compared exactly, trailing blanks ignored.
bool IsTaxServiceAction(const std::string& action);

class TaxServiceExchange {
public:
  // `tell` receives each failure: its text and its title.
  using Tell = std::function<void(const std::string& text, const std::string& title)>;

  TaxServiceExchange(TaxServiceClient client, Tell tell);

  // Sends what the action asks, on the invoice in the ARINVB buffer (actions
  // ending in "ARInvB", and the document of "ARInv") or the ARINV buffer
  // (the others ending in "ARInv"). False when a request failed or the
  // service answered with an error; an unknown action sends nothing.
  bool run(const std::string& action);

  // What the window shows: the request last sent and the answer received.
  const std::string& operation() const { return operation_; }
  const std::string& postURL() const { return postURL_; }
  const std::string& postData() const { return postData_; }
  const std::string& returnedData() const { return returnedData_; }
  std::string headerData() const { return client_.shownHeaderData(); }

  // For "ARInvB": the tax total of the answer when it differs from the
  // invoice's TAX1, and the code of a created transaction.
  std::optional<Decimal> returnedTax() const { return returnedTax_; }
  const std::string& returnedCode() const { return returnedCode_; }

private:
  enum class Answer { Failed, Found, NotFound, Done };
  bool lookUpThenAdjustOrCreate(bool unposted, const std::string& code);
  bool adjustOrCreate(bool unposted, const std::string* code);
  Answer send(const std::string& operation, const std::string& path, const std::optional<std::string>& body);
  bool takeTaxAnswer(const std::string& body, bool created);
  std::optional<nlohmann::json> document();

  TaxServiceClient client_;
  Tell tell_;
  std::string action_, operation_, postURL_, postData_, returnedData_, lastBody_;
  std::optional<Decimal> returnedTax_;
  std::string returnedCode_;
};

}  // namespace kv
