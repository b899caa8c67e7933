/*
 * Checks IniFile against real files: what get reads, which bytes put and remove change, and what
 * happens with several writers at once. The tests write a file byte for byte in a folder of their
 * own, work on it through IniFile and compare the whole text afterwards, so a change to an
 * unrelated line, blank or line end shows up. The last test goes through GETINI and PUTINI, which
 * find their file by way of the process-wide PathMap roots.
 */
#include "platform/runtime/Ini.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/runtime/PathMap.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

// The folder name holds the process id and the test name, so test programs running side by side do
// not share files.
class IniTest : public ::testing::Test {
protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("ini-test-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A folder left by an aborted run with the same process id would otherwise bring old files
    // into this test.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path write(const std::string& name, const std::string& text) {
    fs::path path = folder_ / name;
    // Binary mode keeps \r\n and single-byte letters as given. The stream is a temporary, so the
    // file is flushed and closed at the end of this statement, before a test opens it.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  static std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }

  fs::path folder_;
};

// Holds the awkward forms on purpose: blanks round the equals sign, matched and unmatched quotes,
// a second equals sign, a line without one, a commented entry, a repeated entry and a section
// repeated in other letter case.
const char* const kSample =
    "; settings of the library\r\n"
    "[Blenmar Korvane]\r\n"
    "ARCustomers = 10 \r\n"
    "AttachmentCaption=\"  F  \"\r\n"
    "Quoted='x'\r\n"
    "Unbalanced=\"x'\r\n"
    "Formula=a=b ; not a comment\r\n"
    "just a line\r\n"
    ";ARTradeInvEntryWizard=1\r\n"
    "ARCustomers=second copy\r\n"
    "\r\n"
    "[Email]\r\n"
    "LastAddress=ann@example.com\r\n"
    "[blenmar korvane]\r\n"
    "Extra=ignored\r\n";

// Quotes are removed only as a matching pair, so "x' keeps both marks. A semicolon makes a comment
// at the start of a line but not inside a value. The fallback is returned for a missing section, a
// missing entry or a line without an equals sign.
TEST_F(IniTest, GetReadsAsTheProfileFunctionsDo) {
  IniFile ini(write("sample.ini", kSample));
  struct Case {
    const char* section;
    const char* entry;
    const char* fallback;
    const char* expected;
  };
  const Case cases[] = {
      {"Blenmar Korvane", "ARCustomers", "", "10"},         // value trimmed; first of two entries
      {"BLENMAR KORVANE", "arcustomers", "", "10"},         // names without regard to case
      {"  Blenmar Korvane ", " ARCustomers", "", "10"},     // and to blanks around them
      {"Blenmar Korvane", "AttachmentCaption", "", "  F  "},  // quotes go, blanks inside stay
      {"Blenmar Korvane", "Quoted", "", "x"},
      {"Blenmar Korvane", "Unbalanced", "", "\"x'"},
      {"Blenmar Korvane", "Formula", "", "a=b ; not a comment"},
      {"Blenmar Korvane", "just a line", "none", "none"},
      {"Blenmar Korvane", "ARTradeInvEntryWizard", "0", "0"},  // commented out
      {"Blenmar Korvane", "Extra", "", ""},                     // only the first section counts
      {"Email", "LastAddress", "", "ann@example.com"},
      {"Email", "Missing", "default  ", "default"},             // default loses trailing blanks
      {"Missing", "LastAddress", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.entry);
    EXPECT_EQ(ini.get(c.section, c.entry, c.fallback), c.expected);
  }
  // A file that does not exist reads like an empty one: the fallback comes back.
  EXPECT_EQ(IniFile(folder_ / "absent.ini").get("S", "E", "1"), "1");
}

// The line keeps the file's spelling of the name, not the caller's, and loses the blanks round the
// equals sign. The later ARCustomers line stays as it is, since the first one is the entry that
// get reads.
TEST_F(IniTest, PutChangesOnlyTheLineOfTheEntry) {
  fs::path path = write("sample.ini", kSample);
  IniFile ini(path);
  ASSERT_TRUE(ini.put("blenmar korvane", "arcustomers", "01"));
  std::string expected = kSample;
  // 17 is the length of "ARCustomers = 10 " with its trailing blank; the \r\n after it is left in
  // place.
  expected.replace(expected.find("ARCustomers = 10 "), 17, "ARCustomers=01");
  EXPECT_EQ(read(path), expected);
}

// New=x goes above the blank line, so the comment about section two stays next to its heading. B=2
// must first get a line end, or C=3 would be joined to it. New lines take the \n that the file
// already uses.
TEST_F(IniTest, PutAddsAnEntryAfterTheLastEntryOfItsSection) {
  fs::path path = write("a.ini",
                        "[One]\n"
                        "A=1\n"
                        "\n"
                        "; about section two\n"
                        "[Two]\n"
                        "B=2");  // no line end at the end
  IniFile ini(path);
  ASSERT_TRUE(ini.put("one", "New", "x"));
  ASSERT_TRUE(ini.put("Two", "C", "3"));
  EXPECT_EQ(read(path),
            "[One]\n"
            "A=1\n"
            "New=x\n"
            "\n"
            "; about section two\n"
            "[Two]\n"
            "B=2\n"
            "C=3\n");
}

// A new file gets \r\n line ends, and a blank line goes before a section added after another.
TEST_F(IniTest, PutMakesTheFileFolderAndSectionWhenMissing) {
  fs::path path = folder_ / "sub" / "dir" / "new.ini";
  IniFile ini(path);
  ASSERT_TRUE(ini.put("ACME", "Posting Alert", "0"));
  ASSERT_TRUE(ini.put("Other", "Posting Alert", "1"));
  EXPECT_EQ(read(path), "[ACME]\r\nPosting Alert=0\r\n\r\n[Other]\r\nPosting Alert=1\r\n");
  EXPECT_EQ(ini.get("acme", "posting alert"), "0");
}

// Removing section B takes its heading, its entry and the comment line up to the next heading.
// Removing what is not there counts as success.
TEST_F(IniTest, RemoveTakesOutTheEntryOrTheWholeSection) {
  fs::path path = write("r.ini", "[A]\nx=1\ny=2\n\n[B]\nz=3\n; note\n[C]\nw=4\n");
  IniFile ini(path);
  ASSERT_TRUE(ini.remove("a", "X"));
  ASSERT_TRUE(ini.removeSection("b"));
  ASSERT_TRUE(ini.remove("A", "absent"));
  ASSERT_TRUE(ini.removeSection("absent"));
  EXPECT_EQ(read(path), "[A]\ny=2\n\n[C]\nw=4\n");

  // Success here must not come from creating the path: the folder still does not exist afterwards.
  IniFile nowhere(folder_ / "no" / "such" / "folder.ini");
  EXPECT_TRUE(nowhere.remove("A", "x"));
  EXPECT_FALSE(fs::exists(folder_ / "no"));
}

// A bad name is refused with an error text, because a bracket, equals sign, semicolon or line end
// in it could be read back as a heading, another entry or a comment. A value is accepted, but its
// line ends become blanks.
TEST_F(IniTest, NamesAndValuesCannotChangeTheFileStructure) {
  fs::path path = write("s.ini", "[S]\nkept=1\n");
  IniFile ini(path);
  struct Case {
    const char* section;
    const char* entry;
  };
  const Case refused[] = {{"", "e"}, {"S", " "}, {"a]b", "e"}, {"a\nb", "e"}, {"S", "a=b"},
                          {"S", "a\r\nb"}, {"S", "[x"}, {"S", ";x"}};
  for (const Case& c : refused) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.entry);
    EXPECT_FALSE(ini.put(c.section, c.entry, "v"));
    EXPECT_FALSE(ini.lastError().empty());
  }
  EXPECT_EQ(read(path), "[S]\nkept=1\n");

  // Each line-end character becomes one blank, so \n leaves one and \r\n leaves two. The text
  // stays on the line of To and adds neither a section nor a second kept.
  ASSERT_TRUE(ini.put("S", "To", "a@x.com\n[Evil]\r\nkept=2"));
  EXPECT_EQ(ini.get("S", "To"), "a@x.com [Evil]  kept=2");
  EXPECT_EQ(ini.get("S", "kept"), "1");
  EXPECT_EQ(ini.get("Evil", "kept", "none"), "none");
}

