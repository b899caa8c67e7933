// The proof button of the receipts list opens the saved proof formats on
// the tagged batch, and Print lists that batch under the chosen format.
#include <gtest/gtest.h>

#include <string>

#include "ReceiptBatchFixture.h"

namespace kv {
namespace ReceiptProofFromListTestInternal {

using ReceiptProofFromList = ReceiptBatchTest;

TEST_F(ReceiptProofFromList, TheProofButtonListsTheHighlightedBatchUnderAFormat) {
  Run r = openList("select ?BROWSE:4 1\npress ?PROOFLISTBUTTON\n"
                   "window \"Receipt Proof Listing\"\n"
                   "select ?BROWSE:1 1\npress ?Print\npreview close\npress ?Close\n",
                   "global GLO:PRINTPREVIEW \"1\"\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  std::vector<std::string> previews = r.of("preview");
  ASSERT_EQ(previews.size(), 1u);
  EXPECT_NE(previews[0].find("\"procedure\":\"PrintARReceiptsProof\""), std::string::npos) << previews[0];
  EXPECT_NE(previews[0].find("\"pages\":1"), std::string::npos) << previews[0];
}

}  // namespace ReceiptProofFromListTestInternal
}  // namespace kv
