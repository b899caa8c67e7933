#include "reports/aging/LandscapeLayout.h"

#include "platform/reportengine/Report.h"

namespace kv {

namespace LandscapeLayoutInternal {
constexpr int Traded = 2500;  // thousandths of an inch
constexpr double Spread = 1.3;
constexpr int NarrowestSpread = 10;  // rules and marks this narrow keep their width

int spread(int value) { return static_cast<int>(value * Spread); }
}  // namespace LandscapeLayoutInternal

void TurnToLandscape(Report& report) {
  using namespace LandscapeLayoutInternal;
  report.landscape = true;
  report.area.width += Traded;
  report.area.height -= Traded;
  for (auto& control : report.controls()) {
    ReportControl& c = *control;
    bool pageBand = c.isBand() && c.parent == 0;
    if (pageBand && c.type() == ControlType::Footer) c.y -= Traded;
    // The page header keeps its place; what is inside it spreads.
    if (!(pageBand && c.type() == ControlType::Header)) c.x = spread(c.x);
    if (c.width && *c.width > NarrowestSpread) c.width = spread(*c.width);
  }
}

}  // namespace kv
