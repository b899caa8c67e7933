// The words of the previewer's export button: most layouts say "Export This
// Report" at a preview zoom above 1 and "Export This Invoice" otherwise; a
// few forms say the same at any zoom.
#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/Procedures.h"
#include "tests/invoices/layouts/StandardLayoutFixture.h"

namespace kv::testing::standardlayouts {
namespace {

class ExportCaption : public StandardLayoutTest {
protected:
  void TearDown() override {
    GLO.PREVIEWZOOM = 0;
    StandardLayoutTest::TearDown();
  }
};

TEST_F(ExportCaption, FollowsTheZoomUnlessTheFormNamesItsOwn) {
  struct Case {
    const char* layout;
    bool billing;
    int zoom;
    const char* caption;
  };
  addTradeInvoice(1, 1, "1001", DATE(7, 1, 2025), 0);
  addJob();
  addBilling(2, 1, "2001");
  for (const Case& c : {Case{"ART9050", false, 1, "Export This Invoice"},
                        Case{"ART9050", false, 150, "Export This Report"},
                        Case{"ART9040", false, 1, "Export This Invoice"},
                        Case{"ART9040", false, 150, "Export This Invoice"},
                        Case{"ART66L", false, 150, "Export This Invoice"},
                        Case{"ARP66L", true, 150, "Export This Report"},
                        Case{"ARP9050", true, 1, "Export This Report"},
                        Case{"ARP9040", true, 1, "Export This Invoice"},
                        Case{"ARP9040", true, 150, "Export This Report"}}) {
    SCOPED_TRACE(std::string(c.layout) + " at zoom " + std::to_string(c.zoom));
    reopenFiles();
    GLO.PREVIEWZOOM = c.zoom;
    ThisThreadPrintRun().PreviewForEmail = 1;
    user.previews.clear();
    user.previewAnswer = PreviewAnswer::Close;
    ASSERT_TRUE(CallProcedure(c.layout));
    ASSERT_FALSE(user.previews.empty());
    EXPECT_TRUE(user.previews.back().canExport);
    EXPECT_EQ(user.previews.back().exportCaption, c.caption);
  }
}

}  // namespace
}  // namespace kv::testing::standardlayouts
