/*
 * Bills the shipped but unbilled part of a sales order and can take the bill back.
 * OrderBundlesToBill asks about the bundles first; WriteOrderInvoice then runs an InvoiceWriter,
 * which reads the order's lines and bundles, builds the header, adds the lines, totals them from
 * the file, adds the header and marks the order. What it changed travels in OrderInvoiceWritten,
 * from which RemoveOrderInvoice restores the earlier state. The steps share the file buffers
 * (ARIB, ARDB, ORD, ORA, INPU), so a value needed after another file call is copied out before it.
 */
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

constexpr LONG DaysToPayWithoutTerms = 30;

// Tells a failed write or read ("<error> Saving ORAsHd"); false then.
bool held(const char* what) {
  // Judges the last file statement by its error code, so it must be called before another
  // statement replaces that code.
  if (ERRORCODE() == 0) return true;
  MESSAGE(CLIP(ERROR()) + what);
  return false;
}

// The quantity of a line still to bill: what was shipped and not billed,
// counted the way of the line (a return line counts below 0).
double quantityToBill(const ORDETAILRecord& line) { return line.QUANTITYSHIPPED - line.QUANTITYBILLED; }
// The sign of EXTQUANTITY tells a return from a sale. Ordered 10, shipped 6, billed 4 leaves 2 to
// bill; a return of -5 with -3 shipped and 0 billed leaves -3, which counts because it is below 0.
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
  // Copies are collected because the callers clear and refill the same buffer to save or delete,
  // which would disturb a scan still under way. The caller sets the key field in the buffer before
  // the call.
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

// PUT writes the record last read, so the line is fetched by its ID first and then overlaid whole.
// The copy has to be one read in the same transaction, or a change made in between would be
// overwritten.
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

// Whether an earlier invoice billed anything of the order: a line or a
// bundle it marked.
bool billedBefore(const std::vector<ORDETAILRecord>& lines, const std::vector<ORASHDRecord>& bundles) {
  for (const ORDETAILRecord& line : lines) {
    if (line.TEXTFLAG != 1 && (line.QUANTITYBILLED != 0 || line.Status == 3)) return true;
  }
  for (const ORASHDRecord& bundle : bundles) {
    if (bundle.INVOICEID != 0) return true;
  }
  return false;
}

bool contains(const std::vector<ULONG>& ids, ULONG id) {
  for (ULONG each : ids) {
    if (each == id) return true;
  }
  return false;
}

// A bundle not filled whole is billed now when the user says so: one filled
// in part, and one none of whose components has shipped.
bool billBundleNow(const ORASHDRecord& bundle, const std::vector<ORDETAILRecord>& components) {
  bool shipped = false;
  for (const ORDETAILRecord& c : components) shipped = shipped || c.QUANTITYSHIPPED != 0;
  const std::string what = "The line item ordering Bundle Item " + CLIP(bundle.ITEMID.view()) + " in a quantity of " +
                           Decimal(bundle.QUANTITY).normalized().toString();
  if (shipped) {
    return MESSAGE(what + " has been partially filled |and has not been billed yet.  Would you like to bill for "
                          "|this line item at this time?",
                   "Bill for Partially Filled Bundle?", Icon::Question, "&Yes|&No") == 1;
  }
  return MESSAGE(what + " has not been filled |and has not been billed yet.  Would you like to bill for |this line "
                        "item at this time?",
                 "Bill for Unfilled Bundle?", Icon::Question, "&Yes|&No") == 1;
}

// Makes one invoice through one call of write: the flag, the header copy and the undo list begin
// empty and are not reset. It keeps references to the order, the customer and the chosen bundles,
// so these must outlive it.
class InvoiceWriter {
public:
  InvoiceWriter(const ORHEADERRecord& order, const std::optional<ARCUSTRecord>& customer,
                const std::vector<ULONG>& bundles)
      : order_(order), customer_(customer), exempt_(customer && customer->TAXEXEMPT == 1), chosen_(bundles) {}

