// The check a statement format's OK and Save and Print make of the
// customers it selects: those whose "Print Statements" is unchecked get no
// statement, and the user is told before the format is saved or run.
#pragma once

#include <string>
#include <vector>

namespace kv {

// The lines that name the customers who get no statement: six blanks,
// "(", the ID, ") ", the name and "|" each, at most 1000 characters.
struct NoStatementCustomer {
  unsigned long id;
  std::string name;
};
std::string NoStatementLines(const std::vector<NoStatementCustomer>& customers);

// Runs the check on the format in the ARLIMITS buffer (ARCUST and LIMLIST
// open): true to go on, false when the form is to stay open and nothing be
// written. It changes no record.
bool StatementFlagCheckPasses();

}  // namespace kv
