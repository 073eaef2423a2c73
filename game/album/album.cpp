#include "game/album/album.h"

#include <string>

#include "engine/core/log.h"
#include "engine/runtime/engine.h"

namespace {

constexpr const char* kRecordName = "album.plist";
constexpr const char* kItemsKey = "Items";
// Skipped entries a log line names one by one; it counts the rest.
constexpr size_t kNamedSkips = 5;

std::string isAnAlbum(const cb::Value& root) {
  if (root.getType() != cb::Value::Type::Map)
    return std::string("expected a dictionary, found ") + cb::Value::kindName(root.getType());
  const cb::ValueMap& map = root.asValueMap();
  const auto items = map.find(kItemsKey);
  if (items == map.end()) return "no Items";
  if (items->second.getType() != cb::Value::Type::Array)
    return std::string("Items is ") + cb::Value::kindName(items->second.getType()) +
           ", not an array";
  return std::string();
}

}  // namespace

Album::Album(cb::Storage& storage)
    : record_(storage, kRecordName, {"an empty album", "an empty album"}) {
  const cb::Value root = record_.load(&isAnAlbum);
  if (root.isNull()) return;
  const cb::ValueVector& items = root.asValueMap().at(kItemsKey).asValueVector();
  std::string skipped;
  size_t skips = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    std::string wrong;
    Entry e{items[i], readAlbumEntry(items[i], wrong).has_value()};
    if (!e.whole) {
      if (skips < kNamedSkips)
        skipped += cb::format("%sItems[%zu]: %s", skips ? "; " : "", i, wrong.c_str());
      ++skips;
    }
    entries_.push_back(std::move(e));
  }
  if (skips > kNamedSkips) skipped += cb::format("; and %zu more", skips - kNamedSkips);
  if (skips) {
    cb::log("%s: %zu of its %zu items skipped, kept in the file as they are (%s)",
            record_.where().c_str(), skips, items.size(), skipped.c_str());
  }
  // A file from a run that kept more (or written by hand): the newest stay.
  if (entries_.size() > kMaxItems)
    entries_.erase(entries_.begin(), entries_.end() - static_cast<long>(kMaxItems));
  rebuildItems();
}

Album Album::ofThisGame() {
  return Album(cb::Engine::current().keepsakes());
}

void Album::rebuildItems() {
  items_.clear();
  for (const Entry& e : entries_) {
    if (!e.whole) continue;
    std::string wrong;
    if (std::optional<AlbumRecord> r = readAlbumEntry(e.raw, wrong))
      items_.push_back(std::move(*r));
  }
}

bool Album::save() {
  cb::ValueVector items;
  items.reserve(entries_.size());
  for (const Entry& e : entries_) items.push_back(e.raw);
  return record_.save(cb::Value(cb::ValueMap{{kItemsKey, cb::Value(std::move(items))}}));
}

bool Album::add(const AlbumRecord& record) {
  entries_.push_back({albumEntry(record), true});
  if (entries_.size() > kMaxItems) entries_.erase(entries_.begin());
  rebuildItems();
  return save();
}

bool Album::remove(size_t index) {
  size_t whole = 0;
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (!it->whole) continue;
    if (whole++ != index) continue;
    entries_.erase(it);
    rebuildItems();
    return save();
  }
  return false;
}

void Album::clearThisGamesAlbum() {
  Album album = ofThisGame();
  const size_t items = album.items().size();
  if (album.clear()) cb::log("album: cleared by a grown-up (%zu items)", items);
}

bool Album::clear() {
  entries_.clear();
  items_.clear();
  return save();
}
