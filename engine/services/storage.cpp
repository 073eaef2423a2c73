/*
 * Keeps one record in memory, where has_ tells a stored empty record from no record, and two
 * switches make reads or writes fail.
 */
#include "engine/services/storage.h"

namespace cb {

Storage::Read MemoryStorage::read(std::vector<char>& out, std::string& error) {
  out.clear();
  if (failReads_) {
    error = "Permission denied";
    return Read::Unreadable;
  }
  if (!has_) return Read::Absent;
  out.assign(data_.begin(), data_.end());
  return Read::Ok;
}

bool MemoryStorage::write(const std::string& data, std::string& error) {
  if (failWrites_) {
    error = "writes fail";
    return false;
  }
  data_ = data;
  has_ = true;
  ++writes_;
  return true;
}

bool MemoryStorage::keepAside(std::string& keptAs, std::string& error) {
  // A read now answers Absent. Another call with no write between would replace this copy with an
  // empty one.
  aside_ = data_;
  data_.clear();
  has_ = false;
  keptAs = "the record kept aside in memory";
  return true;
}

void MemoryStorage::setRecord(const std::string& data) {
  data_ = data;
  has_ = true;
}

}  // namespace cb
