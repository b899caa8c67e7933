// The standard forms of the order desk (the sales order and the price
// quote): each prints this user's print copy, one document per page set
// numbered on its own, under the company letterhead and logo, with a totals
// band at its fixed place; the PDF is named after the document and the
// company, and mailed to the customer when every printed document has that
// one customer. A form gives only its files, fill, layout and texts.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/PrintRunGuard.h"
#include "frame/ReportFrame.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/reportengine/Report.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Strings.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/FixedString.h"
#include "platform/runtime/Types.h"

namespace kv {

class StandardOrderForm : public ReportFrame {
public:
  StandardOrderForm(std::string procedure, std::string module, int number, File& headers, const Key& headersOfUser);

protected:
  // ---- what each form gives ----
  // Fills this user's print copy; false, told, when nothing could be kept.
  virtual bool FillCopy() = 0;
  virtual std::string ImageType() const = 0;
  // The unit price's decimal places by the company's setting.
  virtual BYTE PriceDecimals() const = 0;
  virtual std::string PriceControl() const = 0;
  // The lead of a document's PDF name and mail subject ("Sales Order").
  virtual std::string DocumentTitle() const = 0;
  // The print row in the header buffer: its user, number and customer.
  virtual std::string RowUser() const = 0;
  virtual std::string RowNumber() const = 0;
  virtual ULONG RowCustomer() const = 0;
  // Prints the lines of the print row in the header buffer.
  virtual void PrintLines() = 0;
  // The subject of the mail of the whole run.
  virtual std::string MailSubject() const = 0;
  // The PDF's name when several documents print.
  virtual std::string SeveralDocumentsPdf() const = 0;
  // The records the "Nothing to Print..." text counts.
  virtual long long DocumentsOnFile() = 0;
  // A form with a letterhead of its own prints neither the company block
  // nor a looked-up logo, and keeps its unit price picture.
  virtual bool PrintsCompanyLetterhead() const { return true; }
  // The PDF's name after `documents` documents, the last in the buffer.
  virtual std::string PdfNameAfter(int documents) const;
  // The print rows the form fills: one print of them at a time per user.
  virtual const PrintRunKind& RunKind() const { return OrderPrintRun; }

  const SYSTEMSRecord& company() const { return company_; }

  // Prints the print line rows (ORPDET or ORQPDET) of the header row in the
  // buffer, in sequence, a text line as such: `selectRow` puts that row's
  // user and document into the cleared line buffer. A read that fails is
  // told and prints what was read.
  template <class PrintLine>
  void PrintLineRows(File& lines, PrintLine& line, const Key& linesOfDocument, std::string_view linesName,
                     const std::function<void()>& selectRow) {
    CLEAR(lines);
    selectRow();
    std::vector<PrintLine> rows;
    if (ScanMatching(linesOfDocument, 2, [&] { rows.push_back(line); }).failed()) {
      MESSAGE(CLIP(ERROR()) + " Reading " + std::string(linesName), Procedure, Icon::Hand);
    }
    for (const PrintLine& row : rows) {
      line = row;
      report().print(row.TextFlag != 0 ? "?TEXTLINE" : "?ITEMLINE");
    }
  }

  // ---- the frame's steps ----
  bool Start() override;
  bool ValidateRecord() override;
  void OpenReport() override;
  void TakeRecord() override;
  void TakeOutputChoice() override;
  bool TellNothingToPrint() override;

private:
  void readCustomer(ULONG customer);

  std::optional<PrintRunGuard> guard_;
  SYSTEMSRecord company_{};
  STRING<100> footerMessage_;
  STRING<40> companyName_;
  std::array<STRING<50>, 4> companyLines_;
  int documents_ = 0;
  int pagesNumbered_ = 0;
  std::optional<ULONG> onlyCustomer_;
  bool severalCustomers_ = false;
};

// The unit price picture for a number of decimal places (2 to 5); nullopt
// keeps the layout's own.
std::optional<std::string> OrderPricePicture(BYTE decimals);

}  // namespace kv
