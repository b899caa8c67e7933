// The small rules of the invoice receipt form: what a typed customer entry
// stands for, the sort key of an invoice number and the form's title.
#include <gtest/gtest.h>

#include "platform/ui/Requests.h"
#include "receipts/entry/UpdateARRecpt.h"

namespace kv {
namespace {

TEST(ReceiptFormRules, ACustomerEntryOfDigitsAndBlanksIsANumber) {
  EXPECT_TRUE(CustomerEntryIsNumber("00123"));
  EXPECT_TRUE(CustomerEntryIsNumber(" 12       "));
  EXPECT_TRUE(CustomerEntryIsNumber(std::string_view("37\0\0", 4)));
  EXPECT_FALSE(CustomerEntryIsNumber("12a"));
  EXPECT_FALSE(CustomerEntryIsNumber("Mesa"));
}

TEST(ReceiptFormRules, InvoiceNumbersSortByTenCharactersWithZerosInFront) {
  EXPECT_EQ(InvoiceSortKey("123"), "0000000123");
  EXPECT_EQ(InvoiceSortKey("MV-4101"), "000MV-4101");
  EXPECT_EQ(InvoiceSortKey("ABCDEFGHIJKL"), "ABCDEFGHIJ");
  EXPECT_LT(InvoiceSortKey("99"), InvoiceSortKey("100"));
}

TEST(ReceiptFormRules, TheTitleNamesTheRequestAndTheBatch) {
  EXPECT_EQ(ReceiptFormTitle(InsertRecord, 41, "Mesa Verde - full     "), "Adding a Receipt in Batch (41) Mesa Verde - full");
  EXPECT_EQ(ReceiptFormTitle(ChangeRecord, 7, "Weekly"), "Changing a Receipt in Batch (7) Weekly");
  EXPECT_EQ(ReceiptFormTitle(ViewRecord, 7, "Weekly"), "View Record in Batch (7) Weekly");
}

}  // namespace
}  // namespace kv
