// This process and others on the same machine, as a record of who holds a
// shared task names them: the machine's name and whether a process is gone.
#pragma once

#include <string>

namespace kv {

// The name of this machine ("" when the system does not tell it).
std::string ThisHostName();

// This process's ID.
long ThisProcessID();

// True only when the process `pid` of this machine certainly no longer runs;
// a process that runs under another user still counts as running.
bool ProcessIsGone(long pid);

}  // namespace kv
