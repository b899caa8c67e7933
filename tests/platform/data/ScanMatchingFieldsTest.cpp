// A scan of listed fields inside a transaction reads each field of every
// kind as a whole read does: the same value for a stored value that fits,
// and a failed scan where the whole read finds the value does not fit.
// PutFields writes back what such a scan changed, and nothing else.
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/data/ScanMatchingFields.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARINV.h"
#include "platform/runtime/Strings.h"
#include "tests/platform/data/DataFixture.h"

namespace kv::testing {
namespace {

class ScanMatchingFieldsTest : public DataTest {
protected:
  void SetUp() override {
    DataTest::SetUp();
    openNew(ARINV);
    CLEAR(ARINV);
    ARI.InvoiceID = 1;
    ARI.CustomerID = Customer;
    ADD(ARINV);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  static constexpr ULONG Customer = 7;

  // The customer's invoice read whole, or the error of the read.
  static int readWhole(ARINVRecord& into) {
    CLEAR(ARINV);
    ARI.CustomerID = Customer;
    ScanResult scan = ScanMatching(ARI.KEYCUSTOMERID, 1, [&] { into = ARI; });
    return scan.failed() ? scan.error.code : 0;
  }

  // The customer's invoice read with `member` listed, or the error of the scan.
  static int readListed(const void* member, ARINVRecord& into) {
    CLEAR(ARINV);
    ARI.CustomerID = Customer;
    ScanResult scan = ScanMatchingFields(ARI.KEYCUSTOMERID, 1, {&ARI.InvoiceID, member}, [&] { into = ARI; });
    return scan.failed() ? scan.error.code : 0;
  }
};

TEST_F(ScanMatchingFieldsTest, EachKindOfFieldIsReadAsTheWholeReadReadsIt) {
  struct Case {
    const char* column;
    const char* stored;
    bool fits;
  };
  const Case cases[] = {
      {"Posted", "255", true},                      // BYTE
      {"Posted", "256", false},
      {"Posted", "-1", false},
      {"DueDays", "-32768", true},                  // SHORT
      {"DueDays", "32767", true},
      {"DueDays", "32768", false},
      {"DueDays", "-32769", false},
      {"FPPosted", "65535", true},                  // USHORT
      {"FPPosted", "65536", false},
      {"FPPosted", "-1", false},
      {"PostingNumber", "-2147483648", true},       // LONG
      {"PostingNumber", "2147483648", false},
      {"InvoiceDate", "2147483647", true},          // DATE
      {"InvoiceDate", "-2147483649", false},
      {"ShipToVendor", "4294967295", true},         // ULONG
      {"ShipToVendor", "4294967296", false},
      {"ShipToVendor", "-1", false},
      {"Amount", "999999999999999", true},          // DECIMAL(15,2)
      {"Amount", "-999999999999999", true},
      {"Amount", "1000000000000000", false},
      {"Amount", "-1000000000000000", false},
      {"Amount", "'1234'", true},                   // text a number: stored as the number
      {"Amount", "'12ab'", true},                   // text that is no number
      {"Amount", "2.75", true},                     // a real where a whole number belongs
      {"Amount", "NULL", true},
      {"Posted", "'7'", true},                      // text a number where a BYTE belongs
      {"DueDays", "3.9", true},                     // a real where a SHORT belongs
      {"ShipToVendor", "NULL", true},
      {"TaxRate1", "8.375", true},                  // REAL
      {"InvoiceNo", "'A-100'", true},               // STRING
      {"ARAccount", "'1200-00-0000-99'", true},     // text longer than its field: cut
      {"InvoiceNo", "'Caf\xC3\xA9 \xE2\x82\xAC" "5'", true},  // beyond plain characters: to the code page
      {"InvoiceNo", "NULL", true},
      {"InvoiceNo", "42", true},                    // a number where text belongs
      {"TaxRate1", "'0.5'", true},                  // text where a REAL belongs
      {"TaxRate1", "NULL", true},
  };
  const auto fields = ARINV.layout().fields();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.column) + " = " + c.stored);
    auto field = std::find_if(fields.begin(), fields.end(), [&](const FieldDecl& f) { return f.name == c.column; });
    ASSERT_NE(field, fields.end());
    if (!otherProgramStores(std::string("UPDATE ARINV SET ") + c.column + " = " + c.stored)) continue;
    LOGOUT(5, ARINV);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    ARINVRecord whole{}, listed{};
    int wholeError = readWhole(whole);
    int listedError = readListed(reinterpret_cast<const unsigned char*>(&ARI) + field->offset, listed);
    ROLLBACK();
    EXPECT_EQ(wholeError == 0, c.fits);
    EXPECT_EQ(listedError, wholeError);
    if (wholeError == 0 && listedError == 0) {
      EXPECT_EQ(std::memcmp(reinterpret_cast<const unsigned char*>(&whole) + field->offset,
                            reinterpret_cast<const unsigned char*>(&listed) + field->offset, field->storage),
                0);
    }
    otherProgram(std::string("UPDATE ARINV SET ") + c.column + " = " + (field->isText() ? "''" : "0"));
  }
}

// The invoice as stored, read whole.
ARINVRecord storedInvoice() {
  CLEAR(ARINV);
  ARI.InvoiceID = 1;
  GET(ARINV, ARI.KEYINVOICEID);
  return ARI;
}

// PutFields after a scan of some fields writes the listed fields changed and
// leaves every other field as stored, the ones the scan did not read (and
// the buffer holds cleared) too: whether the record is known to be stored as
// read, or another write on the connection since makes it read again.
TEST_F(ScanMatchingFieldsTest, PutFieldsWritesTheChangedListedFieldsAndKeepsEveryOther) {
  openNew(ARCUST);
  for (bool otherWriteBetween : {false, true}) {
    SCOPED_TRACE(otherWriteBetween ? "another write between" : "nothing written between");
    storedInvoice();
    ARI.Description = "Kept as stored";
    ARI.JobID = "J-1";
    ARI.Amount = Decimal(5);
    PUT(ARINV);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    LOGOUT(5, {&ARINV, &ARCUST});
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    const FieldsRead fields{&ARI.InvoiceID, &ARI.Amount, &ARI.JobID};
    CLEAR(ARINV);
    ARI.CustomerID = Customer;
    ScanResult scan = ScanMatchingFields(ARI.KEYCUSTOMERID, 1, fields, [&] {
      if (otherWriteBetween) {
        CLEAR(ARCUST);
        ARC.CustomerID = Customer;
        ADD(ARCUST);
      }
      ARI.Amount = Decimal(12);
      PutFields(ARINV, fields);
    });
    ASSERT_FALSE(scan.failed()) << scan.error.code;
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    COMMIT();
    const ARINVRecord stored = storedInvoice();
    EXPECT_EQ(Decimal(stored.Amount), Decimal(12));
    EXPECT_EQ(CLIP(stored.Description.view()), "Kept as stored");
    EXPECT_EQ(CLIP(stored.JobID.view()), "J-1");
    EXPECT_EQ(stored.CustomerID, Customer);
  }
}

// Outside a transaction another station could write between a check and
// the write: PutFields refuses, and nothing is written.
TEST_F(ScanMatchingFieldsTest, PutFieldsOutsideATransactionIsRefused) {
  storedInvoice();
  ARI.Amount = Decimal(40);
  PutFields(ARINV, {&ARI.Amount});
  EXPECT_EQ(ERRORCODE(), ErrorCode::RecordReadInPart);
  EXPECT_EQ(Decimal(storedInvoice().Amount), Decimal());
}

}  // namespace
}  // namespace kv::testing
