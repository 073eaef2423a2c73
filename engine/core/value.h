#pragma once
// Plist values: null, bool, int, real, text, array and dictionary, with the conversions the game's
// readers rely on. Lenient conversions (asInt, asFloat, ...) never throw; checked accessors
// (at, asMapChecked, asIntChecked, ...) throw DataError naming the file and the key path, e.g.
//   Data_V2.plist: WEAR_2_4/CutDotV2[3]: expected an array, found a text

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace cb {

class DataError : public std::runtime_error {
 public:
  explicit DataError(const std::string& message, std::string file = std::string())
      : std::runtime_error(message), file_(std::move(file)) {}
  // The pack name of the file the faulty value came from ("" when not known).
  const std::string& file() const { return file_; }

 private:
  std::string file_;
};

// Leading-number rules for texts: skip leading white space, read an optional sign and digits
// (for the decimal rule also a point and an exponent), ignore the rest. No digit at that place,
// or a value that does not fit (32-bit int / float), gives nullopt.
std::optional<int> parseLeadingInt(const std::string& text);
std::optional<float> parseLeadingFloat(const std::string& text);

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;

// Values have value semantics: a copy is deep (the containers are cloned on copy).
class Value {
 public:
  enum class Type { Null, Bool, Int, Real, String, Array, Map };

  Value() = default;
  Value(bool v);
  Value(int v);
  Value(int64_t v);
  Value(double v);
  Value(float v) : Value(static_cast<double>(v)) {}
  Value(const char* v);
  Value(std::string v);
  Value(ValueVector v);
  Value(ValueMap v);
  // Deep copies; a move takes the containers and leaves `other` null.
  Value(const Value& other);
  Value& operator=(const Value& other);
  Value(Value&& other) noexcept;
  Value& operator=(Value&& other) noexcept;
  ~Value() = default;

  // Same kind and same content (containers compared deeply; origins are not compared).
  bool operator==(const Value& other) const;

  Type getType() const { return type_; }
  bool isNull() const { return type_ == Type::Null; }
  // "a text", "an integer", "a real", "an array", "a dictionary", "a bool", "nothing".
  static const char* kindName(Type t);

  // Lenient conversions. Texts convert by the leading-number rules (0 when there is none);
  // numbers convert to texts ("34", "1.5"); a wrong kind gives 0, false, "" or an empty container.
  bool asBool() const;
  int asInt() const;
  int64_t asInt64() const;
  float asFloat() const;
  double asDouble() const;
  std::string asString() const;
  const ValueVector& asValueVector() const;
  const ValueMap& asValueMap() const;

  // Checked access. `at(key)` on a dictionary that lacks the key, `at(i)` past the end, or either
  // on a value of another kind throws DataError. asIntChecked/asFloatChecked accept numbers, and
  // texts that pass the leading-number rule.
  const Value& at(const std::string& key) const;
  const Value& at(size_t index) const;
  const ValueMap& asMapChecked() const;
  const ValueVector& asArrayChecked() const;
  int asIntChecked() const;
  float asFloatChecked() const;
  std::string asStringChecked() const;

  // Where the value came from, for error messages: the file and the key path inside it
  // ("WEAR_2_4/CutDotV2[3]"). The plist reader sets them on every value it makes; values made in
  // code have an empty source and path.
  void setOrigin(std::shared_ptr<const std::string> source, std::string path);
  const std::string& path() const { return path_; }
  std::string source() const { return source_ ? *source_ : std::string(); }
  // "Data_V2.plist: WEAR_2_4/CutDotV2[3]: <what>"
  [[noreturn]] void fail(const std::string& what) const;

  // Mutable access for building values in code.
  ValueVector& vector();
  ValueMap& map();

 private:
  Type type_ = Type::Null;
  bool b_ = false;
  int64_t i_ = 0;
  double d_ = 0.0;
  std::string s_;
  std::shared_ptr<ValueVector> vec_;
  std::shared_ptr<ValueMap> map_;
  std::shared_ptr<const std::string> source_;
  std::string path_;
};

}  // namespace cb
