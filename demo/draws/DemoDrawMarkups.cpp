// The markups of draw job 102400's lines, by which "Calculate Percent /
// Amount Complete" marks up the job's costs: site work (line 01) its
// labour by 10 % and its material by 15 %, the structure (line 02) its
// subcontract by 5 %. With the job's costs (labour 12,000.00, material
// 8,000.00, subcontract 20,000.00) the marked-up cost of line 01 is
// 22,400.00 and of line 02 21,000.00, both below the work the draw has
// already completed, so the lines keep their figures unless the user
// overrides.
#include <string>

#include "demo/Demo.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/JCPHASE.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace DemoDrawMarkupsInternal {

// A markup type of 1 adds its rate in percent to the cost.
constexpr BYTE CostPlusPercent = 1;

struct LineMarkup {
  ULONG recordID;  // the draw line's JCP:RECORDID (01 is 1, 02 is 2)
  const char* phase;
  const char* labor;
  const char* material;
  const char* subcontract;
};

const LineMarkup markups[] = {
    {1, "01", "10", "15", ""},
    {2, "02", "", "", "5"},
};

// Sets a cost type's markup when the line has one.
void markUp(const char* rate, BYTE& type, DECIMAL<9, 4>& markup) {
  if (!*rate) return;
  type = CostPlusPercent;
  markup = *Decimal::parse(rate);
}

bool markUpDrawLines(DemoContext& demo) {
  OPEN(JCPHASE);
  bool written = ERRORCODE() == 0;
  for (const LineMarkup& m : markups) {
    if (!written) break;
    CLEAR(JCPHASE);
    JCP.RECORDID = m.recordID;
    GET(JCPHASE, JCPHASERecord::KEYRECORDID);
    if (ERRORCODE() != 0 || CLIP(JCP.JOBID.view()) != "102400" || CLIP(JCP.PHASENUMBER.view()) != m.phase) {
      written = false;
      break;
    }
    markUp(m.labor, JCP.LaborFlag, JCP.LaborMarkup);
    markUp(m.material, JCP.MaterialFlag, JCP.MaterialMarkup);
    markUp(m.subcontract, JCP.SubcontractFlag, JCP.SubcontractMarkup);
    PUT(JCPHASE);
    written = ERRORCODE() == 0;
  }
  if (!written) demo.out << "  " << JCPHASE.name() << ": " << ERROR() << '\n';
  CLOSE(JCPHASE);
  if (written) demo.out << "  markups of job 102400: labour 10 %, material 15 %, subcontract 5 %\n";
  return written;
}

const DemoStep markupStep{406, "draw line markups", markUpDrawLines};

}  // namespace DemoDrawMarkupsInternal

}  // namespace kv
