#include "content/shoe_upper.h"

#include "content/shoe_cutting.h"
#include "content/shoe_finished.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace content {
namespace {

// The upper's greys: the tint multiplies them, so white takes the shade exactly and the lines
// stay a darker version of it.
constexpr Rgb kBody = hex(0xfdfdfd);
constexpr Rgb kLine = hex(0x4a3c4e);
constexpr Rgb kSeam = hex(0x9a8f9e);
constexpr double kOutline = 5;

void silhouette(cairo_t* cr, const ShoeItem& item) {
  cairo_new_path(cr);
  for (const Polygon& p : item.upper) polygonPath(cr, p);
}

void clipToUpper(cairo_t* cr, const ShoeItem& item) {
  silhouette(cr, item);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  cairo_clip(cr);
}

// Which panel each pixel of an upper belongs to, worked out once per item: at the pixel centres
// (the panels are cut by these) and on a grid twice as fine (for drawing the seams).
struct PanelMap {
  int w = 0, h = 0;
  std::vector<uint8_t> centre;  // w x h, rows from the bottom
  std::vector<uint8_t> fine;    // 2w x 2h, samples at a quarter pixel either side of the centre
  int at(int x, int y) const { return centre[static_cast<size_t>(y) * w + x]; }
  int fineAt(int x, int y) const {
    x = std::clamp(x, 0, 2 * w - 1);
    y = std::clamp(y, 0, 2 * h - 1);
    return fine[static_cast<size_t>(y) * 2 * w + x];
  }
};

const PanelMap& panelMap(const ShoeItem& item) {
  static const std::vector<PanelMap> maps = [] {
    std::vector<PanelMap> out;
    for (const ShoeItem& it : shoeItems()) {
      PanelMap m;
      m.w = it.upperW;
      m.h = it.upperH;
      m.centre.resize(static_cast<size_t>(m.w) * m.h);
      m.fine.resize(static_cast<size_t>(m.w) * m.h * 4);
      for (int y = 0; y < m.h; ++y) {
        for (int x = 0; x < m.w; ++x) {
          m.centre[static_cast<size_t>(y) * m.w + x] =
              static_cast<uint8_t>(panelAt(it, x + 0.5, y + 0.5));
        }
      }
      for (int y = 0; y < 2 * m.h; ++y) {
        for (int x = 0; x < 2 * m.w; ++x) {
          m.fine[static_cast<size_t>(y) * 2 * m.w + x] =
              static_cast<uint8_t>(panelAt(it, x * 0.5 + 0.25, y * 0.5 + 0.25));
        }
      }
      out.push_back(std::move(m));
    }
    return out;
  }();
  return maps[static_cast<size_t>(item.index - 1)];
}

// Darkens the pixels along the borders between panels: a soft line about two pixels wide, from
// the fine samples in and just round each pixel that belong to another panel.
void drawSeams(Picture& picture, const ShoeItem& item) {
  const PanelMap& map = panelMap(item);
  cairo_surface_t* s = picture.surface();
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  const int w = picture.width(), h = picture.height();
  for (int row = 0; row < h; ++row) {
    auto* px = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(row) * stride);
    const int y = h - 1 - row;
    for (int x = 0; x < w; ++x) {
      if ((px[x] >> 24) == 0) continue;
      const int own = map.at(x, y);
      int other = 0;
      for (int fy = 2 * y - 1; fy <= 2 * y + 2; ++fy) {
        for (int fx = 2 * x - 1; fx <= 2 * x + 2; ++fx) other += map.fineAt(fx, fy) != own;
      }
      if (other == 0) continue;
      const double k = 1 - 0.45 * std::min(1.0, other / 5.0);
      const uint32_t p = px[x];
      const auto scale = [&](int shift) {
        return static_cast<uint32_t>(std::lround(((p >> shift) & 0xff) * k)) << shift;
      };
      px[x] = (p & 0xff000000u) | scale(16) | scale(8) | scale(0);
    }
  }
  cairo_surface_mark_dirty(s);
}

