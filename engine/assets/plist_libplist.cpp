#include "engine/assets/plist_reader.h"

#if CB_HAVE_LIBPLIST
#include <plist/plist.h>

#include <cstdlib>
#include <memory>

namespace cb::plist_detail {

namespace {

// Frees a whole tree from its root. Nodes taken from arrays and dicts belong to that tree, so they
// stay plain plist_t and are not wrapped.
struct PlistFree {
  void operator()(void* p) const { plist_free(static_cast<plist_t>(p)); }
};
using PlistPtr = std::unique_ptr<void, PlistFree>;

class Converter : public Conversion {
 public:
  using Conversion::Conversion;

  bool convert(plist_t node, const std::string& path, int depth, Value& out) {
    // Tested before going down a level, so deep nesting ends the walk with an error instead of
    // using up the stack.
    if (tooDeep(depth)) return false;
    switch (plist_get_node_type(node)) {
      case PLIST_BOOLEAN: {
        uint8_t b = 0;
        plist_get_bool_val(node, &b);
        out = Value(b != 0);
        break;
      }
      case PLIST_UINT: {
        // Negative integers are kept as their two's complement bits.
        uint64_t u = 0;
        plist_get_uint_val(node, &u);
        // All 64 bits set come out as -1; an unsigned value above the int64_t maximum turns
        // negative too.
        out = Value(static_cast<int64_t>(u));
        break;
      }
      case PLIST_UID: {
        uint64_t u = 0;
        plist_get_uid_val(node, &u);
        out = Value(static_cast<int64_t>(u));
        break;
      }
      case PLIST_REAL: {
        double d = 0;
        plist_get_real_val(node, &d);
        out = Value(d);
        break;
      }
      case PLIST_STRING:
      case PLIST_KEY: {
        uint64_t length = 0;
        const char* s = plist_get_string_ptr(node, &length);
        // The pointer belongs to the node, so the text is copied before the tree is freed.
        out = Value(s ? std::string(s, static_cast<size_t>(length)) : std::string());
        break;
      }
      case PLIST_DATA: {
        // Binary data is kept as its base64 text, the same as a <string> holding base64
        // (particle files use both for the embedded picture).
        char* bytes = nullptr;
        uint64_t length = 0;
        plist_get_data_val(node, &bytes, &length);
        out = Value(base64Encode(reinterpret_cast<const unsigned char*>(bytes),
                                 bytes ? static_cast<size_t>(length) : 0));
        // libplist hands out an allocated copy of the data, which is ours to free once it is
        // encoded.
        std::free(bytes);
        break;
      }
      case PLIST_DATE: {
        int32_t sec = 0, usec = 0;
        plist_get_date_val(node, &sec, &usec);
        // The microseconds are dropped; dateText works in whole seconds.
        out = Value(dateText(sec));
        break;
      }
      case PLIST_ARRAY: {
        ValueVector items;
        const uint32_t n = plist_array_get_size(node);
        items.reserve(n);
        for (uint32_t i = 0; i < n; ++i) {
          Value item;
          // The third item of an array at "frames" gets the path "frames[2]".
          if (!convert(plist_array_get_item(node, i), path + "[" + std::to_string(i) + "]",
                       depth + 1, item))
            return false;
          items.push_back(std::move(item));
        }
        out = Value(std::move(items));
        break;
      }
      case PLIST_DICT: {
        ValueMap entries;
        plist_dict_iter it = nullptr;
        plist_dict_new_iter(node, &it);
        bool ok = true;
        while (it) {
          char* key = nullptr;
          plist_t child = nullptr;
          plist_dict_next_item(node, it, &key, &child);
          // The iterator does not become null at the end of the dict; a null child is the sign
          // that no entry is left.
          if (!child) {
            std::free(key);
            break;
          }
          std::string k = key ? key : "";
          std::free(key);
          Value v;
          if (!convert(child, childPath(path, k), depth + 1, v)) {
            // Leaves the loop instead of returning, so that the iterator below is still freed.
            ok = false;
            break;
          }
          entries[k] = std::move(v);
        }
        std::free(it);
        if (!ok) return false;
        out = Value(std::move(entries));
        break;
      }
      default:
        out = Value();
        break;
    }
    // Done after the switch, because each case replaces out as a whole.
    out.setOrigin(source_, path);
    return true;
  }
};

}  // namespace

bool readWithLibplist(const std::string& text, const std::string& name, Value& out,
                      std::string& error) {
  plist_t raw = nullptr;
  // The cast keeps the full length for text from parsePlistBytesWith, which refuses anything over
  // 64 MB.
  plist_from_xml(text.c_str(), static_cast<uint32_t>(text.size()), &raw);
  PlistPtr root(raw);
  // error stays untouched here; parsePlistBytesWith words the message when a reader gives none.
  if (!root) return false;
  Converter converter(std::make_shared<const std::string>(name));
  if (!converter.convert(root.get(), "", 0, out)) {
    error = converter.error();
    return false;
  }
  return true;
}

namespace {

// The node of `v`, or nullptr for a null (left out).
plist_t valueNode(const Value& v, int depth) {
  if (depth > kMaxDepth) return nullptr;
  switch (v.getType()) {
    case Value::Type::Null:
      return nullptr;
    case Value::Type::Bool:
      return plist_new_bool(v.asBool());
    case Value::Type::Int:
      return plist_new_uint(static_cast<uint64_t>(v.asInt64()));
    case Value::Type::Real:
      return plist_new_real(v.asDouble());
    case Value::Type::String:
      return plist_new_string(v.asString().c_str());
    case Value::Type::Array: {
      plist_t array = plist_new_array();
      for (const Value& item : v.asValueVector()) {
        if (plist_t node = valueNode(item, depth + 1)) plist_array_append_item(array, node);
      }
      return array;
    }
    case Value::Type::Map: {
      plist_t dict = plist_new_dict();
      for (const auto& [key, item] : v.asValueMap()) {
        if (plist_t node = valueNode(item, depth + 1)) plist_dict_set_item(dict, key.c_str(), node);
      }
      return dict;
    }
  }
  return nullptr;
}

}  // namespace

std::string writeValueWithLibplist(const Value& root) {
  PlistPtr node(valueNode(root, 0));
  if (!node) return std::string();
  char* xml = nullptr;
  uint32_t length = 0;
  plist_to_xml(node.get(), &xml, &length);
  if (!xml) return std::string();
  std::string data(xml, length);
  std::free(xml);
  return data;
}

}  // namespace cb::plist_detail

#else

namespace cb::plist_detail {

bool readWithLibplist(const std::string&, const std::string&, Value&, std::string& error) {
  error = "this build has no libplist reader";
  return false;
}

std::string writeValueWithLibplist(const Value&) {
  return std::string();
}

}  // namespace cb::plist_detail

#endif
