#include "orders/entry/OrderInvoice.h"

#include <cstdint>
#include <string>

#include "frame/CompanySetUp.h"
#include "invoices/batches/BatchInvoices.h"
#include "invoices/entry/InvoiceLineAmounts.h"
#include "invoices/entry/InvoiceLineOrder.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/dictionary/INPURCH.h"
#include "platform/dictionary/ORASHD.h"
#include "platform/dictionary/ORDETAIL.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/WriteFailures.h"
#include "receivables/InvoiceEntryAmounts.h"
#include "receivables/OrderAmounts.h"
#include "receivables/TermsDates.h"

namespace kv {

namespace OrderInvoiceInternal {

// The mark of a bundle whose invoice waits in the invoice form.
constexpr ULONG BillingUnderWay = 999999;
constexpr LONG DaysToPayWithoutTerms = 30;

// Tells a failed write or read ("<error> Saving ORAsHd"); false then.
bool held(const char* what) {
  if (ERRORCODE() == 0) return true;
  MESSAGE(CLIP(ERROR()) + what);
  return false;
}

// The quantity of a line still to bill: what was shipped and not billed,
// counted the way of the line (a return line counts below 0).
double quantityToBill(const ORDETAILRecord& line) { return line.QUANTITYSHIPPED - line.QUANTITYBILLED; }
bool somethingToBill(const ORDETAILRecord& line) {
  const double toBill = quantityToBill(line);
  return line.EXTQUANTITY < 0 ? toBill < 0 : toBill > 0;
}
bool inventoryLine(const ORDETAILRecord& line) {
  return line.TEXTFLAG != 1 && !line.ITEMID.empty() && !line.LOCATIONID.empty();
}

// The records a key range holds, read whole before any is written.
template <class Record>
std::optional<std::vector<Record>> readAll(const Key& key, Record& buffer, const char* what) {
  std::vector<Record> records;
  if (ScanMatching(key, 1, [&] { records.push_back(buffer); }).failed()) {
    held(what);
    return std::nullopt;
  }
  return records;
}

std::optional<std::vector<ORDETAILRecord>> orderLines(ULONG orderID) {
  CLEAR(ORDETAIL);
  ORD.ORDERID = orderID;
  return readAll(ORDETAILRecord::KEYORDERID, ORD, " Getting ORDetail");
}

std::optional<std::vector<ORDETAILRecord>> bundleComponents(ULONG assemblyID) {
  CLEAR(ORDETAIL);
  ORD.ASSEMBLYID = assemblyID;
  return readAll(ORDETAILRecord::KEYASSEMBLYID, ORD, " Getting ORDetail");
}

std::optional<std::vector<ORASHDRecord>> orderBundles(ULONG orderID) {
  CLEAR(ORASHD);
  ORA.ORDERID = orderID;
  return readAll(ORASHDRecord::KEYORDERID, ORA, " Getting ORAsHd");
}

bool saveLine(const ORDETAILRecord& line) {
  CLEAR(ORDETAIL);
  ORD.DETAILID = line.DETAILID;
  GET(ORDETAIL, ORDETAILRecord::KEYDETAILID);
  if (!held(" Getting ORDetail")) return false;
  ORD = line;
  PUT(ORDETAIL);
  return held(" Saving ORDetail");
}

bool saveBundle(const ORASHDRecord& bundle) {
  CLEAR(ORASHD);
  ORA.ASSEMBLYID = bundle.ASSEMBLYID;
  GET(ORASHD, ORASHDRecord::KEYASSEMBLYID);
  if (!held(" Getting ORAsHd")) return false;
  ORA = bundle;
  PUT(ORASHD);
  return held(" Saving ORAsHd");
}

class InvoiceWriter {
public:
  InvoiceWriter(const ORHEADERRecord& order, const std::optional<ARCUSTRecord>& customer)
      : order_(order), customer_(customer) {}

  std::optional<OrderInvoiceWritten> write(USHORT batchID, LONG invoiceDate, LONG today) {
    if (!readCompany() || !startHeader(batchID, invoiceDate, today) || !writeDirectLines() || !writeBundles()) {
      return std::nullopt;
    }
    return finishHeader();
  }

private:
  // A set-up that cannot be read refuses the invoice: it would go without
  // the number the company gives it.
  bool readCompany() {
    if (!ReadCompanySetUp()) {
      TellWriteFailure(CLIP(ERROR()) + " Getting Systems", "");
      return false;
    }
    company_ = SYS;
    return true;
  }

