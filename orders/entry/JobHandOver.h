// What the order and quote lists hand to the window that makes a job
// (CreateJob): the budget lines summed by cost code, cost type and
// category, the notes made from the order's text lines, the customer, the
// job's proposed name and its contract: what every priced line and bundle
// of the document sells for, with a cost code or without. Each thread has its own, filled just before the
// window opens; they stay filled after it until the next fill.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Decimal.h"
#include "platform/runtime/Types.h"

namespace kv {

struct JobBudgetEntry {
  std::string costCode;  // the job cost code, its first COSTCODELEN characters
  std::string costType;  // one letter: L M S E G B
  std::string category;  // three characters
  Decimal cost;
  Decimal salesAmount;
  Decimal unitCost;      // what the first line of the key was costed at
};

extern thread_local std::vector<JobBudgetEntry> JobBudgetList;
extern thread_local std::vector<std::string> JobNotesList;
extern thread_local LONG NewJobCustomerID;
extern thread_local std::string NewJobName;
extern thread_local Decimal NewJobContract;

// Empties the hand-over before a list fills it.
void ClearJobHandOver();

// An order or quote line with a cost code adds to the budget line of its
// key: a new key is costed at the item's unit cost (the item's own cost
// under costing method "S", else its purchase layer by the method: 0 when
// the item is not on file or has no layer with stock left), and every
// later line of the key is costed at its own item's cost found the same
// way. A blank cost code adds nothing.
void AddJobBudgetLine(std::string_view lineCostCode, std::string_view itemID, const Decimal& quantity,
                      const Decimal& amount, std::string_view costingMethod);

// The hand-over filled from a sales order: its text lines become notes,
// its plain lines and its bundles' components (each with the quantity it
// orders of the component) add to the budget, its plain lines and its
// bundles to the contract; the customer and the first 60 characters of the
// description. False when the lines could not be
// read (told).
bool FillJobHandOverFromOrder(ULONG orderID, ULONG customerID, std::string_view description);

// The same from a price quote, whose text lines hand no notes.
bool FillJobHandOverFromQuote(ULONG quoteID, ULONG customerID, std::string_view description);

// The company's costing method ("S", "F" or other), read from SYSTEMS.
std::string CompanyCostingMethod();

// The job ID the company offers after `offered`, `increment` on: the digits
// after the last non-digit of its first `length` characters counted on and
// zero-filled to their width (blank when they overflow it); an ID of digits
// alone counted on without leading zeros.
std::string JobIDAfter(std::string_view offered, std::size_t length, LONG increment);

}  // namespace kv
