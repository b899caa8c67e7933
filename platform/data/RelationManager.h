// RELATIONMANAGER: the framework's manager of a file together with the files
// related to it (Relations.h), on one thread.
//
// With SETOPENRELATED, Open opens every file of the relation tree (children
// and parents, and theirs) and Close closes them again. Update and Delete
// keep the relations: where the dictionary restricts, a change of the
// linking fields or a delete is refused while children exist; where it
// cascades, the children follow (their links change, or they are deleted
// too); where it clears, their linking fields are cleared. Each runs as one
// transaction, or as part of the caller's when the caller has one running
// (a form that writes its record together with other files).
#pragma once

#include <vector>

#include "platform/data/FileManager.h"
#include "platform/data/Relations.h"

namespace kv {

class RELATIONMANAGER {
public:
  explicit RELATIONMANAGER(FILEMANAGER& me) : Me(me) {}
  virtual ~RELATIONMANAGER() = default;
  RELATIONMANAGER(const RELATIONMANAGER&) = delete;
  RELATIONMANAGER& operator=(const RELATIONMANAGER&) = delete;

  FILEMANAGER& Me;
  // Seconds a write of several files waits for other processes' locks.
  double LockWait = 5;

  void Init() {}
  // Closes what Open opened and forgets SETOPENRELATED.
  void Kill();
  void SETOPENRELATED(bool openRelated = true) { openRelated_ = openRelated; }

  virtual int Open();
  virtual int Close();
  // Me.Insert(); there is nothing to keep for a new record.
  int Insert() { return Me.Insert(); }
  // Writes the changed record, taking its children along where its linking
  // fields changed (restricted: refused and the fields put back).
  virtual int Update();
  // Deletes the current record and, by the relations, its children; asks
  // "Confirm Delete" first when `ask`. Level::Cancel when the user said no.
  virtual int Delete(bool ask = true);

private:
  std::vector<std::vector<File*>> openedRelated_;
  bool openRelated_ = false;
};

}  // namespace kv