  // The company's next invoice number, raised in the same transaction.
  bool takeInvoiceNumber() {
    if (company_.UseNextInvoiceNo != 1) return true;
    ARINVBRecord header = ARIB;
    header.InvoiceNo = std::to_string(company_.NextInvoiceNo);
    if (ReadCompanySetUpRecord() != SetUpRecord::Read) return held(" Getting Systems");
    SYS.NextInvoiceNo = company_.NextInvoiceNo + 1;
    PUT(SYSTEMS);
    ARIB = header;
    return held(" Saving Systems");
  }

  void shipTo() {
    const bool other = order_.SHIPTOSAME == 0;
    ARIB.SHIPTOTYPE = other ? "Other" : "Customer";
    if (!other) ARIB.SHIPTOCUSTOMER = ARIB.CustomerID;
    ARIB.ShipToName = other ? order_.ShipToName.view() : order_.CustName.view();
    ARIB.ShipToAddress1 = other ? order_.ShipToAdd1.view() : order_.CustAdd1.view();
    ARIB.ShipToAddress2 = other ? order_.ShipToAdd2.view() : order_.CustAdd2.view();
    ARIB.ShipToCity = other ? order_.ShipToCity.view() : order_.CustCity.view();
    ARIB.ShipToState = other ? order_.ShipToState.view() : order_.CustState.view();
    ARIB.ShipToZip = other ? order_.ShipToZip.view() : order_.CustZip.view();
  }

  // The due date by the customer's terms; 30 days without terms that give one.
  LONG dueDate(LONG invoiceDate) const {
    const LONG plain = invoiceDate + DaysToPayWithoutTerms;
    if (!customer_ || customer_->DueType.empty()) return plain;
    return DueDateFromTerms(invoiceDate, customer_->DueType.view()[0], customer_->DueDays).value_or(plain);
  }

  bool startHeader(USHORT batchID, LONG invoiceDate, LONG today) {
    CLEAR(ARINVB);
    if (!ReserveAutoNumber(ARINVB)) return held(" Autoincrementing ARInvB");
    const ULONG id = ARIB.InvoiceID;
    CLEAR(ARINVB);
    ARIB.InvoiceID = id;
    if (!takeInvoiceNumber()) return false;
    ARIB.BatchNo = BatchNoText(batchID);
    ARIB.CustomerID = order_.CUSTOMERID;
    shipTo();
    ARIB.WorkOrder = order_.OrderNumber.view().substr(0, 15);
    ARIB.PurchaseOrderID = order_.PurchaseOrder.view().substr(0, 15);
    ARIB.Terms = order_.Terms;
    ARIB.SalesRep = order_.SalesRep;
    ARIB.ShipVia = order_.ShipVia;
    ARIB.FOB = order_.FOB == "O" ? 1 : order_.FOB == "D" ? 2 : 0;
    ARIB.TaxCode = order_.TaxCode;
    ARIB.EnterDate = today;
    ARIB.TYPE = 0;
    ARIB.INVOICEDATE = invoiceDate;
    ARIB.DUEDATE = dueDate(invoiceDate);
    ARIB.ARAccount = company_.DefaultARAccount;
    ARIB.IncomeAccount = company_.DefaultIncomeAccount;
    ARIB.MEMO = company_.DEFAULTARMEMO;
    ARIB.FREIGHT = order_.SHIPPING;
    ARIB.MISCCHARGE = order_.OTHER;
    ARIB.ORHID = order_.ORDERID;
    header_ = ARIB;
    return true;
  }

  // The inventory fields of a line taken from an order line with a location.
  static void inventoryFields(const ORDETAILRecord& line) {
    if (line.LOCATIONID.empty()) return;
    CLEAR(INMASTER);
    INM.ItemID = line.ITEMID;
    GET(INMASTER, INMASTERRecord::KEYITEMID);
    // The line form's rule: a relieving line posts to its item's inventory account.
    ARDB.GLAccount = ERRORCODE() == 0 ? INM.InventoryAccount.view() : std::string_view();
    ARDB.RELIEVEINVENTORY = 1;
    ARDB.LocationID = line.LOCATIONID;
    ARDB.BinID = line.BINID;
  }

