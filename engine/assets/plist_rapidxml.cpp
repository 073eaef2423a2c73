// The XML plist reader of builds without libplist (the browser), on rapidxml. It gives the values
// libplist gives, quirks included, so a data file reads the same on every driver:
// - <integer>: an optional sign, then C's base-0 notation (010 is 8, 0x10 is 16); trailing junk
//   is ignored, an empty one is 0, a value past 64 bits is all ones;
// - <real>: atof; <date>: "%Y-%m-%dT%H:%M:%SZ" read field by field as far as it matches (a
//   text shorter than 11 characters is 1970-01-01), whole seconds, out of range as INT32_MIN;
// - <data>: base64 skipping characters that are not base64, decoding whole groups of four;
// - <string>/<key>: the five named entities and &#...; (an unknown or unterminated one fails);
//   CDATA kept as it is; an element inside fails;
// - <dict>: a key, then its value; a key without a value at the end is dropped, an empty key,
//   two keys in a row, a value without a key or text between them fail;
// - nested <plist> elements are looked through; what follows the first complete element of
//   the document is ignored.
#include <rapidxml.hpp>
#include <rapidxml_print.hpp>

#include <array>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/assets/plist_reader.h"

namespace cb::plist_detail {

namespace {

using Node = rapidxml::xml_node<char>;

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

void appendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Character data with its entities replaced; false on an unknown or unterminated one.
bool translateEntities(const char* s, size_t n, std::string& out) {
  for (size_t i = 0; i < n; ++i) {
    if (s[i] != '&') {
      out += s[i];
      continue;
    }
    size_t end = i + 1;
    while (end < n && s[end] != ';') ++end;
    if (end >= n) return false;
    const std::string name(s + i + 1, end - i - 1);
    if (name == "amp") {
      out += '&';
    } else if (name == "lt") {
      out += '<';
    } else if (name == "gt") {
      out += '>';
    } else if (name == "quot") {
      out += '"';
    } else if (name == "apos") {
      out += '\'';
    } else if (name.size() >= 2 && name[0] == '#') {
      const bool hex = name[1] == 'x';
      const std::string digits = name.substr(hex ? 2 : 1);
      if (digits.empty() || digits.size() > 8) return false;
      uint32_t cp = 0;
      for (char c : digits) {
        int d;
        if (isDigit(c))
          d = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
          d = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
          d = c - 'A' + 10;
        else
          return false;
        cp = cp * (hex ? 16u : 10u) + static_cast<uint32_t>(d);
      }
      if (cp == 0 || cp > 0x10FFFF) return false;
      appendUtf8(out, cp);
    } else {
      return false;
    }
    i = end;
  }
  return true;
}

// The text inside an element: its character data (entities replaced when `translate`) and CDATA
// sections in order. False when an element sits inside, or an entity is bad.
bool textOf(const Node* n, bool translate, std::string& out) {
  for (const Node* c = n->first_node(); c; c = c->next_sibling()) {
    switch (c->type()) {
      case rapidxml::node_data:
        if (translate) {
          if (!translateEntities(c->value(), c->value_size(), out)) return false;
        } else {
          out.append(c->value(), c->value_size());
        }
        break;
      case rapidxml::node_cdata:
        out.append(c->value(), c->value_size());
        break;
      case rapidxml::node_element:
        return false;
      default:
        break;
    }
  }
  return true;
}

// Character data or CDATA other than blanks between the children of a dict, array or plist.
bool hasLooseText(const Node* n) {
  for (const Node* c = n->first_node(); c; c = c->next_sibling()) {
    if (c->type() != rapidxml::node_data && c->type() != rapidxml::node_cdata) continue;
    for (size_t i = 0; i < c->value_size(); ++i)
      if (!isBlank(c->value()[i])) return true;
  }
  return false;
}

int64_t integerOf(const std::string& raw) {
  const char* s = raw.c_str();
  bool negative = false;
  if (*s == '-') {
    negative = true;
    ++s;
  } else if (*s == '+') {
    ++s;
  }
  uint64_t u = std::strtoull(s, nullptr, 0);
  if (negative) u = ~u + 1;  // two's complement, as the 64 bits are kept
  return static_cast<int64_t>(u);
}

std::string dataOf(const std::string& raw) {
  static const auto table = [] {
    std::array<int, 256> t{};
    t.fill(-1);
    const char* chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(chars[i])] = i;
    t['='] = -2;  // padding: taken into a group, but gives no byte
    return t;
  }();
  std::vector<unsigned char> bytes;
  int group[4];
  int count = 0;
  for (char ch : raw) {
    if (ch == '\0') break;
    if (isBlank(ch)) continue;
    const int v = table[static_cast<unsigned char>(ch)];
    if (v == -1) continue;
    group[count++] = v;
    if (count < 4) continue;
    count = 0;
    if (group[0] >= 0 && group[1] >= 0)
      bytes.push_back(static_cast<unsigned char>((group[0] << 2) + (group[1] >> 4)));
    if (group[1] >= 0 && group[2] >= 0)
      bytes.push_back(static_cast<unsigned char>((group[1] << 4) + (group[2] >> 2)));
    if (group[2] >= 0 && group[3] >= 0)
      bytes.push_back(static_cast<unsigned char>((group[2] << 6) + group[3]));
  }
  return base64Encode(bytes.data(), bytes.size());
}

// Days from 1970-01-01 to the first of a month of the proleptic Gregorian calendar.
int64_t daysFromCivil(int64_t y, int64_t m) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// Seconds from 2001 of a <date>, read as strptime(text, "%Y-%m-%dT%H:%M:%SZ") fills its fields.
int32_t dateOf(const std::string& raw) {
  int64_t unixTime = 0;
  if (raw.size() >= 11) {
    int fields[6] = {1900, 1, 0, 0, 0, 0};  // year, month, day, hour, minute, second
    struct Field {
      int min, max, digits;
      char after;
    };
    static const Field kFormat[6] = {{0, 9999, 4, '-'}, {1, 12, 2, '-'}, {1, 31, 2, 'T'},
                                     {0, 23, 2, ':'},   {0, 59, 2, ':'}, {0, 61, 2, 'Z'}};
    const char* p = raw.c_str();
    for (int f = 0; f < 6; ++f) {
      while (isBlank(*p) || *p == '\v' || *p == '\f') ++p;
      if (!isDigit(*p)) break;
      int value = 0, left = kFormat[f].digits;
      do {
        value = value * 10 + (*p++ - '0');
      } while (--left > 0 && value * 10 <= kFormat[f].max && isDigit(*p));
      if (value < kFormat[f].min || value > kFormat[f].max) break;
      fields[f] = value;
      if (*p++ != kFormat[f].after) break;
    }
    const int64_t days = daysFromCivil(fields[0], fields[1]) + fields[2] - 1;
    unixTime = days * 86400 + fields[3] * 3600 + fields[4] * 60 + fields[5];
  }
  const int64_t since2001 = unixTime - 978307200;
  return since2001 < INT32_MIN || since2001 > INT32_MAX ? INT32_MIN
                                                        : static_cast<int32_t>(since2001);
}

class Converter : public Conversion {
 public:
  using Conversion::Conversion;

