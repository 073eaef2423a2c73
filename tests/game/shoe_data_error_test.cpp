// Faulty level data in the shoe workshop: one data error line naming the file, the key and what
// is wrong, and the way back to the shop, where the customer leaves sad. And every scene of the
// workshop opens for every item from the command line's values.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/ui/button.h"
#include "game/app/launch.h"
#include "game/workshop_shoes/sole_cutting.h"
#include "game/workshop_shoes/shoe_painting.h"
#include "game/workshop_shoes/nailing.h"
#include "game/workshop_shoes/shoe_decorating.h"
#include "shoe_test_support.h"

namespace {

using shoe_test::PackCopy;
using shoe_test::plist;
using shoe_test::ShoeTest;

// A good laser path of n points, then `last` as its final point text.
std::vector<std::string> path(size_t n) {
  std::vector<std::string> dots;
  // The points lie on a level line one unit apart: path(3) gives "200,150", "201,150" and
  // "202,150". Every point is well formed, so a test that uses the list unchanged can only fail on
  // its length.
  for (size_t i = 0; i < n; ++i) dots.push_back(std::to_string(200 + i) + ",150");
  return dots;
}

std::string dataMapWith(size_t n, size_t at, const std::string& text, int item = 1) {
  std::vector<std::string> dots = path(n);
  dots[at] = text;
  return shoe_test::dataMap1(dots, item);
}

// "Data_V2.plist" with DECO_WEAR_3_2 holding `places` (point texts) and the choice entries
// given as plist dictionary bodies.
std::string decoData(const std::vector<std::string>& places,
                     const std::vector<std::string>& choices,
                     const std::string& key = "DECO_WEAR_3_2") {
  // An empty list still writes its key with an empty array, so "nothing in it" can be tested apart
  // from "missing key". Passing another key gives a well-formed file that lacks the entry the
  // scene looks for.
  std::string body = "<dict><key>" + key + "</key><dict><key>DecoV2</key><array>";
  for (const std::string& p : places) body += "<string>" + p + "</string>";
  body += "</array><key>Deco_1</key><array>";
  for (const std::string& c : choices) body += "<dict>" + c + "</dict>";
  return plist(body + "</array></dict></dict>");
}

// One choice; any part may be replaced by a faulty one.
std::string choice(const std::string& parent = "<integer>0</integer>",
                   const std::string& scale = "<real>0.8</real>",
                   const std::string& anchor = "<string>0.5,0.5</string>",
                   const std::string& thumb = "<string>Deco_WingD1</string>") {
  // Each argument is a whole plist element with its tags, not a bare value, so a case can make the
  // type wrong as well as the content: "<string>0</string>" is a text where an integer belongs.
  // The defaults form a choice without a fault, so a case changes just the part it is about.
  return "<key>Thumb_Img</key>" + thumb + "<key>Deco_Img</key><string>Deco_WingD1</string>" +
         "<key>Parent_Deco</key>" + parent + "<key>Scale</key>" + scale + "<key>APoint</key>" +
         anchor;
}

// One fault and the report expected for it. `name` becomes part of the test's name, so it must be
// unique and hold only letters, digits or underscores.
struct BrokenCase {
  const char* name;
  const char* scene;
  int item;
  const char* file;  // replaced in the pack ("" = none)
  // Called only when `file` is not empty, which is why the cases that run on the pack's own data
  // can leave it null.
  std::function<std::string()> text;
  // Each part is searched for on its own in the single error line; their order and the words
  // between them are not checked.
  std::vector<std::string> message;  // what the data error line says, in parts
};
// GoogleTest finds this through the argument's type and prints the case by its name instead of
// dumping the bytes of the struct.
void PrintTo(const BrokenCase& c, std::ostream* os) {
  *os << c.name;
}

class ShoeBrokenData : public ShoeTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(ShoeBrokenData, SaysWhatIsWrongOnceAndLeadsBackToTheShop) {
  const BrokenCase& c = GetParam();
  std::unique_ptr<PackCopy> pack;
  if (*c.file)
    pack = std::make_unique<PackCopy>(std::map<std::string, std::string>{{c.file, c.text()}});
  const std::string assets = pack ? pack->path() : "";
  const std::string scene = c.scene;
  if (scene == "G2_LVL1") open<SoleCuttingScene>(c.item, {1024, 768}, assets);
  if (scene == "G2_LVL2") open<ShoePaintingScene>(c.item, {1024, 768}, assets);
  if (scene == "G2_LVL3") open<NailingScene>(c.item, {1024, 768}, assets);
  if (scene == "G2_LVL4") open<ShoeDecoratingScene>(c.item, {1024, 768}, assets);

