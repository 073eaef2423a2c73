#pragma once
// Where a picture the game makes for the player goes (a card of the album, saved by a grown-up):
// a PNG file in a folder on the desktop, a download in a browser. The game proposes a plain file
// name; the platform keeps to plain names and never writes over a file that is already there.

#include <string>

#include "engine/render/image.h"

namespace cb {

class PictureSaver {
 public:
  virtual ~PictureSaver() = default;
  // Saves `picture` (RGBA8, straight alpha, rows from the top) under `name`, a plain file name
  // ending in ".png". On success `savedAs` says where it went (a path, a download's name);
  // false with `error` saying why not.
  virtual bool savePicture(const std::string& name, const Image& picture, std::string& savedAs,
                           std::string& error) = 0;
  // Where pictures go, for messages.
  virtual std::string describe() const = 0;
};

// A run with nowhere to put a picture (an Engine made without one).
class NoPictureSaver : public PictureSaver {
 public:
  bool savePicture(const std::string&, const Image&, std::string&, std::string& error) override {
    error = "this run has nowhere to save pictures";
    return false;
  }
  std::string describe() const override { return "nowhere"; }
};

}  // namespace cb
