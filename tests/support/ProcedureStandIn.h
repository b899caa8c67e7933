// Stands in for a registered procedure while it lives: `body` runs in its
// place, and the calls are counted. The procedure it replaced comes back
// afterwards; one that was not registered is taken out again, so that
// later tests see it missing.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <utility>

#include "platform/runtime/Procedures.h"

namespace kv::testsupport {

class ProcedureStandIn {
public:
  ProcedureStandIn(std::string procedure, std::function<void()> body) : name_(std::move(procedure)) {
    kept_ = ProcedureRegistry::instance().replace(name_, [this, body] {
      calls.fetch_add(1);
      if (body) body();
    });
  }
  ~ProcedureStandIn() {
    if (kept_) ProcedureRegistry::instance().replace(name_, kept_);
    else ProcedureRegistry::instance().remove(name_);
  }
  ProcedureStandIn(const ProcedureStandIn&) = delete;
  ProcedureStandIn& operator=(const ProcedureStandIn&) = delete;

  std::atomic<int> calls{0};

private:
  std::string name_;
  std::function<void()> kept_;
};

}  // namespace kv::testsupport
