/*
 * Builds a tree of typed values and prints it as an XML document. Values come from the factory
 * functions and grow through set and push; toXml then starts the recursive write at depth 0, and
 * each level down adds a tab. A value fills only the member that belongs to its kind, and write
 * reads just that one. Using set or push on the wrong kind, a number that isn't finite or a failed
 * file write ends in an exception.
 */
#include "content/plist_writer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace content {
namespace {

// Goes through the input once, so the ampersands it adds are not escaped again. Quotes can stay,
// since the result goes between tags and not into an attribute.
std::string escape(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace

PlistValue PlistValue::dict() {
  return PlistValue(Kind::Dict);
}
PlistValue PlistValue::array() {
  return PlistValue(Kind::Array);
}
PlistValue PlistValue::string(std::string text) {
  PlistValue v(Kind::String);
  v.text_ = std::move(text);
  return v;
}
PlistValue PlistValue::integer(long long i) {
  PlistValue v(Kind::Integer);
  v.integer_ = i;
  return v;
}
PlistValue PlistValue::real(double d) {
  // Infinity and NaN have no digits to print, and NaN never equals itself, so realText could not
  // match it either.
  if (!std::isfinite(d)) throw std::invalid_argument("a plist real must be finite");
  PlistValue v(Kind::Real);
  v.real_ = d;
  return v;
}
PlistValue PlistValue::boolean(bool b) {
  PlistValue v(Kind::Bool);
  v.bool_ = b;
  return v;
}

PlistValue& PlistValue::set(const std::string& key, PlistValue value) {
  if (kind_ != Kind::Dict) throw std::logic_error("set on a plist value that is no dictionary");
  for (auto& e : entries_) {
    if (e.first == key) {
      e.second = std::move(value);
      return *this;
    }
  }
  entries_.emplace_back(key, std::move(value));
  return *this;
}

PlistValue& PlistValue::push(PlistValue value) {
  if (kind_ != Kind::Array) throw std::logic_error("push on a plist value that is no array");
  items_.push_back(std::move(value));
  return *this;
}

// Other kinds give nullptr too, as their entries_ stays empty. The pointer is good only until a
// later set adds a key, which may move the entries.
const PlistValue* PlistValue::find(const std::string& key) const {
  for (const auto& e : entries_) {
    if (e.first == key) return &e.second;
  }
  return nullptr;
}

std::string realText(double v) {
  char buf[64];
  // 17 significant digits are enough for a double to read back exactly, so the loop finds its
  // match there at the latest. 12.5 fails with one and two digits and stops at three.
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*g", precision, v);
    if (std::strtod(buf, nullptr) == v) break;
  }
  return buf;
}

void PlistValue::write(std::string& out, int depth) const {
  const std::string pad(static_cast<size_t>(depth), '\t');
  switch (kind_) {
    case Kind::Dict:
      if (entries_.empty()) {
        out += pad + "<dict/>\n";
        return;
      }
      out += pad + "<dict>\n";
      for (const auto& e : entries_) {
        out += pad + "\t<key>" + escape(e.first) + "</key>\n";
        e.second.write(out, depth + 1);
      }
      out += pad + "</dict>\n";
      return;
    case Kind::Array:
      if (items_.empty()) {
        out += pad + "<array/>\n";
        return;
      }
      out += pad + "<array>\n";
      for (const auto& v : items_) v.write(out, depth + 1);
      out += pad + "</array>\n";
      return;
    case Kind::String:
      out += pad + "<string>" + escape(text_) + "</string>\n";
      return;
    case Kind::Integer:
      out += pad + "<integer>" + std::to_string(integer_) + "</integer>\n";
      return;
    case Kind::Real:
      out += pad + "<real>" + realText(real_) + "</real>\n";
      return;
    case Kind::Bool:
      out += pad + (bool_ ? "<true/>\n" : "<false/>\n");
      return;
  }
}

std::string PlistValue::toXml(const std::string& publicId) const {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC \"" +
                    publicId +
                    "\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                    "<plist version=\"1.0\">\n";
  write(out, 0);
  out += "</plist>\n";
  return out;
}

void writeTextFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing flushes what is still buffered, so the check below catches a late write error as well
  // as a failed open.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace content
