// The demo company's cash registers: the front counter and the will-call
// counter, both free, with a float in the drawer.
#include "demo/Demo.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/CSBATCH.h"

namespace kv {

namespace DemoRegistersInternal {

struct DemoRegister {
  USHORT id;
  const char* description;
  const char* floatAmount;
};

const DemoRegister registers[] = {
    {1, "Front Counter", "150.00"},
    {2, "Will-Call Counter", "100.00"},
};

bool makeRegisters(DemoContext& demo) {
  if (!RefreshDemoFile(CSBATCH, demo)) return false;
  bool added = true;
  for (const DemoRegister& r : registers) {
    CLEAR(CSBATCH);
    CSB.BatchID = r.id;
    CSB.UserID = "ADM";
    CSB.Description = r.description;
    CSB.FLOATAMOUNT = *Decimal::parse(r.floatAmount);
    if (!(added = AddDemoRecord(CSBATCH, demo))) break;
  }
  CLOSE(CSBATCH);
  if (added) demo.out << "  cash registers: " << std::size(registers) << '\n';
  return added;
}

const DemoStep registerStep{252, "cash registers", makeRegisters};

}  // namespace DemoRegistersInternal

}  // namespace kv
