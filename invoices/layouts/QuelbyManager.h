// The project manager whose name the Quelby layouts and the plain-paper
// billing print: the job's manager rows with the role "Project Manager", in
// key order.
#pragma once

namespace kv {

enum class ManagerRow { First, Last };

// Reads the job of ARIP:JobID's chosen project manager into the PREMP
// buffer; PRE:FullName is blank when the invoice has no job, the job has no
// project manager or the employee cannot be read.
void ReadProjectManager(ManagerRow which);

}  // namespace kv
