#include "customers/RecalculateARBalances.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "receivables/CustomerBalance.h"
#include "platform/data/FileErrors.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/runtime/Message.h"

namespace kv {

namespace {

struct CustomerFigures {
  std::int64_t position;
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

std::string readFailure() {
  return "Customer balances were not recalculated, and no customer was changed.|" + ErrorDescription() +
         " reading " + ERRORFILE() + ".";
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
    std::optional<ARValues> values = CalcARValues(ARC.CustomerID, 0);
    if (!values) return ScanStep::Fail;
    figures.push_back({position, *values});
    return ScanStep::Next;
  });
  if (!scan.failed()) return figures;
  failure = readFailure();
  return std::nullopt;
}

bool writeFigures(const CustomerFigures& customer) {
  GET(ARCUST, customer.position);
  if (ERRORCODE() == ErrorCode::NoError) {
    ARC.CurrentBalance = customer.values.balance;
    ARC.DateLastPayment = customer.values.lastReceiptDate;
    ARC.AmountLastPayment = customer.values.lastReceiptAmount;
    if (ACCESS::ARCUST.TryUpdate() == Level::Benign) return true;
  }
  MESSAGE(ERROR() + " Saving ARCust");
  return false;
}

void recalculate(BalanceRecalculation& result, const RecalculationProgress& progress) {
  LOGOUT(5, ARCUST);
  const bool inTransaction = ERRORCODE() == ErrorCode::NoError;

  std::optional<std::vector<CustomerFigures>> figures = workOutFigures(progress, result.failure);
  if (!figures) {
    if (inTransaction) ROLLBACK();
    return;
  }
  result.customers = figures->size();
  for (const CustomerFigures& customer : *figures) {
    if (writeFigures(customer))
      ++result.written;
    else
      ++result.failedWrites;
  }
  if (inTransaction) {
    COMMIT();
    if (ERRORCODE() != ErrorCode::NoError) {
      result.failure = "Customer balances were not recalculated, and no customer was changed.|" +
                       ErrorDescription() + " saving ARCust.";
      result.written = 0;
      return;
    }
  }
  result.completed = true;
}

}  // namespace

BalanceRecalculation RecalculateARBalances(const RecalculationProgress& progress) {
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
