// The demo company's users as the posting guard sees them: the user ADM
// (Dana Whitfield) may post invoices, receipts and the registers' sales,
// and a second user KL (Kim Lopez) may not; both are signed on to the
// company, idle.
#include "demo/Demo.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/NETUSER.h"
#include "platform/dictionary/USERFILE.h"

namespace kv {

namespace DemoPostingUsersInternal {

bool grantPosting(DemoContext& demo) {
  OPEN(USERFILE);
  CLEAR(USERFILE);
  USR.USERID = "ADM";
  GET(USERFILE, USR.KEYUSERID);
  bool written = ERRORCODE() == 0;
  if (written) {
    USR.FirstName = "Dana";
    USR.LastName = "Whitfield";
    USR.PostARInvoices = 1;
    USR.PostARReceipts = 1;
    USR.PostRegisters = 1;
    PUT(USERFILE);
    written = ERRORCODE() == 0;
  }
  if (!written) demo.out << "  the user ADM could not be given the posting rights: " << ERROR() << '\n';
  if (written) {
    CLEAR(USERFILE);
    USR.RECORDID = 2;
    USR.USERID = "KL";
    USR.FULLNAME = "Kim Lopez";
    USR.FirstName = "Kim";
    USR.LastName = "Lopez";
    USR.CustomerFormTabs = "1111111";
    USR.EMAILSERVERTYPE = "None";
    written = AddDemoRecord(USERFILE, demo);
  }
  CLOSE(USERFILE);
  return written;
}

bool signOn(DemoContext& demo) {
  if (!RefreshDemoFile(NETUSER, demo)) return false;
  bool added = true;
  for (const char* user : {"ADM", "KL"}) {
    CLEAR(NETUSER);
    NET.USERID = user;
    NET.COMPANYID = "RBS";
    if (!(added = AddDemoRecord(NETUSER, demo))) break;
  }
  CLOSE(NETUSER);
  return added;
}

bool makePostingUsers(DemoContext& demo) {
  if (!grantPosting(demo) || !signOn(demo)) return false;
  demo.out << "  ADM may post invoices; KL (Kim Lopez) may not; both signed on, idle\n";
  return true;
}

const DemoStep postingUsersStep{340, "posting rights and signed-on users", makePostingUsers};

}  // namespace DemoPostingUsersInternal

}  // namespace kv
