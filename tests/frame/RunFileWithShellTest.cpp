/*
 * Calls RunFileWithShell for each row of a table and compares the single trace record it leaves,
 * an open or a message, with the expected JSON. Every row gets a fresh folder holding one real
 * file, and the folder's path takes the place of "@" in the row's texts. The driver answers from
 * the row's script, and the recorder collects what the session reports. The opener's environment
 * variable has to be set before the call, or the test would not be reading a recorded open.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "frame/RunFileWithShell.h"
#include "platform/ui/DocumentOpener.h"
#include "platform/ui/ScriptedDriver.h"
#include "platform/ui/UiSession.h"

namespace kv {
namespace {

class OpenedRecorder : public UiObserver {
public:
  void shown(const TraceRecord& r) override { records.push_back(r.toJson()); }
  std::vector<std::string> records;
};

struct OpenCase {
  const char* name;
  const char* file;   // under the test's folder; "@" stands for the folder
  const char* script;
  const char* record;
};

class OpeningDocuments : public ::testing::TestWithParam<OpenCase> {};

// Nothing is started in tests: the opener records what it would open.
TEST_P(OpeningDocuments, OpensOrTellsWhyNot) {
  // A writable array, because mkdtemp puts the chosen name over the X's in place.
  char pattern[] = "/tmp/kv-open-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  std::string folder = pattern;
  std::ofstream(folder + "/invoice.pdf") << "%PDF";
  setenv("KORVANE_DOCUMENT_OPENER", "record", 1);
  std::string file = GetParam().file;
  // Only the first "@" is replaced, so a row can name the folder once in each text.
  if (std::size_t at = file.find('@'); at != std::string::npos) file.replace(at, 1, folder);
  std::string record = GetParam().record;
  if (std::size_t at = record.find('@'); at != std::string::npos) record.replace(at, 1, folder);
  std::string script = GetParam().script;
  if (std::size_t at = script.find('@'); at != std::string::npos) script.replace(at, 1, folder);

  ScriptedDriver driver(ParseScript(script), [](std::string_view) { return std::nullopt; });
  UiSession session(driver);
  OpenedRecorder recorder;
  session.addObserver(recorder);
  {
    ScopedUiSession scope(session);
    RunFileWithShell(nullptr, file);
    driver.finish(0);
  }
  // Checked before records[0] is read, which needs an element; a count of one also shows that a
  // refused file is told and not opened as well.
  ASSERT_EQ(recorder.records.size(), 1u);
  EXPECT_EQ(recorder.records[0], record);
  unsetenv("KORVANE_DOCUMENT_OPENER");
  std::filesystem::remove_all(folder);
}

// A file absent from an existing folder reads "File not found", an absent folder "Path not found".
INSTANTIATE_TEST_SUITE_P(
    Files, OpeningDocuments,
    ::testing::Values(
        OpenCase{"TrailingBlankDropped", "@/invoice.pdf  ", "", "{\"kind\":\"open\",\"file\":\"@/invoice.pdf\"}"},
        OpenCase{"WebAddress", "https://example.com/track?id=1", "",
                 "{\"kind\":\"open\",\"file\":\"https://example.com/track?id=1\"}"},
        OpenCase{"MissingFile", "@/missing.pdf", "expect message \"File not found\"\nanswer 1",
                 "{\"kind\":\"message\",\"caption\":\"\",\"text\":\"File not found\\r\\n@/missing.pdf\",\"icon\":\"\","
                 "\"buttons\":\"OK\",\"answer\":1}"},
        OpenCase{"MissingFolder", "@/gone/missing.pdf", "answer 1",
                 "{\"kind\":\"message\",\"caption\":\"\",\"text\":\"Path not found\\r\\n@/gone/missing.pdf\",\"icon\":\"\","
                 "\"buttons\":\"OK\",\"answer\":1}"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv
