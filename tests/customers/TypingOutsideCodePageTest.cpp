// Text the code page cannot hold, typed into the customer form, is refused
// with a message naming what cannot be kept; it never reaches the record as
// question marks, and the form goes on and saves what it could keep.
#include "platform/ui/Requests.h"
#include "tests/customers/UpdateARCustTestSupport.h"

namespace kv::testing {
namespace {

struct Unkeepable {
  const char* name;
  const char* typed;  // UTF-8, as the script file holds it
  const char* named;  // what the message names
};

void PrintTo(const Unkeepable& c, std::ostream* out) { *out << c.name; }

class TypingOutsideCodePage : public CustomerFormTest, public ::testing::WithParamInterface<Unkeepable> {
protected:
  void SetUp() override {
    CustomerFormTest::SetUp();
    seed({1, 2, 4, 7});
  }
};

TEST_P(TypingOutsideCodePage, IsRefusedWithAMessageAndLeavesTheFieldAsItWas) {
  const Unkeepable& c = GetParam();
  ProgramRun r = run("UpdateARCust", ChangeRecord, std::string(R"(fetch ARCUST KEYCUSTOMERID "4"
type ?ARC:CustomerName ")") + c.typed + R"("
expect message ")" + c.named + R"("
answer 1
expect field ?ARC:CustomerName "Customer 4"
type ?ARC:City "Zürich"
press ?OK
expect closed 1
)");
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<DumpRow> customers = dump("ARCUST");
  ASSERT_EQ(customers.size(), 4u);
  EXPECT_EQ(customers[2]["CustomerName"], "Customer 4");
  EXPECT_EQ(customers[2]["City"], "Zürich");
}

INSTANTIATE_TEST_SUITE_P(Texts, TypingOutsideCodePage,
                         ::testing::Values(Unkeepable{"Polish", "Łódź", "U+0141, U+017A"},
                                           Unkeepable{"Japanese", "日本", "U+65E5, U+672C"},
                                           Unkeepable{"Emoji", "Bob's 🏗 Supply", "U+1F3D7"},
                                           Unkeepable{"InvalidUtf8", "Caf\xE9", "byte 0xE9"}),
                         [](const ::testing::TestParamInfo<Unkeepable>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv::testing
