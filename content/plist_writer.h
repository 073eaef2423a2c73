// A small tree of property-list values, written as an XML plist: the level data files and the
// particle files of the pack. Dictionaries keep their keys in the order they were added, so the
// same description always gives the same bytes.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace content {

class PlistValue {
 public:
  enum class Kind { Dict, Array, String, Integer, Real, Bool };

  static PlistValue dict();
  static PlistValue array();
  static PlistValue string(std::string text);
  static PlistValue integer(long long v);
  static PlistValue real(double v);
  static PlistValue boolean(bool v);

  Kind kind() const { return kind_; }

  // Dictionaries: adds or replaces a key (a replaced key keeps its place). Returns *this.
  PlistValue& set(const std::string& key, PlistValue value);
  PlistValue& set(const std::string& key, const char* text) { return set(key, string(text)); }
  PlistValue& set(const std::string& key, const std::string& text) {
    return set(key, string(text));
  }
  PlistValue& set(const std::string& key, int v) { return set(key, integer(v)); }
  PlistValue& set(const std::string& key, double v) { return set(key, real(v)); }
  // Arrays: appends. Returns *this.
  PlistValue& push(PlistValue value);

  const std::vector<std::pair<std::string, PlistValue>>& entries() const { return entries_; }
  const std::vector<PlistValue>& items() const { return items_; }
  // A dictionary's value by key, or nullptr.
  const PlistValue* find(const std::string& key) const;

  // The whole document: XML prolog, DOCTYPE and <plist version="1.0">. Sprite atlases name the
  // older public id, "-//Apple Computer//DTD PLIST 1.0//EN", as the atlas tools write it.
  std::string toXml(const std::string& publicId = "-//Apple//DTD PLIST 1.0//EN") const;

 private:
  explicit PlistValue(Kind k) : kind_(k) {}
  void write(std::string& out, int depth) const;

  Kind kind_;
  std::string text_;
  long long integer_ = 0;
  double real_ = 0;
  bool bool_ = false;
  std::vector<std::pair<std::string, PlistValue>> entries_;
  std::vector<PlistValue> items_;
};

// "12.5", "-3", "0.333333": the shortest text that reads back as the same double.
std::string realText(double v);

// Writes text to a file; throws with the path when it cannot.
void writeTextFile(const std::string& path, const std::string& text);

}  // namespace content
