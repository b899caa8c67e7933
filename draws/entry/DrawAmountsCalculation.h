// The draw form's automatic amounts: the choices the user makes in
// UpdateAmounts (kept per user), the markups of the job's phases that
// change-order costs are marked up by, and the calculation of one draw line's
// work completed from the job's costs, by percent complete, cost to date or
// marked-up cost.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/runtime/Decimal.h"
#include "platform/runtime/Types.h"

namespace kv {

// The choices of UpdateAmounts, shared by the draw form and the window.
struct DrawAmountsChoice {
  STRING<10> PERCENTORAMOUNT;  // "Percent", "Actual" or "Markup"
  BYTE OVERWRITECOST = 0;      // 1: a lower calculated figure replaces the completed one
  BYTE CALCULATEALL = 0;       // 0 the highlighted line, 1 every line
  BYTE AmountsProceed = 0;     // 1 after "&Proceed"
};
DrawAmountsChoice& ThisThreadDrawAmountsChoice();

// Loads the user's remembered choices from their "DrawRetrieveCostDefaults"
// record, made with "Percent" and both flags 0 when the user has none.
void LoadDrawAmountsChoice();
// Keeps the choices in the user's record.
void StoreDrawAmountsChoice();

// The markups of one draw line of the job, for the change-order costs billed
// under it: per cost type (labor, material, subcontract, equipment, general,
// burden) a markup type 1 to 6 and a rate.
struct PhaseMarkupRow {
  ULONG recordID = 0;
  std::array<int, 6> types{};
  std::array<Decimal, 6> rates{};
};
using PhaseMarkupQueue = std::vector<PhaseMarkupRow>;

// Works out the work completed to date of the job's draw lines by the
// chosen method: every line but text lines in one transaction on JCPHASE
// when the choice is all lines, else the highlighted line alone. A line the
// calculation changes is written (a failed write is told). `markups` is the
// form's queue, filled here at the first calculation that needs it.
// `priceLevel` is the customer's, for items priced from the ledger.
void CalculateDrawAmounts(const DrawAmountsChoice& choice, std::string_view jobID, ULONG highlightedRecordID,
                          BYTE priceLevel, PhaseMarkupQueue& markups);

}  // namespace kv
