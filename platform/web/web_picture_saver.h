#pragma once
// A picture made for the player (an album card a grown-up saves), handed to the browser as a
// download of a PNG under the game's name for it: the browser then puts it where its downloads
// go (or asks where). The page keeps a list of what it offered (Module.cb.downloads), for tests.

#include "engine/services/picture_saver.h"

namespace cb::web {

class WebPictureSaver : public PictureSaver {
 public:
  bool savePicture(const std::string& name, const Image& picture, std::string& savedAs,
                   std::string& error) override;
  std::string describe() const override { return "the browser's downloads"; }
};

}  // namespace cb::web
