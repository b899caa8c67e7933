#include "receivables/DrawPostingFigures.h"

#include "receivables/DrawFigures.h"

namespace kv {

Decimal DrawStoredTransfer(const Decimal& chosen, const Decimal& stored) {
  if (stored <= Decimal() || chosen <= Decimal()) return Decimal();
  return chosen > stored ? stored : chosen;
}

StoredMaterialChoice ClassifyStoredChoice(const Decimal& chosen, const Decimal& stored) {
  if (chosen == stored) return StoredMaterialChoice::All;
  return chosen.isZero() ? StoredMaterialChoice::Nothing : StoredMaterialChoice::Part;
}

DrawLinePostingFigures PostDrawLine(const DrawLinePostingFigures& line, const Decimal& storedMoved) {
  DrawLinePostingFigures p = line;
  p.priorBilled = line.priorBilled + line.currentBilled + storedMoved;
  p.priorStored = line.priorStored + storedMoved;
  p.currentStored = line.currentStored - storedMoved;
  p.lastStored = storedMoved;
  p.lastBilled = line.currentBilled + storedMoved;
  p.priorQuantity = line.priorQuantity + line.currentQuantity;
  p.priorRetainage = line.priorRetainage + line.currentRetainage;
  p.priorAmountDue = line.priorAmountDue + line.currentAmountDue;
  p.lastQuantity = line.currentQuantity;
  p.lastRetainage = line.currentRetainage;
  p.lastAmountDue = line.currentAmountDue;
  p.currentBilled = p.currentQuantity = p.currentRetainage = p.currentAmountDue = Decimal();
  return p;
}

DrawCompletion CompleteDrawLine(const Decimal& contract, const Decimal& priorBilled, const Decimal& currentRetainage,
                                REAL rate) {
  DrawCompletion c;
  c.currentBilled = contract - priorBilled;
  c.currentRetainage = rate != 0 ? DrawRetainageAtRate(c.currentBilled, rate) : currentRetainage;
  return c;
}

bool DrawLineComplete(const Decimal& contract, const Decimal& priorBilled, const Decimal& currentBilled) {
  return priorBilled + currentBilled == contract;
}

bool DrawOverBilled(const Decimal& prior, const Decimal& current, const Decimal& scheduled) {
  return prior + current > scheduled;
}

Decimal DrawRetainageRelease(const Decimal& priorRetainage) { return -priorRetainage; }

void AddDrawPostingKind(DrawPostingKinds& kinds, const Decimal& contract, const Decimal& currentBilled,
                        const Decimal& currentRetainage) {
  if (!currentBilled.isZero()) kinds.currentBilling = true;
  if (contract > Decimal() && currentRetainage < Decimal()) kinds.retentionRelease = true;
}

}  // namespace kv
