#include "platform/ui/RichTextReader.h"

#include <atomic>

namespace kv {

namespace {

std::atomic<RichTextReader> reader{nullptr};

}  // namespace

void SetRichTextReader(RichTextReader r) { reader = r; }

std::string ReadRichText(std::string_view rtf) {
  RichTextReader r = reader;
  return r ? r(rtf) : std::string(rtf);
}

}  // namespace kv
