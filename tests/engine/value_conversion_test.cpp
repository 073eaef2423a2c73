// Plist values: the leading-number rules the level data relies on, the lenient conversions and
// value semantics (a copy never shares containers with its original).

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

#include "engine/core/value.h"

using cb::Value;
using cb::ValueMap;
using cb::ValueVector;

namespace {

// An expected nullopt means that the text holds no usable number, which differs from a number that
// is 0.
struct IntCase {
  const char* text;
  std::optional<int> expected;
};

class LeadingInt : public ::testing::TestWithParam<IntCase> {};

TEST_P(LeadingInt, ReadsTheNumberAtTheStart) {
  const IntCase& c = GetParam();
  // Compares two optionals, so a row expecting nullopt passes when the parser finds no number.
  EXPECT_EQ(cb::parseLeadingInt(c.text), c.expected) << "text: \"" << c.text << "\"";
}

// Leading white space is skipped, then one sign may come, and the digits must follow it at once,
// so "- 3" gives nothing. Reading stops at the first other character: "0x1F" is the digit 0
// followed by text. A number outside the int range gives no result instead of being clamped.
INSTANTIATE_TEST_SUITE_P(
    Table, LeadingInt,
    ::testing::Values(IntCase{" 34", 34}, IntCase{"34px", 34}, IntCase{"-7", -7}, IntCase{"+3", 3},
                      IntCase{"abc", std::nullopt}, IntCase{"", std::nullopt},
                      IntCase{"\t\n 12", 12}, IntCase{"12.9", 12}, IntCase{"0x1F", 0},
                      IntCase{"007", 7}, IntCase{"+", std::nullopt}, IntCase{"-", std::nullopt},
                      IntCase{"- 3", std::nullopt}, IntCase{"+-3", std::nullopt},
                      IntCase{"px34", std::nullopt}, IntCase{"2147483647", INT_MAX},
                      IntCase{"-2147483648", INT_MIN}, IntCase{"2147483648", std::nullopt},
                      IntCase{"-2147483649", std::nullopt},
                      IntCase{"99999999999999999999999", std::nullopt}));

struct FloatCase {
  const char* text;
  std::optional<float> expected;
};

class LeadingFloat : public ::testing::TestWithParam<FloatCase> {};

TEST_P(LeadingFloat, ReadsTheDecimalAtTheStart) {
  const FloatCase& c = GetParam();
  const auto got = cb::parseLeadingFloat(c.text);
  // Must stop the test on a mismatch: the next line dereferences the expected value whenever the
  // parser returned one.
  ASSERT_EQ(got.has_value(), c.expected.has_value()) << "text: \"" << c.text << "\"";
  if (got) EXPECT_FLOAT_EQ(*got, *c.expected) << "text: \"" << c.text << "\"";
}

// Digits on one side of the point are enough, but a point alone is not. An exponent counts if it
// has digits: "1.5e2x" is 150, while "3e+" falls back to 3. The words inf and nan are refused, and
// so is 1e39, which lies beyond the largest float of about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Table, LeadingFloat,
    ::testing::Values(FloatCase{" 34", 34.f}, FloatCase{"34px", 34.f}, FloatCase{"-7", -7.f},
                      FloatCase{"+3", 3.f}, FloatCase{"abc", std::nullopt},
                      FloatCase{"", std::nullopt}, FloatCase{"0.5,0.25", 0.5f},
                      FloatCase{" -0.25", -0.25f}, FloatCase{".5", 0.5f}, FloatCase{"5.", 5.f},
                      FloatCase{"1.5e2x", 150.f}, FloatCase{"2E-1", 0.2f}, FloatCase{"3e", 3.f},
                      FloatCase{"3e+", 3.f}, FloatCase{".", std::nullopt},
                      FloatCase{"e5", std::nullopt}, FloatCase{"inf", std::nullopt},
                      FloatCase{"nan", std::nullopt}, FloatCase{"1e39", std::nullopt},
                      FloatCase{"-1e39", std::nullopt}));

TEST(ValueConversion, TextsConvertByTheLeadingNumberRule) {
  EXPECT_EQ(Value(" 34").asInt(), 34);
  EXPECT_EQ(Value("34px").asInt(), 34);
  // The lenient conversion turns "no number" into 0, so the caller cannot tell this text from "0".
  // parseLeadingInt keeps the two apart.
  EXPECT_EQ(Value("abc").asInt(), 0);
  EXPECT_EQ(Value("").asInt(), 0);
  EXPECT_EQ(Value("2147483648").asInt(), 0);  // does not fit: no number
  EXPECT_FLOAT_EQ(Value("0.75,1").asFloat(), 0.75f);
  EXPECT_FLOAT_EQ(Value("x1").asFloat(), 0.f);
}

