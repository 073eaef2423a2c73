#include "engine/assets/asset_store.h"

#include <plist/plist.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>

#include "engine/assets/asset_source.h"
#include "engine/core/log.h"

namespace cb {

namespace {

// Deeper nesting than this is refused: no content of ours comes near it, and it keeps the
// recursive conversion (and the Value destructor) far from the end of the stack.
constexpr int kMaxDepth = 200;
// Plists bigger than this are refused (the largest atlas plist of the game is a few hundred KB).
constexpr size_t kMaxPlistBytes = 64u << 20;

struct PlistFree {
  void operator()(void* p) const { plist_free(static_cast<plist_t>(p)); }
};
using PlistPtr = std::unique_ptr<void, PlistFree>;

std::string base64Encode(const unsigned char* data, size_t size) {
  static const char kTable[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((size + 2) / 3 * 4);
  for (size_t i = 0; i < size; i += 3) {
    const uint32_t b0 = data[i];
    const uint32_t b1 = i + 1 < size ? data[i + 1] : 0;
    const uint32_t b2 = i + 2 < size ? data[i + 2] : 0;
    const uint32_t triple = (b0 << 16) | (b1 << 8) | b2;
    out += kTable[(triple >> 18) & 63];
    out += kTable[(triple >> 12) & 63];
    out += i + 1 < size ? kTable[(triple >> 6) & 63] : '=';
    out += i + 2 < size ? kTable[triple & 63] : '=';
  }
  return out;
}

// Plist dates count seconds from 2001-01-01 00:00:00 UTC; they become ISO-8601 texts.
std::string dateText(int32_t sec) {
  const time_t t = static_cast<time_t>(sec) + 978307200;
  struct tm tm {};
  if (!gmtime_r(&t, &tm)) return std::string();
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buf;
}

std::string childPath(const std::string& parent, const std::string& key) {
  return parent.empty() ? key : parent + "/" + key;
}

class Converter {
 public:
  explicit Converter(std::shared_ptr<const std::string> source) : source_(std::move(source)) {}

  bool convert(plist_t node, const std::string& path, int depth, Value& out) {
    if (depth > kMaxDepth) {
      error_ = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
      return false;
    }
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
        std::free(bytes);
        break;
      }
      case PLIST_DATE: {
        int32_t sec = 0, usec = 0;
        plist_get_date_val(node, &sec, &usec);
        out = Value(dateText(sec));
        break;
      }
      case PLIST_ARRAY: {
        ValueVector items;
        const uint32_t n = plist_array_get_size(node);
        items.reserve(n);
        for (uint32_t i = 0; i < n; ++i) {
          Value item;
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
          if (!child) {
            std::free(key);
            break;
          }
          std::string k = key ? key : "";
          std::free(key);
          Value v;
          if (!convert(child, childPath(path, k), depth + 1, v)) {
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
    out.setOrigin(source_, path);
    return true;
  }

  const std::string& error() const { return error_; }

 private:
  std::shared_ptr<const std::string> source_;
  std::string error_;
};

Value emptyDictionary(const std::string& name) {
  Value v{ValueMap{}};
  v.setOrigin(std::make_shared<const std::string>(name), "");
  return v;
}

}  // namespace

bool parsePlistBytes(const char* data, size_t size, const std::string& name, Value& out,
                     std::string& error) {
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
  // libplist needs the text NUL-terminated at `size`; a NUL inside ends the document early,
  // which the parser then reports as malformed.
  std::string text(data, size);
  plist_t raw = nullptr;
  plist_from_xml(text.c_str(), static_cast<uint32_t>(text.size()), &raw);
  PlistPtr root(raw);
  if (!root) {
    if (text.find("<plist") == std::string::npos)
      error = "not an XML plist (no <plist> element)";
    else
      error = "malformed XML plist (the parser rejected it)";
    return false;
  }
  Converter converter(std::make_shared<const std::string>(name));
  Value v;
  if (!converter.convert(root.get(), "", 0, v)) {
    error = converter.error();
    return false;
  }
  out = std::move(v);
  return true;
}

Value parsePlistBytes(const char* data, size_t size, const std::string& name) {
  Value v;
  std::string error;
  if (parsePlistBytes(data, size, name, v, error)) return v;
  return emptyDictionary(name);
}

// ---------------------------------------------------------------- AssetStore

AssetStore::AssetStore(AssetSource& source) : source_(source) {}

std::string AssetStore::describe() const {
  return source_.describe();
}

bool AssetStore::isSafeName(const std::string& name) {
  if (name.empty() || name == "." || name.find("..") != std::string::npos) return false;
  for (char c : name) {
    if (c == '/' || c == '\\' || c == '\0' || static_cast<unsigned char>(c) < 0x20) return false;
  }
  return true;
}

bool AssetStore::contains(const std::string& name) const {
  return isSafeName(name) && source_.contains(name);
}

bool AssetStore::exists(const std::string& name) {
  if (!isSafeName(name)) {
    if (refused_.insert(name).second) {
      log("asset name refused (not a plain file name): \"%s\"", name.c_str());
      if (!isUnusable(name)) {
        missing_.insert(name);
        missingOrder_.push_back(name);
        if (onMissing) onMissing(name);
      }
    }
    return false;
  }
  if (source_.contains(name)) return true;
  reportMissing(name);
  return false;
}

bool AssetStore::isUnusable(const std::string& name) const {
  return missing_.count(name) != 0 || broken_.count(name) != 0;
}

bool AssetStore::readBytes(const std::string& name, std::vector<unsigned char>& out) {
  out.clear();
  if (!exists(name)) return false;
  std::string error;
  switch (source_.read(name, out, error)) {
    case AssetSource::Read::Ok:
      return true;
    case AssetSource::Read::Missing:
      // Gone between the look-up and the read.
      reportMissing(name);
      break;
    case AssetSource::Read::Failed:
      reportBroken(name, error.empty() ? "cannot be read" : error);
      break;
  }
  out.clear();
  return false;
}

Value AssetStore::readPlist(const std::string& name) {
  std::vector<unsigned char> bytes;
  if (!readBytes(name, bytes)) return emptyDictionary(name);
  Value v;
  std::string error;
  if (!parsePlistBytes(reinterpret_cast<const char*>(bytes.data()), bytes.size(), name, v, error)) {
    reportBroken(name, error);
    return emptyDictionary(name);
  }
  return v;
}

void AssetStore::reportMissing(const std::string& name) {
  if (isUnusable(name)) return;
  missing_.insert(name);
  missingOrder_.push_back(name);
  log("missing asset: %s", name.c_str());
  if (onMissing) onMissing(name);
}

void AssetStore::reportDataError(const std::string& message, const std::string& file) {
  log("%s", message.c_str());
  if (onDataError) onDataError(message);
  // Counted once, as any broken file; the line above already says what is wrong with it.
  if (!file.empty() && !isUnusable(file) && isSafeName(file) && source_.contains(file)) {
    broken_.insert(file);
    if (onBroken) onBroken(file, message);
  }
}

void AssetStore::reportBroken(const std::string& name, const std::string& what) {
  if (isUnusable(name)) return;
  broken_.insert(name);
  std::string why = what.empty() ? std::string("cannot be used") : what;
  const std::string prefix = name + ": ";
  if (why.size() > prefix.size() && why.compare(0, prefix.size(), prefix) == 0)
    why.erase(0, prefix.size());
  log("%s: %s", name.c_str(), why.c_str());
  if (onBroken) onBroken(name, why);
}

}  // namespace cb
