// The demo company's mail: both users send from an address of their own
// through a mail server that does not exist ("mail.invalid", a name that
// never resolves), so no demo run can mail anyone. Dana Whitfield (ADM)
// hands her mail to the outside mail program; Kim Lopez (KL) goes by SMTP
// with STARTTLS. Three customers gain contacts with addresses, one of them
// listed twice, for the recipient windows to offer.
#include "demo/Demo.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/CONTACT.h"
#include "platform/dictionary/USERFILE.h"

namespace kv {

namespace DemoMailSettingsInternal {

struct DemoMailUser {
  const char* user;
  const char* serverType;
  const char* address;
  const char* login;
};

const DemoMailUser mailUsers[] = {
    {"ADM", "None", "dana.whitfield@korvane-demo.invalid", ""},
    {"KL", "SMTP", "kim.lopez@korvane-demo.invalid", "kim.lopez"},
};

struct DemoContact {
  ULONG customer;
  const char* first;
  const char* last;
  const char* email;
  const char* title;
};

const DemoContact contacts[] = {
    {1, "Ruth", "Kessler", "rkessler@korvane-demo.invalid", "Accounts Payable"},
    {1, "Omar", "Haddad", "ohaddad@korvane-demo.invalid", "Project Manager"},
    {1, "Omar", "Haddad", "ohaddad@korvane-demo.invalid", "Project Manager"},
    {2, "Lena", "Fischer", "lfischer@korvane-demo.invalid", "Controller"},
    {3, "Tom", "Becker", "", "Site Foreman"},
    {3, "Alice", "Moreno", "amoreno@korvane-demo.invalid", "Office Manager"},
};

bool setUserMail(DemoContext& demo) {
  OPEN(USERFILE);
  bool written = ERRORCODE() == 0;
  for (const DemoMailUser& u : mailUsers) {
    if (!written) break;
    CLEAR(USERFILE);
    USR.USERID = u.user;
    GET(USERFILE, USR.KEYUSERID);
    if (ERRORCODE() != 0) {
      written = false;
      break;
    }
    USR.EMAILSERVERTYPE = u.serverType;
    USR.EMAILADDRESS = u.address;
    USR.EMAILSERVER = "mail.invalid";
    USR.EMAILPORT = 587;
    USR.EMAILTLS = 1;
    USR.EMAILSSL = 0;
    USR.EMAILLOGIN = u.login;
    PUT(USERFILE);
    written = ERRORCODE() == 0;
  }
  if (!written) demo.out << "  mail settings: " << ERROR() << '\n';
  CLOSE(USERFILE);
  if (written) demo.out << "  mail: ADM by the outside mail program, KL by SMTP to mail.invalid (no real server)\n";
  return written;
}

bool addContacts(DemoContext& demo) {
  if (!RefreshDemoFile(CONTACT, demo)) return false;
  ULONG number = 0;
  bool added = true;
  for (const DemoContact& c : contacts) {
    CLEAR(CONTACT);
    CON.CONTACTID = ++number;
    CON.CUSTOMERID = c.customer;
    CON.FirstName = c.first;
    CON.LastName = c.last;
    CON.EMAIL = c.email;
    CON.TITLE = c.title;
    if (!(added = AddDemoRecord(CONTACT, demo))) break;
  }
  CLOSE(CONTACT);
  if (added) demo.out << "  contacts: " << number << " for customers 1 to 3, one listed twice, one without an address\n";
  return added;
}

const DemoStep mailStep{370, "mail settings", setUserMail};
const DemoStep contactStep{371, "customer contacts", addContacts};

}  // namespace DemoMailSettingsInternal

}  // namespace kv
