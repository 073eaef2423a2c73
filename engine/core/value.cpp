/*
 * Holds one piece of data of a kind known only at run time: nothing, bool, integer, real, text,
 * array or dictionary. type_ says which field counts, and the others are ignored. The lenient
 * as... conversions answer an unsuitable kind with zero, false or something empty, while at() and
 * the ...Checked readers throw a DataError through fail(). The error text starts with the source
 * and path that setOrigin() stored, so the data should be labelled before checked reads if
 * messages are to say where the trouble is.
 */
#include "engine/core/value.h"

#include <cmath>
#include <limits>

#include "engine/core/number_text.h"

namespace cb {

namespace {

// Spelled out by hand, so the result does not depend on the locale and a negative char needs no
// cast.
bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Static, because asValueVector() hands out a reference that must outlive the call.
const ValueVector& emptyVector() {
  static const ValueVector v;
  return v;
}
const ValueMap& emptyMap() {
  static const ValueMap m;
  return m;
}

// Clamps instead of wrapping: 3000000000 becomes 2147483647.
int saturateToInt(int64_t v) {
  if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

// Truncates toward zero and saturates; NaN gives 0.
int64_t doubleToInt64(double d) {
  if (std::isnan(d)) return 0;
  // The bound is 2 to the 63rd, one more than the largest int64_t. Casting a double outside the
  // range is undefined, so both ends are dealt with before the cast.
  if (d >= 9.2233720368547758e18) return std::numeric_limits<int64_t>::max();
  if (d <= -9.2233720368547758e18) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(d);
}

// Shows a text inside an error message: at most 40 characters and then "...", with control
// characters as '?' so that a line break cannot split the message.
std::string quoted(const std::string& s) {
  std::string out = "\"";
  size_t n = 0;
  for (char c : s) {
    if (++n > 40) {
      out += "...";
      break;
    }
    out += (static_cast<unsigned char>(c) < 0x20) ? '?' : c;
  }
  return out + "\"";
}

// Keys are joined with '/' and indexes go in brackets, as in "levels[2]/name". The root has an
// empty path and adds no slash.
std::string childPath(const std::string& parent, const std::string& key) {
  return parent.empty() ? key : parent + "/" + key;
}
std::string childPath(const std::string& parent, size_t index) {
  return parent + "[" + std::to_string(index) + "]";
}

}  // namespace

// Reads a number at the start of a text and ignores what follows, so " 12px" gives 12. No digits,
// or a value outside int, gives nullopt.
std::optional<int> parseLeadingInt(const std::string& text) {
  size_t i = 0;
  const size_t n = text.size();
  while (i < n && isSpace(text[i])) ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  if (i >= n || !isDigit(text[i])) return std::nullopt;
  // Accumulate as a negative number so INT_MIN fits.
  int64_t value = 0;
  // The digits are gathered as a positive 64-bit magnitude and the sign is applied at the end, so
  // the limit is 2147483648 after a '-' and 2147483647 otherwise.
  const int64_t limit = negative ? -static_cast<int64_t>(std::numeric_limits<int>::min())
                                 : static_cast<int64_t>(std::numeric_limits<int>::max());
  for (; i < n && isDigit(text[i]); ++i) {
    value = value * 10 + (text[i] - '0');
    // Testing after each digit stops the loop long before the 64-bit value could overflow.
    if (value > limit) return std::nullopt;
  }
  return static_cast<int>(negative ? -value : value);
}

// Copies the part that looks like a number into its own string and has parseFloatText convert it,
// which accepts no blanks or trailing text. " +1.5e3x" is passed on as "1.5e3" and gives 1500.
std::optional<float> parseLeadingFloat(const std::string& text) {
  size_t i = 0;
  const size_t n = text.size();
  while (i < n && isSpace(text[i])) ++i;
  std::string number;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    // A '+' is dropped, because parseFloatText refuses one in front.
    if (text[i] == '-') number += '-';
    ++i;
  }
  size_t digits = 0;
  while (i < n && isDigit(text[i])) {
    number += text[i++];
    ++digits;
  }
  if (i < n && text[i] == '.') {
    size_t j = i + 1;
    size_t fraction = 0;
    while (j < n && isDigit(text[j])) ++j, ++fraction;
    // A point needs a digit on at least one side: "5." and ".5" count, "." alone does not.
    if (digits + fraction > 0) {
      number.append(text, i, j - i);
      digits += fraction;
      i = j;
    }
  }
  if (digits == 0) return std::nullopt;
  // An exponent counts only when digits follow it ("3e" reads 3).
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    if (j < n && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < n && isDigit(text[j])) {
      while (j < n && isDigit(text[j])) ++j;
      number.append(text, i, j - i);
      i = j;
    }
  }
  float value = 0.f;
  const char* first = number.data();
  // A number too large for a float, such as "1e99", is refused and not turned into infinity.
  if (!parseFloatText(first, first + number.size(), value) || !std::isfinite(value))
    return std::nullopt;
  return value;
}

