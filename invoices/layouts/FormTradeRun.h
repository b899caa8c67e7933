// The export lines that the trade invoices of the plain-paper form
// "13006PF" and of the form "9050" share: the heading with the company
// lines beside the invoice's date, number, job line, description, phone and
// fax, the sold-to and ship-to addresses and the column heads; and the
// totals below the lines.
#pragma once

#include <string>
#include <string_view>

#include "invoices/layouts/StandardLayoutRun.h"
#include "platform/runtime/Decimal.h"

namespace kv {

class FormTradeRun : public StandardLayoutRun {
public:
  using StandardLayoutRun::StandardLayoutRun;

protected:
  // The heading of the invoice in the ARINVPRT buffer; `drawHeads`: the
  // draw columns' heads in place of the item columns'.
  void ExportFormHeader(std::string_view jobLine, bool drawHeads);
  // The totals of the invoice in the ARINVPRT buffer, with the figures the
  // layout worked out.
  void ExportFormTotals(const Decimal& salesTax, const Decimal& otherAmount, std::string_view retentionCaption,
                        std::string_view discountMessage, std::string_view discountDateMessage);
};

}  // namespace kv