// Bytes C9 and E9 must match as upper and lower case of one letter, and be written back as single
// bytes rather than as UTF-8.
TEST_F(IniTest, TextStaysInItsSingleByteCodePage) {
  fs::path path = write("cp.ini", "[Caf\xC9]\nName=Ren\xE9\n");
  IniFile ini(path);
  EXPECT_EQ(ini.get("caf\xE9", "name"), "Ren\xE9");  // É and é are one letter
  ASSERT_TRUE(ini.put("Caf\xC9", "City", "M\xFCnchen"));
  EXPECT_EQ(read(path), "[Caf\xC9]\nName=Ren\xE9\nCity=M\xFCnchen\n");
}

// Replacing the file at the link's own path would turn the link into a plain file and leave
// real.ini without the new entry.
TEST_F(IniTest, WritingKeepsThePermissionsAndFollowsALink) {
  fs::path real = write("real.ini", "[S]\na=1\n");
  ::chmod(real.c_str(), 0640);
  fs::create_symlink(real, folder_ / "link.ini");
  IniFile ini(folder_ / "link.ini");
  ASSERT_TRUE(ini.put("S", "b", "2"));
  EXPECT_TRUE(fs::is_symlink(folder_ / "link.ini"));
  EXPECT_EQ(read(real), "[S]\na=1\nb=2\n");
  struct stat st {};
  ASSERT_EQ(::stat(real.c_str(), &st), 0);
  // The mask drops the file-type bits of st_mode and keeps the permission bits.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// Each thread has its own IniFile on the same path, so whatever guards the update must work
// between objects. Two writers that both read the old text before either wrote would lose an
// entry; all 90 (6 by 15) are looked up at the end.
TEST_F(IniTest, ConcurrentWritersInThreadsLoseNoEntry) {
  fs::path path = folder_ / "threads.ini";
  constexpr int kThreads = 6;
  constexpr int kEntries = 15;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // t is captured by value because the loop goes on changing it; path may be captured by
    // reference since the threads are joined before it goes out of scope.
    threads.emplace_back([&path, t] {
      IniFile ini(path);
      for (int e = 0; e < kEntries; ++e) ini.put("T" + std::to_string(t), "E" + std::to_string(e), std::to_string(e));
    });
  }
  for (auto& thread : threads) thread.join();
  IniFile ini(path);
  for (int t = 0; t < kThreads; ++t) {
    for (int e = 0; e < kEntries; ++e)
      ASSERT_EQ(ini.get("T" + std::to_string(t), "E" + std::to_string(e)), std::to_string(e)) << t << "/" << e;
  }
}

