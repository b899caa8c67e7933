/*
 * Tries the typed ID as an exact key first, then as a search; one match is taken at once, several
 * go through RXQUEUE to a pick list.
 */
#include "receipts/entry/ReceiptJobSearch.h"

#include <algorithm>
#include <string>
#include <vector>

#include "invoices/entry/InvoiceFormControls.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARRCPTB.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Strings.h"
#include "siblings/JobSearch.h"

namespace kv {

void SearchReceiptJob(Window& window) {
  CLEAR(JCHEADER);
  JCH.JobID = ARRB.JOBID.view();
  GET(JCHEADER, JCH.KEYJOBID);
  if (ERRORCODE() == 0) return;
  std::vector<std::string> lines = JobSearchLines(EveryJobToSearch(), ARRB.JOBID.view());
  if (lines.empty()) return;
  std::string chosen = lines.front();
  if (lines.size() > 1) {
    RXQUEUE.Free();
    for (const std::string& line : lines) {
      RXQUEUE.Line = line;
      RXQUEUE.Add();
    }
    const Control& entry = window["?ARRB:JOBID"];
    // Packs x into the whole part and y into thousandths: 125 across and 120 down give 125.12.
    GLO.INCREMENT = (window.x + entry.x + 5) + (window.y + entry.y + 30) / 1000.0;
    SELECTJOBBYNAME();
    chosen = CLIP(RXQUEUE.Line.view());
  }
  // Keeps what stands before " - ", so "1001 - Barn" gives "1001"; without that separator the
  // length limit alone cuts the text.
  ARRB.JOBID = CLIP(chosen.substr(0, std::min<std::size_t>(chosen.find(" - "), JOBIDLEN ? JOBIDLEN : 10)));
}

}  // namespace kv
