// KeptRecord: keeps a record buffer through work on its file (a scan, a
// look-up) and gives the buffer back as it was when the work is done,
// however the work ends.
#pragma once

namespace kv {

template <class Record>
class KeptRecord {
public:
  explicit KeptRecord(Record& buffer) : buffer_(buffer), copy_(buffer) {}
  ~KeptRecord() { buffer_ = copy_; }
  KeptRecord(const KeptRecord&) = delete;
  KeptRecord& operator=(const KeptRecord&) = delete;

private:
  Record& buffer_;
  Record copy_;
};

}  // namespace kv
