#include "content/atlas.h"

#include "content/plist_writer.h"

#include <stb_rect_pack.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

namespace content {
namespace {

constexpr int kPadding = 2;  // transparent gap between frames on a page
constexpr int kMaxPage = 2048;

struct Trimmed {
  const Frame* frame = nullptr;
  Rgba pixels;  // the whole untrimmed picture
  int x = 0;    // trimmed rectangle inside the picture, y down
  int y = 0;
  int w = 0;
  int h = 0;
  int pageX = 0;  // where it lands on the page
  int pageY = 0;
};

void trim(Trimmed& t) {
  const Rgba& p = t.pixels;
  int minX = p.width, minY = p.height, maxX = -1, maxY = -1;
  for (int y = 0; y < p.height; ++y) {
    const uint8_t* row = p.px.data() + static_cast<size_t>(y) * p.width * 4;
    for (int x = 0; x < p.width; ++x) {
      if (row[x * 4 + 3] == 0) continue;
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
  }
  if (maxX < 0) {  // nothing visible (layout boxes): keep one transparent pixel in the middle
    t.x = p.width / 2;
    t.y = p.height / 2;
    t.w = 1;
    t.h = 1;
    return;
  }
  t.x = minX;
  t.y = minY;
  t.w = maxX - minX + 1;
  t.h = maxY - minY + 1;
}

bool tryPack(std::vector<Trimmed>& items, int pageW, int pageH) {
  std::vector<stbrp_node> nodes(static_cast<size_t>(pageW));
  std::vector<stbrp_rect> rects(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    rects[i].id = static_cast<int>(i);
    rects[i].w = items[i].w + kPadding;
    rects[i].h = items[i].h + kPadding;
  }
  stbrp_context ctx;
  stbrp_init_target(&ctx, pageW - kPadding, pageH - kPadding, nodes.data(),
                    static_cast<int>(nodes.size()));
  if (!stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(rects.size()))) return false;
  for (const auto& r : rects) {
    items[static_cast<size_t>(r.id)].pageX = r.x + kPadding;
    items[static_cast<size_t>(r.id)].pageY = r.y + kPadding;
  }
  return true;
}

// The page sizes to try, smallest area first; of two with the same area the squarer one, then
// the wide one before the tall one (atlases of tall frames: the workshops' tool shelves stand the
// window's full height). Sides go in steps of 128 above 256: the renderer clamps its textures and
// does without mipmaps, so a page need not be a power of two, and a snug page saves memory.
const std::vector<std::pair<int, int>>& pageSizes() {
  static const std::vector<std::pair<int, int>> sizes = [] {
    std::vector<int> sides = {64, 128, 256};
    for (int s = 384; s <= kMaxPage; s += 128) sides.push_back(s);
    std::vector<std::pair<int, int>> out;
    for (int w : sides) {
      for (int h : sides) out.emplace_back(w, h);
    }
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
      const long areaA = long(a.first) * a.second, areaB = long(b.first) * b.second;
      if (areaA != areaB) return areaA < areaB;
      const int skewA = std::abs(a.first - a.second), skewB = std::abs(b.first - b.second);
      if (skewA != skewB) return skewA < skewB;
      return a.first > b.first;
    });
    return out;
  }();
  return sizes;
}

std::string pointText(double a, double b) {
  return "{" + halfText(a) + "," + halfText(b) + "}";
}

}  // namespace

std::string halfText(double v) {
  const long twice = std::lround(v * 2);
  if (twice % 2 == 0) return std::to_string(twice / 2);
  std::string s = std::to_string(std::labs(twice) / 2) + ".5";
  return twice < 0 ? "-" + s : s;
}

