// The working values of one draw line that the draw form's continuation
// sheet and the line form share: the sheet works them out for each row it
// loads (its billed to date counts the stored material), the line form for
// its line when it opens (its billed to date does not). With them, where the
// line form opens and whether the draw form should open it on the next line.
// One set per thread, as a draw is prepared on one thread.
#pragma once

#include "platform/runtime/Decimal.h"
#include "platform/runtime/Types.h"

namespace kv {

struct DrawLineValues {
  DECIMAL<15, 2> BilledToDate;
  REAL CompletedPercent = 0;
  DECIMAL<15, 2> QUANTITYTODATE;
  // As wide as the line's own retainage fields, whose sum it is: a line of
  // a large contract holds ten million or more.
  DECIMAL<15, 4> Retainage;
  REAL RetainagePercent = 0;
  DECIMAL<15, 2> StoredToDate;
  SHORT LineFormXPos = 0;
  SHORT LineFormYPos = 0;
  BYTE NextLineRequested = 0;  // set by the line form's OK
};

DrawLineValues& ThisThreadDrawLineValues();

}  // namespace kv
