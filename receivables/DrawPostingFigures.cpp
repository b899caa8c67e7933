/*
 * Moves a draw line's money between its prior, current and last figures when an application is
 * posted or undone. The figures are copied out of the JCPHASE record, changed as a plain value and
 * copied back, so the record stays as it was until TakeDrawLinePostingFigures runs. PostDrawLine
 * keeps in the last figures what it added to the prior ones, and UnpostDrawLine subtracts exactly
 * that, so only the latest posting can be undone. The other functions supply the amounts and tests
 * around a posting.
 */
#include "receivables/DrawPostingFigures.h"

#include "receivables/DrawBillingFigures.h"
#include "receivables/DrawFigures.h"

namespace kv {

// Must stay in step with TakeDrawLinePostingFigures: a figure read here but not written there
// would lose its change, and one written but not read would be overwritten with a default.
DrawLinePostingFigures DrawLinePostingFiguresOf(const JCPHASERecord& line) {
  DrawLinePostingFigures f;
  f.priorBilled = line.PRIORBILLED;
  f.currentBilled = line.CURRENTBILLED;
  f.priorStored = line.PRIORSTOREDMATERIALS;
  f.currentStored = line.CURRENTSTOREDMATERIAL;
  f.priorQuantity = line.PRIORQUANTITY;
  f.currentQuantity = line.CURRENTQUANTITY;
  f.priorRetainage = line.PRIORRETAINAGE;
  f.currentRetainage = line.CURRENTRETAINAGE;
  f.priorAmountDue = line.PRIORAMOUNTDUE;
  f.currentAmountDue = line.CURRENTAMOUNTDUE;
  f.lastBilled = line.LASTBILLED;
  f.lastStored = line.LASTSTOREDMATERIAL;
  f.lastQuantity = line.LASTQUANTITY;
  f.lastRetainage = line.LASTRETAINAGE;
  f.lastAmountDue = line.LASTAMOUNTDUE;
  return f;
}

void TakeDrawLinePostingFigures(JCPHASERecord& line, const DrawLinePostingFigures& f) {
  line.PRIORBILLED = f.priorBilled;
  line.CURRENTBILLED = f.currentBilled;
  line.PRIORSTOREDMATERIALS = f.priorStored;
  line.CURRENTSTOREDMATERIAL = f.currentStored;
  line.PRIORQUANTITY = f.priorQuantity;
  line.CURRENTQUANTITY = f.currentQuantity;
  line.PRIORRETAINAGE = f.priorRetainage;
  line.CURRENTRETAINAGE = f.currentRetainage;
  line.PRIORAMOUNTDUE = f.priorAmountDue;
  line.CURRENTAMOUNTDUE = f.currentAmountDue;
  line.LASTBILLED = f.lastBilled;
  line.LASTSTOREDMATERIAL = f.lastStored;
  line.LASTQUANTITY = f.lastQuantity;
  line.LASTRETAINAGE = f.lastRetainage;
  line.LASTAMOUNTDUE = f.lastAmountDue;
}

Decimal DrawStoredTransfer(const Decimal& chosen, const Decimal& stored) {
  if (stored <= Decimal() || chosen <= Decimal()) return Decimal();
  // Choosing 500 when 300 is stored moves 300.
  return chosen > stored ? stored : chosen;
}

StoredMaterialChoice ClassifyStoredChoice(const Decimal& chosen, const Decimal& stored) {
  // Tested first, so a choice of 0 with 0 stored is All, not Nothing. The choice is not limited
  // here: an amount above what is stored counts as Part.
  if (chosen == stored) return StoredMaterialChoice::All;
  return chosen.isZero() ? StoredMaterialChoice::Nothing : StoredMaterialChoice::Part;
}

// Billed to date does not change. Prior 1000, current 200 and stored 300, with 100 moved, become
// prior 1300, current 0 and stored 200: 1500 both times. storedMoved is used as given, so limit it
// with DrawStoredTransfer first.
DrawLinePostingFigures PostDrawLine(const DrawLinePostingFigures& line, const Decimal& storedMoved,
                                    bool retainageMoves) {
  DrawLinePostingFigures p = line;
  p.priorBilled = line.priorBilled + line.currentBilled + storedMoved;
  p.priorStored = line.priorStored + storedMoved;
  p.currentStored = line.currentStored - storedMoved;
  p.lastStored = storedMoved;
  // Includes the stored material moved, so that it equals the whole rise in priorBilled.
  p.lastBilled = line.currentBilled + storedMoved;
  p.priorQuantity = line.priorQuantity + line.currentQuantity;
  p.priorRetainage = line.priorRetainage + line.currentRetainage;
  p.priorAmountDue = line.priorAmountDue + line.currentAmountDue;
  p.lastQuantity = line.currentQuantity;
  p.lastRetainage = line.currentRetainage;
  p.lastAmountDue = line.currentAmountDue;
  // currentStored is left out on purpose, since it holds the material not yet billed.
  p.currentBilled = p.currentQuantity = p.currentRetainage = p.currentAmountDue = Decimal();
  // Puts back the retainage figures set above. The last retainage must be 0 here, or undoing the
  // posting would take from the prior retainage an amount that never went in.
  if (!retainageMoves) {
    p.priorRetainage = line.priorRetainage;
    p.currentRetainage = line.currentRetainage;
    p.lastRetainage = Decimal();
  }
  return p;
}

DrawLinePostingFigures UnpostDrawLine(const DrawLinePostingFigures& line, const Decimal& contract, bool reset) {
  DrawLinePostingFigures p = line;
  p.priorBilled = line.priorBilled - line.lastBilled;
  p.priorStored = line.priorStored - line.lastStored;
  p.priorRetainage = line.priorRetainage - line.lastRetainage;
  p.priorQuantity = line.priorQuantity - line.lastQuantity;
  p.priorAmountDue = line.priorAmountDue - line.lastAmountDue;
  if (reset) {
    // A release the billing left current is still the line's; any other
    // current retainage is a later draw's, which the reset drops.
    const bool leftCurrent = DrawRetainageReleased(contract, line.currentBilled + line.currentStored,
                                                   line.currentRetainage);
    // lastBilled holds work and moved material together. With 300 last billed and 100 of it
    // stored, 200 returns as work and the 100 goes back to stored.
    p.currentBilled = line.lastBilled - line.lastStored;
    p.currentStored = line.currentStored + line.lastStored;
    // A release of -50 that the posting did not move has a last retainage of 0, so the line gets
    // its -50 back.
    p.currentRetainage = line.lastRetainage + (leftCurrent ? line.currentRetainage : Decimal());
    p.currentQuantity = line.lastQuantity;
    p.currentAmountDue = line.lastAmountDue;
  }
  // Cleared so that a second undo subtracts nothing from the prior figures.
  p.lastBilled = p.lastStored = p.lastRetainage = p.lastQuantity = p.lastAmountDue = Decimal();
  return p;
}

DrawCompletion CompleteDrawLine(const Decimal& contract, const Decimal& priorBilled, const Decimal& currentStored,
                                const Decimal& currentRetainage, REAL rate) {
  DrawCompletion c;
  // Contract 1000, prior 600 and stored 100 leave 300 to bill; at 10 percent the retainage is 40,
  // on 400. A line already past its contract gets a negative amount that brings it back to the
  // scheduled value.
  c.currentBilled = contract - priorBilled - currentStored;
  c.currentRetainage = rate != 0 ? DrawRetainageAtRate(c.currentBilled + currentStored, rate) : currentRetainage;
  return c;
}

bool DrawLineComplete(const Decimal& contract, const Decimal& priorBilled, const Decimal& currentBilled,
                      const Decimal& currentStored) {
  // Only exact equality counts, so an over-billed line is not complete.
  return priorBilled + currentBilled + currentStored == contract;
}

bool DrawOverBilled(const Decimal& prior, const Decimal& current, const Decimal& stored, const Decimal& scheduled) {
  // A line billed exactly to its scheduled value is not over.
  return prior + current + stored > scheduled;
}

// Posted with its retainage moving, this brings the prior retainage to 0: 50 and -50.
Decimal DrawRetainageRelease(const Decimal& priorRetainage) { return -priorRetainage; }

// Flags are only ever set, so lines can be added in any order to one struct that starts out fresh.
// One line may set both.
void AddDrawPostingKind(DrawPostingKinds& kinds, const Decimal& contract, const Decimal& currentBilled,
                        const Decimal& currentStored, const Decimal& currentRetainage) {
  // Work below 0, such as a correction, also counts as billing.
  if (!currentBilled.isZero()) kinds.currentBilling = true;
  if (contract > Decimal() && DrawRetainageReleased(contract, currentBilled + currentStored, currentRetainage))
    kinds.retentionRelease = true;
}

}  // namespace kv
