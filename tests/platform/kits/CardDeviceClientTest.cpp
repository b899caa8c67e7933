// The device client's documents: reply values read by element name as the
// processor's XML has them, request lines tabbed and escaped.
#include <gtest/gtest.h>

#include <string>

#include "platform/kits/CardDeviceClient.h"
#include "platform/kits/HttpsRequest.h"

namespace kv::testing {
namespace {

TEST(CardDeviceDocuments, ReplyValuesAreReadByElementName) {
  std::string reply =
      "<?xml version=\"1.0\"?><RStream><CmdResponse><CmdStatus>Approved</CmdStatus>"
      "<TextResponse>A &amp; B</TextResponse></CmdResponse><TranResponse><RefNo>" +
      std::string(60, '7') + "</RefNo><Empty/></TranResponse></RStream>";
  EXPECT_EQ(ExtractReplyValue(reply, "CmdStatus"), "Approved");
  EXPECT_EQ(ExtractReplyValue(reply, "TextResponse"), "A & B");
  EXPECT_EQ(ExtractReplyValue(reply, "RefNo"), std::string(50, '7'));
  EXPECT_EQ(ExtractReplyValue(reply, "Empty"), "");
  EXPECT_EQ(ExtractReplyValue(reply, "AuthCode"), "");
  EXPECT_EQ(ExtractReplyValue("<RStream><CmdStatus>Approved</RStream>", "CmdStatus"), "");
  EXPECT_EQ(ExtractReplyValue("", "CmdStatus"), "");
}

TEST(CardDeviceDocuments, RequestLinesAreTabbedAndEscaped) {
  TStreamDocument d;
  d.line(0, "<TStream>");
  d.element(1, "InvoiceNo", "A&B<1>\"'   ");
  d.line(0, "</TStream>");
  EXPECT_EQ(d.text(), "<TStream>\r\n\t<InvoiceNo>A&amp;B&lt;1&gt;&quot;&apos;</InvoiceNo>\r\n</TStream>");
}

// The card processors' reply waits: a whole number of seconds from 1 to
// 99999 is taken; anything else leaves the processor's own wait.
TEST(CardReplyWait, OnlyAWholePositiveNumberOfSecondsIsTaken) {
  const struct {
    const char* setting;
    long seconds;
  } cases[] = {{"2", 2}, {" 45 ", 45}, {"99999", 99999}, {"", 60},     {"0", 60},
               {"-5", 60}, {"1.5", 60}, {"ten", 60},    {"100000", 60}};
  for (const auto& c : cases) EXPECT_EQ(SecondsSetting(c.setting, 60), c.seconds) << '"' << c.setting << '"';
}

}  // namespace
}  // namespace kv::testing
