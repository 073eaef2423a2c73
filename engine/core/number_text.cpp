#include "engine/core/number_text.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#if !defined(__EMSCRIPTEN__)
#include <charconv>
#define CB_HAVE_FLOAT_CHARCONV 1
#endif

namespace cb {

namespace number_detail {

namespace {

// What from_chars reads in its general format: digits, a point, an exponent, a leading '-'.
bool plainNumberText(const char* first, const char* last) {
  if (first == last) return false;
  // "inf", "infinity", "nan", "nan(...)", as from_chars reads them (strtod reads the same).
  const char* word = *first == '-' ? first + 1 : first;
  // Only the first letter is looked at here; whether the word is complete is left to the end check
  // in parseWith.
  if (word != last && (*word == 'i' || *word == 'I' || *word == 'n' || *word == 'N')) return true;
  for (const char* p = first; p != last; ++p) {
    const char c = *p;
    if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+'))
      return false;
    // A '+' may only follow the exponent letter: "1e+5" passes, "+1" does not. A misplaced '-'
    // gets through here, but then the conversion stops short of the end.
    if (c == '+' && (p == first || (p[-1] != 'e' && p[-1] != 'E'))) return false;
  }
  return true;
}

template <class T, class F>
bool parseWith(const char* first, const char* last, T& out, F convert) {
  if (!plainNumberText(first, last)) return false;
  // strtod needs a terminated string, which a [first, last) range does not promise.
  const std::string text(first, last);
  char* end = nullptr;
  // The conversion sets errno on a range error but does not clear it, so an old ERANGE would
  // otherwise be taken for a new one.
  errno = 0;
  const T v = convert(text.c_str(), &end);
  if (end != text.c_str() + text.size() || errno == ERANGE) return false;
  out = v;
  return true;
}

}  // namespace

bool parseDoubleWithStrtod(const char* first, const char* last, double& out) {
  return parseWith(first, last, out, [](const char* s, char** e) { return std::strtod(s, e); });
}

bool parseFloatWithStrtof(const char* first, const char* last, float& out) {
  return parseWith(first, last, out, [](const char* s, char** e) { return std::strtof(s, e); });
}

std::string shortestTextWithPrintf(double value) {
  if (value == 0) return std::signbit(value) ? "-0" : "0";
  // The fewest significant digits that read back to the same double.
  char sci[64];
  int digits = 1;
  for (; digits <= 17; ++digits) {
    std::snprintf(sci, sizeof sci, "%.*e", digits - 1, value);
    if (std::strtod(sci, nullptr) == value) break;
  }
  // sci is "-d.ddde+XX": the digits and the exponent.
  std::string text(sci);
  const bool negative = text[0] == '-';
  if (negative) text.erase(0, 1);
  const size_t e = text.find('e');
  const int exponent = std::atoi(text.c_str() + e + 1);
  std::string mantissa = text.substr(0, e);
  mantissa.erase(std::remove(mantissa.begin(), mantissa.end(), '.'), mantissa.end());
  while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();

  std::string scientific = mantissa.substr(0, 1);
  if (mantissa.size() > 1) scientific.append(1, '.').append(mantissa, 1);
  char exp[16];
  std::snprintf(exp, sizeof exp, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  scientific += exp;

  std::string fixed;
  const int n = int(mantissa.size());
  if (exponent >= 0) {
    if (exponent + 1 >= n) {
      // A whole number: to_chars writes its exact digits.
      char whole[400];
      std::snprintf(whole, sizeof whole, "%.0f", std::fabs(value));
      fixed = whole;
    } else {
      fixed =
          mantissa.substr(0, size_t(exponent + 1)) + "." + mantissa.substr(size_t(exponent + 1));
    }
  } else {
    fixed = "0." + std::string(size_t(-exponent - 1), '0') + mantissa;
  }
  const std::string& best = fixed.size() <= scientific.size() ? fixed : scientific;
  return negative ? "-" + best : best;
}

}  // namespace number_detail

bool parseFloatText(const char* first, const char* last, float& out) {
#if CB_HAVE_FLOAT_CHARCONV
  float v = 0;
  auto [ptr, ec] = std::from_chars(first, last, v, std::chars_format::general);
  // Stopping before last means trailing characters, which makes the whole text invalid.
  if (ec != std::errc() || ptr != last) return false;
  out = v;
  return true;
#else
  return number_detail::parseFloatWithStrtof(first, last, out);
#endif
}

bool parseDoubleText(const char* first, const char* last, double& out) {
#if CB_HAVE_FLOAT_CHARCONV
  double v = 0;
  auto [ptr, ec] = std::from_chars(first, last, v);
  if (ec != std::errc() || ptr != last) return false;
  out = v;
  return true;
#else
  return number_detail::parseDoubleWithStrtod(first, last, out);
#endif
}

std::string shortestText(double value) {
#if CB_HAVE_FLOAT_CHARCONV
  char buf[64];
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value);
  if (ec != std::errc()) return "0";
  return std::string(buf, ptr);
#else
  return number_detail::shortestTextWithPrintf(value);
#endif
}

}  // namespace cb
