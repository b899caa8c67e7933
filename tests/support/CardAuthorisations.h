// Card authorisations for the tests: unposted rows put on file as the card
// form leaves them, and both files read back in this process.
//   addCardAuthorisations({{.invoice = 2, .reference = "R1", .amount = "10.00"}});
//   std::vector<CardAuthorisationRow> posted = readCardAuthorisations(CSAUTH);
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/CSAUTH.h"
#include "platform/dictionary/CSAUTHB.h"
#include "platform/runtime/Strings.h"
#include "tests/support/Money.h"

namespace kv::testsupport {

// A card authorisation: the document it pays and what the processor said.
struct CardAuthorisationRow {
  ULONG invoice = 0;  // the invoice it pays (unposted or posted, as its file holds)
  ULONG receipt = 0;  // the receipt it pays
  std::string reference = "";
  std::string amount = "0";
  std::string card = "****1111";
  std::string acquirerData = "";

  bool operator==(const CardAuthorisationRow&) const = default;
};

inline void PrintTo(const CardAuthorisationRow& row, std::ostream* out) {
  *out << "{invoice " << row.invoice << ", receipt " << row.receipt << ", " << row.reference << ", " << row.amount
       << ", " << row.card << ", " << row.acquirerData << "}";
}

// Opens the file of the data folder, made when the company has none yet.
inline void openCardFile(File& file) {
  OPEN(file);
  if (ERRORCODE() == ErrorCode::FileNotFound) {
    CREATE(file);
    OPEN(file);
  }
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
}

// Adds the rows to CSAUTHB in one transaction, numbered from the highest
// on file, as credit-card sales swiped by JD.
inline void addCardAuthorisations(const std::vector<CardAuthorisationRow>& rows) {
  openCardFile(CSAUTHB);
  LOGOUT(5, CSAUTHB);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  for (const CardAuthorisationRow& row : rows) {
    CLEAR(CSAUTHB);
    ASSERT_TRUE(ReserveAutoNumber(CSAUTHB)) << ERROR();
    CSAB.INVOICEID = row.invoice;
    CSAB.RECEIPTID = row.receipt;
    CSAB.TRANTYPE = "Credit";
    CSAB.TRANCODE = "Sale";
    CSAB.CARDTYPE = "VISA";
    CSAB.CARDNO = row.card;
    CSAB.AMOUNT = money(row.amount.c_str());
    CSAB.REFNO = row.reference;
    CSAB.AUTHCODE = "A" + row.reference;
    CSAB.ACQREFDATA = row.acquirerData;
    CSAB.CASHIER = "JD";
    CSAB.ACCOUNTENTRYMETHOD = "Swiped";
    ADD(CSAUTHB);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  COMMIT();
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLOSE(CSAUTHB);
}

// The rows of CSAUTHB or CSAUTH in record order; none when the file is not
// there.
inline std::vector<CardAuthorisationRow> readCardAuthorisations(File& file) {
  std::vector<CardAuthorisationRow> rows;
  OPEN(file);
  if (ERRORCODE() == ErrorCode::FileNotFound) return rows;
  EXPECT_EQ(ERRORCODE(), 0) << ERROR();
  bool posted = &file == &CSAUTH;
  ScanResult scan = ScanFile(file, [&] {
    if (posted) {
      rows.push_back({CSA.INVOICEID, CSA.RECEIPTID, CLIP(CSA.REFNO.view()), Decimal(CSA.AMOUNT).toString(2),
                      CLIP(CSA.CARDNO.view()), CLIP(CSA.ACQREFDATA.view())});
    } else {
      rows.push_back({CSAB.INVOICEID, CSAB.RECEIPTID, CLIP(CSAB.REFNO.view()), Decimal(CSAB.AMOUNT).toString(2),
                      CLIP(CSAB.CARDNO.view()), CLIP(CSAB.ACQREFDATA.view())});
    }
  });
  EXPECT_FALSE(scan.failed()) << ERROR();
  CLOSE(file);
  return rows;
}

}  // namespace kv::testsupport
