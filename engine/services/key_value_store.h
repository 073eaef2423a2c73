#pragma once
// Bools by key, kept across launches in one plist file. A key never written reads false. Every
// set is written atomically (temp file, fsync, rename). An unreadable file is renamed aside with a
// ".corrupt" suffix, logged, and read as empty.

#include <map>
#include <string>

namespace cb {

class KeyValueStore {
 public:
  // `dir` is the folder of the settings file ("" = $XDG_DATA_HOME/critter-boutique, falling back
  // to ~/.local/share/critter-boutique). The folder is made when missing.
  explicit KeyValueStore(std::string dir, std::string fileName = "settings.plist");
  bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
  void setBoolForKey(const std::string& key, bool value);
  const std::string& filePath() const { return path_; }
  // False when the last write failed (the old file is then left intact).
  bool lastWriteOk() const { return lastWriteOk_; }

 private:
  void load();
  bool save();
  std::string path_;
  std::map<std::string, bool> values_;
  bool lastWriteOk_ = true;
};

}  // namespace cb
