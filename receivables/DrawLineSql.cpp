#include "receivables/DrawLineSql.h"

#include "platform/data/ViewTotals.h"
#include "platform/dictionary/JCPHASE.h"

namespace kv {

namespace {

std::string column(const void* field, std::string_view alias) { return SqlColumnOf(JCPHASE, field, alias); }

}  // namespace

// The columns hold whole units of their places: retainage of 4, money of
// 2, so money times 100 is in retainage's units and the retainage at the
// rate (billed x rate / 100) is the billed column times the rate.
std::string DrawLineToBringUpToDateSql(std::string_view alias) {
  const std::string prior = column(&JCP.PRIORRETAINAGE, alias);
  const std::string off = "abs(" + prior + " - " + column(&JCP.PRIORBILLED, alias) + " * " +
                          column(&JCP.AIARETAINAGE, alias) + ")";
  // Brought back when the rounded rate differs from the stored retainage by
  // less than 1.00 (10000 units) and is not it: then the unrounded one lies
  // at least half a unit away and less than 10000.5 units.
  const std::string nearRate = "(" + off + " >= 0.49 AND " + off + " < 10000.51)";
  const std::string due = "((" + column(&JCP.PRIORBILLED, alias) + " + " + column(&JCP.CURRENTBILLED, alias) + " + " +
                          column(&JCP.CURRENTSTOREDMATERIAL, alias) + " - " + column(&JCP.PRIORAMOUNTDUE, alias) +
                          ") * 100 - " + prior + " - " + column(&JCP.CURRENTRETAINAGE, alias) + ")";
  // The amount due as its column holds it: to the cent, half away from 0.
  return "(CASE WHEN " + nearRate + " OR " + column(&JCP.CURRENTAMOUNTDUE, alias) + " <> round(" + due +
         " / 100.0) THEN 1 ELSE 0 END)";
}

// Below 0 and not withheld: neither the scheduled value nor this period's
// work and stored material below 0.
std::string DrawLineReleasingSql(std::string_view alias) {
  return "(CASE WHEN " + column(&JCP.CURRENTRETAINAGE, alias) + " < 0 AND " + column(&JCP.CONTRACTAMOUNT, alias) +
         " >= 0 AND " + column(&JCP.CURRENTBILLED, alias) + " + " + column(&JCP.CURRENTSTOREDMATERIAL, alias) +
         " >= 0 THEN 1 ELSE 0 END)";
}

std::string DrawLineBillingWorkSql(std::string_view alias) {
  return "(CASE WHEN " + column(&JCP.CURRENTBILLED, alias) + " <> 0 THEN 1 ELSE 0 END)";
}

std::string DrawLineReleaseToBillSql(std::string_view alias) {
  return "(CASE WHEN " + column(&JCP.CONTRACTAMOUNT, alias) + " > 0 AND " + DrawLineReleasingSql(alias) +
         " = 1 THEN 1 ELSE 0 END)";
}

std::string DrawLineOwnIncomeAccountCondition(std::string_view alias) {
  return "rtrim(" + column(&JCP.INCOMEACCOUNT, alias) + ", ' ') NOT IN ('', '0', ?)";
}

}  // namespace kv
