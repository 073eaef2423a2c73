// Drawing surface and shape helpers shared by every picture of the pack.
//
// A Picture is a cairo ARGB32 surface whose context is set up with y pointing up and the origin at
// the bottom left, the same convention the game lays its nodes out in, so a frame's anchor and the
// fractions of the character rigs read the same way here as in the game.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace content {

struct Rgb {
  double r = 0, g = 0, b = 0;
};

constexpr Rgb hex(uint32_t v) {
  return Rgb{((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
}

// The dark plum every outline leans towards: soft, never pure black.
constexpr Rgb kInk = hex(0x3b2640);
constexpr Rgb kWhite = hex(0xffffff);

Rgb mix(Rgb a, Rgb b, double t);
Rgb lighter(Rgb c, double t);  // towards white by t
Rgb darker(Rgb c, double t);   // towards kInk by t
Rgb outlineOf(Rgb fill);       // the soft dark outline that goes with a fill

// Straight (not premultiplied) RGBA pixels, rows from the top.
struct Rgba {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> px;
};

class Picture {
 public:
  Picture(int width, int height);
  ~Picture();
  Picture(Picture&& other) noexcept;
  Picture& operator=(Picture&& other) noexcept;
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }

  // Straight-alpha copy of the pixels.
  Rgba rgba() const;

 private:
  void release();

  int width_ = 0;
  int height_ = 0;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
};

// Writes straight-alpha RGBA as an 8-bit RGBA PNG (no time stamp, fixed settings).
void writePng(const std::string& path, const Rgba& image);

// Gives fully transparent pixels next to visible ones the colour of their neighbours, so that
// texture filtering at a picture's edge does not pull in black.
void bleedEdges(Rgba& image, int passes);

// ---------------------------------------------------------------- path and paint helpers
using PathFn = std::function<void(cairo_t*)>;

struct Pt {
  double x = 0, y = 0;
};
inline Pt operator+(Pt a, Pt b) {
  return {a.x + b.x, a.y + b.y};
}
inline Pt operator-(Pt a, Pt b) {
  return {a.x - b.x, a.y - b.y};
}
inline Pt operator*(Pt a, double s) {
  return {a.x * s, a.y * s};
}

void setColor(cairo_t* cr, Rgb c, double alpha = 1.0);
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void circlePath(cairo_t* cr, double cx, double cy, double r);
void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
// A star of `points` points round (cx, cy): tips at radius r, the notches at r * inner, the first
// tip straight up, or turned `turn` radians anticlockwise from there.
void starPath(cairo_t* cr, double cx, double cy, double r, double inner, int points = 5,
              double turn = 0);
// A closed path of straight lines through the points.
void polygonPath(cairo_t* cr, const std::vector<Pt>& points);

// Fills the current path and strokes it with the fill's soft outline.
void fillOutlined(cairo_t* cr, Rgb fill, double lineWidth);
// The same, with an explicit outline colour.
void fillStroked(cairo_t* cr, Rgb fill, Rgb line, double lineWidth);
// Fills several paths as one shape with a single outline around their union.
void unionOutlined(cairo_t* cr, const std::vector<PathFn>& parts, Rgb fill, double lineWidth);
// A round-capped stroke of the given colour (arms, strings, lines).
void strokeLine(cairo_t* cr, Rgb c, double lineWidth);
// The same in dashes of `on` with gaps of `off`.
void dashedLine(cairo_t* cr, Rgb c, double lineWidth, double on, double off, double alpha = 1.0);
// A thick limb: a stroked centre line with an outline drawn around it.
void limb(cairo_t* cr, const PathFn& centreLine, Rgb fill, double thickness, double lineWidth);
// A white dot that fades from `centreAlpha` at its middle through `midAlpha` at `midStop` of the
// radius to nothing at its rim (particle textures, puffs of fog and steam).
void softDot(cairo_t* cr, double cx, double cy, double r, double centreAlpha, double midStop,
             double midAlpha);
// A soft white highlight.
void shine(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.45);

}  // namespace content