  bool convert(const Node* node, const std::string& path, int depth, Value& out) {
    if (tooDeep(depth)) return false;
    const std::string tag(node->name(), node->name_size());
    std::string text;
    if (tag == "plist") {
      const Node* inner = node->first_node();
      while (inner && inner->type() != rapidxml::node_element) inner = inner->next_sibling();
      if (!inner || hasLooseText(node)) return false;
      return convert(inner, path, depth, out);
    } else if (tag == "dict") {
      if (hasLooseText(node)) return false;
      ValueMap entries;
      for (const Node* k = node->first_node(); k; k = k->next_sibling()) {
        if (k->type() != rapidxml::node_element) continue;
        std::string key;
        if (std::string(k->name(), k->name_size()) != "key" || !textOf(k, true, key) || key.empty())
          return false;
        const Node* v = k->next_sibling();
        while (v && v->type() != rapidxml::node_element) v = v->next_sibling();
        if (!v) break;  // a key without a value at the end
        if (std::string(v->name(), v->name_size()) == "key") return false;
        Value child;
        if (!convert(v, childPath(path, key), depth + 1, child)) return false;
        entries[key] = std::move(child);
        k = v;
      }
      out = Value(std::move(entries));
    } else if (tag == "array") {
      if (hasLooseText(node)) return false;
      ValueVector items;
      for (const Node* c = node->first_node(); c; c = c->next_sibling()) {
        if (c->type() != rapidxml::node_element) continue;
        Value item;
        if (!convert(c, path + "[" + std::to_string(items.size()) + "]", depth + 1, item))
          return false;
        items.push_back(std::move(item));
      }
      out = Value(std::move(items));
    } else if (tag == "true" || tag == "false") {
      out = Value(tag == "true");
    } else if (tag == "string" || tag == "key") {
      if (!textOf(node, true, text)) return false;
      out = Value(std::move(text));
    } else if (tag == "integer" || tag == "real" || tag == "data" || tag == "date") {
      if (!textOf(node, false, text)) return false;
      if (tag == "integer")
        out = Value(integerOf(text));
      else if (tag == "real")
        out = Value(std::atof(text.c_str()));
      else if (tag == "data")
        out = Value(dataOf(text));
      else
        out = Value(dateText(dateOf(text)));
    } else {
      return false;
    }
    out.setOrigin(source_, path);
    return true;
  }
};

}  // namespace

