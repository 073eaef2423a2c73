#include "engine/services/plist_record.h"

#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/assets/plist_reader.h"
#include "engine/core/log.h"
#include "engine/services/storage.h"

namespace cb {

PlistRecord::PlistRecord(Storage& storage, std::string name, Words words)
    : storage_(storage), name_(std::move(name)), words_(words) {}

std::string PlistRecord::where() const {
  return storage_.describe();
}

Value PlistRecord::load(const Check& isOurs) {
  std::vector<char> bytes;
  std::string error;
  const Storage::Read read = storage_.read(bytes, error);
  if (read == Storage::Read::Absent) return Value();
  if (read == Storage::Read::Unreadable) {
    // It may hold the player's choices: never written over in this run, nor kept aside.
    keepOff_ = true;
    log("%s: cannot be read (%s); playing with %s, and the file is left as it is",
        where().c_str(), error.c_str(), words_.fallback);
    return Value();
  }
  Value root;
  bool ok = read == Storage::Read::Ok &&
            parsePlistBytes(bytes.data(), bytes.size(), name_, root, error);
  if (ok && isOurs) {
    error = isOurs(root);
    ok = error.empty();
  }
  if (ok) return root;
  std::string keptAs, asideError;
  if (storage_.keepAside(keptAs, asideError)) {
    log("%s: unreadable (%s); kept aside as %s, starting with %s", where().c_str(), error.c_str(),
        keptAs.c_str(), words_.fresh);
  } else {
    // Still in its place: a save now would lose it for good.
    asidePending_ = true;
    log("%s: unreadable (%s), and it could not be kept aside (%s); starting with %s, not saved "
        "until it can be kept aside",
        where().c_str(), error.c_str(), asideError.c_str(), words_.fresh);
  }
  return Value();
}

bool PlistRecord::keepAsidePending() {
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

bool PlistRecord::save(const Value& root) {
  if (keepOff_) return false;  // said once, when it could not be read
  // Tried again at every save: room may have been made since (copies kept aside removed). Until
  // then nothing is written, and nothing more is said.
  if (asidePending_ && !keepAsidePending()) return false;
  asidePending_ = false;
  std::string error;
  bool ok = false;
  const std::string data = plistXml(buildPlistReader(), root);
  if (data.empty())
    error = name_ + " could not be written as XML";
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
