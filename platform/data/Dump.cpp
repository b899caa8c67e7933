#include "platform/data/Dump.h"

#include <algorithm>
#include <filesystem>
#include <iostream>

#include "platform/data/DataFolder.h"
#include "platform/data/DatabaseSettings.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/ViewManager.h"
#include "platform/expression/Expression.h"
#include "platform/runtime/Cp1252.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace {

std::string escaped(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\\': out += "\\\\"; break;
      default: out += c;
    }
  }
  return out;
}

void writeHeader(const File& file, std::ostream& out) {
  bool first = true;
  for (const FieldDecl& f : file.layout().fields()) {
    if (f.type == FieldType::Bytes) continue;
    out << (first ? "" : "\t") << f.name;
    first = false;
  }
  out << '\n';
}

void writeRecord(const File& file, std::ostream& out) {
  bool first = true;
  for (const FieldDecl& f : file.layout().fields()) {
    if (f.type == FieldType::Bytes) continue;
    std::string shown = f.at(file.buffer()).display();
    if (f.secret) shown = MaskSecret(shown);
    out << (first ? "" : "\t") << escaped(toUtf8(shown));
    first = false;
  }
  out << '\n';
}

// The file's primary key, else its first; -1 when it has none.
int dumpKey(const File& file) {
  const auto& keys = file.layout().keys();
  for (std::size_t k = 0; k < keys.size(); ++k) {
    if (keys[k].flags & KeyFlag::Primary) return static_cast<int>(k);
  }
  return keys.empty() ? -1 : 0;
}

// The file's secret fields that an expression names ("ARCC:AccountToken"):
// a filter or an order on a secret would let its value be found out, a part
// at a time, from which records come and in what order. A text that does not
// compile names none here; the view says what is wrong with it.
std::vector<std::string> secretFieldsNamed(const File& file, std::string_view text, bool order) {
  std::vector<std::string> named;
  try {
    std::vector<std::string> names;
    if (order) {
      for (const OrderTerm& term : ParseOrder(text)) {
        std::vector<std::string> termNames = term.expression.names();
        names.insert(names.end(), termNames.begin(), termNames.end());
      }
    } else if (!TRIM(text).empty()) {
      names = Expression::compile(text).names();
    }
    std::string prefix = UPPER(file.prefix()) + ":";
    for (const std::string& name : names) {
      if (UPPER(name).rfind(prefix, 0) != 0) continue;
      int field = file.layout().fieldIndex(std::string_view(name).substr(prefix.size()));
      if (field >= 0 && file.layout().fields()[field].secret) named.push_back(name);
    }
  } catch (const ExpressionError&) {
  }
  return named;
}

bool isNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool isNamePart(char c) { return isNameStart(c) || (c >= '0' && c <= '9') || c == ':'; }

// The expression with each field named as the dump's heading names it
// ("ItemID") given the file's prefix ("ARDB:ItemID"), so that --where and
// --order take the names the heading shows as well as the prefixed ones.
// Quoted texts, numbers, prefixed names and function calls stay as written.
std::string withPrefixes(const File& file, std::string_view text) {
  std::string out;
  std::size_t at = 0;
  while (at < text.size()) {
    char c = text[at];
    if (c == '\'') {
      std::size_t end = at + 1;
      while (end < text.size() && !(text[end] == '\'' && (end + 1 >= text.size() || text[end + 1] != '\''))) {
        end += text[end] == '\'' ? 2 : 1;
      }
      end = std::min(end + 1, text.size());
      out.append(text.substr(at, end - at));
      at = end;
    } else if (isNameStart(c) && (at == 0 || !isNamePart(text[at - 1]))) {
      std::size_t end = at;
      while (end < text.size() && isNamePart(text[end])) ++end;
      std::string_view name = text.substr(at, end - at);
      std::size_t next = text.find_first_not_of(" \t", end);
      bool call = next != std::string_view::npos && text[next] == '(';
      bool field = name.find(':') == std::string_view::npos && !call && file.layout().fieldIndex(name) >= 0;
      if (field) out += std::string(file.prefix()) + ":";
      out.append(name);
      at = end;
    } else {
      out += c;
      ++at;
    }
  }
  return out;
}

// Whether the data folder holds a company's database, in the folder or on
// the server its settings name: only then is a file that cannot be found
// one the company has not made yet.
bool companyHasDatabase() {
  if (ServerOf(DataFolder())) return true;
  std::error_code unread;
  return std::filesystem::is_regular_file(DatabasePath(DataFolder()), unread);
}

int dumpUsage(std::ostream& err, const std::string& problem) {
  err << "korvane dump: " << problem << "\nusage: korvane dump LABEL [--data DIR] [--where EXPR] [--order EXPR]\n";
  return 2;
}

}  // namespace

int DumpDataFile(const CommandArgs& given, std::ostream& out, std::ostream& err) {
  CommandArgs args = given;
  bool missing = false;
  std::string folder = TakeOption(args, "--data", &missing);
  std::string where = TakeOption(args, "--where", &missing);
  std::string order = TakeOption(args, "--order", &missing);
  if (missing) return dumpUsage(err, "an option lacks its value");
  if (args.size() != 1) return dumpUsage(err, args.empty() ? "name a data file" : "unexpected '" + args[1] + "'");
  File* file = File::find(args[0]);
  if (!file) return dumpUsage(err, "no data file is labelled '" + args[0] + "'");
  if (!folder.empty()) SetDataFolder(folder);
  where = withPrefixes(*file, where);
  order = withPrefixes(*file, order);
  for (auto [option, text] : {std::pair{"--where", where}, std::pair{"--order", order}}) {
    std::vector<std::string> secrets = secretFieldsNamed(*file, text, std::string_view(option) == "--order");
    if (!secrets.empty()) {
      err << "korvane dump: " << option << " cannot name " << secrets.front()
          << ": it is a secret field, which the dump shows masked and neither filters nor sorts by\n";
      return 2;
    }
  }

  OPEN(*file, AccessMode::ReadOnly | AccessMode::DenyNone);
  if (ERRORCODE() == ErrorCode::FileNotFound && companyHasDatabase()) {
    // A file the dictionary declares that the company has not made yet:
    // as good as empty.
    writeHeader(*file, out);
    err << "korvane dump: " << file->name() << " has no records yet: the company in " << DataFolder()
        << " has not created it\n";
    return 0;
  }
  if (ERRORCODE() != 0) {
    err << "korvane dump: " << file->name() << " cannot be opened in " << DataFolder() << ": " << ErrorDescription()
        << '\n';
    return 1;
  }
  VIEWMANAGER view(*file);
  if (order.empty() && dumpKey(*file) >= 0) view.AddSortOrder(Key{file, static_cast<std::size_t>(dumpKey(*file))});
  view.AppendOrder(order);
  view.SetFilter(where);
  int status = 0;
  if (view.Open() != Level::Benign) {
    err << "korvane dump: " << file->name() << ": " << ErrorDescription() << '\n';
    status = 1;
  } else {
    writeHeader(*file, out);
    while (view.Next() == Level::Benign) writeRecord(*file, out);
    if (ERRORCODE() != ErrorCode::RecordNotAvailable) {
      err << "korvane dump: " << file->name() << ": " << ErrorDescription() << '\n';
      status = 1;
    }
  }
  view.Close();
  CLOSE(*file);
  return status;
}

namespace {

const CommandRegistration dumpCommand{"dump", "dump LABEL [--data DIR] [--where EXPR] [--order EXPR]",
                                      [](const CommandArgs& args) { return DumpDataFile(args, std::cout, std::cerr); }};

}  // namespace

}  // namespace kv
