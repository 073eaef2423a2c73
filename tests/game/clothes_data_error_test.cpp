// Level data that is missing or breaks what a clothes scene needs: one data error line naming
// the file, the key and what is wrong, the room with its back button, and the shop through the
// usual fade (the customer leaves sad). Never a crash, never a stuck scene.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "clothes_test_support.h"
#include "engine/ui/button.h"
#include "game/workshop_clothes/cloth_cutting.h"
#include "game/workshop_clothes/sewing.h"
#include "game/workshop_clothes/clothes_decorating.h"
#include "game/app/launch.h"
#include "game/shop/shop_scene.h"

namespace {

using clothes_test::ClothesTest;
using clothes_test::ints;
using clothes_test::list;
using clothes_test::texts;

// Hands out a reference into the tree, so an assignment or erase through it changes the root that
// is later written to the pack. The root must still hold a dictionary at this point, so a case
// that replaces the whole root does not go through here.
cb::Value& wear(cb::Value& root) {
  return root.map()["WEAR_1_1"];
}
// The decorating scene reads its own entry, which is why the G1_LVL4 rows break this one and leave
// WEAR_1_1 intact.
cb::Value& deco(cb::Value& root) {
  return root.map()["DECO_WEAR_1_1"];
}
// Assigning through the result replaces the whole value under k, while going on into its vector
// changes one element and leaves its neighbours valid.
cb::Value& key(cb::Value& root, const char* k) {
  return wear(root).map()[k];
}

// One row of the table: the scene to open, the damage done to otherwise valid data, and the single
// line expected for it.
struct BrokenCase {
  const char* name;
  const char* scene;
  // Takes the root and not the item, so that a row can also erase the item or replace the whole
  // file.
  std::function<void(cb::Value& root)> breakIt;  // on the valid data of item 1 of line 1
  // Compared as a whole, so wording and key path both count. Indexes in the path start at 0:
  // CutDotV2[1][2] is the third dot of the second line.
  const char* message;                           // after "data error: "
};

const BrokenCase kBroken[] = {
    {"no_item", "G1_LVL1", [](cb::Value& r) { r.map().erase("WEAR_1_1"); },
     "Data_V2.plist: WEAR_1_1: missing key"},
    {"no_file", "G1_LVL1", [](cb::Value& r) { r = cb::Value(); },
     "Data_V2.plist: WEAR_1_1: missing key"},
    {"item_not_a_dictionary", "G1_LVL1", [](cb::Value& r) { wear(r) = "WEAR"; },
     "Data_V2.plist: WEAR_1_1: expected a dictionary, found a text"},
    {"no_cut_angles", "G1_LVL1", [](cb::Value& r) { wear(r).map().erase("CutRot"); },
     "Data_V2.plist: WEAR_1_1/CutRot: missing key"},
    {"cut_move_too_big", "G1_LVL1",
     [](cb::Value& r) {
       key(r, "CutMove") = ints({1, 7});
     },
     "Data_V2.plist: WEAR_1_1/CutMove[1]: 7 is not a cut move (0 to 4)"},
    {"cut_move_negative", "G1_LVL1",
     [](cb::Value& r) {
       key(r, "CutMove") = ints({-1, 0});
     },
     "Data_V2.plist: WEAR_1_1/CutMove[0]: -1 is not a cut move (0 to 4)"},
    {"cut_move_a_word", "G1_LVL1",
     [](cb::Value& r) {
       key(r, "CutMove") = texts({"up", "0"});
     },
     "Data_V2.plist: WEAR_1_1/CutMove[0]: expected an integer, found the text \"up\""},
    {"sixteen_cuts", "G1_LVL1",
     [](cb::Value& r) { key(r, "CutMove") = ints(std::vector<int>(16, 0)); },
     "Data_V2.plist: WEAR_1_1/CutMove: 16 cuts, at most 15"},
    {"no_cut", "G1_LVL1", [](cb::Value& r) { key(r, "CutMove") = ints({}); },
     "Data_V2.plist: WEAR_1_1/CutMove: needs at least 1 cut, has 0"},
    {"too_few_pieces", "G1_LVL1", [](cb::Value& r) { key(r, "Count_Cut") = 2; },
     "Data_V2.plist: WEAR_1_1/Count_Cut: 2, the 2 cuts need at least 3 cloth pieces"},
    {"too_many_pieces", "G1_LVL1", [](cb::Value& r) { key(r, "Count_Cut") = 100000; },
     "Data_V2.plist: WEAR_1_1/Count_Cut: 100000, at most 64 cloth pieces"},
    {"too_few_line_pictures", "G1_LVL1", [](cb::Value& r) { key(r, "Count_Line") = 1; },
     "Data_V2.plist: WEAR_1_1/Count_Line: 1, the 2 cuts need at least 2 line pictures"},
    {"fewer_lines_than_cuts", "G1_LVL1",
     [](cb::Value& r) { key(r, "CutDotV2").vector().pop_back(); },
     "Data_V2.plist: WEAR_1_1/CutDotV2: needs at least 2 cut lines, has 1"},
    {"a_line_of_one_dot", "G1_LVL1",
     [](cb::Value& r) { key(r, "CutDotV2").vector()[1] = texts({"10,10"}); },
     "Data_V2.plist: WEAR_1_1/CutDotV2[1]: needs at least 2 dots, has 1"},
    {"an_angle_short", "G1_LVL1",
     [](cb::Value& r) {
       key(r, "CutRot").vector()[0] = ints({0, 10});
     },
     "Data_V2.plist: WEAR_1_1/CutRot[0]: needs at least 3 angles, has 2"},
    {"a_dot_of_one_number", "G1_LVL1",
     [](cb::Value& r) { key(r, "CutDotV2").vector()[0].vector()[1] = "12"; },
     "Data_V2.plist: WEAR_1_1/CutDotV2[0][1]: point text \"12\" needs 2 numbers separated by "
     "\",\""},
    {"a_dot_of_letters", "G1_LVL1",
     [](cb::Value& r) { key(r, "CutDotV2").vector()[1].vector()[2] = "a,3"; },
     "Data_V2.plist: WEAR_1_1/CutDotV2[1][2]: point text \"a,3\": \"a\" does not start with a "
     "whole "
     "number"},
    {"two_wooden_lists", "G1_LVL1", [](cb::Value& r) { key(r, "WoodenPart").vector().pop_back(); },
     "Data_V2.plist: WEAR_1_1/WoodenPart: needs at least 3 lists, has 2"},
    {"wooden_lists_differ", "G1_LVL1",
     [](cb::Value& r) { key(r, "WoodenPart").vector()[2].vector().pop_back(); },
     "Data_V2.plist: WEAR_1_1/WoodenPart: the scales, waiting places and drop places differ in "
     "length (2, 2, 1)"},
    {"no_wooden_part", "G1_LVL1",
     [](cb::Value& r) {
       key(r, "WoodenPart") = list({ints({}), ints({}), ints({})});
     },
     "Data_V2.plist: WEAR_1_1/WoodenPart[1]: needs at least 1 wooden part, has 0"},
    // Each value of its own kind: a number written as a text, a whole number as a real.
    {"line_count_a_text", "G1_LVL1", [](cb::Value& r) { key(r, "Count_Line") = "2"; },
     "Data_V2.plist: WEAR_1_1/Count_Line: expected an integer, found the text \"2\""},
    {"cut_move_a_real", "G1_LVL1", [](cb::Value& r) { key(r, "CutMove").vector()[0] = 2.7; },
     "Data_V2.plist: WEAR_1_1/CutMove[0]: expected an integer, found the real 2.7"},
    {"cut_angle_a_text", "G1_LVL1",
     [](cb::Value& r) { key(r, "CutRot").vector()[0].vector()[1] = "90"; },
     "Data_V2.plist: WEAR_1_1/CutRot[0][1]: expected an integer, found the text \"90\""},
    {"part_scale_a_text", "G1_LVL1",
     [](cb::Value& r) { key(r, "WoodenPart").vector()[0].vector()[0] = "0.5"; },
     "Data_V2.plist: WEAR_1_1/WoodenPart[0][0]: expected a number, found the text \"0.5\""},
    // Every point near the cloth: a far one would make every loop over a distance long.
    {"a_dot_far_away", "G1_LVL1",
     [](cb::Value& r) { key(r, "CutDotV2").vector()[0].vector()[1] = "99999999,91"; },
     "Data_V2.plist: WEAR_1_1/CutDotV2[0][1]: point text \"99999999,91\" lies outside -2048 to "
     "2048"},
    {"a_stitch_angle_a_text", "G1_LVL2",
     [](cb::Value& r) { key(r, "SavingRot").vector()[0] = "15"; },
     "Data_V2.plist: WEAR_1_1/SavingRot[0]: expected a number, found the text \"15\""},
    {"one_stitch_point", "G1_LVL2", [](cb::Value& r) { key(r, "SavingDot") = texts({"10,10"}); },
     "Data_V2.plist: WEAR_1_1/SavingDot: needs at least 2 stitch points, has 1"},
    {"an_angle_missing", "G1_LVL2", [](cb::Value& r) { key(r, "SavingRot").vector().pop_back(); },
     "Data_V2.plist: WEAR_1_1/SavingRot: needs at least 4 angles, has 3"},
    {"thread_of_two_numbers", "G1_LVL2", [](cb::Value& r) { key(r, "DorCLR") = "255,0"; },
     "Data_V2.plist: WEAR_1_1/DorCLR: colour text \"255,0\" needs 3 numbers separated by \",\""},
    {"thread_a_number", "G1_LVL2", [](cb::Value& r) { key(r, "DorCLR") = 255; },
     "Data_V2.plist: WEAR_1_1/DorCLR: expected a text, found an integer"},
    {"no_stitch_item", "G1_LVL2", [](cb::Value& r) { r.map().erase("WEAR_1_1"); },
     "Data_V2.plist: WEAR_1_1: missing key"},
    {"no_decorating_item", "G1_LVL4", [](cb::Value& r) { r.map().erase("DECO_WEAR_1_1"); },
     "Data_V2.plist: DECO_WEAR_1_1: missing key"},
    {"no_place", "G1_LVL4", [](cb::Value& r) { deco(r).map()["DecoV2"] = texts({}); },
     "Data_V2.plist: DECO_WEAR_1_1/DecoV2: needs at least 1 place, has 0"},
    {"no_choice", "G1_LVL4", [](cb::Value& r) { deco(r).map()["Deco_1"] = list({}); },
     "Data_V2.plist: DECO_WEAR_1_1/Deco_1: needs at least 1 choice, has 0"},
    {"a_choice_without_its_picture", "G1_LVL4",
     [](cb::Value& r) { deco(r).map()["Deco_1"].vector()[1].map().erase("Deco_Img"); },
     "Data_V2.plist: DECO_WEAR_1_1/Deco_1[1]/Deco_Img: missing key"},
    {"a_choice_not_a_dictionary", "G1_LVL4",
     [](cb::Value& r) { deco(r).map()["Deco_1"].vector()[0] = "Deco_0"; },
     "Data_V2.plist: DECO_WEAR_1_1/Deco_1[0]: expected a dictionary, found a text"},
};

class ClothesBrokenData : public ClothesTest {};

TEST_F(ClothesBrokenData, EachEntryGivesOneDataErrorLineAndLeadsBackToTheShop) {
  // One harness for the whole table: the scenes read the data file afresh each time.
  pack_ = std::make_unique<clothes_test::PackWithData>(cb::Value());
  open<ShopScene>(1, 1, {1024, 768}, pack_->path());
  finishFade();
  for (const BrokenCase& c : kBroken) {
    SCOPED_TRACE(c.name);
    cb::Value root = clothes_test::itemData({});
    if (c.breakIt) c.breakIt(root);
    pack_->write(root);
    const size_t errors = linesStarting("data error: ").size();
    const size_t sadCustomers = h().playCount("Voice_G3.mp3");
    LaunchValues item;
    item.line = 1;
    item.item = 1;
    item.mode = "FAIL";
    ASSERT_TRUE(openScene(c.scene, item));
    const auto lines = linesStarting("data error: ");
    ASSERT_EQ(lines.size(), errors + 1);
    EXPECT_EQ(lines.back(), std::string("data error: ") + c.message);
    // The room comes in, and the shop follows through the fade.
    EXPECT_EQ(h().runningSceneName(), c.scene);
    h().advance(0.8f);
    EXPECT_TRUE(seen(std::string(c.scene) == "G1_LVL1" ? "BG_A1.png" : "BG_A2.png"));
    finishFade();
    const auto shown = h().scenesShown();
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[shown.size() - 2], c.scene);
    EXPECT_EQ(shown.back(), "Main_Level");
    EXPECT_EQ(h().runningSceneName(), "Main_Level");
    EXPECT_EQ(gameState().shopEntry, ShopEntry::Failed);
    EXPECT_EQ(h().playCount("Voice_G3.mp3"), sadCustomers + 1);  // the customer leaves sad
    EXPECT_TRUE(h().hostCalls().empty());
    // Touches afterwards break nothing.
    h().tap({512, 384});
    EXPECT_EQ(linesStarting("data error: ").size(), errors + 1);
  }
}

}  // namespace
