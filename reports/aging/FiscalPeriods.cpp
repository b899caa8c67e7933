/*
 * Looks up periods in GLFISCAL by number and lets the user pick one. Both description functions
 * rest on ReadFiscalPeriod, while PickFiscalPeriod hands the number to BrowseGLFiscal and takes
 * the choice back through the shared GLF buffer and the global response.
 */
#include "reports/aging/FiscalPeriods.h"

#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/GLFISCAL.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Requests.h"

namespace kv {

std::optional<FiscalPeriod> ReadFiscalPeriod(ULONG number) {
  // The cast below keeps only 16 bits: without this test 65537 would become 1 and find the wrong
  // period.
  if (number == 0 || number > 0xFFFF) return std::nullopt;
  CLEAR(GLFISCAL);
  GLF.FiscalPeriod = static_cast<USHORT>(number);
  if (ACCESS::GLFISCAL.TryFetch(GLF.KEYFISCALPERIODDOWN) != Level::Benign) return std::nullopt;
  return FiscalPeriod{number, CLIP(GLF.Description.view()), GLF.StartDate, GLF.EndDate, GLF.Status.str()};
}

std::string PeriodDescription(ULONG number) {
  std::optional<FiscalPeriod> period = ReadFiscalPeriod(number);
  return period ? period->description : std::string();
}

std::string PeriodDescriptionWithStatus(ULONG number) {
  std::optional<FiscalPeriod> period = ReadFiscalPeriod(number);
  if (!period) return {};
  std::string text = period->description;
  if (period->status == "L") text += " (LOCKED)";
  else if (period->status == "C") text += " (CLOSED)";
  return SUB(text, 1, 30);
}

bool PickFiscalPeriod(ULONG& number) {
  CLEAR(GLFISCAL);
  GLF.FiscalPeriod = static_cast<USHORT>(number);
  GLOBALREQUEST = SelectRecord;
  // Preset so that a browse which sets no response counts as cancelled and leaves the number
  // unchanged.
  GLOBALRESPONSE = RequestCancelled;
  CallProcedure("BrowseGLFiscal");
  if (GLOBALRESPONSE != RequestCompleted) return false;
  number = GLF.FiscalPeriod;
  return true;
}

}  // namespace kv
