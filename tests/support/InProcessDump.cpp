/*
 * Calls DumpDataFile on a short-lived thread and returns its status and two text streams as a
 * ProgramRun.
 */
#include "tests/support/InProcessDump.h"

#include <sstream>
#include <thread>

#include "platform/data/DataFolder.h"
#include "platform/data/Dump.h"
#include "platform/runtime/Globals.h"

namespace kv::testsupport {

ProgramRun DumpInProcess(const std::vector<std::string>& args) {
  std::string sessionFolder(DATAPATH.clip());
  std::ostringstream out, err;
  ProgramRun run;
  std::thread reader([&] { run.status = DumpDataFile(args, out, err); });
  // The thread writes the status, out and err by reference, so they are read only after this join.
  reader.join();
  DATAPATH = sessionFolder;
  run.out = out.str();
  run.err = err.str();
  return run;
}

}  // namespace kv::testsupport
