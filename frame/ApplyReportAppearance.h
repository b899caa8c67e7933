// How every report looks for the signed-in user: the user's report font and
// the report colours, applied before the first page; and the landscape
// request of the reports that offer one.
#pragma once

#include <string>

#include "platform/runtime/FixedString.h"
#include "platform/runtime/Types.h"

namespace kv {

class Report;

// The report colours (00BBGGRR) and footer text of the session: the title
// colour for the company name and title, the shading of the heading strip
// (-1: no strip), the footer colour for run date and time, page prompt and
// number, selection lines and the footer message.
extern LONG REPORTTITLECOLOR;
extern LONG REPORTSHADINGCOLOR;
extern LONG REPORTFOOTERCOLOR;
extern STRING<100> REPORTFOOTERMESSAGE;

// The signed-in user's report font: a face name (blank or "Arial Narrow":
// the layouts' own) and a size (0 or 8: the layouts' own).
struct UserReportFont {
  std::string name;
  LONG size = 0;
};
void SetUserReportFont(const UserReportFont& font);
UserReportFont CurrentUserReportFont();

// The user's font on every control (the face) and on every control of size
// 8 (the size).
void ApplyUserReportFont(Report& report, const UserReportFont& font);
// The report colours on the controls that carry them, by their names:
// COMPANYNAME, REPORTTITLE; HEADERSHADING; REPORTRUNDATE, REPORTRUNTIME,
// PAGEPROMPT, REPORTPAGENO, REPORTFOOTERMESSAGE, LIMIT1 to LIMIT12.
void ApplyReportColors(Report& report);
// Both, with the session's font and colours.
void ApplyReportAppearance(Report& report);

// A report turned to landscape: the page turns, the detail area becomes 2500
// thousandths wider and shorter, the page footer moves up by as much, and
// every control's x (and its width, when above 10) grows by 1.3.
void ApplyLandscapeRequest(Report& report);

}  // namespace kv
