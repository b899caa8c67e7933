#include "reports/statements/StatementEmailQueue.h"

#include <cctype>

#include "frame/FileErrorWarning.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/CONTACT.h"
#include "platform/runtime/Strings.h"

namespace kv {

std::vector<StatementEmailRow> StatementEmailQ;

namespace StatementEmailQueueInternal {

bool localCharacter(char c) {
  static const std::string others = "!#$%&'*+/=?^_`{|}~.-";
  return std::isalnum(static_cast<unsigned char>(c)) || others.find(c) != std::string::npos;
}

bool domainLabel(std::string_view label) {
  if (label.empty() || label.front() == '-' || label.back() == '-') return false;
  for (char c : label) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') return false;
  }
  return true;
}

bool topLevel(std::string_view label) {
  if (label.size() < 2) return false;
  for (char c : label) {
    if (!std::isalpha(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

}  // namespace StatementEmailQueueInternal

using namespace StatementEmailQueueInternal;

bool EmailAddressAccepted(std::string_view text) {
  std::string address = TRIM(text);
  std::size_t at = address.find('@');
  if (at == std::string::npos || at == 0 || address.find('@', at + 1) != std::string::npos) return false;
  std::string_view local = std::string_view(address).substr(0, at);
  std::string_view domain = std::string_view(address).substr(at + 1);
  if (local.front() == '.' || local.back() == '.' || local.find("..") != std::string_view::npos) return false;
  for (char c : local) {
    if (!localCharacter(c)) return false;
  }
  std::vector<std::string_view> labels;
  std::size_t start = 0;
  for (std::size_t dot = domain.find('.'); dot != std::string_view::npos; dot = domain.find('.', start)) {
    labels.push_back(domain.substr(start, dot - start));
    start = dot + 1;
  }
  labels.push_back(domain.substr(start));
  if (labels.size() < 2) return false;
  for (std::string_view label : labels) {
    if (!domainLabel(label)) return false;
  }
  return topLevel(labels.back());
}

std::string EmailAddressState(std::string_view address) {
  if (TRIM(address).empty()) return "Missing";
  return EmailAddressAccepted(address) ? "Valid" : "Invalid";
}

void SetStatementEmailTag(StatementEmailRow& row, bool tagged) {
  bool usable = !TRIM(row.EQAddress).empty() && row.EQPROBLEM != "Invalid";
  row.EQOK = tagged && usable ? 1 : 0;
  row.EQOK_FLAG = row.EQOK ? 2 : 1;
}

std::string PageRangeText(const StatementPages& pages) {
  if (pages.to > pages.from) return std::to_string(pages.from) + "-" + std::to_string(pages.to);
  return std::to_string(pages.to);
}

namespace StatementEmailQueueInternal {

StatementEmailRow rowOf(ULONG customerId, std::string_view name, const StatementRecipient& recipient,
                        const StatementPages& pages, std::string_view range, bool tagWhenValid) {
  StatementEmailRow row;
  row.EQCUSTID = customerId;
  row.EQCustName = CLIP(name);
  row.EQContact = CLIP(recipient.contact);
  row.EQAddress = CLIP(recipient.address);
  row.EQPROBLEM = EmailAddressState(recipient.address);
  row.EQPAGEFROM = std::to_string(pages.from);
  row.EQPAGETO = std::to_string(pages.to);
  row.EQPAGERANGE = range.empty() ? PageRangeText(pages) : std::string(range);
  SetStatementEmailTag(row, row.EQPROBLEM == "Valid" && tagWhenValid);
  return row;
}

}  // namespace StatementEmailQueueInternal

void AddStatementRecipients(ULONG customerId, std::string_view customerName, const StatementRecipient& customer,
                            const std::vector<StatementRecipient>& contacts, const StatementPages& pages,
                            std::string_view range) {
  StatementEmailQ.push_back(rowOf(customerId, customerName, customer, pages, range, customer.wantsStatements));
  for (const StatementRecipient& contact : contacts) {
    StatementEmailQ.push_back(rowOf(customerId, customerName, contact, pages, range, true));
  }
}

bool ReadStatementRecipients(StatementRecipient& customer, std::vector<StatementRecipient>& contacts) {
  customer = {CLIP(ARC.Contact.view()), CLIP(ARC.Email.view()), ARC.EMAILSTATEMENT != 0};
  contacts.clear();
  CLEAR(CONTACT);
  CON.CUSTOMERID = ARC.CustomerID;
  ScanResult scan = ScanMatching(CON.KEYCUSTOMERID, 1, [&] {
    if (CON.EMAILSTATEMENT == 0) return;
    contacts.push_back({LTRIM(CLIP(CON.FirstName.view()) + " " + CLIP(CON.LastName.view())),
                        CLIP(CON.EMAIL.view()), true});
  });
  if (scan.failed()) {
    FileErrorWarningText(35, NAME(CONTACT));
    return false;
  }
  return true;
}

}  // namespace kv
