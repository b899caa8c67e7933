// What the import's small windows and the import run share, once in the
// library: the answer of the error list (ImportProceed), the answer of the
// new-job question (NewJobConfirmed), the customer name the equivalency
// form shows beside a number the import met (MOD:CUSTOMERNAME), and the
// error list the import window shows, and the in-memory copy of one
// source's equivalency rows that the equivalency form checks an added
// external number against.
#pragma once

#include <string>
#include <vector>

#include "invoices/import/ImportRun.h"
#include "platform/runtime/Types.h"

namespace kv {

extern BYTE ImportProceed;
extern BYTE NewJobConfirmed;
extern std::string ImportCustomerName;
std::vector<ImportError>& ImportErrorList();

struct EquivalencyEntry {
  std::string CQEXTERNAL;  // the first 30 characters of the external number
  std::string CQKORVANE;   // the first 5 characters of the customer number
};
std::vector<EquivalencyEntry>& ImportEquivalencyList();
// The list rebuilt from the source's rows, in key order; false (the list
// left empty) when the rows cannot be read.
bool LoadImportEquivalencyList(ULONG limitID);
// Whether the list holds the external number (compared on its first 30
// characters, trailing blanks ignored).
bool ImportEquivalencyListHas(const std::string& external);
void AddToImportEquivalencyList(const std::string& external, const std::string& customer);

}  // namespace kv
