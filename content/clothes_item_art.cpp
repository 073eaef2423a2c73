#include "content/clothes_item_art.h"

#include "content/clothes_motifs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace content {
namespace {

// The pattern templates are of a warm cherry wood, darker than the pine of the cutting desk.
constexpr Rgb kWoodLight = hex(0xeea06a);
constexpr Rgb kWoodDeep = hex(0xc9733f);
constexpr Rgb kWoodLine = hex(0x7a4220);

// A small fixed pseudo-random sequence, so the creases fall the same way on every run.
struct Dice {
  uint32_t state;
  // The seed is scrambled so that neighbouring seeds start far apart; unsigned arithmetic wraps
  // round, which is intended here.
  explicit Dice(uint32_t seed) : state(seed * 2654435761u + 12345u) {}
  double next() {  // 0..1
    state = state * 1664525u + 1013904223u;
    // The low bits of such a generator repeat quickly, so the lowest 8 are dropped; the other 24
    // give a value from 0 up to, but not including, 1.
    return (state >> 8) / double(1u << 24);
  }
  double between(double a, double b) { return a + (b - a) * next(); }
};

// The cloth's edge, cut with pinking shears: little teeth all round.
void pinkedEdge(cairo_t* cr, double x0, double y0, double x1, double y1) {
  // Tips stand 5 pixels outside the given rectangle, so the caller must leave that room. The path
  // is only laid down here; filling or clipping uses it up, which is why drawCloth builds it anew
  // each time.
  constexpr double kTooth = 12, kDepth = 5;
  cairo_new_sub_path(cr);
  auto side = [&](Pt a, Pt b, Pt out) {
    const double len = distance(a, b);
    // A whole number of teeth is fitted to the side and their width adjusted: 476 pixels give 40
    // teeth of 11.9 each.
    const int teeth = std::max(1, static_cast<int>(std::lround(len / kTooth)));
    // The end point b is left out, because the next side, or the closing line, begins there.
    for (int i = 0; i < teeth; ++i) {
      const Pt p = a + (b - a) * (double(i) / teeth);
      const Pt q = a + (b - a) * ((i + 0.5) / teeth);
      cairo_line_to(cr, p.x, p.y);
      cairo_line_to(cr, q.x + out.x * kDepth, q.y + out.y * kDepth);
    }
  };
  side({x0, y0}, {x0, y1}, {-1, 0});
  side({x0, y1}, {x1, y1}, {0, 1});
  side({x1, y1}, {x1, y0}, {1, 0});
  side({x1, y0}, {x0, y0}, {0, -1});
  cairo_close_path(cr);
}

Rgb fabricColour(const ClothesDesign& d) {
  return mix(d.item->main, kWhite, 0.06);
}

void drawCloth(cairo_t* cr, const ClothesDesign& d) {
  // The margin of 12 holds the teeth and the shadow: the right tips reach 488 + 5 = 493, and the
  // shadow's 6 more make 499 of 500; at the bottom 12 - 5 - 7 leaves exactly 0.
  const double x0 = 12, y0 = 12, x1 = kClothW - 12, y1 = kClothH - 12;
  const Rgb fabric = fabricColour(d);
  // its shadow on the desk
  cairo_save(cr);
  cairo_translate(cr, 6, -7);
  pinkedEdge(cr, x0, y0, x1, y1);
  setColor(cr, kInk, 0.3);
  cairo_fill(cr);
  cairo_restore(cr);
  pinkedEdge(cr, x0, y0, x1, y1);
  setColor(cr, fabric);
  cairo_fill(cr);
  cairo_save(cr);
  pinkedEdge(cr, x0, y0, x1, y1);
  cairo_clip(cr);
  // the weave
  cairo_push_group(cr);
  // Starts a full cloth height to the left, since each line leans right by that much and the upper
  // left corner would otherwise stay bare. The lines are drawn opaque in a group, which is then
  // painted faintly as a whole.
  for (double t = -kClothH; t < kClothW; t += 7) {
    cairo_move_to(cr, t, 0);
    cairo_line_to(cr, t + kClothH, kClothH);
  }
  strokeLine(cr, kWhite, 1.1);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, 0.16);
  cairo_push_group(cr);
  for (double t = 0; t < kClothW + kClothH; t += 7) {
    cairo_move_to(cr, t, 0);
    cairo_line_to(cr, t - kClothH, kClothH);
  }
  strokeLine(cr, mix(fabric, kInk, 0.5), 1.1);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, 0.07);
  // soft folds where the cloth was rolled up
  cairo_push_group(cr);
  for (int i = 0; i < 3; ++i) {
    // Folds at heights 110, 250 and 390; their ends lie 20 pixels outside the picture, so no line
    // end shows.
    const double y = 110 + i * 140;
    cairo_move_to(cr, -20, y);
    cairo_curve_to(cr, 150, y + 40, 330, y - 40, kClothW + 20, y + 10);
  }
  strokeLine(cr, kWhite, 22);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, 0.08);
  // the selvedge along the top, with its little holes
  cairo_rectangle(cr, 0, y1 - 16, kClothW, 16);
  setColor(cr, mix(fabric, kInk, 0.12));
  cairo_fill(cr);
  for (double x = x0 + 14; x < x1 - 8; x += 18) circlePath(cr, x, y1 - 8, 2.2);
  setColor(cr, kWhite, 0.75);
  cairo_fill(cr);
  cairo_restore(cr);
  // Drawn after the clip is lifted; inside it the outer half of the line would be cut away.
  pinkedEdge(cr, x0, y0, x1, y1);
  strokeLine(cr, mix(fabric, kInk, 0.85), 3);
}

