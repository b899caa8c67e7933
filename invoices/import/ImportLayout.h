// The column layout of an invoice import source (JCL:ImportLayout): three
// characters an entry, a code and a two-digit length, the header's entries,
// then "###", then the detail's. The code tables give each code its
// caption; the built-in source's layouts are the record layout the invoice
// export writes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kv {

enum class LayoutPart { Header, Detail };

struct LayoutEntry {
  char code = '0';  // '0' for a column that is skipped, or a code its part does not know
  int length = 0;
};

struct ImportLayoutParts {
  std::vector<LayoutEntry> header, detail;
};

inline constexpr const char* ImportSourceKind = "AR Invoice Import";
inline constexpr const char* BuiltInSourceName = "*Invoices Exported from Korvane";
inline constexpr const char* OtherProductSourceName = "*Import from Torlisk Systems";
inline constexpr const char* BuiltInLayout =
    "*00C00#00D00U00T00N00J00X00S00E00R00W00A00###*00T00D00Q00U00A00G00R00L00B00F00X00";
// The layout of the two older built-in names, without the job and the retention.
inline constexpr const char* ShortBuiltInLayout =
    "*00C00#00D00U00T00N00X00S00E00W00A00###*00T00D00Q00U00A00G00R00L00B00F00X00";
inline constexpr std::size_t ImportLayoutSize = 500;

// The entries of a layout string: its length without trailing blanks over
// three, "###" counting as one; a code its part does not know reads as '0',
// a length that is not two digits as 0.
ImportLayoutParts ReadImportLayout(std::string_view layout);
// The string of the entries, cut to the field's 500 characters.
std::string WriteImportLayout(const ImportLayoutParts& parts);

// A code's caption in its part ("Unused" for one the part does not know),
// and the code of a caption ('0' for "Unused", "Not Used" or one unknown).
std::string_view LayoutCaption(LayoutPart part, char code);
char LayoutCode(LayoutPart part, std::string_view caption);

// The captions an item window offers for a part and a file type (0 two
// files, 1 one file of header and detail records, 2 one record a line).
std::vector<std::string_view> LayoutChoices(LayoutPart part, int fileType);

}  // namespace kv
