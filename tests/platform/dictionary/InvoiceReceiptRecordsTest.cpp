// The invoice and receipt records keep the byte places of the shared
// database's layouts (the posting engine and the other libraries read them
// by place), and their reserved bytes survive a write and a read.
#include <gtest/gtest.h>

#include <string>

#include "platform/dictionary/ARBATCHR.h"
#include "platform/dictionary/ARDETAIL.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/ARINVREB.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/dictionary/ARRCPTB.h"
#include "tests/platform/dictionary/RecordPlaces.h"
#include "tests/platform/data/DataFixture.h"

namespace kv::testing {
namespace {

// A field and the zero-based offset expected of it. place() compares names before it falls through
// to the total, so "" yields the record's length as long as no declared field has an empty name.
struct Place {
  const File* file;
  const char* field;  // "" for the record's length
  long expected;
};

// Names are matched letter for letter, so each is spelt as its own file declares it: TAX1 in
// ARINVB, Tax1 in ARINV. A gap between two rows fixes the bytes between them: in ARDETB, UNITPRICE
// at 200 and AMOUNT at 216 leave 16 bytes, what one DECIMAL of 31 digits takes, (31 + 1) / 2 = 16.
const Place places[] = {
    {&ARINVB, "", 1453},
    {&ARINVB, "BatchNo", 48},
    {&ARINVB, "CustName", 331},
    {&ARINVB, "TYPE", 528},
    {&ARINVB, "TAX1", 613},
    {&ARINVB, "DISCOUNTEXPIRES", 717},
    {&ARINVB, "AMOUNT", 957},
    {&ARINVB, "ORHID", 1286},
    {&ARINVB, "DepositRef", 1344},
    {&ARINVB, "MARKJOBINACTIVE", 1452},
    {&ARDETB, "", 1437},
    {&ARDETB, "UNITPRICE", 200},
    {&ARDETB, "AMOUNT", 216},
    {&ARDETB, "COSTOFGOODSSOLD", 301},
    {&ARDETB, "DATE", 386},
    {&ARDETB, "CURRENTPERCENT", 428},
    {&ARDETB, "TEXT", 437},
    {&ARDETAIL, "", 1437},
    {&ARDETAIL, "TEXT", 437},
    {&ARINV, "CustomerID", 67},
    {&ARINV, "ShipToZip", 229},
    {&ARINV, "ShipToCountry", 269},
    {&ARINV, "WorkOrder", 501},
    {&ARINV, "InvoiceDate", 573},
    {&ARINV, "PayStatusFlag", 577},
    {&ARINV, "AmountReconciled", 622},
    {&ARINV, "CheckNo", 690},
    {&ARINV, "Tax1", 713},
    {&ARINV, "GST", 777},
    {&ARINV, "Retention", 809},
    {&ARINV, "Amount", 1057},
    {&ARINV, "RetentionBillingsApplied", 1073},
    {&ARINV, "ReceivedThisReceiptOld", 1125},
    {&ARINV, "StatementPrinted", 1149},
    {&ARINV, "TaxOnFreight", 1418},
    {&ARINV, "Voided", 1483},
    {&ARINV, "ShipVia", 1552},
    {&ARINV, "Attachments", 1643},
    {&ARBATCHR, "", 86},
    {&ARBATCHR, "DATELASTPOSTING", 64},
    {&ARBATCHR, "REINSERT", 83},
    {&ARRCPTB, "", 252},
    {&ARRCPTB, "BATCHID", 151},
    {&ARRCPTB, "REFUNDAMOUNT", 161},
    {&ARRCPTB, "CREDITCARDFEE", 244},
    {&ARRCPT, "", 303},
    {&ARRCPT, "StatementPrinted", 151},
    {&ARRCPT, "VoidID", 174},
    {&ARRCPT, "REFUNDAMOUNT", 208},
    {&ARRCPT, "REFUNDRETENTION", 216},
    {&ARRCPT, "REFUNDDONE", 228},
    {&ARRCPT, "CreditCardFee", 295},
    {&ARINVREB, "", 82},
    {&ARINVREC, "", 82},
    {&ARINVREC, "FiscalPeriod", 66},
    {&ARINVREC, "JobID", 72},
};

// A mismatch does not end the loop, so a single run lists each row that has moved.
TEST(InvoiceReceiptRecords, FieldsStandAtTheirBytePlaces) {
  for (const Place& p : places)
    EXPECT_EQ(place(*p.file, p.field), p.expected) << p.file->label() << " " << (*p.field ? p.field : "length");
}

using InvoiceReceiptRecordsStored = DataTest;

// Stores an invoice and one of its lines, clears both records, and reads each back by its own key,
// so that what is compared comes from the tables.
TEST_F(InvoiceReceiptRecordsStored, ReservedBytesAndExactAmountsComeBackAsWritten) {
  openNew(ARINVB, ARDETB);
  CLEAR(ARINVB);
  ARIB.InvoiceID = 1;
  ARIB.Reserved3.bytes = {1, 2, 3, 4};
  // 0xFF and 0x80 lie above the ASCII range, where a conversion through text or a signed character
  // would show as a changed byte.
  ARIB.Reserved20.bytes[19] = 0xFF;
  ARIB.Reserved83.bytes[0] = 0x80;
  ARIB.SHIPTOTYPE = "Customer Ship-To";  // the choice is stored in eight characters
  ARIB.DISCOUNTEXPIRES = 82184;
  ADD(ARINVB);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLEAR(ARDETB);
  ARDB.DETAILID = 1;
  ARDB.INVOICEID = 1;
  // Seventeen significant digits here and sixteen in the price below, more than the fifteen a
  // double is sure to keep, so a detour through floating point could not be relied on to return
  // these values.
  ARDB.QUANTITY = *Decimal::parse("-1234567890123.4567");
  ARDB.UNITPRICE = *Decimal::parse("1.123456789012345");
  ADD(ARDETB);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();

  // Both records are emptied before either read; a value left over from the ADDs would otherwise
  // hide a field that was never stored.
  CLEAR(ARINVB);
  CLEAR(ARDETB);
  ARIB.InvoiceID = 1;
  GET(ARINVB, ARIB.KEYINVOICEID);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  EXPECT_EQ(ARIB.Reserved3.bytes, (std::array<unsigned char, 4>{1, 2, 3, 4}));
  EXPECT_EQ(ARIB.Reserved20.bytes[19], 0xFF);
  EXPECT_EQ(ARIB.Reserved83.bytes[0], 0x80);
  // "Customer Ship-To" was assigned above, and only its first eight characters fit the field, so
  // "Customer" is the whole stored value.
  EXPECT_EQ(ARIB.SHIPTOTYPE.view(), "Customer");
  EXPECT_EQ(ARIB.DISCOUNTEXPIRES, 82184);
  ARDB.DETAILID = 1;
  GET(ARDETB, ARDB.KEYDETAILID);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  // Compared as text, which fails on a lost digit or a changed number of decimals.
  EXPECT_EQ(Decimal(ARDB.QUANTITY).toString(), "-1234567890123.4567");
  EXPECT_EQ(Decimal(ARDB.UNITPRICE).toString(), "1.123456789012345");
}

}  // namespace
}  // namespace kv::testing
