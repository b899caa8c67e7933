/*
 * Reads and writes the job-cost, invoice and options records behind unit-price billing, and shapes
 * the texts its reports print. The functions that read files work through the shared record
 * buffers: they clear a buffer, set its key fields and read, so whatever the caller held there is
 * lost. In a move to prior, the search for an unposted batch runs before any line is moved.
 */
#include "jobbilling/unitprice/UnitPriceShared.h"

#include <algorithm>

#include "jobbilling/JobBillingShared.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/UiSession.h"

namespace kv {

namespace UnitPriceSharedInternal {

constexpr std::size_t agreementLength = 500;

// The text cut or filled with blanks to `length`, its leading blanks kept.
std::string padded(std::string_view text, std::size_t length) {
  std::string fitted(text.substr(0, std::min(text.size(), length)));
  fitted.resize(length, ' ');
  return fitted;
}

}  // namespace UnitPriceSharedInternal

UnitPriceHandOff& UnitPriceBillingState() {
  // The values outlive the windows that set them, so a one-time flag such as EditNextLine must be
  // reset by whoever acts on it.
  thread_local UnitPriceHandOff state;
  return state;
}

std::optional<JCCOSTRecord> UnitPriceCostRecord(std::string_view jobID, std::string_view lineCostCode,
                                                bool* failed) {
  using namespace UnitPriceSharedInternal;
  // Padding comes first because substr throws when it starts past the end: a 5-character code
  // would fail at position 10, but padded it yields a blank type.
  const std::string code = padded(lineCostCode, 14);
  CLEAR(JCCOST);
  JCC.JobID = jobID;
  JCC.CostCode = CLIP(code.substr(0, 10));
  JCC.CostType = CLIP(code.substr(10, 4));
  GET(JCCOST, JCC.KEYJOBCODETYPE);
  if (ERRORCODE() == 0) return JCC;
  // A missing record is an ordinary answer. The flag is never set to false here, so the caller
  // must initialize it.
  if (failed && ERRORCODE() != ErrorCode::RecordNotFound) *failed = true;
  return std::nullopt;
}

void MoveUnitPriceLineToPrior(ULONG recordID) {
  CLEAR(JCPHASE);
  JCP.RECORDID = recordID;
  GET(JCPHASE, JCPHASERecord::KEYRECORDID);
  // Must precede the sums: after a failed read the figures below would not be the line's own.
  CheckBillingStep("Writing JCPhase (1)");
  JCP.PRIORBILLED = Decimal(JCP.PRIORBILLED) + Decimal(JCP.CURRENTBILLED);
  JCP.PRIORQUANTITY = Decimal(JCP.PRIORQUANTITY) + Decimal(JCP.CURRENTQUANTITY);
  // Last billed is taken before the current figures are cleared. Prior 100 and current 25 become
  // prior 125, last 25, current 0; a second call would overwrite that 25 with 0.
  JCP.LASTBILLED = JCP.CURRENTBILLED;
  JCP.LASTQUANTITY = JCP.CURRENTQUANTITY;
  JCP.CURRENTBILLED = Decimal();
  JCP.CURRENTQUANTITY = Decimal();
  PUT(JCPHASE);
  CheckBillingStep("Writing JCPhase (1)");
}

std::optional<std::string> UnpostedUnitPriceBillingBatch(std::string_view jobID) {
  std::optional<std::string> batch;
  CLEAR(ARINVB);
  ARIB.JobID = jobID;
  const ScanResult scan = ScanMatching(ARINVBRecord::KEYJOBID, 1, [&] {
    if (ARIB.UNITPRICEBILLING != 1) return ScanStep::Next;
    // The result holds a value even if the batch number is blank, so test for a value, not for
    // text.
    batch = CLIP(ARIB.BatchNo.view());
    return ScanStep::Stop;
  });
  if (scan.failed()) CheckBillingStep("Getting ARInvB");
  return batch;
}

void TellUnitPriceBillingExists(const std::string& batch) {
  WarningBeep();
  MESSAGE("You are attempting to generate Unit Price Billing.  An |unposted Unit Price Billing already exists for "
          "this job |in Invoice Batch # " + batch + ".|" + "|In order to generate this billing you must first "
          "either |" + "post or delete the above mentioned billing from batch " + batch + ".",
          "Unit Price Billing Already Exists", Icon::Exclamation);
}

std::vector<JCPHASERecord> UnitPriceLines(std::string_view jobID, const Key& order, bool* failed) {
  std::vector<JCPHASERecord> lines;
  CLEAR(JCPHASE);
  JCP.JOBID = jobID;
  const ScanResult scan = ScanMatching(order, 1, [&] { lines.push_back(JCP); });
  // Lines read before a failure are still returned, so a caller needing the whole job must check
  // the flag.
  if (failed && scan.failed()) *failed = true;
  return lines;
}

std::string DefaultFirstAgreementText() {
  return "If you disagree with the quantities shown herein, please contact the resident engineer for this project "
         "and advise us accordingly.\r\n\r\nIf you agree with these quantities, please sign below and return to us "
         "for processing.";
}

std::string DefaultSecondAgreementText() {
  return std::string("If you disagree with the final quantities shown herein, please ") +
         " contact the resident engineer for this project and advise us accordingly." + "\r\n\r\n" +
         "If you agree with these final quantities, please sign below and return to us for " +
         "processing.  Final Payment will include retainage where applicable.";
}

std::string AgreementText(const ARLIMITSRecord& options, int which) {
  using namespace UnitPriceSharedInternal;
  // Widening to 1000 characters keeps the second half's offset valid for a short memo.
  const std::string memo = padded(options.MemoField.view(), 2 * agreementLength);
  return CLIP(memo.substr(which == 2 ? agreementLength : 0, agreementLength));
}

void SetAgreementTexts(ARLIMITSRecord& options, std::string_view first, std::string_view second) {
  using namespace UnitPriceSharedInternal;
  // The first text fills exactly 500 characters, so the second starts where AgreementText looks
  // for it; longer texts are cut silently.
  options.MemoField = padded(first, agreementLength) + padded(second, agreementLength);
}

bool FindUnitPriceOptions() {
  CLEAR(ARLIMITS);
  ARL.REPORT = UnitPriceOptionsName;
  GET(ARLIMITS, ARL.KEYREPORT);
  return ERRORCODE() == 0;
}

std::string UnitPriceCityLine(std::string_view city, std::string_view state, std::string_view zip) {
  const std::string tail = std::string(state) + "  " + std::string(zip);
  // With neither city nor state, trimming leaves the ZIP alone.
  if (CLIP(city).empty()) return LTRIM(tail);
  return CLIP(city) + ", " + tail;
}

AddressLines StatementAddress(std::string_view address1, std::string_view address2, std::string_view cityLine) {
  AddressLines lines{CLIP(address1), CLIP(address2), CLIP(cityLine)};
  // Only the second line is closed up; a blank first line stays blank, unlike in VoucherAddress.
  if (lines.line2.empty()) {
    lines.line2 = lines.line3;
    lines.line3.clear();
  }
  return lines;
}

AddressLines VoucherAddress(std::string_view address1, std::string_view address2, std::string_view cityLine) {
  std::vector<std::string> set;
  for (std::string_view line : {address1, address2}) {
    if (!CLIP(line).empty()) set.push_back(CLIP(line));
  }
  set.push_back(CLIP(cityLine));
  // The set holds one to three lines here; filling it to three makes the indexes below valid. With
  // only the second address line given, it prints first and the city line second.
  set.resize(3);
  return {set[0], set[1], set[2]};
}

}  // namespace kv
