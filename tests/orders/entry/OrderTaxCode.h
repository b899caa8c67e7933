// The tax code the order tests bill under: "ZT-825", state ZT at 6.25 %
// and the local item "ZT-LOCAL" at 2.00 %, 8.25 % in all.
#pragma once

#include <gtest/gtest.h>

#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARTCODE.h"
#include "platform/dictionary/ARTITEM.h"
#include "platform/dictionary/PRSTATE.h"

namespace kv::testsupport {

inline void AddOrderTaxCode() {
  for (File* f : {&PRSTATE, &ARTITEM, &ARTCODE}) OPEN(*f);
  CLEAR(PRSTATE);
  PRS.STATEID = "ZT";
  PRS.SALESTAXRATE = 6.25;
  ADD(PRSTATE);
  CLEAR(ARTITEM);
  ARTI.LOCALID = "ZT-LOCAL";
  ARTI.RATE = 2.0;
  ADD(ARTITEM);
  CLEAR(ARTCODE);
  ART.TAXCODE = "ZT-825";
  ART.STATEID = "ZT";
  ART.LOCAL1 = "ZT-LOCAL";
  ADD(ARTCODE);
  EXPECT_EQ(ERRORCODE(), 0) << ERROR();
  for (File* f : {&PRSTATE, &ARTITEM, &ARTCODE}) CLOSE(*f);
}

}  // namespace kv::testsupport
