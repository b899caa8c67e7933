/*
 * Compares two copies of a customer record and words the differences as the text of a change note.
 * A table built once pairs each compared field with a test for a difference and a function that
 * writes its lines. CustomerFieldsChanged runs only the tests, while DescribeCustomerChanges also
 * collects the lines, counts the changed fields and puts a header on top. Both walk the same
 * table, so they agree on what counts as a change. A field that is not in the table is neither
 * noticed nor described.
 */
#include "customers/UpdateARCustChangeNote.h"

#include <array>
#include <functional>

#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace UpdateARCustChangeNoteInternal {

constexpr std::size_t noteSize = 1000;
constexpr const char* lineEnd = "\r\n";
constexpr const char* ratePicture = "n7.2~%~";
constexpr const char* amountPicture = "n$-15.2";

// Bundles what a line writer may need. It holds references only, so it must not outlive the
// records handed to DescribeCustomerChanges.
struct Change {
  const ARCUSTRecord& before;
  const ARCUSTRecord& after;
  const USERDEFRecord& captions;
};

// A number or date through its picture: the picture's leading blanks stay,
// its trailing ones go.
std::string pictured(const Value& value, const char* picture) { return CLIP(FORMAT(value, picture)); }

std::string date(DATE value) { return TRIM(FORMAT(Value(static_cast<long>(value.serial())), "d01")); }

std::string number(long value) { return std::to_string(value); }

// Any type other than "N", blank included, is worded as a day of the month. days() makes the same
// split, so the two lines of one note agree.
std::string dayOrNumberOfDays(std::string_view type) {
  return type == "N" ? "'Number of Days from Invoice Date'" : "'Day of Month'";
}

// A text field: added, removed or changed. The name alone always reads
// "changed", as a customer never has no name.
std::string textLine(std::string_view label, std::string_view oldValue, std::string_view newValue, bool threeForms,
                     std::string_view changedLabel = {}) {
  std::string before = CLIP(oldValue);
  std::string after = CLIP(newValue);
  // With three forms, a phone going from blank to "555-0100" reads "> Phone of '555-0100' was
  // added.", and the reverse reads "was removed". Without them the change wording is used even if
  // one side is blank.
  if (threeForms && before.empty()) return "> " + std::string(label) + " of '" + after + "' was added.";
  if (threeForms && after.empty()) return "> " + std::string(label) + " of '" + before + "' was removed.";
  std::string_view changed = changedLabel.empty() ? label : changedLabel;
  return "> " + std::string(changed) + " changed from '" + before + "' to '" + after + ".'";
}

// One entry of the table. The lines function is called only after differs has returned true, so it
// need not handle equal values. It may return several lines, which still count as one change.
struct ComparedField {
  std::function<bool(const ARCUSTRecord&, const ARCUSTRecord&)> differs;
  std::function<std::vector<std::string>(const Change&)> lines;
};

template <class T>
std::function<bool(const ARCUSTRecord&, const ARCUSTRecord&)> differs(T ARCUSTRecord::*member) {
  // Uses the member type's own equality, so a field of any type that has one can be compared.
  return [member](const ARCUSTRecord& a, const ARCUSTRecord& b) { return !(a.*member == b.*member); };
}

template <std::size_t N>
ComparedField textField(STRING<N> ARCUSTRecord::*member, const char* label, bool threeForms = true) {
  // The label is captured as a pointer and kept in the static table, so it has to be a string
  // literal or something else that lives as long as the program. This holds for the other field
  // makers too.
  return {differs(member), [=](const Change& c) {
            return std::vector<std::string>{textLine(label, c.before.*member, c.after.*member, threeForms)};
          }};
}

// A switch has only two states, so the new value alone selects the sentence and the old one is not
// mentioned.
ComparedField switchField(BYTE ARCUSTRecord::*member, const char* on, const char* off) {
  return {differs(member), [=](const Change& c) { return std::vector<std::string>{c.after.*member ? on : off}; }};
}

template <std::size_t N>
ComparedField plainChange(STRING<N> ARCUSTRecord::*member, const char* label) {
  return {differs(member), [=](const Change& c) {
            return std::vector<std::string>{"> " + std::string(label) + " changed from " + CLIP(c.before.*member) +
                                            " to " + CLIP(c.after.*member)};
          }};
}

template <class T>
ComparedField pictureChange(T ARCUSTRecord::*member, const char* label, const char* picture) {
  return {differs(member), [=](const Change& c) {
            return std::vector<std::string>{"> " + std::string(label) + " changed from " +
                                            pictured(Value(c.before.*member), picture) + " to " +
                                            pictured(Value(c.after.*member), picture)};
          }};
}

