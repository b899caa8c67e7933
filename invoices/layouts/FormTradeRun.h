// The export lines that the trade invoices of the plain-paper form
// "13006PF", of the form "9050" and of the blank page share: the heading
// with the company lines beside the invoice's date, number, job line,
// description, phone and fax, the sold-to and ship-to addresses and the
// column heads; and the totals below the lines.
#pragma once

#include <functional>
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
  // The totals of the invoice in the ARINVPRT buffer down to the
  // retention, with the figures the layout worked out.
  void ExportFormTotals(const Decimal& salesTax, const Decimal& otherAmount, std::string_view retentionCaption);
  // The discount's two lines, the second closing with the amount due.
  void ExportDiscountAndTotal(std::string_view discountMessage, std::string_view discountDateMessage);

  // Visits this user's lines of the invoice in the ARINVPRT buffer, in
  // their order, each in the ARDETPRT buffer.
  void ForEachLine(const std::function<void()>& visit);
  // The unit prices and quantities show as many decimals as the invoice's
  // lines use.
  void ChooseLinePictures();
  // The export lines of the line in the ARDETPRT buffer.
  void ExportItemLine();
  void ExportDrawLine();
  // A text line stands in the description's column, or alone on a draw
  // invoice.
  void ExportTextLine(bool drawn);

  // The heads of the draw columns as the layout words them.
  std::string DrawColumnHeads = "Description\tContract Amt\tCur %\tPrior %\tTotal %\tAmount";
};

}  // namespace kv
