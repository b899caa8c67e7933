// PrintARCustName: the listing by name of a customer-list format
// ("Customer Listing"): number and name of each selected customer, three
// entries to a line and 56 lines to the page.
//
// REPORTFILTER holds the format's ID; GLOBALRESPONSE 1 after a completed
// run.
#include <string>

#include "platform/runtime/Procedures.h"
#include "reports/customers/CustomerListing.h"

namespace kv {

namespace PrintARCustNameInternal {

class NameList : public CustomerListingRun {
public:
  NameList() : CustomerListingRun("PrintARCustName", "zunar$zunarrpt", 646, "Customer Listing", {3, 56, 2500, 143}) {
    Names.bindVariable("RQ:CUSTOMERID", id_);
    Names.bindVariable("RQ:CUSTOMERNAME", name_);
  }

protected:
  std::vector<std::string> ExportHeading() const override { return {"ID", "Name"}; }
  void ShowEntry(const CustomerListEntry& e) override {
    id_ = e.id;
    name_ = e.name;
  }
  void ExportEntry(const CustomerListEntry& e) override { QueueExportLine({std::to_string(e.id), e.name}); }

private:
  ULONG id_ = 0;
  STRING<60> name_;
};

}  // namespace PrintARCustNameInternal

void PrintARCustName() {
  using namespace PrintARCustNameInternal;
  NameList report;
  report.Run();
}

KV_EXPORTED_PROCEDURE(PrintARCustName);

}  // namespace kv
