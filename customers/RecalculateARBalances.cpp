#include "customers/RecalculateARBalances.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "receivables/CustomerBalance.h"
#include "platform/data/FileErrors.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/ARRCPT.h"

namespace kv {

namespace RecalculateARBalancesInternal {

struct CustomerFigures {
  std::int64_t position;
  ULONG customer;
  ARValues values;
};

class ProgressSteps {
public:
  ProgressSteps(const RecalculationProgress& progress, std::int64_t total) : progress_(progress), total_(total) {}

  // An empty file has no steps: nothing to divide by.
  void advance() {
    if (!progress_ || total_ <= 0) return;
    int percent = static_cast<int>(++done_ * 100 / total_);
    if (percent > shown_) progress_(shown_ = percent);
  }

private:
  const RecalculationProgress& progress_;
  std::int64_t total_;
  std::int64_t done_ = 0;
  int shown_ = 0;
};

constexpr const char* nothingChanged = "Customer balances were not recalculated, and no customer was changed.|";

std::string readFailure() { return nothingChanged + ErrorDescription() + " reading " + ERRORFILE() + "."; }

std::string lockFailure() {
  std::string failure = nothingChanged + ErrorDescription() + " beginning the transaction on ARCust.";
  if (ERRORCODE() == ErrorCode::FileLocked)
    failure += "|Another station is changing customers; try again when it is done.";
  return failure;
}

std::string writeFailure(const CustomerFigures& customer) {
  return std::string(nothingChanged) + "Customer " + std::to_string(customer.customer) + " could not be written: " +
         ErrorDescription() + " saving ARCust.";
}

// Every customer, in the file's own order, with its figures; nullopt (and
// `failure` set) when any customer's figures cannot be worked out.
std::optional<std::vector<CustomerFigures>> workOutFigures(const RecalculationProgress& progress,
                                                           std::string& failure) {
  ProgressSteps steps(progress, RECORDS(ARCUST));
  std::vector<CustomerFigures> figures;
  ScanResult scan = ScanFile(ARCUST, [&] {
    steps.advance();
    std::int64_t position = POSITION(ARCUST);
    ULONG customer = ARC.CustomerID;
    std::optional<ARValues> values = CalcARValues(customer, 0);
    if (!values) return ScanStep::Fail;
    figures.push_back({position, customer, *values});
    return ScanStep::Next;
  });
  if (!scan.failed()) return figures;
  failure = readFailure();
  return std::nullopt;
}

// False with the error state saying why.
bool writeFigures(const CustomerFigures& customer) {
  GET(ARCUST, customer.position);
  if (ERRORCODE() != ErrorCode::NoError) return false;
  ARC.CurrentBalance = customer.values.balance;
  ARC.DateLastPayment = customer.values.lastReceiptDate;
  ARC.AmountLastPayment = customer.values.lastReceiptAmount;
  return ACCESS::ARCUST.TryUpdate() == Level::Benign;
}

// Writes inside the transaction only: written one by one, a customer that
// another station holds would keep its old balance while the rest changed.
// The first customer that cannot be written undoes the others.
void recalculate(BalanceRecalculation& result, const RecalculationProgress& progress) {
  LOGOUT(5, ARCUST);
  if (ERRORCODE() != ErrorCode::NoError) {
    result.failure = lockFailure();
    return;
  }
  std::optional<std::vector<CustomerFigures>> figures = workOutFigures(progress, result.failure);
  if (!figures) {
    ROLLBACK();
    return;
  }
  result.customers = figures->size();
  for (const CustomerFigures& customer : *figures) {
    if (!writeFigures(customer)) {
      result.failure = writeFailure(customer);
      ROLLBACK();
      return;
    }
  }
  COMMIT();
  if (ERRORCODE() != ErrorCode::NoError) {
    result.failure = nothingChanged + ErrorDescription() + " saving ARCust.";
    return;
  }
  result.written = figures->size();
  result.completed = true;
}

}  // namespace RecalculateARBalancesInternal

BalanceRecalculation RecalculateARBalances(const RecalculationProgress& progress) {
  using namespace RecalculateARBalancesInternal;
  // The history files stay open for the whole run rather than being opened
  // and closed again for each customer.
  const std::array<FILEMANAGER*, 4> managers{&ACCESS::ARCUST, &ACCESS::ARINV, &ACCESS::ARINVREC, &ACCESS::ARRCPT};
  BalanceRecalculation result;
  std::size_t opened = 0;
  while (opened < managers.size() && managers[opened]->Open() == Level::Benign) ++opened;
  if (opened == managers.size())
    recalculate(result, progress);
  else
    result.failure = readFailure();
  while (opened > 0) managers[--opened]->Close();
  return result;
}

}  // namespace kv
