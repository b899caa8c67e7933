// korvane copy-company --data DIR --to DIR2 [--database URI]: a copy of a
// company, whatever keeps it, into a new company folder: the folder's files
// (forms, attachments, spool, import files) with it, and its records into
// the server the connection string names, or into the new folder's own
// database without one. The records are read from one snapshot of the
// company and written in one transaction of the new one, which holds all
// of them or none; a folder or database that holds a company already is
// refused. Every dump of the two companies is alike afterwards.
#include <chrono>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/data/Connection.h"
#include "platform/data/DataFolder.h"
#include "platform/data/DatabaseSettings.h"
#include "platform/data/File.h"
#include "platform/data/FileErrors.h"
#include "platform/data/RecordsCopy.h"
#include "platform/data/Schema.h"
#include "platform/runtime/Commands.h"

namespace kv {

namespace CopyCompanyInternal {

namespace fs = std::filesystem;

constexpr const char* Usage = "copy-company --data DIR --to DIR2 [--database URI]";

// What of a company's folder is its database rather than its files: the
// database file of a company kept in the folder (and its journals), the
// settings naming a server, and the claims on numbers being entered.
bool isTheDatabase(const fs::path& relative) {
  std::string first = relative.begin()->string();
  return first.starts_with(DatabaseFileName) || first == DatabaseSettingsFileName || first == "claims";
}

// The files of the folder to copy, relative to it.
std::vector<fs::path> filesOf(const fs::path& folder) {
  std::vector<fs::path> files;
  for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
    fs::path relative = fs::relative(it->path(), folder);
    if (isTheDatabase(relative)) {
      if (it->is_directory()) it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file()) files.push_back(relative);
  }
  return files;
}

// The copy of one company: what it made in the new folder goes again when
// the copy does not hold.
class Copy {
public:
  Copy(std::string from, std::string to, std::string database, std::ostream& out, std::ostream& err)
      : from_(std::move(from)), to_(std::move(to)), database_(std::move(database)), out_(out), err_(err) {}
  ~Copy() {
    if (!done_ && madeFolder_) {
      std::error_code ignored;
      fs::remove_all(to_, ignored);
    }
  }

  int run() {
    if (!HoldsCompany(from_)) return refuse(from_ + " holds no company");
    std::error_code same;
    if (fs::exists(to_) && fs::equivalent(from_, to_, same)) return refuse("a company cannot be copied onto itself");
    if (HoldsCompany(to_)) return refuse(to_ + " holds a company already");
    if (!database_.empty()) {
      std::string refusal = ConnectionRefusal(database_);
      if (!refusal.empty()) return refuse(refusal);
    }
    std::vector<fs::path> files = filesOf(from_);
    for (const fs::path& file : files) {
      if (fs::exists(fs::path(to_) / file)) return refuse(to_ + " holds " + file.string() + " already");
    }
    std::error_code made;
    madeFolder_ = !fs::exists(to_);
    fs::create_directories(to_, made);
    if (made) return refuse("the folder " + to_ + " cannot be made: " + made.message());
    if (!database_.empty()) {
      std::string error;
      if (!NameServer(to_, {database_, ""}, error)) return refuse(error);
    }
    if (!copyRecords()) return 1;
    for (const fs::path& file : files) {
      std::error_code copied;
      fs::create_directories((fs::path(to_) / file).parent_path(), copied);
      if (!copied) fs::copy_file(fs::path(from_) / file, fs::path(to_) / file, copied);
      if (copied) return refuse("the file " + file.string() + " cannot be copied: " + copied.message());
    }
    done_ = true;
    out_ << "Copied the company of " << from_ << " into " << to_ << ": " << records_ << " records of "
         << counted_.size() << " data files, and " << files.size() << " files of the folder\n";
    return 0;
  }

private:
  int refuse(const std::string& why) {
    err_ << "korvane copy-company: " << why << '\n';
    return 1;
  }

  // Tells what failed, with the error state's account of why; false.
  bool failed(const std::string& what) {
    err_ << "korvane copy-company: " << what << ": " << ErrorDescription() << '\n';
    return false;
  }

  bool copyRecords() {
    std::unique_ptr<Connection> source = Connection::open(from_, false, nullptr);
    if (!source) return failed("the company of " + from_ + " cannot be opened");
    std::unique_ptr<Connection> target = Connection::open(to_, true, nullptr);
    if (!target) return failed("the new company's database cannot be opened");
    for (const File* file : TablesOfTheDictionary()) {
      std::optional<bool> held = target->tableExists(file->table(), file);
      if (!held) return failed("the new company's database cannot be read");
      if (*held) {
        refuse("the database " + database_ + " holds a company already (" + file->name() + ")");
        return false;
      }
      // A table an older version made gets its new columns first, as an
      // open of the file gives them.
      held = source->tableExists(file->table(), file);
      if (!held) return failed("the company of " + from_ + " cannot be read");
      if (*held && !BringSchemaUpToDate(*source, *file, source->lockWait()))
        return failed("the company's " + std::string(file->name()) + " cannot be read");
    }
    if (!target->begin(nullptr)) return failed("the new company's transaction cannot begin");
    if (!source->beginSnapshot(nullptr)) {
      target->rollback();
      return failed("the company of " + from_ + " cannot be read");
    }
    // A long copy tells where it stands every few seconds.
    auto lastTold = std::chrono::steady_clock::now();
    bool copied = CopyCompanyRecords(*source, *target, [&](std::string_view table, std::int64_t count) {
      std::int64_t& counted = counted_[std::string(table)];
      records_ += count - counted;
      counted = count;
      if (std::chrono::steady_clock::now() - lastTold < std::chrono::seconds(2)) return;
      out_ << "  copying " << table << ": " << count << " records; " << records_ << " in all so far\n" << std::flush;
      lastTold = std::chrono::steady_clock::now();
    });
    source->endSnapshot();
    if (!copied) {
      ErrorSnapshot error = SaveError();
      target->rollback();
      RestoreError(error);
      return failed("the records cannot be copied");
    }
    if (!target->commit(nullptr)) return failed("the new company's records cannot be committed");
    return true;
  }

  std::string from_;
  std::string to_;
  std::string database_;
  std::ostream& out_;
  std::ostream& err_;
  bool madeFolder_ = false;
  bool done_ = false;
  std::int64_t records_ = 0;
  std::map<std::string, std::int64_t> counted_;  // by table
};

int copyCompany(const CommandArgs& given, std::ostream& out, std::ostream& err) {
  CommandArgs args = given;
  bool missing = false;
  std::string from = TakeOption(args, "--data", &missing);
  std::string to = TakeOption(args, "--to", &missing);
  std::string database = TakeOption(args, "--database", &missing);
  if (missing || from.empty() || to.empty() || !args.empty()) {
    err << "usage: korvane " << Usage << '\n';
    return 2;
  }
  return Copy(from, to, database, out, err).run();
}

const CommandRegistration command{"copy-company", Usage,
                                  [](const CommandArgs& args) { return copyCompany(args, std::cout, std::cerr); }};

}  // namespace CopyCompanyInternal

}  // namespace kv