  // The header is prepared first because the lines need its invoice ID and income account, yet it
  // is added last because its amounts are totals of those lines. The order is marked after that,
  // from the line copies read at the start. When nothing is returned, records may already be
  // written and the caller has to roll back.
  std::optional<OrderInvoiceWritten> write(USHORT batchID, LONG invoiceDate, LONG today) {
    std::optional<std::vector<ORDETAILRecord>> lines = orderLines(order_.ORDERID);
    std::optional<std::vector<ORASHDRecord>> bundles = orderBundles(order_.ORDERID);
    if (!lines || !bundles || !readCompany()) return std::nullopt;
    const bool first = !billedBefore(*lines, *bundles);
    if (!startHeader(batchID, invoiceDate, today, first) || !writeDirectLines(*lines) || !writeBundles(*bundles)) {
      return std::nullopt;
    }
    // Text lines or lines of quantity 0 alone do not make an invoice. They are in ARDETB by now
    // and an invoice number may be taken, so this refusal too depends on the caller's rollback.
    if (!billsSomething_) {
      MESSAGE("This Sales Order has no fulfilled line items that |have not yet been billed. An AR Invoice can only "
              "be |created for fulfilled line items.",
              "Cannot Create Invoice", Icon::Asterisk);
      return std::nullopt;
    }
    if (!finishHeader() || !markOrderBilled(*lines)) return std::nullopt;
    return written_;
  }

private:
  // A set-up that cannot be read refuses the invoice: it would go without
  // the number the company gives it.
  bool readCompany() {
    if (!ReadCompanySetUp()) {
      TellWriteFailure(CLIP(ERROR()) + " Getting Systems", "");
      return false;
    }
    // A copy, since takeInvoiceNumber reads and changes SYS again while the header still needs the
    // accounts and the memo.
    company_ = SYS;
    return true;
  }

  // The company's next invoice number, raised in the same transaction.
  bool takeInvoiceNumber() {
    if (company_.UseNextInvoiceNo != 1) return true;
    // The header under construction is set aside while SYSTEMS is read and written, then put back
    // with its number. With NextInvoiceNo 1041 the invoice gets 1041 and the set-up is left at
    // 1042.
    ARINVBRecord header = ARIB;
    header.InvoiceNo = std::to_string(company_.NextInvoiceNo);
    if (ReadCompanySetUpRecord() != SetUpRecord::Read) return held(" Getting Systems");
    SYS.NextInvoiceNo = company_.NextInvoiceNo + 1;
    PUT(SYSTEMS);
    ARIB = header;
    return held(" Saving Systems");
  }

