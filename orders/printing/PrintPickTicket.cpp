// PrintPickTicket: the warehouse's pick ticket of one order (DECIMALVARIABLE
// its ID) or of the orders the pick ticket options row selects
// (DECIMALVARIABLE 0, REPORTFILTER the row's ID): what to take off the
// shelves with its weight and place, the components of the order's bundles,
// and which bundles to assemble from them. Each line asks for what is still
// to ship, and weighs it to two places.
#include <string>
#include <vector>

#include "orders/printing/OrderFileForm.h"
#include "orders/printing/OrderSelection.h"
#include "platform/data/FileStatements.h"
#include "platform/data/RelationManager.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/reportengine/Report.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace PrintPickTicketInternal {

enum class RowKind { PickLine, TextLine, BundleHeading, BundleSpace, AssemblyRow };

struct PickRow {
  RowKind kind;
  ORDETAILRecord line{};
  ORASHDRecord bundle{};
  Decimal needed;
  Decimal weight;
  std::string location;
};

std::string cut60(const std::string& text) { return text.substr(0, std::min<std::size_t>(text.size(), 60)); }

std::string locationArea(const ORDETAILRecord& line) {
  if (TRIM(line.LOCATIONID.view()).empty() || TRIM(line.BINID.view()).empty()) return "";
  return CLIP(line.LOCATIONID.view()) + " / " + CLIP(line.BINID.view());
}

// The item of the line in the INMASTER buffer; false when it is not on file.
bool findItem(const ORDETAILRecord& line) {
  CLEAR(INMASTER);
  INM.ItemID = line.ITEMID.view();
  GET(INMASTER, INMASTERRecord::KEYITEMID);
  return ERRORCODE() == 0;
}

int slotsOf(RowKind kind) { return kind == RowKind::BundleHeading ? 3 : 1; }

class PickTicket : public OrderFileForm {
public:
  PickTicket() : OrderFileForm("PrintPickTicket", "zunar$zunarso", 233, "Pick Ticket.pdf") {
    AddFile(RELATE::INMASTER);
    Names.bindVariable("QUANTITYNEEDED", needed_);
    Names.bindVariable("LOC:WEIGHT", weight_);
    Names.bindVariable("LOC:TOTALWEIGHT", totalWeight_);
    Names.bindVariable("LOCATIONAREA", location_);
    // The bundle section shows the same place under a name of its own.
    Names.bindVariable("COMPONENTLOCATION", location_);
    Names.bindVariable("PAGEOFPAGE", pageOfPage_);
  }

protected:
  BYTE& DocumentCount() override { return ORH.PickTicketCount; }

  // Open orders, partly filled ones, or both, as the row asks; an order
  // picked before only when the row includes those again.
  bool SelectedForMany(const ARLIMITSRecord& options) const override {
    if (!OrderInOptionRanges(options)) return false;
    if (ORH.Status == 1 && options.PAYSTATUSOPEN != 1) return false;
    if (ORH.Status == 2 && options.PAYSTATUSREADY != 1) return false;
    if (ORH.Status != 1 && ORH.Status != 2) return false;
    return ORH.PickTicketCount == 0 || options.PAYSTATUSASOF == 1;
  }

  void PrintOrder(const std::vector<ORDETAILRecord>& lines, const std::vector<OrderBundle>& bundles) override {
    const std::vector<PickRow> rows = planRows(lines, bundles);
    Decimal total;
    for (const PickRow& row : rows) total = total + row.weight;
    totalWeight_ = total;
    std::vector<int> slots;
    for (const PickRow& row : rows) slots.push_back(slotsOf(row.kind));
    PrintPaged(
        slots, [&](std::size_t i) { printRow(rows[i]); },
        [&](int page, int pages) {
          pageOfPage_ = (page == 1 ? "" : "Page: ") + std::to_string(page) + " of " + std::to_string(pages);
        });
    report()["?TOTALWEIGHTPROMPT"].hidden = Decimal(totalWeight_).isZero();
    report().print("?INVOICEFTR");
    report().endPage();
  }

