// Checking the rows of an import file: the customer (directly, through the
// source's equivalency rows, by external ID, or added on the spot), the
// invoice type, the job (added when the user names it), accounts, prices of
// lines, duplicate numbers, inventory items and places, and the header
// defaults the file may leave out.
#include <cctype>

#include "customers/CustomerTaxCode.h"
#include "invoices/entry/InvoiceLineAmounts.h"
#include "invoices/import/ImportDialogs.h"
#include "invoices/import/ImportLookups.h"
#include "invoices/import/ImportRun.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARTCODE.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/dictionary/PRTIMX.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/FieldLimits.h"
#include "platform/runtime/Strings.h"
#include "receivables/TermsDates.h"

namespace kv {

namespace ImportValidationInternal {

// Measured after validateHeader has stripped the leading zeros, so "000" followed by 15 characters
// still passes.
constexpr std::size_t InvoiceNumberSize = 15;
// An imported amount is kept in 15 digits with 2 places.
constexpr int ImportAmountDigits = 15;
// Two of the 15 digits are places, which leaves 13 before the point: 9,999,999,999,999.99 is the
// largest amount that fits.
constexpr int ImportAmountPlaces = 2;

// A sign, a point or a blank makes the answer false, and so does empty text. The cast is needed
// because isdigit is undefined for a negative char.
bool allDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// The customer number a text names: its whole-number value, nullopt when it
// is not a number or too large.
std::optional<ULONG> customerNumber(const std::string& text) {
  if (!allDigits(text)) return std::nullopt;
  // Leading zeros go first, so that the length test below measures the value and not the padding.
  // For "000" the search finds nothing, min turns that into the text's length, and the empty
  // remainder counts as 0.
  std::string digits = text.substr(std::min(text.find_first_not_of('0'), text.size()));
  // Ten digits is the length of 4294967295, the largest ULONG. The test also keeps stoull from
  // throwing on a very long run of digits.
  if (digits.size() > 10) return std::nullopt;
  unsigned long long value = digits.empty() ? 0 : std::stoull(digits);
  // Ten digits can still be too many: 4294967296 passes the length test and is refused here.
  if (value > 0xFFFFFFFFull) return std::nullopt;
  return static_cast<ULONG>(value);
}

std::string notFound(const std::string& id) { return "Customer ID: " + id + " Not Found"; }

// A line's quantity, price and amount completed from those given.
void completeAmounts(Decimal& quantity, Decimal& unitPrice, Decimal& amount) {
  // The call takes the amount first, unlike this function's own parameters. All three references
  // are overwritten with the completed values.
  PastedLineAmounts completed = CompletePastedAmounts(amount, quantity, unitPrice);
  quantity = completed.values.quantity;
  unitPrice = completed.values.unitPrice;
  amount = completed.values.amount;
}

}  // namespace ImportValidationInternal

std::optional<ULONG> ImportConversation::addEquivalency(ULONG limitID, const std::string& external,
                                                        const std::string& name) {
  // The form shares the PRTIMX buffer and the globals with this method, so they are filled before
  // the call and read after it. PRTX.TYPE goes in as "0" and comes back holding the chosen
  // customer number as text.
  CLEAR(PRTIMX);
  PRTX.PRLIMITID = limitID;
  PRTX.ImportCode = external;
  PRTX.TYPE = "0";
  ImportCustomerName = name;
  CLEAR(ARCUST);
  GLOBALREQUEST = 1;
  CallProcedure("UpdateCustTable");
  ImportCustomerName = "";
  if (GLOBALRESPONSE != 1) return std::nullopt;
  // A saved row whose TYPE is not a valid number also gives nullopt, which the caller treats like
  // a form that was not saved.
  return ImportValidationInternal::customerNumber(CLIP(PRTX.TYPE.view()));
}

bool ImportConversation::completeCustomer(ULONG customerID) {
  CLEAR(ARCUST);
  // Only the number is put in the buffer, because addCustomer has already stored the record.
  // Request 2 is for that existing record, where addEquivalency uses 1 for a new row.
  ARC.CustomerID = customerID;
  GLOBALREQUEST = 2;
  CallProcedure("UpdateARCust");
  return GLOBALRESPONSE == 1;
}

std::optional<std::string> ImportConversation::newJobName(const std::string& jobID) {
  JOBFIELD = jobID;
  CallProcedure("AskNewJob");
  if (NewJobConfirmed != 1) return std::nullopt;
  // A confirmed name comes back even when it is empty; resolveJob takes only nullopt as a refusal.
  return CLIP(REPORTFILTER.view()).substr(0, 50);
}

bool ImportRun::validateHeader(ImportHeader& header, std::string& message) {
  using namespace ImportValidationInternal;
  // With two files the details find their header by the ID the rows carry, so a second header with
  // the same ID would leave their owner unclear.
  if (source_.fileType == 0 && seen_.contains(header.invoiceID)) {
    message = "Duplicate Invoice ID: " + std::to_string(header.invoiceID);
    return false;
  }
  // "000123" becomes "123". A number of zeros only becomes empty, and duplicateRefused then treats
  // the invoice as having no number.
  std::size_t zeros = header.invoiceNumber.find_first_not_of('0');
  header.invoiceNumber = zeros == std::string::npos ? "" : header.invoiceNumber.substr(zeros);
  if (header.invoiceNumber.size() > InvoiceNumberSize) {
    message = "Invoice Number too long: " + header.invoiceNumber;
    return false;
  }
  // "00042" becomes "42" before any lookup, so equivalency rows are searched and added with the
  // unpadded form. Text that is no number is left alone, since it may be a source's own code.
  if (std::optional<ULONG> number = customerNumber(header.customerID)) header.customerID = std::to_string(*number);
  // The customer comes first because a new job, the line price and the duplicate question all use
  // its number. On success header.customerID holds digits only.
  if (!resolveCustomer(header, message)) return false;
  if (header.invoiceType != "P" && header.invoiceType != "T") {
    message = "Type: " + header.invoiceType;
    return false;
  }
  if (!resolveJob(header, message)) return false;
  // An unknown account does not refuse the row: the job's income account replaces it, or the
  // company's default when there is no job. An empty account is left for applyHeaderDefaults.
  if (!header.incomeAccount.empty() && !lookups_->account(header.incomeAccount)) {
    const JCHEADERRecord* job = header.jobID.empty() ? nullptr : lookups_->job(header.jobID);
    header.incomeAccount = job ? CLIP(job->IncomeControl.view()) : CLIP(lookups_->company.DefaultIncomeAccount.view());
  }
  // Pricing precedes the duplicate question, which quotes the amount. The size is checked after
  // pricing because small inputs can multiply past the field: 9,999,999,999 at 10,000.00 gives
  // 99,999,999,990,000.00.
  if (source_.fileType == 2) {
    priceOneRecordLine(header);
    if (!FitsDecimalField(header.lineItemAmount, ImportAmountDigits, ImportAmountPlaces)) {
      message = ImportNumberTooLarge("Line Item Amount", header.lineItemAmount);
      return false;
    }
  }
  // Left until last so that the user is not asked about a row another check would refuse.
  if (duplicateRefused(header)) {
    message = "Duplicate Inv #" + header.invoiceNumber + " to Cust " + header.customerID + " Skipped";
    return false;
  }
  return true;
}

bool ImportRun::resolveCustomer(ImportHeader& header, std::string& message) {
  using namespace ImportValidationInternal;
  // A source with equivalency rows is settled wholly in this block; the external ID and the offer
  // to add a customer are not reached.
  if (source_.equivalency) {
    std::optional<std::string> equivalent = lookups_->equivalent(source_.limitID, header.customerID);
    if (equivalent) {
      std::optional<ULONG> number = customerNumber(*equivalent);
      // An equivalency row alone is not enough: the number it names must also belong to a
      // customer.
      if (!number || !lookups_->customer(*number)) {
        message = notFound(header.customerID);
        return false;
      }
      header.customerID = std::to_string(*number);
      return true;
    }
    std::optional<ULONG> shown = customerNumber(header.customerID);
    std::string question = "Customer " + std::to_string(shown.value_or(0)) +
                           " does not exist in the equivalency table.|Would you like to add this customer to the table?";
    std::optional<ULONG> chosen;
    if (conversation_.ask(question, "Add Customer to Table?"))
      chosen = conversation_.addEquivalency(source_.limitID, header.customerID, header.customerName);
    if (!chosen) {
      message = notFound(header.customerID);
      return false;
    }
    // Later rows with the same code ask lookups_ again, so the pair chosen in the form is handed
    // to it here.
    lookups_->addEquivalent(source_.limitID, header.customerID, std::to_string(*chosen));
    header.customerID = std::to_string(*chosen);
    return true;
  }
  // The external ID is tried only when the customer ID is empty. An unknown customer ID goes on to
  // the offer to add, without trying the external one.
  if (!header.customerID.empty()) {
    std::optional<ULONG> number = customerNumber(header.customerID);
    if (number && lookups_->customer(*number)) return true;
  } else if (!header.externalID.empty()) {
    if (std::optional<ULONG> number = lookups_->customerByExternalID(header.externalID)) {
      header.customerID = std::to_string(*number);
      return true;
    }
  }
  bool added = false;
  if (lookups_->mayAddCustomers && (!header.customerID.empty() || !header.externalID.empty())) {
    std::string id = header.customerID.empty() ? header.externalID : header.customerID;
    std::string question = "Customer " + id + " " + header.customerName + "|does not exist in " + CLIP(GNAME.view()) +
                           ".|Do you wish to add the customer at this time?";
    if (conversation_.ask(question, "Add New Customer?")) {
      // addCustomer can return false after it has written the new number to the header, so the ID
      // the row came with is kept for the message.
      std::string given = header.customerID;
      added = addCustomer(header);
      if (!added) {
        message = notFound(given);
        return false;
      }
    }
  }
  // Answering No, or not being allowed to add customers, leaves added false and the row is refused
  // below.
  if (added) return true;
  if (!header.customerID.empty() || !lookups_->mayAddCustomers) message = notFound(header.customerID);
  else if (!header.externalID.empty()) message = "External Customer ID: " + header.externalID + " Not Found";
  else message = "No Customer ID provided";
  return false;
}

// The tax of the new customer in the ARCUST buffer: the code the row gives
// when the company has it, else the company's default code, with the
// code's rate, as a customer added in the customer form starts. A customer
// taxed without a code would fall out of the tax reports.
void ImportRun::primeTax(const std::string& rowCode) {
  // PrimeNewCustomerTax takes no arguments, so the run's company settings stand in the SYS buffer
  // for the call. The previous contents are put back at once, or the rest of the program would go
  // on with the run's copy.
  const SYSTEMSRecord kept = SYS;
  SYS = lookups_->company;
  PrimeNewCustomerTax();
  SYS = kept;
  if (rowCode.empty()) return;
  // A code the company does not have leaves the default tax in place. Code and rate are set
  // together so that they cannot disagree.
  if (const ARTCODERecord* code = lookups_->taxCode(rowCode)) {
    ARC.TaxCode = code->TAXCODE;
    ARC.TaxRate = code->TOTALRATE;
  }
}

// A new customer of the header, completed by the user in the customer form;
// a customer not completed is taken out again. A customer ID that is not a
// number takes the next free number.
bool ImportRun::addCustomer(ImportHeader& header) {
  using namespace ImportValidationInternal;
  const SYSTEMSRecord& company = lookups_->company;
  CLEAR(ARCUST);
  std::optional<ULONG> given = customerNumber(header.customerID);
  // Zero counts as no number, so "0" and "ABC" both take a reserved one.
  if (given && *given != 0) {
    ARC.CustomerID = *given;
  } else if (!ReserveAutoNumber(ARCUST)) {
    MESSAGE(ERROR() + " Autoincrementing ARCust", "", Icon::Hand);
    return false;
  }
  // Kept apart from the buffer, which the customer form and the CLEAR below overwrite.
  const ULONG number = ARC.CustomerID;
  ARC.ExternalID = header.externalID;
  ARC.CustomerName = header.customerName.empty() ? std::string("New Customer") : header.customerName;
  ARC.Contact = header.contact.substr(0, 40);
  ARC.Address = header.address;
  ARC.City = header.city.substr(0, 30);
  ARC.State = header.state;
  ARC.Zip = header.zip;
  ARC.Type = "O";
  ARC.DueTerms = company.DefaultDueTerms;
  ARC.DueType = company.DefaultDueType;
  ARC.DueDays = company.DefaultDueDays;
  ARC.DiscountTerms = company.DefaultDiscountTerms;
  ARC.DiscountType = company.DefaultDiscountType;
  ARC.DiscountDays = company.DefaultDiscountDays;
  ARC.DiscountRate = company.DefaultDiscountRate;
  ARC.PriceLevel = 1;
  ARC.Active = 1;
  // primeTax writes into the ARCUST buffer, so it has to run after the CLEAR and before the ADD.
  primeTax(header.taxCode);
  ADD(ARCUST);
  if (ERRORCODE() != 0) {
    MESSAGE(ERROR() + " Inserting ARCust", "", Icon::Hand);
    // A number given by the row was never reserved, hence the test before releasing.
    if (HasReservedNumber(ARCUST)) ReleaseAutoNumber(ARCUST);
    return false;
  }
  // resolveCustomer may already have asked for this number and found nothing; that answer no
  // longer holds once the record is stored.
  lookups_->forgetCustomer(number);
  if (!conversation_.completeCustomer(number)) {
    // The form may have left anything in the buffer, so the record is fetched again by number
    // before it is deleted. The second error test reports a failed GET as well as a failed DELETE.
    CLEAR(ARCUST);
    ARC.CustomerID = number;
    GET(ARCUST, ARC.KEYCUSTOMERID);
    if (ERRORCODE() == 0) DELETE(ARCUST);
    if (ERRORCODE() != 0) MESSAGE(ERROR() + " Deleting ARCust", "", Icon::Hand);
    lookups_->forgetCustomer(number);
    return false;
  }
  // The user may have changed the price level, terms or accounts in the form, and pricing and
  // defaults must see the new values.
  lookups_->forgetCustomer(number);
  header.customerID = std::to_string(number);
  return lookups_->customer(number) != nullptr;
}

bool ImportRun::resolveJob(ImportHeader& header, std::string& message) {
  if (header.jobID.empty() || lookups_->job(header.jobID)) return true;
  // A JOBIDLEN of 0 stands for 10. The length must match exactly: with 10, job "1234" is refused
  // without a question.
  std::size_t length = JOBIDLEN == 0 ? 10 : JOBIDLEN;
  if (header.jobID.size() != length) {
    message = "Job " + header.jobID + " is an invalid job number";
    return false;
  }
  std::optional<std::string> name;
  if (lookups_->mayAddJobs) name = conversation_.newJobName(header.jobID);
  if (!name) {
    message = "Job " + header.jobID + " doesn't exist";
    return false;
  }
  const SYSTEMSRecord& company = lookups_->company;
  CLEAR(JCHEADER);
  if (!ReserveAutoNumber(JCHEADER)) MESSAGE(ERROR() + " Autoincrementing JCHeader", "", Icon::Hand);
  JCH.JobID = header.jobID;
  JCH.JobName = *name;
  JCH.PrintBonding = 1;
  JCH.Active = 1;
  // The leading "0" keeps stoul from throwing on an empty ID and does not change the value: "042"
  // is read as 42.
  JCH.CustomerID = static_cast<ULONG>(std::stoul("0" + header.customerID));
  JCH.CompletionStatus = "E";
  JCH.IncomeControl = company.DefaultJobIncomeAccount;
  JCH.CertifiedJob = company.DefaultCertifiedJob;
  ADD(JCHEADER);
  if (ERRORCODE() != 0) {
    MESSAGE(ERROR() + " Inserting JCHeader", "", Icon::Hand);
    if (HasReservedNumber(JCHEADER)) ReleaseAutoNumber(JCHEADER);
  }
  // The job was looked up and missed at the top of this method. After that miss is dropped, the
  // fresh lookup, not the result of the ADD, decides whether the row passes.
  lookups_->forgetJob(header.jobID);
  if (lookups_->job(header.jobID)) return true;
  message = "Job " + header.jobID + " doesn't exist";
  return false;
}

// The line of a one-record row: quantity, price and amount completed, and a
// line without an amount priced from the item's price levels.
void ImportRun::priceOneRecordLine(ImportHeader& header) {
  using namespace ImportValidationInternal;
  completeAmounts(header.lineItemQuantity, header.lineItemUnitPrice, header.lineItemAmount);
  // An amount that was given or could be completed stands; price levels are tried only for a zero
  // amount with an item.
  if (!header.lineItemAmount.isZero() || header.lineItemID.empty()) return;
  std::vector<ULONG> levels;
  // Levels are tried in order: the row's, the job's, the customer's, then 1, and the first with a
  // price wins. A row with level 3 and a customer on level 2 tries 3, 2, 1.
  if (header.lineItemPriceLevel != 0) levels.push_back(header.lineItemPriceLevel);
  if (const JCHEADERRecord* job = header.jobID.empty() ? nullptr : lookups_->job(header.jobID)) {
    // The job's price level is read from SquareFootage3 as a whole number: 2.75 gives level 2, and
    // 0.5 gives 0, which is passed over.
    ULONG level = static_cast<ULONG>(Decimal(job->SquareFootage3).truncated(0).toInt64());
    if (level != 0) levels.push_back(level);
  }
  if (std::optional<ULONG> number = customerNumber(header.customerID)) {
    const ARCUSTRecord* customer = lookups_->customer(*number);
    if (customer && customer->PriceLevel != 0) levels.push_back(customer->PriceLevel);
  }
  levels.push_back(1);
  for (ULONG level : levels) {
    if (std::optional<Decimal> price = lookups_->price(header.lineItemID, level)) {
      header.lineItemUnitPrice = *price;
      break;
    }
  }
  header.lineItemAmount = LineAmount(header.lineItemQuantity, header.lineItemUnitPrice);
}

bool ImportRun::duplicateRefused(const ImportHeader& header) {
  // The lookup goes by invoice number alone, so the same number posted to another customer counts
  // as a duplicate too.
  if (source_.duplicates == 0 || header.invoiceNumber.empty() || !lookups_->posted(header.invoiceNumber))
    return false;
  if (source_.duplicates == 1) return true;
  std::string question = "Invoice Number " + header.invoiceNumber +
                         " already exists in the invoice |file. Do you want to import this invoice to customer " +
                         header.customerID + "|for " + header.lineItemAmount.toString(2) + "?";
  return !conversation_.ask(question, "Import Duplicate Invoice?");
}

void ImportRun::applyHeaderDefaults(ImportHeader& header) {
  using namespace ImportValidationInternal;
  // Set before the due date, which is counted from it.
  if (header.invoiceDate == 0) header.invoiceDate = TODAY();
  std::optional<ULONG> number = customerNumber(header.customerID);
  const ARCUSTRecord* customer = number ? lookups_->customer(*number) : nullptr;
  if (header.dueDate == 0 && customer) {
    std::string type = CLIP(customer->DueType.view());
    // A blank due type is passed as a space. When the terms yield no date, dueDate stays 0.
    if (std::optional<LONG> due = DueDateFromTerms(header.invoiceDate, type.empty() ? ' ' : type[0], customer->DueDays))
      header.dueDate = *due;
  }
  if (!header.incomeAccount.empty()) return;
  // With a job, its income account applies, then the company's job default. Without one, the
  // customer's own account applies, then the company's general default.
  if (!header.jobID.empty()) {
    const JCHEADERRecord* job = lookups_->job(header.jobID);
    std::string control = job ? CLIP(job->IncomeControl.view()) : "";
    header.incomeAccount = control.empty() ? CLIP(lookups_->company.DefaultJobIncomeAccount.view()) : control;
  } else {
    std::string own = customer ? CLIP(customer->IncomeAccount.view()) : "";
    header.incomeAccount = own.empty() ? CLIP(lookups_->company.DefaultIncomeAccount.view()) : own;
  }
}

bool ImportRun::validateDetail(ImportDetail& detail, std::string& message, bool& warning) {
  using namespace ImportValidationInternal;
  // The header is needed early for pricing, but its absence is reported only further down, so a
  // bad account or item is named first.
  ImportHeader* header = headerOf(detail.invoiceID);
  const bool itemLine = !detail.textFlag;
  // Null for an unknown item as well as for none; an unknown item refuses the line only when it
  // relieves inventory.
  const INMASTERRecord* item = detail.itemID.empty() ? nullptr : lookups_->item(detail.itemID);
  if (itemLine) {
    completeAmounts(detail.quantity, detail.unitPrice, detail.amount);
    if (detail.amount.isZero() && item) {
      // One level is settled on here, the job's, else the customer's, else 1, and only that one is
      // looked up. If it has no price, the amount stays zero.
      ULONG level = 0;
      if (header && !header->jobID.empty()) {
        if (const JCHEADERRecord* job = lookups_->job(header->jobID))
          level = static_cast<ULONG>(Decimal(job->SquareFootage3).truncated(0).toInt64());
      }
      if (level == 0 && header) {
        std::optional<ULONG> number = customerNumber(header->customerID);
        const ARCUSTRecord* customer = number ? lookups_->customer(*number) : nullptr;
        if (customer) level = customer->PriceLevel;
      }
      if (level == 0) level = 1;
      if (std::optional<Decimal> price = lookups_->price(detail.itemID, level)) {
        // The price is rounded before multiplying, so that the amount agrees with the price kept:
        // 2.347 becomes 2.35, and 100 of them come to 235.00, not 234.70.
        detail.unitPrice = price->rounded(2);
        detail.amount = LineAmount(detail.quantity, detail.unitPrice);
      }
    }
    if (!lookups_->account(detail.glAccount)) {
      message = "Bad Account#: " + detail.glAccount;
      return false;
    }
    if (detail.relieveInventory) {
      if (!item) {
        message = "Item " + detail.itemID + " does not exist";
        return false;
      }
      // If either is missing both are replaced, because an area is only valid within its location.
      // A row's own location is therefore dropped when its area is empty.
      if (detail.location.empty() || detail.area.empty()) {
        detail.location = CLIP(item->DefaultLocationID.view());
        detail.area = CLIP(item->DefaultBinID.view());
      }
      if (!lookups_->location(detail.location)) {
        message = "Location " + detail.location + " does not exist";
        return false;
      }
      if (!lookups_->area(detail.location, detail.area)) {
        message = "Area " + detail.area + " does not exist at location " + detail.location;
        return false;
      }
    }
  }
  if (!header) {
    message = "Detail with no Invoice: " + std::to_string(detail.invoiceID);
    return false;
  }
  if (itemLine) {
    // Quantity times price, and the invoice's lines together, must fit the
    // amounts the invoice keeps.
    if (!FitsDecimalField(detail.amount, ImportAmountDigits, ImportAmountPlaces)) {
      message = ImportNumberTooLarge("Amount", detail.amount);
      return false;
    }
    // The sum is tried on a copy and stored only once it fits, so a refused line leaves the
    // header's count and total as they were. Example: 9,999,999,999,999.00 plus 1.00 is refused.
    Decimal total = header->itemLineTotal + detail.amount;
    if (!FitsDecimalField(total, ImportAmountDigits, ImportAmountPlaces)) {
      message = ImportNumberTooLarge("Invoice total", total);
      return false;
    }
    header->itemLineCount += 1;
    header->itemLineTotal = total;
  }
  // The message is filled although the line is taken, so the caller must look at warning as well
  // as the result.
  if (itemLine && detail.relieveInventory && item && item->Serialized == 1) {
    warning = true;
    message = "Serial Numbers Must Be Selected Before Posting!";
  }
  return true;
}

}  // namespace kv
