// The print button's menu decides where the print that follows goes,
// whatever the preview setting was before; Cancel leaves it alone.
#include <gtest/gtest.h>

#include <string>

#include "frame/PrintDestinationPopup.h"
#include "platform/runtime/Globals.h"
#include "platform/ui/ScriptedDriver.h"
#include "platform/ui/UiSession.h"

namespace kv {
namespace {

struct DestinationCase {
  const char* name;
  BYTE previewBefore;
  const char* popupStep;
  bool prints;
  BYTE previewAfter;
};

class PrintDestination : public ::testing::TestWithParam<DestinationCase> {
protected:
  void TearDown() override { GLO.PRINTPREVIEW = 1; }
};

TEST_P(PrintDestination, FollowsTheChoiceForThePrintThatFollows) {
  const DestinationCase& c = GetParam();
  GLO.PRINTPREVIEW = c.previewBefore;
  ScriptedDriver driver(ParseScript(c.popupStep), [](std::string_view) { return std::nullopt; });
  UiSession session(driver);
  ScopedUiSession scope(session);
  EXPECT_EQ(PrintDestinationPopup(), c.prints);
  EXPECT_EQ(GLO.PRINTPREVIEW, c.previewAfter);
  driver.finish(0);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, PrintDestination,
    ::testing::Values(DestinationCase{"PreviewAfterADirectPrint", 0, "popup \"&Preview the Report to Screen\"", true, 1},
                      DestinationCase{"PreviewWithPreviewOn", 1, "popup 1", true, 1},
                      DestinationCase{"PrinterWithPreviewOn", 1, "popup 2", true, 0},
                      DestinationCase{"CancelKeepsTheSettingOff", 0, "popup \"Cancel\"", false, 0},
                      DestinationCase{"NoChoiceKeepsTheSettingOn", 1, "popup 0", false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv
