// The names of user-designed forms: the caption and picture rules, the
// order of binding and the field-tree text.
#include <gtest/gtest.h>

#include "platform/expression/Bindings.h"
#include "platform/reportbuilder/FormNames.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/FixedString.h"
#include "platform/runtime/Strings.h"

namespace kv::testing {
namespace {

TEST(FormNames, CaptionsSplitNamesIntoWords) {
  // The prefix up to the colon is dropped, and a blank goes in where a new word or number begins.
  // A run of capitals stays whole together with the capital that starts the next word, so FPPosted
  // gives "FPP osted" and not "FP Posted".
  const std::pair<const char*, const char*> cases[] = {
      {"ARIP:ShipToName", "Ship To Name"}, {"ARC:Comment1", "Comment 1"},   {"ARIP:FPPosted", "FPP osted"},
      {"ARIP:GLAccount", "GLA ccount"},     {"ARIP:JobIDAndName", "Job IDA nd Name"},
      {"ARDP:ORDID", "ORDID"},              {"CompanyLine4", "Company Line 4"}, {"ARC:Aging10", "Aging 10"},
      {"ARIP:Tax1", "Tax 1"},               {"UserID", "User ID"},
  };
  for (const auto& [name, caption] : cases) EXPECT_EQ(CaptionOfName(name), caption) << name;
}

TEST(FormNames, PicturesFollowTheFieldType) {
  STRING<350> memo;
  STRING<15> number;
  BYTE flag = 0;
  DATE date = 0;
  SHORT days = 0;
  ULONG id = 0;
  DECIMAL<15, 2> amount;
  DECIMAL<5, 2> percent;
  // The length of a text picture stops at 255, so the 350 characters of memo give @s255.
  EXPECT_EQ(PictureOfField(fieldRef(memo)), "@s255");
  EXPECT_EQ(PictureOfField(fieldRef(number)), "@s15");
  EXPECT_EQ(PictureOfField(fieldRef(flag)), "@n3");
  EXPECT_EQ(PictureOfField(fieldRef(date)), "@d17");
  EXPECT_EQ(PictureOfField(fieldRef(days)), "@n-7");
  EXPECT_EQ(PictureOfField(fieldRef(id)), "@n13");
  // The width leaves room for sign, grouping and point: 13 whole digits, 4 separators, the point,
  // 2 decimals and the sign make 21. For DECIMAL<5, 2> it is 3 + 1 + 2 + 1 = 7.
  EXPECT_EQ(PictureOfField(fieldRef(amount)), "@n-21.2");
  EXPECT_EQ(PictureOfField(fieldRef(percent)), "@n-7.2");
}

TEST(FormNames, TreeListsFilesThenVariablesAndBindingFollowsTheRanks) {
  STRING<10> number;
  DECIMAL<15, 2> amount;
  STRING<3> user;
  FormNameList list;
  FormNameGroup& primary = list.addFile("'Head'", 2, "Head", 1);
  FormNameList::add(primary, "HD:Number", fieldRef(number));
  FormNameGroup& lines = list.addFile("'Line'", 4, "Line", 0);
  // The picture given here replaces the one derived from the type, which would be @n-21.2. The
  // empty caption before it means that the caption is made from the name.
  FormNameList::add(lines, "LN:Amount", fieldRef(amount), "", "@n$15.2");
  FormNameList::add(list.variables(2), "UserID", fieldRef(user), "Signed-in user");
  EXPECT_EQ(list.size(), 3u);
  // Each entry has five parts, each closed by a bar: caption, kind, level, name and picture.
  // Headings leave the picture empty but keep its bar, or later entries would shift.
  EXPECT_EQ(list.fieldTree("PrintSample"),
            "@ProcessedFiles|1|0|PrintSample||'Head'|2|-1|Head||Number|5|2|HD:Number|@s10|"
            "'Line'|4|-2|Line||Amount|5|3|LN:Amount|@n$15.2|@Others|1|0| ||@Data|2|-1| ||"
            "Signed-in user|5|2|UserID|@s3|");
  Bindings names;
  list.bind(names);
  // Assigned after the binding, so the check below shows that a bound name reads the variable when
  // asked and holds no copy. CLIP takes off the blanks that pad the STRING<10>.
  number = "A-17";
  EXPECT_EQ(CLIP(names.find("hd:number")->value().toString()), "A-17");
  ASSERT_NE(list.find("ln:AMOUNT"), nullptr);
  EXPECT_EQ(list.find("LN:Amount")->picture, "@n$15.2");
  EXPECT_EQ(list.find("JCH:UD11"), nullptr);
}

}  // namespace
}  // namespace kv::testing
