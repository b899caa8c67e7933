// The SQL forms of the draw-line rules a long draw's form asks the
// database to count over the job's lines (ViewSum::OfSql), so that it
// reads the lines one by one only when one of them needs it. Each names
// JCPHASE's columns under `alias` ("p.") and is 1 for a line the rule may
// take, else 0 (whole units, DrawLineSqlPlaces).
#pragma once

#include <string>
#include <string_view>

namespace kv {

constexpr int DrawLineSqlPlaces = 0;

// A line the form brings up to date when it opens: its prior retainage
// may lie within a dollar of its rate without standing at it
// (RederivedRetainage, with room for the rounding of the rate), or its
// amount due, to the cent, does not follow its figures (DrawLineAmountDue). Every line
// the rules change is 1; a line it counts may still be left as it is.
std::string DrawLineToBringUpToDateSql(std::string_view alias);

// A line whose current retainage gives back retainage held earlier: below
// 0 and not withheld (DrawRetainageReleased). Exactly the rule.
std::string DrawLineReleasingSql(std::string_view alias);

// A line that bills work this period (DrawPostingKinds' current billing).
std::string DrawLineBillingWorkSql(std::string_view alias);

// A line whose release of retainage a posting bills: a scheduled value
// above 0 and a current retainage that releases (DrawPostingKinds'
// retention release).
std::string DrawLineReleaseToBillSql(std::string_view alias);

// The condition (for VIEWMANAGER::AddCondition) of a line with an income
// account of its own: one that is set ("" and "0" are not) and is not the
// job's, which is its one parameter, without its blanks at the end.
std::string DrawLineOwnIncomeAccountCondition(std::string_view alias);

}  // namespace kv
