// The posting of a draw from its form: the state the posting shares with
// the windows it opens (the stored materials offered for billing, the kinds
// of billing found), the history write that comes before either road, and
// the posting without billing, which moves each line's current figures into
// its prior ones and advances the application number in one transaction
// that the user finishes or undoes.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/DateTime.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Types.h"

namespace kv {

// One draw line offered for a stored-material transfer.
struct StoredMaterialRow {
  std::string description;  // the first 50 characters of the line's
  Decimal available;        // the line's stored material
  Decimal selected;         // to be billed as work completed
  ULONG recordID = 0;       // the line (JCP:RECORDID)
};

struct DrawPosting {
  std::vector<StoredMaterialRow> StoredMaterialsQueue;
  // The row (from 1) the partial choice edits; 0 when none is current.
  std::size_t CurrentStoredMaterial = 0;
  // The amount of stored material to bill on the application.
  struct {
    DECIMAL<15, 2> STOREDMATERIAL;
  } MOD;
  // Set by the posting check for the billing it hands over to.
  BYTE DrawHasCurrentBilling = 0;
  BYTE DrawHasRetentionRelease = 0;
};

// This thread's posting state.
DrawPosting& ThisThreadDrawPosting();

// Works out the posting kinds of the job's lines into the posting flags.
// False when the lines could not be read.
bool FindDrawPostingKinds(const std::string& jobID);

// The history snapshot of the current application of the job in the
// JCHEADER buffer, dated `applicationDate`: the one the printout writes.
// False when it was not written (told, nothing of it written): the posting
// must not go on, for a posted draw can no longer write the history of the
// application it posted.
[[nodiscard]] bool WriteDrawHistory(DATE applicationDate);

// The job's lines with stored material, offered for billing, with the whole
// amount selected. False when the lines could not be read.
bool FillStoredMaterials(const std::string& jobID);

// Posts the draw of the job in the JCHEADER buffer without billing: the
// application's history row marked posted, the application number advanced
// and dated `applicationDate`, every line's figures moved (the stored
// material chosen in the posting state moving into its work), all in one
// transaction that the user finishes or undoes. `saveJobTexts` runs before
// the job is written (the customizable cover's texts). On Finish the
// JCHEADER buffer holds the job as posted; otherwise as before.
enum class DrawPostingEnd { Finished, Undone, NotStarted };
DrawPostingEnd PostDrawWithoutBilling(DATE applicationDate, const std::function<void()>& saveJobTexts);

}  // namespace kv
