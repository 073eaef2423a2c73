// The text forms of the level data: splitting at a delimiter, point texts ("412,300"), real point
// texts ("0.5,0.25") and colour texts ("255,128,0").

#include <optional>

#include "engine/core/value.h"
#include "game/toolkit/value_text.h"

namespace {

// "WEAR_2_4/SavingDot[3]: point text "12" ..." or, without a place, just the message.
[[noreturn]] void failText(const std::string& where, const std::string& what) {
  throw cb::DataError(where.empty() ? what : where + ": " + what);
}

std::string quoted(const std::string& text) {
  return "\"" + text + "\"";
}

// The pieces of `text` at ',' when it has at least `needed` of them.
std::vector<std::string> piecesOf(const std::string& text, size_t needed, const char* form,
                                  const std::string& where) {
  std::vector<std::string> pieces = splitText(text, ',');
  if (pieces.size() < needed) {
    failText(where, std::string(form) + " " + quoted(text) + " needs " + std::to_string(needed) +
                        " numbers separated by \",\"");
  }
  return pieces;
}

int leadingInt(const std::string& piece, const std::string& text, const char* form,
               const std::string& where) {
  std::optional<int> v = cb::parseLeadingInt(piece);
  if (!v) {
    failText(where, std::string(form) + " " + quoted(text) + ": " + quoted(piece) +
                        " does not start with a whole number");
  }
  return *v;
}

float leadingFloat(const std::string& piece, const std::string& text, const char* form,
                   const std::string& where) {
  std::optional<float> v = cb::parseLeadingFloat(piece);
  if (!v) {
    failText(where, std::string(form) + " " + quoted(text) + ": " + quoted(piece) +
                        " does not start with a number");
  }
  return *v;
}

}  // namespace

std::vector<std::string> splitText(const std::string& text, char delimiter) {
  std::vector<std::string> pieces;
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = text.find(delimiter, at);
    if (end == std::string::npos) {
      pieces.push_back(text.substr(at));
      break;
    }
    pieces.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return pieces;
}

cb::Vec2 pointFromText(const std::string& text, const std::string& where) {
  const char* form = "point text";
  std::vector<std::string> p = piecesOf(text, 2, form, where);
  const int x = leadingInt(p[0], text, form, where);
  const int y = leadingInt(p[1], text, form, where);
  return cb::Vec2(static_cast<float>(x), static_cast<float>(y));
}

cb::Vec2 realPointFromText(const std::string& text, const std::string& where) {
  const char* form = "real point text";
  std::vector<std::string> p = piecesOf(text, 2, form, where);
  const float x = leadingFloat(p[0], text, form, where);
  const float y = leadingFloat(p[1], text, form, where);
  return cb::Vec2(x, y);
}

cb::Color3B colourFromText(const std::string& text, const std::string& where) {
  const char* form = "colour text";
  std::vector<std::string> p = piecesOf(text, 3, form, where);
  // Each part keeps its low 8 bits.
  auto low8 = [](int v) { return static_cast<uint8_t>(static_cast<unsigned>(v) & 0xFFu); };
  const uint8_t r = low8(leadingInt(p[0], text, form, where));
  const uint8_t g = low8(leadingInt(p[1], text, form, where));
  const uint8_t b = low8(leadingInt(p[2], text, form, where));
  return cb::Color3B{r, g, b};
}
