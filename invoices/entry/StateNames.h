// The name of a state or province from its two-letter code, as the tax
// breakdown shows the state's tax: the 50 states of the United States, the
// District of Columbia, Puerto Rico, "OS" (overseas) and the 13 Canadian
// provinces and territories. A text that is none of these codes is given back
// as it is.
#pragma once

#include <string>
#include <string_view>

namespace kv {

// At most 20 characters: the width of the field the name is shown in.
std::string StateName(std::string_view code);

}  // namespace kv
