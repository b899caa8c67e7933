// The fulfilment forms of a sales order (the pick ticket and the packing
// slip): each reads the order files themselves, one order or the orders a
// print-options row selects, prints each order on pages of its own under
// the company letterhead with its bill-to and ship-to blocks, and raises the
// order's count of that document once its pages are made. A page holds 32
// line slots; a line that would not fit moves to the next page after a
// "Continued on next page." line, so no line is ever left out. A form gives
// only its document, its selection and its lines.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frame/ReportFrame.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/ORASHD.h"
#include "platform/dictionary/ORDETAIL.h"
#include "platform/dictionary/ORHEADER.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/FixedString.h"
#include "platform/runtime/Types.h"

namespace kv {

// The line slots of one page of a fulfilment form.
inline constexpr int OrderFormSlotsPerPage = 32;

// The page (from 0) each row starts on when rows of these slot counts
// follow each other on pages of `perPage` slots, a row that does not fit
// moving whole to the next page.
std::vector<int> PagesOfRows(const std::vector<int>& slots, int perPage);

// One bundle of an order with its component lines, in sequence.
struct OrderBundle {
  ORASHDRecord bundle;
  std::vector<ORDETAILRecord> components;
};

class OrderFileForm : public ReportFrame {
public:
  OrderFileForm(std::string procedure, std::string module, int number, std::string pdfName);

protected:
  // ---- what each form gives ----
  // The order's count of this document, in the ORHEADER buffer.
  virtual BYTE& DocumentCount() = 0;
  // Whether the order in the ORHEADER buffer prints in a run of many
  // orders under the options row; a form without such runs prints none.
  virtual bool SelectedForMany(const ARLIMITSRecord& options) const;
  // Prints the order in the ORHEADER buffer, its lines and bundles read
  // and its address blocks filled.
  virtual void PrintOrder(const std::vector<ORDETAILRecord>& lines, const std::vector<OrderBundle>& bundles) = 0;
  // Why the order in the ORHEADER buffer has nothing to print on this form
  // (everything picked, or invoiced); empty when it has. Such an order does
  // not print: a run of one order says why, a run of many passes it over.
  virtual std::string NothingLeftToPrint(const std::vector<ORDETAILRecord>& lines,
                                         const std::vector<OrderBundle>& bundles) const = 0;
  // The ship-to block of a form that puts the customer there when the order
  // ships to its bill-to address; by default "Same" stands under ship-to.
  virtual void FillShipToSame();

  // Prints rows of the given slot counts page by page: `pageStarts(page,
  // pages)` before each page's first row (pages counted from 1), a
  // continuation line and a new page when the next row does not fit.
  void PrintPaged(const std::vector<int>& slots, const std::function<void(std::size_t)>& printRow,
                  const std::function<void(int, int)>& pageStarts = {});

  const SYSTEMSRecord& company() const { return company_; }

  STRING<50> CustomerName;
  std::array<STRING<35>, 3> BillToLines;
  std::array<STRING<50>, 4> ShipToLines;

  // ---- the frame's steps ----
  bool Start() override;
  int OpenView() override;
  int ReadNext() override;
  void OpenReport() override;
  void TakeRecord() override;
  bool TellNothingToPrint() override;

private:
  void fillBillTo();
  void fillShipTo();
  // Reads the order's lines and bundles; false, told, when they cannot be read.
  bool readOrder(std::vector<ORDETAILRecord>& lines, std::vector<OrderBundle>& bundles);
  void raiseCount();

  SYSTEMSRecord company_{};
  STRING<100> footerMessage_;
  STRING<40> companyName_;
  std::array<STRING<50>, 4> companyLines_;
  std::vector<ULONG> orders_;
  std::size_t next_ = 0;
  bool toldWhyNothing_ = false;
};

}  // namespace kv
