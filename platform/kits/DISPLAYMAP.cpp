#include "platform/runtime/Cp1252.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Strings.h"
#include "platform/kits/SiblingStore.h"
#include "platform/kits/ZunMisc.h"
#include "platform/ui/DocumentOpener.h"

namespace kv {

namespace {

constexpr std::string_view mapSearch = "https://www.openstreetmap.org/search?query=";

struct AddressFields {
  std::string_view label;
  std::string_view street;
  std::string_view street2;
};

// The record that JOBFIELD names, and the names of its address fields.
std::optional<AddressFields> addressOf(std::string_view owner) {
  std::string kind = UPPER(CLIP(owner));
  if (kind == "CUSTOMER") return AddressFields{"ARCUST", "Address", "Address2"};
  if (kind == "SHIPTO") return AddressFields{"ARSHIPTO", "Address1", "Address2"};
  if (kind == "CONTACT") return AddressFields{"CMMASTER", "Address1", "Address2"};
  return std::nullopt;
}

void appendPart(std::string& line, std::string_view separator, const std::string& part) {
  if (part.empty()) return;
  if (!line.empty()) line += separator;
  line += part;
}

// "100 Main St, Suite 4, Dayton, OH 45402"
std::string addressLine(const AddressFields& fields) {
  std::string line;
  appendPart(line, ", ", BufferText(fields.label, fields.street));
  appendPart(line, ", ", BufferText(fields.label, fields.street2));
  appendPart(line, ", ", BufferText(fields.label, "City"));
  std::string stateAndZip = BufferText(fields.label, "State");
  appendPart(stateAndZip, " ", BufferText(fields.label, "Zip"));
  appendPart(line, ", ", stateAndZip);
  return line;
}

}  // namespace

void DISPLAYMAP() {
  std::optional<AddressFields> fields = addressOf(JOBFIELD.view());
  if (!fields) return;
  // Without a street there is nothing a map could find that the user means.
  if (BufferText(fields->label, fields->street).empty()) return;
  OpenDocument(std::string(mapSearch) + PercentEncoded(toUtf8(addressLine(*fields))));
}

}  // namespace kv