  // Copies the address as the order holds it, also when it ships to the customer. CustomerID must
  // be in ARIB before this, as it becomes SHIPTOCUSTOMER for a customer shipment.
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
    // Dates count days, so an invoice dated 80000 falls due on 80030. That date serves for no
    // customer, for a blank DueType and for terms from which DueDateFromTerms gets no date.
    const LONG plain = invoiceDate + DaysToPayWithoutTerms;
    if (!customer_ || customer_->DueType.empty()) return plain;
    return DueDateFromTerms(invoiceDate, customer_->DueType.view()[0], customer_->DueDays).value_or(plain);
  }

  // The header as the order gives it; its freight and miscellaneous charges
  // only on the `first` invoice made from it, and the customer's terms, by
  // which it falls due.
  bool startHeader(USHORT batchID, LONG invoiceDate, LONG today, bool first) {
    // The number is reserved before anything is filled in, and the buffer is cleared again so that
    // nothing but the ID remains of the reservation. The lines can thus refer to the invoice
    // although its record is added after them.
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
    // The customer's terms come first, in step with the due date reckoned from the same record;
    // the order's terms stand in when those are blank or there is no customer.
    ARIB.Terms = customer_ && !customer_->DueTerms.empty() ? customer_->DueTerms.view() : order_.Terms.view();
    ARIB.Description = order_.Description.view();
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
    ARIB.FREIGHT = first ? Decimal(order_.SHIPPING) : Decimal();
    ARIB.MISCCHARGE = first ? Decimal(order_.OTHER) : Decimal();
    ARIB.ORHID = order_.ORDERID;
    // Kept aside because the line steps come before the totals are known; finishHeader lays it
    // back into the buffer.
    header_ = ARIB;
    return true;
  }

  // The inventory fields of a line taken from an order line with a location.
  static void inventoryFields(const ORDETAILRecord& line) {
    // Adds to the line being built in ARDB, so it has to follow the CLEAR. A line without a
    // location is left with RELIEVEINVENTORY 0.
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
    // The reservation uses the same buffer, so the saved line is laid over it and the new ID put
    // back on top. The callers pick that ID up from ARDB.DETAILID for the serial units.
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
    // The key goes by item, so the units are narrowed here to those with status S that belong to
    // this order line. They are gathered first because the loop below changes the very fields
    // tested here.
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
      // Noted with the order line's ID, since the unit itself no longer names it and giveUnitsBack
      // needs it.
      written_.units.push_back({unit.RecordID, line.DETAILID});
      serials += "  " + CLIP(unit.SerialNo.view());
    }
    // Units with blank serial numbers have been moved all the same; they just get no text line.
    if (TRIM(serials).empty()) return true;
    return AddSerialNumberLine(header_.InvoiceID, invoiceLineID, TRIM(serials));
  }

  bool writeDirectLine(const ORDETAILRecord& line) {
    // Bills the open remainder and not the ordered quantity: shipped 6 with 2 billed gives 4, and
    // at a price of 2.50 an amount of 10.00. The floating difference is brought to four decimals
    // before it is multiplied.
    const Decimal quantity = Decimal::fromDouble(quantityToBill(line), 4);
    CLEAR(ARDETB);
    ARDB.ItemID = line.ITEMID;
    ARDB.Description = line.Description.view();
    ARDB.QUANTITY = quantity;
    ARDB.UnitName = line.UnitName;
    ARDB.UNITPRICE = line.UNITPRICE;
    ARDB.AMOUNT = LineAmount(quantity, line.UNITPRICE);
    ARDB.TOTALAMOUNT = ARDB.AMOUNT;
    ARDB.TAXABLE = exempt_ ? 0 : line.TAXABLE;
    ARDB.IncomeAccount = header_.IncomeAccount;
    ARDB.CostCode = line.CostCode;
    ARDB.ORDID = line.DETAILID;
    ARDB.TEXTFLAG = line.TEXTFLAG;
    ARDB.TEXT = line.TEXT;
    inventoryFields(line);
    if (!line.LOCATIONID.empty()) ARDB.COSTOFGOODSSOLD = line.DISCOUNT;
    // A quantity of 0 gets this far on lines that are not inventory lines; it goes on the invoice
    // but does not justify one.
    if (line.TEXTFLAG != 1 && !quantity.isZero()) billsSomething_ = true;
    if (!addLine()) return false;
    return line.TEXTFLAG == 1 || moveSerialUnits(line, ARDB.DETAILID);
  }

  bool writeDirectLines(const std::vector<ORDETAILRecord>& lines) {
    for (const ORDETAILRecord& line : lines) {
      // Only inventory lines wait for a shipment: with 10 ordered, 4 shipped and 4 billed the line
      // is passed over until more ships. Text lines and lines without an item or a location go on
      // whatever their quantities.
      if (inventoryLine(line) && (line.Status == 3 || !somethingToBill(line))) continue;
      if (!writeDirectLine(line)) return false;
    }
    return true;
  }

  // The bundle is one priced line followed by its components, which carry quantities but no price
  // or amount, so the invoice counts the bundle's amount once. The copy taken by value gets the
  // invoice ID and is saved first; markOrderBilled finds the bundles of this invoice by that ID.
  bool writeBundle(ORASHDRecord bundle, const std::vector<ORDETAILRecord>& components) {
    bundle.INVOICEID = header_.InvoiceID;
    if (!saveBundle(bundle)) return false;
    billsSomething_ = true;
    CLEAR(ARDETB);
    ARDB.ItemID = bundle.ITEMID;
    ARDB.Description = bundle.Description.view();
    ARDB.QUANTITY = bundle.QUANTITY;
    ARDB.UnitName = bundle.UnitName;
    ARDB.UNITPRICE = bundle.UNITPRICE;
    ARDB.AMOUNT = bundle.AMOUNT;
    ARDB.TOTALAMOUNT = bundle.AMOUNT;
    ARDB.TAXABLE = exempt_ ? 0 : bundle.TAXABLE;
    ARDB.IncomeAccount = header_.IncomeAccount;
    if (!addLine()) return false;
    for (const ORDETAILRecord& c : components) {
      CLEAR(ARDETB);
      ARDB.ItemID = c.ITEMID;
      ARDB.Description = c.Description.view();
      // The whole component quantity, shipped or not: a bundle the user bills early with 5 of 8
      // shipped shows 8, the same figure markComponentsBilled records.
      ARDB.QUANTITY = Decimal::fromDouble(c.EXTQUANTITY, 4);
      ARDB.UnitName = c.UnitName;
      inventoryFields(c);
      // Components are written even when the bundle hides its detail; they are then just kept from
      // printing.
      ARDB.SUPPRESSPRINT = bundle.PRINTDETAIL == 0 ? 1 : 0;
      ARDB.ORDID = c.DETAILID;
      if (!addLine()) return false;
      if (c.TEXTFLAG != 1 && !moveSerialUnits(c, ARDB.DETAILID)) return false;
    }
    return true;
  }

  // The bundles the user chose that no invoice has billed meanwhile.
  bool writeBundles(const std::vector<ORASHDRecord>& bundles) {
    for (const ORASHDRecord& bundle : bundles) {
      if (bundle.INVOICEID != 0 || !contains(chosen_, bundle.ASSEMBLYID)) continue;
      std::optional<std::vector<ORDETAILRecord>> components = bundleComponents(bundle.ASSEMBLYID);
      if (!components || !writeBundle(bundle, *components)) return false;
    }
    return true;
  }

  bool finishHeader() {
    // The lines are added up from the file, so this has to follow writeDirectLines and
    // writeBundles.
    const InvoiceLineSums sums = SumInvoiceLines(header_.InvoiceID);
    if (!sums.complete) return held(" Getting ARDetB");
    ARIB = header_;
    ConvertedOrderInvoiceAmounts(ARIB, sums, exempt_, order_.TAXPERCENT);
    ADD(ARINVB);
    if (!held(" Adding ARInvB")) return false;
    header_ = ARIB;
    written_.invoiceID = ARIB.InvoiceID;
    return true;
  }

  // Each direct line billed what was shipped, a line billed in full is
  // status 3, the components of the bundles billed here are billed whole,
  // and the order's billing state follows (0 none, 1 partly, 2 fully
  // billed). What each mark changed is kept, to be put back on a cancel.
  bool markOrderBilled(const std::vector<ORDETAILRecord>& lines) {
    bool all = true, some = false;
    for (ORDETAILRecord line : lines) {
      if (line.TEXTFLAG == 1 || line.Status == 3) continue;
      // Signed like the order line, so a return has nothing open at 0 or above. A line already
      // billed in full but without status 3 is left alone and not listed for the undo.
      const double unbilled = line.EXTQUANTITY - line.QUANTITYBILLED;
      if (line.EXTQUANTITY < 0 ? unbilled >= 0 : unbilled <= 0) continue;
      // The old values are listed before they change. Ordered 10, shipped 10, billed 4 lists 4 and
      // the status, then becomes billed 10 with status 3; with 7 shipped it becomes billed 7 and
      // keeps its status.
      written_.lines.push_back({line.DETAILID, line.QUANTITYBILLED, line.Status});
      line.QUANTITYBILLED = line.QUANTITYSHIPPED;
      const bool whole = line.EXTQUANTITY < 0 ? line.QUANTITYBILLED <= line.EXTQUANTITY
                                              : line.QUANTITYBILLED >= line.EXTQUANTITY;
      if (whole) line.Status = 3;
      if (!saveLine(line)) return false;
      if (whole) some = true;
      else all = false;
    }
    // Read afresh, because writeBundle has stored invoice IDs since the first list was taken.
    std::optional<std::vector<ORASHDRecord>> bundles = orderBundles(order_.ORDERID);
    if (!bundles) return false;
    for (const ORASHDRecord& bundle : *bundles) {
      if (bundle.INVOICEID == header_.InvoiceID && !markComponentsBilled(bundle.ASSEMBLYID)) return false;
      if (bundle.INVOICEID == 0) all = false;
      else some = true;
    }
    CLEAR(ORHEADER);
    ORH.ORDERID = order_.ORDERID;
    GET(ORHEADER, ORHEADERRecord::KEYORDERID);
    if (!held(" Getting ORHeader")) return false;
    // Taken from the order as it stands in the file, before it is overwritten, for the undo.
    written_.billed = ORH.Billed;
    ORH.Billed = all ? 2 : some ? 1 : 0;
    PUT(ORHEADER);
    return held(" Saving ORHeader");
  }

  // Takes EXTQUANTITY whatever was shipped, to agree with the lines writeBundle made. The status
  // is listed for the undo too, though it is not changed here.
  bool markComponentsBilled(ULONG assemblyID) {
    std::optional<std::vector<ORDETAILRecord>> components = bundleComponents(assemblyID);
    if (!components) return false;
    for (ORDETAILRecord c : *components) {
      if (c.TEXTFLAG == 1) continue;
      written_.lines.push_back({c.DETAILID, c.QUANTITYBILLED, c.Status});
      c.QUANTITYBILLED = c.EXTQUANTITY;
      if (!saveLine(c)) return false;
    }
    return true;
  }

  const ORHEADERRecord& order_;
  const std::optional<ARCUSTRecord>& customer_;
  const bool exempt_;
  const std::vector<ULONG>& chosen_;
  bool billsSomething_ = false;
  SYSTEMSRecord company_{};
  ARINVBRecord header_{};
  OrderInvoiceWritten written_;
};

