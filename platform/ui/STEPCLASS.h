// STEPCLASS and its kinds: how far through a list a row stands, measured by
// the value of the sort order's first key field rather than by counting
// rows. The list's scroll thumb shows that measure, and dragging the thumb
// to a point finds the first row at or after the value of that point, so
// that half way down a customer list by name is about "M", whatever the
// number of customers beginning with "A".
//
//   StepLongClass     whole numbers: the value lies on the straight line
//                     from the first row's value to the last row's
//   StepRealClass     real numbers and decimals, the same way
//   StepStringClass   text: the first four letters and digits read as a
//                     fraction (letter case ignored; other characters sort
//                     before "0")
//
// A list without a spread of values (one row, or all alike) stands at 0.
#pragma once

#include <string>

#include "platform/runtime/Value.h"

namespace kv {

class STEPCLASS {
public:
  virtual ~STEPCLASS() = default;
  // The values of the list's first and last rows.
  void SetLimits(const Value& low, const Value& high);
  // How far (0 to 100) a value lies from the first row's to the last's.
  int GetPercentile(const Value& value) const;
  // The value that lies `percent` (0 to 100) of the way.
  virtual Value GetValue(int percent) const = 0;

protected:
  // The value as a point on the scale of this kind.
  virtual double PointOf(const Value& value) const = 0;
  double Low = 0;
  double High = 0;
};

class StepLongClass : public STEPCLASS {
public:
  Value GetValue(int percent) const override;

protected:
  double PointOf(const Value& value) const override;
};

class StepRealClass : public STEPCLASS {
public:
  Value GetValue(int percent) const override;

protected:
  double PointOf(const Value& value) const override;
};

class StepStringClass : public STEPCLASS {
public:
  Value GetValue(int percent) const override;

protected:
  double PointOf(const Value& value) const override;
};

}  // namespace kv