  // Nothing is left to pick once every line has shipped or been invoiced
  // and no bundle is to be assembled (an order without lines prints its
  // empty ticket).
  std::string NothingLeftToPrint(const std::vector<ORDETAILRecord>& lines,
                                 const std::vector<OrderBundle>& bundles) const override {
    bool anyLine = false;
    for (const ORDETAILRecord& line : lines) {
      if (line.TEXTFLAG != 0) continue;
      anyLine = true;
      if (line.Status != 3 && line.QUANTITY - line.QUANTITYSHIPPED > 0) return {};
    }
    for (const OrderBundle& bundle : bundles) {
      if (!bundle.components.empty()) return {};
    }
    if (!anyLine) return {};
    return "Every line of Sales Order " + CLIP(ORH.OrderNumber.view()) +
           " has been shipped or invoiced:|its pick ticket has nothing left to pick.";
  }

private:
  // The rows in print order: the order's own lines but invoiced ones, the
  // bundles' components as pick lines, then the bundles to assemble.
  static std::vector<PickRow> planRows(const std::vector<ORDETAILRecord>& lines,
                                       const std::vector<OrderBundle>& bundles) {
    std::vector<PickRow> rows;
    for (const ORDETAILRecord& line : lines) {
      if (line.Status == 3) continue;
      rows.push_back(pickRow(line, Decimal::fromDouble(line.QUANTITY - line.QUANTITYSHIPPED, 2)));
    }
    for (const OrderBundle& bundle : bundles) {
      for (const ORDETAILRecord& component : bundle.components) {
        rows.push_back(pickRow(component, Decimal::fromDouble(component.EXTQUANTITY, 2)));
      }
    }
    for (std::size_t b = 0; b < bundles.size(); ++b) {
      rows.push_back({b == 0 ? RowKind::BundleHeading : RowKind::BundleSpace});
      for (std::size_t c = 0; c < bundles[b].components.size(); ++c) {
        rows.push_back(assemblyRow(bundles[b].bundle, bundles[b].components[c], c == 0));
      }
    }
    return rows;
  }

  static PickRow pickRow(const ORDETAILRecord& line, const Decimal& needed) {
    PickRow row{line.TEXTFLAG != 0 ? RowKind::TextLine : RowKind::PickLine, line};
    row.needed = needed;
    row.location = locationArea(line);
    if (row.kind == RowKind::PickLine && findItem(line)) {
      DECIMAL<15, 2> weight = Decimal(INM.Weight) * needed;
      row.weight = weight;
    }
    return row;
  }

  // A component under its bundle: its item ID before its description when
  // the item is on file; the bundle's ID, description and count only on its
  // first component.
  static PickRow assemblyRow(const ORASHDRecord& bundle, const ORDETAILRecord& component, bool first) {
    PickRow row{RowKind::AssemblyRow, component, bundle};
    row.location = locationArea(component);
    if (findItem(component)) {
      row.line.Description = cut60("(" + CLIP(component.ITEMID.view()) + ") " + CLIP(component.Description.view()));
    }
    if (first) {
      row.bundle.Description = cut60("(" + CLIP(bundle.ITEMID.view()) + ") " + CLIP(bundle.Description.view()));
    } else {
      row.bundle.Description = "";
      row.bundle.QUANTITY = Decimal();
    }
    return row;
  }

  void printRow(const PickRow& row) {
    ORD = row.line;
    ORA = row.bundle;
    needed_ = row.needed;
    weight_ = row.weight;
    location_ = row.location;
    switch (row.kind) {
      case RowKind::PickLine: report().print("?INVOICEDET"); break;
      case RowKind::TextLine: report().print("?INVOICETEXTDET"); break;
      case RowKind::BundleHeading:
        report().print("?SPACE");
        report().print("?ASSEMBLYHEADER");
        break;
      case RowKind::BundleSpace: report().print("?SPACE"); break;
      case RowKind::AssemblyRow: report().print("?ASSEMBLYDETAIL"); break;
    }
  }

  DECIMAL<15, 2> needed_;
  DECIMAL<15, 2> weight_;
  DECIMAL<15, 2> totalWeight_;
  STRING<20> location_;
  STRING<24> pageOfPage_;
};

}  // namespace PrintPickTicketInternal

void PrintPickTicket() {
  PrintPickTicketInternal::PickTicket form;
  form.Run();
}

KV_INTERNAL_PROCEDURE(PrintPickTicket);

}  // namespace kv
