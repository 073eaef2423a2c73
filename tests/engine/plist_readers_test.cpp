// The two plist readers (libplist on the desktop, rapidxml in the browser) give the same values:
// over every plist of the content pack, the test fixtures and the fuzz corpus, and over a table
// of the odd corners where libplist has its own way. The records each build writes (the
// settings, any value: the album) read the same with both.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/assets/plist_reader.h"
#include "engine/core/value.h"
#include "tests/engine/assets_test_support.h"

using cb::PlistReader;
using cb::Value;
namespace fs = std::filesystem;

namespace {

// A value with its kinds and key paths spelled out, so two readings compare whole.
std::string spelled(const Value& v) {
  // Both readings run through this same recursion, so equal strings mean equal kind, path and
  // content at every level. A scalar of another kind differs even when its text is the same.
  std::string out = std::string(Value::kindName(v.getType())) + "@" + v.path() + ":";
  switch (v.getType()) {
    case Value::Type::Map:
      out += "{";
      // Entries come in the map's own iteration order, with no sorting here, so two readings match
      // only when both maps iterate alike.
      for (const auto& [key, child] : v.asValueMap()) out += key + "=" + spelled(child) + ",";
      return out + "}";
    case Value::Type::Array:
      out += "[";
      for (const Value& child : v.asValueVector()) out += spelled(child) + ",";
      return out + "]";
    default:
      // Scalars compare by their asString text, so a difference which that text does not show goes
      // unnoticed.
      return out + v.asString();
  }
}

// One parse by one reader. A failed parse leaves value empty, and sameReading relies on that.
struct Reading {
  bool ok = false;
  std::string value;  // spelled, when ok
  std::string error;
};

Reading read(PlistReader reader, const std::string& bytes) {
  Reading r;
  Value v;
  // Both readers get the same made-up name, so nothing that depends on it can tell their results
  // apart.
  r.ok = cb::parsePlistBytesWith(reader, bytes.data(), bytes.size(), "x.plist", v, r.error);
  if (r.ok) r.value = spelled(v);
  return r;
}

::testing::AssertionResult sameReading(const std::string& what, const std::string& bytes) {
  const Reading a = read(PlistReader::Libplist, bytes), b = read(PlistReader::Rapidxml, bytes);
  // Messages are left out of the comparison: two failures count as the same reading however each
  // is worded, since value is empty in both. The messages only appear in the report when one
  // reader succeeds and the other does not.
  if (a.ok == b.ok && a.value == b.value) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << what << ":\n  libplist " << (a.ok ? a.value : "fails: " + a.error) << "\n  rapidxml "
         << (b.ok ? b.value : "fails: " + b.error);
}

// Lists every regular file, not just those ending in .plist; callers filter by extension where
// they want to. The order is whatever the file system iterator gives.
std::vector<fs::path> plistFiles(const fs::path& folder, bool recursive) {
  std::vector<fs::path> files;
  std::error_code ec;
  // A folder that does not exist gives an empty list instead of an exception, so callers that need
  // files have to check the count themselves.
  if (!fs::is_directory(folder, ec)) return files;
  auto take = [&](const fs::directory_entry& e) {
    if (e.is_regular_file()) files.push_back(e.path());
  };
  if (recursive) {
    for (const auto& e : fs::recursive_directory_iterator(folder)) take(e);
  } else {
    for (const auto& e : fs::directory_iterator(folder)) take(e);
  }
  return files;
}

TEST(PlistReaders, EveryPlistOfThePackTheFixturesAndTheFuzzCorpusReadsTheSame) {
  // Stops here when libplist is not built in, because the rest needs both readers to compare.
  ASSERT_TRUE(cb::hasPlistReader(PlistReader::Libplist));
  const char* pack = std::getenv("CB_ASSETS");
  // Unset and empty are both refused; otherwise the test could go on without a pack to read.
  ASSERT_TRUE(pack && *pack) << "CB_ASSETS names no content pack";
  std::vector<fs::path> files;
  // Only the top level of the pack is listed, while the fixtures and the corpus below are walked
  // with their subfolders.
  for (const fs::path& f : plistFiles(pack, false))
    if (f.extension() == ".plist") files.push_back(f);
  // Taken before the fixtures and the corpus join the list, so it counts the pack alone.
  const size_t packPlists = files.size();
  // Guards against CB_ASSETS pointing at a wrong or nearly empty folder, where the loop below
  // would pass with little compared: 50 plists are the least accepted.
  EXPECT_GT(packPlists, 49u);  // the atlases, the level data and the particle files at least
  for (const fs::path& f : plistFiles(assets_test::fixtures(), true))
    if (f.extension() == ".plist") files.push_back(f);
  // The corpus holds whatever the fuzzer found worth keeping: every file of it counts.
  for (const fs::path& f :
       plistFiles(fs::path(assets_test::fixtures()) / "../../fuzz/corpus", true))
    files.push_back(f);
  size_t readable = 0;
  for (const fs::path& f : files) {
    const std::string bytes = assets_test::readFile(f.string());
    // EXPECT rather than ASSERT, so one run reports every file that differs.
    EXPECT_TRUE(sameReading(f.string(), bytes));
    // Asking one reader is enough, as sameReading has already checked that both agree on success
    // or failure.
    if (read(PlistReader::Rapidxml, bytes).ok) ++readable;
  }
  // Agreement alone would also hold if both readers failed on every file; this lower bound rules
  // that out.
  EXPECT_GE(readable, packPlists);  // every plist of the pack reads at all
}

// The table has no column of expected values: whatever libplist makes of a text is the reference,
// and a case passes when rapidxml gives the same value or fails as well.
TEST(PlistReaders, LibplistsOddCornersReadTheSame) {
  // Opens the document only, so each case built on it closes the plist itself, except the unclosed
  // one, which is this prefix alone.
  const std::string p = "<plist version=\"1.0\">";
  // Some numbers sit right at a limit: 18446744073709551615 is 2^64 - 1, the largest unsigned
  // 64-bit integer, and character 1114112 is 0x110000, one past the last Unicode code point
  // 0x10FFFF. Entries are raw XML, so entities reach the readers undecoded.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"octal and hex integers",
       p + "<array><integer>010</integer><integer>0x10</integer></array></plist>"},
      {"signs, blanks, junk, nothing", p + "<array><integer>-5</integer><integer>+5</integer>"
                                           "<integer> 5 </integer><integer>5x</integer>"
                                           "<integer></integer></array></plist>"},
      {"integers past 64 bits", p + "<array><integer>18446744073709551615</integer>"
                                    "<integer>99999999999999999999</integer></array></plist>"},
      {"an entity in an integer", p + "<integer>&#49;2</integer></plist>"},
      {"reals by atof", p + "<array><real>1.5e3</real><real>abc</real><real> 2.5x</real>"
                            "<real>0x10</real><real>1e999</real><real></real></array></plist>"},
      {"entities and CDATA", p + "<array><string> a &amp; b &lt;&#65;&#x42;&quot;&apos; </string>"
                                 "<string>a<![CDATA[<x>]]>b</string><string>&#x1F600;</string>"
                                 "<string>a]]>b</string></array></plist>"},
      {"an unknown entity", p + "<string>&bogus;</string></plist>"},
      {"an unterminated entity", p + "<string>a &amp b</string></plist>"},
      {"character zero", p + "<string>&#0;x</string></plist>"},
      {"past the last character", p + "<string>&#1114112;</string></plist>"},
      {"an element in a string", p + "<string>a<b/>c</string></plist>"},
      {"empty strings", p + "<array><string></string><string/></array></plist>"},
      {"a dictionary without <plist>", "<dict><key>a</key><true/></dict>"},
      {"the last of two equal keys",
       p + "<dict><key>a</key><true/><key>a</key><false/></dict></plist>"},
      {"a key without a value", p + "<dict><key>a</key><true/><key>b</key></dict></plist>"},
      {"a value without a key", p + "<dict><true/></dict></plist>"},
      {"an empty key", p + "<dict><key/><true/></dict></plist>"},
      {"two keys in a row", p + "<dict><key>a</key><key>b</key><true/></dict></plist>"},
      {"text in a dictionary", p + "<dict>text<key>a</key><true/></dict></plist>"},
      {"text in an array", p + "<array>text<true/></array></plist>"},
      {"keys as strings", p + "<array><key>k</key></array></plist>"},
      {"base64 with blanks and strays",
       p + "<array><data> aGVs bG8= </data><data>aGVs!bG8=</data>"
           "<data>a!b</data><data>aGVsbG8</data><data>aG=VsbG8</data>"
           "<data>aGVsbG8==</data><data>====</data><data/></array></plist>"},
      {"dates as libplist reads them",
       p + "<array><date>2020-01-02T03:04:05Z</date><date>2020-01-02T03:04:05.5Z</date>"
           "<date>junk</date><date>2020-01-02</date><date>2020-01-02T03</date>"
           "<date>2020-1-2T3:4:5Z</date><date>2020-02-30T00:00:00Z</date>"
           "<date>2020-01-02X03:04:05Z</date><date>+2020-01-02T03:04:05Z</date>"
           "<date>2020-01-02T03:04:60Z</date><date>1901-12-13T20:45:52Z</date>"
           "<date>2069-01-19T03:14:07Z</date><date>2100-13-40T25:61:61Z</date>"
           "<date> 2020-01-02 T03:04:05Z</date></array></plist>"},
      {"true with content", p + "<true>x</true></plist>"},
      {"an unknown element", p + "<foo/></plist>"},
      {"upper case", p + "<TRUE/></plist>"},
      {"an empty plist", p + "</plist>"},
      {"an unclosed plist", p},
      {"only the first value of a plist", "<plist><array><true/></array><array/></plist>"},
      {"comments and a declaration",
       "<?xml version=\"1.0\"?><!DOCTYPE plist><!-- c --><plist><array><true/><!-- c -->"
       "<false/></array></plist>"},
      {"what follows the plist", p + "<true/></plist>trailing"},
      {"an element after the plist", p + "<array><integer>1</integer></array></plist><x>"},
      {"a closing tag of another case", "<plist><true/></PLIST>"},
      {"nested plists", "<plist><plist><true/></plist></plist>"},
      {"attributes", "<plist><string attr='x'>v</string></plist>"},
      {"a broken empty element", "<plist ><true/ ></plist>"},
      {"an unclosed array", p + "<array><true/></plist>"},
      {"not a plist at all", "<notplist><true/></notplist>"},
  };
  // The label leads the failure message, which then shows both readings or errors.
  for (const auto& [what, xml] : cases) EXPECT_TRUE(sameReading(what, xml));
}

