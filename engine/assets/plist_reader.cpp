#include "engine/assets/plist_reader.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <string_view>

#include "engine/assets/asset_store.h"

namespace cb {

namespace {
// Plists bigger than this are refused (the largest atlas plist of the game is a few hundred KB).
constexpr size_t kMaxPlistBytes = 64u << 20;
}  // namespace

PlistReader buildPlistReader() {
#if CB_HAVE_LIBPLIST
  return PlistReader::Libplist;
#else
  return PlistReader::Rapidxml;
#endif
}

bool hasPlistReader(PlistReader reader) {
#if CB_HAVE_LIBPLIST
  return true;
#else
  return reader == PlistReader::Rapidxml;
#endif
}

const char* plistReaderName(PlistReader reader) {
  return reader == PlistReader::Libplist ? "libplist" : "rapidxml";
}

namespace {

// `largeDictionariesLinear`: a text whose largest dictionary would cost libplist time in the
// square of its keys is read by rapidxml instead.
bool readChecked(PlistReader reader, const char* data, size_t size, const std::string& name,
                 Value& out, std::string& error, bool largeDictionariesLinear) {
  if (size == 0 || !data) {
    error = "the file is empty";
    return false;
  }
  if (size > kMaxPlistBytes) {
    error = "the file is too large (" + std::to_string(size) + " bytes)";
    return false;
  }
  if (size >= 6 && std::memcmp(data, "bplist", 6) == 0) {
    error = "a binary plist; only XML plists are read";
    return false;
  }
  size_t start = 0;
  if (size >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0) start = 3;
  while (start < size &&
         (data[start] == ' ' || data[start] == '\t' || data[start] == '\n' || data[start] == '\r'))
    ++start;
  if (start >= size || data[start] != '<') {
    error = "not an XML plist (it does not start with '<')";
    return false;
  }
  if (!hasPlistReader(reader)) {
    error = std::string("this build has no ") + plistReaderName(reader) + " reader";
    return false;
  }
  plist_detail::TextShape shape;
  error = plist_detail::measureText(data, size, shape);
  if (!error.empty()) return false;
  if (largeDictionariesLinear && reader == PlistReader::Libplist &&
      shape.largestDictionary > plist_detail::kLibplistDictionaryTable)
    reader = PlistReader::Rapidxml;
  // The readers need the text NUL-terminated at `size`; a NUL inside ends the document early,
  // which the parser then reports as malformed.
  const std::string text(data, size);
  Value v;
  const bool ok = reader == PlistReader::Libplist
                      ? plist_detail::readWithLibplist(text, name, v, error)
                      : plist_detail::readWithRapidxml(text, name, v, error);
  if (!ok) {
    if (error.empty()) {
      error = text.find("<plist") == std::string::npos
                  ? "not an XML plist (no <plist> element)"
                  : "malformed XML plist (the parser rejected it)";
    }
    return false;
  }
  out = std::move(v);
  return true;
}

}  // namespace

bool parsePlistBytesWith(PlistReader reader, const char* data, size_t size, const std::string& name,
                         Value& out, std::string& error) {
  return readChecked(reader, data, size, name, out, error, false);
}

bool parsePlistBytes(const char* data, size_t size, const std::string& name, Value& out,
                     std::string& error) {
  return readChecked(buildPlistReader(), data, size, name, out, error, true);
}

std::string plistXml(PlistReader writer, const Value& root) {
  if (!hasPlistReader(writer)) return std::string();
  return writer == PlistReader::Libplist ? plist_detail::writeValueWithLibplist(root)
                                         : plist_detail::writeValueWithRapidxml(root);
}

namespace plist_detail {

std::string tooDeepError() {
  return "nested deeper than " + std::to_string(kMaxDepth) + " levels";
}

namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool startsWith(const char* p, const char* end, std::string_view prefix) {
  return static_cast<size_t>(end - p) >= prefix.size() &&
         std::memcmp(p, prefix.data(), prefix.size()) == 0;
}

// Just past the first `marker` at or after `from`; `end` when there is none (the readers then
// fail there, having built nothing past it).
const char* pastMarker(const char* from, const char* end, std::string_view marker) {
  const std::string_view rest(from, static_cast<size_t>(end - from));
  const size_t at = rest.find(marker);
  return at == std::string_view::npos ? end : from + at + marker.size();
}

}  // namespace

// Both readers tokenize a plist alike: "<?" to "?>", "<!--" to "-->", "<![CDATA[" to "]]>", a
// declaration (<!DOCTYPE ...>) to its first '>', an element from its name to the first '<' or
// '>' (libplist does not look at quotes), "</" closes. The counted depth only falls on "</", so
// a text either reader would split otherwise is refused rather than counted too shallow.
std::string measureText(const char* text, size_t size, TextShape& shape) {
  shape = TextShape{};
  const char* p = text;
  const char* const end = text + size;
  int depth = 0;
  size_t keysIn[kMaxDepth + 3] = {};  // keys directly inside the element open at each depth
  while (p < end && (p = static_cast<const char*>(std::memchr(p, '<', end - p)))) {
    const char* tag = p + 1;
    if (tag >= end) break;
    if (*tag == '?') {
      // libplist would end "<?>" at once, rapidxml at the next "?>".
      if (tag + 1 < end && tag[1] == '>') return "an empty processing instruction (<?>)";
      p = pastMarker(tag + 1, end, "?>");
      continue;
    }
    if (*tag == '!') {
      if (startsWith(tag, end, "!--")) {
        p = pastMarker(tag + 3, end, "-->");
      } else if (startsWith(tag, end, "![CDATA[")) {
        p = pastMarker(tag + 8, end, "]]>");
      } else {
        const char* close = tag;
        while (close < end && *close != '>' && *close != '[') ++close;
        if (close < end && *close == '[') return "a DOCTYPE with an internal subset";
        p = close < end ? close + 1 : end;
      }
      continue;
    }
    if (*tag == '/') {
      if (depth > 0) --depth;
      p = tag + 1;
      continue;
    }
    const char* q = tag;
    while (q < end && !isBlank(*q) && *q != '/' && *q != '>' && *q != '<') ++q;
    const std::string_view name(tag, static_cast<size_t>(q - tag));
    bool empty = false;
    for (; q < end; ++q) {
      if (*q == '"' || *q == '\'') {
        const char quote = *q;
        while (++q < end && *q != quote) {
          if (*q == '<' || *q == '>') return "a '<' or '>' inside an attribute's quotes";
        }
        if (q >= end) break;
      } else if (*q == '<') {
        break;  // a tag without its '>': both readers fail here
      } else if (*q == '>') {
        empty = q[-1] == '/';
        break;
      }
    }
    p = q;
    if (name == "key") {
      if (++shape.keys > kMaxKeys) return "more than " + std::to_string(kMaxKeys) + " keys";
      shape.largestDictionary = std::max(shape.largestDictionary, ++keysIn[depth]);
    } else if (name != "plist") {
      if (++shape.values > kMaxValues) return "more than " + std::to_string(kMaxValues) + " values";
    }
    if (empty) continue;
    if (++depth > kMaxDepth + 2) return tooDeepError();
    keysIn[depth] = 0;
    shape.deepest = std::max(shape.deepest, depth);
  }
  return std::string();
}

bool Conversion::tooDeep(int depth) {
  // The root has depth 0, and depth kMaxDepth itself is still allowed.
  if (depth <= kMaxDepth) return false;
  error_ = tooDeepError();
  return true;
}

std::string base64Encode(const unsigned char* data, size_t size) {
  static const char kTable[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  // Four characters for each started group of three bytes: 4 bytes give (4 + 2) / 3 * 4 = 8.
  out.reserve((size + 2) / 3 * 4);
  for (size_t i = 0; i < size; i += 3) {
    const uint32_t b0 = data[i];
    const uint32_t b1 = i + 1 < size ? data[i + 1] : 0;
    const uint32_t b2 = i + 2 < size ? data[i + 2] : 0;
    // Missing bytes count as 0 and their characters become '='. The single byte 0x4D gives
    // 0x4D0000, whose first two sextets are 19 and 16, so the text is "TQ==".
    const uint32_t triple = (b0 << 16) | (b1 << 8) | b2;
    out += kTable[(triple >> 18) & 63];
    out += kTable[(triple >> 12) & 63];
    out += i + 1 < size ? kTable[(triple >> 6) & 63] : '=';
    out += i + 2 < size ? kTable[triple & 63] : '=';
  }
  return out;
}

// Plist dates count seconds from 2001-01-01 00:00:00 UTC.
std::string dateText(int32_t sec) {
  // 978307200 is 2001-01-01 in Unix time. sec is cast before the addition, because the sum can
  // pass the 32-bit range.
  const time_t t = static_cast<time_t>(sec) + 978307200;
  struct tm tm {};
  if (!gmtime_r(&t, &tm)) return std::string();
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buf;
}

std::string childPath(const std::string& parent, const std::string& key) {
  // The root's path is empty, so its children get no leading slash: "frames" first, then
  // "frames/a.png" below it.
  return parent.empty() ? key : parent + "/" + key;
}

}  // namespace plist_detail

}  // namespace cb
