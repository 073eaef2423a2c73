#pragma once
// A record of the game's in the browser's localStorage, under "critter-boutique/<name>": the
// settings ("settings.plist"), so a sound switch survives a reload and a later visit, and the
// album ("album.plist"). One setItem replaces a record whole. A page the browser keeps no storage
// for (storage switched off, some private modes) keeps its records for this visit only, said in
// one log line.

#include <string>

#include "engine/services/storage.h"

namespace cb::web {

class WebStorage : public Storage {
 public:
  // `name` is the record's file name ("settings.plist"); `what` names it in the log ("settings").
  explicit WebStorage(const std::string& name = "settings.plist",
                      std::string what = "settings");
  Read read(std::vector<char>& out, std::string& error) override;
  bool write(const std::string& data, std::string& error) override;
  bool keepAside(std::string& keptAs, std::string& error) override;
  std::string describe() const override;
  bool persistent() const { return persistent_; }

 private:
  std::string key_;  // "critter-boutique/settings.plist"
  std::string what_;
  bool persistent_ = true;
  MemoryStorage memory_;  // when the browser keeps nothing for this page
};

}  // namespace cb::web
