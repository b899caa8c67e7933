// The job search of both receipt forms: a job ID typed into the receipt that
// is not on file is looked for by the start of its ID or by part of its
// name; several matches are offered beside the entry to choose one.
#pragma once

#include "platform/ui/Window.h"

namespace kv {

// Searches for the job typed into ?ARRB:JOBID and puts the one found or
// chosen there; a job on file, or nothing matching, leaves it as typed.
void SearchReceiptJob(Window& window);

}  // namespace kv
