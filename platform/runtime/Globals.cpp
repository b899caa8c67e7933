/*
 * Holds the storage behind the shared globals, the field lists of the queue rows and the setting
 * of the session's folders. Thread-local values start afresh in each thread with the initial
 * values given here, while the plain ones exist once for the process. GLO joins the two: each
 * thread builds its own object, whose preference members refer to the single session object below.
 */
#include "platform/runtime/Globals.h"

#include <string>

#include "platform/runtime/PathMap.h"

namespace kv {

// The FieldRefs point into this row, so they hold only while the row exists and stays at its
// address.
std::vector<FieldRef> TagQueueRow::kvFields() { return {fieldRef(ID)}; }

std::vector<FieldRef> TextQueueRow::kvFields() { return {fieldRef(Line)}; }

// Most of a line's 2,000 characters are the blanks after its text: they
// are passed over eight at a time.
TextQueueRow::Kept TextQueueRow::keep(const TextQueueRow& row) {
  std::string_view line = row.Line.view();
  constexpr std::string_view blanks = "        ";
  // For a line holding just "ABC", the first loop steps from 2000 down to 8, where the block
  // contains text, and the second goes on to 3. A blank line ends at 0 and is kept as an empty
  // string.
  std::size_t end = line.size();
  while (end >= blanks.size() && line.substr(end - blanks.size(), blanks.size()) == blanks) end -= blanks.size();
  while (end > 0 && line[end - 1] == ' ') --end;
  return std::string(line.substr(0, end));
}

// Assigning to the STRING pads it with blanks to its full size, so the blanks dropped by keep come
// back and nothing of the row's former text remains.
void TextQueueRow::restore(const Kept& kept, TextQueueRow& row) { row.Line = kept; }

std::vector<FieldRef> JobSearchRow::kvFields() { return {fieldRef(JobID), fieldRef(JobName)}; }

std::vector<FieldRef> GroupQueueRow::kvFields() {
  return {fieldRef(Company), fieldRef(ContactName), fieldRef(Phone),
          fieldRef(Email),   fieldRef(RecordID),    fieldRef(SourceFile)};
}

thread_local BYTE GLOBALREQUEST = 0;
thread_local BYTE GLOBALRESPONSE = 0;
thread_local LONG VCRREQUEST = 0;
thread_local LONG GLOBALREPORTLIMIT = 0;
thread_local BYTE CLOSEALL = 0;

thread_local STRING<3000> REPORTFILTER;
thread_local STRING<1> NotesOwner;
thread_local STRING<25> PendingBundleItem;
thread_local ULONG NextComponentSequence = 0;
thread_local BYTE RepeatLineInsert = 0;
thread_local BYTE InvoiceAddedFlag = 0;
thread_local SHORT OrderInvoiceBatch = 0;
thread_local DECIMAL<11, 2> DECIMALVARIABLE;
thread_local STRING<10> JOBFIELD;
thread_local STRING<14> CODETYPEGROUPFIELD;
thread_local STRING<20> ACCOUNTFIELD;
thread_local STRING<50> FULLNAME;
thread_local STRING<250> PDFFILENAME;
thread_local BYTE EXPORTME = 0;
thread_local BYTE EMAILME = 0;
thread_local STRING<10> CONFIRMATIONNO;
thread_local BYTE POSTTYPE = 0;
thread_local STRING<80> GLTRANSDESC;
thread_local STRING<1> BADTYPE;

thread_local Queue<TagQueueRow> TAGQUE;
thread_local Queue<TagQueueRow> TAGQUE2;
thread_local Queue<GroupQueueRow> GLOGroupQue;
thread_local Queue<TextQueueRow> RXQUEUE;
thread_local Queue<JobSearchRow> JOBSEARCHQ;

thread_local MailGlobals MM;

STRING<3> UserID;
STRING<5> COMPANYID;
STRING<40> CompanyName;
USHORT CurrentFiscalPeriod = 0;
STRING<250> DATAPATH;
STRING<250> PDFPATH;
STRING<250> INIPATH;
STRING<250> CONTROLPATH;
BYTE ARREADONLY = 0;
BYTE ORREADONLY = 0;
STRING<50> PrintCompanyName;
STRING<50> CompanyLine1;
STRING<50> CompanyLine2;
STRING<50> CompanyLine3;
STRING<50> CompanyLine4;
BYTE Generic = 0;
BYTE PerUserOrders = 0;
STRING<10> RegisterTaxCodeFill;
BYTE KTVReceiptLogo = 0;
STRING<40> GNAME("Korvane");
STRING<20> CustomerInvoiceLayout;
BYTE TicketLineDescriptions = 0;
// Ten is also the full width of the JobID column in JobSearchRow.
BYTE JOBIDLEN = 10;
BYTE INPURCHASE = 0;
BYTE COSTCODELEN = 10;
STRING<128> FRB_REPORTSEARCHPATH;
STRING<80> FRB_REPORTFILENAME;
BYTE FRB_REPORTEDITACTION = 0;
BYTE FRB_USESAVEDDEVMODE = 0;

namespace {
// Local to this file, so other code reaches it through the references in GLO.
SessionGlobals session;
}  // namespace

// A reference cannot be bound later, so a preference added to GloGlobals needs its initialiser
// here as well as its member in SessionGlobals. The ThreadGlobals base is not listed and starts
// with its own defaults.
GloGlobals::GloGlobals()
    : PRINTPREVIEW(session.PRINTPREVIEW),
      PREVIEWZOOM(session.PREVIEWZOOM),
      AUDIBLEBEEPS(session.AUDIBLEBEEPS),
      CONFIRMCANCEL(session.CONFIRMCANCEL),
      RECORDCOUNTS(session.RECORDCOUNTS),
      LISTBOXGREENBAR(session.LISTBOXGREENBAR),
      EASYAUTOENTRY(session.EASYAUTOENTRY),
      LOGUSERACTIVITY(session.LOGUSERACTIVITY),
      OWNER(session.OWNER) {}

thread_local GloGlobals GLO;

bool SetSessionFolders(const PathRoots& roots) {
  const PathMap map(roots);
  const PathRoots& normal = map.roots();
  // The working directory of the process stands in for an empty current root, and the result in
  // turn for an empty data root. Control and settings have no such fallback: left empty, they make
  // their globals blank.
  const std::filesystem::path current = normal.current.empty() ? std::filesystem::current_path() : normal.current;
  const std::string data = (normal.data.empty() ? current : normal.data).string();
  const std::string control = normal.control.string();
  const std::string settings = normal.settings.string();
  // All three lengths are checked before the first assignment, because a STRING cuts long text
  // silently. A name of 250 characters still fits; one of 251 refuses the whole set.
  if (data.size() > DATAPATH.size || control.size() > CONTROLPATH.size || settings.size() > INIPATH.size)
    return false;
  DATAPATH = data;
  CONTROLPATH = control;
  INIPATH = settings;
  return true;
}

}  // namespace kv
