// LOCATORCLASS and its kinds: how the user finds a row of a list by typing.
//
//   StepLocatorClass         a key typed on the list goes to the first row
//                            whose locator field starts with that character
//   IncrementalLocatorClass  the keys typed on the list add up ("SMI") and the
//                            list goes to the first row at or after them;
//                            Backspace takes the last one back
//   EntryLocatorClass        the value accepted in an entry control of the
//                            window is looked up the same way
//
// Text compares without regard to letter case; numbers as numbers.
#pragma once

#include <string>

#include "platform/runtime/Field.h"

namespace kv {

class LOCATORCLASS {
public:
  virtual ~LOCATORCLASS() = default;
  // The record field the locator looks at, and the entry control that shows
  // what was typed (0 for none).
  void Init(const FieldRef& field, int control = 0) {
    Field = field;
    Control = control;
  }
  FieldRef Field;
  int Control = 0;
  std::string Typed;  // what is being looked for

  // Takes a key typed on the list; true when the locator wants the list to
  // locate Typed again.
  virtual bool TakeKey(int keyCode) = 0;
  // Takes the value accepted in the locator's entry control.
  virtual bool TakeAccepted(const std::string& value) { return false; }
  virtual void Reset() { Typed.clear(); }
};

class StepLocatorClass : public LOCATORCLASS {
public:
  bool TakeKey(int keyCode) override;
};

class IncrementalLocatorClass : public LOCATORCLASS {
public:
  bool TakeKey(int keyCode) override;
};

class EntryLocatorClass : public LOCATORCLASS {
public:
  bool TakeKey(int keyCode) override { return false; }
  bool TakeAccepted(const std::string& value) override;
};

// The character a key code types on a list, or 0 for keys that type none.
char TypedCharacter(int keyCode);

}  // namespace kv
