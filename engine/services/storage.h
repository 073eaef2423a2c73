#pragma once
// Where the settings are kept between launches: one record of bytes, replaced whole. On the
// desktop an atomic file under the user's data folder (platform/files); a browser or a phone has
// its own. The key-value store serialises and parses; a Storage only keeps bytes.

#include <string>
#include <vector>

namespace cb {

class Storage {
 public:
  enum class Read { Ok, Absent, Failed, Unreadable };

  virtual ~Storage() = default;
  // The whole record. Absent: nothing was ever written (a first launch). Failed: something is
  // there that is not a record of ours (not a regular file, far too large), to be kept aside.
  // Unreadable: the record is there but cannot be read now (permission denied, an I/O error): it
  // may hold the player's settings, so it is left as it is and not written over. `error` says
  // what.
  virtual Read read(std::vector<char>& out, std::string& error) = 0;
  // Replaces the record with `data` all at once: whatever happens during the write (a full disk,
  // a kill, a power cut), the record afterwards is the old one or the new one. False (with
  // `error`) when it could not; the old record is then kept.
  virtual bool write(const std::string& data, std::string& error) = 0;
  // Moves a record that cannot be read out of the way, kept for a human to look at, so the next
  // write starts afresh. `keptAs` names where it went ("settings.plist.corrupt").
  virtual bool keepAside(std::string& keptAs, std::string& error) = 0;
  // Where the record is, for messages ("/home/me/.local/share/critter-boutique/settings.plist").
  virtual std::string describe() const = 0;
};

// A record in memory: settings that last as long as the object (an Engine made without a
// storage, and tests).
class MemoryStorage : public Storage {
 public:
  explicit MemoryStorage(std::string description = "settings in memory")
      : description_(std::move(description)) {}
  Read read(std::vector<char>& out, std::string& error) override;
  bool write(const std::string& data, std::string& error) override;
  bool keepAside(std::string& keptAs, std::string& error) override;
  std::string describe() const override { return description_; }

  bool hasRecord() const { return has_; }
  const std::string& record() const { return data_; }
  // Puts bytes in place as if an earlier launch had written them.
  void setRecord(const std::string& data);
  // What keepAside moved out of the way last.
  const std::string& keptAside() const { return aside_; }
  // Makes every later write fail (a full disk).
  void failWrites(bool fail) { failWrites_ = fail; }
  // Makes reads answer Unreadable (a file the player may not read).
  void failReads(bool fail) { failReads_ = fail; }
  size_t writeCount() const { return writes_; }

 private:
  std::string description_;
  std::string data_, aside_;
  bool has_ = false;
  bool failWrites_ = false;
  bool failReads_ = false;
  size_t writes_ = 0;
};

}  // namespace cb