bool readWithRapidxml(const std::string& text, const std::string& name, Value& out,
                      std::string& error) {
  // The text has passed measureText: rapidxml's recursive descent stays within kMaxDepth.
  std::vector<char> buffer(text.begin(), text.end());
  buffer.push_back('\0');
  rapidxml::xml_document<char> doc;
  try {
    doc.parse<rapidxml::parse_no_entity_translation>(buffer.data());
  } catch (const rapidxml::parse_error&) {
    // What follows the first complete element is not read (libplist stops there too).
    if (!doc.first_node()) return false;
  }
  const Node* root = doc.first_node();
  if (!root) return false;
  Converter converter(std::make_shared<const std::string>(name));
  if (!converter.convert(root, "", 0, out)) {
    error = converter.error();
    return false;
  }
  return true;
}

// GCC cannot see that rapidxml reads a node's last attribute only once the node has a first one
// (-Wmaybe-uninitialized on a fresh node's append_attribute).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
namespace {

// The XML declaration, the plist DOCTYPE and an empty <plist version="1.0">, which is returned.
Node* startPlistDocument(rapidxml::xml_document<char>& doc) {
  Node* declaration = doc.allocate_node(rapidxml::node_declaration);
  declaration->append_attribute(doc.allocate_attribute("version", "1.0"));
  declaration->append_attribute(doc.allocate_attribute("encoding", "UTF-8"));
  doc.append_node(declaration);
  doc.append_node(doc.allocate_node(rapidxml::node_doctype, nullptr,
                                    "plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                                    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\""));
  Node* plist = doc.allocate_node(rapidxml::node_element, "plist");
  plist->append_attribute(doc.allocate_attribute("version", "1.0"));
  doc.append_node(plist);
  return plist;
}

Node* textElement(rapidxml::xml_document<char>& doc, const char* name, const std::string& text) {
  return doc.allocate_node(rapidxml::node_element, name,
                           doc.allocate_string(text.c_str(), text.size()), 0, text.size());
}

// The element of `v`, or nullptr for a null (left out).
Node* valueElement(rapidxml::xml_document<char>& doc, const Value& v, int depth) {
  if (depth > kMaxDepth) return nullptr;
  switch (v.getType()) {
    case Value::Type::Null:
      return nullptr;
    case Value::Type::Bool:
      return doc.allocate_node(rapidxml::node_element, v.asBool() ? "true" : "false");
    case Value::Type::Int:
      return textElement(doc, "integer", std::to_string(v.asInt64()));
    case Value::Type::Real: {
      char text[40];
      std::snprintf(text, sizeof text, "%.17g", v.asDouble());
      return textElement(doc, "real", text);
    }
    case Value::Type::String:
      return textElement(doc, "string", v.asString());
    case Value::Type::Array: {
      Node* array = doc.allocate_node(rapidxml::node_element, "array");
      for (const Value& item : v.asValueVector()) {
        if (Node* e = valueElement(doc, item, depth + 1)) array->append_node(e);
      }
      return array;
    }
    case Value::Type::Map: {
      Node* dict = doc.allocate_node(rapidxml::node_element, "dict");
      for (const auto& [key, item] : v.asValueMap()) {
        Node* e = valueElement(doc, item, depth + 1);
        if (!e) continue;
        dict->append_node(textElement(doc, "key", key));
        dict->append_node(e);
      }
      return dict;
    }
  }
  return nullptr;
}

}  // namespace

std::string writeValueWithRapidxml(const Value& root) {
  rapidxml::xml_document<char> doc;
  Node* plist = startPlistDocument(doc);
  Node* element = valueElement(doc, root, 0);
  if (!element) return std::string();
  plist->append_node(element);
  std::string out;
  rapidxml::print(std::back_inserter(out), doc);
  return out;
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

}  // namespace cb::plist_detail
