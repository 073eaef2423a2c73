#pragma once
// One item of the album: what the child made (a recipe, not pixels: the line and item, the
// shoes' colour, the decorations on their places), the animal who bought it and the day. In the
// album's plist each is a dictionary:
//
//   <dict>
//     <key>Line</key><integer>3</integer>        1 to 3
//     <key>Item</key><integer>2</integer>        1 to the line's item count
//     <key>Colour</key><array><integer>60</integer><integer>127</integer><integer>211</integer></array>
//                                                the shoes' paint (red, green, blue); not on
//                                                clothes
//     <key>Decorations</key><array>              in the order of their places
//       <dict><key>Place</key><integer>0</integer><key>Name</key><string>Deco_Bow</string></dict>
//     </array>
//     <key>Animal</key><string>BEAR</string>     RABBIT, MONKEY, BEAR or CATE; none when no one
//                                                was waiting
//     <key>Date</key><string>2024-06-07</string> the day it was paid for
//   </dict>

#include <optional>
#include <string>

#include "engine/core/value.h"
#include "game/core/animal.h"
#include "game/core/game_state.h"

struct CalendarDate {
  int year = 2000;
  int month = 1;  // 1 to 12
  int day = 1;    // 1 to the month's length

  // "2024-06-07"
  std::string text() const;
  // The date of a "YYYY-MM-DD" text that names a real day; nothing for anything else.
  static std::optional<CalendarDate> parse(const std::string& text);
  // Today, on this machine's calendar.
  static CalendarDate today();

  bool operator==(const CalendarDate&) const = default;
};

struct AlbumRecord {
  static constexpr int kMaxDecorations = 16;
  static constexpr int kMaxPlace = 15;
  static constexpr size_t kMaxNameLength = 64;

  MadeItem made;
  std::optional<Animal> animal;
  CalendarDate date;

  bool operator==(const AlbumRecord&) const = default;
};

// The record as its plist dictionary.
cb::Value albumEntry(const AlbumRecord& record);
// The record of a dictionary of the album; nothing, with `whatIsWrong` ("Line: 7 is not a product
// line (1 to 3)"), when any of it is missing, of the wrong kind or out of its limits.
std::optional<AlbumRecord> readAlbumEntry(const cb::Value& entry, std::string& whatIsWrong);
