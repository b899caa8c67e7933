/*
 * Counts a job's draw lines through a view on JCPHASE limited to that job. Both public functions
 * go through countOf and pass on its empty result, so a count of 0 stays distinct from a failed
 * one.
 */
#include "draws/entry/DrawLineCounts.h"

#include "platform/data/Levels.h"
#include "platform/data/ViewManager.h"
#include "platform/dictionary/JCPHASE.h"
#include "receivables/DrawLineSql.h"

namespace kv {

namespace {

std::optional<ViewTotals> countOf(std::string_view jobID, const std::vector<ViewSum>& sums,
                                  const std::string& condition, std::vector<Value> parameters) {
  VIEWMANAGER view(JCPHASE);
  view.AddRange("JCP:JOBID", Value(jobID));
  // An empty condition leaves the job as the only limit, as CountDrawLines needs.
  if (!condition.empty()) view.AddCondition(condition, std::move(parameters));
  if (view.Open() != Level::Benign) return std::nullopt;
  return view.Totals(sums);
}

}  // namespace

std::optional<std::vector<Decimal>> CountDrawLines(std::string_view jobID, const std::vector<std::string>& rules) {
  std::vector<ViewSum> sums;
  // One sum per rule in the same order, so the caller can match results by position.
  for (const std::string& rule : rules) sums.push_back(ViewSum::OfSql(rule, DrawLineSqlPlaces));
  std::optional<ViewTotals> totals = countOf(jobID, sums, {}, {});
  if (!totals) return std::nullopt;
  return totals->sums;
}

std::optional<std::size_t> CountDrawLinesWhere(std::string_view jobID, const std::string& condition,
                                               std::vector<Value> parameters) {
  std::optional<ViewTotals> totals = countOf(jobID, {}, condition, std::move(parameters));
  if (!totals) return std::nullopt;
  return totals->count;
}

}  // namespace kv
