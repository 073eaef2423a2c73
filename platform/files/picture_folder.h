#pragma once
// Pictures made for the player (an album card saved by a grown-up) as PNG files in one folder of
// this machine: the folder is made by the first save; a name is used only when it is a plain file
// name ending in ".png", and never over a file already there (the next free "name-2.png",
// "name-3.png", ... is taken instead). Each picture goes to a temp file of its own first and is
// moved into place whole, so a kill never leaves half a PNG under the picture's name.

#include <string>

#include "engine/services/picture_saver.h"

namespace cb::files {

class PictureFolder : public PictureSaver {
 public:
  static constexpr int kMaxSameName = 999;

  // "" names no folder: every save then fails, saying so.
  explicit PictureFolder(std::string folder);
  bool savePicture(const std::string& name, const Image& picture, std::string& savedAs,
                   std::string& error) override;
  std::string describe() const override { return folder_; }

 private:
  std::string folder_;
};

// The folder of a run's pictures: `exportDir` when given, else "album" in the settings folder
// ("" when there is none).
std::string pictureFolder(const std::string& exportDir, const std::string& dataDir,
                          const std::string& appName);

}  // namespace cb::files
