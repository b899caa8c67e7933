// The order desk's user-designed forms (sales order, pick ticket, packing
// slip, price quote): each runs a form over the signed-in user's print copy
// (its header rows, each with its lines, the customer of each), never over
// another user's rows; the form's own filter narrows further. Its PDF is
// mailed only to a recipient the user confirms, the customer offered when
// the copy holds one customer's documents. A member gives its report type,
// PDF title, print files and names.
#pragma once

#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "orders/printing/OrderFormNames.h"
#include "platform/reportbuilder/FormCheck.h"
#include "reports/formats/DesignedReportForm.h"

namespace kv {

class File;
struct Key;

struct DesignedOrderFormFiles {
  File* headers;               // ORPHEAD or ORQPHEAD
  const Key* headersOfUser;    // its key by user
  File* lines;                 // ORPDET or ORQPDET
  const Key* linesOfDocument;  // its key by user and document
  // Puts the signed-in user into the cleared header buffer.
  std::function<void()> selectUser;
  // Puts the header row's user and document into the cleared line buffer.
  std::function<void()> selectLines;
  // The customer of the header row in the buffer.
  std::function<ULONG()> customer;
};

// The order print copy (ORPHEAD, ORPDET) of the signed-in user, which the
// sales order, pick ticket and packing slip forms run over.
DesignedOrderFormFiles OrderPrintCopyFiles();

class DesignedOrderForm : public DesignedReportForm {
public:
  DesignedOrderForm(std::string type, std::string pdfTitle, DesignedOrderFormFiles files,
                    FormNameList (*names)(OrderFormVariables&));

protected:
  void fillVariables() override;
  std::size_t collectRows() override;
  void loadRow(std::size_t row) override;
  bool confirmMailRecipient() override;

private:
  struct Row {
    FormRecordCopy header;
    FormRecordCopy line;
  };

  DesignedOrderFormFiles files_;
  std::string pdfTitle_;
  OrderFormVariables variables_;
  std::vector<Row> rows_;
  // The customers of this user's copy: one customer is offered as the mail's
  // recipient.
  std::set<ULONG> customers_;
};

// One of the four forms, made once in its procedure's file: its report type
// is known to "korvane form check" with the names its forms may use, and
// Print is the procedure's body.
class DesignedOrderFormType {
public:
  DesignedOrderFormType(std::string type, std::string pdfTitle, DesignedOrderFormFiles (*files)(),
                        FormNameList (*names)(OrderFormVariables&));

  // Runs the form named by the report builder's globals (or opens the
  // designer) and leaves the response in GLOBALRESPONSE.
  void Print() const;

private:
  std::string type_;
  std::string pdfTitle_;
  DesignedOrderFormFiles (*files_)();
  FormNameList (*names_)(OrderFormVariables&);
  FormTypeRegistration registration_;
};

}  // namespace kv
