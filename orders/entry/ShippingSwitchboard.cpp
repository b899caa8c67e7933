// ShippingSwitchboard: "Shipping Websites", the logos of four parcel
// carriers; a click on one opens that carrier's shipping page in the
// user's web browser (RunFileWithShell), and the window stays open.
//
// Each page's address is a setting of the installation (Korvane.ini,
// section [Blenmar Korvane], ShippingFedEx, ShippingUPS, ShippingDHL,
// ShippingUSPS, at most 255 characters), every default over HTTPS.
#include <string>
#include <string_view>

#include "frame/FrameWindowManager.h"
#include "frame/RunFileWithShell.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace ShippingSwitchboardInternal {

struct Carrier {
  const char* region;   // the control over the logo
  const char* setting;  // the entry of its address
  const char* address;  // the address when the installation names none
};

constexpr Carrier carriers[] = {
    {"?FedExRegion", "ShippingFedEx",
     "https://www.fedex.com/us/pckgenvlp/ship/index.html?link=1&lid=//Ship&hbxrootmenuid=//Ship"
     "&hbxrootmenuorientation=down"},
    {"?UPSRegion", "ShippingUPS",
     "https://www.ups.com/myups/login?returnto=https%3A%2F%2Fwww.ups.com%2Fuis%2Fcreate%3Floc%3Den_US"
     "&reasonCode=-1&appid=UIS"},
    {"?DHLRegion", "ShippingDHL", "https://www.dhl.com/home/home.asp"},
    {"?USPSRegion", "ShippingUSPS", "https://cns.usps.com/cns/landing.do"},
};

std::string addressOf(const Carrier& carrier) {
  const std::string file = CLIP(INIPATH.view()) + "\\Korvane.ini";
  return CLIP(GETINI("Blenmar Korvane", carrier.setting, carrier.address, file)).substr(0, 255);
}

class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("ShippingSwitchboard"), Form(window) {
    RemembersPosition = true;
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    OpenFrameWindow(Form);
    AddItem(Form.number("?Close"), RequestCompleted);
    ApplyUserFont();
    AlertFrameKeys();
    SetUpNavigation(Navigation, {});
    return Level::Benign;
  }

  int TAKEACCEPTED() override {
    if (int level = FrameWindowManager::TAKEACCEPTED()) return level;
    for (const Carrier& carrier : carriers) {
      if (ACCEPTED() == Form.number(carrier.region)) RunFileWithShell(&Form, addressOf(carrier));
    }
    return Level::Benign;
  }

private:
  Window& Form;
  NextTabStopClass Navigation;
};

}  // namespace ShippingSwitchboardInternal

void ShippingSwitchboard() {
  using namespace ShippingSwitchboardInternal;
  Window window("zunar$zunarso", "P15$QUICKWINDOW");
  ThisWindow manager(window);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(ShippingSwitchboard);

}  // namespace kv
