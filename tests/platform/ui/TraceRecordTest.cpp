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

// File names are written as the file system spells them: a name beyond the
// code page stays whole, and one a procedure built from code page 1252 text
// reads as the file on disk is named.
TEST(TraceRecord, WritesFileNamesAsTheFileSystemSpellsThem) {
  TraceRecord r("filedialog");
  r.add("title", "Caf\xE9")
      .addFileName("path", "/tmp/\xE6\x97\xA5\xE6\x9C\xAC.pdf")
      .addFileName("built", "/tmp/Caf\xE9.pdf")
      .addFileName("answer", std::vector<std::string>{"/tmp/\xC5\x81\xC3\xB3" "d\xC5\xBA.pdf"});
  EXPECT_EQ(r.toJson(),
            "{\"kind\":\"filedialog\",\"title\":\"Caf\xC3\xA9\","
            "\"path\":\"/tmp/\xE6\x97\xA5\xE6\x9C\xAC.pdf\",\"built\":\"/tmp/Caf\xC3\xA9.pdf\","
            "\"answer\":[\"/tmp/\xC5\x81\xC3\xB3" "d\xC5\xBA.pdf\"]}");
}

}  // namespace
}  // namespace kv