// ---------------------------------------------------------------- construction and copying

Value::Value(bool v) : type_(Type::Bool), b_(v) {}
Value::Value(int v) : type_(Type::Int), i_(v) {}
Value::Value(int64_t v) : type_(Type::Int), i_(v) {}
Value::Value(double v) : type_(Type::Real), d_(v) {}
// A null pointer makes an empty text, not a Null value.
Value::Value(const char* v) : type_(Type::String), s_(v ? v : "") {}
Value::Value(std::string v) : type_(Type::String), s_(std::move(v)) {}
Value::Value(ValueVector v)
    : type_(Type::Array), vec_(std::make_shared<ValueVector>(std::move(v))) {}
Value::Value(ValueMap v) : type_(Type::Map), map_(std::make_shared<ValueMap>(std::move(v))) {}

// Copies the containers themselves, and through their elements the whole tree, so changing the
// copy leaves the original alone. Only the source name stays shared.
Value::Value(const Value& other)
    : type_(other.type_),
      b_(other.b_),
      i_(other.i_),
      d_(other.d_),
      s_(other.s_),
      source_(other.source_),
      path_(other.path_) {
  if (other.vec_) vec_ = std::make_shared<ValueVector>(*other.vec_);
  if (other.map_) map_ = std::make_shared<ValueMap>(*other.map_);
}

Value& Value::operator=(const Value& other) {
  if (this != &other) {
    // The copy is finished before anything here is replaced, so a value can be assigned from one
    // of its own entries.
    Value copy(other);
    *this = std::move(copy);
  }
  return *this;
}

Value::Value(Value&& other) noexcept
    : type_(other.type_),
      b_(other.b_),
      i_(other.i_),
      d_(other.d_),
      s_(std::move(other.s_)),
      vec_(std::move(other.vec_)),
      map_(std::move(other.map_)),
      source_(std::move(other.source_)),
      path_(std::move(other.path_)) {
  // The moved-from value turns Null, so its emptied containers are not taken for an array or
  // dictionary.
  other.type_ = Type::Null;
}

Value& Value::operator=(Value&& other) noexcept {
  if (this != &other) {
    type_ = other.type_;
    b_ = other.b_;
    i_ = other.i_;
    d_ = other.d_;
    s_ = std::move(other.s_);
    // Keep the old containers alive until the new ones are in place: `other` may live inside them.
    auto oldVec = std::move(vec_);
    auto oldMap = std::move(map_);
    vec_ = std::move(other.vec_);
    map_ = std::move(other.map_);
    source_ = std::move(other.source_);
    path_ = std::move(other.path_);
    // This write is still valid when other lived inside the old containers, since those are freed
    // only at the end of this block.
    other.type_ = Type::Null;
  }
  return *this;
}

// Kinds must match, so the integer 1 and the real 1.0 differ. Two NaNs count as equal, unlike
// plain doubles, so a value holding one equals its copy. The origin is not compared.
bool Value::operator==(const Value& other) const {
  if (type_ != other.type_) return false;
  switch (type_) {
    case Type::Null:
      return true;
    case Type::Bool:
      return b_ == other.b_;
    case Type::Int:
      return i_ == other.i_;
    case Type::Real:
      return d_ == other.d_ || (std::isnan(d_) && std::isnan(other.d_));
    case Type::String:
      return s_ == other.s_;
    case Type::Array:
      return asValueVector() == other.asValueVector();
    case Type::Map:
      return asValueMap() == other.asValueMap();
  }
  return false;
}

