// The progress and retention billing of the business forms ("13006" drawn
// whole on plain Letter paper or printed onto the pre-printed stock, and
// the smaller "9050"): each billing prints its heading once, the job's note
// for billings, then the contract with the prior billings and retention as
// percents, the change orders when the job lists them and the billing
// summary down to the net billing; a retention billing prints the retained
// amount now due instead. Each billing ends its page. The forms share the
// figures and the export rows of the contract, the summary and the
// retention; a form with fewer bands prints its own way.
#pragma once

#include <string>
#include <string_view>

#include "invoices/layouts/StandardLayoutRun.h"
#include "platform/runtime/FixedString.h"
#include "platform/runtime/Types.h"

namespace kv {

class FormBillingRun : public StandardLayoutRun {
public:
  FormBillingRun(std::string procedure, std::string module, int number);

protected:
  void PrintInvoice() override;
  void ExportTail() override;

  // The figures of the billing in the ARINVPRT buffer; whether it is a
  // retention billing.
  bool WorkOutFigures();
  // What the closing export lines tell of the last billing.
  void RememberForTail();
  void ExportContract();
  void ExportSummary();
  void ExportRetention();
  // The export lines of the billing's heading: the form's letterhead lines
  // beside the billing's date, number, description, phone and fax.
  virtual void ExportHeading();
  // The heading of a form that captions each value of the billing beside
  // it: its number, dates, job, contract number and description, and the
  // terms, purchase order, phone and fax below the address.
  void ExportCaptionedHeader(std::string_view title);

private:
  void printJobNote();
  void printChangeOrders();
  void exportJobTitle();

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
