// Dragging invoices from the invoice list onto a batch of the batch list:
// a plain drop moves them, a drop with Ctrl copies them with their lines,
// notes and attachments; refused drops change nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BatchScriptTest.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/dictionary/NOTES.h"
#include "platform/kits/SiblingStore.h"
#include "platform/kits/ZunMisc.h"

namespace kv {
namespace BatchDragTestInternal {

std::string contentsOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class BatchDragTest : public BatchScriptTest {
protected:
  Run list(const std::string& script) {
    CloseIdleConnections();
    return run("BrowseARBatch", 0, script);
  }

  // Invoice 1 carries a note and an attached file (record 50; the demo's
  // customer attachment stands before it).
  void noteAndAttachment() {
    OPEN(NOTES);
    CLEAR(NOTES);
    NOTE.RECORDID = 900;
    NOTE.Filename = "ARInvB";
    NOTE.EntityID = "1";
    NOTE.NOTE = "Call before delivery";
    ADD(NOTES);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(NOTES);
    std::string attached = folder + "/signed-ticket.txt";
    std::ofstream(attached) << "signed delivery ticket";
    OPEN(IMAGES);
    CLEAR(IMAGES);
    IMG.RECORDID = 50;
    IMG.Type = "ARInvB";
    IMG.NUMERICID = 1;
    IMG.CAPTION = "Delivery ticket";
    IMG.FILENAME = attached;
    ADD(IMAGES);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    STOREIMAGEFILE();
    CLOSE(IMAGES);
    std::filesystem::remove(attached);
  }
};

// Invoices 2 and 3 are chosen, or invoice 1 is highlighted alone.
constexpr const char* chooseTwoAndThree = R"S(
select ?INVOICELIST 2
rightclick ?INVOICELIST
popup "Select"
select ?INVOICELIST 3
rightclick ?INVOICELIST
popup "Select"
)S";

struct DropCase {
  const char* name;
  BYTE targetSecure;  // batch 2 belongs to ADM
  bool readOnly;
  const char* steps;
  const char* refusal;  // "" when no message comes
  std::vector<std::string> batches;  // ARIB:BatchNo of invoices 1 to 3 afterwards
};

class Drops : public BatchDragTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(Drops, MoveTheChosenInvoicesOrNothing) {
  const DropCase& c = GetParam();
  addBatch(2, "ADM", c.targetSecure, 2);
  std::string script = std::string(c.readOnly ? "global ARREADONLY \"1\"\n" : "") + chooseTwoAndThree + c.steps;
  if (*c.refusal) script += std::string("expect message \"") + c.refusal + "\"\nanswer 1\n";
  Run r = list(script + "expect rows ?BATCHLIST 2\nclose\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(column(dump("ARINVB"), "BatchNo"), c.batches);
  EXPECT_EQ(column(dump("ARDETB"), "INVOICEID"), (std::vector<std::string>{"1", "1", "2", "2", "3", "3", "2", "2", "2"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Drops,
    ::testing::Values(
        DropCase{"OnAnotherBatch", 0, false, "drag ?INVOICELIST ?BATCHLIST 2\nexpect rows ?INVOICELIST 1\n", "",
                 {"1", "2", "2"}},
        DropCase{"OnTheHighlightedBatch", 0, false, "drag ?INVOICELIST ?BATCHLIST 1\nexpect rows ?INVOICELIST 3\n", "",
                 {"1", "1", "1"}},
        DropCase{"OnTheInvoiceListItself", 0, false, "drag ?INVOICELIST ?INVOICELIST 1\nexpect rows ?INVOICELIST 3\n", "",
                 {"1", "1", "1"}},
        DropCase{"OnAnotherUsersSecureBatch", 1, false, "drag ?INVOICELIST ?BATCHLIST 2 ctrl\n",
                 "The target batch is a secure batch belonging|to user ADM", {"1", "1", "1"}},
        DropCase{"ByAReadOnlyUser", 0, true, "drag ?INVOICELIST ?BATCHLIST 2\n", "has read only privileges",
                 {"1", "1", "1"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The copy of invoice 1 is invoice 4 in batch 2, with copies of its two
// lines, its note and its attachment, whose stored file is its own.
TEST_F(BatchDragTest, ACtrlDropCopiesTheInvoiceWithItsNotesAndAttachments) {
  addBatch(2, "JD", 0, 2);
  noteAndAttachment();
  Run r = list("select ?INVOICELIST 1\ndrag ?INVOICELIST ?BATCHLIST 2 ctrl\nexpect rows ?INVOICELIST 3\nselect ?BATCHLIST 2\n"
               "expect rows ?INVOICELIST 1\nclose\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  std::string invoices = dump("ARINVB");
  EXPECT_EQ(column(invoices, "InvoiceID"), (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_EQ(column(invoices, "BatchNo"), (std::vector<std::string>{"1", "1", "1", "2"}));
  EXPECT_EQ(column(dump("ARDETB"), "INVOICEID"),
            (std::vector<std::string>{"1", "1", "2", "2", "3", "3", "2", "2", "2", "4", "4"}));
  std::string notes = dump("NOTES");
  EXPECT_EQ(column(notes, "EntityID").back(), "4");
  EXPECT_EQ(column(notes, "NOTE").back(), "Call before delivery");
  std::string attachments = dump("IMAGES");
  auto lastTwo = [&](const char* name) {
    std::vector<std::string> values = column(attachments, name);
    return values.size() < 2 ? values : std::vector<std::string>(values.end() - 2, values.end());
  };
  EXPECT_EQ(lastTwo("NUMERICID"), (std::vector<std::string>{"1", "4"}));
  EXPECT_EQ(lastTwo("CAPTION"), (std::vector<std::string>{"Delivery ticket", "Delivery ticket"}));
  ASSERT_EQ(lastTwo("RECORDID"), (std::vector<std::string>{"50", "51"}));
  EXPECT_EQ(contentsOf(StoredAttachment(51)), "signed delivery ticket");
  EXPECT_EQ(contentsOf(StoredAttachment(50)), "signed delivery ticket");
}

}  // namespace BatchDragTestInternal
}  // namespace kv
