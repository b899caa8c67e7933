// The files of a sales order or of a price quote, as one set: the twins
// (the order form and the quote form, their line forms, their line order)
// are written once over this set and run on either.
//
// The set names the files and keys, and reaches the fields of this thread's
// record buffers that the shared routines read and write. A line is a plain
// line, a text line or a component of a bundle (owner 0, bundle set).
#pragma once

#include <string>
#include <string_view>

#include "platform/data/File.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Types.h"

namespace kv {

struct OrderFileSet {
  File& header;
  File& lines;
  File& bundles;
  const Key& linesOfOwner;      // owner, then sequence number
  const Key& linesOfBundle;     // bundle, then sequence number
  const Key& lineBySequence;    // unique over the file
  const Key& lineByID;
  const Key& bundlesOfOwner;
  const Key& bundleByID;
  std::string_view linesName;   // as write errors name them: "ORDetail"
  std::string_view bundlesName;

  // The line buffer.
  ULONG& (*lineID)();
  ULONG& (*lineOwner)();
  ULONG& (*lineBundle)();
  ULONG& (*lineSequence)();
  BYTE& (*lineTextFlag)();
  BYTE& (*lineTaxable)();
  Decimal (*lineAmount)();
  Decimal (*lineQuantity)();
  Decimal (*lineUnitPrice)();
  std::string (*lineDescription)();  // a text line's first 60 characters of text
  // The bundle buffer.
  ULONG& (*bundleID)();
  ULONG& (*bundleOwner)();
  ULONG& (*bundleFirstSequence)();
  ULONG& (*bundleLastSequence)();
  BYTE& (*bundleExpanded)();
  BYTE& (*bundleTaxable)();
  Decimal (*bundleAmount)();
  Decimal (*bundleQuantity)();
  Decimal (*bundleUnitPrice)();
  std::string (*bundleDescription)();
};

// ORHEADER, ORDETAIL, ORASHD.
const OrderFileSet& SalesOrderFiles();
// ORQHEAD, ORQDET, ORQASHD.
const OrderFileSet& QuoteFiles();

}  // namespace kv
