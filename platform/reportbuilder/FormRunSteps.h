// The steps every procedure that runs user-designed forms takes alike: the
// form file's full name from the report builder's globals, the refusal of
// a form saved for another procedure, the record copies a run switches
// between at a break, the form's "=" filter worked out before the view
// opens, and the previewer's zoom flags.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/runtime/Types.h"

namespace kv {

class Bindings;
class File;

// The folder, a backslash unless it ends in one, and the file name; the
// file name alone when either is blank.
std::string FormFilePath(std::string_view folder, std::string_view file);

// The refusal of a loaded form whose report type is not the procedure's:
// "Different report type" with the stop icon. True when the types differ.
bool RefuseOtherReportType(const std::string& fileName, const std::string& formType,
                           const std::string& requiredType);

// A filter that begins with "=" replaced by what it works out to over the
// bound names; one that cannot be worked out is told (the error, ":|" and
// what is left) and becomes "0 = 1", which no row passes.
void ResolveViewFilter(std::string& filter, const Bindings& names);

// The previewer's zoom flags from GLO:PREVIEWZOOM: 0 gives 0, 1 gives 16,
// any other value 8; a zoom of 2 becomes 100 first and stays so.
int PreviewZoomFlags();

// The copies of the record buffers (and of one area of bound variables)
// that the run keeps: the values stored last and the ones before them.
class RecordCopies {
public:
  void addFile(File& file);
  // An area of bound variables, copied byte for byte.
  template <class Area>
  void setVariables(Area& area) {
    static_assert(std::is_trivially_copyable_v<Area>);
    addArea(&area, sizeof area);
  }
  void store();
  void restoreCurrent();
  void restorePrevious();

private:
  struct Copy {
    unsigned char* live;
    std::size_t size;
    std::vector<unsigned char> current;
    std::vector<unsigned char> previous;
  };
  void addArea(void* area, std::size_t size);
  static void put(Copy& copy, const std::vector<unsigned char>& from);
  std::vector<Copy> copies_;
};

}  // namespace kv
