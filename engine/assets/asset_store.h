#pragma once
// Every asset is looked up by its plain file name in the content pack, whose bytes come from an
// AssetSource (a folder, a phone's packaged assets, a browser's preloaded files). A name with a
// path separator or ".." is refused. An asset that cannot be used, whether it is absent or there
// but broken (a picture that does not decode, a font that does not open, a sound that does not
// play, a plist that does not parse, level data of the wrong shape), is logged once by its pack
// name, told to the trace and counted; the game goes on without it.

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
  // An asset of a part of the pack that is still on its way (see AssetSource): exists() says
  // no, in one line, without counting it as missing.
  bool pending(const std::string& name) const;
  // Every part of the pack the scene (its outside name) needs has arrived.
  bool readyFor(const std::string& sceneName) const;
  // Watches every asset asked for by name (exists, reads, sprite frames' atlases), in order.
  std::function<void(const std::string&)> onUse;
  void noteUse(const std::string& name) {
    if (onUse) onUse(name);
  }
  // The whole asset. False when it is missing (counted as by exists) or cannot be read (reported
  // as broken); `out` is then empty.
  bool readBytes(const std::string& name, std::vector<unsigned char>& out);

  // Reads an XML plist. Missing: an empty dictionary, counted as missing. Malformed: one log line
  // with the file name and what the parser said, and an empty dictionary. Every value carries its
  // origin (file and key path) for DataError messages. A file larger than `maxBytes` is refused
  // as malformed (a kind of file whose real copies are small, such as level data, says so).
  Value readPlist(const std::string& name);
  Value readPlist(const std::string& name, size_t maxBytes);

  // Records a missing asset found elsewhere (a sprite frame name that no atlas holds). A name
  // already reported (missing or broken) is not reported again.
  void reportMissing(const std::string& name);
  // Assets absent from the pack (refused names included).
  size_t missingCount() const { return missing_.size(); }
  const std::vector<std::string>& missingNames() const { return missingOrder_; }
  // Watches every missing name the first time it is reported (the trace).
  std::function<void(const std::string&)> onMissing;

  // Records an asset that is there but cannot be used (a picture that does not decode, a font
  // that does not open, a sound that does not play, a broken atlas or particle file): logs
  // "<name>: <what>" the first time for that name and counts it. A `what` that starts with the
  // name itself ("X.plist: frames/a.png: ...", as a DataError says it) is not repeated.
  void reportBroken(const std::string& name, const std::string& what);
  size_t brokenCount() const { return broken_.size(); }
  // Watches every broken asset the first time it is reported (the trace), with what is wrong.
  std::function<void(const std::string& name, const std::string& what)> onBroken;

  // Every asset that could not be used, absent or broken, each counted once: the run's
  // "missing_assets" figure.
  size_t unusableCount() const { return missing_.size() + broken_.size(); }
  bool isUnusable(const std::string& name) const;

  // A data error the game found in a file of the pack (level data of the wrong shape): the
  // message goes to the log and the trace as a data error, and `file`, when it names an asset
  // that was read, is counted as broken (once, without a second log line).
  void reportDataError(const std::string& message, const std::string& file = std::string());
  // Watches every data error the game reports (the trace).
  std::function<void(const std::string&)> onDataError;

  // Unsafe names refused by resolve (they are counted as missing too).
  size_t refusedCount() const { return refused_.size(); }

 private:
  AssetSource& source_;
  std::set<std::string> missing_;
  std::vector<std::string> missingOrder_;
  std::set<std::string> broken_;
  std::set<std::string> refused_;
  std::set<std::string> early_;  // asked for before their part arrived (said once)
};

}  // namespace cb
