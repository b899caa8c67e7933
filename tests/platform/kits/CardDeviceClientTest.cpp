// The device client's documents: reply values read by element name as the
// processor's XML has them, request lines tabbed and escaped.
#include <gtest/gtest.h>

#include <string>

#include "platform/kits/CardDeviceClient.h"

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

}  // namespace
}  // namespace kv::testing
