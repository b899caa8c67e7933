// The demo company's statement recipients by e-mail: customers that take
// their statements by e-mail, and contacts of theirs that take them too, so
// that a run of the mailed format (format 33) fills the e-mail queue with
// tagged and untagged rows, a contact's row beside its customer's and a
// contact without an address. The users' mail settings are the demo's
// mail step's: ADM hands mail to the outside mail program, KL sends by SMTP.
//
//   customers 1, 2, 3, 5   statements by e-mail (customer 4 has an address
//                          and does not take them)
//   contacts 1, 5, 6       statements by e-mail (contact 5 has no address)
#include <iterator>

#include "demo/Demo.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/CONTACT.h"

namespace kv {

namespace DemoStatementMailRecipientsInternal {

constexpr ULONG MailedCustomers[] = {1, 2, 3, 5};
constexpr ULONG MailedContacts[] = {1, 5, 6};

// Sets the statement flag of the records whose key takes the IDs.
template <typename SetKey>
bool flagRecords(File& file, const ULONG* ids, std::size_t count, SetKey setKey, const Key& key, BYTE& flag,
                 DemoContext& demo) {
  OPEN(file);
  bool written = ERRORCODE() == 0;
  for (std::size_t i = 0; written && i < count; ++i) {
    CLEAR(file);
    setKey(ids[i]);
    GET(file, key);
    if (ERRORCODE() != 0) {
      written = false;
      break;
    }
    flag = 1;
    PUT(file);
    written = ERRORCODE() == 0;
  }
  if (!written) demo.out << "  " << file.label() << ": " << ERROR() << '\n';
  CLOSE(file);
  return written;
}

bool mailCustomersStatements(DemoContext& demo) {
  bool written = flagRecords(ARCUST, MailedCustomers, std::size(MailedCustomers),
                             [](ULONG id) { ARC.CustomerID = id; }, ARC.KEYCUSTOMERID, ARC.EMAILSTATEMENT, demo);
  if (written) demo.out << "  statements by e-mail: customers 1, 2, 3 and 5\n";
  return written;
}

bool mailContactsStatements(DemoContext& demo) {
  bool written = flagRecords(CONTACT, MailedContacts, std::size(MailedContacts),
                             [](ULONG id) { CON.CONTACTID = id; }, CON.KEYCONTACTID, CON.EMAILSTATEMENT, demo);
  if (written) demo.out << "  statements by e-mail: contacts 1, 5 (no address) and 6\n";
  return written;
}

const DemoStep customerStep{450, "customers who take statements by e-mail", mailCustomersStatements};
const DemoStep contactStep{451, "contacts who take statements by e-mail", mailContactsStatements};

}  // namespace DemoStatementMailRecipientsInternal

}  // namespace kv
