/*
 * Turns names into references to live variables, and addresses of variables back into names. A
 * name is tried against a table of globals first, then split at its first colon into a file's
 * prefix and a field, which are looked for in the files of File::all(). The way back compares an
 * address with the field offsets of a record. Nothing found is kept between calls: a lookup scans
 * its list from the start, comparing names in upper case.
 */
#include "platform/ui/FieldNames.h"

#include <functional>

#include "platform/data/File.h"
#include "platform/runtime/BillingKind.h"
#include "platform/runtime/CardGlobals.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowGlobals.h"

namespace kv {

namespace {

struct GlobalName {
  const char* name;
  // Reached through a function, so that a thread_local global answers with
  // the calling thread's copy.
  FieldRef (*reach)();
};

// The lambda captures nothing, so it converts to the plain function pointer that GlobalName holds.
// The global is named inside the lambda's body, so it is reached when the lambda is called and not
// when the table is built.
#define KV_GLOBAL(system, cpp) {system, [] { return fieldRef(cpp); }}

const GlobalName globals[] = {
    KV_GLOBAL("GLOBALREQUEST", GLOBALREQUEST),
    KV_GLOBAL("GLOBALRESPONSE", GLOBALRESPONSE),
    KV_GLOBAL("VCRREQUEST", VCRREQUEST),
    KV_GLOBAL("GLOBALREPORTLIMIT", GLOBALREPORTLIMIT),
    KV_GLOBAL("CLOSEALL", CLOSEALL),
    KV_GLOBAL("BILLINGKIND", BILLINGKIND),
    KV_GLOBAL("REPORTFILTER", REPORTFILTER),
    KV_GLOBAL("NotesOwner", NotesOwner),
    KV_GLOBAL("PendingBundleItem", PendingBundleItem),
    KV_GLOBAL("NextComponentSequence", NextComponentSequence),
    KV_GLOBAL("RepeatLineInsert", RepeatLineInsert),
    KV_GLOBAL("InvoiceAddedFlag", InvoiceAddedFlag),
    KV_GLOBAL("DECIMALVARIABLE", DECIMALVARIABLE),
    KV_GLOBAL("JOBFIELD", JOBFIELD),
    KV_GLOBAL("CODETYPEGROUPFIELD", CODETYPEGROUPFIELD),
    KV_GLOBAL("ACCOUNTFIELD", ACCOUNTFIELD),
    KV_GLOBAL("FULLNAME", FULLNAME),
    KV_GLOBAL("PDFFILENAME", PDFFILENAME),
    KV_GLOBAL("EXPORTME", EXPORTME),
    KV_GLOBAL("EMAILME", EMAILME),
    KV_GLOBAL("CONFIRMATIONNO", CONFIRMATIONNO),
    KV_GLOBAL("POSTTYPE", POSTTYPE),
    KV_GLOBAL("GLTRANSDESC", GLTRANSDESC),
    KV_GLOBAL("BADTYPE", BADTYPE),
    KV_GLOBAL("UserID", UserID),
    KV_GLOBAL("COMPANYID", COMPANYID),
    KV_GLOBAL("CompanyName", CompanyName),
    KV_GLOBAL("CurrentFiscalPeriod", CurrentFiscalPeriod),
    KV_GLOBAL("DATAPATH", DATAPATH),
    KV_GLOBAL("PDFPATH", PDFPATH),
    KV_GLOBAL("PrintCompanyName", PrintCompanyName),
    KV_GLOBAL("CompanyLine1", CompanyLine1),
    KV_GLOBAL("CompanyLine2", CompanyLine2),
    KV_GLOBAL("CompanyLine3", CompanyLine3),
    KV_GLOBAL("CompanyLine4", CompanyLine4),
    KV_GLOBAL("INIPATH", INIPATH),
    KV_GLOBAL("CONTROLPATH", CONTROLPATH),
    KV_GLOBAL("ARREADONLY", ARREADONLY),
    KV_GLOBAL("ORREADONLY", ORREADONLY),
    KV_GLOBAL("Generic", Generic),
    KV_GLOBAL("GNAME", GNAME),
    KV_GLOBAL("CustomerInvoiceLayout", CustomerInvoiceLayout),
    KV_GLOBAL("TicketLineDescriptions", TicketLineDescriptions),
    KV_GLOBAL("PerUserOrders", PerUserOrders),
    KV_GLOBAL("RegisterTaxCodeFill", RegisterTaxCodeFill),
    KV_GLOBAL("KTVReceiptLogo", KTVReceiptLogo),
    KV_GLOBAL("JOBIDLEN", JOBIDLEN),
    KV_GLOBAL("INPURCHASE", INPURCHASE),
    KV_GLOBAL("COSTCODELEN", COSTCODELEN),
    KV_GLOBAL("GLO:PRINTPREVIEW", GLO.PRINTPREVIEW),
    KV_GLOBAL("GLO:PREVIEWZOOM", GLO.PREVIEWZOOM),
    KV_GLOBAL("GLO:AUDIBLEBEEPS", GLO.AUDIBLEBEEPS),
    KV_GLOBAL("GLO:CONFIRMCANCEL", GLO.CONFIRMCANCEL),
    KV_GLOBAL("GLO:RECORDCOUNTS", GLO.RECORDCOUNTS),
    KV_GLOBAL("GLO:LISTBOXGREENBAR", GLO.LISTBOXGREENBAR),
    KV_GLOBAL("GLO:EASYAUTOENTRY", GLO.EASYAUTOENTRY),
    KV_GLOBAL("GLO:LOGUSERACTIVITY", GLO.LOGUSERACTIVITY),
    KV_GLOBAL("GLO:OWNER", GLO.OWNER),
    KV_GLOBAL("GLO:CARDNUMBER", GLO.CARDNUMBER),
    KV_GLOBAL("GLO:AuthCode", GLO.AuthCode),
    KV_GLOBAL("GLO:REFNO", GLO.REFNO),
    KV_GLOBAL("GLO:ACQREFDATA", GLO.ACQREFDATA),
    KV_GLOBAL("GLO:AVSRESULT", GLO.AVSRESULT),
    KV_GLOBAL("GLO:CVVRESULT", GLO.CVVRESULT),
    KV_GLOBAL("GLO:MEMO", GLO.MEMO),
    KV_GLOBAL("GLO:SerialNumbers", GLO.SerialNumbers),
    KV_GLOBAL("GLO:TEMPPATH", GLO.TEMPPATH),
    KV_GLOBAL("CardTranCode", CardTranCode),
    KV_GLOBAL("CardInvoiceNo", CardInvoiceNo),
    KV_GLOBAL("CardSwipeData", CardSwipeData),
    KV_GLOBAL("CardTrackText", CardTrackText),
    KV_GLOBAL("CardExpMonth", CardExpMonth),
    KV_GLOBAL("CardExpYear", CardExpYear),
    KV_GLOBAL("CardQuietMode", CardQuietMode),
    KV_GLOBAL("SavedCardToken", SavedCardToken),
    KV_GLOBAL("SavedCardCustomerID", SavedCardCustomerID),
    KV_GLOBAL("CardApproved", CardApproved),
    KV_GLOBAL("CardOperatorID", CardOperatorID),
    KV_GLOBAL("CardSwipeWaiting", CardSwipeWaiting),
    KV_GLOBAL("CardPaymentLimit", CardPaymentLimit),
    KV_GLOBAL("CurrentSaleInvoiceNo", CurrentSaleInvoiceNo),
    KV_GLOBAL("TEST", TEST),
    KV_GLOBAL("MOD:CardNumber", MOD.CardNumber),
    KV_GLOBAL("MOD:FirstName", MOD.FirstName),
    KV_GLOBAL("MOD:LastName", MOD.LastName),
    KV_GLOBAL("MOD:ExpirationMonth", MOD.ExpirationMonth),
    KV_GLOBAL("MOD:ExpirationYear", MOD.ExpirationYear),
    KV_GLOBAL("MOD:SecurityCode", MOD.SecurityCode),
    KV_GLOBAL("ReceiptPrinterName", ReceiptPrinterName),
    KV_GLOBAL("MM:TOADDRESS", MM.TOADDRESS),
    KV_GLOBAL("MM:TONAME", MM.TONAME),
    KV_GLOBAL("MM:SUBJECT", MM.SUBJECT),
    KV_GLOBAL("STARTX", STARTX),
    KV_GLOBAL("STARTY", STARTY),
    KV_GLOBAL("OPENMAX", OPENMAX),
    KV_GLOBAL("MAXHEIGHT", MAXHEIGHT),
    KV_GLOBAL("MAINWIDTH", MAINWIDTH),
    KV_GLOBAL("PRESERVEWINDOWLOCATIONS", PRESERVEWINDOWLOCATIONS),
    KV_GLOBAL("HELPNAME", HELPNAME),
    KV_GLOBAL("AnyFont:Disable", AnyFont.Disable),
    KV_GLOBAL("AnyFont:Fontname", AnyFont.Fontname),
    KV_GLOBAL("AnyFont:FontSize", AnyFont.FontSize),
    KV_GLOBAL("AnyFont:FontColor", AnyFont.FontColor),
    KV_GLOBAL("AnyFont:FontCharset", AnyFont.FontCharset),
    KV_GLOBAL("AnyFont:FontStyle", AnyFont.FontStyle),
    KV_GLOBAL("GCALCReturnField", GCALCReturnField),
    KV_GLOBAL("FRB:REPORTEDITACTION", FRB_REPORTEDITACTION),
    KV_GLOBAL("FRB:REPORTFILENAME", FRB_REPORTFILENAME),
    KV_GLOBAL("FRB:REPORTSEARCHPATH", FRB_REPORTSEARCHPATH),
    KV_GLOBAL("FRB:USESAVEDDEVMODE", FRB_USESAVEDDEVMODE),
};

#undef KV_GLOBAL

}  // namespace

// Gives no field for a name without a colon, for a prefix that no file has, and for a field its
// file lacks.
std::optional<FieldRef> FindRecordField(std::string_view name) {
  std::size_t colon = name.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  std::string prefix = UPPER(name.substr(0, colon));
  // Everything after the first colon goes into the field part: "ARIB:RETENTION:2" gives the prefix
  // "ARIB" and, for now, the field "RETENTION:2".
  std::string field = UPPER(name.substr(colon + 1));
  // A second control on one field is told apart by a number after it
  // ("ARIB:RETENTION:2"); it shows the same field.
  if (std::size_t second = field.find(':'); second != std::string::npos && second + 1 < field.size() &&
      field.find_first_not_of("0123456789", second + 1) == std::string::npos) {
    // Reached when at least one character follows the second colon and all that follow are digits,
    // so "RETENTION:2" becomes "RETENTION". "RETENTION:" and "RETENTION:A" stay whole and are
    // looked up as they are.
    field.resize(second);
  }
  for (const File* file : File::all()) {
    if (UPPER(file->prefix()) != prefix) continue;
    for (const NamedField& f : file->namedFields()) {
      if (UPPER(f.name) == field) return f.field;
    }
    // The first file with this prefix settles the matter; a later file with the same prefix is not
    // searched.
    return std::nullopt;
  }
  return std::nullopt;
}

bool IsSecretField(std::string_view name) {
  std::size_t colon = name.find(':');
  if (colon == std::string_view::npos) return false;
  std::string prefix = UPPER(name.substr(0, colon));
  for (const File* file : File::all()) {
    if (UPPER(file->prefix()) != prefix) continue;
    int field = file->layout().fieldIndex(name.substr(colon + 1));
    // A negative index means that the layout has no such field, so it must be tested before it is
    // used as a subscript.
    return field >= 0 && file->layout().fields()[field].secret;
  }
  return false;
}

// The views point at the string literals of the table, so they stay valid after the return. They
// come in the table's order and with its spelling.
std::vector<std::string_view> GlobalNames() {
  std::vector<std::string_view> names;
  for (const GlobalName& g : globals) names.emplace_back(g.name);
  return names;
}

// Compares the whole name, colon included: "glo:memo" matches the entry "GLO:MEMO" and is not
// split. Only the matching entry's function is called, on the caller's thread, which decides whose
// copy of a thread_local global the reference reaches.
std::optional<FieldRef> FindGlobal(std::string_view name) {
  std::string wanted = UPPER(name);
  for (const GlobalName& g : globals) {
    if (UPPER(g.name) == wanted) return g.reach();
  }
  return std::nullopt;
}

// The order matters for names with a colon: an entry of the table such as "GLO:OWNER" wins over a
// field OWNER of a file whose prefix is GLO.
std::optional<FieldRef> FindFieldByName(std::string_view name) {
  if (auto global = FindGlobal(name)) return global;
  return FindRecordField(name);
}

// Names a field only when the address is that of its first byte. With a record at 1000 and a field
// at offset 12, address 1012 gives the field's name, while 1013 gives "" unless another field
// starts there. The caller must pass a record that really has this file's layout, as nothing here
// can check it.
std::string RecordFieldNameAt(const void* address, const File& file, const void* record) {
  const auto* at = static_cast<const unsigned char*>(address);
  const auto* start = static_cast<const unsigned char*>(record);
  // The end is exclusive, since the byte after the record belongs to something else. The test
  // comes before the subtraction below, so that the difference cannot be negative and wrap when it
  // is made unsigned.
  if (at < start || at >= start + file.layout().recordSize()) return {};
  const std::size_t offset = static_cast<std::size_t>(at - start);
  for (const FieldDecl& field : file.layout().fields()) {
    // Where fields share an offset, the one that comes first in the layout is named.
    if (field.offset == offset) return file.prefix() + ":" + std::string(field.name);
  }
  return {};
}

// Tries the address against the current buffer of each file in turn and stops at the first that
// yields a name.
std::string RecordFieldNameAt(const void* address) {
  for (const File* file : File::all()) {
    std::string name = RecordFieldNameAt(address, *file, file->buffer());
    if (!name.empty()) return name;
  }
  return {};
}

// The record field's name is looked up only if no window control gives a name for the address.
std::string NameOfFieldAt(const void* address) {
  std::string shown = ShownNameOfVariable(address);
  return shown.empty() ? RecordFieldNameAt(address) : shown;
}

}  // namespace kv
