// The card client of the second processor replaced by our stand-in
// (CardClientStandIn.h), in a folder that the product's set-up file names.
// The demo company runs in a folder of its own, with no card payments.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/CSAUTHB.h"
#include "platform/dictionary/CSDETB.h"
#include "platform/dictionary/CSHEADB.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "tests/cards/CardCompanyFixture.h"
#include "tests/support/CardClientStandIn.h"

namespace kv::testing {

class CardClientTest : public CardCompanyTest {
protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(CardCompanyTest::SetUp());
    clientFolder = folder / "client";
    std::filesystem::create_directories(clientFolder);
    ASSERT_TRUE(PUTINI("Blenmar Korvane", "ChargeItPro Folder", clientFolder.string(),
                       CLIP(INIPATH.view()) + "\\Korvane.ini"));
    writeClient();
    // The demo company's own card payments are left out of these tests.
    OPEN(CSAUTHB);
    if (ERRORCODE() == ErrorCode::FileNotFound) CREATE(CSAUTHB);
    else EMPTY(CSAUTHB);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(CSAUTHB);
  }

  // What the client does at its next runs: the exit code, the result lines
  // after NOTE1, and NOTE1 itself ("echo" the "-af:" value, "" none).
  void plan(int exitCode, const std::vector<std::string>& lines, const std::string& note1 = "echo") {
    testsupport::PlanCardClient(clientFolder, exitCode, lines, note1);
  }

  static std::vector<std::string> approved(const std::string& amount, const std::string& word = "CreditSale") {
    return {"RESULTSTATUS: TRUE", "TRANSACTIONTYPE: " + word, "AMOUNTTOTAL: " + amount,
            "MASKEDACCOUNT: XXXXXXXXXXXX1111", "ACCOUNTCARDTYPE: VISA", "ACCOUNTEXPIRYDATE: 1228",
            "APPROVALNUMBERRESULT: A123", "UNIQUETRANSID: U-ONE-77"};
  }

  // The argument vectors the client was run with, program name left out.
  std::vector<std::vector<std::string>> runs() const { return testsupport::CardClientRuns(clientFolder); }

  // Puts `body` in the place of a registered procedure for this test.
  void standIn(const std::string& name, std::function<void()> body) {
    std::function<void()> replaced = ProcedureRegistry::instance().replace(name, std::move(body));
    restore.emplace_back(name, replaced);
  }

  std::vector<CSAUTHBRecord> authorisations() {
    std::vector<CSAUTHBRecord> rows;
    each(CSAUTHB, [&] { rows.push_back(CSAB); });
    return rows;
  }

  std::vector<CSHEADBRecord> sales() {
    std::vector<CSHEADBRecord> rows;
    each(CSHEADB, [&] { rows.push_back(CSHB); });
    return rows;
  }

  static void each(File& file, const std::function<void()>& take) {
    OPEN(file);
    if (ERRORCODE() == ErrorCode::FileNotFound) return;
    SET(file);
    for (NEXT(file); ERRORCODE() == 0; NEXT(file)) take();
    CLOSE(file);
  }

  static void add(File& file) {
    OPEN(file);
    if (ERRORCODE() == ErrorCode::FileNotFound) {
      CREATE(file);
      OPEN(file);
    }
    ADD(file);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(file);
  }

  static void addAuthorisation(ULONG id, BYTE processor, const char* amount, ULONG header = 0, ULONG invoice = 0,
                               ULONG receipt = 0, const char* code = "Sale") {
    CLEAR(CSAUTHB);
    CSAB.RECORDID = id;
    CSAB.CREDITCARDSYSTEM = processor;
    CSAB.HEADERID = header;
    CSAB.INVOICEID = invoice;
    CSAB.RECEIPTID = receipt;
    CSAB.TRANTYPE = "Credit";
    CSAB.TRANCODE = code;
    CSAB.AMOUNT = *Decimal::parse(amount);
    CSAB.REFNO = "R" + std::to_string(id);
    CSAB.AUTHCODE = "A" + std::to_string(id);
    CSAB.ACQREFDATA = "U" + std::to_string(id);
    add(CSAUTHB);
  }

  static void addSale(ULONG id, ULONG registerNumber) {
    CLEAR(CSHEADB);
    CSHB.RECORDID = id;
    CSHB.BATCHID = registerNumber;
    add(CSHEADB);
  }

  static void addLine(ULONG id, ULONG sale, const char* item, const char* amount, const std::string& text = "") {
    CLEAR(CSDETB);
    CSDB.DETAILID = id;
    CSDB.HeaderID = sale;
    CSDB.ItemID = item;
    CSDB.AMOUNT = *Decimal::parse(amount);
    CSDB.TEXT = text;
    add(CSDETB);
  }

  // The lines of a sale, by detail ID.
  static std::vector<ULONG> linesOf(ULONG sale) {
    std::vector<ULONG> ids;
    each(CSDETB, [&] {
      if (CSDB.HeaderID == sale) ids.push_back(CSDB.DETAILID);
    });
    return ids;
  }

  std::filesystem::path clientFolder;

private:
  void writeClient() {
    testsupport::WriteCardClient(clientFolder);
    plan(255, approved("1.00"));
  }

  std::vector<std::pair<std::string, std::function<void()>>> restore;

public:
  ~CardClientTest() override {
    for (auto& [name, body] : restore) {
      if (body) ProcedureRegistry::instance().replace(name, body);
      else ProcedureRegistry::instance().remove(name);
    }
  }
};

}  // namespace kv::testing
