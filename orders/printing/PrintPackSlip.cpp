// PrintPackSlip: the packing slip of the order whose ID the caller left in
// DECIMALVARIABLE: the sheet that goes into the box, with each line's
// required, shipped and backordered quantities as fulfilment keeps them.
#include <string>
#include <vector>

#include "orders/printing/OrderFileForm.h"
#include "platform/reportengine/Report.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace PrintPackSlipInternal {

struct SlipRow {
  ORDETAILRecord line;
  REAL shipped = 0;
  REAL backordered = 0;
};

// What a line of this fill state shows as shipped and backordered: nothing
// shipped, with its quantity on backorder when it is marked so; part
// shipped, the quantities fulfilment keeps on the line; shipped whole.
SlipRow slipRow(const ORDETAILRecord& line, BYTE status, bool backordered, REAL quantity) {
  SlipRow row{line};
  row.line.QUANTITY = quantity;
  if (status == 0) {
    row.backordered = backordered ? quantity : 0;
  } else if (status == 1) {
    row.shipped = line.QUANTITYSHIPPED;
    row.backordered = line.QUANTITYBACKORDERED;
  } else {
    row.shipped = quantity;
  }
  return row;
}

class PackingSlip : public OrderFileForm {
public:
  PackingSlip() : OrderFileForm("PrintPackSlip", "zunar$zunarso", 268, "Packing Slip.pdf") {
    Names.bindVariable("QUANTITYSHIPPED", shipped_);
    Names.bindVariable("QUANTITYBACKORDERED", backordered_);
    Names.bindVariable("TODAYSDATE", today_);
    Names.bindVariable("FOB", fob_);
    Names.bindVariable("SERIALNO", serial_);
  }

protected:
  BYTE& DocumentCount() override { return ORH.PackSlipCount; }

  // The customer goes under ship-to, and bill-to reads "Same".
  void FillShipToSame() override {
    ShipToLines[0] = CustomerName.view();
    for (std::size_t i = 0; i < BillToLines.size(); ++i) ShipToLines[i + 1] = BillToLines[i].view();
    CustomerName = "Same";
    for (auto& line : BillToLines) line = "";
  }

  // A slip lists the lines not invoiced yet and the bundles' components
  // (an order without lines prints its empty slip).
  std::string NothingLeftToPrint(const std::vector<ORDETAILRecord>& lines,
                                 const std::vector<OrderBundle>& bundles) const override {
    bool anyLine = false;
    for (const ORDETAILRecord& line : lines) {
      if (line.TEXTFLAG != 0) continue;
      anyLine = true;
      if (line.Status != 3) return {};
    }
    for (const OrderBundle& bundle : bundles) {
      if (!bundle.components.empty()) return {};
    }
    if (!anyLine) return {};
    return "Every line of Sales Order " + CLIP(ORH.OrderNumber.view()) +
           " has been invoiced:|its packing slip has no lines to print.";
  }

  void PrintOrder(const std::vector<ORDETAILRecord>& lines, const std::vector<OrderBundle>& bundles) override {
    today_ = TODAY();
    fob_ = UPPER(CLIP(ORH.FOB.view())) == "O" ? "Origin" : "Destination";
    std::vector<SlipRow> rows;
    for (const ORDETAILRecord& line : lines) {
      if (line.Status != 3) rows.push_back(slipRow(line, line.Status, line.Backorder != 0, line.QUANTITY));
    }
    // A component ships with its bundle, all its units for all the bundles.
    for (const OrderBundle& bundle : bundles) {
      for (const ORDETAILRecord& component : bundle.components) {
        SlipRow row = slipRow(component, bundle.bundle.FILLSTATUS, bundle.bundle.PackSlipQuantities != 0,
                              component.EXTQUANTITY);
        row.line.TEXTFLAG = 0;
        rows.push_back(row);
      }
    }
    PrintPaged(std::vector<int>(rows.size(), 1), [&](std::size_t i) {
      ORD = rows[i].line;
      shipped_ = rows[i].shipped;
      backordered_ = rows[i].backordered;
      report().print(ORD.TEXTFLAG != 0 ? "?INVOICETEXTDET" : "?INVOICEDET");
    });
    report().print("?INVOICEFTR");
    report().endPage();
  }

private:
  REAL shipped_ = 0;
  REAL backordered_ = 0;
  DATE today_ = 0;
  STRING<12> fob_;
  STRING<30> serial_;
};

}  // namespace PrintPackSlipInternal

void PrintPackSlip() {
  PrintPackSlipInternal::PackingSlip form;
  form.Run();
}

KV_INTERNAL_PROCEDURE(PrintPackSlip);

}  // namespace kv
