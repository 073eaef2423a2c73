// The plist reader: every kind of value and its nesting, and what happens with a missing or
// broken file (one clear line, an empty dictionary, and the game goes on).

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/assets/asset_store.h"
#include "engine/core/value.h"
#include "tests/engine/assets_test_support.h"

using assets_test::LogCapture;
using assets_test::TempDir;
using cb::AssetStore;
using cb::Value;

namespace {

// The arrays are opened and closed in equal number, so the text is well formed at any depth and
// can only be turned down for its nesting.
std::string deeplyNested(int levels) {
  std::string s = "<plist version=\"1.0\">";
  for (int i = 0; i < levels; ++i) s += "<array>";
  for (int i = 0; i < levels; ++i) s += "</array>";
  return s + "</plist>";
}

TEST(PlistReader, ReadsEveryKindAndItsNesting) {
  assets_test::FolderPack pack(assets_test::fixtures());
  cb::AssetStore& store = pack.store;
  const Value root = store.readPlist("kinds.plist");
  // ASSERT, since everything below reads the root as a dictionary.
  ASSERT_EQ(root.getType(), Value::Type::Map);
  const auto& m = root.asValueMap();

  EXPECT_EQ(m.at("flag_on").getType(), Value::Type::Bool);
  EXPECT_TRUE(m.at("flag_on").asBool());
  EXPECT_FALSE(m.at("flag_off").asBool());
  EXPECT_EQ(m.at("count").getType(), Value::Type::Int);
  EXPECT_EQ(m.at("count").asInt(), -7);
  EXPECT_EQ(m.at("scale").getType(), Value::Type::Real);
  EXPECT_DOUBLE_EQ(m.at("scale").asDouble(), 1.25);
  EXPECT_EQ(m.at("name").asString(), "Shirt & Tie");
  EXPECT_EQ(m.at("empty_text").getType(), Value::Type::String);
  EXPECT_EQ(m.at("empty_text").asString(), "");
  EXPECT_EQ(m.at("empty_list").getType(), Value::Type::Array);
  EXPECT_TRUE(m.at("empty_list").asValueVector().empty());
  EXPECT_EQ(m.at("empty_dict").getType(), Value::Type::Map);
  // Binary data is handed on as its base64 text, like a <string> holding base64.
  EXPECT_EQ(m.at("blob").asString(), "aGVsbG8=");
  EXPECT_EQ(m.at("when").asString(), "2020-01-02T03:04:05Z");

  const Value& wear = root.at("WEAR_2_4");
  EXPECT_EQ(wear.at("CutDotV2").at(0).at(1).asString(), "12, 34");
  // A value knows its way from the root: keys are joined with a slash and list positions stand in
  // brackets, so a complaint about it can name the exact spot.
  EXPECT_EQ(wear.at("CutDotV2").at(0).at(1).path(), "WEAR_2_4/CutDotV2[0][1]");
  EXPECT_EQ(wear.at("CutDotV2").at(0).at(1).source(), "kinds.plist");
  EXPECT_EQ(wear.at("CutMove").asArrayChecked().size(), 3u);
  EXPECT_EQ(wear.at("CutMove").at(2).asIntChecked(), 4);
  EXPECT_EQ(store.missingCount(), 0u);
}

TEST(PlistReader, AMissingFileIsAnEmptyDictionaryCountedOnce) {
  LogCapture log;
  assets_test::FolderPack pack(assets_test::fixtures());
  cb::AssetStore& store = pack.store;
  // Each read gets its own empty dictionary, but the count and the log line come only with the
  // first.
  for (int i = 0; i < 3; ++i) {
    const Value v = store.readPlist("DataMap1.plist");
    EXPECT_EQ(v.getType(), Value::Type::Map);
    EXPECT_TRUE(v.asValueMap().empty());
    // The empty dictionary still says which file it stands for.
    EXPECT_EQ(v.source(), "DataMap1.plist");
  }
  EXPECT_EQ(store.missingCount(), 1u);
  ASSERT_EQ(store.missingNames().size(), 1u);
  EXPECT_EQ(store.missingNames()[0], "DataMap1.plist");
  EXPECT_EQ(log.countContaining("DataMap1.plist"), 1u);
}

TEST(PlistReader, ABrokenFileLogsOneLineAndReadsEmpty) {
  const std::string good = assets_test::readFile(assets_test::fixtures() + "/kinds.plist");
  struct Case {
    const char* name;
    std::string bytes;
    const char* says;
    size_t maxBytes = SIZE_MAX;  // what its kind allows
  };
  const Case cases[] = {
      {"binary.plist", std::string("bplist00\xd1\x01\x02Q", 12), "binary plist"},
      {"garbage.plist", "this is not a plist at all", "not an XML plist"},
      {"empty.plist", "", "empty"},
      {"truncated.plist", good.substr(0, good.size() / 2), "malformed"},
      {"html.plist", "<html><body>404</body></html>", "no <plist> element"},
      {"deep.plist", deeplyNested(1000), "nested deeper"},
      {"deeper.plist", deeplyNested(200000), "nested deeper than 200 levels"},
      {"level.plist", good + std::string(2000, ' '), "too large for its kind", good.size() + 1999},
  };
  TempDir dir;
  for (const Case& c : cases) {
    assets_test::writeFile(dir.file(c.name), c.bytes);
    LogCapture log;
    assets_test::FolderPack pack(dir.path());
    cb::AssetStore& store = pack.store;
    const Value v = store.readPlist(c.name, c.maxBytes);
    EXPECT_EQ(v.getType(), Value::Type::Map) << c.name;
    EXPECT_TRUE(v.asValueMap().empty()) << c.name;
    ASSERT_EQ(log.lines().size(), 1u) << c.name;
    const std::string& line = log.lines()[0];
    EXPECT_EQ(line.rfind(std::string(c.name) + ": ", 0), 0u) << line;
    EXPECT_NE(line.find(c.says), std::string::npos) << line;
    EXPECT_EQ(store.missingCount(), 0u) << c.name;   // it is there, only broken
    EXPECT_EQ(store.unusableCount(), 1u) << c.name;  // and the game goes without it
  }
}

TEST(PlistReader, ReadsTheSameBytesWithoutTheDisk) {
  const std::string xml =
      "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><integer>1</integer>"
      "<real>2.5</real><string>three</string></array></plist>";
  // The length is passed along and the last argument only names the source; no file of that name
  // is opened. The root may be a list and is returned as one.
  const Value v = cb::parsePlistBytes(xml.data(), xml.size(), "inline.plist");
  ASSERT_EQ(v.getType(), Value::Type::Array);
  EXPECT_EQ(v.at(0).asInt(), 1);
  EXPECT_FLOAT_EQ(v.at(1).asFloat(), 2.5f);
  EXPECT_EQ(v.at(2).asString(), "three");
  // An element of a root list has no key before it, so its path is just the bracket.
  EXPECT_EQ(v.at(2).path(), "[2]");

  // Junk gives an empty dictionary here too, the same answer the store gives for a broken file.
  const Value broken = cb::parsePlistBytes("junk", 4, "junk.plist");
  EXPECT_EQ(broken.getType(), Value::Type::Map);
  EXPECT_TRUE(broken.asValueMap().empty());
}

TEST(PlistReader, UnsafeNamesAreRefused) {
  TempDir dir;
  assets_test::writeFile(dir.file("secret.plist"), "<plist><true/></plist>");
  LogCapture log;
  // The pack's folder lies below the file just written, so secret.plist is outside what the pack
  // covers.
  assets_test::FolderPack pack(dir.path() + "/sub");
  cb::AssetStore& store = pack.store;
  // The names go up a level, start at the disk's root, enter a subfolder or are just the parent
  // folder. "a/b.plist" climbs nowhere and is still refused.
  for (const char* name : {"../secret.plist", "/etc/passwd", "a/b.plist", ".."}) {
    const Value v = store.readPlist(name);
    EXPECT_TRUE(v.asValueMap().empty()) << name;
  }
  // A refused name is counted twice over, as refused and as missing, and each of the four gets its
  // own log line.
  EXPECT_EQ(store.refusedCount(), 4u);
  EXPECT_EQ(store.missingCount(), 4u);
  EXPECT_EQ(log.countContaining("refused"), 4u);
}

}  // namespace