void sneakerDetails(cairo_t* cr) {
  // eyelets down the lace line, and the laces crossing between them
  for (int i = 0; i < 4; ++i) {
    const double x = 206 + i * 26, y = 106 - i * 9.5;
    cairo_move_to(cr, x - 10, y + 12);
    cairo_line_to(cr, x + 16, y - 6);
    strokeLine(cr, kLine, 9);
    cairo_move_to(cr, x - 10, y + 12);
    cairo_line_to(cr, x + 16, y - 6);
    strokeLine(cr, kBody, 5);
  }
  for (int i = 0; i < 5; ++i) {
    circlePath(cr, 200 + i * 26, 96 - i * 9.5, 3.5);
  }
  fillStroked(cr, hex(0xe6e2e8), kLine, 2);
  // a round toe bumper line and the stitching over the heel
  cairo_move_to(cr, 300, 8);
  cairo_curve_to(cr, 340, 10, 378, 18, 388, 30);
  strokeLine(cr, kSeam, 2.5);
}

void bootDetails(cairo_t* cr) {
  // the fluffy cuff: little curls in each puff
  for (int i = 0; i < 5; ++i) {
    const double cx = 22 + i * 36;
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx - 3, 120, 8, 0.3, 2.6);
    strokeLine(cr, hex(0xd8d2dc), 2.5);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx + 8, 112, 5, 3.4, 5.8);
    strokeLine(cr, hex(0xe4dfe7), 2);
  }
}

// The inside of the flat, seen through its opening: in shadow.
void flatDetails(cairo_t* cr, const ShoeItem& item) {
  polygonPath(cr, item.upper[1]);
  setColor(cr, hex(0xa79fae));
  cairo_fill(cr);
}

// The upper drawn whole: body, shading, details, the seams between the panels, the outline.
void drawUpper(Picture& picture, const ShoeItem& item) {
  cairo_t* cr = picture.cr();
  silhouette(cr, item);
  setColor(cr, kBody);
  cairo_fill(cr);
  cairo_save(cr);
  clipToUpper(cr, item);
  // a soft shadow low on the upper and towards the heel, a shine along the top
  cairo_pattern_t* low = cairo_pattern_create_linear(0, 0, 0, item.upperH * 0.5);
  cairo_pattern_add_color_stop_rgba(low, 0, 0.80, 0.78, 0.82, 1);
  cairo_pattern_add_color_stop_rgba(low, 1, 0.80, 0.78, 0.82, 0);
  cairo_set_source(cr, low);
  cairo_paint(cr);
  cairo_pattern_destroy(low);
  if (item.index == 1) sneakerDetails(cr);
  if (item.index == 2) bootDetails(cr);
  if (item.index == 4) flatDetails(cr, item);
  cairo_restore(cr);
  drawSeams(picture, item);
  // the outline round each part of the silhouette
  for (const Polygon& p : item.upper) {
    cairo_new_path(cr);
    polygonPath(cr, p);
    strokeLine(cr, kLine, kOutline);
  }
  // shines
  cairo_save(cr);
  clipToUpper(cr, item);
  const double sx = item.upperW * 0.78, sy = item.upperH * 0.42;
  if (item.index != 3) shine(cr, sx, sy, 26, 7, 0.8);
  cairo_restore(cr);
}

// How far a panel reaches under the panels laid over it (those of higher numbers): a scaled-up
// shoe blends each panel's edge with the clear pixels beside it, and without something under the
// edge the background would show through as a light hairline.
constexpr int kPanelBleed = 2;

bool bordersPanel(const PanelMap& map, int x, int y, int piece) {
  for (int dy = -kPanelBleed; dy <= kPanelBleed; ++dy) {
    for (int dx = -kPanelBleed; dx <= kPanelBleed; ++dx) {
      const int nx = x + dx, ny = y + dy;
      if (nx >= 0 && ny >= 0 && nx < map.w && ny < map.h && map.at(nx, ny) == piece) return true;
    }
  }
  return false;
}

