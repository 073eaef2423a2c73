#include "engine/services/key_value_store.h"

#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/assets/plist_reader.h"
#include "engine/core/log.h"
#include "engine/core/value.h"
#include "engine/services/storage.h"

namespace cb {

namespace {
const char* const kRecordName = "settings.plist";
}

KeyValueStore::KeyValueStore(Storage& storage) : storage_(storage) {
  load();
}

std::string KeyValueStore::where() const {
  return storage_.describe();
}

bool KeyValueStore::getBoolForKey(const std::string& key, bool defaultValue) const {
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

void KeyValueStore::setBoolForKey(const std::string& key, bool value) {
  values_[key] = value;
  lastWriteOk_ = save();
}

void KeyValueStore::load() {
  values_.clear();
  std::vector<char> bytes;
  std::string error;
  const Storage::Read read = storage_.read(bytes, error);
  if (read == Storage::Read::Absent) return;  // first launch
  if (read == Storage::Read::Unreadable) {
    // It may hold the player's choices: never written over in this run, nor kept aside.
    keepOff_ = true;
    log("%s: cannot be read (%s); playing with the default settings, and the file is left as it "
        "is",
        where().c_str(), error.c_str());
    return;
  }
  Value root;
  bool ok = read == Storage::Read::Ok &&
            parsePlistBytes(bytes.data(), bytes.size(), kRecordName, root, error);
  if (ok && root.getType() != Value::Type::Map) {
    ok = false;
    error = std::string("expected a dictionary, found ") + Value::kindName(root.getType());
  }
  if (!ok) {
    std::string keptAs, asideError;
    if (storage_.keepAside(keptAs, asideError)) {
      log("%s: unreadable (%s); kept aside as %s, starting with empty settings", where().c_str(),
          error.c_str(), keptAs.c_str());
    } else {
      // Still in its place: a save now would lose it for good.
      asidePending_ = true;
      log("%s: unreadable (%s), and it could not be kept aside (%s); starting with empty "
          "settings, not saved until it can be kept aside",
          where().c_str(), error.c_str(), asideError.c_str());
    }
    return;
  }
  // A value of another kind is said by its key, the first few of them; a file full of them gives
  // a few lines, not one a key.
  constexpr size_t kSaidByKey = 3;
  size_t wrongKind = 0;
  for (const auto& [key, v] : root.asValueMap()) {
    switch (v.getType()) {
      case Value::Type::Bool:
        values_[key] = v.asBool();
        break;
      case Value::Type::Int:
        // An older writer's 0 or 1: still the player's choice.
        values_[key] = v.asBool();
        if (wrongKind++ < kSaidByKey)
          log("%s: %s holds an integer, not a bool; read as %s", where().c_str(), key.c_str(),
              v.asBool() ? "true" : "false");
        break;
      default:
        // A bool store keeps bools only: the key reads as never written.
        if (wrongKind++ < kSaidByKey)
          log("%s: %s holds %s, not a bool; left out", where().c_str(), key.c_str(),
              Value::kindName(v.getType()));
        break;
    }
  }
  if (wrongKind > kSaidByKey)
    log("%s: %zu more values are not bools (integers read as bools, the others left out)",
        where().c_str(), wrongKind - kSaidByKey);
}

bool KeyValueStore::keepAsidePending() {
  std::string keptAs, error;
  if (storage_.keepAside(keptAs, error)) {
    log("%s: the unreadable file is kept aside as %s now; saving again", where().c_str(),
        keptAs.c_str());
    return true;
  }
  // Gone meanwhile (removed by the player or another run): nothing is left to lose.
  std::vector<char> bytes;
  return storage_.read(bytes, error) == Storage::Read::Absent;
}

bool KeyValueStore::save() {
  if (keepOff_) return false;  // said once, when it could not be read
  // Tried again at every save: room may have been made since (copies kept aside removed). Until
  // then nothing is written, and nothing more is said.
  if (asidePending_ && !keepAsidePending()) return false;
  asidePending_ = false;
  std::string error;
  bool ok = false;
  const std::string data = boolPlistXml(buildPlistReader(), values_);
  if (data.empty())
    error = "the settings could not be written as XML";
  else
    ok = storage_.write(data, error);
  // A save that keeps failing (a full disk, a folder that cannot be made) is said once, and
  // again only after one has gone through.
  if (!ok && !failing_)
    log("%s: cannot save (%s); the previous file is kept", where().c_str(), error.c_str());
  if (ok && failing_) log("%s: saved again", where().c_str());
  failing_ = !ok;
  return ok;
}

}  // namespace cb
