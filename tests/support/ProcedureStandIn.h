// A test's stand-in for a procedure (one that would reach a device or a
// service, or is not written yet), for the life of the object: afterwards
// the procedure it replaced is back, or, where there was none, the stand-in
// is taken out, so later tests in the program see the procedure missing.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "platform/runtime/Procedures.h"

namespace kv::testsupport {

class ProcedureStandIn {
public:
  ProcedureStandIn(std::string name, std::function<void()> body)
      : name_(std::move(name)), kept_(ProcedureRegistry::instance().replace(name_, std::move(body))) {}
  ~ProcedureStandIn() {
    if (kept_) ProcedureRegistry::instance().replace(name_, kept_);
    else ProcedureRegistry::instance().remove(name_);
  }
  ProcedureStandIn(const ProcedureStandIn&) = delete;
  ProcedureStandIn& operator=(const ProcedureStandIn&) = delete;

private:
  std::string name_;
  std::function<void()> kept_;
};

}  // namespace kv::testsupport
