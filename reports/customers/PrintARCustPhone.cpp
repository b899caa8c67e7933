// PrintARCustPhone: the phone list of a customer-list format ("Customer
// Listing"): number, name and phone of each selected customer, two entries
// to a row and 61 rows to the page. A phone of "(000) 000-0000" counts as
// none; an extension follows the number as " x204".
//
// REPORTFILTER holds the format's ID; GLOBALRESPONSE 1 after a completed
// run.
#include <string>

#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "reports/customers/CustomerListing.h"

namespace kv {

namespace PrintARCustPhoneInternal {

constexpr std::size_t PhoneLength = 20;

// The phone as the list prints it.
std::string listedPhone(const CustomerListEntry& e) {
  std::string phone = e.phone == "(000) 000-0000" ? "" : e.phone;
  if (!TRIM(e.extension).empty()) phone = CLIP(phone) + " x" + e.extension;
  return phone.substr(0, std::min(phone.size(), PhoneLength));
}

class PhoneList : public CustomerListingRun {
public:
  PhoneList() : CustomerListingRun("PrintARCustPhone", "zunar$zunarrpt", 645, "Customer Listing", {2, 61, 3750, 130}) {
    Names.bindVariable("RQ:CUSTOMERID", id_);
    Names.bindVariable("RQ:CUSTOMERNAME", name_);
    Names.bindVariable("RQ:PHONE", phone_);
  }

protected:
  std::vector<std::string> ExportHeading() const override { return {"ID", "Name", "Number"}; }
  void ShowEntry(const CustomerListEntry& e) override {
    id_ = e.id;
    name_ = e.name;
    phone_ = listedPhone(e);
  }
  void ExportEntry(const CustomerListEntry& e) override {
    QueueExportLine({std::to_string(e.id), e.name, CLIP(listedPhone(e))});
  }

private:
  ULONG id_ = 0;
  STRING<50> name_;
  STRING<20> phone_;
};

}  // namespace PrintARCustPhoneInternal

void PrintARCustPhone() {
  using namespace PrintARCustPhoneInternal;
  PhoneList report;
  report.Run();
}

KV_EXPORTED_PROCEDURE(PrintARCustPhone);

}  // namespace kv
