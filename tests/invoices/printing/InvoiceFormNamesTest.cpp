// The names of the user-designed invoice and billing forms: how many, the
// field-tree texts, and names both procedures bind looking the same.
#include <gtest/gtest.h>

#include <map>

#include "invoices/printing/InvoiceFormNames.h"
#include "platform/expression/Bindings.h"

namespace kv::testing {
namespace {

TEST(InvoiceFormNames, TradeAndBillingFormsBindTheirNamesAndTrees) {
  InvoiceFormVariables variables;
  FormNameList trade = InvoiceFormNames(true, variables);
  FormNameList billing = InvoiceFormNames(false, variables);
  EXPECT_EQ(trade.size(), 228u);
  EXPECT_EQ(billing.size(), 166u);
  EXPECT_EQ(trade.fieldTree("PrintARInvQZ").size(), 8646u);
  EXPECT_EQ(billing.fieldTree("PrintARBillQZ").size(), 6418u);
}

TEST(InvoiceFormNames, ANameBoundByBothHasOneCaptionAndPicture) {
  InvoiceFormVariables variables;
  FormNameList trade = InvoiceFormNames(true, variables);
  FormNameList billing = InvoiceFormNames(false, variables);
  int shared = 0;
  for (const FormNameGroup& group : billing.files())
    for (const FormName& name : group.names)
      if (const FormName* other = trade.find(name.name)) {
        ++shared;
        EXPECT_EQ(other->caption, name.caption) << name.name;
        EXPECT_EQ(other->picture, name.picture) << name.name;
      }
  EXPECT_EQ(shared, 56 + 55 + 33);
}

TEST(InvoiceFormNames, CaptionsAndPicturesOfTheirOwn) {
  InvoiceFormVariables variables;
  FormNameList trade = InvoiceFormNames(true, variables);
  const std::map<std::string, std::pair<std::string, std::string>> expected = {
      {"ARIP:Type", {"0-Trade Invoice\r\n1-T&M Billing\r\n2-Progress Billing", "@n1"}},
      {"ARIP:Memo", {"Memo", "@s255"}},
      {"ARDP:Text", {"Text", "@s255"}},
      {"ARIP:FPPosted", {"FPP osted", "@s3"}},
      {"ARIP:JobIDAndName", {"Job IDA nd Name", "@s60"}},
      {"ARIP:ShipToAddress2", {"Ship To Address", "@s30"}},
      {"ARIP:DiscountExpires", {"Discount Expires", "@d1"}},
      {"ARC:UD10", {"User Defined Field 10", "@s40"}},
      {"ARIP:InvoiceID", {"Invoice ID", "@n_7"}},
      {"ARIP:PendingRetention", {"Pending Retention", "@n-21.2"}},
      {"ARIP:PriorBillingsPercent", {"Prior Billings Percent", "@n-7.2"}},
      {"PrintPastDueStamp", {"Print Past Due Stamp or Paid Stamp", "@n1"}},
  };
  for (const auto& [name, captionAndPicture] : expected) {
    const FormName* found = trade.find(name);
    ASSERT_NE(found, nullptr) << name;
    EXPECT_EQ(found->caption, captionAndPicture.first) << name;
    EXPECT_EQ(found->picture, captionAndPicture.second) << name;
  }
}

TEST(InvoiceFormNames, NamesLeftUnboundStayUnbound) {
  InvoiceFormVariables variables;
  FormNameList trade = InvoiceFormNames(true, variables);
  FormNameList billing = InvoiceFormNames(false, variables);
  for (const char* name : {"JCH:UD11", "JCH:UD15", "ARC:UD11", "ARIP:ADDRESSLINE5", "ARIP:SHIPTO6", "JCH:Classification"}) {
    EXPECT_EQ(trade.find(name), nullptr) << name;
    EXPECT_EQ(billing.find(name), nullptr) << name;
  }
  EXPECT_EQ(billing.find("ARDP:Quantity"), nullptr);
  EXPECT_EQ(trade.find("JCH:ContractNo"), nullptr);
  EXPECT_NE(billing.find("JCH:ContractNo"), nullptr);
}

}  // namespace
}  // namespace kv::testing