AtlasInfo writeAtlas(const std::string& dir, const std::string& atlas, std::vector<Frame>& frames) {
  std::set<std::string> names;
  std::vector<Trimmed> items(frames.size());
  for (size_t i = 0; i < frames.size(); ++i) {
    if (!names.insert(frames[i].name).second) {
      throw std::runtime_error(atlas + ": frame " + frames[i].name + " is drawn twice");
    }
    items[i].frame = &frames[i];
    items[i].pixels = frames[i].picture.rgba();
    trim(items[i]);
  }
  // Frames in name order: the plist lists them so, and the packer sees the same input every time.
  std::sort(items.begin(), items.end(),
            [](const Trimmed& a, const Trimmed& b) { return a.frame->name < b.frame->name; });

  AtlasInfo info;
  for (const auto& [w, h] : pageSizes()) {
    if (tryPack(items, w, h)) {
      info.pageWidth = w;
      info.pageHeight = h;
      break;
    }
  }
  if (info.pageWidth == 0) {
    throw std::runtime_error(atlas + ": frames do not fit one " + std::to_string(kMaxPage) + " x " +
                             std::to_string(kMaxPage) + " page");
  }

  Rgba page;
  page.width = info.pageWidth;
  page.height = info.pageHeight;
  page.px.assign(static_cast<size_t>(page.width) * page.height * 4, 0);
  for (const auto& t : items) {
    for (int row = 0; row < t.h; ++row) {
      const uint8_t* src =
          t.pixels.px.data() + (static_cast<size_t>(t.y + row) * t.pixels.width + t.x) * 4;
      uint8_t* dst =
          page.px.data() + (static_cast<size_t>(t.pageY + row) * page.width + t.pageX) * 4;
      std::memcpy(dst, src, static_cast<size_t>(t.w) * 4);
    }
  }
  bleedEdges(page, 1);
  writePng(dir + "/" + atlas + ".png", page);

  PlistValue frameList = PlistValue::dict();
  for (const auto& t : items) {
    const double srcW = t.pixels.width, srcH = t.pixels.height;
    // Centre of the trimmed rectangle minus centre of the source, y up.
    const double ox = t.x + t.w / 2.0 - srcW / 2.0;
    const double oy = srcH / 2.0 - (t.y + t.h / 2.0);
    PlistValue f = PlistValue::dict();
    f.set("aliases", PlistValue::array());
    f.set("spriteOffset", pointText(ox, oy));
    f.set("spriteSize", pointText(t.w, t.h));
    f.set("spriteSourceSize", pointText(srcW, srcH));
    f.set("textureRect", "{" + pointText(t.pageX, t.pageY) + "," + pointText(t.w, t.h) + "}");
    f.set("textureRotated", PlistValue::boolean(false));
    frameList.set(t.frame->name, std::move(f));
  }
  PlistValue metadata = PlistValue::dict();
  metadata.set("format", 3);
  metadata.set("pixelFormat", "RGBA8888");
  metadata.set("premultiplyAlpha", PlistValue::boolean(false));
  metadata.set("realTextureFileName", atlas + ".png");
  metadata.set("size", pointText(page.width, page.height));
  metadata.set("textureFileName", atlas + ".png");
  PlistValue plist = PlistValue::dict();
  plist.set("frames", std::move(frameList));
  plist.set("metadata", std::move(metadata));
  writeTextFile(dir + "/" + atlas + ".plist", plist.toXml("-//Apple Computer//DTD PLIST 1.0//EN"));
  return info;
}

Frame drawFrame(const std::string& name, int w, int h, const std::function<void(cairo_t*)>& art) {
  Frame f{name, Picture(w, h)};
  art(f.picture.cr());
  return f;
}

std::vector<Frame> placeholderFrames(const std::string& atlas) {
  std::vector<Frame> frames;
  frames.push_back(Frame{"Placeholder_" + atlas + ".png", Picture(4, 4)});
  cairo_t* cr = frames.back().picture.cr();
  cairo_rectangle(cr, 1, 1, 2, 2);
  setColor(cr, hex(0xff7eb3));
  cairo_fill(cr);
  return frames;
}

}  // namespace content