// The same with separate processes, where a lock held only in memory would not be shared.
TEST_F(IniTest, ConcurrentWritersInProcessesLoseNoEntry) {
  fs::path path = folder_ / "processes.ini";
  constexpr int kProcesses = 3;
  constexpr int kEntries = 15;
  std::vector<pid_t> children;
  for (int p = 0; p < kProcesses; ++p) {
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // The child reports by exit code, as a failed expectation in it would not reach the parent. It
    // leaves through _exit, so it never returns into the test framework, whose TearDown would
    // delete the folder while others still write.
    if (pid == 0) {
      IniFile ini(path);
      bool ok = true;
      // put stands before ok in the condition so that it still runs after an earlier failure.
      for (int e = 0; e < kEntries; ++e) ok = ini.put("P" + std::to_string(p), "E" + std::to_string(e), "v") && ok;
      ::_exit(ok ? 0 : 1);
    }
    children.push_back(pid);
  }
  for (pid_t child : children) {
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  IniFile ini(path);
  for (int p = 0; p < kProcesses; ++p) {
    for (int e = 0; e < kEntries; ++e)
      ASSERT_EQ(ini.get("P" + std::to_string(p), "E" + std::to_string(e)), "v") << p << "/" << e;
  }
  for (const auto& entry : fs::directory_iterator(folder_))
    EXPECT_EQ(entry.path().filename(), "processes.ini");  // no temporary file left behind
}

TEST_F(IniTest, GetiniAndPutiniFindTheFileThroughThePathMap) {
  PathRoots roots;
  roots.current = folder_ / "work";
  roots.settings = folder_ / "settings";
  roots.data = roots.control = roots.drives = roots.temp = folder_ / "other";
  fs::create_directories(roots.current);
  write("work/ZUNAR.ini", "[Window]\nLeft=12\n");
  // These roots hold for the whole process, so they are reset at the end, or later tests would
  // look into a deleted folder.
  PathMap::setProcessRoots(roots);

  EXPECT_EQ(GETINI("window", "left", "0", ".\\zunar.INI"), "12");
  EXPECT_TRUE(PUTINI("Blenmar Korvane", "ARCustomers", "11", "\\Korvane.ini"));
  EXPECT_EQ(read(folder_ / "settings" / "Korvane.ini"), "[Blenmar Korvane]\r\nARCustomers=11\r\n");
  PathMap::resetProcessRoots();
}

}  // namespace
}  // namespace kv
