/*
 * Gathers what a new job takes over from a sales order or a quote: budget entries by cost code,
 * notes, customer, name and contract amount. The results are left in per-thread variables, which
 * each fill first clears. A fill copies the document's lines, then the bundle heads, then the
 * lines inside each bundle into local lists. Only when every scan has succeeded are the lines
 * priced and merged into the budget and the contract amount worked out. Apart from this,
 * JobIDAfter works out the id that follows a given one and uses none of that state.
 */
#include "orders/entry/JobHandOver.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "frame/CompanySetUp.h"
#include "orders/entry/OrderLineChecks.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "frame/FileErrorWarning.h"
#include "platform/data/OpenedFor.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/dictionary/ORASHD.h"
#include "platform/dictionary/ORDETAIL.h"
#include "platform/dictionary/ORQASHD.h"
#include "platform/dictionary/ORQDET.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Strings.h"
#include "receivables/OrderJobAmounts.h"

namespace kv {

// Each thread has its own set of these, so the values must be read on the thread that filled them,
// and before the next fill or clear there.
thread_local std::vector<JobBudgetEntry> JobBudgetList;
thread_local std::vector<std::string> JobNotesList;
thread_local LONG NewJobCustomerID = 0;
thread_local std::string NewJobName;
thread_local Decimal NewJobContract;

namespace JobHandOverInternal {

// The unit cost a job budget takes for an item: 0 when it is not known.
Decimal itemUnitCost(std::string_view itemID, std::string_view costingMethod) {
  // Opens and closes INMASTER itself and overwrites its buffer, so a caller must not count on the
  // INMASTER record it had before. A blank item, a file that does not open and an item not found
  // all give 0.
  const std::string item = CLIP(itemID);
  if (item.empty() || ACCESS::INMASTER.Open() != Level::Benign) return Decimal();
  CLEAR(INMASTER);
  INM.ItemID = item;
  const bool found = ACCESS::INMASTER.TryFetch(INMASTERRecord::KEYITEMID) == Level::Benign;
  // Copied out while the file is still open, before Close. Costing method S then uses this
  // standard cost; any other method takes the unit cost from OurItemCost, or 0 when that finds no
  // layer.
  const Decimal standard = found ? Decimal(INM.StandardCost) : Decimal();
  ACCESS::INMASTER.Close();
  if (!found) return Decimal();
  if (costingMethod == "S") return standard;
  const std::optional<ItemLayerCost> layer = OurItemCost(item, costingMethod);
  return layer ? layer->unitCost : Decimal();
}

// A start at or past the end gives an empty string, where substr alone would throw for a start
// past the end. Short cost codes depend on this.
std::string part(std::string_view text, std::size_t from, std::size_t count) {
  return from < text.size() ? std::string(text.substr(from, count)) : std::string();
}

// A line of an order or quote as the budget takes it.
struct BudgetLine {
  // The cost code, type and category still in one string, as the record holds them;
  // AddJobBudgetLine splits them. The members own their text because the next record of the scan
  // overwrites the buffer.
  std::string costCode;
  std::string itemID;
  Decimal quantity;
  Decimal amount;
};

void startHandOver(ULONG customerID, std::string_view description) {
  ClearJobHandOver();
  NewJobCustomerID = static_cast<LONG>(customerID);
  // Cut to 60 characters first and clipped afterwards, so blanks left at the end by the cut go
  // too.
  NewJobName = CLIP(description.substr(0, std::min<std::size_t>(60, description.size())));
}

void addLines(const std::vector<BudgetLine>& lines) {
  // Read once for all lines, since each call opens and reads the set-up file.
  const std::string method = CompanyCostingMethod();
  for (const BudgetLine& line : lines) AddJobBudgetLine(line.costCode, line.itemID, line.quantity, line.amount, method);
}

}  // namespace JobHandOverInternal

bool FillJobHandOverFromOrder(ULONG orderID, ULONG customerID, std::string_view description) {
  using namespace JobHandOverInternal;
  startHandOver(customerID, description);
  OpenedFor files({&ACCESS::ORDETAIL, &ACCESS::ORASHD});
  if (!files.opened()) return false;
  std::vector<BudgetLine> lines;
  // The bundle ids are collected first and their lines read afterwards, so that no scan runs
  // inside another.
  std::vector<ULONG> bundles;
  // The amounts that make up the contract. A bundle counts by its head only: a line of 100 and a
  // bundle of 250 holding lines of 90 and 60 put 100 and 250 here, while the budget gets the lines
  // of 100, 90 and 60.
  std::vector<Decimal> sold;
  CLEAR(ORDETAIL);
  ORD.ORDERID = orderID;
  bool failed = ScanMatching(ORDETAILRecord::KEYORDERID, 1, [&] {
                  // A text line becomes a note for the job and goes into neither the budget nor
                  // the contract.
                  if (ORD.TEXTFLAG == 1) {
                    JobNotesList.push_back(CLIP(ORD.TEXT.view()));
                    return;
                  }
                  lines.push_back({std::string(ORD.CostCode.view()), CLIP(ORD.ITEMID.view()),
                                   Decimal::fromDouble(ORD.QUANTITY, 4), Decimal(ORD.AMOUNT)});
                  sold.push_back(Decimal(ORD.AMOUNT));
                }).failed();
  CLEAR(ORASHD);
  ORA.ORDERID = orderID;
  // Once a scan has failed, the later ones are not run, as the test stops at failed.
  failed = failed || ScanMatching(ORASHDRecord::KEYORDERID, 1, [&] {
                       bundles.push_back(ORA.ASSEMBLYID);
                       sold.push_back(Decimal(ORA.AMOUNT));
                     }).failed();
  for (ULONG bundle : bundles) {
    CLEAR(ORDETAIL);
    ORD.ASSEMBLYID = bundle;
    failed = failed || ScanMatching(ORDETAILRecord::KEYASSEMBLYID, 1, [&] {
                         // Lines of a bundle use EXTQUANTITY, where the order's own lines above
                         // use QUANTITY. Their amounts are left out of sold because the bundle
                         // head has already been counted.
                         lines.push_back({std::string(ORD.CostCode.view()), CLIP(ORD.ITEMID.view()),
                                          Decimal::fromDouble(ORD.EXTQUANTITY, 4), Decimal(ORD.AMOUNT)});
                       }).failed();
  }
  // Nothing has been added to the budget yet, so the budget is empty and the contract 0 on this
  // way out. The customer, the name and any notes already read do remain.
  if (failed) {
    FileErrorWarningText(35, NAME(ORDETAIL));
    return false;
  }
  addLines(lines);
  NewJobContract = JobContractAmount(sold);
  return true;
}

// Runs as the order's fill does, over the quote files. The notes list stays empty for a quote.
bool FillJobHandOverFromQuote(ULONG quoteID, ULONG customerID, std::string_view description) {
  using namespace JobHandOverInternal;
  startHandOver(customerID, description);
  OpenedFor files({&ACCESS::ORQDET, &ACCESS::ORQASHD});
  if (!files.opened()) return false;
  std::vector<BudgetLine> lines;
  std::vector<ULONG> bundles;
  std::vector<Decimal> sold;
  CLEAR(ORQDET);
  ORQD.QUOTEID = quoteID;
  bool failed = ScanMatching(ORQDETRecord::KEYQUOTEID, 1, [&] {
                  lines.push_back({std::string(ORQD.CostCode.view()), CLIP(ORQD.ITEMID.view()),
                                   Decimal::fromDouble(ORQD.QUOTEQUANTITY, 4), Decimal(ORQD.QUOTEAMOUNT)});
                  // The amount of a text line is kept out of the contract, but the line still goes
                  // to the budget step, which drops it if it has no cost code.
                  if (ORQD.TEXTFLAG != 1) sold.push_back(Decimal(ORQD.QUOTEAMOUNT));
                }).failed();
  CLEAR(ORQASHD);
  ORQA.QUOTEID = quoteID;
  failed = failed || ScanMatching(ORQASHDRecord::KEYQUOTEID, 1, [&] {
                       bundles.push_back(ORQA.ASSEMBLYID);
                       sold.push_back(Decimal(ORQA.AMOUNT));
                     }).failed();
  for (ULONG bundle : bundles) {
    CLEAR(ORQDET);
    ORQD.ASSEMBLYID = bundle;
    failed = failed || ScanMatching(ORQDETRecord::KEYASSEMBLYID, 1, [&] {
                         lines.push_back({std::string(ORQD.CostCode.view()), CLIP(ORQD.ITEMID.view()),
                                          Decimal::fromDouble(ORQD.EXTQUANTITY, 4), Decimal(ORQD.QUOTEAMOUNT)});
                       }).failed();
  }
  if (failed) {
    FileErrorWarningText(35, NAME(ORQDET));
    return false;
  }
  addLines(lines);
  NewJobContract = JobContractAmount(sold);
  return true;
}

void ClearJobHandOver() {
  JobBudgetList.clear();
  JobNotesList.clear();
  NewJobCustomerID = 0;
  NewJobName.clear();
  NewJobContract = Decimal();
}

void AddJobBudgetLine(std::string_view lineCostCode, std::string_view itemID, const Decimal& quantity,
                      const Decimal& amount, std::string_view costingMethod) {
  using namespace JobHandOverInternal;
  // A line without a cost code has no place in the budget. Its amount can still be part of the
  // contract, which is worked out separately.
  if (CLIP(lineCostCode).empty()) return;
  // The company's code length decides where the string is split. With COSTCODELEN at 5,
  // "01100L200" gives code 01100, type L and category 200; a string that ends early gives an empty
  // type or category.
  const std::size_t length = COSTCODELEN;
  const std::string code = CLIP(part(lineCostCode, 0, length));
  const std::string type = part(lineCostCode, length, 1);
  const std::string category = CLIP(part(lineCostCode, length + 1, 3));
  const Decimal unitCost = itemUnitCost(itemID, costingMethod);
  const Decimal cost = JobBudgetLineCost(quantity, unitCost, amount);
  // Code, type and category together are the key, so the list holds one entry for each
  // combination. Later lines add their cost and sales amount; the unit cost stays that of the
  // first line.
  auto entry = std::find_if(JobBudgetList.begin(), JobBudgetList.end(), [&](const JobBudgetEntry& e) {
    return e.costCode == code && e.costType == type && e.category == category;
  });
  if (entry == JobBudgetList.end()) {
    JobBudgetList.push_back({code, type, category, cost, amount.rounded(2), unitCost.rounded(2)});
    return;
  }
  entry->cost = entry->cost + cost;
  // Each amount is rounded before it is added, as the first one was: two lines of 10.004 give
  // 20.00, not 20.01.
  entry->salesAmount = entry->salesAmount + amount.rounded(2);
}

// Gives an empty string when the file does not open or the set-up record is not read. itemUnitCost
// treats that as a method other than S.
std::string CompanyCostingMethod() {
  std::string method;
  if (ACCESS::SYSTEMS.Open() != Level::Benign) return method;
  if (ReadCompanySetUpRecord() == SetUpRecord::Read) method = CLIP(SYS.CostingMethod.view());
  ACCESS::SYSTEMS.Close();
  return method;
}

std::string JobIDAfter(std::string_view offered, std::size_t length, LONG increment) {
  const std::string id = CLIP(JobHandOverInternal::part(offered, 0, length));
  std::size_t k = 0;
  for (std::size_t i = 0; i < id.size(); ++i) {
    // Ends one past the last character that is not a digit, so only the digits at the end are
    // counted up: in "A12B07" k is 4 and the number is 07.
    if (!std::isdigit(static_cast<unsigned char>(id[i]))) k = i + 1;
  }
  // An id of digits only is counted as a plain number without leading zeros: "0099" and 1 give
  // "100". An empty id counts from 0.
  if (k == 0) {
    const long long whole = id.empty() ? 0 : std::stoll(id);
    return std::to_string(whole + increment);
  }
  // The number fills the room up to length, not just the digits that were there: with length 7,
  // "JOB7" and 1 give "JOB0008", and "JOB" gives "JOB0001".
  const std::size_t width = length > k ? length - k : 0;
  const std::string digits = id.substr(k);
  const long long next = (digits.empty() ? 0 : std::stoll(digits)) + increment;
  const std::string text = std::to_string(next);
  // An empty answer means no next id fits: "JOB9999" with length 7 would need five digits where
  // four have room. The same goes for an id with no room after its letters and for a number below
  // 0.
  if (width == 0 || text.size() > width || next < 0) return std::string();
  return id.substr(0, k) + std::string(width - text.size(), '0') + text;
}

}  // namespace kv
