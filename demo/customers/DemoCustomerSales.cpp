// The demo company's sales documents of customer 1: an open sales order, a
// price quote and a posted register sale with its lines, so that the
// customer form's order, quote, register sale and items purchased lists
// have something to show. None of them touches the customer's balance.
#include <string>

#include "demo/Demo.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/CSDETAIL.h"
#include "platform/dictionary/CSHEADER.h"
#include "platform/dictionary/ORHEADER.h"
#include "platform/dictionary/ORQHEAD.h"
#include "platform/runtime/DateTime.h"

namespace kv {

namespace DemoCustomerSalesInternal {

constexpr ULONG demoCustomer = 1;
constexpr ULONG demoSale = 1001;

Decimal money(const char* text) { return *Decimal::parse(text); }

LONG daysAgo(int days) { return TODAY() - days; }

// The bill-to block of an order or quote is the customer's, as the forms
// fill it from the customer in the ARCUST buffer.
template <class Header>
void billTo(Header& h) {
  h.CustName = ARC.CustomerName;
  h.CustAdd1 = ARC.Address;
  h.CustAdd2 = ARC.Address2;
  h.CustCity = ARC.City.view().substr(0, 20);
  h.CustState = ARC.State;
  h.CustZip = ARC.Zip;
  h.CustPhone = ARC.Phone;
  h.CustFax = ARC.Fax;
  h.CustEmail = ARC.Email;
}

bool readCustomer(DemoContext& demo) {
  CLEAR(ARCUST);
  ARC.CustomerID = demoCustomer;
  GET(ARCUST, ARC.KEYCUSTOMERID);
  if (ERRORCODE() == 0) return true;
  demo.out << "  customer " << demoCustomer << ": " << ERROR() << '\n';
  return false;
}

bool addOrder(DemoContext& demo) {
  CLEAR(ORHEADER);
  ORH.ORDERID = 1;
  ORH.OrderNumber = "SO-1001";
  ORH.CUSTOMERID = demoCustomer;
  billTo(ORH);
  ORH.SHIPTOSAME = 1;
  ORH.Status = 1;
  ORH.OrderDate = daysAgo(6);
  ORH.ORDERREQUIREDDATE = daysAgo(-14);
  ORH.Description = "Copper tube and condenser pads - Fairborn yard";
  ORH.Terms = "Net 30";
  // The totals follow the order's lines, which the invoice demo adds.
  return AddDemoRecord(ORHEADER, demo);
}

bool addQuote(DemoContext& demo) {
  CLEAR(ORQHEAD);
  ORQH.QUOTEID = 1;
  ORQH.QuoteNumber = "Q-501";
  ORQH.CUSTOMERID = demoCustomer;
  billTo(ORQH);
  ORQH.SHIPTOSAME = 1;
  ORQH.QuoteDate = daysAgo(20);
  ORQH.QuoteExpirationDate = daysAgo(-10);
  ORQH.Description = "Annual maintenance contract - two rooftop units";
  ORQH.Terms = "Net 30";
  ORQH.QUOTESUBTOTAL = money("2400.00");
  ORQH.AMOUNT = money("2400.00");
  return AddDemoRecord(ORQHEAD, demo);
}

struct DemoSaleLine {
  const char* item;
  const char* description;
  double quantity;
  double unitPrice;
  const char* amount;
};

const DemoSaleLine saleLines[] = {
    {"FILTER-2020", "Pleated filter 20x20x2", 6, 8.50, "51.00"},
    {"COIL-CLEAN", "Coil cleaner, 1 gal", 1, 24.95, "24.95"},
};

// A cash sale to customer 1 at register 1, taxed at the customer's 5.75%.
bool addRegisterSale(DemoContext& demo) {
  CLEAR(CSHEADER);
  CSH.RECORDID = demoSale;
  CSH.BATCHID = 1;
  CSH.SoldBy = "ADM";
  CSH.CUSTOMERID = demoCustomer;
  CSH.BILLTOLINE1 = "Abbott Mechanical Contractors";
  CSH.INVOICENO = std::to_string(demoSale);
  CSH.SUBTOTAL = money("75.95");
  CSH.TAXABLETOTAL = money("75.95");
  CSH.StateTax = money("4.37");
  CSH.TAX = money("4.37");
  CSH.TaxCode = "OH-MONT";
  CSH.TOTAL = money("80.32");
  CSH.Date = daysAgo(3);
  CSH.CASHTENDERED = money("100.00");
  CSH.CHANGE = money("19.68");
  if (!AddDemoRecord(CSHEADER, demo)) return false;
  ULONG id = 0;
  for (const DemoSaleLine& l : saleLines) {
    CLEAR(CSDETAIL);
    CSD.DETAILID = ++id;
    CSD.HEADERID = demoSale;
    CSD.ITEMID = l.item;
    CSD.DESCRIPTION = l.description;
    CSD.QUANTITY = l.quantity;
    CSD.UNIT = "Each";
    CSD.UNITPRICE = l.unitPrice;
    CSD.AMOUNT = money(l.amount);
    CSD.TAXABLE = 1;
    if (!AddDemoRecord(CSDETAIL, demo)) return false;
  }
  return true;
}

bool makeSales(DemoContext& demo) {
  File* files[] = {&ORHEADER, &ORQHEAD, &CSHEADER, &CSDETAIL};
  for (File* f : files)
    if (!RefreshDemoFile(*f, demo)) return false;
  if (!OpenDemoFile(ARCUST, demo)) return false;
  bool made = readCustomer(demo) && addOrder(demo) && addQuote(demo) && addRegisterSale(demo);
  CLOSE(ARCUST);
  for (File* f : files) CLOSE(*f);
  if (made) demo.out << "  customer 1: an order, a quote and a register sale\n";
  return made;
}

const DemoStep salesStep{238, "customer sales orders, quotes and register sales", makeSales};

}  // namespace DemoCustomerSalesInternal

}  // namespace kv
