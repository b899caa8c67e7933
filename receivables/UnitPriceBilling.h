// The money of unit-price billing: a line's current amount from its
// quantity, its figures to date, the worksheet's and statement's totals,
// the unit-price invoice's retention and percent billed, and what a
// subcontract voucher pays the subcontractor of a line.
//
// Amounts and quantities keep 2 places, unit prices 4; products are brought
// to 2 places once, halves away from zero.
#pragma once

#include "platform/runtime/Decimal.h"

namespace kv {

// The current amount of a line: quantity × unit price.
Decimal UnitPriceLineAmount(const Decimal& quantity, const Decimal& unitPrice);

// A line's figures to date: prior plus current, and what is left of the
// estimate (below 0 when more than the estimate was billed).
struct UnitPriceLineToDate {
  Decimal quantity, amount, remainingQuantity;
};
UnitPriceLineToDate UnitPriceLineFiguresToDate(const Decimal& estimatedQuantity, const Decimal& priorQuantity,
                                               const Decimal& priorBilled, const Decimal& currentQuantity,
                                               const Decimal& currentBilled);

// The column totals of a job's lines: estimated, prior, current and billed
// to date.
struct UnitPriceTotals {
  Decimal estimated, prior, current, billedToDate;
};
void AddUnitPriceLine(UnitPriceTotals& totals, const Decimal& contractAmount, const Decimal& priorBilled,
                      const Decimal& currentBilled);

// The invoice's retention at the job's retention percent.
Decimal UnitPriceBillingRetention(const Decimal& amount, double retentionPercent);

// The job's percent billed once the invoice is billed (0 on a contract of 0).
double UnitPriceBillingPercentBilled(const Decimal& amount, const Decimal& jobBilled, const Decimal& contract);

// What a subcontract voucher bills for a line's current quantity: at the
// line's unit price, else at the cost line's subcontract unit cost, else
// the amount billed to the customer.
Decimal SubcontractVoucherAmount(const Decimal& unitPrice, const Decimal& unitCost, const Decimal& currentQuantity,
                                 const Decimal& currentBilled);

// The retainage percent held from the subcontractor: the cost line's when
// it has one, else the vendor's.
Decimal SubcontractRetainagePercent(const Decimal& costPercent, const Decimal& vendorPercent);

// The retainage held from an amount at a percent.
Decimal SubcontractRetainage(const Decimal& amount, const Decimal& percent);

// The figures of a subcontract payment voucher: the work to date of the
// subcontractor's lines (quantity to date × unit price), the retainage
// held from it, the net, what earlier billings paid (their amount less the
// same retainage) and what is due this estimate.
struct SubcontractVoucherFigures {
  Decimal workToDate, retainage, net, previousPayments, due;
};
// The line's amount to date, which its row prints.
Decimal SubcontractVoucherLineAmount(const Decimal& quantityToDate, const Decimal& unitPrice);
void AddSubcontractVoucherLine(SubcontractVoucherFigures& figures, const Decimal& lineAmountToDate,
                               const Decimal& priorBilled, const Decimal& retainagePercent);
// Works out the net, the previous payments and the amount due.
void FinishSubcontractVoucher(SubcontractVoucherFigures& figures);

}  // namespace kv
