#pragma once
// The settings record in the browser's localStorage, under "critter-boutique/settings.plist", so
// a sound switch survives a reload and a later visit. One setItem replaces the record whole. A
// page the browser keeps no storage for (storage switched off, some private modes) keeps its
// settings for this visit only, said in one log line.

#include <string>

#include "engine/services/storage.h"

namespace cb::web {

class WebStorage : public Storage {
 public:
  WebStorage();
  Read read(std::vector<char>& out, std::string& error) override;
  bool write(const std::string& data, std::string& error) override;
  bool keepAside(std::string& keptAs, std::string& error) override;
  std::string describe() const override;
  bool persistent() const { return persistent_; }

 private:
  bool persistent_ = true;
  MemoryStorage memory_;  // when the browser keeps nothing for this page
};

}  // namespace cb::web