// 200,000 levels, disguised where the two readers could be told apart: the guard counts every
// one of them for both readers (or refuses the disguise), before either builds a tree.
TEST(PlistReaders, DeepNestingIsRefusedBeforeEitherReaderBuildsATree) {
  auto repeat = [](const std::string& piece, int n) {
    std::string out;
    out.reserve(piece.size() * n);
    for (int i = 0; i < n; ++i) out += piece;
    return out;
  };
  constexpr int kLevels = 200000;
  const std::string p = "<plist version=\"1.0\">";
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"arrays", p + repeat("<array>", kLevels) + repeat("</array>", kLevels) + "</plist>"},
      {"dictionaries", p + repeat("<dict><key>a</key>", kLevels) + "<true/>" +
                           repeat("</dict>", kLevels) + "</plist>"},
      {"closing tags in comments", p + repeat("<array><array><!-- </array></array> -->", kLevels)},
      {"closing tags in CDATA", p + repeat("<array><array><![CDATA[</array></array>]]>", kLevels)},
      {"closing tags in a declaration",
       p + repeat("<array><array><!x </array></array> >", kLevels)},
      {"closing tags in quotes", p + repeat("<array a='</array></array>'><array>", kLevels)},
      {"opening tags in quotes", p + "<array a=\"" + repeat("<array>", kLevels) + "\">"},
      {"an internal subset", "<!DOCTYPE p [ <!-- ]> " + repeat("<array>", kLevels) + " --> ]>"},
      {"an empty instruction", p + "<?>" + repeat("<array>", kLevels) + "?>"},
      {"a blank before the slash", p + repeat("<array / >", kLevels)},
      {"a NUL inside",
       p + repeat("<array>", 150) + std::string(1, '\0') + repeat("<array>", kLevels)},
  };
  for (const auto& [what, xml] : cases) {
    for (PlistReader reader : {PlistReader::Libplist, PlistReader::Rapidxml}) {
      Value v;
      std::string error;
      EXPECT_FALSE(cb::parsePlistBytesWith(reader, xml.data(), xml.size(), "deep", v, error))
          << what << " with " << cb::plistReaderName(reader);
      EXPECT_FALSE(error.empty()) << what;
    }
  }
}

