// What the draw's windows and printouts draw stays clear of their frames and
// rules: the cover preview's address boxes hold their texts inside them,
// and the continuation sheets' column headings end above the rule under
// them.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/Layout.h"

namespace kv::testing {
namespace {

const LayoutDefinition& layout(const char* label) {
  const LayoutDefinition* found = LayoutLibrary::instance().find("zunar$zunaraia", label);
  EXPECT_NE(found, nullptr) << label;
  static const LayoutDefinition none;
  return found ? *found : none;
}

TEST(DrawLayouts, TheCoverPreviewsAddressBoxesHoldTheirTextsInside) {
  const LayoutDefinition& form = layout("UPDATEAIA$WINDOW");
  for (const char* group : {"?ARCHITECTGROUP", "?CMGROUP"}) {
    const LayoutControl* g = form.find(group);
    ASSERT_NE(g, nullptr) << group;
    int held = 0;
    for (const LayoutControl& c : form.controls) {
      if (c.parent != g->number) continue;
      ++held;
      // The frame's line and the text each need their room.
      EXPECT_GE(*c.x, *g->x + 4) << group << " " << c.use;
      EXPECT_GE(*c.y, *g->y + 4) << group << " " << c.use;
      if (c.width) EXPECT_LE(*c.x + *c.width, *g->x + *g->width - 2) << group << " " << c.use;
      if (c.height) EXPECT_LE(*c.y + *c.height, *g->y + *g->height - 2) << group << " " << c.use;
    }
    EXPECT_EQ(held, 2) << group;
  }
}

// A heading in a font of N points is N / 72 inch high: thousandths of an
// inch, the unit of the printouts.
int headingHeight(const LayoutControl& c) { return (c.font.size * 1000 + 71) / 72; }

TEST(DrawLayouts, TheContinuationHeadingsEndAboveTheRuleUnderThem) {
  for (const char* label : {"P1601$REPORT", "P1603$REPORT", "P1605$REPORT"}) {
    const LayoutDefinition& report = layout(label);
    int checked = 0;
    for (const LayoutControl& rule : report.controls) {
      // The rule that closes a page form's headings: across the page.
      if (rule.type != ControlType::Line || !rule.width || *rule.width != 10000 || !rule.height || *rule.height != 0 ||
          *rule.y < 1500)
        continue;
      for (const LayoutControl& heading : report.controls) {
        if (heading.parent != rule.parent || heading.type != ControlType::Prompt || !heading.y ||
            *heading.y >= *rule.y || *heading.y < 1200)
          continue;
        ++checked;
        EXPECT_LT(*heading.y + headingHeight(heading), *rule.y)
            << label << " \"" << heading.text << "\" at " << *heading.y << " runs into the rule at " << *rule.y;
      }
    }
    EXPECT_GT(checked, 20) << label;
  }
}

}  // namespace
}  // namespace kv::testing
