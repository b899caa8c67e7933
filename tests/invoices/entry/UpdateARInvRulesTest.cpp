// The rules of the trade invoice form that need no window: what a line
// shows in the line list, the subtotal text of an automatically billed
// invoice, the user's column format of the line list, and the title.
#include <gtest/gtest.h>

#include "invoices/entry/UpdateARInv.h"
#include "platform/runtime/DateTime.h"

namespace kv {
namespace {

// One row of the table: the line's fields, whether ticket descriptions are on, and the text
// expected. A date of 0 or an empty string stands for a part the line does not have.
struct LineShown {
  const char* name;
  bool ticketDescriptions;
  LONG date;
  const char* ticket;
  const char* location;
  const char* shown;
};

class LineDescription : public ::testing::TestWithParam<LineShown> {};

// The description is the same in each row, so rows differ only in what is put before it.
TEST_P(LineDescription, ShowsTheDescriptionOrTheTicketDescription) {
  ARDETBRecord line{};
  line.Description = "Gravel";
  line.DATE = GetParam().date;
  line.TicketNumber = GetParam().ticket;
  line.JobLocation = GetParam().location;
  EXPECT_EQ(InvoiceLineDescription(line, GetParam().ticketDescriptions), GetParam().shown);
}

// "Plain" fills date, ticket and location with the flag off, so none of them may show. In the
// other rows a missing part takes its " - " with it. The row's name becomes part of the test's
// name, so it must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Lines, LineDescription,
    ::testing::Values(LineShown{"Plain", false, DATE(3, 3, 2026), "4711", "Pad B", "Gravel"},
                      LineShown{"DateAndTicket", true, DATE(3, 3, 2026), "4711", "", "03/03/26 - 4711 - Gravel"},
                      LineShown{"AllThree", true, DATE(3, 3, 2026), "4711", "Pad B", "03/03/26 - 4711 - Pad B - Gravel"},
                      LineShown{"TicketOnly", true, 0, "4711", "", "4711 - Gravel"},
                      LineShown{"Nothing", true, 0, "", "", "Gravel"}),
    [](const ::testing::TestParamInfo<LineShown>& info) { return std::string(info.param.name); });

// The description is filled in too, to prove that it gives way to the text.
TEST(LineDescription, ATextLineShowsItsTextCutTo100Characters) {
  ARDETBRecord line{};
  line.TEXTFLAG = 1;
  line.Description = "not shown";
  line.TEXT = std::string(120, 'x');
  EXPECT_EQ(InvoiceLineDescription(line, true), std::string(100, 'x'));
}

TEST(SubtotalLine, TakesTheGroupsSubtotalAfterTotal) {
  EXPECT_EQ(SubtotalLineText("Labor Total: $0.00", *Decimal::parse("150.00")), "Labor Total: $150.00");
  EXPECT_EQ(SubtotalLineText("Total: $99.00 carried", *Decimal::parse("1234.5")), "Total: $1,234.50");
  EXPECT_EQ(SubtotalLineText("Materials Total 12.00", *Decimal::parse("5")), std::nullopt);
}

// The batch description loses its trailing spaces.
TEST(TradeInvoiceTitle, NamesTheRequestAndTheBatch) {
  EXPECT_EQ(TradeInvoiceTitle(1, 12, "Weekly   "), "Adding a Trade Invoice in Batch (12) Weekly");
  EXPECT_EQ(TradeInvoiceTitle(2, 3, "Spring"), "Changing a Trade Invoice in Batch (3) Spring");
  EXPECT_EQ(TradeInvoiceTitle(6, 3, "Spring"), "Viewing a Trade Invoice in Batch (3) Spring");
}

}  // namespace
}  // namespace kv
