/*
 * Keeps one recipient list per thread, fills it from the customer's invoice recipients and turns
 * its ticked rows into a mail target. The customer reaches the invoice collector through the
 * shared ARC buffer, so that buffer is loaded before the collector runs and put back after.
 * Collecting, ticking and building the target must happen on the same thread.
 */
#include "draws/printing/DrawRecipients.h"

#include "invoices/printing/InvoiceRecipients.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/runtime/Strings.h"

namespace kv {

std::vector<DrawRecipientRow>& DrawEmailRecipients() {
  thread_local std::vector<DrawRecipientRow> rows;
  return rows;
}

void SetDrawRecipientTick(DrawRecipientRow& row, bool ticked) {
  row.TAG = ticked ? 1 : 0;
  row.TAGICON = ticked ? 2 : 1;
}

void CollectDrawRecipients(ULONG customerID) {
  const ARCUSTRecord kept = ARC;
  CLEAR(ARCUST);
  ARC.CustomerID = customerID;
  // A customer that cannot be read offers no address of another one.
  if (customerID == 0 || ACCESS::ARCUST.TryFetch(ARCUSTRecord::KEYCUSTOMERID) != Level::Benign) {
    CLEAR(ARCUST);
    ARC.CustomerID = customerID;
  }
  CollectInvoiceRecipients();
  ARC = kept;
  std::vector<DrawRecipientRow>& rows = DrawEmailRecipients();
  rows.clear();
  for (const InvoiceRecipientRow& found : ThisThreadInvoiceRecipients()) {
    DrawRecipientRow row{0, 1, found.Name, found.Address};
    // The list is empty only before the first push, so the first recipient found starts ticked and
    // later ones do not.
    SetDrawRecipientTick(row, rows.empty());
    rows.push_back(row);
  }
}

ReportMailTarget DrawMailTarget(const std::string& subject, const std::string& text) {
  std::vector<MailRecipient> chosen;
  for (const DrawRecipientRow& row : DrawEmailRecipients()) {
    if (row.TAG && !TRIM(row.ADDRESS).empty()) chosen.push_back({CLIP(row.ADDRESS), CLIP(row.NAME)});
  }
  // With no row chosen, address and name are both empty strings.
  ReportMailTarget target{chosen.empty() ? std::string() : chosen.front().address,
                          chosen.empty() ? std::string() : chosen.front().name, subject, text};
  if (chosen.size() > 1) target.others.assign(chosen.begin() + 1, chosen.end());
  return target;
}

}  // namespace kv