Picture clothPicture(const ClothesDesign& d) {
  Picture p(kClothW, kClothH);
  drawCloth(p.cr(), d);
  return p;
}

// Piece k of the cloth. Piece 0, the garment's, has a cut edge drawn all round inside its
// outline; the scraps, drawn over it, reach far enough over their neighbours to hide that edge
// and any gap between pieces that still lie together, so it shows where a scrap has gone.
constexpr double kCutEdge = 3.5;
Picture piecePicture(const ClothesDesign& d, const Picture& cloth, size_t k) {
  Picture mask(kClothW, kClothH);
  cairo_t* m = mask.cr();
  addPolyline(m, d.pieces[k], true);
  setColor(m, kWhite);
  if (k == 0) {
    cairo_fill(m);
  } else {
    cairo_fill_preserve(m);
    cairo_set_line_width(m, 2 * (kCutEdge + 1.5));
    cairo_stroke(m);
  }
  Picture p(kClothW, kClothH);
  cairo_t* cr = p.cr();
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_set_source_surface(cr, cloth.surface(), 0, 0);
  cairo_mask_surface(cr, mask.surface(), 0, 0);
  cairo_restore(cr);
  if (k == 0) {
    cairo_save(cr);
    addPolyline(cr, d.pieces[0], true);
    cairo_clip_preserve(cr);
    setColor(cr, mix(fabricColour(d), kInk, 0.85));
    cairo_set_line_width(cr, 2 * kCutEdge);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  return p;
}

Picture cutLinePicture(const ClothesCut& cut) {
  Picture p(kClothW, kClothH);
  cairo_t* cr = p.cr();
  addPolyline(cr, cut.path, false);
  // The wide white band keeps the dark dashes readable on any fabric colour.
  strokeLine(cr, kWhite, 11);
  addPolyline(cr, cut.path, false);
  dashedLine(cr, kInk, 4, 9, 8, 0.85);
  // where the line ends: a little flag of a dot
  const Pt end = cut.path.back();
  circlePath(cr, end.x, end.y, 10);
  fillStroked(cr, kWhite, kInk, 3);
  circlePath(cr, end.x, end.y, 5);
  setColor(cr, hex(0xff4f7b));
  cairo_fill(cr);
  return p;
}

Picture outlinePicture(const ClothesPart& part) {
  Picture p(kClothW, kClothH);
  cairo_t* cr = p.cr();
  const Polyline dots = resampled(part.outline, 12, true);
  for (const Pt& d : dots) circlePath(cr, d.x, d.y, 3.6);
  cairo_set_line_width(cr, 3);
  setColor(cr, kInk, 0.8);
  // Stroked before filling, so the white covers the inner half of the ring. A dot is then 3.6 +
  // 1.5 = 5.1 pixels in radius, and dots 12 apart stay separate.
  cairo_stroke_preserve(cr);
  setColor(cr, kWhite);
  cairo_fill(cr);
  return p;
}

Picture woodPicture(const ClothesPart& part, int number) {
  Picture p(part.frameW, part.frameH);
  cairo_t* cr = p.cr();
  // The outline is in cloth pixels; this puts the part's target at the middle of the frame. With a
  // frame 200 wide and a target at x 250, everything moves by 100 - 250 = -150. The frame's spare
  // 4 pixels a side take the shadow's offset of 3 and the edge line.
  cairo_translate(cr, part.frameW / 2.0 - part.target.x, part.frameH / 2.0 - part.target.y);
  const Bounds b = boundsOf(part.outline);
  // a soft shadow on the cloth, a little to the lower right
  cairo_save(cr);
  cairo_translate(cr, 3, -3);
  addPolyline(cr, part.outline, true);
  setColor(cr, kInk, 0.25);
  cairo_fill(cr);
  cairo_restore(cr);
  addPolyline(cr, part.outline, true);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, b.y1, 0, b.y0);
  cairo_pattern_add_color_stop_rgb(g, 0, kWoodLight.r, kWoodLight.g, kWoodLight.b);
  cairo_pattern_add_color_stop_rgb(g, 1, kWoodDeep.r, kWoodDeep.g, kWoodDeep.b);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_save(cr);
  addPolyline(cr, part.outline, true);
  cairo_clip(cr);
  // the grain, wavy and running across
  Dice dice(static_cast<uint32_t>(number * 97 + part.frameW));
  for (double y = b.y0 + 8; y < b.y1; y += 13) {
    const double phase = dice.between(0, 6.28), amp = dice.between(1.5, 3.5);
    cairo_move_to(cr, b.x0 - 4, y);
    for (double x = b.x0; x <= b.x1 + 4; x += 6) {
      cairo_line_to(cr, x, y + amp * std::sin(x / 23 + phase));
    }
  }
  setColor(cr, kWoodLine, 0.28);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  for (int k = 0; k < 2; ++k) {
    // Kept 20 pixels inside the bounding box, not the outline, so on a curved part the clip may
    // still cut a knot.
    const double x = dice.between(b.x0 + 20, b.x1 - 20), y = dice.between(b.y0 + 20, b.y1 - 20);
    ellipsePath(cr, x, y, 7, 3.5);
    setColor(cr, kWoodLine, 0.35);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
  shine(cr, b.x0 + b.width() * 0.3, b.y1 - 14, b.width() * 0.22, 5, 0.35);
  cairo_restore(cr);
  // the seam allowance pencilled on, and the edge
  const Polyline inner = reshaped(part.outline, -9, 0, kClothW, kClothH);
  addPolyline(cr, inner, true);
  dashedLine(cr, kWoodLine, 1.6, 6, 5, 0.55);
  addPolyline(cr, part.outline, true);
  strokeLine(cr, kWoodLine, 3.5);
  return p;
}

void garmentShading(cairo_t* cr, const ClothesDesign& d) {
  const Bounds b = boundsOf(d.garment);
  cairo_save(cr);
  addPolyline(cr, d.garment, true);
  cairo_clip(cr);
  // Both gradients end at zero opacity and cairo carries the last stop onwards, so painting the
  // whole clip changes nothing beyond the lit spot or above the lowest 35 percent.
  cairo_pattern_t* light = cairo_pattern_create_radial(
      b.x0 + b.width() * 0.3, b.y1 - b.height() * 0.25, 10, b.x0 + b.width() * 0.3,
      b.y1 - b.height() * 0.25, b.width() * 0.55);
  cairo_pattern_add_color_stop_rgba(light, 0, 1, 1, 1, 0.22);
  cairo_pattern_add_color_stop_rgba(light, 1, 1, 1, 1, 0);
  cairo_set_source(cr, light);
  cairo_paint(cr);
  cairo_pattern_destroy(light);
  cairo_pattern_t* shadow = cairo_pattern_create_linear(0, b.y0, 0, b.y0 + b.height() * 0.35);
  cairo_pattern_add_color_stop_rgba(shadow, 0, kInk.r, kInk.g, kInk.b, 0.14);
  cairo_pattern_add_color_stop_rgba(shadow, 1, kInk.r, kInk.g, kInk.b, 0);
  cairo_set_source(cr, shadow);
  cairo_paint(cr);
  cairo_pattern_destroy(shadow);
  cairo_restore(cr);
}

// The line the seam is sewn along, marked faintly on the garment.
void seamGuide(cairo_t* cr, const ClothesDesign& d) {
  Polyline seam(d.seam.begin(), d.seam.end());
  // Left open, because the seam stops a stitch short of where it began.
  addPolyline(cr, seam, false);
  dashedLine(cr, kInk, 2, 6, 6, 0.26);
}

// How much a pixel of a garment's picture is line art: the outlines lean towards kInk whatever
// they outline (canvas.h: outlineOf), the fills and the shading keep well away from it.
double inkOf(const uint8_t* px) {
  const double a = px[3] / 255.0;
  if (a <= 0) return 0;
  // ARGB32 premultiplied, little-endian: b, g, r, a.
  const double r = px[2] / 255.0 / a, g = px[1] / 255.0 / a, b = px[0] / 255.0 / a;
  const double d = std::sqrt((r - kInk.r) * (r - kInk.r) + (g - kInk.g) * (g - kInk.g) +
                             (b - kInk.b) * (b - kInk.b));
  return std::clamp((0.34 - d) / 0.1, 0.0, 1.0) * a;
}

// The creases of a garment that has not been ironed, laid on its picture: inside its outline,
// under its line art (which is drawn again over them, pixel for pixel).
void creases(Picture& garment, const ClothesDesign& d) {
  Picture layer(garment.width(), garment.height());
  cairo_t* cr = layer.cr();
  const Bounds b = boundsOf(d.garment);
  // Inside the outline's inner edge.
  const Polyline inside = reshaped(d.garment, -6, 0, d.wearW, d.wearH);
  addPolyline(cr, inside, true);
  cairo_clip(cr);
  addPolyline(cr, inside, true);
  setColor(cr, kInk, 0.08);
  cairo_fill(cr);
  Dice dice(static_cast<uint32_t>(d.line * 10 + d.index));
  const Rgb dark = mix(d.item->main, kInk, 0.55);
  for (int i = 0; i < 16; ++i) {
    // each crease starts on the garment
    Pt a{dice.between(b.x0, b.x1), dice.between(b.y0, b.y1)};
    for (int tries = 0; tries < 40 && !cairo_in_clip(cr, a.x, a.y); ++tries) {
      a = {dice.between(b.x0, b.x1), dice.between(b.y0, b.y1)};
    }
    const double angle = dice.between(-0.9, 0.9) + (i % 2 ? M_PI / 2 : 0);
    const double len = dice.between(54, 116), bulge = dice.between(-22, 22);
    const Pt dir{std::cos(angle), std::sin(angle)}, side{-dir.y, dir.x};
    const Pt e = a + dir * len, m = a + dir * (len / 2) + side * bulge;
    for (int pass = 0; pass < 2; ++pass) {
      const Pt o = pass == 0 ? Pt{0, 0} : side * 3.2;
      cairo_move_to(cr, a.x + o.x, a.y + o.y);
      cairo_curve_to(cr, m.x + o.x, m.y + o.y, m.x + o.x, m.y + o.y, e.x + o.x, e.y + o.y);
      if (pass == 0) {
        setColor(cr, dark, 0.5);
        cairo_set_line_width(cr, 5);
      } else {
        setColor(cr, kWhite, 0.45);
        cairo_set_line_width(cr, 2.6);
      }
      cairo_stroke(cr);
    }
  }
  // Away from the line art.
  cairo_surface_flush(garment.surface());
  cairo_surface_flush(layer.surface());
  const int stride = cairo_image_surface_get_stride(layer.surface());
  const uint8_t* art = cairo_image_surface_get_data(garment.surface());
  uint8_t* px = cairo_image_surface_get_data(layer.surface());
  for (int y = 0; y < layer.height(); ++y) {
    for (int x = 0; x < layer.width(); ++x) {
      const size_t at = static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 4;
      const double keep = 1 - inkOf(art + at);
      for (int c = 0; c < 4; ++c) px[at + c] = static_cast<uint8_t>(std::lround(px[at + c] * keep));
    }
  }
  cairo_surface_mark_dirty(layer.surface());
  cairo_t* g = garment.cr();
  cairo_save(g);
  cairo_identity_matrix(g);
  cairo_set_source_surface(g, layer.surface(), 0, 0);
  cairo_paint(g);
  cairo_restore(g);
}

// The item's paper pattern, pinned to the wall while it is sewn, ironed and decorated: a card
// with the garment's outline dashed on it, the garment's own shape (its design) made small.
Picture patternCardPicture(const ClothesDesign& d) {
  constexpr int kW = 150, kH = 124;
  Picture p(kW, kH);
  cairo_t* cr = p.cr();
  roundRectPath(cr, 5, 3, kW - 8, kH - 8, 6);
  setColor(cr, kInk, 0.14);
  cairo_fill(cr);
  roundRectPath(cr, 3, 6, kW - 8, kH - 9, 6);
  fillStroked(cr, hex(0xfffaf0), hex(0xd9c9b0), 3);
  const Bounds b = boundsOf(d.garment);
  const double s = std::min(108 / b.width(), 84 / b.height());
  cairo_save(cr);
  cairo_translate(cr, (kW - 5) / 2.0, kH / 2.0 - 2);
  cairo_scale(cr, s, s);
  cairo_translate(cr, -b.centre().x, -b.centre().y);
  addPolyline(cr, d.garment, true);
  cairo_restore(cr);
  setColor(cr, mix(d.item->main, kWhite, 0.72));
  cairo_fill_preserve(cr);
  dashedLine(cr, mix(d.item->main, kInk, 0.45), 2.5, 6, 4);
  for (double x : {14.0, kW - 19.0}) {
    circlePath(cr, x, kH - 13, 6);
    fillOutlined(cr, hex(0xff7eb3), 2.5);
  }
  return p;
}

Frame named(const std::string& name, Picture picture) {
  return Frame{name + ".png", std::move(picture)};
}

}  // namespace

