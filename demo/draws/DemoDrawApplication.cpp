// Who receives the demo draw's application for payment, and how it is
// signed: Oakridge GC (customer 26, billed at bprescott@oakridgegc.com)
// gains two contacts with addresses, so that mailing job 102400's
// application offers three recipients with the customer's ticked; the
// job is signed with a typed signature in an italic face.
#include "demo/Demo.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/CONTACT.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/dictionary/JCHEADER.h"

namespace kv {

namespace DemoDrawApplicationInternal {

struct DrawContact {
  const char* first;
  const char* last;
  const char* email;
  const char* title;
};

const DrawContact contacts[] = {
    {"Nora", "Whitlock", "nwhitlock@oakridgegc.example", "Project Accountant"},
    {"Caleb", "Ruiz", "cruiz@oakridgegc.example", "Project Manager"},
};

bool addDrawContacts(DemoContext& demo) {
  OPEN(CONTACT);
  if (ERRORCODE() != 0) {
    demo.out << "  " << CONTACT.name() << ": " << ERROR() << '\n';
    return false;
  }
  bool added = true;
  for (const DrawContact& c : contacts) {
    CLEAR(CONTACT);
    if (!ReserveAutoNumber(CONTACT)) {  // numbered after the contacts already on file
      demo.out << "  " << CONTACT.name() << ": " << ERROR() << '\n';
      added = false;
      break;
    }
    CON.CUSTOMERID = 26;
    CON.FirstName = c.first;
    CON.LastName = c.last;
    CON.EMAIL = c.email;
    CON.TITLE = c.title;
    if (!(added = AddDemoRecord(CONTACT, demo))) break;
  }
  CLOSE(CONTACT);
  if (added) demo.out << "  contacts of customer 26 for its draw applications: 2\n";
  return added;
}

bool signDrawJob(DemoContext& demo) {
  OPEN(IMAGES);
  OPEN(JCHEADER);
  CLEAR(IMAGES);
  if (!ReserveAutoNumber(IMAGES)) {
    demo.out << "  " << IMAGES.name() << ": " << ERROR() << '\n';
    CLOSE(JCHEADER);
    CLOSE(IMAGES);
    return false;
  }
  IMG.Type = "JCHeader";
  IMG.STRINGID = "102400";
  IMG.CAPTION = "Contractor's signature";
  IMG.TypedSignature = 1;
  IMG.SignatureText = "Dana Whitfield";
  IMG.SignatureFont1 = "Liberation Serif";
  IMG.SignatureFontSize = 16;
  IMG.SignatureFontColor = 0x800000;  // dark blue
  IMG.SignatureFontStyle = 400 | 0x1000;  // italic
  bool signed_ = AddDemoRecord(IMAGES, demo);
  if (signed_) {
    const ULONG signature = IMG.RECORDID;
    CLEAR(JCHEADER);
    JCH.JobID = "102400";
    GET(JCHEADER, JCHEADERRecord::KEYJOBID);
    if (ERRORCODE() == 0) {
      JCH.SignatureID = signature;
      PUT(JCHEADER);
    }
    signed_ = ERRORCODE() == 0;
    if (!signed_) demo.out << "  " << JCHEADER.name() << ": " << ERROR() << '\n';
  }
  CLOSE(JCHEADER);
  CLOSE(IMAGES);
  if (signed_) demo.out << "  job 102400 signed: typed signature of Dana Whitfield\n";
  return signed_;
}

const DemoStep contactStep{404, "draw application recipients", addDrawContacts};
const DemoStep signatureStep{405, "draw application signature", signDrawJob};

}  // namespace DemoDrawApplicationInternal

}  // namespace kv
