#pragma once
// The album: every item the child made, kept across launches as a list of recipes (album_record.h)
// in the game's keepsakes beside the settings (on the desktop "album.plist" in the data folder,
// in a browser its localStorage), written whole and atomically on every change. It keeps the
// newest 200; an older one drops off when a new one comes. It stores no score and no progress.
//
//   <plist><dict>
//     <key>Items</key><array> <dict>...</dict> ... </array>   oldest first
//   </dict></plist>
//
// An entry that is not a whole record (a value missing, of the wrong kind or out of its limits)
// is skipped, and every skipped entry is named in one log line; it stays in the file as it was
// (nothing is lost), until it is the oldest to drop off or the album is cleared. A file that is
// not an album at all is kept aside as the settings are ("album.plist.corrupt") and the album
// starts empty; one that cannot be read is never written over.

#include <cstddef>
#include <vector>

#include "engine/core/value.h"
#include "engine/services/plist_record.h"
#include "game/album/album_record.h"

namespace cb {
class Storage;
}

class Album {
 public:
  static constexpr size_t kMaxItems = 200;

  // Reads the album the storage holds; the storage must outlive it.
  explicit Album(cb::Storage& storage);
  // The album of the running game (the engine's keepsakes).
  static Album ofThisGame();

  // The whole records, oldest first.
  const std::vector<AlbumRecord>& items() const { return items_; }
  // Keeps one more (the oldest entry drops off past kMaxItems). False when it could not be saved
  // (said once); the album then still holds it for this run.
  bool add(const AlbumRecord& record);
  // Takes out items()[index]. False when there is no such item or it could not be saved.
  bool remove(size_t index);
  // Takes out every entry, skipped ones too.
  bool clear();

  // The grown-ups' clearing of this game's album (the parents' corner): said in one log line.
  static void clearThisGamesAlbum();

 private:
  struct Entry {
    cb::Value raw;  // as read (or as made)
    bool whole = false;
  };
  void rebuildItems();
  bool save();

  cb::PlistRecord record_;
  std::vector<Entry> entries_;  // oldest first, whole and skipped
  std::vector<AlbumRecord> items_;
};
