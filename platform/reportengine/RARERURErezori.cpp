#include "platform/reportengine/PreviewerKit.h"
#include "platform/reportengine/ReportMailer.h"
#include "platform/runtime/PathMap.h"
#include "platform/runtime/Strings.h"

namespace kv {

bool RARERURErezori(int mode, const std::string& pdfFile, std::span<const MailRecipient> recipients,
                    const std::string& subject, const std::string& text, std::string& error,
                    MailDelivery* delivery) {
  // Mode 2 (the only one the reports use) sends at once, with the kit's own
  // progress; the mode changes nothing else here.
  (void)mode;
  MailMessage message;
  for (const MailRecipient& r : recipients) {
    if (!TRIM(r.address).empty()) message.to.push_back({TRIM(r.address), TRIM(r.name)});
  }
  if (message.to.empty()) {
    error = "The report has no recipient to mail to.";
    return false;
  }
  message.subject = TRIM(subject);
  message.text = CLIP(text);
  // The file is named as the workstations name it; it is found on this machine.
  message.attachment = LocalFileName(TRIM(pdfFile));
  MailDelivery went;
  bool sent = SendMail(message, error, went);
  if (delivery) *delivery = went;
  return sent;
}

bool RARERURErezori(int mode, const std::string& pdfFile, const std::string& address, const std::string& name,
                    const std::string& subject, const std::string& text, std::string& error) {
  MailRecipient one{address, name};
  return RARERURErezori(mode, pdfFile, std::span<const MailRecipient>(&one, 1), subject, text, error);
}

}  // namespace kv
