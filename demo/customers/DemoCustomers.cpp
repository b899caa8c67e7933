// The demo company's customers (contractors, service firms and distributors)
// and some of their ship-to addresses.
#include <iomanip>

#include "demo/Demo.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARSHIPTO.h"
#include "platform/runtime/DateTime.h"

namespace kv {

namespace DemoCustomersInternal {

// Builds the customer file and the ship-to file from tables held in the code. A customer has no
// number in its row: its position in the table, counted from 1, becomes its CustomerID, and the
// ship-to rows, the extras and the other customer demos refer to it by that number. For each row
// makeCustomers has fillCustomer load the ARCUST buffer, which ends by laying the extras over the
// common defaults, and then adds the record. makeShipTos does not read ARCUST; it takes the tax
// code straight from the table. Both makers stop at the first record that cannot be added.
struct DemoCustomer {
  const char* name;
  const char* address;
  const char* city;
  const char* state;
  const char* zip;
  const char* phone;
  const char* contact;
  const char* email;
  const char* type;       // "O" open item, "B" balance forward
  // What the customer starts with. The history step turns a balance that is not zero into one open
  // invoice, unless the customer has history of its own: customer 5's 8920.40 becomes invoice
  // 7005. Customers 1 to 4 have such history, and their balance is worked out from it, so customer
  // 3 starts at 0.00 and ends at 1,170.00.
  const char* balance;
  const char* creditLimit;
  // Also given to the customer's ship-to addresses.
  const char* taxCode;
};

// The order of the rows is part of the data. A row put in before the ninth would make that
// customer number 10, while its two ship-to rows, its note and its brought-forward invoice would
// go to whoever became 9. The table's 36 rows take numbers 1 to 36, and the former customers are
// added as 37 and 38, so a row appended here would need those two moved first.
const DemoCustomer customers[] = {
    {"Abbott Mechanical Contractors", "4410 Industrial Pkwy", "Dayton", "OH", "45414", "(937) 555-0142", "Ray Abbott",
     "ray@abbottmech.com", "O", "12840.55", "50000.00", "OH-MONT"},
    {"Alpine Roofing & Sheet Metal", "88 Summit Ave", "Boulder", "CO", "80301", "(303) 555-0117", "Lena Marsh",
     "office@alpineroofing.com", "O", "4375.00", "25000.00", "CO-BOUL"},
    {"Bayside Electrical Services", "1201 Harbor Blvd", "Tampa", "FL", "33602", "(813) 555-0188", "Marcus Greene",
     "mgreene@baysideelectric.com", "O", "0.00", "15000.00", "FL-HILL"},
    {"Benson Excavating Inc.", "RR 2 Box 114", "Ames", "IA", "50010", "(515) 555-0163", "Carl Benson",
     "carl@bensonexcavating.com", "B", "27310.00", "75000.00", "IA-STOR"},
    {"Blue Ridge HVAC Supply", "300 Commerce Dr", "Roanoke", "VA", "24019", "(540) 555-0109", "Tina Hollis",
     "orders@blueridgehvac.com", "O", "8920.40", "40000.00", "VA-ROAN"},
    {"Cascade Plumbing Distributors", "7720 NE Airport Way", "Portland", "OR", "97218", "(503) 555-0190",
     "Owen Fischer", "ofischer@cascadeplumbing.com", "O", "15602.18", "60000.00", "OR-MULT"},
    {"Cedar Creek Landscaping", "52 Mill Pond Rd", "Lexington", "KY", "40511", "(859) 555-0131", "Amy Calloway",
     "amy@cedarcreeklandscape.com", "O", "1240.00", "10000.00", "KY-FAYE"},
    {"Coastal Fire Protection LLC", "19 Wharf St", "Charleston", "SC", "29401", "(843) 555-0176", "Derek Simmons",
     "dsimmons@coastalfire.com", "O", "6650.00", "30000.00", "SC-CHAR"},
    {"Delgado Concrete & Masonry", "2815 S Zarzamora St", "San Antonio", "TX", "78207", "(210) 555-0154",
     "Rosa Delgado", "rosa@delgadoconcrete.com", "O", "31875.25", "80000.00", "TX-BEXA"},
    {"Eastside Glass & Glazing", "640 Ferry St", "Newark", "NJ", "07105", "(973) 555-0122", "Victor Lum",
     "vlum@eastsideglass.com", "O", "0.00", "20000.00", "NJ-ESSE"},
    {"Evergreen Janitorial Services", "1500 Pacific Ave", "Tacoma", "WA", "98402", "(253) 555-0147",
     "Grace Nakamura", "grace@evergreenjanitorial.com", "B", "2184.60", "5000.00", "WA-PIER"},
    {"Frontier Steel Erectors", "9001 Frontage Rd", "Billings", "MT", "59101", "(406) 555-0138", "Hank Olsen",
     "holsen@frontiersteel.com", "O", "44210.00", "100000.00", "MT-YELL"},
    {"Granite State Paving Co.", "27 Depot Rd", "Concord", "NH", "03301", "(603) 555-0193", "Beth Carrier",
     "bcarrier@granitestatepaving.com", "O", "9800.00", "45000.00", "NH-MERR"},
    {"Great Lakes Industrial Supply", "3350 W 150th St", "Cleveland", "OH", "44111", "(216) 555-0101",
     "Phil Kowalski", "pkowalski@glisupply.com", "O", "22456.90", "90000.00", "OH-CUYA"},
    {"Harbor Point Marine Services", "2 Ship Channel Rd", "Mobile", "AL", "36602", "(251) 555-0165", "Luis Ortega",
     "lortega@harborpointmarine.com", "O", "3310.75", "15000.00", "AL-MOBI"},
    {"Heartland Ag Equipment", "1808 E Hwy 30", "Kearney", "NE", "68847", "(308) 555-0127", "Janet Voss",
     "jvoss@heartlandag.com", "O", "18760.00", "70000.00", "NE-BUFF"},
    {"High Desert Drywall", "4120 Paradise Rd", "Las Vegas", "NV", "89109", "(702) 555-0150", "Tom Reyes",
     "treyes@highdesertdrywall.com", "O", "0.00", "25000.00", "NV-CLAR"},
    {"Hillcrest Property Management", "700 Hillcrest Dr", "Tulsa", "OK", "74104", "(918) 555-0112",
     "Meredith Kane", "mkane@hillcrestpm.com", "B", "5120.00", "20000.00", "OK-TULS"},
    {"Ironwood Cabinet Makers", "15 Lumber Ln", "Hickory", "NC", "28601", "(828) 555-0185", "Sam Whitaker",
     "sam@ironwoodcabinets.com", "O", "7744.32", "30000.00", "NC-CATA"},
    {"Keystone Electrical Distributors", "4400 Jonestown Rd", "Harrisburg", "PA", "17109", "(717) 555-0178",
     "Frank DiNardo", "fdinardo@keystoneelectric.com", "O", "26980.00", "85000.00", "PA-DAUP"},
    {"Lakeview Pool & Spa Service", "310 Shoreline Dr", "Orlando", "FL", "32803", "(407) 555-0119", "Kim Tran",
     "kim@lakeviewpools.com", "O", "860.00", "5000.00", "FL-ORAN"},
    {"Lone Star Welding & Fabrication", "6125 Airport Fwy", "Fort Worth", "TX", "76117", "(817) 555-0144",
     "Wade Collins", "wcollins@lonestarwelding.com", "O", "13405.50", "50000.00", "TX-TARR"},
    {"Magnolia Painting Contractors", "88 Azalea St", "Jackson", "MS", "39202", "(601) 555-0136", "Ruth Bell",
     "ruth@magnoliapainting.com", "O", "2990.00", "15000.00", "MS-HIND"},
    {"Midwest Fastener Supply", "2020 Kilbourn Ave", "Milwaukee", "WI", "53212", "(414) 555-0161", "Gary Lindqvist",
     "glindqvist@midwestfastener.com", "O", "5540.10", "30000.00", "WI-MILW"},
    {"Northern Lights Security Systems", "512 Tudor Rd", "Anchorage", "AK", "99503", "(907) 555-0128",
     "Erin McAllister", "erin@nlsecurity.com", "O", "0.00", "10000.00", "AK-ANCH"},
    {"Oakridge General Contractors", "1100 Oak Ridge Tpke", "Oak Ridge", "TN", "37830", "(865) 555-0183",
     "Bill Prescott", "bprescott@oakridgegc.com", "O", "58230.00", "150000.00", "TN-ANDE"},
    {"Pacific Coast Tile Distributors", "2450 E Olympic Blvd", "Los Angeles", "CA", "90021", "(213) 555-0104",
     "Nina Alvarez", "nalvarez@pacificcoasttile.com", "O", "19870.45", "60000.00", "CA-LOSA"},
    {"Piedmont Septic & Drain", "73 Old Farm Rd", "Athens", "GA", "30606", "(706) 555-0172", "Jesse Holloway",
     "jesse@piedmontseptic.com", "B", "1475.00", "7500.00", "GA-CLAR"},
    {"Prairie Wind Energy Services", "401 N Main St", "Amarillo", "TX", "79101", "(806) 555-0159",
     "Colleen Hart", "chart@prairiewindenergy.com", "O", "36100.00", "120000.00", "TX-POTT"},
    {"Riverside Lumber & Millwork", "900 River Rd", "Sacramento", "CA", "95815", "(916) 555-0135", "Alan Brooks",
     "abrooks@riversidelumber.com", "O", "11250.00", "50000.00", "CA-SACR"},
    {"Rocky Mountain Elevator Co.", "1750 Wazee St", "Denver", "CO", "80202", "(720) 555-0170", "Pam Gutierrez",
     "pgutierrez@rmelevator.com", "O", "24900.00", "80000.00", "CO-DENV"},
    {"Silver State Insulation", "360 Glendale Ave", "Sparks", "NV", "89431", "(775) 555-0146", "Ken Yamada",
     "kyamada@silverstateinsulation.com", "O", "3875.00", "20000.00", "NV-WASH"},
    {"Sunbelt Irrigation Supply", "4802 E Van Buren St", "Phoenix", "AZ", "85008", "(602) 555-0153",
     "Maria Soto", "msoto@sunbeltirrigation.com", "O", "9210.80", "40000.00", "AZ-MARI"},
    {"Tri-County Septic Pumping", "11 Quarry Rd", "Burlington", "VT", "05401", "(802) 555-0114", "Neil Gagnon",
     "neil@tricountyseptic.com", "B", "640.00", "5000.00", "VT-CHIT"},
    {"Valley Overhead Door", "2600 S 10th St", "McAllen", "TX", "78503", "(956) 555-0192", "Hector Ruiz",
     "hruiz@valleyoverhead.com", "O", "4420.00", "20000.00", "TX-HIDA"},
    {"Westgate Commercial Cleaning", "455 Westgate Blvd", "Austin", "TX", "78745", "(512) 555-0126",
     "Stacy Morgan", "smorgan@westgatecleaning.com", "B", "1980.00", "10000.00", "TX-TRAV"},
};

// One delivery address of a customer; a customer may have several rows, as 9 and 26 do, or none.
struct DemoShipTo {
  ULONG customer;  // position in `customers`, from 1
  const char* name;
  const char* address;
  const char* city;
  const char* state;
  const char* zip;
  const char* contact;
};

// Each customer number has to lie between 1 and the number of rows in customers, because
// makeShipTos uses it as an index without checking it.
const DemoShipTo shipTos[] = {
    {1, "Abbott Mech - Fairborn Yard", "1260 Kauffman Ave", "Fairborn", "OH", "45324", "Yard Foreman"},
    {4, "Benson Excavating - Job Trailer", "Hwy 69 & 190th St", "Ames", "IA", "50014", "Carl Benson"},
    {9, "Delgado - Westover Hills Site", "10600 Westover Hills Blvd", "San Antonio", "TX", "78251", "Site Super"},
    {9, "Delgado - Stone Oak Project", "20935 US Hwy 281 N", "San Antonio", "TX", "78258", "Rosa Delgado"},
    {12, "Frontier Steel - Bozeman Shop", "85 Gallatin Field Rd", "Belgrade", "MT", "59714", "Hank Olsen"},
    {14, "Great Lakes - Akron Branch", "1400 E Market St", "Akron", "OH", "44305", "Branch Manager"},
    {20, "Keystone - Lancaster Warehouse", "2150 Dutch Gold Dr", "Lancaster", "PA", "17601", "Receiving"},
    {26, "Oakridge GC - Knoxville Office", "600 Gay St", "Knoxville", "TN", "37902", "Bill Prescott"},
    {26, "Oakridge GC - Clinton Jobsite", "1200 N Charles Seivers Blvd", "Clinton", "TN", "37716", "Site Office"},
    {27, "Pacific Coast Tile - San Diego", "7350 Trade St", "San Diego", "CA", "92121", "Nina Alvarez"},
    {31, "Rocky Mountain Elevator - Springs", "1 S Nevada Ave", "Colorado Springs", "CO", "80903", "Service Desk"},
};

// What sets a few customers apart on the customer listings and labels:
// an extension to the main number, a fax, a web site, a non-tax permit,
// and two customers who asked to be left off the mailing list.
struct DemoCustomerExtras {
  // The position in customers, as in DemoShipTo.
  ULONG customer;
  const char* extension;
  const char* fax;
  const char* webSite;
  // Empty for no permit, in which case no expiry date is set either; it must not be null, since
  // its first character is read.
  const char* nonTaxPermit;
  // 1 stays on the mailing list, 0 is left off. It replaces the 1 that fillCustomer gives
  // everyone, so a row added only for a fax or web site still has to say 1.
  BYTE mailingList;
};

// Customers 17 and 25 are here only to be taken off the mailing list; their other values are
// empty.
const DemoCustomerExtras extras[] = {
    {5, "12", "(540) 555-0110", "www.blueridgehvac.example", "", 1},
    {12, "", "(406) 555-0139", "www.frontiersteel.example", "", 1},
    {17, "", "", "", "", 0},
    {20, "204", "(717) 555-0179", "", "PA-EX-20417", 1},
    {25, "", "", "", "", 0},
    {26, "31", "(865) 555-0184", "www.oakridgegc.example", "TN-RS-88120", 1},
};

// For the tables' own texts only: the parsed result is used without a check, so a text that is not
// a number must not get in. Starting from text also keeps cents such as 12840.55 from passing
// through a binary fraction.
Decimal amount(const char* text) { return *Decimal::parse(text); }

// Expects the ARCUST buffer to be filled already. A customer without a row keeps the defaults; one
// with a row has all the row's fields assigned, the empty ones too. The search does not stop at a
// match, so of two rows for the same customer the later would win.
void fillExtras(ULONG number) {
  for (const DemoCustomerExtras& e : extras) {
    if (e.customer != number) continue;
    ARC.Extension = e.extension;
    ARC.Fax = e.fax;
    ARC.WebSite = e.webSite;
    ARC.NonTaxPermit = e.nonTaxPermit;
    // A fixed day, unlike the other customer demos' dates that count from today, so it does not
    // move with the run.
    if (*e.nonTaxPermit) ARC.NonTaxPermitExpires = DATE(12, 31, 2026);
    ARC.MAILINGLIST = e.mailingList;
  }
}

// Leaves the finished record in the ARCUST buffer for the caller to add. What is not in the table
// is the same for every customer: terms, tax rate, finance charge, accounts and sales rep.
void fillCustomer(ULONG number, const DemoCustomer& c) {
  // The buffer is shared by all rows; without this, a fax or permit set for one customer would
  // carry over to the next, as fillExtras touches only customers that have a row.
  CLEAR(ARCUST);
  ARC.CustomerID = number;
  ARC.CustomerName = c.name;
  ARC.Address = c.address;
  ARC.City = c.city;
  ARC.State = c.state;
  ARC.Zip = c.zip;
  ARC.COUNTRY = "USA";
  ARC.Phone = c.phone;
  ARC.Email = c.email;
  ARC.Contact = c.contact;
  ARC.Type = c.type;
  ARC.Active = 1;
  ARC.TaxCode = c.taxCode;
  ARC.TaxRate = 8.25;
  // The wording and the figures of the terms are set separately and have to agree: "Net 30" with
  // 30 due days, and "2% 10 Days" with 10 discount days and a rate of 2.00.
  ARC.DueTerms = "Net 30";
  ARC.DueType = "N";
  ARC.DueDays = 30;
  ARC.DiscountTerms = "2% 10 Days";
  ARC.DiscountType = "N";
  ARC.DiscountDays = 10;
  ARC.DiscountRate = amount("2.00");
  ARC.FinanceCharge = amount("18.00");
  ARC.CurrentBalance = amount(c.balance);
  ARC.CreditLimit = amount(c.creditLimit);
  ARC.PriceLevel = 1;
  ARC.PRINTSTATEMENTS = 1;
  ARC.MAILINGLIST = 1;
  // Both accounts are among those the ledger accounts step (190) makes.
  ARC.ARAccount = "1200-00";
  ARC.IncomeAccount = "4000-00";
  ARC.SalesRep = "Dana Whitfield";
  ARC.UD1 = "Dana Whitfield";
  // Last, so that an extras row can override the mailing list default set above.
  fillExtras(number);
}

// Empties the customer file first, so whatever later steps added to or marked in it is gone when
// this runs again. If an add fails, the customers before it stay in the file and the step reports
// failure.
bool makeCustomers(DemoContext& demo) {
  if (!RefreshDemoFile(ARCUST, demo)) return false;
  ULONG number = 0;
  bool added = true;
  for (const DemoCustomer& c : customers) {
    // Incremented before use, so the first row becomes customer 1.
    fillCustomer(++number, c);
    // The result is kept as well as tested: break leads to the CLOSE below, and the kept value is
    // what the step returns.
    if (!(added = AddDemoRecord(ARCUST, demo))) break;
    demo.out << "  customer " << std::setw(3) << number << "  " << c.name << ", " << c.city << ", " << c.state
             << '\n';
  }
  CLOSE(ARCUST);
  return added;
}

// Works as makeCustomers does, on a file of its own. It needs the customers table but not the
// customer file.
bool makeShipTos(DemoContext& demo) {
  if (!RefreshDemoFile(ARSHIPTO, demo)) return false;
  ULONG number = 0;
  bool added = true;
  for (const DemoShipTo& s : shipTos) {
    CLEAR(ARSHIPTO);
    ARS.CUSTOMERID = s.customer;
    // Numbered through the whole file, not afresh for each customer: customer 9's two addresses
    // are records 3 and 4.
    ARS.RECORDID = ++number;
    ARS.Name = s.name;
    ARS.Address1 = s.address;
    ARS.City = s.city;
    ARS.State = s.state;
    ARS.Zip = s.zip;
    ARS.Contact = s.contact;
    // Customer numbers start at 1 and the array at 0: the rows of customer 9 read customers[8] and
    // get "TX-BEXA".
    ARS.TaxCode = customers[s.customer - 1].taxCode;
    if (!(added = AddDemoRecord(ARSHIPTO, demo))) break;
    demo.out << "  ship-to " << std::setw(3) << number << "  " << s.name << " (customer " << s.customer << ")\n";
  }
  CLOSE(ARSHIPTO);
  return added;
}

// Comes ahead of the steps that add to or change ARCUST, such as the inactive customers (205) and
// the attachment mark (221), because refreshing the file would undo their work.
const DemoStep customerStep{200, "customers", makeCustomers};
const DemoStep shipToStep{210, "ship-to addresses", makeShipTos};

}  // namespace DemoCustomersInternal

}  // namespace kv
