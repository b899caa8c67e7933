// What an import run reads of the company's files, each record once a run:
// customers, jobs and their cost codes, accounts, items and their prices, inventory places, tax
// codes, the source's equivalency rows, the posted invoice numbers, the
// company record and the user's rights. A read that fails for another
// reason than a missing record is kept in `failure`; the run then stops.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/data/OpenedFor.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARTCODE.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Types.h"

namespace kv {

struct ImportLookups {
  ImportLookups();
  ImportLookups(const ImportLookups&) = delete;
  ImportLookups& operator=(const ImportLookups&) = delete;

  const ARCUSTRecord* customer(ULONG id);
  std::optional<ULONG> customerByExternalID(const std::string& externalID);
  void forgetCustomer(ULONG id);
  const JCHEADERRecord* job(const std::string& jobID);
  void forgetJob(const std::string& jobID);
  bool account(const std::string& account);
  const INMASTERRecord* item(const std::string& itemID);
  std::optional<Decimal> price(const std::string& itemID, ULONG level);
  // Whether the job has a cost line of the cost code, of any cost type.
  bool jobHasCostCode(const std::string& jobID, const std::string& costCode);
  bool location(const std::string& location);
  bool area(const std::string& location, const std::string& area);
  const ARTCODERecord* taxCode(const std::string& code);
  // The customer number an external number stands for in the source's
  // equivalency rows ("" when the row gives none).
  std::optional<std::string> equivalent(ULONG limitID, const std::string& external);
  void addEquivalent(ULONG limitID, const std::string& external, const std::string& customer);
  // Whether a posted invoice has the number, compared whole.
  bool posted(const std::string& invoiceNumber);

  SYSTEMSRecord company{};
  bool mayAddCustomers = false, mayAddJobs = false;
  std::string failure;

private:
  bool readFailed(const char* what);

  std::map<ULONG, std::optional<ARCUSTRecord>> customers_;
  std::map<std::string, std::optional<ULONG>> external_;
  std::map<std::string, std::optional<JCHEADERRecord>> jobs_;
  std::map<std::string, bool> accounts_, locations_, areas_;
  std::map<std::string, std::optional<INMASTERRecord>> items_;
  std::map<std::pair<std::string, ULONG>, std::optional<Decimal>> prices_;
  std::map<std::string, std::optional<ARTCODERecord>> taxCodes_;
  std::map<std::pair<std::string, std::string>, bool> costCodes_;
  std::map<ULONG, std::map<std::string, std::string>> equivalents_;
  std::optional<std::set<std::string>> posted_;
  OpenedFor files_;
};

}  // namespace kv
