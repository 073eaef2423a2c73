/*
 * Paints a square app icon back to front in fractions of its side, so later shapes cover earlier
 * ones and both listed sizes show the same drawing.
 */
#include "content/web_icon.h"

#include <cmath>

namespace content {

const std::vector<WebIcon>& webIcons() {
  static const std::vector<WebIcon> icons = {{"Web_Icon192.png", 192}, {"Web_Icon512.png", 512}};
  return icons;
}

Picture drawWebIcon(int size) {
  Picture picture(size, size);
  cairo_t* cr = picture.cr();
  const double s = size;
  const Rgb sky = hex(0xffe3a3), pink = hex(0xf59ab5), fur = hex(0xfdf7f2), ink = kInk;

  // The ground: the whole square (a phone's mask cuts its own corners).
  cairo_rectangle(cr, 0, 0, s, s);
  setColor(cr, sky);
  cairo_fill(cr);

  // The awning along the top, stripes ending in scallops.
  const int stripes = 6;
  // At size 192 a stripe is 32 wide; its scallop, radius 16, centres on the band's lower edge, so
  // half of it hangs below.
  const double top = s, band = s * 0.22, w = s / stripes;
  for (int i = 0; i < stripes; ++i) {
    cairo_rectangle(cr, i * w, top - band, w, band);
    setColor(cr, i % 2 ? kWhite : pink);
    cairo_fill(cr);
    circlePath(cr, i * w + w / 2, top - band, w / 2);
    setColor(cr, i % 2 ? kWhite : pink);
    cairo_fill(cr);
  }

  // The rabbit: two long ears, then the head over them.
  const double cx = s * 0.5, cy = s * 0.38, r = s * 0.22;
  for (int side : {-1, 1}) {
    cairo_save(cr);
    // The ear's middle is 1.3 r above the head's centre and its half-length 0.85 r, so its root
    // ends inside the head, which is drawn later to hide it.
    cairo_translate(cr, cx + side * r * 0.5, cy + r * 1.3);
    // With y up, a negative angle turns clockwise, so both ears lean outwards.
    cairo_rotate(cr, side * -0.18);
    ellipsePath(cr, 0, 0, r * 0.3, r * 0.85);
    fillStroked(cr, fur, outlineOf(fur), s * 0.014);
    ellipsePath(cr, 0, -r * 0.05, r * 0.15, r * 0.6);
    setColor(cr, pink);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  circlePath(cr, cx, cy, r);
  fillStroked(cr, fur, outlineOf(fur), s * 0.014);
  for (int side : {-1, 1}) {
    circlePath(cr, cx + side * r * 0.38, cy + r * 0.12, r * 0.11);
    setColor(cr, ink);
    cairo_fill(cr);
    circlePath(cr, cx + side * r * 0.34, cy + r * 0.17, r * 0.035);
    setColor(cr, kWhite);
    cairo_fill(cr);
    circlePath(cr, cx + side * r * 0.62, cy - r * 0.18, r * 0.13);
    setColor(cr, pink, 0.6);
    cairo_fill(cr);
  }
  ellipsePath(cr, cx, cy - r * 0.1, r * 0.1, r * 0.075);
  setColor(cr, pink);
  cairo_fill(cr);
  // Going down from -0.6 through -pi/2 follows the circle's underside and gives a smile; cairo_arc
  // would go over the top.
  cairo_arc_negative(cr, cx, cy - r * 0.2, r * 0.22, -0.6, -M_PI + 0.6);
  strokeLine(cr, ink, s * 0.014);
  return picture;
}

}  // namespace content
