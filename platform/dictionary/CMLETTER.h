// CMLETTER (prefix CML): one message template of the contact manager, a
// letter in rich text or an e-mail in plain text or HTML, with its merge
// fields (8,077 bytes a record).
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct CMLETTERRecord {
  LONG LETTERID;
  STRING<50> Title;             // the list's order; never blank
  DECIMAL<5, 2> TOPMARGIN;     // the printed letter's margins, in inches
  DECIMAL<5, 2> LEFTMARGIN;
  DECIMAL<5, 2> RIGHTMARGIN;
  DECIMAL<5, 2> BOTTOMMARGIN;
  STRING<1> Type;               // "L" letter, "E" plain e-mail, "H" HTML e-mail
  STRING<10> SourceFile;        // "Contacts", "Employees", "Customers", "Vendors"
  STRING<8000> TEXT;            // RTF for letters, the message for e-mail

  static const Key KEYLETTERID;  // primary, numbered one above the highest
  static const Key KEYTITLE;     // the list's order
};

KV_DECLARE_FILE(CMLETTER, CML, CMLETTERRecord)

}  // namespace kv
