// "korvane dump LABEL [--data DIR] [--where EXPR] [--order EXPR]": a data
// file's records as tab-separated text, for tests, people and support.
//
// The first line names the fields as their layout spells them (reserved
// positions left out); each record follows on a line of its own, every value
// in display form: decimals with their declared places, dates YYYY-MM-DD and
// times HH:MM:SS (empty when none), text clipped, in UTF-8. A tab, line
// break or backslash inside a value is written \t, \n, \r or \\. Records come
// in the order of the file's first key, or of --order; --where filters them
// (both in the expression language, with the file's prefix: "ARC:State='TX'").
// A file the company has not created yet (its database holds no table for
// it) dumps as its heading line alone, standard error saying so.
#pragma once

#include <ostream>

#include "platform/runtime/Commands.h"

namespace kv {

// Runs the command; the exit status (0 done, 1 the file could not be read,
// 2 the command was wrong).
int DumpDataFile(const CommandArgs& args, std::ostream& out, std::ostream& err);

}  // namespace kv
