// A line filled from what it names beyond the item ID, on the demo company:
// an item's bar code typed for its ID, the quantity an item sells in, and
// the equipment a rental line rents. The demo's PAD-CLIP sells in fours and
// has the bar code 78412399041; its equipment EQ-101 rents at 285.00 a day,
// EQ-090 is retired.
#include "invoices/entry/ItemBarCode.h"
#include "tests/invoices/entry/InvoiceFormFixture.h"

namespace kv::testing {
namespace {

std::string addLineScript(const std::string& steps, bool saved) {
  std::string script = "fetch ARBATCH KEYBATCHID \"1\"\nfetch ARINVB KEYINVOICEID \"3\"\nselect ?SHEET1 1\n"
                       "press ?INSERT:ARDETB\nwindow \"Adding a Line Item\"\n" + steps;
  if (!saved) return script + "press ?CANCEL\nwindow \"Changing a Trade Invoice\"\npress ?CANCEL\nexpect closed 2\n";
  return script + "press ?OK\nwindow \"Adding a Line Item\"\npress ?CANCEL\nwindow \"Changing a Trade Invoice\"\n"
                  "press ?OK\nexpect closed 1\n";
}

TEST(ItemBarCode, OnlyAnEntryOfDigitsIsReadAsABarCode) {
  struct Case {
    const char* entry;
    const char* code;  // nullptr: not a bar code
  };
  const Case cases[] = {
      {"78412399041", "78412399041"}, {"  0041  ", "41"},     {"CU-L-075", nullptr}, {"12.5", nullptr},
      {"-41", nullptr},               {"", nullptr},          {"   ", nullptr},
      {"1234567890123456789012345678901", "1234567890123456789012345678901"},
      {"12345678901234567890123456789012", nullptr},
  };
  for (const Case& c : cases) {
    std::optional<Decimal> code = BarCodeOfEntry(c.entry);
    if (!c.code) {
      EXPECT_FALSE(code.has_value()) << '"' << c.entry << '"';
    } else {
      ASSERT_TRUE(code.has_value()) << '"' << c.entry << '"';
      EXPECT_EQ(code->toString(0), c.code);
    }
  }
}

// A bar code gives the line its item; a number that is no bar code stays as
// typed and is then looked up as an item ID (here the demo has none).
TEST_F(InvoiceFormTest, ANumberTypedForTheItemIsLookedUpAsABarCodeFirst) {
  sql("INSERT INTO INMaster (ItemID, Description, UnitName) VALUES ('555', 'Item numbered like a code', 'EA')");
  struct Case {
    const char* typed;
    const char* item;
    const char* description;
  };
  const Case cases[] = {
      {"78412300750", "CU-L-075", "Copper Tube Type L 3/4 in x 20 ft"},
      {"555", "555", "Item numbered like a code"},
      {"999000", "999000", ""},
  };
  for (const Case& c : cases) {
    FormRun r = run(2, addLineScript(std::string("type ?ARDB:ITEMID \"") + c.typed + "\"\nexpect field ?ARDB:ITEMID \"" +
                                         c.item + "\"\nexpect field ?ARDB:DESCRIPTION \"" + c.description + "\"\n",
                                     false));
    EXPECT_EQ(r.status, 0) << c.typed << '\n' << r.err << r.trace;
  }
}

// An item's quantity replaces the line's; an item without one (0) leaves
// what the line had.
TEST_F(InvoiceFormTest, AnItemThatSellsInASetQuantityGivesTheLineThatQuantity) {
  struct Case {
    const char* item;
    const char* quantity;
    const char* amount;
  };
  for (const Case& c : {Case{"PAD-CLIP", "4.0000", "22.00"}, Case{"CONC-80", "3.0000", "20.85"}}) {
    sql(std::string("DELETE FROM ARDETB WHERE ItemID = '") + c.item + "'");
    FormRun r = run(2, addLineScript(std::string("type ?ARDB:QUANTITY \"3\"\ntype ?ARDB:ITEMID \"") + c.item + "\"\n",
                                     true));
    ASSERT_EQ(r.status, 0) << r.err << r.trace;
    DumpRow line = dump("ARDETB", std::string("ARDB:ItemID='") + c.item + "'").at(0);
    EXPECT_EQ(line["QUANTITY"], c.quantity) << c.item;
    EXPECT_EQ(line["AMOUNT"], c.amount) << c.item;
  }
}

TEST_F(InvoiceFormTest, ARentalLineIsPricedAtTheEquipmentsRentalRate) {
  FormRun r = run(2, addLineScript("check ?ARDB:EQUIPMENTRENTAL\ntype ?ARDB:EQUIPMENTID \"eq-101\"\n"
                                   "expect field ?ARDB:DESCRIPTION \"Skid Steer Loader Rental\"\n"
                                   "type ?ARDB:QUANTITY \"3\"\n",
                                   true));
  ASSERT_EQ(r.status, 0) << r.err << r.trace;
  DumpRow line = dump("ARDETB", "ARDB:EQUIPMENTRENTAL=1").at(0);
  EXPECT_EQ(line["EquipmentID"], "EQ-101");
  EXPECT_EQ(line["UNITPRICE"], "285.000000000000000");
  EXPECT_EQ(line["UnitName"], "DAY");
  EXPECT_EQ(line["IncomeAccount"], "4000-00");
  EXPECT_EQ(line["AMOUNT"], "855.00");
}

// Retired equipment is taken only when the user says so.
TEST_F(InvoiceFormTest, RetiredEquipmentIsAskedAboutFirst) {
  struct Case {
    const char* answer;
    const char* equipment;
    const char* description;
  };
  for (const Case& c : {Case{"No", "", ""}, Case{"Yes", "EQ-090", "Trencher 24 in (retired) Rental"}}) {
    FormRun r = run(2, addLineScript(std::string("check ?ARDB:EQUIPMENTRENTAL\ntype ?ARDB:EQUIPMENTID \"EQ-090\"\n"
                                                 "expect message \"Equipment EQ-090 has been marked |'Inactive'\"\n"
                                                 "answer \"") +
                                         c.answer + "\"\nexpect field ?ARDB:EQUIPMENTID \"" + c.equipment +
                                         "\"\nexpect field ?ARDB:DESCRIPTION \"" + c.description + "\"\n",
                                     false));
    EXPECT_EQ(r.status, 0) << c.answer << '\n' << r.err << r.trace;
  }
}

}  // namespace
}  // namespace kv::testing
