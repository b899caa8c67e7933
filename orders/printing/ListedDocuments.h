// The two file sets of the sales order and price quote listings
// (DocumentListingReport): the order files and the quote files, each read
// into what the listing prints.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "orders/printing/DocumentListingReport.h"

namespace kv {

// Nothing here has an instance: the members are static, and the struct serves as a set of names.
// ListedQuotes declares the same names with the same signatures, so code that takes either struct
// as a type compiles for both. A member that such code uses has to be kept in both.
struct ListedOrders {
  static constexpr const char* Procedure = "PrintOrderList";
  static constexpr int Number = 96;
  static constexpr const char* PdfName = "Sales Order Listing.pdf";
  static constexpr const char* HeaderName = "ORHeader";
  static constexpr const char* DetailTitle = "Detailed Sales Order Listing";
  static constexpr const char* SummaryTitle = "Summary Sales Order Listing";
  static constexpr bool HasShipments = true;
  // The position differs between the two sets, 5 here and 6 for quotes, so shared code has to read
  // it from the struct.
  static constexpr std::size_t SummaryAmountColumn = 5;
  // These three are only declared here and need one definition each in a source file. Initialisers
  // of static objects in other source files must not rely on them, since the order between files
  // is not fixed.
  static const DocumentListingWords Words;
  static const std::array<std::string, 4> HeaderCaptions;
  static const std::vector<const char*> SummaryCaptions;

  static File& HeaderFile();
  static RELATIONMANAGER& HeaderRelation();
  static std::vector<RELATIONMANAGER*> OtherRelations();
  static const Key& CustomerIdKey();
  static const Key& CustomerNameKey();
  static ListedHeader Take();
  // Today's date comes in as an argument, so a run can judge its documents against one date.
  static bool StateListed(const ARLIMITSRecord& format, const ListedHeader& order, LONG today);
  static std::vector<std::string> SummaryColumns();
  static std::vector<std::string> SummaryLine(const ListedHeader& order, const std::string& billTo);
  static std::vector<ListedLine> Lines(ULONG orderId);
  static std::vector<ListedBundle> Bundles(ULONG orderId);
  // Takes the ID of a detail line, unlike Lines and Bundles, which take the order's ID. Both are
  // ULONG, so the compiler does not catch a mix-up.
  static std::vector<ListedShipment> Shipments(ULONG detailId);
};

struct ListedQuotes {
  static constexpr const char* Procedure = "PrintQuoteList";
  static constexpr int Number = 97;
  static constexpr const char* PdfName = "Price Quote Listing.pdf";
  static constexpr const char* HeaderName = "ORQHead";
  static constexpr const char* DetailTitle = "Detailed Quote Listing";
  static constexpr const char* SummaryTitle = "Summary Quote Listing";
  static constexpr bool HasShipments = false;
  static constexpr std::size_t SummaryAmountColumn = 6;
  static const DocumentListingWords Words;
  static const std::array<std::string, 4> HeaderCaptions;
  static const std::vector<const char*> SummaryCaptions;

  static File& HeaderFile();
  static RELATIONMANAGER& HeaderRelation();
  static std::vector<RELATIONMANAGER*> OtherRelations();
  static const Key& CustomerIdKey();
  static const Key& CustomerNameKey();
  static ListedHeader Take();
  static bool StateListed(const ARLIMITSRecord& format, const ListedHeader& quote, LONG today);
  static std::vector<std::string> SummaryColumns();
  static std::vector<std::string> SummaryLine(const ListedHeader& quote, const std::string& billTo);
  static std::vector<ListedLine> Lines(ULONG quoteId);
  static std::vector<ListedBundle> Bundles(ULONG quoteId);
  // Quotes have no shipments. The empty result lets code shared with the orders call this without
  // testing HasShipments first.
  static std::vector<ListedShipment> Shipments(ULONG) { return {}; }
};

}  // namespace kv
