// The company heading every invoice layout prints: the company's own from
// its set-up, or the alternate heading a customer's qualifier names.
#pragma once

#include <string>

#include "invoices/printing/PrintRoad.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/SYSTEMS.h"

namespace kv {

// "City, ST  ZIP"; without a city "ST  ZIP" with leading blanks off.
std::string HeadingCityLine(std::string_view city, std::string_view state, std::string_view zip);

// The phone and fax line by the heading flags (1 shows the phone, 2 the fax).
std::string PhoneFaxLine(BYTE flags, std::string_view phone, std::string_view fax);

CompanyHeading HeadingOfCompany(const SYSTEMSRecord& company);

// An alternate heading keeps the company's phone and fax texts of `previous`.
CompanyHeading HeadingOfAlternate(const ARLIMITSRecord& alternate, const SYSTEMSRecord& company,
                                  const CompanyHeading& previous);

}  // namespace kv
