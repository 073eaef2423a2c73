#include "engine/assets/sprite_frame_cache.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/asset_store.h"
#include "engine/assets/texture_cache.h"
#include "engine/core/number_text.h"
#include "engine/core/log.h"
#include "engine/core/value.h"

namespace cb {

namespace {

// Compared by hand because std::isdigit is undefined for a negative char, which a byte from 0x80
// up can be.
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Length of the number token [-+]?\d*\.?\d+([eE][-+]?\d+)? at text[i], or 0 when none starts there.
size_t tokenAt(const std::string& text, size_t i) {
  // In "-.5e3" the sign, the fraction and the exponent are all taken, which gives 5; in "12." the
  // dot has no digit after it, so the token is "12" and the result is 2.
  const size_t n = text.size();
  size_t j = i;
  if (j < n && (text[j] == '+' || text[j] == '-')) ++j;
  const size_t intStart = j;
  while (j < n && isDigit(text[j])) ++j;
  const size_t intDigits = j - intStart;
  if (j + 1 < n && text[j] == '.' && isDigit(text[j + 1])) {
    ++j;
    while (j < n && isDigit(text[j])) ++j;
  } else if (intDigits == 0) {
    return 0;
  }
  // The exponent counts only when a digit follows it. For "2em" k stops at the 'm', j stays after
  // the 2, and the number is still read as 2.
  if (j < n && (text[j] == 'e' || text[j] == 'E')) {
    size_t k = j + 1;
    if (k < n && (text[k] == '+' || text[k] == '-')) ++k;
    if (k < n && isDigit(text[k])) {
      while (k < n && isDigit(text[k])) ++k;
      j = k;
    }
  }
  return j - i;
}

// Quotes file text for an error line: at most 40 bytes of it, with control characters shown as '?'
// so the message stays on one line.
std::string shortText(const std::string& s) {
  std::string out;
  for (char c : s) {
    // Tested before appending, so a text of exactly 40 characters is quoted whole and only a 41st
    // brings the dots.
    if (out.size() >= 40) return "\"" + out + "...\"";
    // Without the cast, UTF-8 bytes would be negative where char is signed and would be replaced
    // as control characters.
    out += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
  }
  return "\"" + out + "\"";
}

// Does not check the type itself: callers run asMapChecked on the value first.
bool has(const Value& dict, const char* key) {
  return dict.asValueMap().count(key) != 0;
}

// A {x,y} / {{x,y},{w,h}} text of exactly `count` numbers.
void readNumbers(const Value& v, float* out, size_t count, const char* form) {
  const std::string text = v.asStringChecked();
  if (!parseAtlasNumbers(text, out, count))
    v.fail(std::string("expected ") + form + ", found " + shortText(text));
}

Rect readRect(const Value& v) {
  float n[4];
  readNumbers(v, n, 4, "{{x,y},{w,h}}");
  if (n[2] < 0 || n[3] < 0) v.fail("a negative size");
  return Rect(n[0], n[1], n[2], n[3]);
}

Vec2 readPoint(const Value& v) {
  float n[2];
  readNumbers(v, n, 2, "{x,y}");
  return Vec2(n[0], n[1]);
}

Size readSize(const Value& v) {
  float n[2];
  readNumbers(v, n, 2, "{w,h}");
  if (n[0] < 0 || n[1] < 0) v.fail("a negative size");
  return Size(n[0], n[1]);
}

// Scalars go through asBool; any other kind, such as a dictionary, is a fault of the file rather
// than a silent false.
bool readFlag(const Value& v) {
  switch (v.getType()) {
    case Value::Type::Bool:
    case Value::Type::Int:
    case Value::Type::Real:
    case Value::Type::String:
      return v.asBool();
    default:
      v.fail(std::string("expected a bool, found ") + Value::kindName(v.getType()));
  }
}

// Format 0 stores plain numbers instead of texts, so the finite check that parseAtlasNumbers makes
// for the other formats is made here.
float readNumber(const Value& v) {
  const float f = v.asFloatChecked();
  if (!std::isfinite(f)) v.fail("not a finite number");
  return f;
}

// Each format names its keys differently; the switch maps them to one AtlasFrame, and the checks
// after it hold for all formats. Optional keys keep their defaults, while a missing or faulty
// required key leaves by exception and costs the whole frame.
AtlasFrame readFrame(const std::string& name, const Value& f, int format) {
  f.asMapChecked();
  AtlasFrame out;
  out.name = name;
  switch (format) {
    case 0: {
      out.rect = Rect(readNumber(f.at("x")), readNumber(f.at("y")), readNumber(f.at("width")),
                      readNumber(f.at("height")));
      if (out.rect.size.width < 0 || out.rect.size.height < 0) f.fail("a negative size");
      out.offset = Vec2(has(f, "offsetX") ? readNumber(f.at("offsetX")) : 0.f,
                        has(f, "offsetY") ? readNumber(f.at("offsetY")) : 0.f);
      // The sign is dropped, so -64 is taken as 64. An absent key gives 0, which is replaced by
      // the frame's own size below.
      const float ow = has(f, "originalWidth") ? std::fabs(readNumber(f.at("originalWidth"))) : 0;
      const float oh = has(f, "originalHeight") ? std::fabs(readNumber(f.at("originalHeight"))) : 0;
      out.originalSize = Size(ow, oh);
      break;
    }
    case 1:
    case 2: {
      out.rect = readRect(f.at("frame"));
      // The format is tested first, so in format 1 a "rotated" key is neither obeyed nor able to
      // make the frame fail.
      out.rotated = format == 2 && has(f, "rotated") && readFlag(f.at("rotated"));
      if (has(f, "offset")) out.offset = readPoint(f.at("offset"));
      if (has(f, "sourceSize")) out.originalSize = readSize(f.at("sourceSize"));
      break;
    }
    case 3: {
      out.rect = readRect(f.at("textureRect"));
      out.rotated = has(f, "textureRotated") && readFlag(f.at("textureRotated"));
      if (has(f, "spriteOffset")) out.offset = readPoint(f.at("spriteOffset"));
      if (has(f, "spriteSourceSize")) out.originalSize = readSize(f.at("spriteSourceSize"));
      if (has(f, "aliases")) {
        const Value& aliases = f.at("aliases");
        for (size_t i = 0; i < aliases.asArrayChecked().size(); ++i) {
          std::string alias = aliases.at(i).asStringChecked();
          // An alias equal to the frame's own name would only store a copy that the frame itself
          // then replaces.
          if (!alias.empty() && alias != name) out.aliases.push_back(std::move(alias));
        }
      }
      break;
    }
    default:
      f.fail("unknown atlas format " + std::to_string(format));
  }
  if (out.rect.size.width <= 0 || out.rect.size.height <= 0) f.fail("a frame of zero size");
  // One missing side replaces both: a 30x20 rect with a source size of {0,0} or {64,0} counts as
  // an untrimmed 30x20 frame.
  if (out.originalSize.width <= 0 || out.originalSize.height <= 0) out.originalSize = out.rect.size;
  // Only the left and top edges can be checked here; the right and bottom need the page's size,
  // which addSpriteFramesWithFile has.
  if (out.rect.origin.x < 0 || out.rect.origin.y < 0) f.fail("a frame outside the texture");
  return out;
}

// Used when the metadata gives no format. The first entry, in name order, that has a telltale key
// decides for the whole atlas; with none, 2 is assumed.
int guessFormat(const ValueMap& frames) {
  for (const auto& [name, f] : frames) {
    const ValueMap& m = f.asValueMap();
    if (m.count("textureRect")) return 3;
    if (m.count("frame")) return m.count("rotated") ? 2 : 1;
    if (m.count("x")) return 0;
  }
  return 2;
}

}  // namespace

// Whatever is not a number is stepped over one character at a time, so braces, commas and spaces
// are not checked: "{{2,2},{30,40}}" and "2 2 30 40" both give four numbers. On false, `out` may
// be partly written.
bool parseAtlasNumbers(const std::string& text, float* out, size_t count) {
  size_t found = 0;
  size_t i = 0;
  while (i < text.size()) {
    const size_t len = tokenAt(text, i);
    if (len == 0) {
      ++i;
      continue;
    }
    // One number too many is refused before the write, which keeps `out` within `count`.
    if (found == count) return false;
    const char* first = text.data() + i;
    const char* last = first + len;
    if (*first == '+') ++first;
    double d = 0;
    // The limit of 1e9 keeps the cast to float below from overflowing.
    if (!parseDoubleText(first, last, d) || !std::isfinite(d) || std::fabs(d) > 1e9) return false;
    out[found++] = static_cast<float>(d);
    i += len;
  }
  return found == count;
}

AtlasData parseAtlas(const Value& root) {
  AtlasData data;
  if (root.getType() != Value::Type::Map) {
    try {
      // Called for its exception, whose text becomes the error line.
      root.asMapChecked();
    } catch (const DataError& e) {
      data.errors.push_back(e.what());
    }
    return data;
  }
  const ValueMap& top = root.asValueMap();
  int format = -1;
  auto meta = top.find("metadata");
  if (meta != top.end()) {
    // One try covers all the metadata: the first fault ends it, but what was read before stays.
    // The format is read first, so a bad size does not lose it.
    try {
      const Value& m = meta->second;
      m.asMapChecked();
      if (has(m, "format")) format = m.at("format").asIntChecked();
      if (has(m, "realTextureFileName"))
        data.textureFile = m.at("realTextureFileName").asStringChecked();
      if (data.textureFile.empty() && has(m, "textureFileName"))
        data.textureFile = m.at("textureFileName").asStringChecked();
      if (has(m, "size")) data.size = readSize(m.at("size"));
      if (has(m, "premultiplyAlpha")) data.premultipliedAlpha = readFlag(m.at("premultiplyAlpha"));
    } catch (const DataError& e) {
      data.errors.push_back(e.what());
    }
  }
  auto frames = top.find("frames");
  if (frames == top.end()) {
    data.errors.push_back(root.source() + ": no \"frames\" dictionary");
    return data;
  }
  try {
    frames->second.asMapChecked();
  } catch (const DataError& e) {
    data.errors.push_back(e.what());
    return data;
  }
  const ValueMap& all = frames->second.asValueMap();
  // Covers an absent format, one that could not be read, and a negative one in the file.
  if (format < 0) format = guessFormat(all);
  if (format > 3) {
    data.errors.push_back(root.source() + ": unknown atlas format " + std::to_string(format));
    return data;
  }
  data.format = format;
  data.frames.reserve(all.size());
  for (const auto& [name, f] : all) {
    try {
      data.frames.push_back(readFrame(name, f, format));
    } catch (const DataError& e) {
      data.errors.push_back(e.what());
      // The name is kept beside the message so that the cache can mark the frame as unusable.
      data.badFrames.push_back(name);
    }
  }
  return data;
}

// ---------------------------------------------------------------- the cache

SpriteFrameCache::SpriteFrameCache(AssetStore& assets, TextureCache& textures)
    : assets_(assets), textures_(textures) {}

bool SpriteFrameCache::isAtlasLoaded(const std::string& plistName) const {
  return loaded_.count(plistName) != 0;
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistName) {
  if (loaded_.count(plistName)) return;
  // An atlas whose part of the pack is still on its way is added by a later call, once it is
  // there (every scene adds the atlases before it makes a sprite).
  if (assets_.pending(plistName)) return;
  // A missing atlas is counted (once) and not marked as held, so nothing is read either way.
  if (!assets_.exists(plistName)) return;
  loaded_.insert(plistName);
  ++filesRead_;
  const Value root = assets_.readPlist(plistName);
  // A file the reader could not parse has been reported already and reads as empty.
  if (root.getType() == Value::Type::Map && root.asValueMap().empty()) return;

  const AtlasData data = parseAtlas(root);
  // Every fault of the atlas goes into its one report: the first said in full, the rest counted.
  std::vector<std::string> faults = data.errors;
  for (const std::string& name : data.badFrames) unusable_.insert(name);

  std::string textureName = data.textureFile;
  if (textureName.empty()) {
    textureName = plistName;
    const size_t dot = textureName.rfind('.');
    if (dot != std::string::npos) textureName.resize(dot);
    textureName += ".png";
  }
  if (assets_.pending(textureName)) {
    loaded_.erase(plistName);
    --filesRead_;
    return;
  }
  // The page is sized and checked now; its pixels are decoded when a frame of it is first drawn.
  // A missing or broken page is reported by the texture cache, under its own name; its frames
  // keep the sizes the atlas gives them, on a stand-in page without pixels, and are drawn as the
  // placeholder: whatever shows them keeps its box, so a button or a handle of a broken page can
  // still be seen and touched.
  TexturePtr texture = textures_.addPage(textureName);
  if (!texture) texture = standInPage(data, textureName);
  TexturePtr outside;  // the stand-in of frames that lie outside the page
  for (const AtlasFrame& f : data.frames) {
    const float w = f.rotated ? f.rect.size.height : f.rect.size.width;
    const float h = f.rotated ? f.rect.size.width : f.rect.size.height;
    TexturePtr page = texture;
    if (f.rect.origin.x + w > texture->width + 0.5f ||
        f.rect.origin.y + h > texture->height + 0.5f) {
      faults.push_back(format("frames/%s: the frame lies outside the %dx%d texture %s",
                              f.name.c_str(), texture->width, texture->height,
                              textureName.c_str()));
      if (!outside) outside = standInPage(data, textureName);
      page = outside;
    }
    auto frame = std::make_shared<SpriteFrame>();
    frame->name = f.name;
    frame->texture = page;
    frame->atlas = plistName;
    frame->rect = f.rect;
    frame->rotated = f.rotated;
    frame->offset = f.offset;
    frame->originalSize = f.originalSize;
    frame->region = page->addRegion(Rect(f.rect.origin, Size(w, h)));
    for (const std::string& alias : f.aliases) {
      auto copy = std::make_shared<SpriteFrame>(*frame);
      copy->name = alias;
      frames_[alias] = copy;
    }
    frames_[f.name] = std::move(frame);
  }
  if (!faults.empty()) {
    std::string what = faults.front();
    if (faults.size() > 1) what += format(" (and %zu more faults)", faults.size() - 1);
    assets_.reportBroken(plistName, what);
  }
}

TexturePtr SpriteFrameCache::standInPage(const AtlasData& data, const std::string& textureName) {
  // As large as the atlas says, and at least as large as every frame's place on it.
  float width = data.size.width, height = data.size.height;
  for (const AtlasFrame& f : data.frames) {
    const float w = f.rotated ? f.rect.size.height : f.rect.size.width;
    const float h = f.rotated ? f.rect.size.width : f.rect.size.height;
    width = std::max(width, f.rect.origin.x + w);
    height = std::max(height, f.rect.origin.y + h);
  }
  auto page = std::make_shared<Texture>();
  page->name = textureName;
  page->width = std::max(1, static_cast<int>(std::ceil(width)));
  page->height = std::max(1, static_cast<int>(std::ceil(height)));
  return page;  // id 0 for good: its frames draw the placeholder
}

bool SpriteFrameCache::isKnownUnusable(const std::string& frameName) const {
  // A name that is faulty in one atlas may be good in another or added by hand; a usable frame
  // wins.
  return unusable_.count(frameName) != 0 && frames_.count(frameName) == 0;
}

SpriteFramePtr SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
  auto it = frames_.find(name);
  if (it == frames_.end()) return nullptr;
  const SpriteFrame& frame = *it->second;
  if (!frame.atlas.empty()) assets_.noteUse(frame.atlas);
  if (frame.texture) assets_.noteUse(frame.texture->name);
  return it->second;
}

void SpriteFrameCache::addSpriteFrame(SpriteFramePtr frame) {
  if (!frame) return;
  // A frame already held under the name is replaced. std::move is only a cast here, so the name is
  // read before the pointer is emptied by the assignment.
  frames_[frame->name] = std::move(frame);
}

// Frames held elsewhere live on, and the textures stay in the texture cache. An atlas added again
// after this is read again, and filesRead_ goes on counting.
void SpriteFrameCache::removeAll() {
  frames_.clear();
  loaded_.clear();
  unusable_.clear();
}

}  // namespace cb
