// The global variables and queues that the procedures of the system share.
//
// Two lifetimes:
//
// - Once per thread (thread_local): everything that hands a request or a
//   result from a procedure to the one it calls: the request globals
//   (GLOBALREQUEST, GLOBALRESPONSE, VCRREQUEST), the mailboxes
//   (REPORTFILTER, DECIMALVARIABLE, GLOBALREPORTLIMIT, JOBFIELD ...), the
//   posting kind (POSTTYPE), the mail recipient (MM), the card results and
//   the window-bound members of GLO, and the queues. A procedure runs on its
//   caller's thread, so caller and callee see the same values, while two
//   windows on two threads cannot take each other's request, result, tags or
//   recipients.
//
// - Once per process: the session, which is one user signed on to one
//   company: UserID, COMPANYID, CompanyName, CurrentFiscalPeriod, the
//   folders (DATAPATH, PDFPATH, INIPATH, CONTROLPATH), the read-only switch
//   ARREADONLY and ORREADONLY, and the user's preferences among the members of GLO
//   (PRINTPREVIEW, PREVIEWZOOM, AUDIBLEBEEPS, CONFIRMCANCEL, RECORDCOUNTS,
//   LISTBOXGREENBAR, EASYAUTOENTRY, LOGUSERACTIVITY, OWNER). They are set
//   when the session starts; a procedure that changes a preference (printing
//   turns PRINTPREVIEW back on) changes it for every window of the session.
//
// GLO is one object per thread whose session members are references to the
// one session copy, so GLO.REFNO is this thread's while GLO.PRINTPREVIEW is
// the session's.
#pragma once

#include "platform/runtime/Decimal.h"
#include "platform/runtime/Field.h"
#include "platform/runtime/FixedString.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Types.h"

