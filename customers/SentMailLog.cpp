/*
 * Records a sent message: its recipients go to the setup ini file as the last address used, the
 * message becomes an EMAILLOG row, and its files are attached to that row. A failed ini write is
 * told and the logging goes on, but without a row number or a stored row the routine stops, so no
 * files are attached to a missing row.
 */
#include "customers/SentMailLog.h"

#include <string>
#include <vector>

#include "customers/UpdateARCustAttachments.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/dictionary/EMAILLOG.h"
#include "platform/kits/SmtpMailer.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/WriteFailures.h"

namespace kv {

namespace SentMailLogInternal {

// The separator is added only once there is text before it, so empty parts at the front leave no
// trace, but later ones do: "", "a", "", "b" with ", " gives "a, , b".
std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
  std::string text;
  for (const std::string& part : parts) {
    if (!text.empty()) text += separator;
    text += part;
  }
  return text;
}

}  // namespace SentMailLogInternal

void LogSentMail(const MailReport& report, std::string_view userId, std::string_view iniFolder) {
  using namespace SentMailLogInternal;
  const SmtpMessage& message = report.message;
  std::string to = joined(message.to, ", ");
  std::string setUp = SetUpIniFileIn(iniFolder);
  if (!PUTINI("Email", "LastAddress", to, setUp)) {
    TellWriteFailure("The last address could not be written to " + setUp + ".", "Email Sending");
  }
  CLEAR(EMAILLOG);
  if (ACCESS::EMAILLOG.TryPrimeAutoInc() != Level::Benign) {
    TellWriteFailure("The sent-mail log could not number a new row: " + ERROR(), "Email Sending");
    return;
  }
  EML.UserID = userId;
  EML.From = CLIP(message.from);
  EML.To = to;
  EML.CC = joined(message.cc, ", ");
  EML.Subject = CLIP(message.subject);
  EML.Date = TODAY();
  EML.Time = CLOCK();
  EML.Attachments = joined(message.attachments, ", ");
  EML.Body = CLIP(message.text);
  if (ACCESS::EMAILLOG.TryInsert() != Level::Benign) {
    // The error text is copied first, since cancelling the number may change the error state.
    std::string why = ERROR();
    ACCESS::EMAILLOG.CancelAutoInc();
    TellWriteFailure("The sent-mail log could not take the message to " + to + ": " + why, "Email Sending");
    return;
  }
  // Each attached file is a row of its own, so that every one is kept.
  AttachFiles(message.attachments, "EmailLog", EML.RecordID,
              [](std::string_view, std::string_view) { return std::string("Email Attachment"); });
}

}  // namespace kv
