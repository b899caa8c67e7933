// PrintARCustAddress: the address listing of a customer-list format
// ("Customer Address Listing"): a block per selected customer with its
// name, number, address lines (blank ones closed up, the city line after
// the last), phone with its extension and fax; three blocks across and
// seven down.
//
// REPORTFILTER holds the format's ID; GLOBALRESPONSE 1 after a completed
// run.
#include <string>

#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "reports/customers/CustomerListSelection.h"
#include "reports/customers/CustomerListing.h"

namespace kv {

namespace PrintARCustAddressInternal {

constexpr std::size_t NumberLength = 14;

std::string cut(const std::string& text, std::size_t length) { return text.substr(0, std::min(text.size(), length)); }

std::vector<std::string> blockLines(const CustomerListEntry& e) {
  return ClosedUpLines({e.address, e.address2, ListingCityLine(e.city, e.state, e.zip)}, 3);
}

class AddressList : public CustomerListingRun {
public:
  AddressList() : CustomerListingRun("PrintARCustAddress", "zunar$zunarrpt", 411, "Customer Address Listing", {3, 7, 2448, 1073}) {
    Names.bindVariable("RQ:FULLNAME", name_);
    Names.bindVariable("RQ:CUSTOMERID", id_);
    Names.bindVariable("LINEONE", lines_[0]);
    Names.bindVariable("LINETWO", lines_[1]);
    Names.bindVariable("LINETHREE", lines_[2]);
    Names.bindVariable("RQ:PHONE", phone_);
    Names.bindVariable("ARC:EXTENSION", extension_);
    Names.bindVariable("RQ:FAX", fax_);
  }

protected:
  std::vector<std::string> ExportHeading() const override { return {"Customer Address & Phone", "#"}; }
  void ShowEntry(const CustomerListEntry& e) override {
    name_ = e.name;
    id_ = e.id;
    std::vector<std::string> lines = blockLines(e);
    for (std::size_t i = 0; i < 3; ++i) lines_[i] = lines[i];
    phone_ = cut(e.phone, NumberLength);
    extension_ = e.extension;
    fax_ = cut(e.fax, NumberLength);
  }
  void ExportEntry(const CustomerListEntry& e) override {
    QueueExportLine({e.name, std::to_string(e.id)});
    for (const std::string& line : blockLines(e)) {
      if (!line.empty()) QueueExportLine({line});
    }
    std::string phone = CLIP(cut(e.phone, NumberLength));
    if (!phone.empty()) QueueExportLine({"Phone: " + phone + "  " + e.extension});
    std::string fax = CLIP(cut(e.fax, NumberLength));
    if (!fax.empty()) QueueExportLine({"Fax: " + fax});
    QueueExportLine({""});
  }

private:
  STRING<60> name_;
  ULONG id_ = 0;
  STRING<60> lines_[3];
  STRING<14> phone_;
  STRING<6> extension_;
  STRING<14> fax_;
};

}  // namespace PrintARCustAddressInternal

void PrintARCustAddress() {
  using namespace PrintARCustAddressInternal;
  AddressList report;
  report.Run();
}

KV_EXPORTED_PROCEDURE(PrintARCustAddress);

}  // namespace kv
