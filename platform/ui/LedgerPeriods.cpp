/*
 * Looks up fiscal periods in GLFISCAL by date or by number, and turns the result into a label or a
 * reason to refuse posting. Each lookup holds a PeriodsOpen guard, reads a record into the shared
 * GLF buffer and copies it out before the guard closes the file. A file that was already open
 * stays open, but its record buffer and position are changed.
 */
#include "platform/ui/LedgerPeriods.h"

#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/GLFISCAL.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace LedgerPeriodsInternal {

LedgerPeriod periodInBuffer() {
  return {GLF.FiscalPeriod, CLIP(GLF.Description.view()), GLF.StartDate, GLF.EndDate, GLF.Status.str()};
}

// Opens GLFISCAL for the life of the object when it is not open; false
// when the company has no such file.
class PeriodsOpen {
public:
  PeriodsOpen() : opened_(!IsOpen(GLFISCAL)) {
    if (!opened_) return;
    OPEN(GLFISCAL);
    usable_ = ERRORCODE() == 0;
  }
  ~PeriodsOpen() {
    // After a failed OPEN the file is not open, so nothing is closed; a file the caller had open
    // is left alone.
    if (opened_ && IsOpen(GLFISCAL)) CLOSE(GLFISCAL);
  }
  PeriodsOpen(const PeriodsOpen&) = delete;
  PeriodsOpen& operator=(const PeriodsOpen&) = delete;
  bool usable() const { return usable_; }

private:
  bool opened_;
  bool usable_ = true;
};

std::optional<LedgerPeriod> periodNumbered(USHORT number) {
  PeriodsOpen periods;
  if (!periods.usable()) return std::nullopt;
  // The key field must be filled after CLEAR, which would wipe it, and before GET, which searches
  // by it.
  CLEAR(GLFISCAL);
  GLF.FiscalPeriod = number;
  GET(GLFISCAL, GLF.KEYFISCALPERIODDOWN);
  if (ERRORCODE() != 0) return std::nullopt;
  return periodInBuffer();
}

}  // namespace LedgerPeriodsInternal

std::optional<LedgerPeriod> LedgerPeriodOfDate(LONG date) {
  using namespace LedgerPeriodsInternal;
  PeriodsOpen periods;
  if (!periods.usable()) return std::nullopt;
  SET(GLFISCAL);
  for (NEXT(GLFISCAL); ERRORCODE() == 0; NEXT(GLFISCAL)) {
    // Both end days belong to the period. If periods overlap, the first one read wins.
    if (GLF.StartDate <= date && date <= GLF.EndDate) return periodInBuffer();
  }
  return std::nullopt;
}

std::string LedgerPeriodLabel(USHORT period) {
  using namespace LedgerPeriodsInternal;
  std::optional<LedgerPeriod> found = period == 0 ? std::nullopt : periodNumbered(period);
  // A period without a first day gives an empty label, as there is no month to show.
  if (!found || found->first <= 0) return {};
  auto twoDigits = [](long n) { return (n < 10 ? "0" : "") + std::to_string(n); };
  return twoDigits(MONTH(found->first)) + "/" + twoDigits(YEAR(found->first) % 100);
}

std::optional<std::string> PostingPeriodRefusal(USHORT period) {
  using namespace LedgerPeriodsInternal;
  if (period == 0)
    return "No fiscal period of the ledger holds today's date, " + FORMAT(Value(TODAY()), "@d02") +
           ": there is no period to post into.";
  std::optional<LedgerPeriod> found = periodNumbered(period);
  // A GLFISCAL that cannot be opened also ends here, because periodNumbered returns nothing in
  // both cases.
  if (!found) return "Fiscal period " + std::to_string(period) + " is not among the ledger's fiscal periods.";
  if (found->status == "L") return "Fiscal period " + found->description + " is locked.";
  if (found->status == "C") return "Fiscal period " + found->description + " is closed.";
  return std::nullopt;
}

}  // namespace kv
