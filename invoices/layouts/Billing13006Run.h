// The progress and retention billing of form "13006", whether the page is
// drawn whole on plain Letter paper or printed onto the pre-printed stock:
// each billing prints its heading once, the job's note for billings, then
// the contract with the prior billings and retention as percents, the
// change orders when the job lists them and the billing summary down to the
// net billing; a retention billing prints the retained amount now due
// instead. Each billing ends its page. Both layouts write the same export
// lines.
#pragma once

#include <string>

#include "invoices/layouts/StandardLayoutRun.h"
#include "platform/runtime/FixedString.h"
#include "platform/runtime/Types.h"

namespace kv {

class Billing13006Run : public StandardLayoutRun {
public:
  Billing13006Run(std::string procedure, std::string module, int number);

protected:
  void PrintInvoice() override;
  void ExportTail() override;

private:
  void workOutFigures(bool retention);
  void printJobNote();
  void printChangeOrders();
  void exportHeader();
  void exportJobTitle();
  void exportContract();
  void exportSummary();
  void exportRetention();

  STRING<80> jobTitle_;
  DECIMAL<15, 2> changeOrder_;
  DECIMAL<15, 2> totalTax_;
  STRING<9> priorBillingsPercent_;
  STRING<9> priorRetentionPercent_;
  STRING<12> percentComplete_;
  STRING<24> subRetention_;
  STRING<1000> note_;
  std::string memo_;
  Decimal lastAmount_;
};

}  // namespace kv
