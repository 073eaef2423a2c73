/*
 * Checks plist bytes, passes them to the libplist or rapidxml reader, and words the failures a
 * reader leaves unexplained. The build decides which readers exist: with CB_HAVE_LIBPLIST both do,
 * and libplist is the default; otherwise there is rapidxml alone. Both converters use the helpers
 * in plist_detail, so the depth limit, base64 text, date text and paths follow the same rules
 * whichever one runs.
 */
#include "engine/assets/plist_reader.h"

#include <cstring>
#include <ctime>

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

bool parsePlistBytesWith(PlistReader reader, const char* data, size_t size, const std::string& name,
                         Value& out, std::string& error) {
  if (size == 0 || !data) {
    error = "the file is empty";
    return false;
  }
  if (size > kMaxPlistBytes) {
    error = "the file is too large (" + std::to_string(size) + " bytes)";
    return false;
  }
  // Tested before the search for '<', so that a binary plist gets a message of its own.
  if (size >= 6 && std::memcmp(data, "bplist", 6) == 0) {
    error = "a binary plist; only XML plists are read";
    return false;
  }
  size_t start = 0;
  // Steps over a UTF-8 byte order mark, then blanks. start serves only the test for '<'; the
  // readers get the text from its first byte.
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
  // The readers need the text NUL-terminated at `size`; a NUL inside ends the document early,
  // which the parser then reports as malformed.
  const std::string text(data, size);
  // Read into a local value, so out keeps what it had when the reader fails partway.
  Value v;
  const bool ok = reader == PlistReader::Libplist
                      ? plist_detail::readWithLibplist(text, name, v, error)
                      : plist_detail::readWithRapidxml(text, name, v, error);
  if (!ok) {
    // An empty error means the reader gave no reason. Text already in error on entry would be
    // kept, so callers should pass it empty.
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

bool parsePlistBytes(const char* data, size_t size, const std::string& name, Value& out,
                     std::string& error) {
  return parsePlistBytesWith(buildPlistReader(), data, size, name, out, error);
}

std::string boolPlistXml(PlistReader writer, const std::map<std::string, bool>& values) {
  if (!hasPlistReader(writer)) return std::string();
  return writer == PlistReader::Libplist ? plist_detail::writeWithLibplist(values)
                                         : plist_detail::writeWithRapidxml(values);
}

namespace plist_detail {

std::string tooDeepError() {
  return "nested deeper than " + std::to_string(kMaxDepth) + " levels";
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
