#pragma once
// One record of a Storage held as a plist value (the settings, the album beside them): read once,
// written whole on every save through the storage's atomic write. What is there and not a record
// of ours (no plist, or one that fails the owner's check) is kept aside, said in one line, and
// read as empty; while it cannot be kept aside, no save writes over it. A record that cannot be
// read at all (permission denied) is said and never written over in this run. A save that fails
// is said once, until one goes through again.

#include <functional>
#include <string>

#include "engine/core/value.h"

namespace cb {

class Storage;

class PlistRecord {
 public:
  // "" when the root read is a record of ours, else what is wrong with it.
  using Check = std::function<std::string(const Value& root)>;

  // How the log lines name what a run starts with when the record cannot be used.
  struct Words {
    const char* fresh;     // after it was kept aside: "empty settings"
    const char* fallback;  // while it cannot be read: "the default settings"
  };

  // `name` names the record in the plist reader's messages ("settings.plist"); the storage must
  // outlive the record.
  PlistRecord(Storage& storage, std::string name, Words words);

  // What the storage holds, checked: the root value, or null (nothing yet, kept aside, or not
  // readable: each said in one log line but the first).
  Value load(const Check& isOurs);
  // Replaces the record with `root`; false (said once) when it was not written.
  bool save(const Value& root);
  // Where the record is, for messages.
  std::string where() const;

 private:
  bool keepAsidePending();
  Storage& storage_;
  std::string name_;
  Words words_;
  bool keepOff_ = false;       // it could not be read: never written over
  bool asidePending_ = false;  // not ours and still in its place: kept aside before a save
  bool failing_ = false;       // the last save failed (and was said)
};

}  // namespace cb