  // Adds the line in the ARDETB buffer to the invoice, at its end.
  bool addLine() {
    ARDETBRecord line = ARDB;
    // The number reads the file's lines through the buffer.
    line.SEQUENCENO = SequenceNoForNewLine(header_.InvoiceID, 0);
    CLEAR(ARDETB);
    if (!ReserveAutoNumber(ARDETB)) return held(" Autoincrementing ARDetB");
    const ULONG id = ARDB.DETAILID;
    ARDB = line;
    ARDB.DETAILID = id;
    ARDB.INVOICEID = header_.InvoiceID;
    ADD(ARDETB);
    return held(" Adding ARDetB");
  }

  // The serial units the order line holds move to the invoice line just
  // added, and a text line after it lists their numbers.
  bool moveSerialUnits(const ORDETAILRecord& line, ULONG invoiceLineID) {
    CLEAR(INMASTER);
    INM.ItemID = line.ITEMID;
    GET(INMASTER, INMASTERRecord::KEYITEMID);
    if (ERRORCODE() != 0 || INM.Serialized != 1) return true;
    CLEAR(INPURCH);
    INPU.ItemID = line.ITEMID;
    std::vector<INPURCHRecord> held_;
    if (ScanMatching(INPURCHRecord::KEYITEMID, 1, [&] {
          if (INPU.Status == "S" && INPU.DetailID == line.DETAILID) held_.push_back(INPU);
        }).failed()) {
      return held(" Getting INPurch");
    }
    std::string serials;
    for (const INPURCHRecord& unit : held_) {
      CLEAR(INPURCH);
      INPU.RecordID = unit.RecordID;
      GET(INPURCH, INPURCHRecord::KEYRECORDID);
      if (!held(" Getting INPurch")) return false;
      INPU.Status = "I";
      INPU.DetailID = invoiceLineID;
      PUT(INPURCH);
      if (!held(" Saving INPurch")) return false;
      written_.units.push_back({unit.RecordID, line.DETAILID});
      serials += "  " + CLIP(unit.SerialNo.view());
    }
    if (TRIM(serials).empty()) return true;
    return AddSerialNumberLine(header_.InvoiceID, invoiceLineID, TRIM(serials));
  }

  bool writeDirectLine(const ORDETAILRecord& line) {
    const Decimal quantity = Decimal::fromDouble(quantityToBill(line), 4);
    CLEAR(ARDETB);
    ARDB.ItemID = line.ITEMID;
    ARDB.Description = line.Description.view();
    ARDB.QUANTITY = quantity;
    ARDB.UnitName = line.UnitName;
    ARDB.UNITPRICE = line.UNITPRICE;
    ARDB.AMOUNT = LineAmount(quantity, line.UNITPRICE);
    ARDB.TOTALAMOUNT = ARDB.AMOUNT;
    ARDB.TAXABLE = line.TAXABLE;
    ARDB.IncomeAccount = header_.IncomeAccount;
    ARDB.CostCode = line.CostCode;
    ARDB.ORDID = line.DETAILID;
    ARDB.TEXTFLAG = line.TEXTFLAG;
    ARDB.TEXT = line.TEXT;
    inventoryFields(line);
    if (!line.LOCATIONID.empty()) ARDB.COSTOFGOODSSOLD = line.DISCOUNT;
    if (!addLine()) return false;
    return line.TEXTFLAG == 1 || moveSerialUnits(line, ARDB.DETAILID);
  }

  bool writeDirectLines() {
    std::optional<std::vector<ORDETAILRecord>> lines = orderLines(order_.ORDERID);
    if (!lines) return false;
    for (const ORDETAILRecord& line : *lines) {
      if (inventoryLine(line) && (line.Status == 3 || !somethingToBill(line))) continue;
      if (!writeDirectLine(line)) return false;
    }
    return true;
  }

  // A bundle filled in part is billed when the user says so; one whose
  // components shipped nothing, or one filled whole, without a question.
  static bool billBundle(const ORASHDRecord& bundle, const std::vector<ORDETAILRecord>& components) {
    if (bundle.FILLSTATUS == 2) return true;
    bool shipped = false;
    for (const ORDETAILRecord& c : components) shipped = shipped || c.QUANTITYSHIPPED != 0;
    if (!shipped) return true;
    return MESSAGE("The line item ordering Bundle Item " + CLIP(bundle.ITEMID.view()) + " in a quantity of " +
                       Decimal(bundle.QUANTITY).normalized().toString() + " has been partially filled |" +
                       "and has not been billed yet.  Would you like to bill for |this line item at this time?",
                   "Bill for Partially Filled Bundle?", Icon::Question, "&Yes|&No") == 1;
  }

