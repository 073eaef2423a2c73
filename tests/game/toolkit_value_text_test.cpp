// Splitting the texts of the level data, and reading points and colours from them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/value.h"
#include "game/toolkit/value_text.h"

using cb::Vec2;
using Pieces = std::vector<std::string>;

TEST(ToolkitSplit, ReadsPiecesLikeLinesOfAStream) {
  struct Case {
    std::string text;
    Pieces pieces;
  };
  const std::vector<Case> cases = {
      {"", {}},
      {"412", {"412"}},
      {"412,300", {"412", "300"}},
      {"a,,b", {"a", "", "b"}},
      {",a", {"", "a"}},
      {"a,b,", {"a", "b"}},  // no empty last piece
      {",", {""}},
      {",,", {"", ""}},
      {" 12 , 34 ", {" 12 ", " 34 "}},
      {"a,b,,", {"a", "b", ""}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(splitText(c.text, ','), c.pieces) << "\"" << c.text << "\"";
  }
  EXPECT_EQ(splitText("1;2,3", ';'), (Pieces{"1", "2,3"}));
}

TEST(ToolkitPointText, ReadsTheLeadingWholeNumberOfTheFirstTwoPieces) {
  struct Case {
    std::string text;
    Vec2 point;
  };
  const std::vector<Case> cases = {
      {"412,300", {412, 300}}, {"12, 34", {12, 34}},
      {"1,2,3", {1, 2}},       {"34px,-7", {34, -7}},
      {"+5,0", {5, 0}},        {"12.9,3.2", {12, 3}},
      {"-0,  \t8", {0, 8}},    {"2147483647,-2147483648", {2147483647.f, -2147483648.f}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pointFromText(c.text), c.point) << "\"" << c.text << "\"";
  }
}

TEST(ToolkitPointText, RealPointsKeepTheirFractions) {
  EXPECT_EQ(realPointFromText("0.5,0.25"), Vec2(0.5f, 0.25f));
  EXPECT_EQ(realPointFromText(" 1e-1, 0.75x"), Vec2(0.1f, 0.75f));
  EXPECT_EQ(realPointFromText("3,4,5"), Vec2(3, 4));
}

TEST(ToolkitPointText, TextsWithoutTwoNumbersAreDataErrorsNamingTheValue) {
  const std::vector<std::string> bad = {"", "412", "412,", "a12,3", "12,px", ",5", "99999999999,1"};
  for (const std::string& text : bad) {
    try {
      pointFromText(text, "WEAR_2_4/SavingDot[3]");
      ADD_FAILURE() << "\"" << text << "\" was accepted";
    } catch (const cb::DataError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find("WEAR_2_4/SavingDot[3]"), std::string::npos) << what;
      EXPECT_NE(what.find("\"" + text + "\""), std::string::npos) << what;
    }
  }
  EXPECT_THROW(realPointFromText("0.5"), cb::DataError);
  EXPECT_THROW(realPointFromText("x,0.5"), cb::DataError);
}

TEST(ToolkitColourText, ReadsThreeWholeNumbersKeepingTheirLowBits) {
  EXPECT_EQ(colourFromText("255,128,0"), (cb::Color3B{255, 128, 0}));
  EXPECT_EQ(colourFromText("60, 127 ,211,9"), (cb::Color3B{60, 127, 211}));
  EXPECT_EQ(colourFromText("256,-1,511"), (cb::Color3B{0, 255, 255}));
  EXPECT_THROW(colourFromText("255,128"), cb::DataError);
  EXPECT_THROW(colourFromText("255,,0"), cb::DataError);
  EXPECT_THROW(colourFromText("red,128,0"), cb::DataError);
}
