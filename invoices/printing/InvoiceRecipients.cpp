/*
 * Keeps one recipient list and one separate-messages choice per thread, both handed out by
 * reference, so changes made through them last until the list is refilled or the thread ends.
 * CollectInvoiceRecipients has to run while ARC holds the invoice's customer. InvoiceMailTarget
 * reads the list later, as it then stands, and adds the subject and body of the thread's print
 * run.
 */
#include "invoices/printing/InvoiceRecipients.h"

#include "invoices/printing/PrintRoad.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/CONTACT.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace InvoiceRecipientsInternal {

// The row that finds the list empty becomes the chosen one: when ARC has no address, the first
// contact with one gets Selected 1 and Mark 2.
void addRow(std::vector<InvoiceRecipientRow>& rows, std::string name, std::string address, std::string kind) {
  bool first = rows.empty();
  rows.push_back({static_cast<BYTE>(first ? 1 : 0), first ? 2 : 1, std::move(name), std::move(address),
                  std::move(kind)});
}

}  // namespace InvoiceRecipientsInternal

BYTE& SeparateInvoiceEmails() {
  thread_local BYTE separate = 0;
  return separate;
}

std::vector<InvoiceRecipientRow>& ThisThreadInvoiceRecipients() {
  thread_local std::vector<InvoiceRecipientRow> rows;
  return rows;
}

void CollectInvoiceRecipients() {
  using namespace InvoiceRecipientsInternal;
  std::vector<InvoiceRecipientRow>& rows = ThisThreadInvoiceRecipients();
  rows.clear();
  if (!TRIM(ARC.Email.view()).empty()) {
    std::string name = TRIM(ARC.Contact.view()).empty() ? CLIP(ARC.CustomerName.view()) : CLIP(ARC.Contact.view());
    addRow(rows, name, CLIP(ARC.Email.view()), "Main Contact");
  }
  CLEAR(CONTACT);
  CON.CUSTOMERID = ARC.CustomerID;
  // A contact list that cannot be read leaves the customer's own address.
  (void)ScanMatching(CON.KEYCUSTOMERID, 1, [&] {
    if (!TRIM(CON.EMAIL.view()).empty()) {
      addRow(rows, CLIP(CON.FirstName.view()) + " " + CLIP(CON.LastName.view()), CLIP(CON.EMAIL.view()),
             CLIP(CON.TITLE.view()));
    }
  });
  if (rows.empty()) addRow(rows, "add recipient here ...", "", "");
}

// The placeholder row is chosen but has no address, so it is passed over here; with no other row
// chosen, the target's address and name stay empty.
ReportMailTarget InvoiceMailTarget() {
  std::vector<MailRecipient> chosen;
  for (const InvoiceRecipientRow& row : ThisThreadInvoiceRecipients()) {
    if (row.Selected && !TRIM(row.Address).empty()) chosen.push_back({row.Address, row.Name});
  }
  const PrintRun& road = ThisThreadPrintRun();
  ReportMailTarget target{chosen.empty() ? std::string() : chosen.front().address,
                          chosen.empty() ? std::string() : chosen.front().name, CLIP(road.InvoiceEmailSubject),
                          CLIP(road.InvoiceEmailBody)};
  if (chosen.size() > 1) target.others.assign(chosen.begin() + 1, chosen.end());
  target.separateMessages = SeparateInvoiceEmails() != 0;
  return target;
}

}  // namespace kv