// A picture of the same size as `whole`, each pixel `pixel(p, x, y, panel)` of its pixel p
// (premultiplied ARGB) at (x, y) from the bottom left, in the panel it belongs to.
template <class PixelFn>
Picture mapPanelPixels(const Picture& whole, const ShoeItem& item, PixelFn pixel) {
  Picture out(whole.width(), whole.height());
  cairo_surface_flush(whole.surface());
  cairo_surface_flush(out.surface());
  const unsigned char* src = cairo_image_surface_get_data(whole.surface());
  unsigned char* dst = cairo_image_surface_get_data(out.surface());
  const int stride = cairo_image_surface_get_stride(whole.surface());
  const int h = whole.height();
  const PanelMap& map = panelMap(item);
  for (int row = 0; row < h; ++row) {
    const auto* s = reinterpret_cast<const uint32_t*>(src + static_cast<size_t>(row) * stride);
    auto* d = reinterpret_cast<uint32_t*>(dst + static_cast<size_t>(row) * stride);
    for (int x = 0; x < whole.width(); ++x) {
      const int y = h - 1 - row;
      if ((s[x] >> 24) != 0) d[x] = pixel(s[x], x, y, map.at(x, y));
    }
  }
  cairo_surface_mark_dirty(out.surface());
  return out;
}

// Copies the pixels of `whole` that belong to panel `piece` into a picture of the same size, and
// the solid ones of later panels along its border, which those panels cover.
Picture cutPanel(const Picture& whole, const ShoeItem& item, int piece) {
  const PanelMap& map = panelMap(item);
  return mapPanelPixels(whole, item, [&](uint32_t p, int x, int y, int own) -> uint32_t {
    const bool under = (p >> 24) == 255 && own > piece && bordersPanel(map, x, y, piece);
    return own == piece || under ? p : 0;
  });
}

// ---------------------------------------------------------------- trimmings

// A strap behind the heel (light: it takes the shoe's colour): on the sandal it fills the gap
// between the heel cup and the ankle strap; on the sneaker the upper covers it.
void backStrap(cairo_t* cr) {
  roundRectPath(cr, 4, 4, 38, 84, 14);
  fillStroked(cr, kBody, kLine, 4);
  cairo_move_to(cr, 12, 12);
  cairo_line_to(cr, 12, 80);
  cairo_move_to(cr, 34, 12);
  cairo_line_to(cr, 34, 80);
  static const double kDash[] = {5, 4};
  cairo_set_dash(cr, kDash, 2, 0);
  strokeLine(cr, kSeam, 2);
  cairo_set_dash(cr, nullptr, 0, 0);
}

// A patch with a buckle, sewn on over the heel (light: it takes the shoe's colour).
void heelPatch(cairo_t* cr) {
  cairo_move_to(cr, 5, 5);
  cairo_line_to(cr, 60, 5);
  cairo_curve_to(cr, 74, 5, 76, 26, 71, 38);
  cairo_curve_to(cr, 66, 49, 34, 52, 10, 49);
  cairo_curve_to(cr, 3, 40, 3, 16, 5, 5);
  cairo_close_path(cr);
  fillStroked(cr, hex(0xf4f2f5), kLine, 4);
  roundRectPath(cr, 26, 14, 26, 22, 6);
  fillStroked(cr, hex(0xd2ccd6), kLine, 3);
  cairo_move_to(cr, 39, 14);
  cairo_line_to(cr, 39, 36);
  strokeLine(cr, kLine, 3);
  shine(cr, 20, 41, 8, 3, 0.8);
}

// A golden button; the gem on it is its own frame.
void goldButton(cairo_t* cr) {
  circlePath(cr, 22, 22, 18);
  fillOutlined(cr, hex(0xffc933), 3.5);
  circlePath(cr, 22, 22, 12);
  strokeLine(cr, hex(0xffe58a), 2.5);
}

void gem(cairo_t* cr, int kind) {
  if (kind == 0) {  // a red heart
    cairo_move_to(cr, 8, 2);
    cairo_curve_to(cr, 0, 8, 0, 14, 4, 14);
    cairo_curve_to(cr, 6, 14, 8, 12, 8, 11);
    cairo_curve_to(cr, 8, 12, 10, 14, 12, 14);
    cairo_curve_to(cr, 16, 14, 16, 8, 8, 2);
    cairo_close_path(cr);
    fillOutlined(cr, hex(0xff4d6d), 1.5);
  } else if (kind == 1) {  // a blue round stone
    circlePath(cr, 8, 8, 6);
    fillOutlined(cr, hex(0x4db8ff), 1.5);
    shine(cr, 6, 10, 2, 1.5, 0.9);
  } else {  // a green star
    starPath(cr, 8, 8, 7, 3.0 / 7);
    fillOutlined(cr, hex(0x59d98e), 1.5);
  }
}

