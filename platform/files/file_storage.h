#pragma once
// The settings record as one file in a folder on this machine, replaced atomically: the new
// bytes go to a temp file of that write's own beside it (settings.plist.tmp-<unique>), which is
// synced, renamed over the old file, and the folder synced, so a kill or a power cut at any
// moment leaves the old file or the new one, never half of one, and two runs on one folder never
// touch each other's temp files. A temp file left by a write that was cut short is removed by a
// later read once no writer holds it. A record kept aside never replaces an earlier one.

#include <memory>
#include <string>

#include "engine/services/storage.h"

namespace cb::files {

// The folder a run keeps its settings in: `dataDir` when given, else the app's folder under
// $XDG_DATA_HOME (an absolute path), else under ~/.local/share.
// "" when neither is given.
std::string settingsFolder(const std::string& dataDir, const std::string& appName);

class FileStorage : public Storage {
 public:
  // A settings file holds a few keys; anything larger is not ours.
  static constexpr size_t kMaxBytes = 1u << 20;
  // A temp file younger than this may belong to a write that has not locked it yet.
  static constexpr int kStaleTempSeconds = 5;
  static constexpr int kMaxKeptAside = 100;

  // The folder is made by the first write, so a run that never sets a key leaves no trace.
  explicit FileStorage(std::string folder, std::string fileName = "settings.plist");
  Read read(std::vector<char>& out, std::string& error) override;
  bool write(const std::string& data, std::string& error) override;
  bool keepAside(std::string& keptAs, std::string& error) override;
  std::string describe() const override { return path_; }
  const std::string& path() const { return path_; }

 private:
  std::string tempPrefix() const;
  void removeLeftoverTemps();
  std::string folder_, path_;
};

// The settings of a run on this machine: a FileStorage in settingsFolder(dataDir, appName), or,
// when there is no folder to name, settings kept in memory for this run (said in one log line).
std::unique_ptr<Storage> makeSettingsStorage(const std::string& dataDir,
                                             const std::string& appName);
// Another record of the game's beside the settings, written as safely: `fileName` in the same
// folder ("album.plist"), or kept in memory when there is no folder (`what` names it in the log
// line: "album").
std::unique_ptr<Storage> makeRecordStorage(const std::string& dataDir, const std::string& appName,
                                           const std::string& fileName, const std::string& what);

}  // namespace cb::files
