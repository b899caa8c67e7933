// The demo installation's settings of the sales-tax service: off, in the
// sandbox, on a host name of the reserved ".test" domain that reaches
// nothing, and without an account or licence key. A setting the
// installation already holds is left as it is, so that running the demo
// never turns off or repoints a service someone set up.
#include <string>
#include <utility>

#include "customers/UpdateARCust.h"
#include "demo/Demo.h"
#include "platform/runtime/Ini.h"

namespace kv {

namespace DemoTaxServiceInternal {

constexpr const char* Section = "Blenmar Korvane";
constexpr const char* Unset = "\x01unset";

bool makeTaxServiceSettings(DemoContext& demo) {
  const std::pair<const char*, const char*> defaults[] = {
      {"TaxServiceEnabled", "0"}, {"TaxServiceSandbox", "1"}, {"TaxServiceHost", "tax.test"}};
  for (const auto& [entry, value] : defaults) {
    if (GETINI(Section, entry, Unset, SetUpIniFile()) != Unset) continue;
    if (!PUTINI(Section, entry, value, SetUpIniFile())) {
      demo.out << "  the setting " << entry << " could not be written to " << SetUpIniFile() << '\n';
      return false;
    }
  }
  demo.out << "  sales-tax service: " << (GETINI(Section, "TaxServiceEnabled", "0", SetUpIniFile()) == "1" ? "on" : "off")
           << ", host " << GETINI(Section, "TaxServiceHost", "", SetUpIniFile()) << '\n';
  return true;
}

}  // namespace DemoTaxServiceInternal

const DemoStep taxServiceStep{330, "sales-tax service settings", DemoTaxServiceInternal::makeTaxServiceSettings};

}  // namespace kv
