#include "content/album_art.h"

#include <cmath>
#include <stdexcept>

#include "content/scene_art.h"

namespace content {

namespace {

const Rgb kCover = hex(0xe0567a);      // the album's cloth cover
const Rgb kPage = hex(0xfff8ea);       // its pages
const Rgb kPageEdge = hex(0xe9dcc2);   // the page edges seen from the side
const Rgb kRibbon = hex(0x5fb8e8);     // the bookmark
const Rgb kButtonPink = hex(0xff7aa8);  // the title's book button

Frame frameOf(const std::string& name, int w, int h, const std::function<void(cairo_t*)>& art) {
  Frame f{name, Picture(w, h)};
  art(f.picture.cr());
  return f;
}

// A closed book seen from the front, its cover with a heart: the title's book button's symbol.
void bookSymbol(cairo_t* cr, double cx, double cy) {
  // The pages' edge on the right, then the cover.
  roundRectPath(cr, cx - 20, cy - 26, 44, 52, 6);
  fillStroked(cr, kPage, kInk, 5);
  roundRectPath(cr, cx - 26, cy - 24, 42, 52, 7);
  fillStroked(cr, kWhite, kInk, 5);
  // The spine's band.
  cairo_move_to(cr, cx - 17, cy - 22);
  cairo_line_to(cr, cx - 17, cy + 26);
  strokeLine(cr, kInk, 4);
  // A heart on the cover.
  const double hx = cx - 3, hy = cy + 2;
  cairo_move_to(cr, hx, hy - 11);
  cairo_curve_to(cr, hx - 16, hy, hx - 10, hy + 14, hx, hy + 6);
  cairo_curve_to(cr, hx + 10, hy + 14, hx + 16, hy, hx, hy - 11);
  cairo_close_path(cr);
  fillStroked(cr, kButtonPink, kInk, 3);
}

Picture bookButton() {
  Picture p(112, 112);
  cairo_t* cr = p.cr();
  roundButton(cr, 56, 58, 46, kButtonPink);
  bookSymbol(cr, 58, 58);
  return p;
}

// The album's room: the title's green wallpaper with little hearts, a table under the book.
Picture albumRoom() {
  const RoomLook look{hex(0xfbe9f0), hex(0xf6dbe6), hex(0xefc6d6),
                      hex(0xd58aa6), hex(0xf3cf9a), hex(0xe0b47c)};
  Picture p = roomPicture(look, true);
  cairo_t* cr = p.cr();
  for (int i = 0; i < 36; ++i) {
    const double x = 30 + (i * 389) % 1330, y = 330 + (i * 173) % 340;
    cairo_move_to(cr, x, y - 7);
    cairo_curve_to(cr, x - 10, y, x - 6, y + 9, x, y + 4);
    cairo_curve_to(cr, x + 6, y + 9, x + 10, y, x, y - 7);
    cairo_close_path(cr);
  }
  setColor(cr, kWhite, 0.75);
  cairo_fill(cr);
  return p;
}

// The open album, 920 x 640: the cover round the edges, two pages with their edges, the spine's
// rings and a ribbon. The game lays two cards on each page.
Picture openBook() {
  constexpr double W = 920, H = 640;
  Picture p(static_cast<int>(W), static_cast<int>(H));
  cairo_t* cr = p.cr();
  // The cover's shadow, then the cover.
  roundRectPath(cr, 14, 0, W - 28, H - 18, 34);
  setColor(cr, kInk, 0.25);
  cairo_fill(cr);
  roundRectPath(cr, 6, 14, W - 12, H - 20, 34);
  fillStroked(cr, kCover, kInk, 6);
  roundRectPath(cr, 20, 28, W - 40, H - 48, 26);
  dashedLine(cr, lighter(kCover, 0.5), 3, 12, 8);
  // The stacks of pages, then the two open pages, bowing towards the spine.
  for (int side = 0; side < 2; ++side) {
    const double x0 = side == 0 ? 34 : W / 2, x1 = side == 0 ? W / 2 : W - 34;
    for (int k = 3; k >= 0; --k) {
      const double out = k * 4;
      cairo_new_path(cr);
      cairo_move_to(cr, side == 0 ? x0 - out : x1 + out, 40 - out);
      cairo_line_to(cr, side == 0 ? x0 - out : x1 + out, H - 36 + out * 0.2);
      cairo_line_to(cr, W / 2, H - 28);
      cairo_line_to(cr, W / 2, 48);
      cairo_close_path(cr);
      fillStroked(cr, k == 0 ? kPage : kPageEdge, kInk, k == 0 ? 4 : 3);
    }
  }
  // The spine's shade and its rings.
  cairo_rectangle(cr, W / 2 - 16, 48, 32, H - 76);
  cairo_pattern_t* shade = cairo_pattern_create_linear(W / 2 - 16, 0, W / 2 + 16, 0);
  cairo_pattern_add_color_stop_rgba(shade, 0, kInk.r, kInk.g, kInk.b, 0);
  cairo_pattern_add_color_stop_rgba(shade, 0.5, kInk.r, kInk.g, kInk.b, 0.18);
  cairo_pattern_add_color_stop_rgba(shade, 1, kInk.r, kInk.g, kInk.b, 0);
  cairo_set_source(cr, shade);
  cairo_fill(cr);
  cairo_pattern_destroy(shade);
  for (int i = 0; i < 6; ++i) {
    const double y = 95 + i * 92;
    ellipsePath(cr, W / 2, y, 9, 16);
    fillStroked(cr, hex(0xd9dde8), kInk, 3);
  }
  // The ribbon hanging out at the bottom.
  polygonPath(cr, {{W / 2 + 40, H - 30}, {W / 2 + 62, H - 30}, {W / 2 + 62, -2}, {W / 2 + 51, 10},
                   {W / 2 + 40, -2}});
  fillStroked(cr, kRibbon, kInk, 3);
  return p;
}

// A photo card, 380 x 240: white with a soft shadow and two strips of tape at its top corners.
void card(cairo_t* cr) {
  roundRectPath(cr, 10, 2, 364, 222, 16);
  setColor(cr, kInk, 0.18);
  cairo_fill(cr);
  roundRectPath(cr, 6, 10, 364, 222, 16);
  fillStroked(cr, kWhite, hex(0xd8c7b0), 3);
  roundRectPath(cr, 18, 22, 340, 198, 10);
  setColor(cr, hex(0xfdf3e1));
  cairo_fill(cr);
  for (int side = 0; side < 2; ++side) {
    cairo_save(cr);
    cairo_translate(cr, side == 0 ? 30 : 346, 224);
    cairo_rotate(cr, side == 0 ? 0.6 : -0.6);
    cairo_rectangle(cr, -30, -10, 60, 20);
    setColor(cr, hex(0xbfe3f7), 0.8);
    cairo_fill(cr);
    cairo_restore(cr);
  }
}

// The round badge the animal's face sits on, 120 x 120.
void badge(cairo_t* cr) {
  circlePath(cr, 60, 56, 52);
  setColor(cr, kInk, 0.2);
  cairo_fill(cr);
  circlePath(cr, 60, 62, 52);
  fillStroked(cr, hex(0xfff0c2), hex(0xf2a93b), 6);
  circlePath(cr, 60, 62, 43);
  dashedLine(cr, hex(0xf2a93b), 2.5, 7, 6);
}

// A page arrow in the buttons' style, pointing right, or left (the same, mirrored).
void arrow(cairo_t* cr, bool left) {
  roundButton(cr, 56, 58, 46, hex(0x5ccf8e));
  symbolOutlined(cr, [left](cairo_t* c) {
    std::vector<Pt> points = {{32, 49}, {56, 49}, {56, 36}, {82, 58}, {56, 80}, {56, 67}, {32, 67}};
    if (left) {
      for (Pt& p : points) p.x = 114 - p.x;
    }
    polygonPath(c, points);
  });
}

// The grown-ups' button of the album's corner: small and plain, a key on grey.
void grownUpsButton(cairo_t* cr) {
  circlePath(cr, 44, 42, 36);
  setColor(cr, kInk, 0.2);
  cairo_fill(cr);
  circlePath(cr, 44, 46, 36);
  fillStroked(cr, hex(0xc7ced9), kInk, 4);
  symbolOutlined(cr, [](cairo_t* c) {
    circlePath(c, 32, 46, 11);
    cairo_new_sub_path(c);
    polygonPath(c, {{40, 42}, {64, 42}, {64, 34}, {58, 34}, {58, 42}, {64, 42}, {66, 50}, {40, 50}});
  });
  circlePath(cr, 32, 46, 4);
  setColor(cr, hex(0xc7ced9));
  cairo_fill(cr);
}

// An empty album's page, 380 x 420: a card with a dotted T-shirt and a dotted shoe waiting to be
// made, a needle with its thread winding round them, and sparkles.
void emptyPage(cairo_t* cr) {
  roundRectPath(cr, 20, 30, 340, 360, 24);
  fillStroked(cr, kWhite, hex(0xd8c7b0), 3);
  // The dotted T-shirt.
  polygonPath(cr, {{120, 330}, {160, 350}, {220, 350}, {260, 330}, {300, 290}, {270, 262},
                   {250, 278}, {250, 170}, {130, 170}, {130, 278}, {110, 262}, {80, 290}});
  setColor(cr, hex(0xffe3ec));
  cairo_fill_preserve(cr);
  dashedLine(cr, hex(0xe0567a), 5, 14, 9);
  // The dotted shoe.
  cairo_move_to(cr, 90, 80);
  cairo_line_to(cr, 92, 130);
  cairo_curve_to(cr, 130, 136, 150, 120, 180, 104);
  cairo_curve_to(cr, 230, 96, 290, 98, 292, 80);
  cairo_close_path(cr);
  setColor(cr, hex(0xdff1ff));
  cairo_fill_preserve(cr);
  dashedLine(cr, hex(0x3f8fd6), 5, 12, 8);
  // The thread, and the needle at its end.
  cairo_move_to(cr, 60, 200);
  cairo_curve_to(cr, 20, 260, 100, 400, 190, 380);
  cairo_curve_to(cr, 280, 360, 360, 300, 330, 200);
  cairo_curve_to(cr, 310, 150, 350, 120, 330, 60);
  strokeLine(cr, hex(0xb57bff), 4);
  cairo_save(cr);
  cairo_translate(cr, 60, 200);
  cairo_rotate(cr, -0.9);
  ellipsePath(cr, 0, -30, 5, 34);
  fillStroked(cr, hex(0xd9dde8), kInk, 3);
  ellipsePath(cr, 0, -8, 2, 6);
  setColor(cr, kInk);
  cairo_fill(cr);
  cairo_restore(cr);
  for (const Pt& s : std::vector<Pt>{{70, 360}, {320, 370}, {305, 150}, {60, 120}}) {
    starPath(cr, s.x, s.y, 14, 0.4, 4);
    fillOutlined(cr, hex(0xffd23f), 2.5);
  }
}

}  // namespace

std::vector<Frame> albumFrames() {
  std::vector<Frame> out;
  out.push_back(frameOf("Album_Card.png", 380, 240, card));
  out.push_back(frameOf("Album_Badge.png", 120, 120, badge));
  out.push_back(frameOf("Album_Arrow.png", 112, 112, [](cairo_t* cr) { arrow(cr, false); }));
  out.push_back(frameOf("Album_ArrowL.png", 112, 112, [](cairo_t* cr) { arrow(cr, true); }));
  out.push_back(frameOf("Album_GrownUps.png", 88, 88, grownUpsButton));
  out.push_back(frameOf("Album_Empty.png", 380, 420, emptyPage));
  return out;
}

std::vector<std::string> albumPictureFileNames() {
  return {"BTN_Album.png", "BG_Album.png", "Album_Book.png"};
}

Picture drawAlbumPicture(const std::string& file) {
  if (file == "BTN_Album.png") return bookButton();
  if (file == "BG_Album.png") return albumRoom();
  if (file == "Album_Book.png") return openBook();
  throw std::runtime_error("no album picture " + file);
}

}  // namespace content