// Keys and values past their counts are refused by the guard; a dictionary larger than libplist
// fills in linear time is read all the same (by rapidxml), with the same values.
TEST(PlistReaders, KeysAndValuesAreCountedBeforeTheTreeIsBuilt) {
  auto dictionary = [](size_t keys) {
    std::string out = "<plist><dict>";
    for (size_t i = 0; i < keys; ++i) out += "<key>K" + std::to_string(i) + "</key><true/>";
    return out + "</dict></plist>";
  };
  auto array = [](size_t values) {
    std::string out = "<plist><array>";
    for (size_t i = 0; i < values; ++i) out += "<true/>";
    return out + "</array></plist>";
  };
  const size_t keys = cb::plist_detail::kMaxKeys, values = cb::plist_detail::kMaxValues;
  const std::vector<std::tuple<const char*, std::string, const char*>> cases = {
      {"too many keys", dictionary(keys + 1), "more than 50000 keys"},
      {"too many values", array(values + 1), "more than 200000 values"},
      {"keys in many dictionaries",
       "<plist><array>" +
           [&] {
             std::string out;
             for (size_t i = 0; i <= keys; ++i) out += "<dict><key>a</key><true/></dict>";
             return out;
           }() +
           "</array></plist>",
       "more than 50000 keys"},
  };
  for (const auto& [what, xml, says] : cases) {
    Value v;
    std::string error;
    EXPECT_FALSE(cb::parsePlistBytes(xml.data(), xml.size(), "many", v, error)) << what;
    EXPECT_EQ(error, says) << what;
  }
  const std::string large = dictionary(cb::plist_detail::kLibplistDictionaryTable + 1);
  Value v;
  std::string error;
  ASSERT_TRUE(cb::parsePlistBytes(large.data(), large.size(), "many", v, error)) << error;
  EXPECT_EQ(v.asValueMap().size(), cb::plist_detail::kLibplistDictionaryTable + 1);
  EXPECT_TRUE(sameReading("a large dictionary", large));
}

