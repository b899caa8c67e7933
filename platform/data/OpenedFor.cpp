/*
 * Opens files through their managers one after another, noting each in files_ or relations_ only
 * once its open has answered Benign, and closes the noted ones in reverse. The constructors all
 * end in one of the two open() overloads, and the destructor goes through close().
 */
#include "platform/data/OpenedFor.h"

#include "platform/data/FileManager.h"
#include "platform/data/Levels.h"
#include "platform/data/RelationManager.h"

namespace kv {

OpenedFor::OpenedFor(FILEMANAGER& file, Failure failure) { open({&file}, failure); }

OpenedFor::OpenedFor(std::initializer_list<FILEMANAGER*> files, Failure failure) {
  open(std::vector<FILEMANAGER*>(files), failure);
}

OpenedFor::OpenedFor(const std::vector<FILEMANAGER*>& files, Failure failure) { open(files, failure); }

OpenedFor::OpenedFor(RELATIONMANAGER& file) { open(std::vector<RELATIONMANAGER*>{&file}); }

OpenedFor::OpenedFor(std::initializer_list<RELATIONMANAGER*> files) { open(std::vector<RELATIONMANAGER*>(files)); }

OpenedFor::OpenedFor(const std::vector<RELATIONMANAGER*>& files) { open(files); }

OpenedFor::~OpenedFor() { close(); }

void OpenedFor::open(const std::vector<FILEMANAGER*>& files, Failure failure) {
  try {
    for (FILEMANAGER* file : files) {
      int level = failure == Failure::Told ? file->Open() : file->TryOpen();
      if (level != Level::Benign) {
        // The failed file is not noted, so close() leaves it alone; those before it stay open
        // until the object goes.
        opened_ = false;
        failure_ = SaveError();
        return;
      }
      files_.push_back(file);
    }
  } catch (...) {
    // A file that cannot be opened at all ends the run: the files opened
    // before it are closed on the way out, as no destructor will.
    close();
    throw;
  }
}

void OpenedFor::open(const std::vector<RELATIONMANAGER*>& files) {
  try {
    for (RELATIONMANAGER* file : files) {
      if (file->Open() != Level::Benign) {
        opened_ = false;
        failure_ = SaveError();
        return;
      }
      relations_.push_back(file);
    }
  } catch (...) {
    close();
    throw;
  }
}

// Both lists are emptied, so after an explicit close() the destructor finds nothing to close a
// second time.
void OpenedFor::close() {
  for (auto file = relations_.rbegin(); file != relations_.rend(); ++file) (*file)->Close();
  relations_.clear();
  for (auto file = files_.rbegin(); file != files_.rend(); ++file) (*file)->Close();
  files_.clear();
}

}  // namespace kv
