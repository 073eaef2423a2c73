#include "engine/services/plist_record.h"

#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/assets/plist_reader.h"
#include "engine/core/log.h"
#include "engine/services/storage.h"

namespace cb {

PlistRecord::PlistRecord(Storage& storage, std::string name)
    : storage_(storage), name_(std::move(name)) {}

std::string PlistRecord::where() const {
  return storage_.describe();
}

Value PlistRecord::load(const Check& isOurs) {
  std::vector<char> bytes;
  std::string error;
  const Storage::Read read = storage_.read(bytes, error);
  if (read == Storage::Read::Absent) return Value();
  if (read == Storage::Read::Unreadable) {
    keepOff_ = true;
    log("%s: cannot be read (%s); left as it is, and nothing is saved over it in this run",
        where().c_str(), error.c_str());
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
    log("%s: unreadable (%s); kept aside as %s, starting afresh", where().c_str(), error.c_str(),
        keptAs.c_str());
  } else {
    asidePending_ = true;
    log("%s: unreadable (%s), and it could not be kept aside (%s); not saved until it can be",
        where().c_str(), error.c_str(), asideError.c_str());
  }
  return Value();
}

bool PlistRecord::keepAsidePending() {
  std::string keptAs, error;
  if (storage_.keepAside(keptAs, error)) {
    log("%s: the unreadable record is kept aside as %s now; saving again", where().c_str(),
        keptAs.c_str());
    return true;
  }
  // Gone meanwhile: nothing is left to lose.
  std::vector<char> bytes;
  return storage_.read(bytes, error) == Storage::Read::Absent;
}

bool PlistRecord::save(const Value& root) {
  if (keepOff_) return false;  // said when it could not be read
  if (asidePending_ && !keepAsidePending()) return false;
  asidePending_ = false;
  std::string error;
  bool ok = false;
  const std::string data = plistXml(buildPlistReader(), root);
  if (data.empty())
    error = "it could not be written as XML";
  else
    ok = storage_.write(data, error);
  if (!ok && !failing_)
    log("%s: cannot save (%s); the previous one is kept", where().c_str(), error.c_str());
  if (ok && failing_) log("%s: saved again", where().c_str());
  failing_ = !ok;
  return ok;
}

}  // namespace cb
