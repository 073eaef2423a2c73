#pragma once
// Every asset is looked up by its plain file name in the content pack, whose bytes come from an
// AssetSource (a folder, a phone's packaged assets, a browser's preloaded files). A name with a
// path separator or ".." is refused. A missing asset is logged once by name and counted; the
// game goes on without it.

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/value.h"

namespace cb {

// Parses the bytes of an XML plist (the reader under AssetStore::readPlist, also used by the
// settings store and the fuzz tests; it never touches the disk or the engine). Every value gets
// `name` as its origin and its key path. On failure returns false with `error` saying what is
// wrong (binary plist, not XML, malformed, nested too deeply, too large).
bool parsePlistBytes(const char* data, size_t size, const std::string& name, Value& out,
                     std::string& error);
// The same, giving an empty dictionary (with `name` as its origin) on failure.
Value parsePlistBytes(const char* data, size_t size, const std::string& name);

class AssetSource;

class AssetStore {
 public:
  // The source must outlive the store.
  explicit AssetStore(AssetSource& source);
  AssetSource& source() { return source_; }
  // Where the pack is, for messages.
  std::string describe() const;

  // True when the name is a plain file name (no separator, no "..", not empty).
  static bool isSafeName(const std::string& name);
  // True when the pack holds the asset; otherwise the name is counted as missing (or as refused
  // when unsafe) and logged once.
  bool exists(const std::string& name);
  // Like exists, but a miss is not counted (for optional look-ups).
  bool contains(const std::string& name) const;
  // The whole asset. False when it is missing (counted as by exists) or cannot be read (reported
  // as broken); `out` is then empty.
  bool readBytes(const std::string& name, std::vector<unsigned char>& out);

  // Reads an XML plist. Missing: an empty dictionary, counted as missing. Malformed: one log line
  // with the file name and what the parser said, and an empty dictionary. Every value carries its
  // origin (file and key path) for DataError messages.
  Value readPlist(const std::string& name);

  // Records a missing asset found elsewhere (a sprite frame name that no atlas holds).
  void reportMissing(const std::string& name);
  size_t missingCount() const { return missing_.size(); }
  const std::vector<std::string>& missingNames() const { return missingOrder_; }
  // Watches every missing name the first time it is reported (the trace).
  std::function<void(const std::string&)> onMissing;
  // Watches every data error the game reports (the trace).
  std::function<void(const std::string&)> onDataError;
  void reportDataError(const std::string& message);

  // Records an asset that exists but cannot be used (a picture that does not decode, a font
  // that does not open, a broken atlas or particle file): logs "<name>: <what>" the first time
  // for that name and counts it.
  void reportBroken(const std::string& name, const std::string& what);
  size_t brokenCount() const { return broken_.size(); }
  // Unsafe names refused by resolve (they are counted as missing too).
  size_t refusedCount() const { return refused_.size(); }

 private:
  AssetSource& source_;
  std::set<std::string> missing_;
  std::vector<std::string> missingOrder_;
  std::set<std::string> broken_;
  std::set<std::string> refused_;
};

}  // namespace cb