Picture garmentPicture(const ClothesDesign& d, bool creased) {
  Picture p(d.wearW, d.wearH);
  cairo_t* cr = p.cr();
  drawPlainItem(cr, *d.item, d.unitOrigin.x, d.unitOrigin.y, kGarmentUnit);
  garmentShading(cr, d);
  seamGuide(cr, d);
  if (creased) creases(p, d);
  return p;
}

std::vector<Frame> clothesItemFrames(const ClothesDesign& d, ItemFrames kind) {
  std::vector<Frame> out;
  const std::string cloth = d.frame("Cloth");
  switch (kind) {
    case ItemFrames::Cloth:
      out.push_back(named(cloth, clothPicture(d)));
      break;
    case ItemFrames::Pieces: {
      const Picture whole = clothPicture(d);
      for (size_t k = 0; k < d.pieces.size(); ++k) {
        out.push_back(named(cloth + "_C" + std::to_string(k + 1), piecePicture(d, whole, k)));
      }
      break;
    }
    case ItemFrames::Garment:
      out.push_back(named(d.frame("Wear"), garmentPicture(d, false)));
      break;
    case ItemFrames::Creased:
      out.push_back(named(d.frame("WearI"), garmentPicture(d, true)));
      break;
    case ItemFrames::Parts:
      for (size_t k = 0; k < d.parts.size(); ++k) {
        out.push_back(named(d.frame("Wood") + "_P" + std::to_string(k + 1),
                            woodPicture(d.parts[k], static_cast<int>(k))));
      }
      break;
    case ItemFrames::CutLines:
      for (size_t c = 0; c < d.cuts.size(); ++c) {
        out.push_back(
            named(d.frame("CLine") + "_P" + std::to_string(c + 1), cutLinePicture(d.cuts[c])));
      }
      break;
    case ItemFrames::Outlines:
      for (size_t k = 0; k < d.parts.size(); ++k) {
        out.push_back(
            named(d.frame("DLine") + "_P" + std::to_string(k + 1), outlinePicture(d.parts[k])));
      }
      break;
    case ItemFrames::Pattern:
      out.push_back(named(d.frame("Pattern"), patternCardPicture(d)));
      break;
    case ItemFrames::Decorations:
      for (const ClothesDecoration& deco : d.decorations) {
        const int size = static_cast<int>(std::ceil(d.decoShown / d.decoScale)) + 4;
        Picture big(size, size);
        drawMotif(big.cr(), deco.motif, size / 2.0, size / 2.0, size - 4);
        out.push_back(named(deco.image, std::move(big)));
        Picture thumb(116, 116);
        drawMotif(thumb.cr(), deco.motif, 58, 58, 110);
        out.push_back(named(deco.thumb, std::move(thumb)));
      }
      break;
  }
  return out;
}

}  // namespace content
