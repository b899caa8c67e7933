// The services of the sibling library ZUNMISC that this library calls.
//
// Requests pass in GLOBALREQUEST, records in the calling thread's record
// buffers and texts in the mailbox globals (Globals.h), as the callers
// expect. Where ZUNMISC keeps what outlives a call:
//
//   letter-case settings   "LetterCase.ini" in the company's data folder,
//                          section "Letter Case", one entry per field
//   stored attachments     "Attachments/<record number>" in the company's
//                          data folder; only the number of the IMAGES
//                          record names the copy, so no text of a record
//                          can lead a copy outside that folder
//   written-out copies     "korvane-attachments/<record number>/<file name>"
//                          in the temporary folder (PathMap.h)
//   e-mail hand-off file   "\Blenmar\EmailClient.txt" in the settings folder
//   training videos        "\Training\<window>.mp4" in the settings folder
#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/Decimal.h"
#include "platform/runtime/Types.h"

namespace kv {

// Letter case of one field. "000" + the field's name with its prefix
// ("000ARS:City") answers the stored setting: "", "DEF", "CAP" or "UPR".
// "DEF", "CAP" or "UPR" + the field's name stores that setting and answers
// it. Anything else answers "" and stores nothing.
std::string GETCASE(std::string_view text);

// The date that an alerted key makes of a date field's date (day serial; 0
// is no date, and the keys then count from today):
//   "+", "=", keypad "+"   the next day       "-", "_", keypad "-"   the day before
//   "'"                    a week later       ";"                    a week earlier
//   "]"                    a month later      "["                    a month earlier
//   "T", "D"               today
//   "M", "H"               first, last day of the month
//   "W", "K"               first (Sunday), last (Saturday) day of the week
//   "Y"                    first day of the year
// A month step keeps the day where the month has it, else takes the
// month's last day. Any other key, or a result outside the calendar's
// range, leaves the date as it was.
LONG EDITDATE(LONG date, int keyCode);

// A phone number as the forms show it (at most 20 characters): ten digits
// (or eleven with a leading 1) become "(555) 123-4567", seven "123-4567".
// A number with letters, a leading "+" or another count of digits is kept
// as typed, without outer blanks, so that nothing typed is lost.
std::string EDITPHONENUM(std::string_view text);

// A postal code as the forms show it (at most 10 characters): nine digits
// become "12345-6789"; a Canadian code "k1a0b1" becomes "K1A 0B1". Any
// other text is kept as typed, without outer blanks.
std::string EDITZIPCODE(std::string_view text);

// The spreadsheet column letters of a column number counted from 1: 1 is
// "A", 26 "Z", 27 "AA", 28 "AB"; 0 or less gives "".
std::string GETCOLUMNNAME(long column);

// A ledger account number as the forms keep it: the typed text without its
// outer blanks, in capitals ("  4000-00a " becomes "4000-00A"), so that an
// account typed in either case finds the ledger's. Nothing else is changed:
// the ledger's own account masks are its library's business.
std::string EDITACCOUNTNUM(std::string_view text);

// A sum of money as the forms write it in a text: with thousands separators,
// 2 places for the kind "Amount" (4 for any other kind, a price), after the
// currency symbol given ("" for none): 1000 gives "1,000.00".
// The kind "Token" gives instead the display picture of amounts in the
// company's currency, made from the base picture given in place of the
// symbol ("n$18.2"): the company's sign (settings file "\zunar.INI",
// section "Currency": Symbol, default "$"; Position "Before" or "After")
// replaces the base picture's "$", so that "EUR" after the number turns
// "n$18.2" into "@n18.2~ EUR~". The value is not read.
std::string EDITCURRENCY(const Decimal& value, std::string_view kind, std::string_view symbol);

// The paste of rows copied from a spreadsheet, for the kind of rows named in
// ACCOUNTFIELD ("AR Invoice"): leaves "Proceed" in ACCOUNTFIELD when the
// caller is to read the rows from the clipboard.
void PASTEFROMSPREADSHEET();

// Shows on a map the address of the record that JOBFIELD names: "Customer"
// the ARCUST buffer, "ShipTo" the ARSHIPTO buffer, "Contact" the CMMASTER
// buffer. The map is a web page
// opened through the document opener (DocumentOpener.h). A blank address,
// or another JOBFIELD, shows nothing.
void DISPLAYMAP();

// Attachments: the record in the IMAGES buffer (IMG:RECORDID, IMG:FILENAME).
// STOREIMAGEFILE keeps a copy of the file named in IMG:FILENAME as the
// attachment of that record; a file that cannot be read is reported to the
// user and nothing is kept. EXTRACTIMAGEFILE writes the stored copy out to a
// file of the attachment's name and leaves its path in PDFFILENAME, or
// empties PDFFILENAME when there is no copy or it cannot be written.
// REMOVEIMAGEFILE removes the stored copy. A record number of 0 has no copy.
void STOREIMAGEFILE();
void EXTRACTIMAGEFILE();
void REMOVEIMAGEFILE();

// Exports the rows of RXQUEUE (each already a tab-separated line) to a text
// file the user chooses in the file dialog, which starts with the report
// kind in REPORTFILTER as the file's name. The file is UTF-8 with CR LF line
// ends, which spreadsheets on either system read. Cancelling writes
// nothing; a file that cannot be written is reported.
void REPORTEXPORT();

// Plays the training video of the window named by the text ("ARCust")
// through the document opener. 1 when the video was handed to a player, 0
// when there is none for that window (the user is told).
LONG PLAYTRAINING(std::string_view window);

// Hands a new message to the address (60 characters) and the recipient's
// name (40 characters) to the e-mail program: writes the hand-off file that
// the e-mail client programs of the workstations read, then opens a
// "mailto:" address of the recipient through the document opener, which
// starts the desktop's e-mail program with the address as one argument
// (never through a command line). A blank address does nothing.
void SENDVIAEMAILCLIENT(std::string_view address, std::string_view name);

// The owner kind of the attachments that are signature images: the pick
// list BROWSESIGNATURES offers the IMAGES rows of this kind.
inline constexpr const char* SignatureOwnerKind = "Signature";

// The windows of ZUNMISC: the note, attachment, contact and phone forms,
// the signature and envelope pick lists, notes printing and the viewers of
// posted invoices, receipts and job-cost transactions. They run the procedure registered under
// their name (UpdateNotes, UpdateImages, UpdateContact, UpdatePhone,
// BrowseSignatures, BrowseEnvelope, LimitPrintNotes, OVViewARInv,
// OVViewARRcpt, OVViewTransaction: one file each among the siblings' procedures, a layer above
// this kit, where each tells its requests and answers). The kit reaches them
// by name only, so that it never includes the layers above it; a name that
// nothing registers tells the user that it is not available (CallProcedure,
// Procedures.h).
void UPDATENOTES();
void UPDATEIMAGES();
void UPDATECONTACT();
void UPDATEPHONE();
void BROWSESIGNATURES();
void BROWSEENVELOPE();
void LIMITPRINTNOTES();
void OVVIEWARINV();
void OVVIEWARRCPT();
void OVVIEWTRANSACTION();

}  // namespace kv
