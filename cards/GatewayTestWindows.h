// What the developer's gateway test windows (PostToUrl,
// ProcessCardTransaction3) share: they open only where the installation's
// set-up file has "DeveloperWindows" 1, and read their test settings there.
#pragma once

namespace kv {

// True where the setting allows the test windows; otherwise tells the user
// and answers false.
bool GatewayTestWindowsAllowed();

}  // namespace kv
