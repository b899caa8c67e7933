// What the demo company's invoice lines are filled from beyond the items
// themselves: the company keeps an inventory ledger and job cost codes of 6
// characters, a few items carry a bar code or sell in a set quantity, and
// the equipment yard rents out its units (one of them retired).
#include "demo/Demo.h"
#include "frame/CompanySetUp.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/EQHEADER.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/dictionary/SYSTEMS.h"

namespace kv {

namespace DemoInvoiceLineSourcesInternal {

struct DemoBarCode {
  const char* item;
  const char* upc;           // "0": none
  const char* saleQuantity;  // "0": the line keeps its own
};

const DemoBarCode barCodes[] = {
    {"CU-L-075", "78412300750", "0"},
    {"CONC-80", "4120080800", "0"},
    {"PAD-CLIP", "78412399041", "4"},
};

struct DemoEquipment {
  const char* id;
  const char* description;
  const char* unit;
  const char* rate;
  BYTE inactive;
};

const DemoEquipment equipment[] = {
    {"EQ-101", "Skid Steer Loader", "DAY", "285.00", 0},
    {"EQ-102", "Concrete Mixer 9 cu ft", "DAY", "95.00", 0},
    {"EQ-090", "Trencher 24 in (retired)", "WEEK", "640.00", 1},
};

Decimal number(const char* text) { return *Decimal::parse(text); }

bool fail(File& file, DemoContext& demo) {
  demo.out << "  " << file.label() << ": " << ERROR() << '\n';
  return false;
}

bool keepLedgerAndCostCodes(DemoContext& demo) {
  OPEN(SYSTEMS);
  if (ERRORCODE() != 0) return fail(SYSTEMS, demo);
  bool kept = ReadCompanySetUpRecord() == SetUpRecord::Read;
  if (kept) {
    SYS.InventoryLedger = 1;
    SYS.CostCodeDigits = 6;
    PUT(SYSTEMS);
    kept = ERRORCODE() == 0;
  }
  if (!kept) fail(SYSTEMS, demo);
  CLOSE(SYSTEMS);
  return kept;
}

bool giveBarCodes(DemoContext& demo) {
  OPEN(INMASTER);
  if (ERRORCODE() != 0) return fail(INMASTER, demo);
  bool given = true;
  for (const DemoBarCode& b : barCodes) {
    CLEAR(INMASTER);
    INM.ItemID = b.item;
    GET(INMASTER, INM.KEYITEMID);
    if (ERRORCODE() == 0) {
      INM.UPCNumber = number(b.upc);
      INM.DefaultSaleQuantity = number(b.saleQuantity);
      PUT(INMASTER);
    }
    if (ERRORCODE() != 0) {
      given = fail(INMASTER, demo);
      break;
    }
  }
  CLOSE(INMASTER);
  return given;
}

bool makeEquipment(DemoContext& demo) {
  if (!RefreshDemoFile(EQHEADER, demo)) return false;
  bool added = true;
  for (const DemoEquipment& e : equipment) {
    CLEAR(EQHEADER);
    EQH.EquipmentID = e.id;
    EQH.Description = e.description;
    EQH.RentalUnit = e.unit;
    EQH.RentalRate = number(e.rate);
    EQH.Inactive = e.inactive;
    EQH.IncomeAccount = "4000-00";
    if (!(added = AddDemoRecord(EQHEADER, demo))) break;
  }
  CLOSE(EQHEADER);
  return added;
}

bool makeLineSources(DemoContext& demo) {
  if (!keepLedgerAndCostCodes(demo) || !giveBarCodes(demo) || !makeEquipment(demo)) return false;
  demo.out << "  an inventory ledger, " << std::size(barCodes) << " items with bar codes, " << std::size(equipment)
           << " units of equipment for rent\n";
  return true;
}

const DemoStep lineSourceStep{260, "invoice line sources", makeLineSources};

}  // namespace DemoInvoiceLineSourcesInternal

}  // namespace kv
