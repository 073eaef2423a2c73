#include "game/album/album_record.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "engine/core/log.h"
#include "game/core/catalogue.h"

namespace {

bool isLeapYear(int y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int daysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && isLeapYear(y) ? 29 : kDays[m - 1];
}

// A decoration's picture name: letters, digits, '_' and '-', as the level data names them.
bool isPlainName(const std::string& name) {
  if (name.empty() || name.size() > AlbumRecord::kMaxNameLength) return false;
  for (char c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '_' || c == '-';
    if (!plain) return false;
  }
  return true;
}

// A text from the file as a message shows it: printable ASCII, at most 40 characters.
std::string shown(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (out.size() == 40) return out + "...";
    out += c >= ' ' && c <= '~' ? c : '?';
  }
  return out;
}

// Thrown inside readAlbumEntry with what is wrong; never leaves it.
struct Wrong {
  std::string what;
};

const cb::Value& member(const cb::Value& dict, const char* key) {
  const cb::ValueMap& map = dict.asValueMap();
  const auto it = map.find(key);
  if (it == map.end()) throw Wrong{std::string("no ") + key};
  return it->second;
}

int wholeNumber(const cb::Value& v, const std::string& what, int lowest, int highest) {
  if (v.getType() != cb::Value::Type::Int)
    throw Wrong{what + ": " + cb::Value::kindName(v.getType()) + ", not an integer"};
  const int64_t n = v.asInt64();
  if (n < lowest || n > highest) {
    throw Wrong{cb::format("%s: %lld is not within %d to %d", what.c_str(),
                           static_cast<long long>(n), lowest, highest)};
  }
  return static_cast<int>(n);
}

std::string text(const cb::Value& v, const std::string& what) {
  if (v.getType() != cb::Value::Type::String)
    throw Wrong{what + ": " + cb::Value::kindName(v.getType()) + ", not a text"};
  return v.asString();
}

const cb::ValueVector& array(const cb::Value& v, const std::string& what) {
  if (v.getType() != cb::Value::Type::Array)
    throw Wrong{what + ": " + cb::Value::kindName(v.getType()) + ", not an array"};
  return v.asValueVector();
}

}  // namespace

std::string CalendarDate::text() const {
  return cb::format("%04d-%02d-%02d", year, month, day);
}

std::optional<CalendarDate> CalendarDate::parse(const std::string& text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  }
  CalendarDate d;
  d.year = std::stoi(text.substr(0, 4));
  d.month = std::stoi(text.substr(5, 2));
  d.day = std::stoi(text.substr(8, 2));
  if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1 ||
      d.day > daysInMonth(d.year, d.month))
    return std::nullopt;
  return d;
}

CalendarDate CalendarDate::today() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

cb::Value albumEntry(const AlbumRecord& record) {
  const MadeItem& made = record.made;
  cb::ValueMap entry;
  entry["Line"] = cb::Value(lineNumber(made.line));
  entry["Item"] = cb::Value(made.item);
  if (made.colour) {
    entry["Colour"] =
        cb::Value(cb::ValueVector{cb::Value(int{made.colour->r}), cb::Value(int{made.colour->g}),
                                  cb::Value(int{made.colour->b})});
  }
  cb::ValueVector decorations;
  for (const PlacedDecoration& d : made.decorations) {
    decorations.emplace_back(
        cb::ValueMap{{"Place", cb::Value(d.place)}, {"Name", cb::Value(d.name)}});
  }
  entry["Decorations"] = cb::Value(std::move(decorations));
  if (record.animal) entry["Animal"] = cb::Value(animalName(*record.animal));
  entry["Date"] = cb::Value(record.date.text());
  return cb::Value(std::move(entry));
}

std::optional<AlbumRecord> readAlbumEntry(const cb::Value& entry, std::string& whatIsWrong) {
  try {
    if (entry.getType() != cb::Value::Type::Map)
      throw Wrong{std::string(cb::Value::kindName(entry.getType())) + ", not a dictionary"};
    AlbumRecord r;
    const int line = wholeNumber(member(entry, "Line"), "Line", 1, PRODUCT_LINE_COUNT);
    r.made.line = *productLineNumbered(line);
    r.made.item = wholeNumber(member(entry, "Item"), "Item", 1, lineItemCount(line));
    if (r.made.line == ProductLine::Shoes) {
      const cb::ValueVector& rgb = array(member(entry, "Colour"), "Colour");
      if (rgb.size() != 3) throw Wrong{cb::format("Colour: %zu numbers, not 3", rgb.size())};
      r.made.colour = cb::Color3B{static_cast<uint8_t>(wholeNumber(rgb[0], "Colour[0]", 0, 255)),
                                  static_cast<uint8_t>(wholeNumber(rgb[1], "Colour[1]", 0, 255)),
                                  static_cast<uint8_t>(wholeNumber(rgb[2], "Colour[2]", 0, 255))};
    }
    const cb::ValueVector& decorations = array(member(entry, "Decorations"), "Decorations");
    if (decorations.size() > static_cast<size_t>(AlbumRecord::kMaxDecorations)) {
      throw Wrong{cb::format("Decorations: %zu, more than %d", decorations.size(),
                             AlbumRecord::kMaxDecorations)};
    }
    for (size_t i = 0; i < decorations.size(); ++i) {
      const std::string at = cb::format("Decorations[%zu]", i);
      const cb::Value& d = decorations[i];
      if (d.getType() != cb::Value::Type::Map) throw Wrong{at + ": not a dictionary"};
      PlacedDecoration placed;
      placed.place = wholeNumber(member(d, "Place"), at + "/Place", 0, AlbumRecord::kMaxPlace);
      placed.name = text(member(d, "Name"), at + "/Name");
      if (!isPlainName(placed.name))
        throw Wrong{at + "/Name: \"" + shown(placed.name) + "\" is not a decoration's name"};
      r.made.decorations.push_back(std::move(placed));
    }
    const cb::ValueMap& map = entry.asValueMap();
    if (map.count("Animal")) {
      const std::string name = text(map.at("Animal"), "Animal");
      r.animal = animalNamed(name);
      if (!r.animal) throw Wrong{"Animal: \"" + shown(name) + "\" is not one of the animals"};
    }
    const std::string date = text(member(entry, "Date"), "Date");
    const std::optional<CalendarDate> day = CalendarDate::parse(date);
    if (!day) throw Wrong{"Date: \"" + shown(date) + "\" is not a day (YYYY-MM-DD)"};
    r.date = *day;
    return r;
  } catch (const Wrong& w) {
    whatIsWrong = w.what;
    return std::nullopt;
  }
}
