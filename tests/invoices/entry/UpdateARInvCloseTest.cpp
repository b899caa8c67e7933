// Opening and closing the trade invoice form on the demo company: the
// quantities a changed invoice's relieving lines commit (kept while the form
// has the invoice, moved by the save as the lines changed), the
// lines put back when a changed invoice is cancelled, a view that writes
// nothing, a cancelled new invoice giving back what its lines reserved, and
// lines left behind that no new invoice takes over.
#include "platform/kits/SiblingStore.h"
#include "tests/invoices/entry/InvoiceFormFixture.h"

namespace kv::testing {
namespace {

constexpr const char* openInvoice2 = R"script(
fetch ARBATCH KEYBATCHID "1"
fetch ARINVB KEYINVOICEID "2"
window "Changing a Trade Invoice in Batch (1) Trade invoices"
)script";

class InvoiceClose : public InvoiceFormTest {
protected:
  // The copper tube's committed quantity at MAIN/A-01 and as a whole.
  std::string committed() {
    return field("INITEM", "INI:ItemID='CU-L-075' AND INI:LocationID='MAIN'", "QuantityCommitted") + " " +
           field("INMASTER", "INM:ItemID='CU-L-075'", "QuantityCommitted");
  }
};

// Invoice 2's first line relieves 40 units: whether the user saves or
// cancels, the line commits them once.
struct CloseCase {
  const char* name;
  const char* close;
  int response;
};

class RelievingLineClosed : public InvoiceClose, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(RelievingLineClosed, CommitsItsQuantityOnce) {
  ASSERT_EQ(committed(), "40.0000 40.0000");
  FormRun r = run(2, std::string(openInvoice2) + GetParam().close + "\nexpect closed " +
                         std::to_string(GetParam().response) + "\n");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  EXPECT_EQ(committed(), "40.0000 40.0000");
}

INSTANTIATE_TEST_SUITE_P(Closes, RelievingLineClosed,
                         ::testing::Values(CloseCase{"Saved", "press ?OK", 1}, CloseCase{"Cancelled", "press ?CANCEL", 2},
                                           CloseCase{"ClosedByTheBox", "close", 2}),
                         [](const ::testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

// A line changed in the line form while the form has the invoice (20.00
// to 30.00) goes back to what it was when the form is cancelled, with its
// own detail ID, and the invoice's header and committed quantities stay as
// they were.
TEST_F(InvoiceClose, CancellingAChangedInvoicePutsItsLinesBack) {
  addLines(2, 60, {{"Couplings", "1", "20.00", 0}});
  sql("UPDATE ARDETB SET SEQUENCENO = 0 WHERE DETAILID = 60");
  std::string lines = dumpText("ARDETB");
  std::string invoices = dumpText("ARINVB");
  FormRun r = run(2, std::string(openInvoice2) + R"script(
select ?LINEITEMLIST 1
press ?CHANGE:ARDETB
window "Changing a Line Item"
type ?ARDB:UNITPRICE "30.00"
press ?OK
expect message "The commissionable amount has been changed"
answer 2
window "Changing a Trade Invoice"
expect row ?LINEITEMLIST 1 "30.00"
press ?CANCEL
expect closed 2
)script");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  EXPECT_EQ(dumpText("ARDETB"), lines);
  EXPECT_EQ(dumpText("ARINVB"), invoices);
  EXPECT_EQ(committed(), "40.0000 40.0000");
}

// While the form has the invoice its relieving lines keep what they commit
// (a program killed then leaves the stock as the invoice on file holds
// it), and the area's 40 units held by this invoice count as free for it:
// the line raised to 45 is saved without a question, and the save commits
// the 5 more.
TEST_F(InvoiceClose, TheOpenedLinesKeepWhatTheyCommitAndTheSaveMovesTheDifference) {
  sql("UPDATE INITEM SET QuantityOnHand = 450000 WHERE ItemID = 'CU-L-075' AND LocationID = 'MAIN'");
  sql("UPDATE SYSTEMS SET CostingMethod = 'F'");
  sql("CREATE TRIGGER still_committed BEFORE UPDATE ON ARDETB WHEN (SELECT QuantityCommitted FROM INITEM WHERE "
      "ItemID = 'CU-L-075' AND LocationID = 'MAIN') <> 400000 BEGIN SELECT RAISE(ABORT, 'taken back'); END");
  FormRun r = run(2, std::string(openInvoice2) + R"script(
select ?LINEITEMLIST 1
press ?CHANGE:ARDETB
window "Changing a Line Item"
type ?ARDB:QUANTITY "45"
press ?OK
expect message "The commissionable amount has been changed"
answer 2
window "Changing a Trade Invoice"
press ?OK
expect closed 1
)script");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  EXPECT_EQ(committed(), "45.0000 45.0000");
}

// Putting the lines back is all or nothing: when a line cannot be added
// again, the lines stay as the form left them, the user is told, and the
// run ends in failure.
TEST_F(InvoiceClose, LinesThatCannotBePutBackStayAsTheyWereAndTheFailureIsTold) {
  std::string lines = dumpText("ARDETB");
  sql("CREATE TRIGGER refuse_lines BEFORE INSERT ON ARDETB BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  FormRun r = run(2, std::string(openInvoice2) + R"script(
press ?CANCEL
expect message "Inserting ARDetB|The invoice could not be put back as it was"
answer 1
expect closed 2
)script");
  EXPECT_NE(r.status, 0) << r.trace;
  EXPECT_NE(r.trace.find("\"kind\":\"failure\""), std::string::npos) << r.trace;
  EXPECT_EQ(dumpText("ARDETB"), lines);
}

// A view writes nothing: every write to the files the form might touch
// fails, and the view still opens and closes cleanly.
TEST_F(InvoiceClose, AViewWritesNothing) {
  ensure(INPURCH);
  for (const char* table : {"ARDETB", "ARINVB", "INITEM", "INMASTER", "SYSTEMS", "INPURCH"}) {
    for (const char* what : {"INSERT", "UPDATE", "DELETE"}) {
      sql(std::string("CREATE TRIGGER \"no_") + what + "_" + table + "\" BEFORE " + what + " ON \"" + table +
          "\" BEGIN SELECT RAISE(ABORT, 'a view wrote'); END");
    }
  }
  FormRun r = run(6, R"script(
fetch ARBATCH KEYBATCHID "1"
fetch ARINVB KEYINVOICEID "2"
window "Viewing a Trade Invoice in Batch (1) Trade invoices"
expect hidden ?OK
expect rows ?LINEITEMLIST 5
close
expect closed 2
)script");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
}

// A new invoice cancelled gives back the serial numbers its lines reserved
// and its attachments with their stored copies; its header goes too.
TEST_F(InvoiceClose, CancellingANewInvoiceGivesBackItsSerialNumbersAndAttachments) {
  // The pasted line takes the next line number; its serial number stands
  // reserved for it under that number.
  ULONG line = 0;
  for (DumpRow& stored : dump("ARDETB")) line = std::max<ULONG>(line, std::stoul(stored["DETAILID"]));
  ++line;
  sql("INSERT INTO INPURCH (RecordID, ItemID, SerialNo, Quantity, Status, DetailID) VALUES "
      "(901, 'HP-3T-16', 'SN-1001', 10000, 'I', " + std::to_string(line) +
      "), (902, 'HP-3T-16', 'SN-1002', 10000, 'I', 7)");
  sql("INSERT INTO IMAGES (RECORDID, Type, NUMERICID, CAPTION) VALUES (900, 'ARInvB', " + std::to_string(newInvoice) +
      ", 'Signed delivery ticket'), "
      "(901, 'ARInvB', 3, 'Another invoice''s photo')");
  for (ULONG record : {900u, 901u}) {
    std::filesystem::create_directories(StoredAttachment(record).parent_path());
    std::ofstream(StoredAttachment(record)) << "stored copy";
  }
  FormRun r = run(1, R"script(
fetch ARBATCH KEYBATCHID "1"
type ?ENTEREDCUSTOMER "9"
)script" + pasteLines({{"Heat pump 3 ton", "1", "2650.00", 1, "HP-3T-16", "MAIN", "B-01"}}) + R"script(
press ?CANCEL
expect closed 2
)script");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  std::vector<DumpRow> units = dump("INPURCH", "INPU:RecordID > 900");
  ASSERT_EQ(units.size(), 2u);
  EXPECT_EQ(units[0]["Status"] + "|" + units[0]["DetailID"] + "|" + units[0]["Quantity"], "|0|0.0000");
  EXPECT_EQ(units[1]["Status"] + "|" + units[1]["DetailID"] + "|" + units[1]["Quantity"], "I|7|1.0000");
  std::vector<DumpRow> attachments = dump("IMAGES", "IMG:Type='ARInvB' AND IMG:RECORDID >= 900");
  ASSERT_EQ(attachments.size(), 1u);
  EXPECT_EQ(attachments[0]["NUMERICID"], "3");
  EXPECT_FALSE(std::filesystem::exists(StoredAttachment(900)));
  EXPECT_TRUE(std::filesystem::exists(StoredAttachment(901)));
  EXPECT_TRUE(dump("ARINVB", newInvoiceWhere()).empty());
}

// Whatever a user gave a new invoice before cancelling it goes with it:
// left under the invoice ID the cancel gives back, the next new invoice
// would find them as its own. Another invoice's keep theirs.
class NewInvoiceCancelled : public InvoiceClose {
protected:
  void SetUp() override {
    InvoiceClose::SetUp();
    std::string id = std::to_string(newInvoice);
    sql("INSERT INTO ARINVC (COMMISSIONID, EmployeeID, INVOICEID) VALUES (900, 1, " + id + "), (901, 1, 3)");
    sql("INSERT INTO Notes (RECORDID, Filename, EntityID, HEADING, NOTE) VALUES "
        "(900, 'ARInvB', '" + id + "', 'Gate', 'Code 4411'), (901, 'ARInvB', '3', 'Dock', 'Back door'), "
        "(902, 'ARCust', '" + id + "', 'Customer', 'Not the invoice''s')");
  }

  std::string left() {
    std::string id = std::to_string(newInvoice);
    return std::to_string(dump("ARDETB", "ARDB:INVOICEID=" + id).size()) + " lines, " +
           std::to_string(dump("ARINVC", "ARIC:INVOICEID=" + id).size()) + " commissions, " +
           std::to_string(dump("NOTES", "NOTE:Filename='ARInvB' AND NOTE:EntityID='" + id + "'").size()) + " notes";
  }

  static std::string cancelNew() {
    return "fetch ARBATCH KEYBATCHID \"1\"\ntype ?ENTEREDCUSTOMER \"9\"\n" +
           pasteLines({{"Service call", "1", "95.00", 1}, {"Filter", "2", "12.50", 1}},
                      "expect message \"The commissionable amount has been changed\"\nanswer \"No\"\n") +
           "expect rows ?LINEITEMLIST 2\npress ?CANCEL\n";
  }
};

TEST_F(NewInvoiceCancelled, LeavesNoLineCommissionOrNoteBehind) {
  std::vector<DumpRow> others = dump("ARDETB", "ARDB:INVOICEID<>" + std::to_string(newInvoice));
  FormRun r = run(1, cancelNew() + "expect closed 2\n");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  EXPECT_EQ(left(), "0 lines, 0 commissions, 0 notes");
  EXPECT_EQ(dump("ARDETB", "ARDB:INVOICEID<>" + std::to_string(newInvoice)), others);
  EXPECT_EQ(dump("ARINVC", "ARIC:COMMISSIONID=901").size(), 1u);
  EXPECT_EQ(dump("NOTES", "NOTE:RECORDID>=901").size(), 2u);
}

// A delete that fails keeps everything of the invoice, and says so.
TEST_F(NewInvoiceCancelled, ARemovalThatFailsKeepsAllAndIsTold) {
  sql("CREATE TRIGGER refuse_notes BEFORE DELETE ON Notes BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  FormRun r = run(1, cancelNew() +
                         "expect message \"Deleting Notes|The invoice could not be put back as it was\"\nanswer 1\n"
                         "expect closed 2\n");
  EXPECT_NE(r.status, 0) << r.trace;
  EXPECT_NE(r.trace.find("\"kind\":\"failure\""), std::string::npos) << r.trace;
  EXPECT_EQ(left(), "2 lines, 1 commissions, 1 notes");
}

// Lines that a program left behind under a number no invoice holds are
// never taken over: the next new invoice takes a number above theirs and
// has only the lines given it on the form.
TEST_F(InvoiceClose, TheNextNewInvoiceTakesNoLinesLeftBehindUnderAFreeNumber) {
  ULONG leftUnder = newInvoice;
  addLines(leftUnder, 50, {{"Left behind", "1", "75.00", 0}});
  FormRun r = run(1, "fetch ARBATCH KEYBATCHID \"1\"\ntype ?ENTEREDCUSTOMER \"9\"\nexpect rows ?LINEITEMLIST 0\n" +
                         pasteLines({{"Anchor bolts", "2", "50.00", 0}}) + "press ?OK\nclose\nexpect closed 1\n");
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  EXPECT_TRUE(dump("ARINVB", "ARIB:InvoiceID=" + std::to_string(leftUnder)).empty());
  std::vector<DumpRow> saved = dump("ARINVB", "ARIB:CustomerID=9 AND ARIB:InvoiceID>" + std::to_string(leftUnder));
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0]["AMOUNT"], "100.00");
  std::vector<DumpRow> lines = dump("ARDETB", "ARDB:INVOICEID=" + saved[0]["InvoiceID"]);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["Description"], "Anchor bolts");
  EXPECT_EQ(dump("ARDETB", "ARDB:INVOICEID=" + std::to_string(leftUnder)).size(), 1u);
}

}  // namespace
}  // namespace kv::testing
