// The demo company's records of the sibling ledgers that the customer form
// offers: vendors and employees to copy a name and address from, and the
// alternate return addresses (logos) a customer's invoices may print.
#include <string>

#include "demo/Demo.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/APVENDOR.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/PREMP.h"

namespace kv {

namespace DemoSiblingRecordsInternal {

// Fields a vendor lacks are "", not null; the strings are copied into the record as they stand.
struct DemoVendor {
  ULONG id;
  const char* name;
  const char* address;
  const char* city;
  const char* state;
  const char* zip;
  const char* phone;
  const char* fax;
  const char* email;
  const char* web;
  const char* contact;
};

// The rows differ in how much they fill in: the first has every field, the second lacks fax and
// web site, and the third has only name, address and phone.
const DemoVendor vendors[] = {
    {1, "Alamo Lumber Company", "4410 Industry Park Dr", "San Antonio", "TX", "78219", "(210) 555-0140",
     "(210) 555-0141", "orders@alamolumber.example", "www.alamolumber.example", "Rita Salinas"},
    {2, "Gulf Coast Roofing Supply", "1820 Harbor Rd", "Corpus Christi", "TX", "78402", "(361) 555-0177", "",
     "sales@gulfcoastroofing.example", "", "Marcus Bell"},
    {3, "Hill Country Rentals", "77 Ranch Rd 12", "Dripping Springs", "TX", "78620", "(512) 555-0102", "", "", "",
     ""},
};

// The name is kept in parts, because the payroll record holds both the parts and the full name
// that fullName builds from them. Missing parts are "".
struct DemoEmployee {
  ULONG id;
  const char* first;
  const char* middle;
  const char* last;
  const char* suffix;
  const char* address;
  const char* city;
  const char* state;
  const char* zip;
  const char* phone;
  const char* phone2;
  const char* email;
};

// The three rows cover the shapes of name fullName handles: middle initial without suffix, both,
// and neither.
const DemoEmployee employees[] = {
    {1, "Dana", "L", "Whitfield", "", "312 Oak Hollow", "San Antonio", "TX", "78230", "(210) 555-0188",
     "(210) 555-0189", "dana.whitfield@redstone.example"},
    {2, "Luis", "A", "Ortega", "Jr.", "9 Mission Ct", "San Antonio", "TX", "78214", "(210) 555-0123", "", ""},
    {3, "Karen", "", "Pruitt", "", "1505 Elm Park", "New Braunfels", "TX", "78130", "(830) 555-0164", "",
     "kpruitt@redstone.example"},
};

// The one employee paid commission on invoices, at 2.5 %.
constexpr ULONG commissionedEmployee = 3;

// The order sets the record numbers: makeLogos numbers these from 1, so a title put in front would
// renumber those after it.
const char* const logos[] = {"Redstone Builders Supply - Austin", "Redstone Roofing Division"};

// Vendor IDs come from the table, unlike the logos, which are numbered as they are written. The
// first record that fails ends the loop, and the file is still closed.
bool makeVendors(DemoContext& demo) {
  if (!RefreshDemoFile(APVENDOR, demo)) return false;
  bool added = true;
  for (const DemoVendor& v : vendors) {
    CLEAR(APVENDOR);
    APV.VendorID = v.id;
    APV.VendorName = v.name;
    APV.Address = v.address;
    APV.City = v.city;
    APV.State = v.state;
    APV.Zip = v.zip;
    APV.Phone = v.phone;
    APV.Fax = v.fax;
    APV.Email = v.email;
    APV.WebSite = v.web;
    APV.Contact = v.contact;
    APV.Active = 1;
    if (!(added = AddDemoRecord(APVENDOR, demo))) break;
  }
  CLOSE(APVENDOR);
  if (added) demo.out << "  vendors: " << std::size(vendors) << '\n';
  return added;
}

// "Whitfield, Dana L" and "Ortega, Luis A Jr.": last name first, as the
// payroll lists its employees.
std::string fullName(const DemoEmployee& e) {
  // The first operand must be a std::string, since two char pointers can't be joined with +.
  std::string name = std::string(e.last) + ", " + e.first;
  // The space is added together with the part it precedes, so a missing middle name or suffix
  // leaves no double or trailing space: with neither, the result is just "Last, First".
  if (*e.middle) name += std::string(" ") + e.middle;
  if (*e.suffix) name += std::string(" ") + e.suffix;
  return name;
}

bool makeEmployees(DemoContext& demo) {
  if (!RefreshDemoFile(PREMP, demo)) return false;
  bool added = true;
  for (const DemoEmployee& e : employees) {
    // The commission fields are set for one employee only, so the record must be emptied for each;
    // otherwise an employee listed after that one would keep the commission.
    CLEAR(PREMP);
    PRE.EmployeeID = e.id;
    PRE.FirstName = e.first;
    PRE.MiddleName = e.middle;
    PRE.LastName = e.last;
    PRE.Suffix = e.suffix;
    PRE.FullName = fullName(e);
    PRE.Address1 = e.address;
    PRE.City = e.city;
    PRE.State = e.state;
    PRE.Zip = e.zip;
    PRE.Phone = e.phone;
    PRE.Phone2 = e.phone2;
    PRE.Email = e.email;
    // Matches the employee's ID, not the position in the table, so reordering the rows leaves the
    // commission with the same person.
    if (e.id == commissionedEmployee) {
      PRE.Commission = 1;
      // The figure is in percent, so 2.5 and not 0.025.
      PRE.CommissionPercent = 2.5;
    }
    if (!(added = AddDemoRecord(PREMP, demo))) break;
  }
  CLOSE(PREMP);
  if (added) demo.out << "  employees: " << std::size(employees) << '\n';
  return added;
}

// ARLIMITS tells its records apart by kind; these carry AlternateLogoKind, with the return
// address's name as the title.
bool makeLogos(DemoContext& demo) {
  if (!RefreshDemoFile(ARLIMITS, demo)) return false;
  ULONG number = 0;
  bool added = true;
  for (const char* title : logos) {
    CLEAR(ARLIMITS);
    // Incremented before use, so the two logos get 1 and 2.
    ARL.LimitID = ++number;
    ARL.REPORT = AlternateLogoKind;
    ARL.ReportTitle = title;
    if (!(added = AddDemoRecord(ARLIMITS, demo))) break;
  }
  CLOSE(ARLIMITS);
  if (added) demo.out << "  alternate return addresses: " << std::size(logos) << '\n';
  return added;
}

// A step's function returns false if a file can't be refreshed or a record can't be added, and
// prints its count only when all its records went in.
const DemoStep vendorStep{191, "vendors", makeVendors};
const DemoStep employeeStep{192, "employees", makeEmployees};
const DemoStep logoStep{193, "alternate return addresses", makeLogos};

}  // namespace DemoSiblingRecordsInternal

}  // namespace kv
