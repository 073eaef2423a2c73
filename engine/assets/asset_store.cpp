#include "engine/assets/asset_store.h"

#include <cstdint>
#include <memory>

#include "engine/assets/asset_source.h"
#include "engine/core/log.h"

namespace cb {

namespace {

Value emptyDictionary(const std::string& name) {
  Value v{ValueMap{}};
  v.setOrigin(std::make_shared<const std::string>(name), "");
  return v;
}

}  // namespace

Value parsePlistBytes(const char* data, size_t size, const std::string& name) {
  Value v;
  std::string error;
  if (parsePlistBytes(data, size, name, v, error)) return v;
  return emptyDictionary(name);
}

// ---------------------------------------------------------------- AssetStore

AssetStore::AssetStore(AssetSource& source) : source_(source) {}

std::string AssetStore::describe() const {
  return source_.describe();
}

bool AssetStore::isSafeName(const std::string& name) {
  if (name.empty() || name == "." || name.find("..") != std::string::npos) return false;
  for (char c : name) {
    // The cast matters where char is signed: without it, UTF-8 bytes from 0x80 up would be
    // negative and refused as control characters.
    if (c == '/' || c == '\\' || c == '\0' || static_cast<unsigned char>(c) < 0x20) return false;
  }
  return true;
}

bool AssetStore::contains(const std::string& name) const {
  return isSafeName(name) && source_.contains(name);
}

bool AssetStore::pending(const std::string& name) const {
  return isSafeName(name) && source_.pending(name);
}

bool AssetStore::readyFor(const std::string& sceneName) const {
  return source_.readyFor(sceneName);
}

bool AssetStore::exists(const std::string& name) {
  noteUse(name);
  if (pending(name)) {
    if (early_.insert(name).second)
      log("%s: asked for before its part of the pack arrived; left out", name.c_str());
    return false;
  }
  if (!isSafeName(name)) {
    if (refused_.insert(name).second) {
      log("asset name refused (not a plain file name): \"%s\"", name.c_str());
      if (!isUnusable(name)) {
        missing_.insert(name);
        missingOrder_.push_back(name);
        if (onMissing) onMissing(name);
      }
    }
    return false;
  }
  if (source_.contains(name)) return true;
  reportMissing(name);
  return false;
}

bool AssetStore::isUnusable(const std::string& name) const {
  return missing_.count(name) != 0 || broken_.count(name) != 0;
}

bool AssetStore::readBytes(const std::string& name, std::vector<unsigned char>& out) {
  out.clear();
  if (!exists(name)) return false;
  std::string error;
  switch (source_.read(name, out, error)) {
    case AssetSource::Read::Ok:
      return true;
    case AssetSource::Read::Missing:
      // Gone between the look-up and the read.
      reportMissing(name);
      break;
    case AssetSource::Read::Failed:
      reportBroken(name, error.empty() ? "cannot be read" : error);
      break;
  }
  // A failed read may have left some bytes behind; callers are promised an empty buffer.
  out.clear();
  return false;
}

Value AssetStore::readPlist(const std::string& name) {
  return readPlist(name, SIZE_MAX);
}

Value AssetStore::readPlist(const std::string& name, size_t maxBytes) {
  std::vector<unsigned char> bytes;
  if (!readBytes(name, bytes)) return emptyDictionary(name);
  Value v;
  std::string error;
  if (bytes.size() > maxBytes) {
    reportBroken(name, "too large for its kind (" + std::to_string(bytes.size()) +
                           " bytes, at most " + std::to_string(maxBytes) + ")");
    return emptyDictionary(name);
  }
  if (!parsePlistBytes(reinterpret_cast<const char*>(bytes.data()), bytes.size(), name, v, error)) {
    reportBroken(name, error);
    return emptyDictionary(name);
  }
  return v;
}

void AssetStore::reportMissing(const std::string& name) {
  // Keeping a name out of both sets at once lets unusableCount simply add their sizes.
  if (isUnusable(name)) return;
  missing_.insert(name);
  missingOrder_.push_back(name);
  log("missing asset: %s", name.c_str());
  if (onMissing) onMissing(name);
}

void AssetStore::reportDataError(const std::string& message, const std::string& file) {
  // Unlike the broken count below, the message is logged and passed on at every call.
  log("%s", message.c_str());
  if (onDataError) onDataError(message);
  // Counted once, as any broken file; the line above already says what is wrong with it.
  if (!file.empty() && !isUnusable(file) && isSafeName(file) && source_.contains(file)) {
    broken_.insert(file);
    if (onBroken) onBroken(file, message);
  }
}

void AssetStore::reportBroken(const std::string& name, const std::string& what) {
  if (isUnusable(name)) return;
  broken_.insert(name);
  std::string why = what.empty() ? std::string("cannot be used") : what;
  const std::string prefix = name + ": ";
  // For "a.plist", "a.plist: bad key" becomes "bad key"; a text that is nothing but the prefix
  // stays whole, so the reason never ends up empty.
  if (why.size() > prefix.size() && why.compare(0, prefix.size(), prefix) == 0)
    why.erase(0, prefix.size());
  log("%s: %s", name.c_str(), why.c_str());
  if (onBroken) onBroken(name, why);
}

}  // namespace cb
