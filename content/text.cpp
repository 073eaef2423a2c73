/*
 * Sets text from one font file through FreeType: useFont puts face, size and options on a context,
 * and the other calls use that context's font, so it must run first.
 */
#include "content/text.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <mutex>
#include <stdexcept>

namespace content {
namespace {

// One FreeType library and one face for the whole run; cairo locks the face while it uses it.
cairo_font_face_t* packFace() {
  static std::once_flag once;
  static cairo_font_face_t* face = nullptr;
  // A throw in here leaves the flag unset, so the next call tries again.
  std::call_once(once, [] {
    static FT_Library library = nullptr;
    static FT_Face ftFace = nullptr;
    if (FT_Init_FreeType(&library) != 0) throw std::runtime_error("FreeType could not start");
    if (FT_New_Face(library, CB_PACK_FONT, 0, &ftFace) != 0) {
      throw std::runtime_error(std::string("cannot open the font ") + CB_PACK_FONT);
    }
    // Cairo does not own the FT_Face, so it must stay open as long as this face.
    face = cairo_ft_font_face_create_for_ft_face(ftFace, 0);
  });
  if (!face) throw std::runtime_error(std::string("cannot open the font ") + CB_PACK_FONT);
  return face;
}

}  // namespace

void useFont(cairo_t* cr, double size) {
  cairo_set_font_face(cr, packFace());
  cairo_matrix_t m;
  // Glyph space is y-down: at size 40 a point 0.7 above the baseline is -0.7, and -0.7 * -40 puts
  // it 28 up.
  cairo_matrix_init_scale(&m, size, -size);  // the context is y-up
  cairo_set_font_matrix(cr, &m);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

double textWidth(cairo_t* cr, const std::string& text) {
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  // The advance, unlike the ink width, counts trailing spaces.
  return e.x_advance;
}

void textPath(cairo_t* cr, const std::string& text, double x, double y) {
  cairo_move_to(cr, x, y);
  cairo_text_path(cr, text.c_str());
}

}  // namespace content