  const auto lines = logLines("data error: ");
  ASSERT_EQ(lines.size(), 1u);
  for (const std::string& part : c.message)
    EXPECT_NE(lines[0].find(part), std::string::npos) << lines[0];
  ASSERT_EQ(dataErrors_.size(), 1u);
  EXPECT_TRUE(seen("BTN_Back.png"));
  // The touches of a child who does not wait change nothing.
  h().tap({512, 300});
  finishFade();
  EXPECT_EQ(h().runningSceneName(), "Main_Level");
  EXPECT_EQ(gameState().shopEntry, ShopEntry::Failed);
  h().advance(0.5f);
  EXPECT_TRUE(h().played("Voice_G3.mp3"));
  EXPECT_EQ(logLines("data error: ").size(), 1u);
}

const std::string kPlace = "<string>50,60</string>";

INSTANTIATE_TEST_SUITE_P(
    Cases, ShoeBrokenData,
    ::testing::Values(
        BrokenCase{"NoPathEntry",
                   "G2_LVL1",
                   2,
                   "DataMap1.plist",
                   [] { return plist("<dict/>"); },
                   {"DataMap1.plist", "G2L1_V2", "missing key"}},
        BrokenCase{"NoPathOfThisShoe",
                   "G2_LVL1",
                   2,
                   "DataMap1.plist",
                   [] { return shoe_test::dataMap1(path(120), 1); },
                   {"DataMap1.plist", "G2L1_V2/DOT_V2_2", "missing key"}},
        BrokenCase{"PathNotAnArray",
                   "G2_LVL1",
                   2,
                   "DataMap1.plist",
                   [] {
                     return plist(
                         "<dict><key>G2L1_V2</key><dict><key>DOT_V2_2</key><string>1,2</string>"
                         "</dict></dict>");
                   },
                   {"DataMap1.plist", "G2L1_V2/DOT_V2_2", "expected an array"}},
        BrokenCase{"PathTooShort",
                   "G2_LVL1",
                   3,
                   "DataMap1.plist",
                   [] { return shoe_test::dataMap1(path(106), 3); },
                   {"DataMap1.plist", "G2L1_V2/DOT_V2_3", "106 points", "at least 107"}},
        BrokenCase{"PointOfOnePart",
                   "G2_LVL1",
                   1,
                   "DataMap1.plist",
                   [] { return dataMapWith(120, 40, "12"); },
                   {"DataMap1.plist", "G2L1_V2/DOT_V2[40]", "\"12\""}},
        BrokenCase{"PointWithoutDigits",
                   "G2_LVL1",
                   4,
                   "DataMap1.plist",
                   [] { return dataMapWith(120, 0, "x,4", 4); },
                   {"DataMap1.plist", "G2L1_V2/DOT_V2_4[0]", "\"x\""}},
        BrokenCase{"PointNotAText",
                   "G2_LVL1",
                   4,
                   "DataMap1.plist",
                   [] {
                     return plist(
                         "<dict><key>G2L1_V2</key><dict><key>DOT_V2_4</key><array><integer>3"
                         "</integer></array></dict></dict>");
                   },
                   {"DataMap1.plist", "G2L1_V2/DOT_V2_4[0]", "expected a text"}},
        BrokenCase{"PointFarAway",
                   "G2_LVL1",
                   2,
                   "DataMap1.plist",
                   [] { return dataMapWith(120, 1, "99999999,91", 2); },
                   {"DataMap1.plist", "G2L1_V2/DOT_V2_2[1]", "lies outside -2048 to 2048"}},
        BrokenCase{"PathTooLong",
                   "G2_LVL1",
                   2,
                   "DataMap1.plist",
                   [] {
                     std::vector<std::string> dots;
                     for (int i = 0; i < 107; ++i) dots.push_back(i % 2 ? "2000,0" : "0,0");
                     return shoe_test::dataMap1(dots, 2);
                   },
                   {"DataMap1.plist", "G2L1_V2/DOT_V2_2", "pixels long, at most 8192"}},
        BrokenCase{
            "ParentAReal",
            "G2_LVL4",
            2,
            "Data_V2.plist",
            [] { return decoData({"50,60"}, {choice("<real>0</real>")}); },
            {"Data_V2.plist", "Deco_1[0]/Parent_Deco", "expected an integer, found the real"}},
        BrokenCase{"NoDecorationEntry",
                   "G2_LVL4",
                   2,
                   "Data_V2.plist",
                   [] { return decoData({"50,60"}, {choice()}, "DECO_WEAR_3_1"); },
                   {"Data_V2.plist", "DECO_WEAR_3_2", "missing key"}},
        BrokenCase{"NoChoice",
                   "G2_LVL4",
                   2,
                   "Data_V2.plist",
                   [] { return decoData({"50,60"}, {}); },
                   {"Data_V2.plist", "DECO_WEAR_3_2/Deco_1", "no decoration"}},
        BrokenCase{"NoPlace",
                   "G2_LVL4",
                   2,
                   "Data_V2.plist",
                   [] { return decoData({}, {choice()}); },
                   {"Data_V2.plist", "DECO_WEAR_3_2/DecoV2", "no decoration place"}},
        BrokenCase{
            "ParentNamingNoPlace",
            "G2_LVL4",
            2,
            "Data_V2.plist",
            [] {
              return decoData({"50,60", "70,80"}, {choice(), choice("<integer>2</integer>")});
            },
            {"Data_V2.plist", "DECO_WEAR_3_2/Deco_1[1]/Parent_Deco", "2 names no"}},
        BrokenCase{"ParentBelowZero",
                   "G2_LVL4",
                   2,
                   "Data_V2.plist",
                   [] { return decoData({"50,60"}, {choice("<integer>-1</integer>")}); },
                   {"Data_V2.plist", "Deco_1[0]/Parent_Deco", "-1 names no"}},
        BrokenCase{"ParentAText",
                   "G2_LVL4",
                   2,
                   "Data_V2.plist",
                   [] { return decoData({"50,60"}, {choice("<string>0</string>")}); },
                   {"Data_V2.plist", "Deco_1[0]/Parent_Deco", "expected an integer"}},
        BrokenCase{"ScaleAText",
                   "G2_LVL4",
                   2,
                   "Data_V2.plist",
                   [] {
                     return decoData({"50,60"},
                                     {choice("<integer>0</integer>", "<string>big</string>")});
                   },
                   {"Data_V2.plist", "Deco_1[0]/Scale", "expected a number"}},
        BrokenCase{"AnchorOfOnePart",
                   "G2_LVL4",
                   2,
                   "Data_V2.plist",
                   [] {
                     return decoData({"50,60"}, {choice("<integer>0</integer>", "<real>1</real>",
                                                        "<string>0.5</string>")});
                   },
                   {"Data_V2.plist", "Deco_1[0]/APoint", "\"0.5\""}},
        BrokenCase{"ThumbnailNotAText",
                   "G2_LVL4",
                   2,
                   "Data_V2.plist",
                   [] {
                     return decoData({"50,60"},
                                     {choice("<integer>0</integer>", "<real>1</real>",
                                             "<string>0,0</string>", "<integer>7</integer>")});
                   },
                   {"Data_V2.plist", "Deco_1[0]/Thumb_Img", "expected a text"}},
        BrokenCase{"PlaceOfOnePart",
                   "G2_LVL4",
                   2,
                   "Data_V2.plist",
                   [] { return decoData({"50"}, {choice()}); },
                   {"Data_V2.plist", "DECO_WEAR_3_2/DecoV2[0]", "\"50\""}},
        BrokenCase{"DecoratingItemFive",
                   "G2_LVL4",
                   5,
                   "",
                   nullptr,
                   {"Data_V2.plist", "DECO_WEAR_3_5", "item 5"}},
        BrokenCase{"PaintingItemSix", "G2_LVL2", 6, "", nullptr, {"SUB_LVL_STORE", "6"}},
        BrokenCase{"NailingItemZero", "G2_LVL3", 0, "", nullptr, {"SUB_LVL_STORE", "0"}}),
    [](const ::testing::TestParamInfo<BrokenCase>& i) { return std::string(i.param.name); });

// `--start G2_LVLn --line 3 --item K`: every scene opens for every item with all its pictures.
struct OpenCase {
  // Serves three times: as the name given to openScene(), as the name the running scene must then
  // report, and as the first part of the test's name.
  const char* scene;
  int item;
};
void PrintTo(const OpenCase& c, std::ostream* os) {
  *os << c.scene << " item " << c.item;
}

// Opens scenes by name through openScene() with launch values, not through the fixture's
// open<T>(), so the way from a scene's name to the scene is tested too.
class OpenEveryScene : public ShoeTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpenEveryScene, ShowsTheItemWithNothingMissing) {
  const OpenCase& c = GetParam();
  start({1920, 1080});
  // Set after start() and before the scene is opened, so that errors raised while the scene is
  // being built are collected as well.
  h().engine().assets().onDataError = [this](const std::string& m) { dataErrors_.push_back(m); };
  LaunchValues v;
  v.line = 3;
  v.item = c.item;
  v.mode = "FAIL";
  std::string error;
  // Stops the test here if the scene does not open, as the checks below would then say nothing
  // about it. The text filled in by openScene() becomes the failure message.
  ASSERT_TRUE(openScene(c.scene, v, &error)) << error;
  // Six seconds of running give pictures that appear after the opening time to be asked for, so
  // the count of missing ones covers them too.
  h().advance(6.0f);
  EXPECT_EQ(h().runningSceneName(), c.scene);
  EXPECT_TRUE(dataErrors_.empty());
  // On failure the first missing name is printed. The list is tested for being empty before its
  // first entry is read.
  EXPECT_EQ(h().engine().assets().missingCount(), 0u)
      << (h().engine().assets().missingNames().empty() ? ""
                                                       : h().engine().assets().missingNames()[0]);
  // The item's own sole (sole cutting shows it at its end only).
  if (std::string(c.scene) != "G2_LVL1")
    EXPECT_FALSE(onScreen(cb::format("G2L1_FooterB%d.png", c.item)).empty());
}

// The lambda is called on the spot and returns four scenes times items 1 to 4, 16 cases in all.
// Items outside that range appear among the broken cases above, where an error is expected.
INSTANTIATE_TEST_SUITE_P(ScenesAndItems, OpenEveryScene, ::testing::ValuesIn([] {
                           std::vector<OpenCase> cases;
                           for (const char* s : {"G2_LVL1", "G2_LVL2", "G2_LVL3", "G2_LVL4"})
                             for (int item = 1; item <= 4; ++item) cases.push_back({s, item});
                           return cases;
                         }()),
                         [](const ::testing::TestParamInfo<OpenCase>& i) {
                           // Scene and item together keep the names unique, for example
                           // "G2_LVL3_item2".
                           return std::string(i.param.scene) + "_item" +
                                  std::to_string(i.param.item);
                         });

}  // namespace
