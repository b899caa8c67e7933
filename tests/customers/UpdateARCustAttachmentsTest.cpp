// Attaching files to a customer by dropping them on the form, and opening
// them again.
#include <fstream>

#include "platform/data/FaultInjection.h"
#include "platform/dictionary/IMAGES.h"
#include "tests/customers/UpdateARCustTestSupport.h"

namespace kv {
// Declared here so that a test can hand the form's procedure to runHere.
void UpdateARCust();
}

namespace kv::testing {
namespace {

// Drops real files on the form of customer 4. The sources lie under root/files and the stored
// copies under data/Attachments, so the two can be checked apart.
class CustomerAttachments : public CustomerFormTest {
protected:
  void SetUp() override {
    CustomerFormTest::SetUp();
    // Customer 4 is the third one seeded, hence index 2 in a dump of ARCUST.
    seed({1, 2, 4, 7});
  }

  // Creates a small file and returns its path. The stream is a temporary that closes at the end of
  // its statement, so the contents are on disk before a script uses the path.
  std::string file(const std::string& name) {
    std::filesystem::path path = root / "files" / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << "contents of " << name << '\n';
    return path.string();
  }

  std::string trace() {
    std::ifstream in(root / "trace.jsonl");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Opens customer 4 for change, goes to the attachments page and drops one file. The form is then
  // waiting with its question, so the steps in afterwards have to begin by dealing with that. The
  // quotes around the path keep names with spaces and commas whole.
  ProgramRun drop(const std::string& files, const std::string& afterwards) {
    return run("UpdateARCust", 2,
               "fetch ARCUST KEYCUSTOMERID \"4\"\nuncheck ?ENTRYWIZARD\nselect ?CURRENTTAB 7\ndrop ?IMAGELIST \"" + files +
                                      "\"\n" + afterwards);
  }
};

TEST_F(CustomerAttachments, DroppedFilesAreAttachedWholeNamesAndAll) {
  std::string first = file("Smith, John - W9.pdf");
  std::string second = file("Site photo.JPG");
  ProgramRun r = drop(first, R"script(
expect message "Would you like to attach this file|to this customer?"
answer "Yes"
drop ?IMAGELIST ")script" + second + R"script("
answer "Yes"
expect rows ?IMAGELIST 2
press ?OK
expect closed 1
)script");
  ASSERT_EQ(r.status, 0) << r.err;
  // The caption keeps the full file name, FILENAME the path it was dropped from, and the type
  // follows the extension in either case: .JPG gives Bitmap. The stored copy is named by its
  // RECORDID, not by the file's name.
  std::vector<DumpRow> images = dump("IMAGES");
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ(images[0]["CAPTION"], "Smith, John - W9.pdf");
  EXPECT_EQ(images[0]["IMAGETYPE"], "PDF");
  EXPECT_EQ(images[0]["FILENAME"], first);
  EXPECT_EQ(images[1]["IMAGETYPE"], "Bitmap");
  for (DumpRow& image : images) {
    EXPECT_EQ(image["Type"], "ARCust");
    EXPECT_EQ(image["NUMERICID"], "4");
    EXPECT_TRUE(std::filesystem::exists(data / "Attachments" / image["RECORDID"])) << image["RECORDID"];
  }
  // Saving the customer marks it as one with attachments.
  EXPECT_EQ(dump("ARCUST")[2]["ATTACHMENTS"], "1");
}

// A file whose attachment cannot be numbered is left out whole: no record,
// no stored copy. The next file is attached as usual.
TEST_F(CustomerAttachments, AFileThatCannotBeNumberedIsLeftOut) {
  std::string refused = file("refused.pdf");
  std::string next = file("next.pdf");
  use(IMAGES);
  CLOSE(IMAGES);
  // The fault is armed in this process, so the form is called here through runHere. It strikes the
  // first drop only; the second must then succeed.
  FailNext(IMAGES, FileOperation::Write, 90, "5", "database is locked");
  std::string failure = runHere(&UpdateARCust, 2, R"script(
fetch ARCUST KEYCUSTOMERID "4"
uncheck ?ENTRYWIZARD
select ?CURRENTTAB 7
drop ?IMAGELIST ")script" + refused + R"script("
answer "Yes"
expect message "Autoincrementing Images"
answer 1
drop ?IMAGELIST ")script" + next + R"script("
answer "Yes"
expect rows ?IMAGELIST 1
close
)script");
  // Faults are cleared before the first assertion, because a failing ASSERT_EQ returns at once and
  // would leave them set for later tests.
  ClearFaults();
  ASSERT_EQ(failure, "");
  std::vector<DumpRow> images = dump("IMAGES");
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0]["CAPTION"], "next.pdf");
  // One entry in the folder means that the refused file left no copy behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data / "Attachments"), {}), 1);
}

TEST_F(CustomerAttachments, AnAnswerOfNoAttachesNothing) {
  ProgramRun r = drop(file("a.pdf"), R"script(
expect message "Would you like to attach this file|to this customer?"
answer "No"
close
expect closed 2
)script");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(dump("IMAGES").empty());
}

TEST_F(CustomerAttachments, FilesAreTakenOnlyOnTheAttachmentsPage) {
  // The drop helper is not used because it moves to page 7 first; this drop lands on a field of
  // the page the form opens on.
  ProgramRun r = run("UpdateARCust", 2, "fetch ARCUST KEYCUSTOMERID \"4\"\ndrop ?ARC:CustomerName \"" + file("a.pdf") +
                                            "\"\nclose\nexpect closed 2\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(dump("IMAGES").empty());
}

TEST_F(CustomerAttachments, AReadOnlyUserAttachesNothing) {
  // The read-only flag has to be set before the customer is fetched, so the script is spelled out.
  // The refusal comes in place of the question whether to attach.
  ProgramRun r = run("UpdateARCust", 2, "global ARREADONLY \"1\"\nfetch ARCUST KEYCUSTOMERID \"4\"\n"
                                        "uncheck ?ENTRYWIZARD\nselect ?CURRENTTAB 7\n"
                                        "drop ?IMAGELIST \"" + file("a.pdf") + "\"\n" +
                                        R"script(
expect message "has read only privileges"
answer 1
close
expect closed 2
)script");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(dump("IMAGES").empty());
}

TEST_F(CustomerAttachments, ADocumentOpensWithoutAQuestion) {
  // The only answer given is the one that attaches the file; after ?OPENIMAGE the script goes
  // straight on to close.
  ProgramRun r = drop(file("Permit.pdf"), R"script(
answer "Yes"
press ?OPENIMAGE
close
expect closed 2
)script");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(trace().find("\"kind\":\"open\""), std::string::npos) << trace();
  EXPECT_NE(trace().find("Permit.pdf"), std::string::npos);
}

// An answer to the question asked before opening, and whether the trace should then show an open
// event.
struct OpenAnswer {
  const char* answer;
  bool opened;
};

class OpeningAProgram : public CustomerAttachments, public ::testing::WithParamInterface<OpenAnswer> {};

TEST_P(OpeningAProgram, IsAskedFirst) {
  // The first Yes attaches install.sh; the parameter answers the second question, which names the
  // file as not being a document.
  ProgramRun r = drop(file("install.sh"), std::string(R"script(
answer "Yes"
press ?OPENIMAGE
expect message "The attachment install.sh is not a document."
answer ")script") + GetParam().answer + R"script("
close
expect closed 2
)script");
  ASSERT_EQ(r.status, 0) << r.err;
  // Comparing the two booleans checks both directions: Yes must leave an open event in the trace,
  // and No must leave none.
  EXPECT_EQ(trace().find("\"kind\":\"open\"") != std::string::npos, GetParam().opened) << trace();
}

INSTANTIATE_TEST_SUITE_P(Answers, OpeningAProgram, ::testing::Values(OpenAnswer{"No", false}, OpenAnswer{"Yes", true}));

}  // namespace
}  // namespace kv::testing
