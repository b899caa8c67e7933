// The captions a company gave its customers' and jobs' user-defined fields
// (USERDEF, read only), as the aging and open-as-of reports name them in
// their parameter lines. The file is open.
#pragma once

#include <string>

#include "platform/runtime/Types.h"

namespace kv {

// The caption of user-defined field `number` (1 to 15) of `file` ("ARCust",
// "JCHeader"); "" when the file has no captions or there is no such field.
std::string UserDefinedCaption(const char* file, ULONG number);

}  // namespace kv
