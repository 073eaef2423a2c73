#include "engine/services/key_value_store.h"

#include "engine/core/log.h"
#include "engine/core/value.h"

namespace cb {

KeyValueStore::KeyValueStore(Storage& storage)
    : record_(storage, "settings.plist", {"empty settings", "the default settings"}) {
  load();
}

std::string KeyValueStore::where() const {
  return record_.where();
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
  const Value root = record_.load([](const Value& v) {
    return v.getType() == Value::Type::Map
               ? std::string()
               : std::string("expected a dictionary, found ") + Value::kindName(v.getType());
  });
  if (root.isNull()) return;  // a first launch, or said why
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

bool KeyValueStore::save() {
  ValueMap record;
  for (const auto& [key, on] : values_) record.emplace(key, Value(on));
  return record_.save(Value(std::move(record)));
}

}  // namespace cb