// Removes the lines first and the header after them. A record that is gone already counts as
// removed, so an invoice partly deleted before does not stop the undo; another error does.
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

// Undoes moveSerialUnits from its list. A unit that cannot be found is a failure here, unlike a
// missing invoice or order line, and makes the caller roll back.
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

// The marks of the cancelled invoice put back: its bundles unbilled, each
// line as it was, the order's billing state as it was.
bool unmarkOrder(const OrderInvoiceWritten& invoice, ULONG orderID) {
  std::optional<std::vector<ORASHDRecord>> bundles = orderBundles(orderID);
  if (!bundles) return false;
  for (ORASHDRecord bundle : *bundles) {
    if (bundle.INVOICEID != invoice.invoiceID) continue;
    bundle.INVOICEID = 0;
    if (!saveBundle(bundle)) return false;
  }
  // Direct lines and components share this list. The earlier figure is put back and not worked
  // out: a line that went from 4 to 10 returns to 4.
  for (const UnbilledLine& was : invoice.lines) {
    CLEAR(ORDETAIL);
    ORD.DETAILID = was.detailID;
    // Reads the current record and changes two fields, so other edits made to the line since then
    // are kept. A line deleted meanwhile has no mark to restore.
    GET(ORDETAIL, ORDETAILRecord::KEYDETAILID);
    if (ERRORCODE() == ErrorCode::RecordNotFound) continue;
    if (!held(" Getting ORDetail")) return false;
    ORD.QUANTITYBILLED = was.quantityBilled;
    ORD.Status = was.status;
    PUT(ORDETAIL);
    if (!held(" Saving ORDetail")) return false;
  }
  CLEAR(ORHEADER);
  ORH.ORDERID = orderID;
  GET(ORHEADER, ORHEADERRecord::KEYORDERID);
  if (ERRORCODE() == ErrorCode::RecordNotFound) return true;
  if (!held(" Getting ORHeader")) return false;
  ORH.Billed = invoice.billed;
  PUT(ORHEADER);
  return held(" Saving ORHeader");
}

}  // namespace OrderInvoiceInternal

