// The one-time repair of the invoice links of job costs.
#include "frame/CompanySetUp.h"
#include "jobbilling/AutoBilling.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace BillingLinkRepairInternal {

constexpr const char* Section = "Blenmar Korvane";

std::string entryName() { return "AutoJobBillRepairCompleted" + TRIM(DATAPATH.view()); }

// Whether the invoice is an automatic billing of the job, unposted or posted.
bool ownAutomaticBilling(ULONG invoiceID, const std::string& jobID) {
  CLEAR(ARINVB);
  ARIB.InvoiceID = invoiceID;
  GET(ARINVB, ARIB.KEYINVOICEID);
  if (ERRORCODE() == 0) {
    if (ARIB.AUTOBILLPOSITION != 0 && UPPER(CLIP(ARIB.JobID.view())) == UPPER(jobID)) return true;
  } else if (ERRORCODE() != ErrorCode::RecordNotFound) {
    CheckBillingStep("Getting ARInvB");
  }
  CLEAR(ARINV);
  ARI.InvoiceID = invoiceID;
  GET(ARINV, ARI.KEYINVOICEID);
  if (ERRORCODE() == ErrorCode::RecordNotFound) return false;
  CheckBillingStep("Getting ARInv");
  return ARI.AutoBillPosition != 0 && UPPER(CLIP(ARI.JobID.view())) == UPPER(jobID);
}

void repair() {
  std::vector<std::int64_t> stale;
  SET(GLTRANS);
  for (;;) {
    NEXT(GLTRANS);
    if (ERRORCODE() == ErrorCode::RecordNotAvailable) break;
    CheckBillingStep("Getting GLTrans");
    if (CLIP(GLT.JobID.view()).empty() || GLT.BILLINGINVOICEID == 0) continue;
    const std::int64_t position = POSITION(GLTRANS);
    const ULONG invoiceID = GLT.BILLINGINVOICEID;
    const std::string jobID = CLIP(GLT.JobID.view());
    if (!ownAutomaticBilling(invoiceID, jobID)) stale.push_back(position);
  }
  for (std::int64_t position : stale) {
    GET(GLTRANS, position);
    CheckBillingStep("Getting GLTrans");
    GLT.BILLINGINVOICEID = 0;
    PUT(GLTRANS);
    CheckBillingStep("Saving GLTrans");
  }
}

}  // namespace BillingLinkRepairInternal

bool RepairBillingLinksOnce() {
  using namespace BillingLinkRepairInternal;
  const std::string file = SetUpIniFile();
  if (GETINI(Section, entryName(), "0", file) != "0") return true;
  BillingFiles files{&GLTRANS, &ARINVB, &ARINV};
  if (!files.failure.empty()) {
    MESSAGE(files.failure);
    return false;
  }
  const std::string failure = RunInOneTransaction("repair of billing links", {&GLTRANS}, repair);
  if (!failure.empty()) {
    MESSAGE(failure);
    return false;
  }
  PUTINI(Section, entryName(), "1", file);
  return true;
}

}  // namespace kv