TEST(ValueConversion, NumbersConvertToEachOtherAndToText) {
  EXPECT_EQ(Value(34).asString(), "34");
  EXPECT_EQ(Value(int64_t{-7}).asString(), "-7");
  EXPECT_EQ(Value(1.5).asString(), "1.5");
  EXPECT_EQ(Value(2.0).asString(), "2");
  EXPECT_EQ(Value(true).asString(), "true");
  // Reals are cut towards zero, so 2.9 gives 2 and -2.9 gives -2, not -3.
  EXPECT_EQ(Value(2.9).asInt(), 2);
  EXPECT_EQ(Value(-2.9).asInt(), -2);
  // A stored integer that is too large is clamped to the int limit, unlike a text that is too
  // large, which converts to 0. asInt64 on the next line keeps the full value.
  EXPECT_EQ(Value(int64_t{1} << 40).asInt(), INT_MAX);
  EXPECT_EQ(Value(int64_t{1} << 40).asInt64(), int64_t{1} << 40);
  EXPECT_FLOAT_EQ(Value(3).asFloat(), 3.f);
  EXPECT_TRUE(Value(1).asBool());
  EXPECT_FALSE(Value(0.0).asBool());
  EXPECT_TRUE(Value("true").asBool());
  EXPECT_FALSE(Value("no").asBool());
}

// The lenient accessors answer a wrong kind with an empty container, 0 or an empty text. The
// checked ones, such as asIntChecked, throw DataError instead.
TEST(ValueConversion, AWrongKindGivesAnEmptyResult) {
  const Value text("hello");
  EXPECT_TRUE(text.asValueVector().empty());
  EXPECT_TRUE(text.asValueMap().empty());
  const Value list(ValueVector{Value(1)});
  EXPECT_EQ(list.asInt(), 0);
  EXPECT_EQ(list.asString(), "");
  EXPECT_TRUE(Value().isNull());
  EXPECT_EQ(Value().asString(), "");
}

TEST(ValueSemantics, ACopyIsDeep) {
  Value original(ValueMap{{"dots", Value(ValueVector{Value("1,2"), Value("3,4")})}});
  Value copy = original;
  // Changes a list two levels down, which would show in the original if the copy shared any
  // container on the way.
  copy.map()["dots"].vector().push_back(Value("5,6"));
  copy.map()["extra"] = Value(1);
  EXPECT_EQ(original.asValueMap().at("dots").asValueVector().size(), 2u);
  EXPECT_EQ(original.asValueMap().count("extra"), 0u);
  EXPECT_EQ(copy.asValueMap().at("dots").asValueVector().size(), 3u);

  // Repeats the check for copy assignment, which is a separate operation from the copy
  // construction above.
  Value assigned;
  assigned = original;
  assigned.map().clear();
  EXPECT_EQ(original.asValueMap().size(), 1u);
}

TEST(ValueSemantics, AssigningAValueItsOwnChild) {
  Value v(ValueMap{{"inner", Value(ValueVector{Value(7)})}});
  // The source lives inside the map that this assignment replaces. The child has to be taken out
  // before the old map is destroyed, or the assignment would read freed memory.
  v = v.asValueMap().at("inner");  // copy from inside the value being replaced
  ASSERT_EQ(v.getType(), Value::Type::Array);
  EXPECT_EQ(v.at(size_t{0}).asInt(), 7);

  Value w(ValueMap{{"inner", Value(ValueVector{Value(8)})}});
  // The same hazard for move assignment: the moved-from child is destroyed along with the old map.
  w = std::move(w.map()["inner"]);
  ASSERT_EQ(w.getType(), Value::Type::Array);
  EXPECT_EQ(w.at(size_t{0}).asInt(), 8);
}

TEST(ValueSemantics, AMoveLeavesNull) {
  Value a(ValueVector{Value(1), Value(2)});
  Value b = std::move(a);
  // For a plain standard type the state after a move is mostly unspecified. Value promises null,
  // so reading it afterwards is allowed and gives empty results.
  EXPECT_TRUE(a.isNull());  // NOLINT(bugprone-use-after-move): the documented moved-from state
  EXPECT_TRUE(a.asValueVector().empty());
  EXPECT_EQ(b.asValueVector().size(), 2u);
}

TEST(ValueSemantics, EqualityComparesContentNotOrigin) {
  Value a(ValueVector{Value(1), Value("x")});
  Value b(ValueVector{Value(1), Value("x")});
  // Gives b alone a file and a path. The comparison that follows must still hold, as both lists
  // have the same content.
  b.setOrigin(std::make_shared<const std::string>("f.plist"), "somewhere");
  EXPECT_EQ(a, b);
  b.vector().push_back(Value(false));
  EXPECT_FALSE(a == b);
  EXPECT_FALSE(Value(1) == Value(1.0));  // an integer is not a real
}

}  // namespace
