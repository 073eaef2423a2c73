#pragma once
// Bools by key, kept across launches as an XML plist in a Storage (on the desktop an atomic file
// under the user's data folder). A key never written reads false. Every set writes the whole
// record at once. A record that cannot be read is kept aside, logged, and read as empty.

#include <map>
#include <string>

namespace cb {

class Storage;

class KeyValueStore {
 public:
  // Reads what the storage holds; the storage must outlive the store.
  explicit KeyValueStore(Storage& storage);
  bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
  void setBoolForKey(const std::string& key, bool value);
  // Where the settings are kept, for messages.
  std::string where() const;
  // False when the last write failed (the old record is then left intact).
  bool lastWriteOk() const { return lastWriteOk_; }

 private:
  void load();
  bool save();
  Storage& storage_;
  std::map<std::string, bool> values_;
  bool lastWriteOk_ = true;
};

}  // namespace cb