ComparedField permitNumber() {
  return {differs(&ARCUSTRecord::NonTaxPermit), [](const Change& c) {
            std::string before = CLIP(c.before.NonTaxPermit.view());
            std::string after = CLIP(c.after.NonTaxPermit.view());
            // The permit's change is told twice, the second time plainly.
            return std::vector<std::string>{
                textLine("Non-Tax Permit #", before, after, true, "Non-Tax Permit # "),
                "> Non-Tax Permit # changed from " + before + " to " + after};
          }};
}

ComparedField permitExpiry() {
  return {differs(&ARCUSTRecord::NonTaxPermitExpires), [](const Change& c) {
            const DATE before = c.before.NonTaxPermitExpires;
            const DATE after = c.after.NonTaxPermitExpires;
            std::string label = "> Non-Tax Permit Expiration date ";
            // An empty date on either side is worded as added or removed, so no blank date is
            // printed. Both cannot be empty here, as the field would not have differed.
            if (before.empty()) return std::vector<std::string>{label + "of " + date(after) + " was added."};
            if (after.empty()) return std::vector<std::string>{label + "of " + date(before) + " was removed."};
            return std::vector<std::string>{label + "changed from " + date(before) + " to " + date(after)};
          }};
}

ComparedField customerType() {
  return {differs(&ARCUSTRecord::Type), [](const Change& c) {
            return std::vector<std::string>{c.after.Type == "O" ? "> Customer Type changed to Open Item"
                                                                : "> Customer Type changed to Balance Forward"};
          }};
}

ComparedField daysType(STRING<1> ARCUSTRecord::*member, const char* label) {
  return {differs(member), [=](const Change& c) {
            return std::vector<std::string>{"> " + std::string(label) + " changed to " +
                                            dayOrNumberOfDays(c.after.*member)};
          }};
}

// The days line is worded by the new type, so a change of both reads right.
ComparedField days(BYTE ARCUSTRecord::*member, STRING<1> ARCUSTRecord::*type, const char* numberOfDays,
                   const char* dayOfMonth) {
  // If DueDays goes from 10 to 15 and the new DueType is "N", the line is "> Number of Days until
  // Due changed to 15"; with another type it begins "> Due Day of Month". A change of the type
  // alone gives no line here, only the one from daysType.
  return {differs(member), [=](const Change& c) {
            const char* label = c.after.*type == "N" ? numberOfDays : dayOfMonth;
            return std::vector<std::string>{"> " + std::string(label) + " changed to " + number(c.after.*member)};
          }};
}

ComparedField wholeNumberChange(BYTE ARCUSTRecord::*member, const char* label) {
  return {differs(member), [=](const Change& c) {
            return std::vector<std::string>{"> " + std::string(label) + " changed from " + number(c.before.*member) +
                                            " to " + number(c.after.*member)};
          }};
}

// The caption is looked up when the line is written, not when the table is built. The table can
// therefore be shared while each call uses the captions passed to it.
ComparedField userDefined(STRING<40> ARCUSTRecord::*member, STRING<40> USERDEFRecord::*caption) {
  return {differs(member), [=](const Change& c) {
            return std::vector<std::string>{"> " + CLIP(c.captions.*caption) + " changed from " +
                                            CLIP(c.before.*member) + " to " + CLIP(c.after.*member)};
          }};
}

