/*
 * Runs pick lists by script and compares the files open just before a list's body with those open
 * just after it. FilesOpen takes both readings inside the run, through a procedure wrapped round
 * the registered one, so files the run itself opens around the body do not count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/File.h"
#include "platform/data/FileManager.h"
#include "tests/siblings/MiscWindowsSupport.h"

namespace kv::testing {
namespace {

// The labels of the files the calling thread holds open.
std::vector<std::string> FilesOpen() {
  std::vector<std::string> open;
  for (const File* file : File::all()) {
    if (file->access().OpenCount() != 0) open.push_back(std::string(file->label()));
  }
  return open;
}

struct ListRun {
  const char* procedure;
  int request;
};

void PrintTo(const ListRun& c, std::ostream* out) { *out << c.procedure << " request " << c.request; }

class PickListFiles : public MiscWindowsTest, public ::testing::WithParamInterface<ListRun> {};

// A pick list closes every file it opened, its list's and those it reads
// beside it, whether it was called to select or to browse.
TEST_P(PickListFiles, AreLeftAsTheListFoundThem) {
  const ListRun& c = GetParam();
  const ProcedureInfo* list = ProcedureRegistry::instance().find(c.procedure);
  ASSERT_NE(list, nullptr) << c.procedure;
  std::vector<std::string> openBefore, openAfter;
  // Open files are read for the calling thread, so both readings belong in the body, on the thread
  // that runs the list; a reading taken in the test's own thread could miss a file left open.
  ProcedureInfo measured{c.procedure, list->kind, [&] {
                           openBefore = FilesOpen();
                           list->body();
                           openAfter = FilesOpen();
                         }};
  Script script = ParseScript("close\n");
  ScriptedDriver driver(script, ReadNamedValue);
  UiSession session(driver);
  ProcedureRunResult result = RunProcedureOnThread(measured, c.request, session, &script, &driver);
  // Two empty lists would also be equal if the body never ran, so the status is checked as well.
  EXPECT_EQ(result.status, 0) << result.failure;
  EXPECT_EQ(openAfter, openBefore);
}

INSTANTIATE_TEST_SUITE_P(Lists, PickListFiles,
                         ::testing::Values(ListRun{"BrowseAPVendor", 4}, ListRun{"BrowsePREmp", 0},
                                           ListRun{"BrowseTaxCodes", 4}, ListRun{"BrowseSignatures", 0},
                                           ListRun{"BrowseAlternateLogos", 4}, ListRun{"BrowseGLMaster", 4},
                                           ListRun{"BrowseARShipTo", 4}, ListRun{"BrowseARShipTo", 0}),
                         [](const ::testing::TestParamInfo<ListRun>& info) {
                           // BrowseARShipTo runs with both requests, and the suffix keeps its test
                           // names apart: BrowseARShipTo_4 and BrowseARShipTo_0.
                           return std::string(info.param.procedure) + "_" + std::to_string(info.param.request);
                         });

}  // namespace
}  // namespace kv::testing