TEST(PlistReaders, TheSettingsEitherBuildWritesReadTheSameWithBoth) {
  const std::map<std::string, bool> settings = {
      {"MUSIC_IS", true}, {"ONE_TIME_LOAD", true}, {"SOUND_IS", false}, {"a <&> \"key\"", true}};
  for (PlistReader writer : {PlistReader::Libplist, PlistReader::Rapidxml}) {
    cb::ValueMap record;
    for (const auto& [key, on] : settings) record.emplace(key, Value(on));
    const std::string xml = cb::plistXml(writer, Value(record));
    ASSERT_FALSE(xml.empty()) << cb::plistReaderName(writer);
    EXPECT_TRUE(sameReading(cb::plistReaderName(writer), xml));
    Value v;
    std::string error;
    ASSERT_TRUE(
        cb::parsePlistBytesWith(PlistReader::Rapidxml, xml.data(), xml.size(), "s", v, error))
        << error;
    ASSERT_EQ(v.asValueMap().size(), settings.size());
    for (const auto& [key, on] : settings) EXPECT_EQ(v.at(key).asBool(), on) << key;
  }
}

TEST(PlistReaders, AnyValueEitherBuildWritesReadsBackTheSameWithBoth) {
  cb::ValueMap entry = {{"Line", Value(3)},
                        {"Name", Value("a <&> \"text\" \u00e9t\u00e9")},
                        {"Empty", Value("")},
                        {"Real", Value(0.1)},
                        {"Big", Value(int64_t{4000000000})},
                        {"On", Value(true)},
                        {"Left out", Value()},
                        {"Colour", Value(cb::ValueVector{Value(60), Value(127), Value(211)})},
                        {"Nothing", Value(cb::ValueVector{})},
                        {"No keys", Value(cb::ValueMap{})}};
  const Value root(cb::ValueMap{{"Items", Value(cb::ValueVector{Value(entry), Value(entry)})}});
  cb::ValueMap expectedEntry = entry;
  expectedEntry.erase("Left out");  // a null is not written
  const Value expected(
      cb::ValueMap{{"Items", Value(cb::ValueVector{Value(expectedEntry), Value(expectedEntry)})}});
  for (PlistReader writer : {PlistReader::Libplist, PlistReader::Rapidxml}) {
    const std::string xml = cb::plistXml(writer, root);
    ASSERT_FALSE(xml.empty()) << cb::plistReaderName(writer);
    EXPECT_TRUE(sameReading(cb::plistReaderName(writer), xml));
    for (PlistReader reader : {PlistReader::Libplist, PlistReader::Rapidxml}) {
      Value v;
      std::string error;
      ASSERT_TRUE(cb::parsePlistBytesWith(reader, xml.data(), xml.size(), "v", v, error))
          << error;
      EXPECT_EQ(v, expected) << cb::plistReaderName(writer) << " read by "
                             << cb::plistReaderName(reader) << ":\n"
                             << xml;
    }
  }
  EXPECT_EQ(cb::plistXml(PlistReader::Rapidxml, Value()), "");
}

}  // namespace