// The compared fields in the order of the note's lines.
const std::vector<ComparedField>& comparedFields() {
  using R = ARCUSTRecord;
  using U = USERDEFRecord;
  // Built on the first call and kept for the life of the program. The entries hold member pointers
  // and literals and no customer data, so every comparison can use them.
  static const std::vector<ComparedField> fields = [] {
    std::vector<ComparedField> f{
        textField(&R::CustomerName, "Customer Name", false),
        textField(&R::Address, "Address"),
        textField(&R::Address2, "Address 2"),
        textField(&R::City, "City"),
        textField(&R::State, "State"),
        textField(&R::Zip, "Zip"),
        textField(&R::Phone, "Phone"),
        textField(&R::Fax, "Fax"),
        textField(&R::Email, "Email"),
        textField(&R::WebSite, "WebSite"),
        textField(&R::Contact, "Contact"),
        switchField(&R::Active, "> Customer marked Active", "> Customer marked Inactive"),
        switchField(&R::CREDITHOLD, "> Customer placed on Credit Hold", "> Customer removed from Credit Hold"),
        switchField(&R::PRINTSTATEMENTS, "> Print Statements turned on", "> Print Statements turned off"),
        switchField(&R::MAILINGLIST, "> Customer added to Mailing List", "> Customer removed from Mailing List"),
        permitNumber(),
        permitExpiry(),
        customerType(),
        plainChange(&R::TaxCode, "Tax Code"),
        pictureChange(&R::TaxRate, "Tax Rate", ratePicture),
        pictureChange(&R::FinanceCharge, "Finance Charge Rate", ratePicture),
        pictureChange(&R::CreditLimit, "Credit Limit", amountPicture),
        wholeNumberChange(&R::PriceLevel, "Price Level"),
        plainChange(&R::DueTerms, "Due Terms"),
        daysType(&R::DueType, "Due Type"),
        days(&R::DueDays, &R::DueType, "Number of Days until Due", "Due Day of Month"),
        plainChange(&R::DiscountTerms, "Discount Terms"),
        daysType(&R::DiscountType, "Discount Type"),
        days(&R::DiscountDays, &R::DiscountType, "Number of Days until Discount Expires",
             "Discount Expires Day of Month"),
        pictureChange(&R::DiscountRate, "Discount Rate", ratePicture),
    };
    // Values and captions are paired by position, UD1 with U1 up to UD15 with U15. An entry moved
    // in one array must move in the other, or a value appears under the wrong caption.
    const std::array<STRING<40> R::*, 15> values{&R::UD1,  &R::UD2,  &R::UD3,  &R::UD4,  &R::UD5,
                                                 &R::UD6,  &R::UD7,  &R::UD8,  &R::UD9,  &R::UD10,
                                                 &R::UD11, &R::UD12, &R::UD13, &R::UD14, &R::UD15};
    const std::array<STRING<40> U::*, 15> captions{&U::U1, &U::U2,  &U::U3,  &U::U4,  &U::U5,  &U::U6,  &U::U7, &U::U8,
                                                   &U::U9, &U::U10, &U::U11, &U::U12, &U::U13, &U::U14, &U::U15};
    for (std::size_t i = 0; i < values.size(); ++i) f.push_back(userDefined(values[i], captions[i]));
    return f;
  }();
  return fields;
}

// Cuts at 1000 characters without regard to line ends, so the last line of a full note may break
// off in the middle.
std::string cutToNote(std::string text) {
  if (text.size() > noteSize) text.resize(noteSize);
  return text;
}

}  // namespace UpdateARCustChangeNoteInternal

// 0 means never and 1 always; every other value, such as 2, asks the user.
ChangeNotePolicy CustomerChangeNotePolicy(BYTE setting) {
  if (setting == 0) return ChangeNotePolicy::Never;
  return setting == 1 ? ChangeNotePolicy::Always : ChangeNotePolicy::Ask;
}

// Stops at the first difference, without wording any line.
bool CustomerFieldsChanged(const ARCUSTRecord& before, const ARCUSTRecord& after) {
  using namespace UpdateARCustChangeNoteInternal;
  for (const ComparedField& field : comparedFields()) {
    if (field.differs(before, after)) return true;
  }
  return false;
}

CustomerChanges DescribeCustomerChanges(const ARCUSTRecord& before, const ARCUSTRecord& after,
                                        const USERDEFRecord& captions) {
  using namespace UpdateARCustChangeNoteInternal;
  CustomerChanges changes;
  std::string lines;
  const Change change{before, after, captions};
  for (const ComparedField& field : comparedFields()) {
    if (!field.differs(before, after)) continue;
    // Counts fields, not lines: a changed permit number adds two lines but raises the count by 1.
    // Fields whose lines no longer fit are still counted.
    ++changes.count;
    for (const std::string& line : field.lines(change)) lines = cutToNote(CLIP(lines) + line + lineEnd);
  }
  // With no difference the text stays empty; there is no header without a line beneath it.
  if (changes.count == 0) return changes;
  std::string header = changes.count == 1
                           ? std::string("The following change was made to this customer record:")
                           : "The following " + std::to_string(changes.count) +
                                 " changes were made to this customer record:";
  // Cut a second time because the header comes on top of lines that may already fill the note.
  // With a count from 2 to 9 the header and its line end take 60 characters, leaving 940 for the
  // lines.
  changes.text = cutToNote(header + lineEnd + lines);
  return changes;
}

}  // namespace kv
