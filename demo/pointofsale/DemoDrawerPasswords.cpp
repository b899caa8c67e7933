// The demo users' passwords, with which one confirms the cash another pays
// into or out of a register's drawer (docs/payments.md): Dana Whitfield
// (ADM) "Counter-ADM", Kim Lopez (KL) "Counter-KL".
#include "demo/Demo.h"
#include "frame/UserPassword.h"

namespace kv {

namespace DemoDrawerPasswordsInternal {

bool givePasswords(DemoContext& demo) {
  for (const auto& [user, password] : {std::pair{"ADM", "Counter-ADM"}, std::pair{"KL", "Counter-KL"}}) {
    if (SetUserPassword(user, password)) continue;
    demo.out << "  the user " << user << " could not be given a password\n";
    return false;
  }
  demo.out << "  drawer confirmation passwords: 2\n";
  return true;
}

// After the posting users, so that both users are on file.
const DemoStep passwordStep{345, "drawer confirmation passwords", givePasswords};

}  // namespace DemoDrawerPasswordsInternal

}  // namespace kv
