// The log of the mail the library sends by SMTP: after a message went out,
// its To list becomes the last address of the set-up, it gets an EMAILLOG
// row, and each file it attached an IMAGES row ("EmailLog") with a stored
// copy. Every mail window that sends by SMTP logs the same way.
#pragma once

#include <string_view>

namespace kv {

struct MailReport;

// EMAILLOG and IMAGES must be open. A failed write is told.
void LogSentMail(const MailReport& report, std::string_view userId, std::string_view iniFolder);

}  // namespace kv
