// Whether a text is an e-mail address a mail server takes: one the invoice
// and statement e-mail lists mark valid and the mail set-up accepts as its
// sender.
#pragma once

#include <string_view>

namespace kv {

// A local part of letters, digits and the characters ! # $ % & ' * + - / =
// ? ^ _ ` { | } ~, with dots between (not first, last or doubled), an at
// sign, and a domain of at least two dot-separated labels of letters,
// digits and inner hyphens whose last label is letters only, two or more
// of them. Surrounding blanks are ignored; letter case does not matter.
bool IsMailableAddress(std::string_view address);

}  // namespace kv
