// The demo company's invoice batches beside ADM's trade batch 1: batches of
// the second user KL (Kim Lopez), one open to all, one that others may see
// but not change, one hidden from others, and ADM's batch of monthly
// maintenance contracts that repeats every month. They start empty; their
// owners fill them.
#include "demo/Demo.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/runtime/DateTime.h"

namespace kv {

namespace DemoBatchesInternal {

struct DemoBatch {
  USHORT id;
  const char* owner;
  const char* description;
  BYTE secure;      // 0 open to all, 1 others may not change it, 2 hidden from others
  const char* kind;  // the default kind of a new invoice: "T" trade, "P" progress billing
  USHORT repeatMonths;  // 0 for a batch that does not repeat
};

const DemoBatch batches[] = {
    {20, "KL", "Service calls - KL", 0, "T", 0},
    {21, "KL", "Progress billings - KL", 1, "P", 0},
    {22, "KL", "Year-end adjustments", 2, "T", 0},
    {23, "ADM", "Monthly maintenance", 0, "T", 1},
};

// Batches follow batch 1 in the list's order, from position 20 on.
bool makeBatches(DemoContext& demo) {
  OPEN(ARBATCH);
  if (ERRORCODE() != 0) {
    demo.out << "  invoice batches: " << ERROR() << '\n';
    return false;
  }
  bool added = true;
  for (const DemoBatch& b : batches) {
    CLEAR(ARBATCH);
    ARB.BatchID = b.id;
    ARB.SortID = b.id;
    ARB.UserID = b.owner;
    ARB.Description = b.description;
    ARB.SECURE = b.secure;
    ARB.DEFAULTINVOICETYPE = b.kind;
    ARB.WARNPREPAID = 1;
    ARB.REINSERT = 1;
    ARB.BILLCOSTCODE = 1;
    ARB.ARAccount = "1200-00";
    if (b.repeatMonths) {
      ARB.REPEATING = 1;
      ARB.FREQUENCYTYPE = 1;
      ARB.FREQUENCY2 = b.repeatMonths;
      ARB.DATELASTPOSTING = TODAY() - 30;
    }
    if (!(added = AddDemoRecord(ARBATCH, demo))) break;
  }
  CLOSE(ARBATCH);
  if (added) {
    demo.out << "  " << std::size(batches) << " more invoice batches: KL's open, secure and hidden ones, ADM's monthly one\n";
  }
  return added;
}

const DemoStep batchStep{270, "invoice batches of several users", makeBatches};

}  // namespace DemoBatchesInternal

}  // namespace kv
