// The company's control accounts: the ledger accounts whose balances a
// subsidiary ledger carries. Money credited straight to one of them puts
// the ledger out of balance with its subsidiary ledger, so the forms ask
// first.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/dictionary/SYSTEMS.h"

namespace kv {

struct ControlAccountUse {
  std::string category;  // centred by its leading blanks: "                   Accounts Receivable"
  std::string ledger;    // "Accounts Receivable Ledger"
};

// The first control account of the company, in the set-up's order (payables,
// receivables, job costs, job income), that `account` is; nullopt when it
// is none. A blank account is never a control account.
std::optional<ControlAccountUse> ControlAccountOf(const SYSTEMSRecord& company, std::string_view account);

// The question asked before crediting a control account.
std::string ControlAccountQuestion(std::string_view productName, const ControlAccountUse& use);

}  // namespace kv
