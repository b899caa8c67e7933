// A demo company in a folder of its own for the saved report formats, the
// procedures run on it by script, and the records the tests put in place
// beforehand.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dictionary/ARLIMITS.h"
#include "platform/runtime/Types.h"
#include "tests/support/RecordedRun.h"

namespace kv {

class FormatsCompanyTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  using Run = testsupport::RecordedRun;
  Run run(const std::string& procedure, int request, const std::string& script);
  // "korvane dump LABEL" of the company, through the program; `where`
  // filters the records.
  std::string dump(const std::string& label, const std::string& where = "") const;

  // An aging and history format of the owner, with a customer list when
  // customers are given (its rows "CustomerID"); answers its ID.
  ULONG addAgingFormat(const std::string& title, const std::string& owner, BYTE locked,
                       const std::vector<ULONG>& customers = {});
  // A customer-list format (the phone list by number) of the owner, with
  // a list of customers when they are given; answers its ID.
  ULONG addCustomerListFormat(const std::string& title, const std::string& owner, BYTE locked,
                              const std::vector<ULONG>& customers = {});
  // Sets the fields of a stored format that the test names.
  void changeFormat(ULONG limitId, BYTE state, USHORT projectManager, BYTE savedByForms);
  void setAgingDays(BYTE d1, BYTE d2, BYTE d3, BYTE d4);

  // The stored format of that kind and title (the last of them), read whole;
  // the test fails when there is none.
  static ARLIMITSRecord formatTitled(const std::string& kind, const std::string& title);
  static ULONG formatId(const std::string& kind, const std::string& title) {
    return formatTitled(kind, title).LimitID;
  }
  // Makes `owner` the format's owner and locks it, as another user's open
  // form leaves it.
  static void lockFormat(ULONG id, const std::string& owner);
  // The format's record as "korvane dump ARLIMITS" prints it.
  std::string formatRecord(ULONG id) const { return dump("ARLIMITS", "ARL:LimitID=" + std::to_string(id)); }
  // How many list rows (customers, jobs ...) the format holds.
  int listRowsOf(ULONG id) const { return lineCount(dump("LIMLIST", "LL:LimitID=" + std::to_string(id))) - 1; }

  // Today as the dump writes dates, "YYYY-MM-DD".
  static std::string todayText();
  static int lineCount(const std::string& text);
  void setStatementForm(const std::string& form);

  std::string folder;

private:
  void addCustomerRows(ULONG limitId, const std::vector<ULONG>& customers);
};

}  // namespace kv
