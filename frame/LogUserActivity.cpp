#include "frame/LogUserActivity.h"

#include "platform/data/FileManager.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"

namespace kv {

namespace {

constexpr BYTE loggingOn = 2;

bool setField(File& log, std::string_view name, const Value& value) {
  int index = log.layout().fieldIndex(name);
  if (index < 0) return false;
  log.field(static_cast<std::size_t>(index)).set(value);
  return true;
}

}  // namespace

bool LogUserActivity(std::string_view moduleTitle, std::string_view action) {
  if (GLO.LOGUSERACTIVITY != loggingOn) return false;
  File* log = File::find("USERLOG");
  if (!log) return false;
  FILEMANAGER& access = log->access();
  if (access.Open() != Level::Benign) return false;
  CLEAR(*log);
  bool filled = setField(*log, "UserID", Value(UserID.view())) && setField(*log, "Date", Value(static_cast<long>(TODAY()))) &&
                setField(*log, "Time", Value(static_cast<long>(CLOCK()))) &&
                setField(*log, "Title", Value(moduleTitle.substr(0, 40))) &&
                setField(*log, "Action", Value(action.substr(0, 100)));
  bool added = filled && access.Insert() == Level::Benign;
  access.Close();
  return added;
}

}  // namespace kv
