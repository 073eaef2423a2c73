#pragma once
// Where the content pack's bytes come from, by plain file name: a folder on the desktop and in
// headless runs, a phone's packaged assets or a browser's preloaded files elsewhere. The engine
// reads every asset through one of these and never opens a file itself.

#include <string>
#include <vector>

namespace cb {

class AssetSource {
 public:
  enum class Read { Ok, Missing, Failed };

  virtual ~AssetSource() = default;
  // True when the pack holds an asset of that name. Names are plain file names (the asset store
  // refuses any other before asking).
  virtual bool contains(const std::string& name) const = 0;
  // The whole asset into `out`. Missing: the pack holds no such asset. Failed: it is there but
  // cannot be used (not a regular file, larger than any asset of ours, a read error), with
  // `error` saying what.
  virtual Read read(const std::string& name, std::vector<unsigned char>& out,
                    std::string& error) = 0;
  // Where the pack is, for messages ("/home/me/critter-boutique/build/release/assets").
  virtual std::string describe() const = 0;

  // A pack that arrives in parts (a browser's first visit): true for an asset of a part that
  // is still on its way.
  virtual bool pending(const std::string& name) const { return false; }
  // True when every part the scene of that outside name needs has arrived.
  virtual bool readyFor(const std::string& sceneName) const { return true; }
};

}  // namespace cb
