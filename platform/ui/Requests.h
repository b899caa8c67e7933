// The request protocol between lists, forms and pick lists: what a caller
// puts in GLOBALREQUEST and reads back from GLOBALRESPONSE.
#pragma once

namespace kv {

constexpr int InsertRecord = 1;
constexpr int ChangeRecord = 2;
constexpr int DeleteRecord = 3;
constexpr int SelectRecord = 4;
constexpr int ProcessRecord = 5;
constexpr int ViewRecord = 6;

constexpr int RequestCompleted = 1;
constexpr int RequestCancelled = 2;

}  // namespace kv
