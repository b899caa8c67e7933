/*
 * Keeps procedures in one list in the order they were added and runs them by name through a linear
 * search that compares upper-cased names. A call whose name is not found goes to a replaceable
 * notice instead. The mutex guards only that notice; the list itself is read and changed without a
 * lock.
 */
#include "platform/runtime/Procedures.h"

#include <algorithm>
#include <iostream>
#include <mutex>
#include <utility>

#include "platform/runtime/Strings.h"

namespace kv {

namespace {

std::mutex& noticeMutex() {
  static std::mutex m;
  return m;
}

void noticeOnStandardError(std::string_view name) { std::cerr << MissingProcedureText(name) << '\n'; }

std::function<void(std::string_view)>& missingNotice() {
  static std::function<void(std::string_view)> notice = noticeOnStandardError;
  return notice;
}

}  // namespace

ProcedureRegistry& ProcedureRegistry::instance() {
  // Built on first use, so registrations that run during static initialization of other source
  // files find it ready.
  static ProcedureRegistry registry;
  return registry;
}

// Does not look for duplicates: with two entries of one name, find and replace use the earlier,
// while remove erases both.
void ProcedureRegistry::add(std::string name, ProcedureKind kind, std::function<void()> body) {
  procedures_.push_back({std::move(name), kind, std::move(body)});
}

std::function<void()> ProcedureRegistry::replace(std::string_view name, std::function<void()> body) {
  std::string wanted = UPPER(name);
  for (auto& p : procedures_) {
    // The entry keeps its name and kind; only the body changes hands.
    if (UPPER(p.name) == wanted) return std::exchange(p.body, std::move(body));
  }
  add(std::string(name), ProcedureKind::Internal, std::move(body));
  return {};
}

void ProcedureRegistry::remove(std::string_view name) {
  std::string wanted = UPPER(name);
  std::erase_if(procedures_, [&wanted](const ProcedureInfo& p) { return UPPER(p.name) == wanted; });
}

const ProcedureInfo* ProcedureRegistry::find(std::string_view name) const {
  std::string wanted = UPPER(name);
  // The result points into the vector, so a later add or remove can leave it dangling.
  for (const auto& p : procedures_) {
    if (UPPER(p.name) == wanted) return &p;
  }
  return nullptr;
}

std::vector<std::string> ProcedureRegistry::exportedNames() const {
  std::vector<std::string> names;
  for (const auto& p : procedures_) {
    if (p.kind == ProcedureKind::Exported) names.push_back(UPPER(p.name));
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> ProcedureRegistry::allNames() const {
  std::vector<std::string> names;
  for (const auto& p : procedures_) names.push_back(p.name);
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return UPPER(a) < UPPER(b); });
  return names;
}

bool CallProcedure(std::string_view name) {
  if (const ProcedureInfo* p = ProcedureRegistry::instance().find(name)) {
    p->body();
    return true;
  }
  std::function<void(std::string_view)> notice;
  {
    std::lock_guard lock(noticeMutex());
    // Copied under the lock but called after it is released, so a notice may itself call
    // SetMissingProcedureNotice without deadlock.
    notice = missingNotice();
  }
  notice(name);
  return false;
}

void SetMissingProcedureNotice(std::function<void(std::string_view)> notice) {
  std::lock_guard lock(noticeMutex());
  missingNotice() = notice ? std::move(notice) : noticeOnStandardError;
}

std::string MissingProcedureText(std::string_view name) {
  return UPPER(name) + " is not available in this version of the library.";
}

}  // namespace kv
