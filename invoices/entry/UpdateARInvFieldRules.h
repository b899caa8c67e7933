// The rules of the trade invoice form's customer, job and header fields that
// need no window: how a typed customer text is read, how a typed job ID is
// completed and searched, and the texts of the questions and boxes that the
// customer and job handlers show.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Decimal.h"
#include "platform/runtime/Types.h"

namespace kv {

// A typed customer text is a number when each of its characters is a blank,
// a NUL or a digit ("  1042" is 1042; a text of blanks is 0).
bool IsCustomerNumberText(std::string_view typed);
ULONG CustomerNumberOfText(std::string_view typed);

// Whether a customer name starts with the typed text, in any letter case
// (the typed text clipped; a blank text starts every name).
bool NameStartsWith(std::string_view name, std::string_view typed);

// A job ID shorter than the company's job-number length is filled on the
// right with "0" up to that length; a blank ID or one of full length stays.
std::string PaddedJobID(std::string_view jobID, int jobIdLength);

// One job of the job search: its ID and name.
// The customer's city line: "City, ST 12345", or "ST 12345" without a city.
std::string CustomerCityLine(std::string_view city, std::string_view state, std::string_view zip);

// The question when the invoice's customer is not the job's: with the job's
// customer, or the other text when the job has none (jobCustomer 0).
std::string CustomerConflictText(ULONG invoiceCustomer, std::string_view jobID, ULONG jobCustomer);

// The text of the customer details box ("&More...").
struct CustomerDetails {
  std::string_view name, address, address2, city, state, zip, phone, fax;
};
std::string AdditionalCustomerInformation(const CustomerDetails& customer);

// A message box of the customer routine: its text and title.
struct CustomerWarning {
  std::string text;
  std::string caption;
};

// The tax-exemption permit's warning on `today`: expired (on or after the
// expiry date, when that warning is on) or expiring within 30 days (when
// the advance warning is on); none otherwise or without an expiry date.
std::optional<CustomerWarning> PermitWarning(bool warnExpired, bool warnAdvance, LONG expires, LONG today);

// The credit question: credit hold first; only a customer not on hold is
// compared with a credit limit that is not 0.
std::optional<CustomerWarning> CreditQuestion(bool creditHold, const Decimal& creditLimit, const Decimal& balance);

// The question when a job closed to new transactions or marked inactive is
// chosen.
std::string ClosedJobText(std::string_view jobID);
std::string InactiveJobText(std::string_view jobID);

}  // namespace kv
