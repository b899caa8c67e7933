/*
 * Prints sales orders from the order files and counts each printing in the order's record.
 * OpenView collects the order IDs, ReadNext loads one order into the ORHEADER buffer, and
 * TakeRecord reads its lines and bundles, fills the address blocks and hands over to the form's
 * PrintOrder. The ORH buffer is the state these steps share: it has to hold the current order from
 * ReadNext until raiseCount writes it back. PrintPaged and PagesOfRows divide a form's rows among
 * pages.
 */
#include "orders/printing/OrderFileForm.h"

#include <cstdlib>

#include "frame/ApplyReportAppearance.h"
#include "frame/CompanySetUp.h"
#include "frame/FileErrorWarning.h"
#include "orders/printing/OrderLetterhead.h"
#include "orders/printing/PrintCopyFill.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/RelationManager.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/reportengine/Report.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/WriteFailures.h"

namespace kv {

namespace OrderFileFormInternal {

std::string cut(const std::string& text, std::size_t width) { return text.substr(0, std::min(width, text.size())); }

// The options row the run of many orders names in REPORTFILTER; nullopt
// when there is none.
std::optional<ARLIMITSRecord> namedOptions() {
  const std::string text = TRIM(REPORTFILTER.view());
  if (text.empty()) return std::nullopt;
  CLEAR(ARLIMITS);
  // "12" gives row 12; a text that does not start with a number gives 0, which is then looked up
  // like any other ID.
  ARL.LimitID = static_cast<ULONG>(std::strtoul(text.c_str(), nullptr, 10));
  GET(ARLIMITS, ARLIMITSRecord::KEYLIMITID);
  if (ERRORCODE() != ErrorCode::NoError) {
    // A row that is simply gone is passed over in silence, while any other read error is told.
    // Either way the caller gets no options and selects no orders.
    if (ERRORCODE() != ErrorCode::RecordNotFound) FileErrorWarningText(35, "ARLimits");
    return std::nullopt;
  }
  // Returns a copy, so the options stay fixed whatever later reads put in the ARL buffer.
  return ARL;
}

}  // namespace OrderFileFormInternal

// Adds up slots until a row would overflow the page. With 32 slots a page, rows of 20, 10 and 5
// give pages 0, 0 and 1: the first two use 30, and 5 more would make 35.
std::vector<int> PagesOfRows(const std::vector<int>& slots, int perPage) {
  std::vector<int> pages;
  int page = 0;
  int used = 0;
  for (int rowSlots : slots) {
    // The test for used slots keeps a row larger than a whole page from leaving an empty page
    // before it: a first row of 40 slots stays on page 0.
    if (used > 0 && used + rowSlots > perPage) {
      ++page;
      used = 0;
    }
    pages.push_back(page);
    used += rowSlots;
  }
  return pages;
}

OrderFileForm::OrderFileForm(std::string procedure, std::string module, int number, std::string pdfName)
    : ReportFrame(std::move(procedure), std::move(module), number) {
  PdfName = std::move(pdfName);
  Primary = &ORHEADER;
  for (RELATIONMANAGER* file : {&RELATE::ORDETAIL, &RELATE::ORASHD, &RELATE::ARLIMITS, &RELATE::SYSTEMS,
                                &RELATE::IMAGES}) {
    AddFile(*file);
  }
  // The bound members are still empty here. OpenReport fills the company's, and fillBillTo and
  // fillShipTo fill the customer's for each order, so later code has to write into these members
  // and not replace them.
  Names.bindVariable("REPORTFOOTERMESSAGE", footerMessage_);
  Names.bindVariable("COMPNAME", companyName_);
  const char* companyLines[] = {"COMPANYLINEONE", "COMPANYLINETWO", "COMPANYLINETHREE", "COMPANYLINEFOUR"};
  // The loop runs over the member array, so the list of names needs at least as many entries as
  // the array; the same holds for the two address blocks below.
  for (std::size_t i = 0; i < companyLines_.size(); ++i) Names.bindVariable(companyLines[i], companyLines_[i]);
  Names.bindVariable("CUSTOMERNAME", CustomerName);
  const char* billTo[] = {"LINEONE", "LINETWO", "LINETHREE"};
  for (std::size_t i = 0; i < BillToLines.size(); ++i) Names.bindVariable(billTo[i], BillToLines[i]);
  const char* shipTo[] = {"SHIPTOLINE1", "SHIPTOLINE2", "SHIPTOLINE3", "SHIPTOLINE4"};
  for (std::size_t i = 0; i < ShipToLines.size(); ++i) Names.bindVariable(shipTo[i], ShipToLines[i]);
}

bool OrderFileForm::SelectedForMany(const ARLIMITSRecord&) const { return false; }

bool OrderFileForm::Start() {
  ReadCompanySetUpOpening();
  // Kept as a copy, so the letterhead does not depend on what the SYS buffer holds later in the
  // run.
  company_ = SYS;
  return true;
}

// The orders to print are chosen before the first prints, so that raising
// a count neither moves the reading nor changes what a run selects.
int OrderFileForm::OpenView() {
  orders_.clear();
  next_ = 0;
  // A positive number is the ID of the one order to print, a negative one selects nothing, and
  // zero means the orders chosen by the options row.
  const long long request = Decimal(DECIMALVARIABLE).toInt64();
  if (request > 0) {
    orders_.push_back(static_cast<ULONG>(request));
    return ErrorCode::NoError;
  }
  if (request < 0) return ErrorCode::NoError;
  const std::optional<ARLIMITSRecord> options = OrderFileFormInternal::namedOptions();
  if (!options) return ErrorCode::NoError;
  // Starts the scan on the ID key, so the chosen orders print in order of ID.
  SET(ORHEADERRecord::KEYORDERID);
  ScanResult scan = ScanFile(ORHEADER, [&] {
    if (SelectedForMany(*options)) orders_.push_back(ORH.ORDERID);
  });
  return scan.failed() ? ERRORCODE() : ErrorCode::NoError;
}

// An order no longer on file prints nothing and keeps its count.
int OrderFileForm::ReadNext() {
  while (next_ < orders_.size()) {
    CLEAR(ORHEADER);
    // The position moves on before the read, so an order that is not found is stepped over and not
    // tried again.
    ORH.ORDERID = orders_[next_++];
    GET(ORHEADER, ORHEADERRecord::KEYORDERID);
    if (ERRORCODE() == ErrorCode::RecordNotFound) continue;
    return ERRORCODE();
  }
  return ErrorCode::RecordNotAvailable;
}

void OrderFileForm::OpenReport() {
  ReportFrame::OpenReport();
  footerMessage_ = CLIP(REPORTFOOTERMESSAGE);
  companyName_ = CLIP(CompanyName.view());
  const std::array<std::string, 4> lines = FulfilmentFormCompanyLines(company_);
  for (std::size_t i = 0; i < lines.size(); ++i) companyLines_[i] = lines[i];
  // The PDF name is global, so it is saved before the logo is placed and put back after, whatever
  // that step does to it.
  const std::string keepPdfName = PDFFILENAME.str();
  PlaceOrderLogo(report(), company_, company_.UniversalLogo != 0 ? "UniversalLogo" : "SalesOrder", "?COMPNAME",
                 {"?COMPANYLINEONE", "?COMPANYLINETWO", "?COMPANYLINETHREE", "?COMPANYLINEFOUR"});
  PDFFILENAME = keepPdfName;
}

void OrderFileForm::TakeRecord() {
  std::vector<ORDETAILRecord> lines;
  std::vector<OrderBundle> bundles;
  // The failure has already been told by readOrder. This return and the one below come before
  // raiseCount, so an order that does not print keeps its count.
  if (!readOrder(lines, bundles)) return;
  if (const std::string why = NothingLeftToPrint(lines, bundles); !why.empty()) {
    if (Decimal(DECIMALVARIABLE).toInt64() > 0) {
      MESSAGE(why, "Nothing to Print...", Icon::Asterisk);
      // Stops TellNothingToPrint from showing a second message for the same order.
      toldWhyNothing_ = true;
    }
    return;
  }
  fillBillTo();
  fillShipTo();
  PrintOrder(lines, bundles);
  raiseCount();
}

bool OrderFileForm::TellNothingToPrint() {
  if (toldWhyNothing_) return true;
  MESSAGE(NothingToPrintText(RECORDS(ORHEADER)), "Nothing to Print...", Icon::Exclamation);
  return true;
}

void OrderFileForm::PrintPaged(const std::vector<int>& slots, const std::function<void(std::size_t)>& printRow,
                               const std::function<void(int, int)>& pageStarts) {
  const std::vector<int> pages = PagesOfRows(slots, OrderFormSlotsPerPage);
  // With no rows there is still one page, and pageStarts(1, 1) is called, so a form can print its
  // heading for an order without lines.
  const int pageCount = pages.empty() ? 1 : pages.back() + 1;
  if (pageStarts) pageStarts(1, pageCount);
  for (std::size_t row = 0; row < slots.size(); ++row) {
    // For pages 0, 0 and 1 the calls are pageStarts(1, 2), rows 0 and 1, the continuation line,
    // the page end, pageStarts(2, 2) and row 2. The last page is left open for the caller.
    if (row > 0 && pages[row] != pages[row - 1]) {
      report().print("?FALSEFTR");
      report().endPage();
      if (pageStarts) pageStarts(pages[row] + 1, pageCount);
    }
    printRow(row);
  }
}

void OrderFileForm::FillShipToSame() {
  // The lines still hold the previous order's address, so they are emptied before "Same" is set.
  for (auto& line : ShipToLines) line = "";
  ShipToLines[0] = "Same";
}

// Both address lines, the one present, or none, then the city line (its
// comma stands without a city), each cut at 35 characters.
void OrderFileForm::fillBillTo() {
  using OrderFileFormInternal::cut;
  CustomerName = ORH.CustName.view();
  std::vector<std::string> lines;
  for (const std::string& address : {CLIP(ORH.CustAdd1.view()), CLIP(ORH.CustAdd2.view())}) {
    if (!TRIM(address).empty()) lines.push_back(address);
  }
  // Added even when the address is blank, so there are one to three lines and they always fit the
  // block.
  lines.push_back(CLIP(ORH.CustCity.view()) + ", " + CLIP(ORH.CustState.view()) + "  " + CLIP(ORH.CustZip.view()));
  // Unused lines are written as empty, or the previous order's text would stay in them.
  for (std::size_t i = 0; i < BillToLines.size(); ++i) BillToLines[i] = i < lines.size() ? cut(lines[i], 35) : "";
}

// The filled ship-to lines stand together at the top.
void OrderFileForm::fillShipTo() {
  if (ORH.SHIPTOSAME == 1) {
    FillShipToSame();
    return;
  }
  // Unlike in the bill-to block, the comma goes when the city is missing: "TX  75001" in place of
  // ", TX  75001".
  const std::string city = TRIM(ORH.ShipToCity.view()).empty()
                               ? CLIP(ORH.ShipToState.view())
                               : CLIP(ORH.ShipToCity.view()) + ", " + CLIP(ORH.ShipToState.view());
  std::vector<std::string> lines;
  for (const std::string& line : {CLIP(ORH.ShipToName.view()), CLIP(ORH.ShipToAdd1.view()),
                                  CLIP(ORH.ShipToAdd2.view()), city + "  " + CLIP(ORH.ShipToZip.view())}) {
    if (!TRIM(line).empty()) lines.push_back(line);
  }
  for (std::size_t i = 0; i < ShipToLines.size(); ++i) ShipToLines[i] = i < lines.size() ? lines[i] : "";
}

bool OrderFileForm::readOrder(std::vector<ORDETAILRecord>& lines, std::vector<OrderBundle>& bundles) {
  // The order is set aside while the detail and bundle files are read and is put back below on
  // success and on failure alike, since printing and the count rely on this buffer.
  const ORHEADERRecord order = ORH;
  CLEAR(ORDETAIL);
  ORD.ORDERID = order.ORDERID;
  bool read = !ScanMatching(ORDETAILRecord::KEYORDERID, 1, [&] { lines.push_back(ORD); }).failed();
  CLEAR(ORASHD);
  ORA.ORDERID = order.ORDERID;
  // Once a read has failed, the tests on read skip the remaining scans. Components are left empty
  // here and filled in the next loop, after the bundle scan is over.
  read = read && !ScanMatching(ORASHDRecord::KEYORDERID, 1, [&] { bundles.push_back({ORA, {}}); }).failed();
  for (std::size_t i = 0; read && i < bundles.size(); ++i) {
    CLEAR(ORDETAIL);
    ORD.ASSEMBLYID = bundles[i].bundle.ASSEMBLYID;
    read = !ScanMatching(ORDETAILRecord::KEYASSEMBLYID, 1, [&] { bundles[i].components.push_back(ORD); }).failed();
  }
  if (!read) MESSAGE(CLIP(ERROR()) + " Reading the lines of order " + CLIP(order.OrderNumber.view()), Procedure, Icon::Hand);
  ORH = order;
  return read;
}

// The count rises once the order's pages are made, whether or not they are
// then printed; a count that cannot be written is told.
void OrderFileForm::raiseCount() {
  // A reference into the ORHEADER buffer, so the new value is part of the record that PUT writes.
  // A form that returned a copy's field would leave the stored count unchanged.
  BYTE& count = DocumentCount();
  count = RaisedPrintCount(count);
  PUT(ORHEADER);
  // The pages already exist at this point, so a failed write is only told and does not undo the
  // printing.
  if (ERRORCODE() != ErrorCode::NoError) {
    TellWriteFailure(CLIP(ERROR()) + " Saving ORHeader|The print count of order " + CLIP(ORH.OrderNumber.view()) +
                         " was not saved.",
                     Procedure);
  }
}

}  // namespace kv
