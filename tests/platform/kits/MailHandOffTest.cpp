// The hand-off file of the outside mail program: escaping and the split of
// an address entry into names and address.
#include <gtest/gtest.h>

#include "platform/kits/MailHandOff.h"
#include "platform/runtime/PathMap.h"

namespace kv {

namespace {

// Each value carries some of the five characters XML reserves, so a value written raw would break
// the file or add an element to it. The expected lines also show that the blanks after the company
// name are cut.
TEST(MailHandOffTest, EveryElementEscapesAllFiveXmlCharacters) {
  HandOffRecipient r = HandOffRecipientOf("O'Neil \"Jo\" <jo@x.com>");
  r.body = {"Terms & <Voucher>evil.pdf</Voucher>"};
  // A file named as the workstations name it is handed over by its path here.
  r.vouchers = {"C:\\PDF\\Invoice 1 from Lee & Roe.pdf"};
  // The drive letter becomes a lower-case folder under the drives root, so C:\PDF\x is expected as
  // drives/c/PDF/x. The & in the file name still needs escaping in the element.
  std::string file = (PathMap::process().roots().drives / "c" / "PDF" / "Invoice 1 from Lee & Roe.pdf").string();
  std::vector<std::string> lines = HandOffLines("Lee & Roe  ", "Invoice <1>", {r});
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "<Main>",
                       "  <Company>Lee &amp; Roe</Company>",
                       "  <Subject>Invoice &lt;1&gt;</Subject>",
                       "  <Recipient>",
                       "    <First>O&apos;Neil</First>",
                       "    <Last>&quot;Jo&quot;</Last>",
                       "    <Email>jo@x.com</Email>",
                       "    <Body>",
                       "Terms &amp; &lt;Voucher&gt;evil.pdf&lt;/Voucher&gt;",
                       "    </Body>",
                       "    <Voucher>" + XmlEscaped(file) + "</Voucher>",
                       "  </Recipient>",
                       "</Main>",
                   }));
}

TEST(MailHandOffTest, AddressEntriesSplitIntoNamesAndAddress) {
  struct Case {
    const char* entry;
    const char* first;
    const char* last;
    const char* address;
  };
  // The last word of the name becomes the last name and all before it the first, so a single word
  // leaves the last name empty. Quotes around the whole name are removed, and angle brackets
  // inside them are part of the name, not the address.
  for (const Case& c : {Case{"bob@x.com", "", "", "bob@x.com"},
                        Case{" Ann Lee <ann@x.com>", "Ann", "Lee", "ann@x.com"},
                        Case{"Mary Ann Lee <m@x.com>", "Mary Ann", "Lee", "m@x.com"},
                        Case{"Cher <c@x.com>", "Cher", "", "c@x.com"},
                        Case{"<z@x.com>", "", "", "z@x.com"},
                        Case{"\"Lee, Ann <x@evil.example>\" <ann@x.com>", "Lee, Ann", "<x@evil.example>", "ann@x.com"}}) {
    HandOffRecipient r = HandOffRecipientOf(c.entry);
    EXPECT_EQ(r.first, c.first) << c.entry;
    EXPECT_EQ(r.last, c.last) << c.entry;
    EXPECT_EQ(r.address, c.address) << c.entry;
  }
  // The display name counts 32 characters at most.
  HandOffRecipient longName = HandOffRecipientOf("Abcdefghij Klmnopqrst Uvwxyzabcd Efghij <l@x.com>");
  // The cut comes before the split: the name has 39 characters, its first 32 end right after
  // Uvwxyzabcd, and so that word becomes the last name.
  EXPECT_EQ(longName.first, "Abcdefghij Klmnopqrst");
  EXPECT_EQ(longName.last, "Uvwxyzabcd");
}

TEST(MailHandOffTest, TextLinesSplitAtLineEnds) {
  // A CR LF pair ends one line, an empty line in between is kept, and the last line needs no end.
  // Empty text still gives one empty line, not an empty list.
  EXPECT_EQ(TextLines("a\r\nb\r\n\r\nc"), (std::vector<std::string>{"a", "b", "", "c"}));
  EXPECT_EQ(TextLines(""), std::vector<std::string>{""});
}

}  // namespace

}  // namespace kv
