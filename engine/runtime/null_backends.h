#pragma once
// The harmless defaults an Engine uses for a backend the platform did not give: a renderer that
// only hands out texture ids, a picture decoder that reads a PNG's true size from its header (no
// pixels), a font rasterizer that estimates text sizes, and a sound device that plays nothing.
// (An Engine without an asset source has an empty pack, without a storage settings in memory.)

#include <set>
#include <string>

#include "engine/assets/font_rasterizer.h"
#include "engine/assets/image_decoder.h"
#include "engine/render/renderer.h"
#include "engine/services/audio.h"

namespace cb {

class NullRenderer : public Renderer {
 public:
  TextureId createTexture(const Image& image) override { return nextId_++; }
  TextureId createRenderTarget(int width, int height) override { return nextId_++; }
  void destroyTexture(TextureId id) override {}
  void render(const DrawList& list, Size viewport) override {}

 private:
  TextureId nextId_ = 1;
};

// Width and height from the IHDR chunk of a PNG; decoding gives that size with no pixels.
class PngHeaderImageDecoder : public ImageDecoder {
 public:
  bool probe(const unsigned char* data, size_t size, ImageInfo& out, std::string& error) override;
  bool decode(const unsigned char* data, size_t size, Image& out, std::string& error) override;
  // The size from the first bytes of a PNG; false (with `error`) when they are not a PNG header.
  static bool readSize(const unsigned char* bytes, size_t size, int& width, int& height,
                       std::string& error);
};

// Sizes from the number of characters: about half the point size per character and 1.25 times
// the point size per line. Rasterizing gives an image of that size without pixels.
class EstimatingFontRasterizer : public FontRasterizer {
 public:
  // Takes any bytes that are there.
  bool openFont(const std::string& name, std::vector<unsigned char> bytes,
                std::string& error) override;
  bool isOpen(const std::string& name) const override { return open_.count(name) != 0; }
  bool measure(const std::string& font, float pointSize, const std::string& text, Size& out,
               std::string& error) override;
  bool rasterize(const std::string& font, float pointSize, const std::string& text, TextAlign align,
                 Image& out, std::string& error) override;

 private:
  std::set<std::string> open_;
};

// Plays nothing but answers like a device that did (effect handles count up from 0).
class SilentAudioDevice : public AudioDevice {
 public:
  bool playMusic(const std::string& name, bool loop) override { return true; }
  void pauseMusic() override {}
  void resumeMusic() override {}
  void stopMusic() override {}
  void setMusicVolume(float v) override {}
  int playEffect(const std::string& name, bool loop, float pitch, float pan, float gain) override {
    return nextHandle_++;
  }
  void stopEffect(int handle) override {}
  void stopAllEffects() override {}
  void setEffectsVolume(float v) override {}
  // Nothing sounds, so nothing is left playing.
  bool isEffectPlaying(int handle) override { return false; }

 private:
  int nextHandle_ = 0;
};

}  // namespace cb