  bool writeBundle(ORASHDRecord bundle, const std::vector<ORDETAILRecord>& components) {
    bundle.INVOICEID = BillingUnderWay;
    if (!saveBundle(bundle)) return false;
    CLEAR(ARDETB);
    ARDB.ItemID = bundle.ITEMID;
    ARDB.Description = bundle.Description.view();
    ARDB.QUANTITY = bundle.QUANTITY;
    ARDB.UnitName = bundle.UnitName;
    ARDB.UNITPRICE = bundle.UNITPRICE;
    ARDB.AMOUNT = bundle.AMOUNT;
    ARDB.TOTALAMOUNT = bundle.AMOUNT;
    ARDB.TAXABLE = bundle.TAXABLE;
    ARDB.IncomeAccount = header_.IncomeAccount;
    if (!addLine()) return false;
    for (const ORDETAILRecord& c : components) {
      CLEAR(ARDETB);
      ARDB.ItemID = c.ITEMID;
      ARDB.Description = c.Description.view();
      ARDB.QUANTITY = Decimal::fromDouble(c.EXTQUANTITY, 4);
      ARDB.UnitName = c.UnitName;
      inventoryFields(c);
      ARDB.SUPPRESSPRINT = bundle.PRINTDETAIL == 0 ? 1 : 0;
      ARDB.ORDID = c.DETAILID;
      if (!addLine()) return false;
      if (c.TEXTFLAG != 1 && !moveSerialUnits(c, ARDB.DETAILID)) return false;
    }
    return true;
  }

  bool writeBundles() {
    std::optional<std::vector<ORASHDRecord>> bundles = orderBundles(order_.ORDERID);
    if (!bundles) return false;
    for (const ORASHDRecord& bundle : *bundles) {
      if (bundle.INVOICEID != 0) continue;
      std::optional<std::vector<ORDETAILRecord>> components = bundleComponents(bundle.ASSEMBLYID);
      if (!components) return false;
      if (billBundle(bundle, *components) && !writeBundle(bundle, *components)) return false;
    }
    return true;
  }

  std::optional<OrderInvoiceWritten> finishHeader() {
    const InvoiceLineSums sums = SumInvoiceLines(header_.InvoiceID);
    if (!sums.complete) {
      held(" Getting ARDetB");
      return std::nullopt;
    }
    ARIB = header_;
    ConvertedOrderInvoiceAmounts(ARIB, sums, customer_ && customer_->TAXEXEMPT == 1, order_.TAXPERCENT);
    ADD(ARINVB);
    if (!held(" Adding ARInvB")) return std::nullopt;
    written_.invoiceID = ARIB.InvoiceID;
    return written_;
  }