// A strap across the side of the flat, with a little button at its end (light).
void sideStrap(cairo_t* cr) {
  cairo_move_to(cr, 4, 8);
  cairo_curve_to(cr, 40, 4, 90, 16, 116, 30);
  cairo_line_to(cr, 108, 38);
  cairo_curve_to(cr, 84, 26, 40, 18, 4, 22);
  cairo_close_path(cr);
  fillStroked(cr, kBody, kLine, 3.5);
  circlePath(cr, 104, 30, 6);
  fillStroked(cr, hex(0xd2ccd6), kLine, 2.5);
}

// A trimming's picture: the heel's back strap and patch of the sneaker (also worn by the sandal),
// the boot's golden button and its three gems, the flat's side strap.
Picture trimmingPicture(int item, int piece) {
  if (item == 1 && piece == 4) return shoeFrame("", 46, 92, backStrap).picture;
  if (item == 1 && piece == 5) return shoeFrame("", 80, 56, heelPatch).picture;
  if (item == 2 && piece == 9) return shoeFrame("", 44, 44, goldButton).picture;
  if (item == 2 && piece >= 10 && piece <= 12) {
    return shoeFrame("", 16, 16, [piece](cairo_t* c) { gem(c, piece - 10); }).picture;
  }
  if (item == 4 && piece == 8) return shoeFrame("", 122, 42, sideStrap).picture;
  throw std::logic_error("no trimming " + pieceFrameName(item, piece));
}

// Paints a picture (y-down pixels) into the y-up context with its bottom-left corner at (x, y),
// its pixels multiplied by `tint` as a sprite's colour does.
void paintPicture(cairo_t* cr, const Picture& p, double x, double y, const Rgb* tint) {
  cairo_surface_t* source = p.surface();
  cairo_surface_t* tinted = nullptr;
  if (tint) {
    tinted = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.width(), p.height());
    cairo_t* c = cairo_create(tinted);
    cairo_set_source_surface(c, source, 0, 0);
    cairo_paint(c);
    cairo_set_operator(c, CAIRO_OPERATOR_MULTIPLY);
    cairo_set_source_rgb(c, tint->r, tint->g, tint->b);
    cairo_paint(c);
    cairo_set_operator(c, CAIRO_OPERATOR_DEST_IN);
    cairo_set_source_surface(c, source, 0, 0);
    cairo_paint(c);
    cairo_destroy(c);
    source = tinted;
  }
  cairo_save(cr);
  cairo_translate(cr, x, y + p.height());
  cairo_scale(cr, 1, -1);
  cairo_set_source_surface(cr, source, 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
  if (tinted) cairo_surface_destroy(tinted);
}

}  // namespace

// The painting scene's shade of each panel: the base colour times this factor; 0 stands for white.
constexpr double kShadeFactors[4][8] = {{1, 1.2, 0.7},
                                        {1, 0.7, 1.1, 0.7, 1.2, 0.9, 0.7, 0},
                                        {1.2, 1, 1.2, 0.8, 0.7, 1, 1.2, 0.7},
                                        {0.7, 1.1, 1.2, 1.1, 0.7, 1, 1.2}};

bool panelStaysWhite(int item, int piece) {
  return kShadeFactors[item - 1][piece - 1] == 0;
}

Rgb panelShade(int item, int piece, Rgb base) {
  const double f = kShadeFactors[item - 1][piece - 1];
  if (f == 0) return kWhite;
  auto channel = [f](double c) {
    return std::min(255.0, std::floor(std::lround(c * 255) * f)) / 255.0;
  };
  return Rgb{channel(base.r), channel(base.g), channel(base.b)};
}

