// "korvane demo [--data DIR]": creates (or refreshes) the demo company.
//
// Each subsystem adds its own steps (its set-up records, its sample data)
// from its own source file in its folder under demo/, with an order number
// that places them among the others; the command runs them in that order and
// each step prints what it made. A step refreshes what it owns: running the
// demo again gives the same company.
//
// The demo is a library of its own on top of every subsystem, outside
// libzunar: the steps and the command register when the program or a test
// loads it. The framework of steps lives here with them, not in the data
// layer, since nothing but the demo writes demo rows.
//
//   const DemoStep customers{200, "customers", [](DemoContext& demo) { ... }};
#pragma once

#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/runtime/Commands.h"

namespace kv {

struct DemoContext {
  std::string folder;  // the company's data folder (also DATAPATH)
  std::ostream& out;   // where the step tells what it made
};

// Answers false when the step failed (after telling why on `out`); the demo
// then stops.
using DemoBody = std::function<bool(DemoContext& demo)>;

struct DemoStep {
  DemoStep(int order, std::string name, DemoBody body);
};

class File;

// For steps: opens the file in the demo's folder, creating it when missing,
// and empties it; false (having said why on `out`) when it cannot.
bool RefreshDemoFile(File& file, DemoContext& demo);
// Opens the file in the demo's folder, creating it when missing, and keeps
// its records; false (having said why on `out`, after the step's name when
// one is given) when it cannot.
bool OpenDemoFile(File& file, DemoContext& demo, std::string_view step = {});
// Tells why the file's last statement failed and closes it: false, for the
// step to return.
bool DemoFileFailed(File& file, DemoContext& demo);
// Opens every file as OpenDemoFile does, runs `fill` when all of them
// opened, and closes them: false when a file could not be opened (each
// told) or `fill` failed.
bool FillDemoFiles(std::initializer_list<File*> files, DemoContext& demo, const std::function<bool()>& fill);
// Adds the file's buffer as a record; false (having said why) when it cannot.
bool AddDemoRecord(File& file, DemoContext& demo);
// Deletes the record the buffer's key names, so that a step that owns it
// makes it afresh; nothing when there is none.
struct Key;
void RemoveDemoRecord(File& file, const Key& key);

// Runs the command: the exit status.
int RunDemo(const CommandArgs& args, std::ostream& out, std::ostream& err);

}  // namespace kv
