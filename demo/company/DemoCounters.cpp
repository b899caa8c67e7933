// The company's counters past every row the demo made, as the last step:
// the next invoice number past the demo's invoices, posted or not, the
// next sales order and quote number past its orders and quotes (after the
// company's "SO-" and "Q-"), the next job ID past its jobs (by the
// company's step) and the next purchase order number past its purchase
// orders. A clerk's new documents of each kind then take numbers no row of
// the demo holds.
#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "demo/Demo.h"
#include "frame/CompanySetUp.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/ScanFileFields.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/ORHEADER.h"
#include "platform/dictionary/ORQHEAD.h"
#include "platform/dictionary/POMASTER.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace DemoCountersInternal {

// The number a document number is, after the text the company's numbers
// start with; 0 when it is no such number.
ULONG numberAfter(std::string_view prefix, std::string_view text) {
  const std::string number = TRIM(text);
  if (number.size() <= prefix.size() || UPPER(number.substr(0, prefix.size())) != UPPER(std::string(prefix))) return 0;
  const std::string digits = number.substr(prefix.size());
  if (digits.size() > 9 || !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); })) {
    return 0;
  }
  return static_cast<ULONG>(std::stoul(digits));
}

// The highest number of a field over a file; false, told, when the file
// cannot be read (a file the demo never made holds none).
template <class Field>
bool highest(File& file, Field& field, std::string_view prefix, ULONG& high, DemoContext& demo) {
  OPEN(file);
  if (ERRORCODE() == ErrorCode::FileNotFound) return true;
  if (ERRORCODE() != 0) return DemoFileFailed(file, demo);
  const ScanResult scan = ScanFileFields(file, {&field}, [&] { high = std::max(high, numberAfter(prefix, field.view())); });
  CLOSE(file);
  return !scan.failed() || DemoFileFailed(file, demo);
}

bool setCounters(DemoContext& demo) {
  if (!OpenDemoFile(SYSTEMS, demo, "counters")) return false;
  const bool read = ReadCompanySetUpRecord() == SetUpRecord::Read;
  CLOSE(SYSTEMS);
  if (!read) return DemoFileFailed(SYSTEMS, demo);
  const SYSTEMSRecord company = SYS;
  ULONG invoice = 0, order = 0, quote = 0, job = 0, purchase = 0;
  bool found = highest(ARINVB, ARIB.InvoiceNo, "", invoice, demo) && highest(ARINV, ARI.InvoiceNo, "", invoice, demo) &&
               highest(ORHEADER, ORH.OrderNumber, CLIP(company.OrderNumberPrefix.view()), order, demo) &&
               highest(ORQHEAD, ORQH.QuoteNumber, CLIP(company.QuoteNumberPrefix.view()), quote, demo) &&
               highest(JCHEADER, JCH.JobID, "", job, demo) && highest(POMASTER, POM.PONUMBER, "", purchase, demo);
  if (!found) return false;
  if (!OpenDemoFile(SYSTEMS, demo, "counters")) return false;
  bool kept = ReadCompanySetUpRecord() == SetUpRecord::Read;
  if (kept) {
    SYS.NextInvoiceNo = std::max(SYS.NextInvoiceNo, invoice + 1);
    SYS.NextOrderNumber = std::max(SYS.NextOrderNumber, order + 1);
    SYS.NextQuoteNumber = std::max(SYS.NextQuoteNumber, quote + 1);
    const LONG step = SYS.JobIDIncrement > 0 ? SYS.JobIDIncrement : 1;
    const ULONG nextJob = numberAfter("", SYS.NextJobID.view());
    if (nextJob != 0 && nextJob <= job) SYS.NextJobID = std::to_string(job + static_cast<ULONG>(step));
    SYS.NextPONumber = std::max(SYS.NextPONumber, purchase + 1);
    PUT(SYSTEMS);
    kept = ERRORCODE() == 0;
  }
  if (!kept) DemoFileFailed(SYSTEMS, demo);
  CLOSE(SYSTEMS);
  if (kept) {
    demo.out << "  next numbers: invoice " << SYS.NextInvoiceNo << ", order " << CLIP(SYS.OrderNumberPrefix.view()) << SYS.NextOrderNumber << ", quote "
             << CLIP(SYS.QuoteNumberPrefix.view()) << SYS.NextQuoteNumber << ", job " << CLIP(SYS.NextJobID.view()) << ", purchase order " << SYS.NextPONumber << '\n';
  }
  return kept;
}

}  // namespace DemoCountersInternal

const DemoStep countersStep{990, "the company's next numbers past the demo's own rows",
                            DemoCountersInternal::setCounters};

}  // namespace kv
