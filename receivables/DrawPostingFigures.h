// The money of posting a contractor draw: how a line's current figures move
// into its prior ones when its application is posted, how much stored
// material may move into the work completed, what "Mark 100%" and a final
// retention release set on a line, and whether a draw bills work or releases
// retainage.
//
// Draw money is held with 2 places, retainage with 4, as on the lines.
#pragma once

#include "platform/dictionary/JCPHASE.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Types.h"

namespace kv {

// The figures of one draw line (JCPHASE) that a posting moves.
struct DrawLinePostingFigures {
  Decimal priorBilled, currentBilled;
  Decimal priorStored, currentStored;
  Decimal priorQuantity, currentQuantity;
  Decimal priorRetainage, currentRetainage;  // 4 places
  Decimal priorAmountDue, currentAmountDue;
  Decimal lastBilled, lastStored, lastQuantity, lastRetainage, lastAmountDue;
};
// A line's posting figures, and the line with them.
DrawLinePostingFigures DrawLinePostingFiguresOf(const JCPHASERecord& line);
void TakeDrawLinePostingFigures(JCPHASERecord& line, const DrawLinePostingFigures& figures);

// The stored material that may move into the work completed: what the user
// chose, kept between 0 and what is stored (a stored amount below 0 moves
// nothing).
Decimal DrawStoredTransfer(const Decimal& chosen, const Decimal& stored);

// How much of a line's stored material a choice moves: all of it (the
// amount equals what is stored), part of it (any other amount than 0) or
// nothing (0).
enum class StoredMaterialChoice : BYTE { Nothing = 0, Part = 1, All = 2 };
StoredMaterialChoice ClassifyStoredChoice(const Decimal& chosen, const Decimal& stored);

// The line once its application is posted with `storedMoved` of its stored
// material billed as work: every current figure added into its prior one and
// kept as the last application's, this period's work and the stored
// material moved being the last billed; the current figures then 0 but the
// stored material left. Every line takes its last figures from this posting,
// also one that moves no stored material. A retainage that does not move
// (a release a billing of work leaves for a later retention billing) stays
// current and the line's last retainage is 0: the posting moved none.
DrawLinePostingFigures PostDrawLine(const DrawLinePostingFigures& line, const Decimal& storedMoved,
                                    bool retainageMoves = true);

// The line as it was before the billing that posted it (its invoice
// deleted): each prior figure less what the billing moved; with `reset`
// the current figures are what it moved, stored material left by it added
// back and a release it left current kept, else (another draw has been
// started since) the current figures stay. The last figures are 0 then:
// nothing is left to undo.
DrawLinePostingFigures UnpostDrawLine(const DrawLinePostingFigures& line, const Decimal& contract, bool reset);

// "Mark 100%": this period's work that, with the material presently
// stored, completes the scheduled value, and the retainage this period at
// the line's rate on that work and the stored material (unchanged when the
// rate is 0). Completed and stored to date never passes the scheduled value.
struct DrawCompletion {
  Decimal currentBilled;
  Decimal currentRetainage;  // 4 places
};
DrawCompletion CompleteDrawLine(const Decimal& contract, const Decimal& priorBilled, const Decimal& currentStored,
                                const Decimal& currentRetainage, REAL rate);
// Whether a line is already billed to its scheduled value, the material
// presently stored counted.
bool DrawLineComplete(const Decimal& contract, const Decimal& priorBilled, const Decimal& currentBilled,
                      const Decimal& currentStored);

// Whether prior and this period's work with the material presently stored
// go beyond the scheduled value.
bool DrawOverBilled(const Decimal& prior, const Decimal& current, const Decimal& stored, const Decimal& scheduled);

// A final retention release takes back every line's prior retainage as a
// negative current retainage.
Decimal DrawRetainageRelease(const Decimal& priorRetainage);

// What a draw holds to post: work billed this period, and a release of
// retainage (a line with a scheduled value above 0 whose current retainage
// releases some: below 0 and not a line corrected downward).
struct DrawPostingKinds {
  bool currentBilling = false;
  bool retentionRelease = false;
};
void AddDrawPostingKind(DrawPostingKinds& kinds, const Decimal& contract, const Decimal& currentBilled,
                        const Decimal& currentStored, const Decimal& currentRetainage);

}  // namespace kv
