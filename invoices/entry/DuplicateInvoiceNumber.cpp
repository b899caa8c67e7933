#include "invoices/entry/DuplicateInvoiceNumber.h"

#include <initializer_list>
#include <string>

#include "frame/CompanySetUp.h"
#include "frame/FileErrorWarning.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/OpenedFor.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace DuplicateInvoiceNumberInternal {

constexpr std::string_view Title = "Duplicate Invoice Warning";

enum class Answer { Keep, Decline, Unreadable };

Answer unreadable(const File& file) {
  FileErrorWarningText(35, NAME(file));
  return Answer::Unreadable;
}

std::string dateText(LONG date) { return FORMAT(Value(static_cast<long>(date)), "d01b"); }

Answer ask(const std::string& question) {
  return MESSAGE(question, Title, Icon::Question, "&Yes|&No") == 1 ? Answer::Keep : Answer::Decline;
}

// Whether the company asks about numbers used before; the set-up is the
// first record of SYSTEMS, and a company without one does not ask.
Answer warningOn(bool& on) {
  const SetUpRecord read = ReadCompanySetUpRecord();
  on = read == SetUpRecord::Read && SYS.WarnDuplicateInvoiceNo == 1;
  if (read == SetUpRecord::Unreadable) return unreadable(SYSTEMS);
  return Answer::Keep;
}

// The name of a posted invoice's customer, read through the second buffer
// so that the form's customer stays in ARC.
Answer customerName(ULONG customerID, std::string& name) {
  CLEAR(ARCUSTALIAS);
  ARCA.CustomerID = customerID;
  GET(ARCUSTALIAS, ARCA.KEYCUSTOMERID);
  if (ERRORCODE() == ErrorCode::NoError) name = CLIP(ARCA.CustomerName.view());
  if (ERRORCODE() != ErrorCode::NoError && ERRORCODE() != ErrorCode::RecordNotFound) return unreadable(ARCUSTALIAS);
  return Answer::Keep;
}

Answer askAboutPostedInvoice(const std::string& number) {
  CLEAR(ARINV);
  ARI.InvoiceNo = number;
  GET(ARINV, ARI.KEYINVOICENO);
  if (ERRORCODE() == ErrorCode::RecordNotFound) return Answer::Keep;
  if (ERRORCODE() != ErrorCode::NoError) return unreadable(ARINV);
  std::string name;
  if (customerName(ARI.CustomerID, name) == Answer::Unreadable) return Answer::Unreadable;
  return ask("Invoice Number " + number + " has already been issued|to Customer (" + std::to_string(ARI.CustomerID) +
             ") " + name + ".|The invoice was dated " + dateText(ARI.InvoiceDate) +
             ".||Would you like to keep this invoice number?");
}

// Another unposted invoice with the number, in file order. An invoice that
// is still being entered, at another station or in another form, carries the
// number it was proposed and is not issued yet: its own save takes the
// number or moves past it.
Answer askAboutUnpostedInvoice(const std::string& number, ULONG invoiceID) {
  ScanResult scan = ScanFile(ARINVBALIAS, [&] {
    bool other = ARIB1.InvoiceID != invoiceID && CLIP(ARIB1.InvoiceNo.view()) == number &&
                 !ReservedNumberHeld(ARINVB, ARIB1.InvoiceID);
    return other ? ScanStep::Stop : ScanStep::Next;
  });
  if (scan.failed()) return unreadable(ARINVBALIAS);
  if (!scan.stopped()) return Answer::Keep;
  return ask("Invoice Number " + number + " has already been issued|to Customer " +
             std::to_string(ARIB1.CustomerID) + " on an unposted invoice in batch " + CLIP(ARIB1.BatchNo.view()) +
             ".|The invoice is dated " + dateText(ARIB1.INVOICEDATE) +
             ".|Would you like to keep this invoice number?");
}

}  // namespace DuplicateInvoiceNumberInternal

bool KeepInvoiceNumber(const ARINVBRecord& invoice) {
  using namespace DuplicateInvoiceNumberInternal;
  std::string number = CLIP(invoice.InvoiceNo.view());
  if (number.empty()) return true;
  // A file of the check that cannot be opened has been told by its manager.
  OpenedFor files({&ACCESS::SYSTEMS, &ACCESS::ARINV, &ACCESS::ARCUSTALIAS, &ACCESS::ARINVBALIAS});
  if (!files.opened()) return false;
  bool on = false;
  if (warningOn(on) == Answer::Unreadable) return false;
  if (!on) return true;
  // Both questions are asked, whatever the first answer was.
  Answer posted = askAboutPostedInvoice(number);
  if (posted == Answer::Unreadable) return false;
  Answer unposted = askAboutUnpostedInvoice(number, invoice.InvoiceID);
  return posted == Answer::Keep && unposted == Answer::Keep;
}

}  // namespace kv
