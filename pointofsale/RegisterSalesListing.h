// What the two register listings print alike: the proof list of the
// registers' unposted sales and the history listing of posted ones. Each
// register prints its heading, then its sales (each with its lines, serial
// numbers and totals) and drawer rows, then its totals; grand totals
// follow when more than one register was listed (RegisterListingTotals.h:
// the figures the drawer summary and the posting show alike). The listings read the
// sales each their own way and hand them over as ListedRegisterSale and
// ListedSaleLine; the names the layouts bind are the same in both.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/dictionary/CSDETAIL.h"
#include "platform/dictionary/CSDETB.h"
#include "platform/dictionary/CSHEADB.h"
#include "platform/dictionary/CSHEADER.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/FixedString.h"
#include "platform/runtime/Types.h"
#include "receivables/RegisterListingTotals.h"

namespace kv {

class Bindings;
class Report;

struct ListedRegisterSale {
  LONG date = 0;
  LONG time = 0;
  std::string invoiceNo, purchaseOrder, soldBy, billTo, confirmedBy, taxCode;
  ULONG customerId = 0;
  Decimal subtotal, discount, taxable, tax, total, creditCard, debitCard, check, cashTendered, change;
  RegisterRowFigures figures;
};
ListedRegisterSale ListedRegisterSaleOf(const CSHEADBRecord& sale);
ListedRegisterSale ListedRegisterSaleOf(const CSHEADERRecord& sale);

struct ListedSaleLine {
  std::string itemId, description, location, bin, text;
  Decimal upc, amount;
  REAL quantity = 0, unitPrice = 0;
  bool taxable = false;
  bool textLine = false;
};
ListedSaleLine ListedSaleLineOf(const CSDETBRecord& line);
ListedSaleLine ListedSaleLineOf(const CSDETAILRecord& line);

// The tax prompt of a sale's totals: the sale's tax caption and a colon
// ("7.25% Tax (CA):", "Tax (CA):", "Tax:").
std::string RegisterSaleTaxPrompt(std::string_view taxCode);

class RegisterSalesListing {
public:
  // Binds the listing's names for the report's controls.
  explicit RegisterSalesListing(Bindings& names);

  // Starts the register's section: its heading, its totals at zero.
  void printRegisterHeading(Report& report, LONG registerId, std::string_view description);
  // A sale with its lines, or a drawer row, into the register's section.
  void printRow(Report& report, const ListedRegisterSale& sale, const std::vector<ListedSaleLine>& lines);
  // A row the listing leaves out but counts: it goes into the register's
  // figures as a printed row does.
  void countUnlistedRow(const RegisterRowFigures& figures);
  // The register's totals; when the listing holds several registers they
  // go into the grand totals too.
  void printRegisterTotals(Report& report, const Decimal& drawerFloat, bool severalRegisters);
  void printGrandTotals(Report& report);

private:
  void show(const ListedRegisterSale& sale);
  void printSale(Report& report, const ListedRegisterSale& sale, const std::vector<ListedSaleLine>& lines);
  void printLine(Report& report, const ListedSaleLine& line);

  LONG registerId_ = 0;
  STRING<25> registerDescription_;
  // The sale or drawer row being printed.
  LONG date_ = 0, time_ = 0;
  STRING<30> invoiceNo_;
  STRING<15> purchaseOrder_;
  STRING<3> soldBy_, confirmedBy_;
  ULONG customerId_ = 0;
  STRING<40> billTo_;
  STRING<40> taxPrompt_;
  DECIMAL<15, 2> subtotal_, discount_, taxable_, tax_, total_, creditCard_, debitCard_, check_, cashTendered_, change_;
  // The line being printed.
  STRING<25> itemId_;
  STRING<50> description_;
  DECIMAL<31, 0> upc_;
  STRING<10> location_, bin_;
  REAL quantity_ = 0, unitPrice_ = 0;
  DECIMAL<15, 2> amount_;
  STRING<1> taxableMark_;
  STRING<1000> serialText_;
  // The totals as the bands show them.
  DECIMAL<15, 2> batchSubtotal_, batchDiscount_, batchTaxable_, batchTax_, batchSales_, batchCashSales_, batchInOut_,
      batchChecks_, batchChange_, batchDrawerTotal_, floatAmount_;
  LONG batchSaleCount_ = 0, grandSaleCount_ = 0;
  DECIMAL<15, 2> grandSubtotal_, grandDiscount_, grandTaxable_, grandTax_, grandSales_, grandCashSales_, grandChecks_,
      grandChange_;
  RegisterFigures register_, grand_;
};

}  // namespace kv
