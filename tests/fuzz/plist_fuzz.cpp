// Feeds arbitrary bytes to both plist readers (the desktop's libplist and the browser's
// rapidxml), then pulls every value through every conversion and checked accessor. Nothing may
// crash, hang or leak; checked accessors may only fail with DataError, and a deep copy must equal
// its original.

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/assets/asset_store.h"
#include "engine/assets/plist_reader.h"
#include "engine/core/value.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

// The leading-integer rule agrees with strtoll in base 10 (same blanks, sign and digits).
void checkLeadingInt(const std::string& text) {
  const auto v = cb::parseLeadingInt(text);
  const char* start = text.c_str();
  char* end = nullptr;
  errno = 0;
  const long long ref = std::strtoll(start, &end, 10);
  const bool digits = end != start;
  const bool fits = digits && errno != ERANGE && ref >= INT32_MIN && ref <= INT32_MAX;
  // strtoll stops at an embedded NUL; the rule sees the whole text but reads no further than
  // the first non-digit, so both agree.
  check(v.has_value() == fits);
  if (v) check(*v == ref);
}

void checkLeadingFloat(const std::string& text) {
  const auto v = cb::parseLeadingFloat(text);
  if (v) check(std::isfinite(*v));
}

void exercise(const cb::Value& v, int depth) {
  (void)v.asBool();
  (void)v.asInt();
  (void)v.asInt64();
  (void)v.asFloat();
  (void)v.asDouble();
  const std::string s = v.asString();
  checkLeadingInt(s);
  checkLeadingFloat(s);
  try {
    (void)v.asIntChecked();
  } catch (const cb::DataError&) {
  }
  try {
    (void)v.asFloatChecked();
  } catch (const cb::DataError&) {
  }
  try {
    (void)v.asStringChecked();
  } catch (const cb::DataError&) {
  }
  try {
    (void)v.asMapChecked();
  } catch (const cb::DataError&) {
  }
  try {
    (void)v.asArrayChecked();
  } catch (const cb::DataError&) {
  }
  try {
    (void)v.at("frames");
  } catch (const cb::DataError&) {
  }
  try {
    (void)v.at(size_t{0});
  } catch (const cb::DataError&) {
  }
  if (v.getType() == cb::Value::Type::Map) {
    for (const auto& [key, child] : v.asValueMap()) {
      check(&v.at(key) == &child);
      exercise(child, depth + 1);
    }
  } else if (v.getType() == cb::Value::Type::Array) {
    const auto& items = v.asValueVector();
    for (size_t i = 0; i < items.size(); ++i) {
      check(&v.at(i) == &items[i]);
      exercise(items[i], depth + 1);
    }
    try {
      (void)v.at(items.size());
      check(false);
    } catch (const cb::DataError&) {
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  checkLeadingInt(text);
  checkLeadingFloat(text);

  // Both readers: libplist (the desktop's) and rapidxml (the browser's).
  for (cb::PlistReader reader : {cb::PlistReader::Libplist, cb::PlistReader::Rapidxml}) {
    cb::Value root;
    std::string error;
    if (!cb::parsePlistBytesWith(reader, reinterpret_cast<const char*>(data), size, "fuzz.plist",
                                 root, error)) {
      check(!error.empty());
      continue;
    }
    exercise(root, 0);
    cb::Value copy = root;
    check(copy == root);
    cb::Value moved = std::move(copy);
    check(moved == root);
    check(copy.isNull());
  }
  return 0;
}
