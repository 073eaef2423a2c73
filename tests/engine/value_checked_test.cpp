// Checked access: a missing key, a short list or a value of the wrong kind throws DataError whose
// message names the file and the key path, so a broken level file says exactly where it broke.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/assets/asset_store.h"
#include "engine/core/value.h"

using cb::DataError;
using cb::Value;

namespace {

// CutDotV2 mixes two good lists, an empty one and a bare text at index 3, so one array serves the
// wrong-kind, the out-of-range and the passing reads. Huge is 2 to the power 32, which needs more
// than 32 bits.
const char* kLevelData = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>WEAR_2_4</key>
  <dict>
    <key>CutDotV2</key>
    <array>
      <array><string>412,300</string></array>
      <array><string>1,2</string></array>
      <array/>
      <string>oops</string>
    </array>
    <key>Count_Cut</key>
    <integer>3</integer>
    <key>Scale</key>
    <real>1.5</real>
    <key>Huge</key>
    <integer>4294967296</integer>
    <key>Label</key>
    <string>abc</string>
  </dict>
</dict>
</plist>)";

// The file name passed to the parser is the one that later shows up in the error messages. EXPECT
// is used because ASSERT cannot return from a function that yields a value.
Value levelData() {
  const std::string xml = kLevelData;
  Value v;
  std::string error;
  EXPECT_TRUE(cb::parsePlistBytes(xml.data(), xml.size(), "Data_V2.plist", v, error)) << error;
  return v;
}

// Other exception types pass through and fail the test. An access that throws nothing gives the
// placeholder text, which then shows up as a mismatch against the expected message.
std::string messageOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const DataError& e) {
    return e.what();
  }
  return "(no DataError)";
}

TEST(ValueChecked, TheMessageNamesTheFileAndTheKeyPath) {
  const Value root = levelData();
  // A reference into root, which the lambdas below capture as well, so root has to outlive them
  // all.
  const Value& wear = root.at("WEAR_2_4");
  struct Case {
    std::function<void()> access;
    std::string message;
  };
  // Paths join dictionary keys with a slash and put array indexes in brackets. A missing key or
  // index is itself part of the path, while a value of the wrong kind is named by its own path. At
  // the root the path is empty and the message goes straight from the file to the fault.
  const Case cases[] = {
      {[&] { wear.at("CutDotV2").at(3).asArrayChecked(); },
       "Data_V2.plist: WEAR_2_4/CutDotV2[3]: expected an array, found a text"},
      {[&] { wear.at("CutRot"); }, "Data_V2.plist: WEAR_2_4/CutRot: missing key"},
      {[&] { wear.at("CutDotV2").at(4); },
       "Data_V2.plist: WEAR_2_4/CutDotV2[4]: index out of range (the array has 4 entries)"},
      {[&] { wear.at("CutDotV2").at(2).at(0); },
       "Data_V2.plist: WEAR_2_4/CutDotV2[2][0]: index out of range (the array has 0 entries)"},
      {[&] { wear.at("Count_Cut").at("x"); },
       "Data_V2.plist: WEAR_2_4/Count_Cut: expected a dictionary, found an integer"},
      {[&] { wear.at("CutDotV2").asMapChecked(); },
       "Data_V2.plist: WEAR_2_4/CutDotV2: expected a dictionary, found an array"},
      {[&] { wear.at("Label").asIntChecked(); },
       "Data_V2.plist: WEAR_2_4/Label: expected an integer, found the text \"abc\""},
      {[&] { wear.at("Label").asFloatChecked(); },
       "Data_V2.plist: WEAR_2_4/Label: expected a number, found the text \"abc\""},
      {[&] { wear.at("Count_Cut").asStringChecked(); },
       "Data_V2.plist: WEAR_2_4/Count_Cut: expected a text, found an integer"},
      {[&] { wear.at("Huge").asIntChecked(); },
       "Data_V2.plist: WEAR_2_4/Huge: integer 4294967296 does not fit a 32-bit int"},
      {[&] { root.at(size_t{0}); }, "Data_V2.plist: expected an array, found a dictionary"},
  };
  for (const Case& c : cases) EXPECT_EQ(messageOf(c.access), c.message);
}

TEST(ValueChecked, GoodValuesPass) {
  const Value root = levelData();
  const Value& wear = root.at("WEAR_2_4");
  EXPECT_EQ(wear.at("CutDotV2").at(1).at(0).asStringChecked(), "1,2");
  EXPECT_EQ(wear.at("Count_Cut").asIntChecked(), 3);
  EXPECT_FLOAT_EQ(wear.at("Scale").asFloatChecked(), 1.5f);
  // The fraction is cut off, so 1.5 reads as 1 without an error.
  EXPECT_EQ(wear.at("Scale").asIntChecked(), 1);  // a number element may be a real
  EXPECT_FLOAT_EQ(wear.at("Count_Cut").asFloatChecked(), 3.f);
  EXPECT_EQ(Value(" 34").asIntChecked(), 34);  // a text passing the rule
  // The count includes the empty list and the stray text: asArrayChecked looks at the kind of the
  // value itself, not at its entries.
  EXPECT_EQ(wear.at("CutDotV2").asArrayChecked().size(), 4u);
}

TEST(ValueChecked, ValuesMadeInCodeStillNameTheKey) {
  // No file was parsed here, so the message has no file prefix and starts at the key. A lone Value
  // has neither file nor key, which leaves the bare fault.
  Value v{cb::ValueMap{}};
  EXPECT_EQ(messageOf([&] { v.at("SavingDot"); }), "SavingDot: missing key");
  EXPECT_EQ(messageOf([&] { Value().asMapChecked(); }), "expected a dictionary, found nothing");
}

TEST(ValueChecked, OriginsFollowTheNesting) {
  const Value root = levelData();
  const Value& dot = root.at("WEAR_2_4").at("CutDotV2").at(1).at(0);
  EXPECT_EQ(dot.source(), "Data_V2.plist");
  EXPECT_EQ(dot.path(), "WEAR_2_4/CutDotV2[1][0]");
  // A copy keeps where it came from, so an error found later still points into the file.
  const Value copy = root.at("WEAR_2_4");
  // The path still starts at the top of the file, although the access starts from the copied
  // dictionary.
  EXPECT_EQ(messageOf([&] { copy.at("CutDotV2").at(3).asArrayChecked(); }),
            "Data_V2.plist: WEAR_2_4/CutDotV2[3]: expected an array, found a text");
}

}  // namespace
