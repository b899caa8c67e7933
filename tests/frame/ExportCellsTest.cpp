// Text cells of export lines never read as spreadsheet formulas; numbers
// stay as the report formats them.
#include <gtest/gtest.h>

#include "frame/ExportCells.h"

namespace kv {
namespace {

TEST(ExportCells, ATextThatWouldReadAsAFormulaTakesAnApostrophe) {
  const std::pair<const char*, const char*> cases[] = {
      {"=SUM(A1:A9)", "'=SUM(A1:A9)"}, {"+1 555 0100", "'+1 555 0100"}, {"-dash", "'-dash"},
      {"@cmd", "'@cmd"},               {"Anchor = bolts  ", "Anchor = bolts"}, {"", ""},
  };
  for (auto [text, cell] : cases) EXPECT_EQ(ExportTextCell(text), cell) << text;
  EXPECT_EQ(ExportLine({"1", ExportTextCell("-x"), "-5.00"}), "1\t'-x\t-5.00");
}

}  // namespace
}  // namespace kv