const char* Value::kindName(Type t) {
  switch (t) {
    case Type::Null:
      return "nothing";
    case Type::Bool:
      return "a bool";
    case Type::Int:
      return "an integer";
    case Type::Real:
      return "a real";
    case Type::String:
      return "a text";
    case Type::Array:
      return "an array";
    case Type::Map:
      return "a dictionary";
  }
  return "nothing";
}

// ---------------------------------------------------------------- lenient conversions

bool Value::asBool() const {
  switch (type_) {
    case Type::Bool:
      return b_;
    case Type::Int:
      return i_ != 0;
    case Type::Real:
      return d_ != 0.0 && !std::isnan(d_);
    case Type::String: {
      if (s_ == "true" || s_ == "TRUE" || s_ == "True" || s_ == "yes" || s_ == "YES") return true;
      // Other texts go by their leading number: "2" is true, while "0", "0.0" and "no" are false.
      auto f = parseLeadingFloat(s_);
      return f && *f != 0.f;
    }
    default:
      return false;
  }
}

// An integer or real beyond the int range is clamped to its nearest end.
int Value::asInt() const {
  return saturateToInt(asInt64());
}

int64_t Value::asInt64() const {
  switch (type_) {
    case Type::Bool:
      return b_ ? 1 : 0;
    case Type::Int:
      return i_;
    case Type::Real:
      return doubleToInt64(d_);
    case Type::String:
      // Text is limited to the int range even here: anything larger reads as 0, the same as text
      // without a number.
      return parseLeadingInt(s_).value_or(0);
    default:
      return 0;
  }
}

float Value::asFloat() const {
  return static_cast<float>(asDouble());
}

double Value::asDouble() const {
  switch (type_) {
    case Type::Bool:
      return b_ ? 1.0 : 0.0;
    case Type::Int:
      return static_cast<double>(i_);
    case Type::Real:
      return d_;
    case Type::String:
      // Text is read with float precision and then widened, so "0.1" gives the float nearest to
      // 0.1.
      return parseLeadingFloat(s_).value_or(0.f);
    default:
      return 0.0;
  }
}

std::string Value::asString() const {
  switch (type_) {
    case Type::Bool:
      return b_ ? "true" : "false";
    case Type::Int:
      return std::to_string(i_);
    case Type::Real: {
      // NaN and the infinities are spelled here because shortestText() is meant for finite
      // numbers.
      if (std::isnan(d_)) return "nan";
      if (std::isinf(d_)) return d_ > 0 ? "inf" : "-inf";
      return shortestText(d_);
    }
    case Type::String:
      return s_;
    default:
      return std::string();
  }
}

// The reference points into this value's own container, so it must not be kept once the value is
// reassigned or destroyed.
const ValueVector& Value::asValueVector() const {
  return (type_ == Type::Array && vec_) ? *vec_ : emptyVector();
}

const ValueMap& Value::asValueMap() const {
  return (type_ == Type::Map && map_) ? *map_ : emptyMap();
}

// ---------------------------------------------------------------- checked access

void Value::fail(const std::string& what) const {
  // Builds "source: path: what", leaving out whichever of the first two is empty. The source is
  // also passed to DataError separately.
  std::string message;
  if (source_ && !source_->empty()) message = *source_ + ": ";
  if (!path_.empty()) message += path_ + ": ";
  message += what;
  throw DataError(message, source_ ? *source_ : std::string());
}

const Value& Value::at(const std::string& key) const {
  if (type_ != Type::Map) fail(std::string("expected a dictionary, found ") + kindName(type_));
  const ValueMap& m = asValueMap();
  auto it = m.find(key);
  if (it == m.end()) {
    // A temporary value stands in for the absent entry, so the message names the path of the
    // missing key and not that of the dictionary. fail() throws, so the end iterator is not
    // dereferenced below.
    Value missing;
    missing.source_ = source_;
    missing.path_ = childPath(path_, key);
    missing.fail("missing key");
  }
  return it->second;
}

