#pragma once
// Bools by key, kept across launches as an XML plist in a Storage (on the desktop an atomic file
// under the user's data folder). A key never written reads false. Every set writes the whole
// record at once. A record that is not a valid settings plist is kept aside, logged, and read as
// empty; when it cannot be kept aside (too many copies kept already, the rename fails) no save
// writes over it until a later save manages to keep it aside. One that cannot be read at all
// (permission denied) is logged and left alone: the run plays with the defaults and never writes
// over it. A value of another kind than a bool (or an integer standing for one) reads as never
// set, said in one line. A save that fails is logged once, until one succeeds again.

#include <map>
#include <string>

#include "engine/services/plist_record.h"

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
  // False when the last write failed or was not made (the old record is then left intact).
  bool lastWriteOk() const { return lastWriteOk_; }

 private:
  void load();
  bool save();
  PlistRecord record_;
  std::map<std::string, bool> values_;
  bool lastWriteOk_ = true;
};

}  // namespace cb