  const ORHEADERRecord& order_;
  const std::optional<ARCUSTRecord>& customer_;
  SYSTEMSRecord company_{};
  ARINVBRecord header_{};
  OrderInvoiceWritten written_;
};

bool removeInvoiceLines(ULONG invoiceID) {
  CLEAR(ARDETB);
  ARDB.INVOICEID = invoiceID;
  std::optional<std::vector<ARDETBRecord>> lines = readAll(ARDETBRecord::KEYINVOICEID, ARDB, " Getting ARDetB");
  if (!lines) return false;
  for (const ARDETBRecord& line : *lines) {
    CLEAR(ARDETB);
    ARDB.DETAILID = line.DETAILID;
    GET(ARDETB, ARDETBRecord::KEYDETAILID);
    if (ERRORCODE() == ErrorCode::RecordNotFound) continue;
    if (!held(" Getting ARDetB")) return false;
    DELETE(ARDETB);
    if (!held(" Deleting ARDetB")) return false;
  }
  CLEAR(ARINVB);
  ARIB.InvoiceID = invoiceID;
  GET(ARINVB, ARINVBRecord::KEYINVOICEID);
  if (ERRORCODE() == ErrorCode::RecordNotFound) return true;
  if (!held(" Getting ARInvB")) return false;
  DELETE(ARINVB);
  return held(" Deleting ARInvB");
}

bool giveUnitsBack(const std::vector<MovedSerialUnit>& units) {
  for (const MovedSerialUnit& unit : units) {
    CLEAR(INPURCH);
    INPU.RecordID = unit.recordID;
    GET(INPURCH, INPURCHRecord::KEYRECORDID);
    if (!held(" Getting INPurch")) return false;
    INPU.Status = "S";
    INPU.DetailID = unit.orderLineID;
    PUT(INPURCH);
    if (!held(" Saving INPurch")) return false;
  }
  return true;
}

bool unmarkBundles(ULONG orderID) {
  std::optional<std::vector<ORASHDRecord>> bundles = orderBundles(orderID);
  if (!bundles) return false;
  for (ORASHDRecord bundle : *bundles) {
    if (bundle.INVOICEID != BillingUnderWay) continue;
    bundle.INVOICEID = 0;
    if (!saveBundle(bundle)) return false;
  }
  return true;
}

// Where the billing of the order stands after the invoice.
struct BilledState {
  bool all = true;
  bool some = false;
};

bool markLines(ULONG orderID, BilledState& state) {
  std::optional<std::vector<ORDETAILRecord>> lines = orderLines(orderID);
  if (!lines) return false;
  for (ORDETAILRecord line : *lines) {
    if (line.TEXTFLAG == 1 || line.Status == 3) continue;
    const double unbilled = line.EXTQUANTITY - line.QUANTITYBILLED;
    if (line.EXTQUANTITY < 0 ? unbilled >= 0 : unbilled <= 0) continue;
    line.QUANTITYBILLED = line.QUANTITYSHIPPED;
    const bool whole = line.EXTQUANTITY < 0 ? line.QUANTITYBILLED <= line.EXTQUANTITY
                                            : line.QUANTITYBILLED >= line.EXTQUANTITY;
    if (whole) line.Status = 3;
    if (!saveLine(line)) return false;
    if (whole) state.some = true;
    else state.all = false;
  }
  return true;
}

bool markBundles(ULONG invoiceID, ULONG orderID, BilledState& state) {
  std::optional<std::vector<ORASHDRecord>> bundles = orderBundles(orderID);
  if (!bundles) return false;
  for (ORASHDRecord bundle : *bundles) {
    if (bundle.INVOICEID == BillingUnderWay) {
      bundle.INVOICEID = invoiceID;
      if (!saveBundle(bundle)) return false;
    }
    if (bundle.INVOICEID == invoiceID) {
      std::optional<std::vector<ORDETAILRecord>> components = bundleComponents(bundle.ASSEMBLYID);
      if (!components) return false;
      for (ORDETAILRecord c : *components) {
        if (c.TEXTFLAG == 1) continue;
        c.QUANTITYBILLED = c.EXTQUANTITY;
        if (!saveLine(c)) return false;
      }
    }
    if (bundle.INVOICEID == 0) state.all = false;
    else state.some = true;
  }
  return true;
}

}  // namespace OrderInvoiceInternal

std::optional<OrderInvoiceWritten> WriteOrderInvoice(const ORHEADERRecord& order,
                                                     const std::optional<ARCUSTRecord>& customer, USHORT batchID,
                                                     LONG invoiceDate, LONG today) {
  OrderInvoiceInternal::InvoiceWriter writer(order, customer);
  return writer.write(batchID, invoiceDate, today);
}

bool RemoveOrderInvoice(const OrderInvoiceWritten& invoice, ULONG orderID) {
  using namespace OrderInvoiceInternal;
  LOGOUT(5, INPURCH, ORASHD, ARINVB, ARDETB);
  if (!held(" Deleting ARInvB")) return false;
  if (!removeInvoiceLines(invoice.invoiceID) || !giveUnitsBack(invoice.units) || !unmarkBundles(orderID)) {
    ROLLBACK();
    return false;
  }
  COMMIT();
  return held(" Deleting ARInvB");
}

bool MarkOrderBilled(ULONG invoiceID, ULONG orderID) {
  using namespace OrderInvoiceInternal;
  BilledState state;
  if (!markLines(orderID, state) || !markBundles(invoiceID, orderID, state)) return false;
  CLEAR(ORHEADER);
  ORH.ORDERID = orderID;
  GET(ORHEADER, ORHEADERRecord::KEYORDERID);
  if (!held(" Getting ORHeader")) return false;
  ORH.Billed = state.all ? 2 : state.some ? 1 : 0;
  PUT(ORHEADER);
  return held(" Saving ORHeader");
}

}  // namespace kv
