// ListingFormatForm: the one design of the order desk's listing format
// forms, on the frame of every format form. The sales order and price
// quote forms are twins that differ only in their documents (the file, its
// ID and number keys and its pick list); the backorder form has the same
// frame with items in place of the numbers, dates and states.
//
// What a form holds is told by its layout: a control the layout lacks is
// simply not there, so the three forms share every rule below.
#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/FixedString.h"
#include "platform/runtime/Types.h"
#include "reports/formats/FormatFormWindow.h"

namespace kv {

// The documents a listing lists, as its form looks them up.
struct ListedDocuments {
  // "BrowseOrder", "BrowseQuote": the pick list, request 4.
  std::string_view pickList;
  // Whether a document of that ID or number is on file.
  bool (*idOnFile)(ULONG id);
  bool (*numberOnFile)(std::string_view number);
  // Before the pick list opens: its starting point. After a completed
  // pick: the picked document's ID or number.
  void (*startAtId)(ULONG id);
  void (*startAtNumber)(std::string_view number);
  ULONG (*pickedId)();
  std::string (*pickedNumber)();
};

struct ListingFormDesign {
  std::string_view procedure;  // "UpdateOrderListLimits"
  std::string_view kind;       // ARL:REPORT
  std::string_view insertTitle;
  std::string_view changeTitle;
  std::string_view helpTopic;
  std::string_view report;     // "PrintOrderList"
  // The first state ticked on a new format (open orders, current quotes);
  // false for a form without states.
  bool firstStateByDefault = false;
  // A delete shows the format's title after the window's own, as a change
  // does.
  bool deleteNamesFormat = false;
  // The documents of the ID and number ranges.
  const ListedDocuments& documents;
};

class ListingFormatForm : public FormatFormWindow {
public:
  ListingFormatForm(const ListingFormDesign& design, Window& window, NextTabStopClass& navigation,
                    std::vector<unsigned char>& savedFormat);

protected:
  std::string InsertTitle() const override { return std::string(design_.insertTitle); }
  std::string ChangeTitle() const override { return std::string(design_.changeTitle); }
  std::string HelpTopic() const override { return std::string(design_.helpTopic); }
  int Ask() override;
  void PrimeKindDefaults() override;
  bool RunReport() override;
  bool FromJobFillsTo() const override { return true; }
  std::vector<FILEMANAGER*> OwnFiles() const override;
  void FormOpened() override;
  void DefaultsLoaded() override;
  int OwnAccepted(int control) override;
  int OwnSelected(int control) override;

private:
  void enableGroups();
  bool takeIdRange(int control);
  bool takeNumberRange(int control);
  bool takeItemRange(int control);
  // A typed ID or number not on file opens the pick list; false when the
  // user picked none (the cursor goes back to the entry).
  bool checkTypedId(DECIMAL<15, 2>& id);
  bool checkTypedNumber(STRING<50>& number);
  bool checkTypedItem(STRING<10>& item);
  bool pickId(DECIMAL<15, 2>& id);
  bool pickNumber(STRING<50>& number);
  bool pickItem(STRING<10>& item);

  const ListingFormDesign& design_;
};

// The sales orders and the price quotes as their listings' forms look them
// up.
extern const ListedDocuments SalesOrders;
extern const ListedDocuments PriceQuotes;

// Runs a listing format form of that design on its window; GLOBALRESPONSE
// holds the answer.
void RunListingFormatForm(const ListingFormDesign& design, std::string_view module, std::string_view label,
                          std::vector<unsigned char>& savedFormat);

}  // namespace kv
