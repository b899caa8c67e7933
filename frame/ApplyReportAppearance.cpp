/*
 * Restyles a report's controls in memory before it prints. The font in force is kept behind a
 * mutex and copied out, then laid over the controls, while colours go to controls found by use
 * name. A control the report lacks is passed over, so one routine serves layouts with different
 * contents. The landscape change is separate from both and takes effect once per report, because
 * it sets the flag it tests first.
 */
#include "frame/ApplyReportAppearance.h"

#include <cmath>
#include <mutex>

#include "platform/reportengine/Report.h"
#include "platform/runtime/Strings.h"

namespace kv {

LONG REPORTTITLECOLOR = 0x000000;
LONG REPORTSHADINGCOLOR = 0xE0E0E0;
LONG REPORTFOOTERCOLOR = 0x000000;
STRING<100> REPORTFOOTERMESSAGE;

namespace {

std::mutex fontMutex;
UserReportFont userFont;

constexpr int LayoutSize = 8;
constexpr int LandscapeGain = 2500;
constexpr double LandscapeStretch = 1.3;

bool usesLayoutFace(const std::string& name) {
  std::string face = TRIM(name);
  return face.empty() || UPPER(face) == "ARIAL NARROW";
}

void colorText(Report& report, std::string_view use, LONG color) {
  if (ReportControl* c = report.find(use)) c->font.color = color;
}

}  // namespace

void SetUserReportFont(const UserReportFont& font) {
  std::lock_guard lock(fontMutex);
  userFont = font;
}

UserReportFont CurrentUserReportFont() {
  // The copy is made under the lock, so a caller can go on using it while another thread sets a
  // new font.
  std::lock_guard lock(fontMutex);
  return userFont;
}

void ApplyUserReportFont(Report& report, const UserReportFont& font) {
  bool face = !usesLayoutFace(font.name);
  bool size = font.size != 0 && font.size != LayoutSize;
  if (!face && !size) return;
  for (auto& c : report.controls()) {
    if (face) c->font.face = TRIM(font.name);
    if (size && c->font.size == LayoutSize) c->font.size = static_cast<int>(font.size);
  }
}

void ApplyReportColors(Report& report) {
  for (std::string_view use : {"?COMPANYNAME", "?REPORTTITLE"}) colorText(report, use, REPORTTITLECOLOR);
  for (std::string_view use : {"?REPORTRUNDATE", "?REPORTRUNTIME", "?PAGEPROMPT", "?REPORTPAGENO", "?REPORTFOOTERMESSAGE"}) {
    colorText(report, use, REPORTFOOTERCOLOR);
  }
  for (int i = 1; i <= 12; ++i) colorText(report, "?LIMIT" + std::to_string(i), REPORTFOOTERCOLOR);
  if (ReportControl* shading = report.find("?HEADERSHADING")) {
    if (REPORTSHADINGCOLOR == -1) shading->hidden = true;
    else shading->fill = REPORTSHADINGCOLOR;
  }
}

void ApplyReportAppearance(Report& report) {
  ApplyUserReportFont(report, CurrentUserReportFont());
  ApplyReportColors(report);
}

void ApplyLandscapeRequest(Report& report) {
  if (report.landscape) return;
  report.landscape = true;
  report.area.width += LandscapeGain;
  report.area.height -= LandscapeGain;
  for (auto& c : report.controls()) {
    if (c->isBand()) {
      // The area lost 2500 in height, so a footer with no parent moves up by that much; bands are
      // not stretched.
      if (c->type() == ControlType::Footer && c->layout().parent == 0) c->y -= LandscapeGain;
      continue;
    }
    c->x = static_cast<int>(std::lround(c->x * LandscapeStretch));
    // An x of 1000 becomes 1300 and a width of 500 becomes 650, while a width of 10 stays 10 and
    // an unset width stays unset.
    if (c->width && *c->width > 10) c->width = static_cast<int>(std::lround(*c->width * LandscapeStretch));
  }
}

}  // namespace kv
