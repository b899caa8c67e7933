// Reading an import file: the lines of the source's file or files, each
// split by the layout and converted field by field into a header or detail
// row, then checked (ImportValidation.cpp) and filed.
#include "invoices/import/ImportRun.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "invoices/import/ImportLookups.h"
#include "platform/kits/ContentDigest.h"
#include "platform/data/DataFolder.h"
#include "platform/runtime/FieldLimits.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/WriteFailures.h"

namespace kv {

namespace ImportRunInternal {

// What the lines of one file are, not the source's file type: type 0 reads HeaderLines and then
// DetailLines from two files, type 1 reads CombinedLines, and type 2 reads HeaderLines alone.
enum LineKind { HeaderLines = 0, DetailLines = 1, CombinedLines = 2 };

// Trailing blanks go after the cut, so the result may be shorter than the width.
std::string cut(std::string_view text, std::size_t width) { return CLIP(text.substr(0, width)); }

// The numbers of an import row are kept in 15 digits with 2 places.
constexpr int NumberDigits = 15;
constexpr int NumberPlaces = 2;

// Whether a file's line has fewer columns than the layout gives its
// record. Only a delimited line tells: a fixed-position line whose last
// columns are blank may have lost them to an editor that trims lines.
bool shortLine(const std::vector<ImportField>& fields, std::size_t entries, ImportFileFormat format) {
  // The count below needs at least `entries` fields in the list, which SplitImportLine ensures by
  // sizing it to the layout.
  if (format == ImportFileFormat::Fixed) return false;
  return static_cast<std::size_t>(std::count_if(fields.begin(), fields.begin() + static_cast<long>(entries),
                                                [](const ImportField& f) { return f.present; })) < entries;
}

std::string shortLineProblem(const std::vector<ImportField>& fields, std::size_t entries) {
  auto present = std::count_if(fields.begin(), fields.begin() + static_cast<long>(entries),
                               [](const ImportField& f) { return f.present; });
  return "Row has " + std::to_string(present) + " of the " + std::to_string(entries) + " columns of its record";
}

// Blanks at the end do not count, so "n " is no, as is an empty or blank field; "Y" and "1" are
// yes.
bool flag(std::string_view value) {
  while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
  if (value.size() != 1) return !value.empty();
  char c = value[0];
  return !(c == 'N' || c == 'n' || c == 'F' || c == 'f' || c == '0');
}

// The job ID of the file, filled on the left with "0" to the company's
// job-number length.
std::string paddedJobID(std::string value) {
  // Cut without a warning, unlike the texts that go through FieldReader::text.
  value = cut(value, 10);
  std::size_t length = JOBIDLEN == 0 ? 10 : JOBIDLEN;
  // With a length of 5, "123" becomes "00123". An empty ID stays empty, so that a row without a
  // job does not get one made of zeros; an ID already long enough is left alone.
  if (!value.empty() && value.size() < length) value.insert(0, length - value.size(), '0');
  return value;
}

// What an invoice line keeps of a one-record row's line description.
constexpr std::size_t LineDescriptionWidth = 150;

// Converts the fields of a line into the row; a number or date that is
// none is a problem of the row, named by its field and its text.
class FieldReader {
public:
  // Made anew for each line over that line's two lists. A bad field adds its problem and yields
  // zero, so the remaining fields are still read, among them the invoice ID that takeDetail needs
  // to refuse the right invoice.
  FieldReader(const std::string& dateFormat, LayoutPart part, std::vector<std::string>& problems,
              std::vector<std::string>& warnings)
      : dateFormat_(dateFormat), part_(part), problems_(problems), warnings_(warnings) {}

