// The demo company's order desk as a clerk works it: `korvane run` of a
// procedure with a script, inside the test program (a station of its own,
// with its own connection and record buffers), and the rows it left, read
// as `korvane dump` shows them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/data/FileStatements.h"
#include "tests/customers/ShipToFixture.h"
#include "tests/support/InProcessDump.h"
#include "tests/support/InProcessRun.h"
#include "tests/support/KorvaneProgram.h"

namespace kv {

class OrderDeskTest : public DemoCompanyTest {
protected:
  struct Outcome {
    int status = -1;
    std::string err;
    std::string trace;  // every record the clerk was shown, a JSON line each
  };

  // Runs `procedure` with `request` as the clerk ADM, the script `script`.
  Outcome desk(const std::string& procedure, int request, const std::string& script) {
    const std::filesystem::path root = std::filesystem::path(folder) / "desk";
    std::filesystem::create_directories(root);
    const std::filesystem::path file = root / "script.txt", trace = root / "trace.jsonl";
    std::ofstream(file) << script;
    std::filesystem::remove(trace);
    CloseIdleConnections();
    testsupport::ProgramRun ran = testsupport::KorvaneInProcess(
        root,
        {"run", procedure, "--data", folder, "--user", "ADM", "--request", std::to_string(request), "--script",
         file.string(), "--trace", trace.string()},
        {{"KORVANE_LOCK_WAIT", "0.5"}});
    return {ran.status, ran.err, testsupport::ReadWholeFile(trace)};
  }

  // The records of `label` the condition selects (all without one).
  std::vector<testsupport::DumpRow> rows(const std::string& label, const std::string& where = "") const {
    std::vector<std::string> args{label, "--data", folder};
    if (!where.empty()) {
      args.push_back("--where");
      args.push_back(where);
    }
    testsupport::ProgramRun shown = testsupport::DumpInProcess(args);
    EXPECT_EQ(shown.status, 0) << shown.err;
    return testsupport::ParseDump(shown.out);
  }

  // One field of the one record the condition selects.
  std::string field(const std::string& label, const std::string& where, const std::string& name) const {
    std::vector<testsupport::DumpRow> found = rows(label, where);
    EXPECT_EQ(found.size(), 1u) << label << " where " << where;
    return found.empty() ? std::string() : found.front()[name];
  }
};

}  // namespace kv
