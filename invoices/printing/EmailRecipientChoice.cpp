/*
 * Builds the list of people one invoice can be mailed to, and writes the user's picks back into
 * the queue row. RecipientChoiceOf takes the customer from the ARC buffer, so that record must be
 * loaded before the call; it overwrites the CONTACT buffer while it scans. ApplyRecipientChoice
 * works from the choice alone and reads neither file.
 */
#include "invoices/printing/EmailRecipientChoice.h"

#include "invoices/printing/PrintRoad.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/CONTACT.h"
#include "platform/kits/SmtpMailer.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace EmailRecipientChoiceInternal {

constexpr std::size_t NameSize = 30;

void addCandidate(RecipientChoice& choice, std::string name, std::string email, std::string title) {
  // The cut comes before the duplicate check, so two names that differ only after the 30th
  // character count as one when their addresses are equal.
  name = CLIP(name.substr(0, std::min(name.size(), NameSize)));
  for (const ContactCandidate& c : choice.candidates)
    if (c.Name == name && c.Email == email) return;
  choice.candidates.push_back({0, std::move(name), std::move(email), std::move(title)});
}

void append(std::string& list, const std::string& entry) {
  if (!list.empty()) list += ", ";
  list += entry;
}

}  // namespace EmailRecipientChoiceInternal

RecipientChoice RecipientChoiceOf(const InvoiceEmailRow& row) {
  using namespace EmailRecipientChoiceInternal;
  RecipientChoice choice;
  if (!TRIM(ARC.Email.view()).empty())
    addCandidate(choice, CLIP(ARC.Contact.view()), CLIP(ARC.Email.view()), "Main Contact");
  CLEAR(CONTACT);
  CON.CUSTOMERID = ARC.CustomerID;
  // A contact list that cannot be read leaves the customer's own address.
  (void)ScanMatching(CON.KEYCUSTOMERID, 1, [&] {
    addCandidate(choice, CLIP(CON.FirstName.view()) + " " + CLIP(CON.LastName.view()), CLIP(CON.EMAIL.view()),
                 CLIP(CON.TITLE.view()));
  });
  std::vector<std::string> shortParts = MailListParts(row.ShortAddressList);
  std::vector<std::string> longParts = MailListParts(row.FullAddressList);
  // Place n links the two lists: the short entry is the bare address to match on, the full entry
  // at the same place also carries the name.
  for (std::size_t n = 0; n < shortParts.size(); ++n) {
    if (shortParts[n].empty()) continue;
    bool matched = false;
    // The loop runs on after a match, so an address held under two names tags both candidates.
    for (ContactCandidate& c : choice.candidates) {
      if (c.Email == shortParts[n]) {
        c.Tag = 1;
        matched = true;
      }
    }
    if (matched) continue;
    // With fewer full entries than short ones, the bare address serves as the entry.
    std::string entry = n < longParts.size() ? longParts[n] : shortParts[n];
    int pair = choice.addEmail[0].empty() ? 0 : 1;
    choice.addName[pair] = MailDisplayNameOf(entry);
    choice.addEmail[pair] = MailAddressOf(entry);
  }
  return choice;
}

void ApplyRecipientChoice(const RecipientChoice& choice, InvoiceEmailRow& row) {
  using namespace EmailRecipientChoiceInternal;
  std::string full, bare;
  auto add = [&](const std::string& name, const std::string& email) {
    std::string trimmedName = TRIM(name), trimmedEmail = TRIM(email);
    append(full, MailboxEntry(trimmedName, trimmedEmail));
    append(bare, trimmedEmail);
  };
  for (const ContactCandidate& c : choice.candidates)
    if (c.Tag == 1) add(c.Name, c.Email);
  for (int pair = 0; pair < 2; ++pair)
    if (!TRIM(choice.addEmail[pair]).empty()) add(choice.addName[pair], choice.addEmail[pair]);
  row.FullAddressList = full;
  row.ShortAddressList = bare;
  row.EmailTo = bare;
}

}  // namespace kv