// An order without open bundles, or one where the user declines them, gives an empty list, with
// which the direct lines can still be billed. Nothing is written here, and the writer checks the
// bundles' invoice IDs again.
std::optional<std::vector<ULONG>> OrderBundlesToBill(ULONG orderID) {
  using namespace OrderInvoiceInternal;
  std::optional<std::vector<ORASHDRecord>> bundles = orderBundles(orderID);
  if (!bundles) return std::nullopt;
  std::vector<ULONG> chosen;
  for (const ORASHDRecord& bundle : *bundles) {
    if (bundle.INVOICEID != 0) continue;
    std::optional<std::vector<ORDETAILRecord>> components = bundleComponents(bundle.ASSEMBLYID);
    if (!components) return std::nullopt;
    if (bundle.FILLSTATUS == 2 || billBundleNow(bundle, *components)) chosen.push_back(bundle.ASSEMBLYID);
  }
  return chosen;
}

std::optional<OrderInvoiceWritten> WriteOrderInvoice(const ORHEADERRecord& order,
                                                     const std::optional<ARCUSTRecord>& customer, USHORT batchID,
                                                     LONG invoiceDate, LONG today, const std::vector<ULONG>& bundles) {
  OrderInvoiceInternal::InvoiceWriter writer(order, customer, bundles);
  return writer.write(batchID, invoiceDate, today);
}

bool RemoveOrderInvoice(const OrderInvoiceWritten& invoice, ULONG orderID) {
  using namespace OrderInvoiceInternal;
  // Names the files the undo writes, so that a rollback covers them together. SYSTEMS is not among
  // them: the company's next invoice number is not lowered, and the number of a cancelled invoice
  // stays used.
  LOGOUT(5, INPURCH, ORASHD, ORDETAIL, ORHEADER, ARINVB, ARDETB);
  if (!held(" Deleting ARInvB")) return false;
  if (!removeInvoiceLines(invoice.invoiceID) || !giveUnitsBack(invoice.units) || !unmarkOrder(invoice, orderID)) {
    ROLLBACK();
    return false;
  }
  COMMIT();
  // The commit can fail as well, so its error code decides the answer.
  return held(" Deleting ARInvB");
}

}  // namespace kv
