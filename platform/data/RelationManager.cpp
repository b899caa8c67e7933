/*
 * Applies the rules between parent and child files when a record is updated or deleted, and opens
 * and closes related files together. Update and Delete open the files below their own, start a
 * transaction unless the caller has one, deal with the children and then write the record itself.
 * They commit or roll back only a transaction they started, turn the outcome into a message and
 * close what they opened. Open and Close work as a pair through a stack of lists, one list for
 * each open.
 */
#include "platform/data/RelationManager.h"

#include <algorithm>
#include <cstring>

#include "platform/data/FileErrors.h"
#include "platform/data/RecordCodec.h"
#include "platform/runtime/Message.h"

namespace kv {

namespace {

bool contains(const std::vector<File*>& files, const File* file) {
  return std::find(files.begin(), files.end(), file) != files.end();
}

// Every file related to `file`, directly or through others, `file` first.
void relationTree(File* file, std::vector<File*>& tree) {
  // The check ends the recursion when relations form a circle or a file is related to itself,
  // since the walk goes both up to parents and down to children.
  if (contains(tree, file)) return;
  tree.push_back(file);
  for (const Relation& r : AllRelations()) {
    if (r.parent == file) relationTree(r.child, tree);
    if (r.child == file) relationTree(r.parent, tree);
  }
}

// The files a delete or an update of `file` may reach: its children and theirs.
void descendants(File* file, std::vector<File*>& files) {
  // Only the way down is followed, as the parents of a file are not touched by its deletes and
  // updates. The check also stops circular relations.
  if (contains(files, file)) return;
  files.push_back(file);
  for (const Relation& r : AllRelations()) {
    if (r.parent == file) descendants(r.child, files);
  }
}

bool sameBytes(const FieldDecl& field, const void* a, const void* b) {
  return std::memcmp(static_cast<const unsigned char*>(a) + field.offset,
                     static_cast<const unsigned char*>(b) + field.offset, field.storage) == 0;
}

// The linking fields of the child record `childRecord` set from the
// parent's `parentRecord`.
void copyLinks(const Relation& r, const void* parentRecord, void* childRecord) {
  auto* child = static_cast<unsigned char*>(childRecord);
  auto* parent = static_cast<unsigned char*>(const_cast<void*>(parentRecord));
  for (std::size_t i = 0; i < r.links.size(); ++i) {
    const FieldDecl& pf = r.parent->layout().fields()[r.parentField(i)];
    const FieldDecl& cf = r.child->layout().fields()[r.childField(i)];
    // Fields of equal type and storage have the same layout, so their bytes can be copied without
    // a conversion.
    if (pf.storage == cf.storage && pf.type == cf.type) {
      std::memcpy(child + cf.offset, parent + pf.offset, cf.storage);
    } else {
      // Linked fields of different types take the value as the runtime assigns it.
      cf.at(child).set(pf.at(parent).get());
    }
  }
}

// Both images are records of the parent. A change in one linking field is enough; changes in other
// fields do not concern the children.
bool linksChanged(const Relation& r, const void* before, const void* after) {
  for (std::size_t i = 0; i < r.links.size(); ++i) {
    if (!sameBytes(r.parent->layout().fields()[r.parentField(i)], before, after)) return true;
  }
  return false;
}

// The positions of the children of the parent record `parentRecord`.
std::vector<std::int64_t> childrenOf(const Relation& r, const void* parentRecord) {
  // The search runs on a private copy of the child's buffer carrying the parent's linking values,
  // so the buffer keeps its content. The number of links says how many key parts must match. The
  // positions are returned as a finished list, so the callers can change or delete those children
  // while going through it.
  std::vector<unsigned char> probe(r.child->layout().recordSize());
  std::memcpy(probe.data(), r.child->buffer(), probe.size());
  copyLinks(r, parentRecord, probe.data());
  return PositionsMatching(*r.childKey, r.links.size(), probe.data());
}

// Keeps a file's buffer through the work on its records.
class BufferKeeper {
public:
  explicit BufferKeeper(const File& file) : file_(file), copy_(file.layout().recordSize()) {
    std::memcpy(copy_.data(), file.buffer(), copy_.size());
  }
  // Restoring in the destructor covers each return, also after a refusal or an error halfway
  // through the children.
  ~BufferKeeper() { std::memcpy(file_.buffer(), copy_.data(), copy_.size()); }

private:
  const File& file_;
  std::vector<unsigned char> copy_;
};

// Runs the actions of the relations below the current record of `file`;
// false with `refusedBy` set (or the error state) when it cannot.
bool deleteChildren(File& file, const File** refusedBy);

// The children go first, so that a Restrict further down stops the delete before this record is
// gone. The record is read again before DELETE because the work below may have left another record
// of the same file current, as when a file is its own child.
bool deleteRecordAndChildren(File& file, std::int64_t position, const File** refusedBy) {
  GET(file, position);
  if (ERRORCODE() != 0) return false;
  if (!deleteChildren(file, refusedBy)) return false;
  GET(file, position);
  if (ERRORCODE() != 0) return false;
  DELETE(file);
  return ERRORCODE() == 0;
}

// Keeps the child record and empties just its linking fields, leaving the rest as it was read.
bool clearLinks(const Relation& r, std::int64_t position) {
  GET(*r.child, position);
  if (ERRORCODE() != 0) return false;
  for (std::size_t i = 0; i < r.links.size(); ++i) {
    const FieldDecl& cf = r.child->layout().fields()[r.childField(i)];
    ClearRecord(std::span<const FieldDecl>(&cf, 1), static_cast<unsigned char*>(r.child->buffer()));
  }
  PUT(*r.child);
  return ERRORCODE() == 0;
}

// Calls itself through deleteRecordAndChildren, so a cascade goes down as many levels as there are
// children. A Restrict met late can follow deletes already made for an earlier relation; on false,
// the surrounding transaction has to be rolled back to undo them.
bool deleteChildren(File& file, const File** refusedBy) {
  // The parent is copied because a cascade within the same file reads other records into this
  // buffer, while later relations still need the original linking values.
  std::vector<unsigned char> parent(file.layout().recordSize());
  std::memcpy(parent.data(), file.buffer(), parent.size());
  for (const Relation& r : AllRelations()) {
    if (r.parent != &file || r.onDelete == RelationAction::None) continue;
    BufferKeeper keep(*r.child);
    std::vector<std::int64_t> children = childrenOf(r, parent.data());
    // The error is tested before the empty list, as a failed search must not pass for a parent
    // without children.
    if (ERRORCODE() != 0) return false;
    if (children.empty()) continue;
    if (r.onDelete == RelationAction::Restrict) {
      *refusedBy = r.child;
      return false;
    }
    for (std::int64_t position : children) {
      bool done = r.onDelete == RelationAction::Cascade ? deleteRecordAndChildren(*r.child, position, refusedBy)
                                                        : clearLinks(r, position);
      if (!done) return false;
    }
  }
  return true;
}

// Takes the children of the record stored as `before` along to the links
// of `after` (the buffer), or refuses.
bool updateChildren(File& file, const void* before, const File** refusedBy) {
  // Runs before the parent is written: `before` finds the children by their old links, and the
  // buffer supplies the new ones. Relations whose linking fields are unchanged are passed over, so
  // a Restrict does not hinder edits to other fields.
  for (const Relation& r : AllRelations()) {
    if (r.parent != &file || r.onUpdate == RelationAction::None) continue;
    if (!linksChanged(r, before, file.buffer())) continue;
    BufferKeeper keep(*r.child);
    std::vector<std::int64_t> children = childrenOf(r, before);
    if (ERRORCODE() != 0) return false;
    if (children.empty()) continue;
    if (r.onUpdate == RelationAction::Restrict) {
      *refusedBy = r.child;
      return false;
    }
    for (std::int64_t position : children) {
      if (r.onUpdate == RelationAction::Clear) {
        if (!clearLinks(r, position)) return false;
        continue;
      }
      // The child is read whole before its links are replaced, so that PUT writes its other fields
      // back unchanged.
      GET(*r.child, position);
      if (ERRORCODE() != 0) return false;
      copyLinks(r, file.buffer(), r.child->buffer());
      PUT(*r.child);
      if (ERRORCODE() != 0) return false;
    }
  }
  return true;
}

// Opens what is not open of `files` through their managers; the ones it opened.
std::vector<File*> openAll(const std::vector<File*>& files) {
  // Files that were open already are left out of the list, so closing the list later does not take
  // them from whoever opened them.
  std::vector<File*> opened;
  for (File* f : files) {
    if (IsOpen(*f)) continue;
    if (f->access().Open() != Level::Benign) break;
    opened.push_back(f);
  }
  return opened;
}

void closeAll(const std::vector<File*>& files) {
  for (File* f : files) f->access().Close();
}

// Puts the linking fields of the buffer back to their stored values.
void restoreLinks(File& file, const void* stored) {
  // Only fields that link to children go back to their stored values; other edits in the buffer
  // stay for the user to save again.
  for (const Relation& r : AllRelations()) {
    if (r.parent != &file) continue;
    for (std::size_t i = 0; i < r.links.size(); ++i) {
      const FieldDecl& f = file.layout().fields()[r.parentField(i)];
      std::memcpy(static_cast<unsigned char*>(file.buffer()) + f.offset,
                  static_cast<const unsigned char*>(stored) + f.offset, f.storage);
    }
  }
}

}  // namespace

// Each Close takes one list off the stack, so the loop ends after as many closes as there were
// opens.
void RELATIONMANAGER::Kill() {
  while (!openedRelated_.empty()) Close();
  openRelated_ = false;
}

// Each open that gets past the file itself pushes one list, an empty one when related files are
// not wanted, so that each Close finds its counterpart.
int RELATIONMANAGER::Open() {
  int result = Me.Open();
  if (result != Level::Benign) return result;
  std::vector<File*> opened;
  if (openRelated_) {
    std::vector<File*> tree;
    relationTree(&Me.file(), tree);
    for (File* f : tree) {
      if (f == &Me.file()) continue;
      result = f->access().Open();
      if (result != Level::Benign) break;
      opened.push_back(f);
    }
  }
  // The list is pushed before the result is tested, so that after a failure Close shuts the
  // related files opened so far as well as the file itself.
  openedRelated_.push_back(std::move(opened));
  if (result != Level::Benign) Close();
  return result;
}

int RELATIONMANAGER::Close() {
  if (!openedRelated_.empty()) {
    closeAll(openedRelated_.back());
    openedRelated_.pop_back();
  }
  return Me.Close();
}

int RELATIONMANAGER::Update() {
  File& file = Me.file();
  const void* storedRecord = StoredRecord(file);
  // Without a stored record there are no old links to compare, so the write goes to the plain
  // update.
  if (!storedRecord) return Me.Update();
  // The stored image is copied before any GET or PUT runs, so that finding the children and
  // restoring the links both work from the values as they were before this update.
  std::vector<unsigned char> before(static_cast<const unsigned char*>(storedRecord),
                                    static_cast<const unsigned char*>(storedRecord) + file.layout().recordSize());
  std::vector<File*> files;
  descendants(&file, files);
  std::vector<File*> opened = openAll(files);
  // Inside the caller's transaction the write takes part in it; an error
  // left from the caller's own work is not this write's.
  bool own = !InTransaction();
  if (own) LOGOUT(LockWait, std::span<File* const>(files));
  if (own && ERRORCODE() != 0) {
    int level = Me.Errors().ThrowFile(Msg::LogoutFailed, Me.Name());
    closeAll(opened);
    return level;
  }
  const File* refusedBy = nullptr;
  bool done = updateChildren(file, before.data(), &refusedBy);
  if (done) {
    PUT(file);
    done = ERRORCODE() == 0;
  }
  int result = Level::Benign;
  if (done) {
    if (own) COMMIT();
    // When the transaction is the caller's, the error code is still 0 from the test above, so this
    // catches a failed COMMIT.
    if (ERRORCODE() != 0) result = Me.Errors().ThrowMessage(Msg::PutFailed, ERROR(), Me.Name());
  } else {
    // The error is saved around the rollback, which may change the error state, so that the
    // message reports the cause of the failure.
    ErrorSnapshot error = SaveError();
    if (own) ROLLBACK();
    RestoreError(error);
    if (refusedBy) {
      // After a refusal the buffer returns to the links the children still carry, so it agrees
      // with them again.
      restoreLinks(file, before.data());
      result = Me.Errors().ThrowMessage(Msg::RestrictUpdate, refusedBy->name(), Me.Name());
    } else {
      result = error.code == ErrorCode::RecordChanged ? Me.Errors().ThrowFile(Msg::RecordChanged, Me.Name())
                                                      : Me.Errors().ThrowMessage(Msg::PutFailed, ERROR(), Me.Name());
    }
  }
  closeAll(opened);
  return result;
}

int RELATIONMANAGER::Delete(bool ask) {
  File& file = Me.file();
  // Declining ends here, before any file is opened or locked.
  if (ask && Me.Errors().Message(Msg::ConfirmDelete, Me.Name()) != Button::OK) return Level::Cancel;
  std::vector<File*> files;
  descendants(&file, files);
  std::vector<File*> opened = openAll(files);
  // Inside the caller's transaction the write takes part in it; an error
  // left from the caller's own work is not this write's.
  bool own = !InTransaction();
  if (own) LOGOUT(LockWait, std::span<File* const>(files));
  if (own && ERRORCODE() != 0) {
    int level = Me.Errors().ThrowFile(Msg::LogoutFailed, Me.Name());
    closeAll(opened);
    return level;
  }
  std::int64_t position = POSITION(file);
  const File* refusedBy = nullptr;
  // A position of 0 means there is no current record to delete, so the delete is not tried and the
  // failure branch runs.
  bool done = position != 0 && deleteRecordAndChildren(file, position, &refusedBy);
  int result = Level::Benign;
  if (done) {
    if (own) COMMIT();
    if (ERRORCODE() != 0) result = Me.Errors().ThrowFile(Msg::DeleteFailed, Me.Name());
  } else {
    ErrorSnapshot error = SaveError();
    if (own) ROLLBACK();
    RestoreError(error);
    // With neither a refusal nor an error, as when the position was 0, an error code is set so
    // that the message has a cause to show.
    if (!refusedBy && ERRORCODE() == 0) SetError(ErrorCode::RecordNotAvailable, &file);
    result = refusedBy ? Me.Errors().ThrowMessage(Msg::RestrictDelete, refusedBy->name(), Me.Name())
                       : Me.Errors().ThrowFile(Msg::DeleteFailed, Me.Name());
  }
  closeAll(opened);
  return result;
}

}  // namespace kv
