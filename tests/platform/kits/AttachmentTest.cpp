// Stored copies of attachments, through the IMAGES record buffer as the
// forms leave it.
#include "tests/platform/kits/SiblingTestSupport.h"

#include "platform/data/Declare.h"
#include "platform/runtime/Globals.h"
#include "platform/kits/SiblingStore.h"
#include "platform/kits/ZunMisc.h"

namespace kv::testing {

// The two fields of IMAGES that the attachment services read. Until the
// dictionary declares the file, this test declares it; the services and the
// test reach the buffer the same way, by label and field name, so they meet
// on whichever declaration is found first.
struct IMAGESRecord {
  ULONG RECORDID;
  STRING<250> FILENAME;
};
KV_DECLARE_FILE(IMAGES, IMG, IMAGESRecord)

namespace {
RecordLayout imagesLayout{std::type_identity<IMAGESRecord>{}, KV_RECORD_FIELDS(IMAGESRecord, RECORDID, FILENAME)};
}  // namespace

KV_DEFINE_FILE(IMAGES, IMG, IMAGESRecord, "Images", imagesLayout)

namespace {

void setAttachment(ULONG recordId, const std::string& fileName) {
  BufferField("IMAGES", "RECORDID")->set(Value(static_cast<long long>(recordId)));
  BufferField("IMAGES", "FILENAME")->set(Value(fileName));
}

class AttachmentTest : public SiblingTest {
protected:
  std::filesystem::path storedCopy(ULONG recordId) { return root / "data" / "Attachments" / std::to_string(recordId); }
};

TEST_F(AttachmentTest, StoredCopyOutlivesTheOriginalAndIsWrittenOutUnderItsName) {
  std::filesystem::path original = root / "scans" / "Invoice 1042.pdf";
  write(original, "%PDF-1.4 first version");
  setAttachment(7, original.string());

  STOREIMAGEFILE();
  write(original, "changed afterwards");
  std::filesystem::remove(original);
  EXTRACTIMAGEFILE();

  std::filesystem::path extracted(PDFFILENAME.str());
  EXPECT_EQ(extracted.filename(), "Invoice 1042.pdf");
  EXPECT_EQ(read(extracted), "%PDF-1.4 first version");
  EXPECT_TRUE(shown.ofKind("message").empty());
}

// Two companies opened on one machine may each have an attachment of one
// record number: each is written out to a file of its own, and the first
// stays whole while the second is written.
TEST_F(AttachmentTest, TwoCompaniesAttachmentsOfOneNumberAreWrittenOutApart) {
  std::filesystem::path original = root / "scans" / "logo.png";
  write(original, "first company's logo");
  setAttachment(7, original.string());
  STOREIMAGEFILE();
  EXTRACTIMAGEFILE();
  const std::filesystem::path first(PDFFILENAME.str());

  std::filesystem::create_directories(root / "other");
  SetDataFolder((root / "other").string());
  write(original, "second company's logo");
  STOREIMAGEFILE();
  EXTRACTIMAGEFILE();
  const std::filesystem::path second(PDFFILENAME.str());
  SetDataFolder((root / "data").string());

  EXPECT_NE(first, second);
  EXPECT_EQ(read(first), "first company's logo");
  EXPECT_EQ(read(second), "second company's logo");
  EXPECT_EQ(second.filename(), "logo.png");
}

TEST_F(AttachmentTest, WorkstationFileNamesAreFoundThroughThePathMap) {
  write(root / "drives" / "c" / "Scans" / "lien.tif", "TIFF");
  setAttachment(8, "C:\\Scans\\lien.tif");

  STOREIMAGEFILE();

  EXPECT_EQ(read(storedCopy(8)), "TIFF");
}

TEST_F(AttachmentTest, RemovedCopyCanNoLongerBeWrittenOut) {
  std::filesystem::path original = root / "scans" / "a.txt";
  write(original, "text");
  setAttachment(9, original.string());
  STOREIMAGEFILE();

  REMOVEIMAGEFILE();
  PDFFILENAME = "left over";
  EXTRACTIMAGEFILE();

  EXPECT_FALSE(std::filesystem::exists(storedCopy(9)));
  EXPECT_EQ(PDFFILENAME.str(), "");
}

TEST_F(AttachmentTest, AMissingFileIsReportedAndNothingIsKept) {
  setAttachment(10, (root / "scans" / "gone.pdf").string());

  STOREIMAGEFILE();

  EXPECT_FALSE(std::filesystem::exists(storedCopy(10)));
  std::vector<std::string> texts = shown.texts("message", "text");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].find("gone.pdf"), std::string::npos) << texts[0];
}

TEST_F(AttachmentTest, RecordNumberZeroHasNoCopy) {
  std::filesystem::path original = root / "scans" / "a.txt";
  write(original, "text");
  setAttachment(0, original.string());

  STOREIMAGEFILE();
  EXTRACTIMAGEFILE();

  EXPECT_FALSE(std::filesystem::exists(root / "data" / "Attachments"));
  EXPECT_EQ(PDFFILENAME.str(), "");
}

// Whatever the record's file name says, the copy is written inside the
// folder of its record, under a plain name.
class HostileNameTest : public AttachmentTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(HostileNameTest, WrittenOutCopyStaysInItsFolder) {
  std::filesystem::path original = root / "scans" / "a.txt";
  write(original, "text");
  setAttachment(11, original.string());
  STOREIMAGEFILE();
  setAttachment(11, GetParam());

  EXTRACTIMAGEFILE();

  std::filesystem::path extracted(PDFFILENAME.str());
  ASSERT_FALSE(extracted.empty());
  EXPECT_EQ(extracted.parent_path().filename(), "11");
  EXPECT_EQ(read(extracted), "text");
  std::string name = extracted.filename().string();
  EXPECT_NE(name, "..");
  EXPECT_EQ(name.find('/'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Names, HostileNameTest,
                         ::testing::Values("..", "C:\\Docs\\..", "../../../etc/cron.d/x", "..\\..\\x.bat", "scans/",
                                           ""));

}  // namespace
}  // namespace kv::testing
