// The progress window a report runs under when its module has none of its
// own: a thermometer, the percentage text, the user's line and Cancel.
#include "platform/ui/Layout.h"

namespace kv {

namespace {

constexpr std::string_view progressLayout = R"(# The report frame's own progress window.
module "zunar$reportframe"

window "P0$PROGRESSWINDOW"
  title "Progress..."
  font "MS Sans Serif" 8 charset=0 color=-1 style=400
  type 25
  attributes system gray double center
  timer 1
  at _,_,142,59
  control 1 PROGRESS use=?LOC:PctDone var=LONG range="0,100" at=15,15,111,12
  control 2 STRING "@s60" use=?LOC:PctText var=STRING(60) center at=0,3,141,10
  control 3 STRING "@s60" use=?LOC:UserString var=STRING(60) center at=0,30,141,10
  control 4 BUTTON "Cancel" use=?Progress:Cancel at=45,42,50,15
end
)";

const LayoutRegistration registration("reportframe.txt", progressLayout);

}  // namespace

}  // namespace kv
