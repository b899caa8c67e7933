// What the job billing worksheets (UpdateAIA, UpdateUPB) share: they change
// the job in the JCHEADER buffer, never add or delete one, and write it
// over its record before a report or a run reads it.
#pragma once

#include <string_view>

namespace kv {

class WINDOWMANAGER;
class Window;

// False (told) for a request to add or delete a job; otherwise the
// worksheet may do neither.
bool OpensJobForChange(WINDOWMANAGER& manager);

// Cancel, OK and the job file registered; a view changes nothing and
// cancels without asking. False when the job could not be primed.
bool PrimeJobWorksheet(WINDOWMANAGER& manager, Window& window);

// The job in JCH written over its record on file; false (told: the error,
// then `step`, under `title`) when it could not be.
bool WriteJobOverItsRecord(std::string_view step, std::string_view title);

}  // namespace kv