const Value& Value::at(size_t index) const {
  if (type_ != Type::Array) fail(std::string("expected an array, found ") + kindName(type_));
  const ValueVector& v = asValueVector();
  if (index >= v.size()) {
    // Index 3 in a two-entry array at "items" reports "items[3]: index out of range (the array has
    // 2 entries)".
    Value missing;
    missing.source_ = source_;
    missing.path_ = childPath(path_, index);
    missing.fail("index out of range (the array has " + std::to_string(v.size()) +
                 (v.size() == 1 ? " entry)" : " entries)"));
  }
  return v[index];
}

const ValueMap& Value::asMapChecked() const {
  if (type_ != Type::Map) fail(std::string("expected a dictionary, found ") + kindName(type_));
  return asValueMap();
}

const ValueVector& Value::asArrayChecked() const {
  if (type_ != Type::Array) fail(std::string("expected an array, found ") + kindName(type_));
  return asValueVector();
}

int Value::asIntChecked() const {
  switch (type_) {
    case Type::Int:
      if (i_ < std::numeric_limits<int>::min() || i_ > std::numeric_limits<int>::max())
        fail("integer " + std::to_string(i_) + " does not fit a 32-bit int");
      return static_cast<int>(i_);
    case Type::Real:
      // The cast drops the fraction, so the bounds lie one whole step outside int: 2147483647.9
      // passes and becomes 2147483647, while 2147483648.0 fails.
      if (!std::isfinite(d_) || d_ <= -2147483649.0 || d_ >= 2147483648.0)
        fail("number " + asString() + " does not fit a 32-bit int");
      return static_cast<int>(d_);
    case Type::String: {
      // Trailing characters are tolerated as in the lenient form; text with no leading number, or
      // one outside int, throws.
      auto v = parseLeadingInt(s_);
      if (!v) fail("expected an integer, found the text " + quoted(s_));
      return *v;
    }
    default:
      // A bool is refused here, although asInt() would read it as 0 or 1.
      fail(std::string("expected an integer, found ") + kindName(type_));
  }
}

float Value::asFloatChecked() const {
  switch (type_) {
    case Type::Int:
      return static_cast<float>(i_);
    case Type::Real: {
      // A real such as 1e39 turns infinite as a float, and the next test refuses it along with
      // NaN.
      const float f = static_cast<float>(d_);
      if (!std::isfinite(f)) fail("number " + asString() + " does not fit a float");
      return f;
    }
    case Type::String: {
      auto v = parseLeadingFloat(s_);
      if (!v) fail("expected a number, found the text " + quoted(s_));
      return *v;
    }
    default:
      fail(std::string("expected a number, found ") + kindName(type_));
  }
}

// Numbers and bools are not turned into text here; only asString() does that.
std::string Value::asStringChecked() const {
  if (type_ != Type::String) fail(std::string("expected a text, found ") + kindName(type_));
  return s_;
}

// ---------------------------------------------------------------- origin and building

void Value::setOrigin(std::shared_ptr<const std::string> source, std::string path) {
  // Labels this value alone. Entries keep their own origin, and their own checked reads report
  // that one.
  source_ = std::move(source);
  path_ = std::move(path);
}

// Gives the array for editing. A value of another kind becomes an empty array on the spot, and a
// dictionary it held is let go, so this must not be used just to look; asValueVector() leaves the
// value as it is.
ValueVector& Value::vector() {
  if (type_ != Type::Array || !vec_) {
    type_ = Type::Array;
    vec_ = std::make_shared<ValueVector>();
    map_.reset();
  }
  return *vec_;
}

// The same for a dictionary: any other kind is replaced by an empty one, and an array it held is
// dropped.
ValueMap& Value::map() {
  if (type_ != Type::Map || !map_) {
    type_ = Type::Map;
    map_ = std::make_shared<ValueMap>();
    vec_.reset();
  }
  return *map_;
}

}  // namespace cb
