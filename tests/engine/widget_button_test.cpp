// Buttons as a child meets them: taps, slides, switched-off buttons, pictures that change, and a
// transparent button used as a tap area.

#include <functional>

#include "engine/assets/asset_store.h"
#include "engine/assets/sprite_frame_cache.h"
#include "engine/assets/texture_cache.h"
#include "engine/scene/picture.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "tests/engine/widget_fixture.h"

namespace cb::widget_test {
namespace {

// GoogleTest builds a new fixture object for each test and each table row, so the click count and
// the last sender start fresh without a reset.
class ButtonTest : public WidgetTest {
 protected:
  // A 100 x 50 button centred at (300, 200): its box is (250..350, 175..225).
  Button* makeButton(Node* parent = nullptr) {
    // No size is passed: 100 x 50 comes from btn_up.png as the fixture writes it. Changing that
    // picture would invalidate the coordinates worked out from this box.
    Button* b = Button::create("btn_up.png", "btn_down.png");
    b->setPosition(300, 200);
    b->addClickEventListener([this](Node* n) {
      ++clicks_;
      clickedBy_ = n;
    });
    (parent ? parent : scene())->addChild(b);
    return b;
  }
  int clicks_ = 0;
  Node* clickedBy_ = nullptr;
};

// One step of a touch. The point goes to the harness unchanged, so it is a place on screen, not in
// the button's own space.
struct Gesture {
  enum Kind { Down, Move, Up } kind;
  Vec2 at;
};

struct ButtonCase {
  // Used as the suffix of the test name, so it must be unique in the table and hold only letters,
  // digits and underscores.
  const char* name;
  std::function<void(Button*, Node* holder)> setUp;  // before the gesture
  std::vector<Gesture> gesture;
  int clicks;
  std::function<void(Button*, Node* holder)> duringPress = nullptr;  // after the first step
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ButtonCase. Without it a failing row would print as raw bytes.
void PrintTo(const ButtonCase& c, std::ostream* os) {
  *os << c.name;
}

class ButtonCases : public ButtonTest, public ::testing::WithParamInterface<ButtonCase> {};

// Plays one table row. The button sits under a holder node so that a row can also hide or move its
// parent, and a frame runs after each step.
TEST_P(ButtonCases, ClicksOnlyForATouchThatBeginsAndEndsInside) {
  const ButtonCase& c = GetParam();
  Node* holder = Node::create();
  scene()->addChild(holder);
  Button* b = makeButton(holder);
  if (c.setUp) c.setUp(b, holder);
  h().step();
  bool first = true;
  for (const Gesture& g : c.gesture) {
    if (g.kind == Gesture::Down) h().touchDown(g.at);
    if (g.kind == Gesture::Move) h().touchMove(g.at);
    if (g.kind == Gesture::Up) h().touchUp(g.at);
    h().step();
    // Runs after the frame that followed the press and right before the next touch call. In
    // HiddenWhilePressed the release must therefore fail to click without another frame to carry
    // the change over.
    if (first && c.duringPress) c.duringPress(b, holder);
    first = false;
  }
  EXPECT_EQ(clicks_, c.clicks);
  if (c.clicks > 0) EXPECT_EQ(clickedBy_, b);
  // Checked for rows without a click too: sliding out or switching the button off in mid-press
  // must not leave it lit.
  EXPECT_FALSE(b->isHighlighted());
}

// These follow from makeButton: kEdge is the top right corner, 300 + 50 and 200 + 25, and counts
// as inside; kOutside lies 10 pixels past the right edge.
const Vec2 kInside{300, 200}, kEdge{350, 225}, kOutside{360, 200}, kFarOut{600, 600};

// Both ends of the touch decide. SlideOutAndBack passes through (600, 600) and still clicks
// because it is released at (310, 210); SlideIn is released at the centre but began at (360, 200),
// so it does not. ScaledUp taps (395, 245), which lies only in the doubled box, 200..400 by
// 150..250. MovedByItsParent finds the button at 300 + 500 = 800.
INSTANTIATE_TEST_SUITE_P(
    Table, ButtonCases,
    ::testing::Values(
        ButtonCase{"TapInside", nullptr, {{Gesture::Down, kInside}, {Gesture::Up, kInside}}, 1},
        ButtonCase{"TapOnTheEdge", nullptr, {{Gesture::Down, kEdge}, {Gesture::Up, kEdge}}, 1},
        ButtonCase{"TapOutside", nullptr, {{Gesture::Down, kOutside}, {Gesture::Up, kOutside}}, 0},
        ButtonCase{"SlideOut",
                   nullptr,
                   {{Gesture::Down, kInside}, {Gesture::Move, kOutside}, {Gesture::Up, kFarOut}},
                   0},
        ButtonCase{"SlideOutAndBack",
                   nullptr,
                   {{Gesture::Down, kInside},
                    {Gesture::Move, kFarOut},
                    {Gesture::Move, {310, 210}},
                    {Gesture::Up, {310, 210}}},
                   1},
        ButtonCase{"SlideIn",
                   nullptr,
                   {{Gesture::Down, kOutside}, {Gesture::Move, kInside}, {Gesture::Up, kInside}},
                   0},
        ButtonCase{"TouchOff",
                   [](Button* b, Node*) { b->setTouchEnabled(false); },
                   {{Gesture::Down, kInside}, {Gesture::Up, kInside}},
                   0},
        ButtonCase{"TouchSwitchedOffWhilePressed",
                   nullptr,
                   {{Gesture::Down, kInside}, {Gesture::Up, kInside}},
                   0,
                   [](Button* b, Node*) { b->setTouchEnabled(false); }},
        ButtonCase{"TouchBackOn",
                   [](Button* b, Node*) {
                     b->setTouchEnabled(false);
                     b->setTouchEnabled(true);
                   },
                   {{Gesture::Down, kInside}, {Gesture::Up, kInside}},
                   1},
        ButtonCase{"Disabled",
                   [](Button* b, Node*) { b->setEnabled(false); },
                   {{Gesture::Down, kInside}, {Gesture::Up, kInside}},
                   0},
        ButtonCase{"Hidden",
                   [](Button* b, Node*) { b->setVisible(false); },
                   {{Gesture::Down, kInside}, {Gesture::Up, kInside}},
                   0},
        ButtonCase{"ParentHidden",
                   [](Button*, Node* holder) { holder->setVisible(false); },
                   {{Gesture::Down, kInside}, {Gesture::Up, kInside}},
                   0},
        ButtonCase{"HiddenWhilePressed",
                   nullptr,
                   {{Gesture::Down, kInside}, {Gesture::Up, kInside}},
                   0,
                   [](Button*, Node* holder) { holder->setVisible(false); }},
        ButtonCase{"Transparent",
                   [](Button* b, Node*) { b->setOpacity(0); },
                   {{Gesture::Down, kInside}, {Gesture::Up, kInside}},
                   1},
        ButtonCase{"ScaledUp",  // the box grows with the scale: 200 x 100 around the centre
                   [](Button* b, Node*) { b->setScale(2.f); },
                   {{Gesture::Down, {395, 245}}, {Gesture::Up, {395, 245}}},
                   1},
        ButtonCase{"MovedByItsParent",
                   [](Button*, Node* holder) { holder->setPosition(500, 0); },
                   {{Gesture::Down, {800, 200}}, {Gesture::Up, {800, 200}}},
                   1}),
    [](const ::testing::TestParamInfo<ButtonCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the edges of what is drawn

// The four edge midpoints of a box, and the points one pixel outside them.
struct EdgePoint {
  const char* edge;
  Vec2 on, outside;
};

// For the rect (250, 175, 100, 50) the left pair is (250, 200) on the edge and (249, 200) outside
// it.
std::vector<EdgePoint> edgesOf(const Rect& r) {
  return {{"left", {r.getMinX(), r.getMidY()}, {r.getMinX() - 1, r.getMidY()}},
          {"right", {r.getMaxX(), r.getMidY()}, {r.getMaxX() + 1, r.getMidY()}},
          {"bottom", {r.getMidX(), r.getMinY()}, {r.getMidX(), r.getMinY() - 1}},
          {"top", {r.getMidX(), r.getMaxY()}, {r.getMidX(), r.getMaxY() + 1}}};
}

// A tap exactly on an edge of the box a button is drawn in clicks it, at every scale and
// rotation, directly on the scene or inside a scaled scroll view; the scene's own box test of a
// sprite drawn in the same place agrees; one pixel outside clicks nothing.
TEST_F(ButtonTest, ATapOnAnEdgeOfWhereTheButtonIsDrawnClicksAtAnyScaleAndRotation) {
  // At 30 degrees the upright box around the picture is larger than the picture. At scale 1 it
  // reaches 50 cos 30 + 25 sin 30 = 55.8 pixels to each side, so its edge midpoints lie off the
  // turned picture and must click all the same.
  const float rotations[] = {0, 90, 180, 270, 30};
  for (bool inScrollView : {false, true}) {
    // Counting in whole tenths gives 13 scales, 0.3 to 1.5, without the rounding error that
    // repeated adding of 0.1 would gather.
    for (int tenth = 3; tenth <= 15; ++tenth) {
      for (float rotation : rotations) {
        const float scale = tenth / 10.f;
        SCOPED_TRACE(::testing::Message() << (inScrollView ? "in a scroll view scaled " : "scale ")
                                          << scale << ", rotation " << rotation);
        Node* holder = scene();
        Button* b = Button::create("btn_up.png", "btn_down.png");
        Sprite* twin = nullptr;
        if (inScrollView) {
          // The view is scaled, the button inside it only turned.
          ScrollView* view = ScrollView::create();
          // Anchored at its lower left corner, the view grows away from (101, 53). At scale 1.5 it
          // ends at (701, 653), still inside the 1024 x 768 window.
          view->setAnchorPoint({0.f, 0.f});
          view->setContentSize({400, 400});
          view->setPosition(101, 53);
          view->setScale(scale);
          scene()->addChild(view);
          holder = view;
          b->setPosition(203, 207);
        } else {
          b->setPosition(301, 203);
          b->setScale(scale);
          // The twin shares the button's picture, position, scale and rotation, so its bounding
          // box must accept and refuse the same points as the button does.
          twin = Sprite::create("btn_up.png");
          twin->setPosition(b->getPosition());
          twin->setScale(scale);
          twin->setRotation(rotation);
          // Hidden, so that it adds no second quad labelled btn_up.png, which would break the
          // count of one below. Its bounding box still works.
          twin->setVisible(false);
          scene()->addChild(twin);
        }
        b->setRotation(rotation);
        int clicks = 0;
        b->addClickEventListener([&](Node*) { ++clicks; });
        holder->addChild(b);
        h().step();
        // The tap points come from the drawn frame, not from the button's own numbers, so the tap
        // area is compared with what is on screen.
        const auto drawn = onScreen(h(), "btn_up.png");
        ASSERT_EQ(drawn.size(), 1u);
        for (const EdgePoint& e : edgesOf(drawn[0].rect)) {
          SCOPED_TRACE(e.edge);
          h().tap(e.on);
          EXPECT_EQ(clicks, 1) << "on the edge";
          h().tap(e.outside);
          EXPECT_EQ(clicks, 1) << "one pixel outside";
          clicks = 0;
          if (twin) {
            // getBoundingBox is in the space of the twin's parent, the scene, so the screen points
            // are converted to that space.
            const Vec2 on = scene()->convertToNodeSpace(e.on);
            const Vec2 off = scene()->convertToNodeSpace(e.outside);
            EXPECT_TRUE(twin->getBoundingBox().containsPoint(on));
            EXPECT_FALSE(twin->getBoundingBox().containsPoint(off));
          }
        }
        (inScrollView ? holder : b)->removeFromParent();
        if (twin) twin->removeFromParent();
      }
    }
  }
}

TEST_F(ButtonTest, ContentSizeIsTheNormalPicturesAndTheAnchorIsTheCentre) {
  Button* b = makeButton();
  EXPECT_EQ(b->getContentSize(), Size(100, 50));
  h().step();
  auto quads = onScreen(h(), "btn_up.png");
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_TRUE(near(quads[0].rect, Rect(250, 175, 100, 50)));
  // The quad belongs to the button node itself, not to a child sprite.
  EXPECT_EQ(quads[0].node, b);
}

TEST_F(ButtonTest, PressedPictureShowsWhileTheFingerIsOnTheButton) {
  Button* b = makeButton();
  h().step();
  h().touchDown(kInside);
  h().step();
  EXPECT_TRUE(b->isHighlighted());
  EXPECT_EQ(b->shownPicture(), "btn_down.png");
  EXPECT_TRUE(h().isDrawn("btn_down.png"));
  EXPECT_FALSE(h().isDrawn("btn_up.png"));

  // Sliding out drops the pressed look but does not end the press: coming back lights the button
  // again, and the release clicks once.
  h().touchMove(kFarOut);
  h().step();
  EXPECT_FALSE(b->isHighlighted());
  EXPECT_TRUE(h().isDrawn("btn_up.png"));

  h().touchMove(kInside);
  h().step();
  EXPECT_TRUE(h().isDrawn("btn_down.png"));

  h().touchUp(kInside);
  h().step();
  EXPECT_TRUE(h().isDrawn("btn_up.png"));
  EXPECT_FALSE(h().isDrawn("btn_down.png"));
  EXPECT_EQ(clicks_, 1);
}

TEST_F(ButtonTest, APressedPictureOfAnotherSizeIsCentredOnTheButton) {
  Button* b = Button::create("btn_up.png", "btn_big.png");
  b->setPosition(300, 200);
  scene()->addChild(b);
  h().touchDown(kInside);
  h().step();
  auto quads = onScreen(h(), "btn_big.png");
  ASSERT_EQ(quads.size(), 1u);
  // Centred on (300, 200), a 140 x 70 picture starts at 300 - 70 = 230 and 200 - 35 = 165.
  EXPECT_TRUE(near(quads[0].rect, Rect(230, 165, 140, 70)));
  EXPECT_EQ(b->getContentSize(), Size(100, 50));
}

TEST_F(ButtonTest, LoadTexturesSwapsThePicturesLater) {
  Button* b = Button::create();
  b->setPosition(300, 200);
  scene()->addChild(b);
  int clicks = 0;
  b->addClickEventListener([&](Node*) { ++clicks; });
  h().step();
  EXPECT_EQ(b->getContentSize(), Size(0, 0));
  // The point is 5 pixels off the button's position. At (300, 200) itself it would lie on the edge
  // of an empty box, and edges count as inside.
  h().tap({305, 205});
  EXPECT_EQ(clicks, 0) << "a button without a picture has no area";

  b->loadTextures("btn_big.png", "btn_big.png", "", Button::TextureResType::LOCAL);
  h().step();
  EXPECT_EQ(b->getContentSize(), Size(140, 70));
  EXPECT_EQ(b->normalPicture(), "btn_big.png");
  auto quads = onScreen(h(), "btn_big.png");
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_TRUE(near(quads[0].rect, Rect(230, 165, 140, 70)));
  h().tap({235, 170});  // inside the big picture only
  EXPECT_EQ(clicks, 1);

  b->loadTextures("btn_up.png", "btn_down.png");
  h().step();
  EXPECT_FALSE(h().isDrawn("btn_big.png"));
  EXPECT_TRUE(h().isDrawn("btn_up.png"));
  // This point lies in the big box, 230..370 by 165..235, but not in the small one, 250..350 by
  // 175..225.
  h().tap({235, 170});
  EXPECT_EQ(clicks, 1) << "the smaller picture no longer reaches there";
}

TEST_F(ButtonTest, SpriteFramePicturesComeFromTheFrameCacheAndDrawAsASpriteDrawsThem) {
  TexturePtr sheet = h().engine().textures().addImage("sheet.png");
  ASSERT_TRUE(sheet);
  // A trimmed frame: the picture is smaller than its box and sits off its centre.
  auto frame = std::make_shared<SpriteFrame>();
  frame->name = "frame_a.png";
  frame->texture = sheet;
  // The expected quad follows from these numbers. The 32 x 16 box centred on (300, 200) starts at
  // (284, 192). Centring the 24 x 10 part in it adds (4, 3) and the offset adds (2, -1), which
  // gives (290, 194).
  frame->rect = Rect(2, 3, 24, 10);
  frame->offset = Vec2(2, -1);
  frame->originalSize = Size(32, 16);
  h().engine().frames().addSpriteFrame(frame);

  Button* b = Button::create("frame_a.png", "", "", Button::TextureResType::PLIST);
  b->setPosition(300, 200);
  scene()->addChild(b);
  Sprite* s = Sprite::createWithSpriteFrameName("frame_a.png");
  s->setPosition(300, 400);
  scene()->addChild(s);
  h().step();
  EXPECT_EQ(b->getContentSize(), Size(32, 16));
  EXPECT_TRUE(h().isDrawn("frame_a.png"));
  const auto drawn = onScreen(h(), "frame_a.png");
  ASSERT_EQ(drawn.size(), 2u);
  // The order of the two quads is not assumed; the node tells them apart. The sprite stands 200
  // higher, hence the shift in the comparison.
  const auto& button = drawn[0].node == b ? drawn[0] : drawn[1];
  const auto& sprite = drawn[0].node == b ? drawn[1] : drawn[0];
  EXPECT_TRUE(near(button.rect, Rect(290, 194, 24, 10)));
  EXPECT_TRUE(near(sprite.rect, Rect(button.rect.origin + Vec2(0, 200), button.rect.size)));
  // No pressed picture: the normal one stays while pressed.
  h().touchDown(kInside);
  h().step();
  EXPECT_TRUE(h().isDrawn("frame_a.png"));
  EXPECT_EQ(b->shownPicture(), "frame_a.png");
}

TEST_F(ButtonTest, DisabledPictureShowsWhileDisabled) {
  Button* b = Button::create("btn_up.png", "btn_down.png", "btn_off.png");
  b->setPosition(300, 200);
  scene()->addChild(b);
  b->setEnabled(false);
  h().step();
  EXPECT_TRUE(h().isDrawn("btn_off.png"));
  b->setEnabled(true);
  h().step();
  EXPECT_TRUE(h().isDrawn("btn_up.png"));
}

TEST_F(ButtonTest, ATransparentButtonHidesOnlyItsOwnPictureAndStaysATapArea) {
  Button* b = makeButton();
  b->setOpacity(0);
  Sprite* child = Sprite::create("box.png");
  // A child's position counts from the button's lower left corner, so (50, 25) is the button's
  // centre, (300, 200) on screen.
  child->setPosition(50, 25);
  b->addChild(child);
  h().step();
  EXPECT_FALSE(h().isDrawn("btn_up.png"));
  auto quads = onScreen(h(), "box.png");
  ASSERT_EQ(quads.size(), 1u);
  // The button's opacity of 0 is not passed on to the child.
  EXPECT_EQ(quads[0].color.a, 255);
  EXPECT_TRUE(near(quads[0].rect, Rect(280, 180, 40, 40)));
  // The child has no touch listener in this test, so the tap made at its place reaches the undrawn
  // button.
  h().tap(child);
  EXPECT_EQ(clicks_, 1);
}

TEST_F(ButtonTest, HalfOpaqueButtonDrawsItsPictureHalfOpaque) {
  Button* b = makeButton();
  b->setOpacity(128);
  b->setColor({255, 0, 0});
  h().step();
  auto quads = onScreen(h(), "btn_up.png");
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0].color, Color4B(255, 0, 0, 128));
}

// A scene that listens for touches itself and counts them, which shows what a button lets through.
class CountingScene : public Scene {
 public:
  static CountingScene* create() { return createNode<CountingScene>(); }
  bool init() override {
    if (!Scene::init()) return false;
    listenToTouches();
    return true;
  }
  bool onTouchBegan(Touch*, Event*) override {
    ++began;
    // Claiming the touch matters: a listener that returns false here is not told of the touch's
    // end, and ended would stay at 0.
    return true;
  }
  void onTouchEnded(Touch*, Event*) override { ++ended; }
  int began = 0, ended = 0;
};

TEST_F(ButtonTest, TheScenesOwnListenerAlsoSeesATapOnTheButton) {
  CountingScene* s = CountingScene::create();
  // This replaces the fixture's scene, but scene() still returns the old pointer, so the button is
  // added to s.
  h().runScene(s);
  Button* b = Button::create("btn_up.png", "btn_down.png");
  b->setPosition(300, 200);
  int clicks = 0;
  b->addClickEventListener([&](Node*) { ++clicks; });
  s->addChild(b);
  h().step();
  h().tap(kInside);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(s->began, 1);
  EXPECT_EQ(s->ended, 1);

  // The button gets the touch before the scene does, so once it swallows, the scene's count stands
  // still while the button's rises.
  b->setSwallowTouches(true);
  h().tap(kInside);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(s->began, 1) << "a swallowing button keeps the touch";
}

TEST_F(ButtonTest, OverlappingButtonsBothClickSinceNeitherSwallows) {
  makeButton();
  Button* over = Button::create("btn_up.png", "btn_down.png");
  over->setPosition(320, 210);
  int overClicks = 0;
  over->addClickEventListener([&](Node*) { ++overClicks; });
  scene()->addChild(over, 1);
  h().step();
  // The point lies in both boxes, 250..350 by 175..225 and 270..370 by 185..235.
  h().tap({330, 215});
  // Neither swallows: each button that the touch began and ended in clicks.
  EXPECT_EQ(overClicks, 1);
  EXPECT_EQ(clicks_, 1);
}

TEST_F(ButtonTest, AClickMayRemoveItsOwnButton) {
  Button* b = makeButton();
  // makeButton has already set a listener that adds to clicks_. The expected count of 1 holds
  // because this call replaces it; with both in place one tap would count 2.
  b->addClickEventListener([&](Node* n) {
    ++clicks_;
    n->removeFromParent();
  });
  h().step();
  h().tap(kInside);
  EXPECT_EQ(clicks_, 1);
  EXPECT_EQ(scene()->getChildrenCount(), 0u);
  h().tap(kInside);
  EXPECT_EQ(clicks_, 1);
}

TEST_F(ButtonTest, AButtonRemovedWhilePressedDoesNotClick) {
  Button* b = makeButton();
  h().step();
  h().touchDown(kInside);
  h().step();
  // The finger is still down when the button goes, so the release must find no target. The pointer
  // is not used after this.
  b->removeFromParent();
  h().touchUp(kInside);
  h().step();
  EXPECT_EQ(clicks_, 0);
}

// A button whose picture is gone is still seen and still a button: the placeholder of a button's
// size, which a tap clicks. The picture is counted once.
TEST_F(ButtonTest, AMissingPictureIsCountedOnceAndTheButtonStillClicks) {
  const size_t before = h().engine().assets().missingCount();
  Button* b = Button::create("no_such_button.png", "no_such_button.png");
  b->setPosition(300, 200);
  b->addClickEventListener([this](Node*) { ++clicks_; });
  scene()->addChild(b);
  h().step();
  EXPECT_EQ(b->getContentSize(), Size(kMissingPictureSide, kMissingPictureSide));
  EXPECT_EQ(h().engine().assets().missingCount(), before + 1);
  const auto shown = onScreen(h(), "no_such_button.png");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown[0].placeholder);
  h().touchDown(kInside);
  h().step();
  h().touchUp(kInside);
  h().step();
  EXPECT_EQ(clicks_, 1);
  EXPECT_EQ(h().engine().assets().missingCount(), before + 1);
}

}  // namespace
}  // namespace cb::widget_test
