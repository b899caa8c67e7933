// The demo company's standard texts: a few paragraphs its invoices take for
// their memo and text lines.
#include "demo/Demo.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/STDTEXT.h"

namespace kv {

namespace DemoStandardTextsInternal {

struct DemoText {
  const char* name;
  const char* text;
};

// Each row becomes one STDTEXT record, its name going in as TEXTID. A line break inside a text is
// written \r\n, as in Retention, which takes two lines.
const DemoText texts[] = {
    {"Net 30", "Payment is due within 30 days of the invoice date."},
    {"Retention", "Retention is billed separately on completion of the work\r\nand acceptance by the owner."},
    {"Warranty", "All work is warranted against defects in workmanship for one year from completion."},
    {"Delivery", "Delivered to the job site; the customer's representative signed for the materials."},
};

bool makeTexts(DemoContext& demo) {
  if (!RefreshDemoFile(STDTEXT, demo)) return false;
  bool added = true;
  for (const DemoText& t : texts) {
    // Empties the record first, so that no field keeps a value from the text before.
    CLEAR(STDTEXT);
    STX.TEXTID = t.name;
    STX.TEXT = t.text;
    // The outcome is kept in added, so a failed add still passes the CLOSE below before the step
    // returns false.
    if (!(added = AddDemoRecord(STDTEXT, demo))) break;
  }
  CLOSE(STDTEXT);
  if (added) demo.out << "  standard texts: " << std::size(texts) << '\n';
  return added;
}

const DemoStep textStep{194, "standard texts", makeTexts};

}  // namespace DemoStandardTextsInternal

}  // namespace kv
