// The header of a sales order or of a price quote, as the fields the two
// forms share: the order form and the quote form are written once over
// these references and run on either header buffer of this thread.
#pragma once

#include <string>

#include "platform/runtime/DateTime.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/FixedString.h"
#include "platform/runtime/Types.h"

namespace kv {

struct OrderHeader {
  ULONG& id;
  STRING<20>& number;
  ULONG& customerID;
  STRING<50>& custName;
  STRING<50>& custAdd1;
  STRING<50>& custAdd2;
  STRING<20>& custCity;
  STRING<2>& custState;
  STRING<10>& custZip;
  STRING<20>& custPhone;
  STRING<20>& custFax;
  STRING<60>& custEmail;
  BYTE& shipToSame;
  STRING<50>& shipToName;
  STRING<50>& shipToAdd1;
  STRING<50>& shipToAdd2;
  STRING<20>& shipToCity;
  STRING<2>& shipToState;
  STRING<10>& shipToZip;
  BYTE& type;
  BYTE& status;
  DATE& date;
  DATE& requiredDate;
  STRING<200>& description;
  STRING<1>& fob;
  DECIMAL<15, 2>& subtotal;
  BYTE& taxable;
  REAL& taxPercent;
  STRING<10>& taxCode;
  DECIMAL<15, 2>& tax;
  DECIMAL<15, 2>& freight;
  DECIMAL<15, 2>& other;
  DECIMAL<15, 2>& amount;
  DATE& lastDate;  // the order's release date, the quote's expiry
  STRING<20>& terms;
};

// This thread's ORHEADER buffer.
OrderHeader SalesOrderHeader();
// This thread's ORQHEAD buffer.
OrderHeader QuoteHeader();

// The four display lines of a ship-to address: name, two address lines,
// then city, state and ZIP ("City, ST  ZIP"; the comma only after a city),
// blank lines closed up so that the filled ones come first.
struct ShipToLines {
  std::string line[4];
};
ShipToLines ShipToDisplayLines(const OrderHeader& h);

}  // namespace kv
