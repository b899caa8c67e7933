// One run of the invoice import: the source it reads with, the header and
// detail rows read from its file or files, the rows refused with their line
// numbers and reasons, and the reading and checking that fill them.
//
// A row the run cannot take (a row short of its record's columns, a
// number or date that is none, a number or an amount worked out from the
// row past the 15 digits its field keeps, an unknown customer, account or
// item ...) goes to the error list; a text cut to its field is listed
// there as a warning and the row is taken. An invoice is
// taken whole or not at all: when one of its lines is refused, the invoice
// and its other lines are refused with it, each listed with its line.
// Customers, equivalency rows and jobs the user agrees to add while the
// file is read are written at once and stay when the import is cancelled.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "invoices/import/ImportLayout.h"
#include "invoices/import/ImportParsing.h"
#include "platform/dictionary/JCLIMITS.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Types.h"

namespace kv {

// The settings of an import source the run reads and writes with, taken
// from its JCLIMITS row when the run starts; they stay bound to the rows
// read.
struct ImportSource {
  ULONG limitID = 0;
  std::string name;
  BYTE fileType = 0;          // 0 two files, 1 one file of H and D records, 2 one record a line
  ImportFileFormat format = ImportFileFormat::Comma;
  std::string dateFormat;
  bool equivalency = false;   // customer numbers go through the source's equivalency rows
  bool headerHeading = false;
  bool detailHeading = false;
  BYTE creation = 0;          // one-record lines: 1 an invoice a row, 0 one per customer, 2 custom
  bool addToExisting = false; // an invoice of the same customer and number in the batch takes the lines
  BYTE duplicates = 0;        // a number already posted: 0 allow, 1 skip, 2 ask
  std::string headerFile, detailFile;
  ImportLayoutParts layout;
};
ImportSource ImportSourceOf(const JCLIMITSRecord& row);

// The refusal of a number of an import row past the 15 digits with 2
// places its field keeps: "Invoice Amount 12,345,678,901,234,567,890.00 is
// more than its 9,999,999,999,999.99".
std::string ImportNumberTooLarge(std::string_view caption, const Decimal& value);

// Where an import file named by a source is: a relative name within the
// company's data folder, so that a company copied elsewhere finds its own
// files; an absolute one as it stands.
std::string ImportFilePath(const std::string& named);

struct ImportHeader {
  int line = 0;                // the line of the file it was read from
  ULONG invoiceID = 0;         // ties the details to it
  std::string customerID, customerName, externalID, invoiceType, invoiceNumber;
  LONG invoiceDate = 0, dueDate = 0, paidDate = 0, discountExpires = 0, lineItemDate = 0;
  std::string checkNumber, description, jobID, incomeAccount, taxCode, workOrder, purchaseOrder;
  Decimal tax, discount, retention, freight, misc, invoiceAmount;
  std::string contact, address, city, state, zip;
  // The line a one-record row carries.
  std::string lineItemID, lineItemDescription, textLineItem, lineItemTicket, lineItemLocation, lineItemTaxable;
  Decimal lineItemQuantity, lineItemUnitPrice, lineItemAmount, lineItemTax;
  ULONG lineItemPriceLevel = 0;
  std::string customCode;      // the first character of a line under the custom option
  // The item lines read for it (details whose text flag is not set).
  int itemLineCount = 0;
  Decimal itemLineTotal;
};

struct ImportDetail {
  int line = 0;
  ULONG invoiceID = 0;
  std::string itemID, description, glAccount, location, area, text, ticket, jobLocation, taxable;
  Decimal quantity, unitPrice, amount;
  bool relieveInventory = false, textFlag = false;
  LONG date = 0;
};

struct ImportError {
  int line = 0;
  std::string description;
};

// Whoever answers the run's questions and opens its windows; the import
// window's is the user's (message boxes and the customer, equivalency and
// job windows), a test's its own.
class ImportConversation {
public:
  virtual ~ImportConversation() = default;
  // A question with "&Yes|&No", No the default: true for Yes.
  virtual bool ask(const std::string& text, const std::string& caption);
  // The equivalency form for a new row of the source (PRTIMX buffer set up):
  // the customer number chosen, nullopt when it was not saved.
  virtual std::optional<ULONG> addEquivalency(ULONG limitID, const std::string& external, const std::string& name);
  // The customer form on a customer just added: whether it was completed.
  virtual bool completeCustomer(ULONG customerID);
  // The new-job question: the job's name, nullopt when it was declined.
  virtual std::optional<std::string> newJobName(const std::string& jobID);
};

struct ImportLookups;
class ContentDigest;

class ImportRun {
public:
  explicit ImportRun(ImportSource source, ImportConversation& conversation);
  ~ImportRun();
  ImportRun(const ImportRun&) = delete;
  ImportRun& operator=(const ImportRun&) = delete;

  // Reads the source's file or files and checks every row. False when a
  // file cannot be read (told, with nothing read).
  bool read();

  const ImportSource& source() const { return source_; }
  const std::vector<ImportHeader>& headers() const { return headers_; }
  const std::vector<ImportDetail>& details() const { return details_; }
  const std::vector<ImportError>& errors() const { return errors_; }
  // Cancel in the error list: nothing is imported.
  void discard();

  ImportLookups& lookups() { return *lookups_; }
  // The digest of what the file or files read held: the same file read
  // again, or a copy of it, has the same one.
  const std::string& contentDigest() const { return digest_; }

private:
  void readLines(const std::string& path, bool heading, int kind, ContentDigest& digest);
  void reserveRows(const std::vector<std::string>& lines, int kind);
  void takeHeader(ImportHeader header, const std::vector<std::string>& problems,
                  const std::vector<std::string>& warnings);
  void takeDetail(ImportDetail detail, const std::vector<std::string>& problems,
                  const std::vector<std::string>& warnings);
  bool validateHeader(ImportHeader& header, std::string& message);
  void applyHeaderDefaults(ImportHeader& header);
  bool validateDetail(ImportDetail& detail, std::string& message, bool& warning);
  void refuseInvoicesWithRefusedLines();
  bool resolveCustomer(ImportHeader& header, std::string& message);
  bool resolveJob(ImportHeader& header, std::string& message);
  bool addCustomer(ImportHeader& header);
  void primeTax(const std::string& rowCode);
  void priceOneRecordLine(ImportHeader& header);
  bool duplicateRefused(const ImportHeader& header);
  ImportHeader* headerOf(ULONG invoiceID);

  ImportSource source_;
  ImportConversation& conversation_;
  std::unique_ptr<ImportLookups> lookups_;
  std::vector<ImportHeader> headers_;
  std::vector<ImportDetail> details_;
  std::vector<ImportError> errors_;
  std::set<ULONG> seen_;
  std::map<ULONG, std::size_t> headerAt_;
  std::set<ULONG> refusedInvoices_;         // invoices a line of which was refused
  std::map<ULONG, int> refusingLine_;
  std::string digest_;
  ULONG runningInvoice_ = 1;
  ULONG currentInvoice_ = 0;
  bool failed_ = false;
};

}  // namespace kv
