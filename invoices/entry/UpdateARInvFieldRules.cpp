// The rules of the trade invoice form's customer, job and header fields that
// need no window (UpdateARInvFieldRules.h).
#include "invoices/entry/UpdateARInvFieldRules.h"

#include <algorithm>

#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace UpdateARInvFieldRulesInternal {

// The days before expiry from which the advance permit warning is given.
constexpr LONG PermitWarningDays = 30;

// Plain digits without grouping, so customer 1042 reads "1042" in the conflict question, while
// credit amounts go through a picture.
std::string clippedNumber(ULONG number) { return std::to_string(number); }

// A date as the customer warnings show it: month/day/two-digit year, without
// the blanks of the picture.
std::string warningDate(LONG date) { return CLIP(LEFT(FORMAT(static_cast<long>(date), "@d01"))); }

// An amount as the credit question shows it: dollars, thousands separated.
std::string warningAmount(const Decimal& amount) { return CLIP(LEFT(FORMAT(amount, "@n$19.2"))); }

}  // namespace UpdateARInvFieldRulesInternal

bool IsCustomerNumberText(std::string_view typed) {
  // An empty text passes as well, since all_of holds for no characters; it then reads as customer
  // 0. A sign, point or letter makes the text a name instead.
  return std::all_of(typed.begin(), typed.end(), [](char c) { return c == ' ' || c == '\0' || IsDigit(c); });
}

ULONG CustomerNumberOfText(std::string_view typed) {
  ULONG number = 0;
  for (char c : typed) {
    // Characters other than digits are skipped and do not end the number: "10 42" runs through 1,
    // 10 and 104 to 1042.
    if (IsDigit(c)) number = number * 10 + static_cast<ULONG>(c - '0');
  }
  return number;
}

bool NameStartsWith(std::string_view name, std::string_view typed) {
  std::string start = UPPER(CLIP(typed));
  // A name shorter than the typed text simply compares unequal: "smi" finds "Smith", but
  // "Smithson" does not.
  return UPPER(name).compare(0, start.size(), start) == 0;
}

std::string PaddedJobID(std::string_view jobID, int jobIdLength) {
  std::string id = CLIP(jobID);
  // Returned before the filling, because a blank ID would otherwise become a row of zeros and no
  // longer count as "no job".
  if (id.empty()) return id;
  // The signed comparison comes first so that the unsigned subtraction cannot wrap; a length of 0
  // or less adds nothing. With length 5, "12" becomes "12000".
  if (static_cast<int>(id.size()) < jobIdLength) id.append(static_cast<std::size_t>(jobIdLength) - id.size(), '0');
  return id;
}

std::string CustomerCityLine(std::string_view city, std::string_view state, std::string_view zip) {
  // The city is clipped so that the comma follows it directly; beside a city, the state keeps the
  // blanks it was passed with.
  std::string line = CLIP(city).empty() ? CLIP(state) : CLIP(city) + ", " + std::string(state);
  return line + " " + std::string(zip);
}

std::string CustomerConflictText(ULONG invoiceCustomer, std::string_view jobID, ULONG jobCustomer) {
  using namespace UpdateARInvFieldRulesInternal;
  std::string c = clippedNumber(invoiceCustomer);
  std::string j = CLIP(jobID);
  // Customer 0 stands for a job without a customer, so that number is kept out of the text.
  if (jobCustomer != 0) {
    return "Customer " + c + " is not currently |associated with job " + j + ".  Currently, |customer " +
           clippedNumber(jobCustomer) + " is connected to |this job.  Would you like to permanently |associate customer " +
           c + " with this job?";
  }
  return "Customer " + c + " is not currently |associated with job " + j +
         ".  Currently, |there is no customer is connected to this job.  |Would you like to permanently associate "
         "customer " +
         c + "|with this job?";
}

std::string AdditionalCustomerInformation(const CustomerDetails& customer) {
  std::string text = std::string(customer.name) + "|" + std::string(customer.address);
  // A blank second address line is left out whole, with its bar, so that no empty line splits the
  // address.
  if (!CLIP(customer.address2).empty()) text += "|" + std::string(customer.address2);
  text += "|" + CLIP(customer.city) + ", " + std::string(customer.state) + "  " + std::string(customer.zip);
  text += "||Phone: " + std::string(customer.phone) + "|Fax: " + std::string(customer.fax);
  return text;
}

std::optional<CustomerWarning> PermitWarning(bool warnExpired, bool warnAdvance, LONG expires, LONG today) {
  using namespace UpdateARInvFieldRulesInternal;
  // Without the test for 0, a permit with no expiry date would count as long expired.
  if (warnExpired && expires != 0 && today >= expires) {
    return CustomerWarning{"This customer's Non Tax Permit |expired on " + warningDate(expires) + ".",
                           "Permit Expired"};
  }
  // With expiry on day 1000, days 970 to 999 warn and day 969 does not. From day 1000 on this
  // branch stays silent, even when the expired warning is switched off.
  if (warnAdvance && today < expires && expires - today <= PermitWarningDays) {
    return CustomerWarning{"This customer's Non Tax Permit |will expire on " + warningDate(expires) + ".",
                           "Permit Expiring Soon"};
  }
  return std::nullopt;
}

std::optional<CustomerWarning> CreditQuestion(bool creditHold, const Decimal& creditLimit, const Decimal& balance) {
  using namespace UpdateARInvFieldRulesInternal;
  // A hold returns at once, so a customer on hold and over the limit gets one question, not two.
  if (creditHold) {
    return CustomerWarning{
        "This customer has been placed on credit hold.  Are |you sure you wish to enter an invoice at this time?",
        "Credit Hold Warning"};
  }
  // A balance equal to the limit passes: with a limit of 5,000.00 the question starts at 5,000.01.
  if (!creditLimit.isZero() && balance > creditLimit) {
    return CustomerWarning{"This customer has an outstanding balance of " + warningAmount(balance) +
                               "|which is above their credit limit of " + warningAmount(creditLimit) +
                               ".|Are you sure you wish to enter an invoice at this time?",
                           "Credit Limit Reached"};
  }
  return std::nullopt;
}

std::string ClosedJobText(std::string_view jobID) {
  // Clipped so that a padded job ID leaves no gap inside the sentence.
  return "Job " + CLIP(jobID) + " is closed to new transactions, please select a different Job ID.";
}

std::string InactiveJobText(std::string_view jobID) {
  // Worded as a yes or no question, unlike the closed job's text, which asks for another job.
  return "Job " + CLIP(jobID) + " has been marked 'Inactive', |are you sure you want to assign this invoice to this job?";
}

}  // namespace kv