namespace kv {

struct PathRoots;

// ---- queue rows ----

// A tagged record: the ID of a batch, invoice, receipt, register, contact or note.
struct TagQueueRow {
  LONG ID = 0;
  std::vector<FieldRef> kvFields();
};

// One line of text: an export line, a file to attach, a candidate to pick.
struct TextQueueRow {
  STRING<2000> Line;
  std::vector<FieldRef> kvFields();
  // A queue keeps a line without its trailing blanks: most lines are short,
  // and a report may queue a million of them.
  using Kept = std::string;
  static Kept keep(const TextQueueRow& row);
  static void restore(const Kept& kept, TextQueueRow& row);
};

// One recipient of a letter, envelope, label or e-mail. Each column has the
// four list colours (text, background, selected text, selected background)
// that the list showing the queue uses; the fillers leave them to the caller.
struct GroupQueueRow {
  STRING<50> Company;
  LONG CompanyColors[4] = {};
  STRING<50> ContactName;
  LONG ContactNameColors[4] = {};
  STRING<14> Phone;
  LONG PhoneColors[4] = {};
  STRING<100> Email;
  LONG EmailColors[4] = {};
  LONG RecordID = 0;      // the person's record ID in the source file
  STRING<8> SourceFile;   // label of the source file: "CMMaster", "PREmp", "APVendor", "ARCust"
  // The six data columns in order; the colours are no columns.
  std::vector<FieldRef> kvFields();
};

// One job of the job search: its ID and name.
struct JobSearchRow {
  STRING<10> JobID;
  STRING<60> JobName;
  std::vector<FieldRef> kvFields();
};

// ---- once per thread ----

extern thread_local BYTE GLOBALREQUEST;   // 1 insert, 2 change, 3 delete, 4 select, 6 view
extern thread_local BYTE GLOBALRESPONSE;  // 1 completed, 2 cancelled
extern thread_local LONG VCRREQUEST;      // the toolbar's record-navigation request into a form
extern thread_local LONG GLOBALREPORTLIMIT;  // a customer, vendor or record number, or a date
extern thread_local BYTE CLOSEALL;           // 9 before a viewer of a posted document opens

extern thread_local STRING<3000> REPORTFILTER;   // request text, report-format ID or result word
extern thread_local STRING<1> NotesOwner;        // "Q": the notes editor edits the quote's notes, else the order's
extern thread_local STRING<25> PendingBundleItem;  // the bundle item a line form hands to its order or quote form
extern thread_local ULONG NextComponentSequence;   // the sequence number a bundle form hands to its component form
extern thread_local BYTE RepeatLineInsert;         // 1: the line form primed a new line; the form adds the next
extern thread_local BYTE InvoiceAddedFlag;         // 1: the conversion of an order added an invoice and it was kept
extern thread_local SHORT OrderInvoiceBatch;       // MOD:BATCHID: the invoice batch the conversion of an order last used
extern thread_local DECIMAL<11, 2> DECIMALVARIABLE;  // an amount or a request code
extern thread_local STRING<10> JOBFIELD;
extern thread_local STRING<14> CODETYPEGROUPFIELD;  // a cost code and type handed to and from their look-up
extern thread_local STRING<20> ACCOUNTFIELD;
extern thread_local STRING<50> FULLNAME;
extern thread_local STRING<250> PDFFILENAME;
extern thread_local BYTE EXPORTME;  // export the report's lines
extern thread_local BYTE EMAILME;   // mail the report as PDF
extern thread_local STRING<10> CONFIRMATIONNO;
extern thread_local BYTE POSTTYPE;  // kind of posting in (2, 3, 12, 16, 17), 99 out when posted
extern thread_local STRING<80> GLTRANSDESC;  // the description of a posting's documents: the reason for a void
extern thread_local STRING<1> BADTYPE;       // "!": a document of the posting lies in a period no longer open

extern thread_local Queue<TagQueueRow> TAGQUE;    // tagged record IDs of a list
extern thread_local Queue<TagQueueRow> TAGQUE2;   // tagged notes
extern thread_local Queue<GroupQueueRow> GLOGroupQue;  // mail recipients
extern thread_local Queue<TextQueueRow> RXQUEUE;  // export lines and other text lists
extern thread_local Queue<JobSearchRow> JOBSEARCHQ;  // every job, for the search by ID or name

struct MailGlobals {
  STRING<255> TOADDRESS;
  STRING<100> TONAME;
  STRING<255> SUBJECT;
};
extern thread_local MailGlobals MM;

// ---- once per process ----

extern STRING<3> UserID;
extern STRING<5> COMPANYID;
extern STRING<40> CompanyName;
extern USHORT CurrentFiscalPeriod;
extern STRING<250> DATAPATH;     // the company's data folder
extern STRING<250> PDFPATH;      // folder of generated PDF files
extern STRING<250> INIPATH;      // folder of "QXSetup.ini", "Korvane.ini", "EMailSent.ini"
extern STRING<250> CONTROLPATH;  // folder of "NetNotify.ini", shared by the companies
extern BYTE ARREADONLY;          // the user may only read the receivables module
extern BYTE ORREADONLY;          // the user may only read the sales order module and the contact manager
// The company's name and address lines as the last order or quote print
// fill packed them, for the user-designed order and quote forms.
extern STRING<50> PrintCompanyName;
extern STRING<50> CompanyLine1;
extern STRING<50> CompanyLine2;
extern STRING<50> CompanyLine3;
extern STRING<50> CompanyLine4;
// The unbranded variant of the product: windows and printouts leave jobs and
// retention out. The installation's setting, read when the session signs on.
extern BYTE Generic;
// The product's name as messages give it.
extern STRING<40> GNAME;
// The installation's customer-specific invoice layouts: the name of the
// layout pair that the invoice format "Custom" prints with (blank: none),
// and 1 when invoice lines print with their ticket date, number and job
// location before the description. Read when the session signs on.
extern STRING<20> CustomerInvoiceLayout;
extern BYTE TicketLineDescriptions;
// 1 when the installation keeps sales orders per user: the order form shows
// who entered an order in place of the ship-via, F.O.B. and terms. Read when
// the session signs on.
extern BYTE PerUserOrders;
// The tax code a register sale takes when the company names none for its
// registers (blank: none is filled in), and 1 when the page receipt of a
// register sale shows the installation's logo "KTVLogo.jpg" from the
// settings folder. Read when the session signs on.
extern STRING<10> RegisterTaxCodeFill;
extern BYTE KTVReceiptLogo;
// The length of a whole job ID: a shorter typed ID is filled with "0" to it.
// The company's set-up gives it when the session signs on.
extern BYTE JOBIDLEN;
// 1 when the company keeps an inventory ledger: invoice lines may then take
// their quantities out of inventory.
extern BYTE INPURCHASE;
// The characters of a job cost code's code part; up to 4 more are its type.
extern BYTE COSTCODELEN;
// The report builder kit that runs user-designed forms (statements,
// invoices, billings) takes the form it runs from these: the folder of the
// form file (with its last backslash), its name without the folder, and 0
// to run the form rather than open it in the designer.
extern STRING<128> FRB_REPORTSEARCHPATH;
extern STRING<80> FRB_REPORTFILENAME;
extern BYTE FRB_REPORTEDITACTION;
// Non-zero: a form prints with the printer settings it has, without asking
// for them first.
extern BYTE FRB_USESAVEDDEVMODE;

// The session's preferences: the members of GLO that exist once per process.
struct SessionGlobals {
  BYTE PRINTPREVIEW = 1;  // reports go to the previewer first, until the user prints directly
  LONG PREVIEWZOOM = 0;
  BYTE AUDIBLEBEEPS = 0;  // beep with refusals
  BYTE CONFIRMCANCEL = 0; // cancelling a form asks first
  BYTE RECORDCOUNTS = 0;  // lists show their record counts
  LONG LISTBOXGREENBAR = 0;  // background colour of shaded list rows
  BYTE EASYAUTOENTRY = 0;
  BYTE LOGUSERACTIVITY = 0;  // 2: actions go to the user log
  STRING<255> OWNER;         // the data connection text
};

struct ThreadGlobals {
  // Card results (and card requests, for the procedures that take them in).
  STRING<16> CARDNUMBER;
  STRING<16> AuthCode;
  STRING<16> REFNO;
  STRING<99> ACQREFDATA;
  STRING<40> AVSRESULT;
  STRING<40> CVVRESULT;
  STRING<40> MEMO;
  // The attachment preview box of the form that is open.
  SHORT IMAGEX = 0;
  SHORT IMAGEY = 0;
  SHORT IMAGEWIDTH = 0;
  SHORT IMAGEHEIGHT = 0;
  REAL INCREMENT = 0;     // a popup's screen position, x + y / 1000
  STRING<250> TEMPPATH;   // a remembered current folder
  // The serial numbers chosen for one register sale line, a line
  // "Serial #: " and the number each, for the line's text.
  STRING<3000> SerialNumbers;
};

struct GloGlobals : ThreadGlobals {
  GloGlobals();
  GloGlobals(const GloGlobals&) = delete;
  GloGlobals& operator=(const GloGlobals&) = delete;

  BYTE& PRINTPREVIEW;
  LONG& PREVIEWZOOM;
  BYTE& AUDIBLEBEEPS;
  BYTE& CONFIRMCANCEL;
  BYTE& RECORDCOUNTS;
  LONG& LISTBOXGREENBAR;
  BYTE& EASYAUTOENTRY;
  BYTE& LOGUSERACTIVITY;
  STRING<255>& OWNER;
};
extern thread_local GloGlobals GLO;

// Puts the roots' data, control and settings folders into DATAPATH,
// CONTROLPATH and INIPATH, so that names built from them map back under
// those roots (PathMap.h). False, changing nothing, when a folder's name is
// too long for its global: a cut folder name would send files elsewhere.
bool SetSessionFolders(const PathRoots& roots);

}  // namespace kv