  // A number that does not fit the row's field of 15 digits is a problem
  // of the row, as one that is no number.
  Decimal number(char code, const ImportField& field) {
    std::optional<Decimal> value = ReadImportNumber(field.value);
    if (!value) {
      problem(code, field);
      return Decimal();
    }
    if (!FitsDecimalField(*value, NumberDigits, NumberPlaces)) {
      problems_.push_back(ImportNumberTooLarge(LayoutCaption(part_, code), *value));
      return Decimal();
    }
    return *value;
  }
  // The text cut to the room the invoice keeps for it; a cut that loses
  // more than blanks is a warning of the row.
  std::string text(char code, std::string_view value, std::size_t width) {
    std::string kept = cut(value, width);
    // For a width of 2, "TX   " gives no warning and "Texas" gives one.
    if (CLIP(value).size() > width)
      warnings_.push_back(std::string(LayoutCaption(part_, code)) + " cut to " + std::to_string(width) + " characters");
    return kept;
  }
  ULONG whole(char code, const ImportField& field) {
    Decimal value = number(code, field);
    // 12.00 is taken as 12, while 12.5 and -3 are problems. Text that number() already refused
    // comes back as zero and passes this test, so it is not reported twice.
    if (value.sign() < 0 || value != value.truncated(0)) {
      problem(code, field);
      return 0;
    }
    return static_cast<ULONG>(value.toInt64());
  }
  LONG date(char code, const ImportField& field) {
    std::optional<LONG> value = ReadImportDate(field.value, dateFormat_);
    // An empty field is no problem: it reads as 0, which stands for no date.
    if (!value) {
      problem(code, field);
      return 0;
    }
    return *value;
  }

private:
  void problem(char code, const ImportField& field) {
    problems_.push_back(std::string(LayoutCaption(part_, code)) + ": " + CLIP(field.value));
  }
  // Held by reference like the two lists, so the reader must not outlive what it was made from.
  const std::string& dateFormat_;
  LayoutPart part_;
  std::vector<std::string>& problems_;
  std::vector<std::string>& warnings_;
};

// Called once for each layout entry in the layout's order; if a code occurs twice, the later
// column wins.
void readHeaderField(ImportHeader& h, char code, const ImportField& f, FieldReader& read) {
  const std::string& v = f.value;
  switch (code) {
    case 'I': h.invoiceID = read.whole(code, f); break;
    case 'C': h.customerID = read.text(code, v, 20); break;
    case 'M': h.customerName = read.text(code, v, 50); break;
    case 'L': h.externalID = read.text(code, v, 20); break;
    case '#': h.invoiceNumber = read.text(code, v, 30); break;
    case 'D': h.invoiceDate = read.date(code, f); break;
    case 'U': h.dueDate = read.date(code, f); break;
    case 'p': h.paidDate = read.date(code, f); break;
    case 'k': h.checkNumber = read.text(code, v, 15); break;
    case 'T': h.invoiceType = cut(v, 1); break;
    case 'N': h.description = read.text(code, v, 50); break;
    case 'J': h.jobID = paddedJobID(v); break;
    case 'G': h.incomeAccount = read.text(code, v, 12); break;
    case 'i': h.lineItemID = read.text(code, v, 25); break;
    case 'd': h.lineItemDescription = read.text(code, v, LineDescriptionWidth); break;
    case 'q': h.lineItemQuantity = read.number(code, f); break;
    case 'r': h.lineItemPriceLevel = read.whole(code, f); break;
    case 'u': h.lineItemUnitPrice = read.number(code, f); break;
    // Amounts are rounded to cents as they are stored, while the quantity and unit price keep the
    // places they were read with.
    case 'a': h.lineItemAmount = read.number(code, f).rounded(2); break;
    case 'g': h.lineItemTax = read.number(code, f).rounded(2); break;
    case 'e': h.lineItemDate = read.date(code, f); break;
    case 'c': h.lineItemTicket = read.text(code, v, 10); break;
    case 'l': h.lineItemLocation = read.text(code, v, 20); break;
    case 'z': h.lineItemTaxable = cut(v, 1); break;
    // A written break and CR LF are both two characters long, so converting before the cut does
    // not change how much text fits.
    case 't': h.textLineItem = read.text(code, LineBreaksFromImport(v), 1000); break;
    case 'X': h.tax = read.number(code, f).rounded(2); break;
    case 'x': h.taxCode = read.text(code, v, 10); break;
    case 'S': h.discount = read.number(code, f).rounded(2); break;
    case 'E': h.discountExpires = read.date(code, f); break;
    case 'R': h.retention = read.number(code, f).rounded(2); break;
    case 'f': h.freight = read.number(code, f).rounded(2); break;
    case 'm': h.misc = read.number(code, f).rounded(2); break;
    case 'W': h.workOrder = read.text(code, v, 15); break;
    case 'P': h.purchaseOrder = read.text(code, v, 15); break;
    case 'A': h.invoiceAmount = read.number(code, f).rounded(2); break;
    case '1': h.contact = read.text(code, v, 50); break;
    case '2': h.address = read.text(code, v, 50); break;
    case '3': h.city = read.text(code, v, 40); break;
    case '4': h.state = read.text(code, v, 2); break;
    case '5': h.zip = read.text(code, v, 10); break;
    // Columns with no place in the row are split and counted but otherwise ignored.
    default: break;
  }
}

// Detail codes are a set of their own: 'T' is the item ID here but the invoice type in a header,
// and 'D' the description instead of the invoice date.
void readDetailField(ImportDetail& d, char code, const ImportField& f, FieldReader& read) {
  const std::string& v = f.value;
  switch (code) {
    case 'I': d.invoiceID = read.whole(code, f); break;
    case 'T': d.itemID = read.text(code, v, 25); break;
    case 'D': d.description = read.text(code, v, 150); break;
    case 'Q': d.quantity = read.number(code, f); break;
    case 'U': d.unitPrice = read.number(code, f); break;
    case 'A': d.amount = read.number(code, f).rounded(2); break;
    case 'G': d.glAccount = read.text(code, v, 10); break;
    case 'R': d.relieveInventory = flag(v); break;
    case 'L': d.location = read.text(code, v, 10); break;
    case 'B': d.area = read.text(code, v, 10); break;
    case 'e': d.date = read.date(code, f); break;
    case 'c': d.ticket = read.text(code, v, 10); break;
    case 'l': d.jobLocation = read.text(code, v, 20); break;
    case 'z': d.taxable = cut(v, 1); break;
    case 'F': d.textFlag = flag(v); break;
    case 'X': d.text = read.text(code, LineBreaksFromImport(v), 1000); break;
    default: break;
  }
}

// Decides the kind of a line in a combined file by its first character, or its second after an
// opening quote. reserveRows counts with the same test, so its room matches what readLines does.
bool headerLine(std::string_view line) {
  auto isH = [](char c) { return c == 'H' || c == 'h'; };
  return (!line.empty() && isH(line[0])) || (line.size() > 1 && line[0] == '"' && isH(line[1]));
}

// The lines of a text file, each without its line end, its bytes added to
// `digest`; nullopt when the file cannot be read.
std::optional<std::vector<std::string>> fileLines(const std::string& path, ContentDigest& digest) {
  // Binary mode keeps the bytes as they stand in the file, so the digest covers them exactly; the
  // CR of a line end is therefore removed by hand below.
  std::ifstream in(ImportFilePath(path), std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream whole;
  whole << in.rdbuf();
  // Only a real read error counts. An empty file is readable and gives an empty list of lines.
  if (in.bad()) return std::nullopt;
  const std::string content = whole.str();
  digest.add(content);
  std::vector<std::string> lines;
  std::size_t start = 0;
  // A final line without a line end is still taken, and a line end at the close of the file adds
  // no empty line. Empty lines in between are kept, so that positions match the file's line
  // numbers.
  while (start < content.size()) {
    std::size_t end = content.find('\n', start);
    if (end == std::string::npos) end = content.size();
    std::string line = content.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

}  // namespace ImportRunInternal

bool ImportConversation::ask(const std::string& text, const std::string& caption) {
  // Yes is button 1; any other answer counts as no.
  return MESSAGE(text, caption, Icon::Question, "&Yes|&No", 2) == 1;
}

std::string ImportNumberTooLarge(std::string_view caption, const Decimal& value) {
  using namespace ImportRunInternal;
  return std::string(caption) + " " + GroupedNumber(value.textAtMost(NumberPlaces)) + " is more than its " +
         DecimalFieldLimit(NumberDigits, NumberPlaces);
}

std::string ImportFilePath(const std::string& named) {
  std::filesystem::path path(named);
  // An empty name is returned as it is, so that opening it fails, instead of becoming the data
  // folder itself. Relative names are taken from that folder, not from the current directory.
  if (named.empty() || path.is_absolute()) return named;
  return (std::filesystem::path(DataFolder()) / path).string();
}

// The row's field names do not tell their use here: SKIP holds the file type, JOBTO the date
// format, NameFrom and NameTo the two file names. The yes/no settings count as set only when they
// are exactly 1.
ImportSource ImportSourceOf(const JCLIMITSRecord& row) {
  ImportSource source;
  source.limitID = row.LIMITID;
  source.name = CLIP(row.ReportTitle.view());
  source.fileType = row.SKIP;
  std::string order = std::string(row.PRINTORDER.view());
  source.format = ImportFileFormatOf(order.empty() ? 'C' : order[0]);
  source.dateFormat = CLIP(row.JOBTO.view());
  source.equivalency = row.SELECTEDJOBS == 1;
  source.headerHeading = row.TYPEB == 1;
  source.detailHeading = row.TYPEL == 1;
  source.creation = row.TYPEE;
  source.addToExisting = row.TYPEG == 1;
  source.duplicates = row.APJOURNAL;
  source.headerFile = CLIP(row.NameFrom.view());
  source.detailFile = CLIP(row.NameTo.view());
  source.layout = ReadImportLayout(row.ImportLayout.view());
  return source;
}

// The lookups last as long as the run. read() does not clear them, so a second read() works with
// the records, and with any failure, they already hold.
ImportRun::ImportRun(ImportSource source, ImportConversation& conversation)
    : source_(std::move(source)), conversation_(conversation), lookups_(std::make_unique<ImportLookups>()) {}

// Defined here because destroying the unique_ptr needs the complete ImportLookups type, which is
// included above.
ImportRun::~ImportRun() = default;

// Reads everything anew and either leaves a full set of rows and errors with true, or tells the
// user, empties all three lists and returns false.
bool ImportRun::read() {
  using namespace ImportRunInternal;
  headers_.clear();
  details_.clear();
  errors_.clear();
  seen_.clear();
  headerAt_.clear();
  refusedInvoices_.clear();
  refusingLine_.clear();
  // The first number given to a combined file's header without an invoice ID. The current invoice
  // starts at 0, meaning that no header has come yet.
  runningInvoice_ = 1;
  currentInvoice_ = 0;
  failed_ = false;
  ContentDigest digest;
  if (source_.fileType == 1) {
    readLines(source_.headerFile, source_.headerHeading, CombinedLines, digest);
  } else {
    readLines(source_.headerFile, source_.headerHeading, HeaderLines, digest);
    // The header file must be read first, because each detail looks up its header for the default
    // account and for refusals.
    if (source_.fileType == 0 && !failed_) {
      // The two files' bytes apart: a line moved from one to the other is
      // other contents.
      digest.add("\n--\n");
      readLines(source_.detailFile, source_.detailHeading, DetailLines, digest);
    }
  }
  digest_ = digest.hex();
  // Looked at after the last line too: readLines notices a failure only when it reaches another
  // line. If readLines has already told of an unreadable file, no second message follows.
  if (!failed_ && !lookups_->failure.empty()) {
    TellWriteFailure(lookups_->failure + "|Nothing was read from the import file.", "Invoice Import");
    failed_ = true;
  }
  if (failed_) {
    headers_.clear();
    details_.clear();
    errors_.clear();
    return false;
  }
  // Has to wait for the last line, since a refused detail may come after rows of the same invoice
  // that were already accepted.
  refuseInvoicesWithRefusedLines();
  return true;
}

// Drops the rows together with the index into them; the errors stay available.
void ImportRun::discard() {
  headers_.clear();
  details_.clear();
  headerAt_.clear();
}

void ImportRun::readLines(const std::string& path, bool heading, int kind, ContentDigest& digest) {
  using namespace ImportRunInternal;
  std::optional<std::vector<std::string>> lines = fileLines(path, digest);
  if (!lines) {
    TellWriteFailure("The import file " + path + " could not be read.|Nothing was imported.", "Invoice Import");
    failed_ = true;
    return;
  }
  const bool oneRecord = source_.fileType == 2;
  reserveRows(*lines, kind);
  // One list of fields serves every line, its values' room kept.
  std::vector<ImportField> fields;
  int number = 0;
  for (const std::string& line : *lines) {
    ++number;
    // The heading and blank lines are skipped but counted, so the numbers in the errors are those
    // of the file.
    if (heading && number == 1) continue;
    if (CLIP(line).empty()) continue;
    // Stops at once, as checks against records that could not be read would mean nothing; read()
    // tells the user.
    if (!lookups_->failure.empty()) return;
    std::vector<std::string> problems, warnings;
    bool isHeader = kind == HeaderLines || (kind == CombinedLines && headerLine(line));
    if (isHeader) {
      ImportHeader header;
      header.line = number;
      std::string_view text = line;
      // The first letter is only looked at, not removed: the line is split from its first
      // character as usual. A line beginning with "d" gives the code "D", and any letter other
      // than F, D or W gives none.
      if (oneRecord && source_.creation == 2 && !text.empty()) {
        char code = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
        header.customCode = (code == 'F' || code == 'D' || code == 'W') ? std::string(1, code) : "";
      }
      FieldReader read(source_.dateFormat, LayoutPart::Header, problems, warnings);
      const std::vector<LayoutEntry>& entries = source_.layout.header;
      SplitImportLine(text, source_.format, entries, fields);
      // Added before any field is converted, so it comes first in the list. Only the first problem
      // is reported, and missing columns explain more than the fields they upset.
      if (shortLine(fields, entries.size(), source_.format)) problems.push_back(shortLineProblem(fields, entries.size()));
      for (std::size_t i = 0; i < entries.size(); ++i) readHeaderField(header, entries[i].code, fields[i], read);
      if (header.invoiceType.empty()) header.invoiceType = "T";
      // Only headers without an ID use up a number: headers with no ID, ID 7 and no ID become 1, 7
      // and 2.
      if (kind == CombinedLines && header.invoiceID == 0) header.invoiceID = runningInvoice_++;
      // Set before the header is judged, so the details after a refused header still belong to it
      // and not to the invoice before. It must also precede the move in the next line.
      currentInvoice_ = header.invoiceID;
      takeHeader(std::move(header), problems, warnings);
    } else {
      ImportDetail detail;
      detail.line = number;
      FieldReader read(source_.dateFormat, LayoutPart::Detail, problems, warnings);
      const std::vector<LayoutEntry>& entries = source_.layout.detail;
      SplitImportLine(line, source_.format, entries, fields);
      if (shortLine(fields, entries.size(), source_.format)) problems.push_back(shortLineProblem(fields, entries.size()));
      for (std::size_t i = 0; i < entries.size(); ++i) readDetailField(detail, entries[i].code, fields[i], read);
      // An ID that could not be read is 0 as well, so such a line counts toward the invoice it
      // stands under.
      if (kind == CombinedLines && detail.invoiceID == 0) detail.invoiceID = currentInvoice_;
      // Only an accepted header can lend its account. The header keeps up to 12 characters and the
      // detail 10, hence the cut.
      if (ImportHeader* header = headerOf(detail.invoiceID); header && CLIP(detail.glAccount).empty())
        detail.glAccount = cut(header->incomeAccount, 10);
      takeDetail(std::move(detail), problems, warnings);
    }
  }
}

// Room for the rows the lines may make, taken once, so that the rows of a
// large file are not moved again each time their lists grow.
void ImportRun::reserveRows(const std::vector<std::string>& lines, int kind) {
  using namespace ImportRunInternal;
  // An upper bound, as heading, blank and refused lines are counted too. Header and detail files
  // put all their lines on one side; a combined file is split by headerLine, so the subtraction
  // below cannot go under zero.
  std::size_t headers = 0;
  if (kind == HeaderLines) headers = lines.size();
  else if (kind == CombinedLines) headers = static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), headerLine));
  headers_.reserve(headers_.size() + headers);
  details_.reserve(details_.size() + lines.size() - headers);
}

// Null when no accepted header has the ID. The pointer is good only until headers_ grows or is
// replaced, which is why the index keeps positions and not pointers.
ImportHeader* ImportRun::headerOf(ULONG invoiceID) {
  auto at = headerAt_.find(invoiceID);
  return at == headerAt_.end() ? nullptr : &headers_[at->second];
}

void ImportRun::takeHeader(ImportHeader header, const std::vector<std::string>& problems,
                           const std::vector<std::string>& warnings) {
  std::string message;
  // A row with a problem is not validated, since its bad fields hold zeros that would only lead to
  // misleading messages.
  if (!problems.empty()) {
    message = problems.front();
  } else if (validateHeader(header, message)) {
    // Warnings are filed for accepted rows only; a refused header leaves just the one error below.
    for (const std::string& warning : warnings) errors_.push_back({header.line, warning});
    applyHeaderDefaults(header);
    seen_.insert(header.invoiceID);
    // A repeated invoice ID of a combined or one-record file keeps its
    // details with the last header that has it.
    headerAt_[header.invoiceID] = headers_.size();
    // Comes last because the move empties the row, and because the size is the new row's position
    // only before it is added.
    headers_.push_back(std::move(header));
    return;
  }
  errors_.push_back({header.line, message});
}

void ImportRun::takeDetail(ImportDetail detail, const std::vector<std::string>& problems,
                           const std::vector<std::string>& warnings) {
  std::string message;
  bool warning = false;
  // Validation runs only on a row without problems. An accepted detail may still bring back a
  // message, filed below as a warning.
  bool taken = problems.empty() && validateDetail(detail, message, warning);
  if (!problems.empty()) message = problems.front();
  if (taken) {
    for (const std::string& cut : warnings) errors_.push_back({detail.line, cut});
    if (warning) errors_.push_back({detail.line, message});
    details_.push_back(std::move(detail));
    return;
  }
  errors_.push_back({detail.line, message});
  // The invoice the line belongs to is refused with it.
  if (headerOf(detail.invoiceID) && !refusedInvoices_.contains(detail.invoiceID)) {
    refusedInvoices_.insert(detail.invoiceID);
    refusingLine_[detail.invoiceID] = detail.line;
  }
}

// Takes out every header and detail whose invoice lost a line, so that no invoice is filed
// incomplete, and gives each removed row an error naming the line at fault.
void ImportRun::refuseInvoicesWithRefusedLines() {
  if (refusedInvoices_.empty()) return;
  std::vector<ImportError> refused;
  std::vector<ImportHeader> headers;
  for (ImportHeader& header : headers_) {
    // Goes by invoice ID, so all headers that share a refused ID are removed together.
    if (refusedInvoices_.contains(header.invoiceID)) {
      refused.push_back({header.line, "Invoice not imported: line " +
                                          std::to_string(refusingLine_[header.invoiceID]) + " was refused"});
    } else {
      headers.push_back(std::move(header));
    }
  }
  std::vector<ImportDetail> details;
  for (ImportDetail& detail : details_) {
    if (refusedInvoices_.contains(detail.invoiceID)) {
      refused.push_back({detail.line, "Invoice not imported: line " +
                                          std::to_string(refusingLine_[detail.invoiceID]) + " was refused"});
    } else {
      details.push_back(std::move(detail));
    }
  }
  headers_ = std::move(headers);
  details_ = std::move(details);
  // The positions have changed, so the index is built again. Going upward lets the last header of
  // a repeated ID win, as in takeHeader.
  headerAt_.clear();
  for (std::size_t i = 0; i < headers_.size(); ++i) headerAt_[headers_[i].invoiceID] = i;
  errors_.insert(errors_.end(), refused.begin(), refused.end());
  // Two files number their lines each from 1: their errors stay in the
  // order they were found.
  if (source_.fileType == 0) return;
  // The new errors were added at the end and must move to their lines. A stable sort keeps the
  // errors of one line in the order found, so a warning about cut text stays ahead of the refusal.
  std::stable_sort(errors_.begin(), errors_.end(),
                   [](const ImportError& a, const ImportError& b) { return a.line < b.line; });
}

}  // namespace kv
