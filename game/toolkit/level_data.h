#pragma once
// The level data files ("Data_V2.plist", "DataMap1.plist"), read once per launch and again only
// when a file's bytes change, and the checked readers every item of them goes through. Each reader
// insists on the value's kind (an integer is an integer, not a real or a text that starts with
// digits) and keeps it inside its limits, so that no loop or allocation of the game grows with a
// number from a file. A failure throws cb::DataError naming the file, the key path and what is
// wrong, e.g.
//   Data_V2.plist: WEAR_1_3/CutMove[4]: 7 is not a cut move (0 to 4)
//
// The limits: every point of both files lies within kLevelPointLimit of the origin on each axis,
// twice the width of the 1024 x 768 design canvas (the pictures the points lie in are at most
// 1385 x 768, the data's own points stay within 650); lists hold at most the counts each reader
// names.

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "engine/core/value.h"

inline constexpr float kLevelPointLimit = 2048;

// What reading an item gave: the item, or the data error's text and the file it names.
template <class T>
struct Checked {
  std::optional<T> value;
  std::string error;  // "Data_V2.plist: WEAR_1_3/CutMove[4]: ..." when there is no value
  std::string file;   // the file the error names ("" when it names none)

  explicit operator bool() const { return value.has_value(); }
  const T& operator*() const { return *value; }
  const T* operator->() const { return &*value; }
};

// Runs `read` and keeps its value, or the DataError it threw.
template <class T>
Checked<T> checked(const std::function<T()>& read) {
  Checked<T> out;
  try {
    out.value = read();
  } catch (const cb::DataError& e) {
    out.error = e.what();
    out.file = e.file();
  }
  return out;
}

namespace level_data {

// The root of a level data file, as the engine's plist reader gives it: the same value for as
// long as the file's bytes stay the same (a missing file, or one that does not parse, reads as an
// empty dictionary and is counted as the engine counts it). `generation` changes whenever the
// root is read anew, so a reader can keep what it made of it.
struct File {
  cb::Value root;
  unsigned generation = 0;
};
const File& read(const char* name);

// What a reader made of a level data file, kept by key until the file is read anew: each item is
// read once per launch (or per change of the file).
template <class Key, class T>
class ItemsOfFile {
 public:
  explicit ItemsOfFile(const char* file) : file_(file) {}
  // The item of `key`, made by `make(root)` the first time it is asked for.
  template <class Make>
  const T& get(const Key& key, Make&& make) {
    const File& file = read(file_);
    if (file.generation != generation_) {
      items_.clear();
      generation_ = file.generation;
    }
    auto it = items_.find(key);
    if (it != items_.end()) return it->second;
    return items_.emplace(key, make(file.root)).first->second;
  }

 private:
  const char* file_;
  unsigned generation_ = 0;
  std::map<Key, T> items_;
};

// The dictionary under `key` of a dictionary.
const cb::Value& entry(const cb::Value& dictionary, const std::string& key);
// An array of `min` to `max` entries; `what` names one entry ("cut line", "stitch point").
const cb::ValueVector& list(const cb::Value& v, size_t min, size_t max, const char* what);
// An integer element (not a real, not a text).
int integer(const cb::Value& v);
// An integer from `min` to `max`; `what` names it in the error ("an angle").
int integerWithin(const cb::Value& v, int min, int max, const char* what);
// An integer or a real element, finite.
float number(const cb::Value& v);
// A number from `min` to `max`; `what` names it in the error ("a scale").
float numberWithin(const cb::Value& v, float min, float max, const char* what);
// A point text of two whole numbers ("412,300"), within kLevelPointLimit.
cb::Vec2 point(const cb::Value& v);
// A point text of two decimal numbers ("0.5,0.25"), each from `min` to `max`.
cb::Vec2 realPoint(const cb::Value& v, float min, float max);
// A colour text of three whole numbers ("255,128,0"), each kept to its low 8 bits.
cb::Color3B colour(const cb::Value& v);
// A text that is not empty (a frame name).
std::string name(const cb::Value& v);

}  // namespace level_data
