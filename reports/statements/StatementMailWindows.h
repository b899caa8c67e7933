// The windows of the statement e-mail run share the queue row they work
// on: the e-mail window names the highlighted row here before it opens the
// address form on it.
#pragma once

#include <cstddef>

namespace kv {

// The current row of the statement e-mail queue, from 1; 0 none.
std::size_t& CurrentStatementEmailRow();

// "Change Email Address": the names, address and tag of the current row.
void UpdateEmailQ();

// "Email Statements to Customers": mails the statements of the last run.
void EmailStatements();

}  // namespace kv
