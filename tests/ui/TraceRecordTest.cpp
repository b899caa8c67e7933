#include <gtest/gtest.h>

#include "platform/ui/TraceRecord.h"

namespace kv {
namespace {

TEST(TraceRecord, WritesOneJsonObjectWithItsValuesInOrder) {
  TraceRecord r("message");
  r.add("caption", "Insufficient Access")
      .add("text", "User JD has read only privileges|in the \"AR\" module.")
      .add("answer", 1)
      .add("items", std::vector<std::string>{"&Copy", "~Cu&t"})
      .add("save", false);
  EXPECT_EQ(r.toJson(),
            "{\"kind\":\"message\",\"caption\":\"Insufficient Access\","
            "\"text\":\"User JD has read only privileges|in the \\\"AR\\\" module.\",\"answer\":1,"
            "\"items\":[\"&Copy\",\"~Cu&t\"],\"save\":false}");
}

// Texts are the system's code page 1252; the trace is UTF-8, one record a
// line, so control characters must never break a line.
TEST(TraceRecord, ConvertsTheCodePageAndEscapesControlCharacters) {
  TraceRecord r("popup");
  r.add("item", std::string("\x95 small text\r\n\\x\x01"));
  EXPECT_EQ(r.toJson(), "{\"kind\":\"popup\",\"item\":\"\xE2\x80\xA2 small text\\r\\n\\\\x\\u0001\"}");
}

}  // namespace
}  // namespace kv
