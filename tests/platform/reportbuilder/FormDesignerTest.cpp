// The designer's parts that stand without a window: the field tree read
// back into its entries, and the one-designer-at-a-time claim across
// threads.
#include <gtest/gtest.h>

#include <thread>

#include "platform/expression/Bindings.h"
#include "platform/reportbuilder/FormDesigner.h"
#include "platform/reportbuilder/FormNames.h"
#include "platform/runtime/FixedString.h"

namespace kv::testing {
namespace {

TEST(FormDesigner, ReadsTheFieldTreeItsNamesCameFrom) {
  STRING<15> number;
  STRING<50> company;
  FormNameList list;
  FormNameList::add(list.addFile("'ARInvPrt'", 2, "ARInvPrt", 1), "ARIP:InvoiceNo", fieldRef(number));
  FormNameList::add(list.variables(2), "CompanyName", fieldRef(company));
  std::vector<FieldTreeEntry> entries = ParseFieldTree(list.fieldTree("PrintARInvQZ"));
  ASSERT_EQ(entries.size(), 6u);
  EXPECT_EQ(entries[0].caption, "@ProcessedFiles");
  EXPECT_EQ(entries[0].name, "PrintARInvQZ");
  EXPECT_EQ(entries[1].kind, 2);
  EXPECT_EQ(entries[1].level, -1);
  EXPECT_EQ(entries[2].caption, "Invoice No");
  EXPECT_EQ(entries[2].name, "ARIP:InvoiceNo");
  EXPECT_EQ(entries[2].picture, "@s15");
  EXPECT_EQ(entries[2].kind, 5);
  EXPECT_EQ(entries[4].caption, "@Data");
  EXPECT_EQ(entries[5].name, "CompanyName");
  EXPECT_EQ(entries[5].level, 2);
}

TEST(FormDesigner, ATreeCutShortLosesOnlyItsUnfinishedEntry) {
  EXPECT_EQ(ParseFieldTree("Invoice No|5|2|ARIP:InvoiceNo|@s15|Amount|5|2|").size(), 1u);
  EXPECT_TRUE(ParseFieldTree("").empty());
}

// A second designer on another thread is refused while the first is open,
// and allowed once it closed.
TEST(FormDesigner, OneDesignerAtATimeAcrossThreads) {
  ASSERT_TRUE(ClaimFormDesigner());
  LONG owner = FormDesignerThread();
  EXPECT_NE(owner, 0);
  bool elsewhere = true;
  std::thread([&] { elsewhere = ClaimFormDesigner(); }).join();
  EXPECT_FALSE(elsewhere);
  EXPECT_EQ(FormDesignerThread(), owner);
  ReleaseFormDesigner();
  EXPECT_EQ(FormDesignerThread(), 0);
  std::thread([&] {
    elsewhere = ClaimFormDesigner();
    ReleaseFormDesigner();
  }).join();
  EXPECT_TRUE(elsewhere);
}

}  // namespace
}  // namespace kv::testing