void drawFinishedShoe(cairo_t* cr, const ShoeItem& item, Rgb base) {
  const Picture sole = solePicture(item);
  const Picture whole = upperPicture(item);
  const Pt o = upperOrigin(item);
  // the trimmings behind the upper, the sole, the panels, the trimmings in front
  const Pt strapAt = item.index == 1 ? Pt{0.24 * item.soleW, 0.74 * item.soleH}
                                     : Pt{o.x + 0.2 * item.upperW, o.y + 0.3 * item.upperH};
  const bool strapped = item.index == 1 || item.index == 3;
  if (strapped) paintPicture(cr, trimmingPicture(1, 4), strapAt.x, strapAt.y, &base);
  paintPicture(cr, sole, 0, 0, nullptr);
  for (int n = 1; n <= item.pieces; ++n) {
    const Rgb shade = panelShade(item.index, n, base);
    paintPicture(cr, cutPanel(whole, item, n), o.x, o.y, &shade);
  }
  if (strapped) paintPicture(cr, trimmingPicture(1, 5), strapAt.x, strapAt.y, &base);
  if (item.index == 2) {
    // three buttons down the instep, each with its gem
    const double at[3][2] = {{0.5, 0.7}, {0.58, 0.62}, {0.65, 0.51}};
    const Picture button = trimmingPicture(2, 9);
    for (int k = 0; k < 3; ++k) {
      const double x = o.x + at[k][0] * item.upperW - button.width() / 2.0;
      const double y = o.y + at[k][1] * item.upperH - button.height() / 2.0;
      paintPicture(cr, button, x, y, nullptr);
      paintPicture(cr, trimmingPicture(2, 10 + k), x + 14, y + 17, nullptr);
    }
  }
  if (item.index == 4) {
    paintPicture(cr, trimmingPicture(4, 8), o.x + 0.27 * item.upperW, o.y + 0.18 * item.upperH,
                 &base);
  }
}

void drawFinishedShoeInSquare(cairo_t* cr, int item, Rgb base) {
  const ShoeItem& shoe = shoeItem(item);
  const double s = 0.98 / 420;  // the longest sole fills the square
  cairo_save(cr);
  cairo_translate(cr, (1 - shoe.soleW * s) / 2, 0.2);
  cairo_scale(cr, s, s);
  drawFinishedShoe(cr, shoe, base);
  cairo_restore(cr);
}

std::string upperFrameName(int item) {
  return "G2L1_FooterU" + std::to_string(item) + ".png";
}

std::string pieceFrameName(int item, int piece) {
  return "G2L2_Shoe" + std::to_string(item) + "Cut" + std::to_string(piece) + ".png";
}

Picture upperPicture(const ShoeItem& item) {
  Picture p(item.upperW, item.upperH);
  drawUpper(p, item);
  return p;
}

Picture upperLinesPicture(const ShoeItem& item) {
  // Black over a colour at alpha 1 - g darkens it by g: laid over an even coat of paint, this
  // gives the look of the upper tinted with that paint. Panels that are never painted keep their
  // own pixels, so no paint shows on them.
  return mapPanelPixels(upperPicture(item), item, [&](uint32_t p, int, int, int panel) {
    if (panelStaysWhite(item.index, panel)) return p;
    // premultiplied: the grey is the channels' mean over alpha
    const uint32_t a = p >> 24;
    const double grey = (((p >> 16) & 0xff) + ((p >> 8) & 0xff) + (p & 0xff)) / (3.0 * a);
    return static_cast<uint32_t>(std::lround(a * std::clamp(1 - grey, 0.0, 1.0))) << 24;
  });
}

std::string upperLinesFrameName(int item) {
  return "G2L2_Shoe" + std::to_string(item) + "Lines.png";
}

std::vector<Frame> upperFrames() {
  std::vector<Frame> out;
  for (const ShoeItem& item : shoeItems()) {
    out.push_back(Frame{upperFrameName(item.index), upperPicture(item)});
  }
  return out;
}

std::vector<Frame> pieceAndTrimmingFrames() {
  std::vector<Frame> out;
  for (const ShoeItem& item : shoeItems()) {
    const Picture whole = upperPicture(item);
    for (int n = 1; n <= item.pieces; ++n) {
      out.push_back(Frame{pieceFrameName(item.index, n), cutPanel(whole, item, n)});
    }
  }
  for (const ShoeItem& item : shoeItems()) {
    out.push_back(Frame{upperLinesFrameName(item.index), upperLinesPicture(item)});
  }
  const int trimmings[][2] = {{1, 4}, {1, 5}, {2, 9}, {2, 10}, {2, 11}, {2, 12}, {4, 8}};
  for (const auto& t : trimmings) {
    out.push_back(Frame{pieceFrameName(t[0], t[1]), trimmingPicture(t[0], t[1])});
  }
  return out;
}

}  // namespace content
