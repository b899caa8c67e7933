// USERFILE (prefix USR): a user of the application, with rights and
// personal settings. Only the fields this library reads so far are
// declared; later work adds the rest of the user record as it needs them.
#pragma once

#include "platform/data/Declare.h"

namespace kv {

struct USERFILERecord {
  LONG RECORDID;
  STRING<3> USERID;               // sign-in ID
  STRING<44> FULLNAME;            // name shown in user lists
  STRING<1> MIDDLEINITIAL;        // blank for none
  // The sign-in password as a salted one-way hash (UserPassword.h); a
  // password kept in plain text by earlier records is still accepted once
  // and then replaced by its hash.
  STRING<128> PASSWORD;
  BYTE ENTERTAB;                  // 1: Enter moves to the next field
  BYTE VendorRights;              // 1: may change a contact's linked vendor
  BYTE EmployeeRights;            // 1: may change a contact's linked employee and copy employees into contacts
  BYTE CustomerRights;            // 0: may not add, change or delete customers
  STRING<7> CustomerFormTabs;     // one character per page of the customer form: "0" hides it
  STRING<500> EMAILMESSAGE;       // text sent with every report mailed as a PDF
  STRING<20> EMAILSERVERTYPE;     // "None": mail goes through the outside e-mail client
  BYTE AttachmentsAllowed;        // 1: the user may see attachments
  ULONG EmployeeID;               // the employee the user is (PRE:EmployeeID); 0 none
  STRING<1> ManagerRestriction;   // "0": a user who manages jobs sees only their jobs' documents
  STRING<20> Options;             // one character per option; the 13th "1": tell a restricted manager so
  STRING<20> FirstName;           // named to other users who would post while this one posts
  STRING<20> LastName;
  BYTE PostARInvoices;            // 1: may post receivables invoices (and void them)
  BYTE PostARReceipts;            // 1: may post receivables receipts (and void them)
  BYTE BackupBeforePosting;       // 1: the data is backed up before each posting
  BYTE CommissionAllowed;         // 1: the user sees and enters sales commissions on billings
  // The user's mail settings; EMAILMESSAGE above is the signature.
  STRING<80> EMAILSERVER;         // outgoing mail server
  USHORT EMAILPORT;               // its SMTP port
  STRING<64> EMAILLOGIN;          // SMTP login; blank: no login
  STRING<192> EMAILPASSWORD;      // SMTP password, sealed (MailSettings.h), never in the clear
  BYTE EMAILSSL;                  // 1: encrypted from the start
  BYTE EMAILTLS;                  // 1: upgraded with STARTTLS
  STRING<64> EMAILADDRESS;        // the user's own address, the sender of the mail the user sends
  // What the invoice import may add on the user's word (1 allowed).
  BYTE ImportAddCustomers;
  BYTE ImportAddJobs;
  BYTE PostRegisters;             // 1: may post the cash registers' sales

  static const Key KEYUSERID;  // one record per user ID, any letter case
};

KV_DECLARE_FILE(USERFILE, USR, USERFILERecord)

}  // namespace kv
