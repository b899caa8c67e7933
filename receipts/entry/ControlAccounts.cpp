/*
 * Recognises an account number as one of the company's control accounts and words the warning
 * shown before it is charged. ControlAccountOf walks a fixed table that pairs fields of the
 * company record with a category and a ledger name, and its result feeds ControlAccountQuestion.
 * Neither function reads a file or shows a window; the caller supplies the company record and asks
 * the question.
 */
#include "receipts/entry/ControlAccounts.h"

#include "platform/runtime/Strings.h"

namespace kv {

namespace ControlAccountsInternal {

struct ControlAccount {
  STRING<12> SYSTEMSRecord::*account;
  // Leading spaces that centre the category in the message; a longer name gets fewer.
  int blanks;
  const char* category;
  const char* ledger;
};

constexpr const char* payables = "Accounts Payable Ledger";
constexpr const char* receivables = "Accounts Receivable Ledger";
constexpr const char* jobCosts = "Job Cost Ledger";

// Order matters: when one account serves several categories, the first entry is reported. If labor
// and material costs share an account, the answer is labor.
const ControlAccount table[] = {
    {&SYSTEMSRecord::APControlAccount, 20, "Accounts Payable", payables},
    {&SYSTEMSRecord::SubcontractsPayableAccount, 19, "Subcontracts Payable", payables},
    {&SYSTEMSRecord::RetentionPayableAccount, 20, "Retention Payable", payables},
    {&SYSTEMSRecord::DefaultARAccount, 19, "Accounts Receivable", receivables},
    {&SYSTEMSRecord::RetentionControlAccount, 20, "Retention Receivable", receivables},
    {&SYSTEMSRecord::LaborWIPAccount, 17, "Labor Costs on Open Jobs", jobCosts},
    {&SYSTEMSRecord::MaterialWIPAccount, 16, "Material Costs on Open Jobs", jobCosts},
    {&SYSTEMSRecord::SubcontractWIPAccount, 15, "Subcontract Costs on Open Jobs", jobCosts},
    {&SYSTEMSRecord::EquipmentWIPAccount, 16, "Equipment Costs on Open Jobs", jobCosts},
    {&SYSTEMSRecord::GeneralWIPAccount, 16, "General Costs on Open Jobs", jobCosts},
    {&SYSTEMSRecord::BurdenWIPAccount, 17, "Burden Costs on Open Jobs", jobCosts},
    {&SYSTEMSRecord::JobIncomeWIPAccount, 18, "Job Income on Open Jobs", jobCosts},
};

}  // namespace ControlAccountsInternal

std::optional<ControlAccountUse> ControlAccountOf(const SYSTEMSRecord& company, std::string_view account) {
  using namespace ControlAccountsInternal;
  const std::string wanted = CLIP(account);
  // Without this test a blank account would match any control account the company has left blank.
  if (wanted.empty()) return std::nullopt;
  for (const ControlAccount& control : table) {
    if (CLIP((company.*control.account).view()) == wanted) {
      return ControlAccountUse{std::string(control.blanks, ' ') + control.category, control.ledger};
    }
  }
  return std::nullopt;
}

std::string ControlAccountQuestion(std::string_view productName, const ControlAccountUse& use) {
  std::string category = use.category;
  // Pads the line to a fixed width. The longest entry, 15 blanks and 30 letters, takes 45 places,
  // so nothing is cut off.
  category.resize(60, ' ');
  const std::string ledger = CLIP(use.ledger);
  return "You have entered an account number which is currently set up|as a Control Account for the " +
         CLIP(productName) + "| module & category shown below:||" + category +
         "||If you post directly to this account, by-passing the |" + ledger +
         ", you run the risk of losing |the balance between the General Ledger and the |" + ledger +
         "||Are you sure you wish to charge to this account?";
}

}  // namespace kv
