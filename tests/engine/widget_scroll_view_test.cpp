// Scroll views: where they start, drags with a fling that never runs past the ends, timed
// scrolls, the clip to the view rectangle, and buttons inside them.

#include <algorithm>
#include <cmath>

#include "engine/runtime/engine.h"
#include "engine/scene/event_dispatcher.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/pressable.h"
#include "engine/ui/scroll_view.h"
#include "tests/engine/widget_fixture.h"

namespace cb::widget_test {
namespace {

// Gesture tests build a view in the fixture's scene, feed touches to the harness, step frames and
// read the inner container's position, the number nearly every test checks. That position is the
// inner area's bottom left relative to the view, so it runs from view size minus inner size up to
// 0: -700 to 0 for the vertical view, -800 to 0 for the horizontal one. Touches take effect over
// stepped frames, so a step or an advance comes between an input and its check. Later tests put a
// button, then a custom pressable node, into the view to see which of them keeps the finger.
constexpr float kStep = 1.0f / 60.0f;

// Both factories anchor the view at its bottom left, so world position is simply 100 plus the
// inner position plus the child's own position. The tests lean on that sum for their expected
// boxes and touch points.
class ScrollViewTest : public WidgetTest {
 protected:
  // A 200 x 300 view with its bottom left at (100, 100) over a 200 x 1000 inner area.
  ScrollView* makeVertical() {
    ScrollView* v = ScrollView::create();
    v->setDirection(ScrollView::Direction::VERTICAL);
    v->setAnchorPoint({0, 0});
    v->setPosition(100, 100);
    v->setContentSize({200, 300});
    v->setScrollBarEnabled(false);
    v->setInnerContainerSize({200, 1000});
    scene()->addChild(v);
    return v;
  }
  // A 400 x 200 view at (100, 100) over a 1200 x 200 strip.
  ScrollView* makeHorizontal() {
    ScrollView* v = ScrollView::create();
    v->setDirection(ScrollView::Direction::HORIZONTAL);
    v->setAnchorPoint({0, 0});
    v->setPosition(100, 100);
    v->setContentSize({400, 200});
    v->setInnerContainerSize({1200, 200});
    scene()->addChild(v);
    return v;
  }
  // A finger put down at `from`, moved by `by` in `moves` equal steps (one a frame), rested
  // `rest` seconds, and lifted.
  void drag(Vec2 from, Vec2 by, int moves, float rest = 0.25f) {
    // The touch gets a frame of its own before any movement, so pressing and dragging are seen as
    // separate events.
    h().touchDown(from);
    h().step();
    for (int i = 1; i <= moves; ++i) {
      // Each point is worked out from the start, not added to the last one, so the final move
      // lands exactly on `from + by`, the same point the finger is lifted from.
      h().touchMove(from + by * (static_cast<float>(i) / static_cast<float>(moves)));
      h().step();
    }
    // The rest decides whether a fling follows: with 0 the finger lifts right after its last
    // moving frame and still has speed, while the default quarter second lets the speed die, so
    // the inner area ends exactly where the drag left it.
    if (rest > 0.f) h().advance(rest);
    h().touchUp(from + by);
    h().step();
  }
  Sprite* box(ScrollView* v, Vec2 at) {
    Sprite* s = Sprite::create("box.png");
    s->setPosition(at);
    v->addChild(s, 1);
    return s;
  }
};

TEST_F(ScrollViewTest, AVerticalViewStartsAtTheTopAndAHorizontalOneAtTheLeft) {
  ScrollView* v = makeVertical();
  // At -700 the top edge of the 1000 high inner area is at 300, level with the top of the view.
  EXPECT_EQ(v->getInnerContainerPosition(), Vec2(0, 300 - 1000));
  ScrollView* hz = makeHorizontal();
  EXPECT_EQ(hz->getInnerContainerPosition(), Vec2(0, 0));
  EXPECT_FALSE(v->isScrollBarEnabled());
}

TEST_F(ScrollViewTest, TheInnerAreaIsNeverSmallerThanTheView) {
  ScrollView* v = makeVertical();
  // Both sides are below the view's 200 x 300, so both are raised to it. With equal sizes the
  // range shrinks to the single position 0.
  v->setInnerContainerSize({100, 120});
  EXPECT_EQ(v->getInnerContainerSize(), Size(200, 300));
  EXPECT_EQ(v->getInnerContainerPosition(), Vec2(0, 0));
  // Content size first, inner size after, or the other way round: the same.
  ScrollView* w = ScrollView::create();
  // This view never joins the scene, so sizing has to work without a parent or a frame. The 610
  // height is raised to 768 once the content size arrives; the later 1010 is kept, and the view is
  // at its top again at -242.
  w->setInnerContainerSize({250, 610});
  w->setContentSize({250, 768});
  EXPECT_EQ(w->getInnerContainerSize(), Size(250, 768));
  w->setInnerContainerSize({250, 1010});
  EXPECT_EQ(w->getInnerContainerSize(), Size(250, 1010));
  EXPECT_EQ(w->getInnerContainerPosition(), Vec2(0, 768 - 1010));
}

TEST_F(ScrollViewTest, ChildrenGoIntoTheInnerAreaAndMoveWithIt) {
  ScrollView* v = makeVertical();
  Sprite* s = box(v, {100, 950});
  EXPECT_EQ(s->getParent(), v->getInnerContainer());
  h().step();
  // Inner origin at world y = 100 - 700 = -600: the box's centre at y = 350.
  EXPECT_TRUE(near(h().worldBox(s), Rect(180, 330, 40, 40)));
  // Moving from -700 to -650 lifts the box by 50, from y = 330 to 380, and the world box shows it
  // without another frame.
  v->setInnerContainerPosition({0, -650});
  EXPECT_TRUE(near(h().worldBox(s), Rect(180, 380, 40, 40)));

  // Look-ups and removals on the view reach its content, and the view goes on working.
  s->setTag(7);
  EXPECT_EQ(v->getChildByTag(7), s);
  EXPECT_EQ(v->getChildrenCount(), 1u);
  // Only the content may go. If the inner container were removed along with it, the box added next
  // would have nowhere to live and would not be drawn.
  v->removeAllChildren();
  EXPECT_EQ(v->getChildrenCount(), 0u);
  box(v, {100, 950});
  h().step();
  EXPECT_EQ(onScreen(h(), "box.png").size(), 1u);
}

TEST_F(ScrollViewTest, ADragMovesTheInnerAreaWithTheFinger) {
  ScrollView* v = makeVertical();
  h().step();
  // Moving the finger up 100 takes the inner area from -700 to -600. The default rest keeps a
  // fling from adding to it, which is why exact values can be expected.
  drag({200, 200}, {0, 100}, 5);
  EXPECT_FLOAT_EQ(v->getInnerContainerPosition().y, -600);
  drag({200, 300}, {0, -60}, 3);
  EXPECT_FLOAT_EQ(v->getInnerContainerPosition().y, -660);
  EXPECT_FALSE(v->isScrolling());
  // A vertical view ignores the sideways part of a drag.
  EXPECT_FLOAT_EQ(v->getInnerContainerPosition().x, 0);
}

TEST_F(ScrollViewTest, DragsStopAtTheEndsWithoutBouncing) {
  ScrollView* v = makeVertical();
  h().step();
  // Three drags of 280 make 840, more than the 700 there is to scroll, and each is released at 70
  // px a frame. The finger stays between y = 110 and 390, inside the view's 100 to 400.
  drag({200, 110}, {0, 280}, 4, 0.f);  // up, released at speed
  drag({200, 110}, {0, 280}, 4, 0.f);
  drag({200, 110}, {0, 280}, 4, 0.f);
  for (int i = 0; i < 120; ++i) {
    h().step();
    // Checked in every frame, so an overshoot that later springs back would fail too, not just a
    // wrong final position.
    ASSERT_LE(v->getInnerContainerPosition().y, 0.f);
  }
  EXPECT_FLOAT_EQ(v->getInnerContainerPosition().y, 0.f) << "at the bottom end, not past it";

  drag({200, 390}, {0, -280}, 2, 0.f);
  drag({200, 390}, {0, -280}, 2, 0.f);
  drag({200, 390}, {0, -280}, 2, 0.f);
  for (int i = 0; i < 120; ++i) {
    h().step();
    ASSERT_GE(v->getInnerContainerPosition().y, -700.f);
  }
  EXPECT_FLOAT_EQ(v->getInnerContainerPosition().y, -700.f);
}

TEST_F(ScrollViewTest, AFlingGoesOnAfterTheFingerLeavesAndSlowsToAStop) {
  ScrollView* v = makeHorizontal();
  h().step();
  drag({450, 200}, {-120, 0}, 4, 0.f);  // 30 px a frame = 1800 px/s
  const float atRelease = v->getInnerContainerPosition().x;
  // The finger itself accounts for -120; anything beyond that was added by the frame stepped after
  // the lift.
  EXPECT_LT(atRelease, -120.f) << "the fling starts in the frame the finger leaves";
  EXPECT_TRUE(v->isScrolling());
  h().advance(0.1f);
  const float after01 = v->getInnerContainerPosition().x;
  // At an undiminished 1800 px/s a tenth of a second would cover 180 px, so asking for more than
  // 50 leaves room for the slowdown.
  EXPECT_LT(after01, atRelease - 50.f);
  h().advance(0.1f);
  const float after02 = v->getInnerContainerPosition().x;
  EXPECT_LT(after02, after01);
  EXPECT_LT(after02 - after01, 0.f);
  // Both differences are negative because the strip moves left, so the greater one is the shorter
  // distance.
  EXPECT_GT(after02 - after01, after01 - atRelease) << "it slows down";
  h().advance(3.f);
  EXPECT_FALSE(v->isScrolling());
  const float rest = v->getInnerContainerPosition().x;
  h().advance(0.5f);
  EXPECT_EQ(v->getInnerContainerPosition().x, rest);
  EXPECT_GE(rest, -800.f);
}

TEST_F(ScrollViewTest, AFingerThatRestsBeforeLiftingLeavesNoFling) {
  ScrollView* v = makeHorizontal();
  h().step();
  drag({450, 200}, {-120, 0}, 4, 0.3f);
  const float x = v->getInnerContainerPosition().x;
  h().advance(0.5f);
  EXPECT_EQ(v->getInnerContainerPosition().x, x);
  EXPECT_FALSE(v->isScrolling());
}

TEST_F(ScrollViewTest, AFingerCatchesAFling) {
  ScrollView* v = makeHorizontal();
  h().step();
  drag({450, 200}, {-120, 0}, 4, 0.f);
  h().advance(0.05f);
  // The finger lands while the fling is still running and is held through the half second below,
  // so the strip must stand still under a finger that does not move.
  h().touchDown({300, 150});
  h().step();
  const float caught = v->getInnerContainerPosition().x;
  h().advance(0.5f);
  EXPECT_EQ(v->getInnerContainerPosition().x, caught);
  h().touchUp({300, 150});
  h().step();
}

TEST_F(ScrollViewTest, TouchesOutsideTheViewOrWithTouchOffDoNotScroll) {
  ScrollView* v = makeVertical();
  h().step();
  drag({50, 200}, {0, 100}, 5);  // left of the view
  EXPECT_FLOAT_EQ(v->getInnerContainerPosition().y, -700);
  // From here on the drag starts inside the view, so the touch setting is the only thing that can
  // stop it. Touch is then turned back on before hiding, so the last drag tests visibility alone.
  v->setTouchEnabled(false);
  drag({200, 200}, {0, 100}, 5);
  EXPECT_FLOAT_EQ(v->getInnerContainerPosition().y, -700);
  v->setTouchEnabled(true);
  v->setVisible(false);
  drag({200, 200}, {0, 100}, 5);
  EXPECT_FLOAT_EQ(v->getInnerContainerPosition().y, -700);
}

TEST_F(ScrollViewTest, ATimedScrollReachesTheBottomInThreeSeconds) {
  ScrollView* v = makeVertical();
  v->scrollToBottom(3.f, false);
  EXPECT_TRUE(v->isAutoScrolling());
  h().advance(1.5f);
  // Constant speed: halfway after half the time.
  EXPECT_NEAR(v->getInnerContainerPosition().y, -350.f, 700.f / 3.f * kStep + 0.01f);
  h().advance(1.5f);
  EXPECT_FLOAT_EQ(v->getInnerContainerPosition().y, 0.f);
  EXPECT_FALSE(v->isAutoScrolling());
  h().advance(0.5f);
  EXPECT_FLOAT_EQ(v->getInnerContainerPosition().y, 0.f);
}

TEST_F(ScrollViewTest, AnAttenuatedScrollEasesOut) {
  ScrollView* v = makeVertical();
  v->scrollToBottom(2.f, true);
  h().advance(1.f);
  const float y = v->getInnerContainerPosition().y;
  // A constant speed would be at -350 here. Being above -250 means more than 450 of the 700 px
  // were covered in the first half.
  EXPECT_GT(y, -350.f + 100.f) << "well past halfway after half the time";
  EXPECT_LT(y, 0.f);
  h().advance(1.f);
  EXPECT_FLOAT_EQ(v->getInnerContainerPosition().y, 0.f);
}

TEST_F(ScrollViewTest, TimedScrollsToEveryEndAndStopping) {
  ScrollView* hz = makeHorizontal();
  hz->scrollToRight(2.f, false);
  h().advance(2.f);
  EXPECT_FLOAT_EQ(hz->getInnerContainerPosition().x, -800.f);
  hz->scrollToLeft(1.f, true);
  h().advance(1.f);
  EXPECT_FLOAT_EQ(hz->getInnerContainerPosition().x, 0.f);

  ScrollView* v = makeVertical();
  v->scrollToBottom(0.f, false);  // no time: at once
  EXPECT_FLOAT_EQ(v->getInnerContainerPosition().y, 0.f);
  // From 0 towards -700 at about 233 px/s, one second leads to roughly -233, well within the
  // bounds of -150 and -300 below.
  v->scrollToTop(3.f, false);
  h().advance(1.f);
  v->stopAutoScroll();
  const float stopped = v->getInnerContainerPosition().y;
  EXPECT_LT(stopped, -150.f);
  EXPECT_GT(stopped, -300.f);
  h().advance(1.f);
  EXPECT_EQ(v->getInnerContainerPosition().y, stopped);
  EXPECT_FALSE(v->isAutoScrolling());
}

TEST_F(ScrollViewTest, ATapDuringATimedScrollLetsItGoOnButADragStopsIt) {
  ScrollView* v = makeVertical();
  v->scrollToBottom(3.f, false);
  h().advance(0.5f);
  h().tap({200, 200});
  EXPECT_TRUE(v->isAutoScrolling());
  // Timed scroll and drag pull in opposite directions here: the scroll raises y towards 0, the
  // finger lowers it. If the scroll survived the drag, y would change again in the second that
  // follows.
  drag({200, 200}, {0, -50}, 5);
  EXPECT_FALSE(v->isAutoScrolling());
  const float y = v->getInnerContainerPosition().y;
  h().advance(1.f);
  EXPECT_EQ(v->getInnerContainerPosition().y, y);
}

TEST_F(ScrollViewTest, ChildrenAreClippedToTheViewRectangle) {
  ScrollView* v = makeVertical();
  Sprite* shown = box(v, {100, 950});  // world y 330..370: in the view
  Sprite* hidden = box(v, {100, 50});  // world y -570..-530: below it
  h().step();
  const auto& cmds = frame().commands();
  int push = -1, pop = -1;
  for (size_t i = 0; i < cmds.size(); ++i) {
    // Takes the first push and the last pop, so any clips nested inside the view stay within the
    // range searched below.
    if (cmds[i].type == DrawCmd::PushClip && push < 0) push = static_cast<int>(i);
    if (cmds[i].type == DrawCmd::PopClip) pop = static_cast<int>(i);
  }
  ASSERT_GE(push, 0);
  ASSERT_GT(pop, push);
  const Rect clip = cmds[push].rect;
  EXPECT_TRUE(near(clip, Rect(100, 100, 200, 300)));
  // Both boxes are drawn inside the clip; the one outside the view falls wholly outside it.
  int inside = 0;
  for (int i = push + 1; i < pop; ++i)
    if (cmds[i].type == DrawCmd::Quads && cmds[i].label == "box.png") inside += cmds[i].count / 4;
  EXPECT_EQ(inside, 2);
  // Compares the recorded clip with the boxes' world positions, as both boxes are drawn and only
  // the clip keeps the lower one off the screen.
  EXPECT_TRUE(clip.intersectsRect(h().worldBox(shown)));
  EXPECT_FALSE(clip.intersectsRect(h().worldBox(hidden)));
}

TEST_F(ScrollViewTest, TheClipFollowsAScaledAndAnchoredView) {
  Node* holder = Node::create();
  holder->setScale(2.f);
  scene()->addChild(holder);
  ScrollView* v = ScrollView::create();
  v->setAnchorPoint({1, 0.5f});
  v->setContentSize({100, 200});
  v->setPosition(400, 200);
  holder->addChild(v);
  h().step();
  const auto& cmds = frame().commands();
  auto it = std::find_if(cmds.begin(), cmds.end(),
                         [](const DrawCommand& c) { return c.type == DrawCmd::PushClip; });
  ASSERT_NE(it, cmds.end());
  // In the holder's space the anchor (1, 0.5) puts the view's bottom left at (400 - 100, 200 -
  // 100) = (300, 100). The scale of 2 makes that (600, 200) and the size 200 x 400.
  EXPECT_TRUE(near(it->rect, Rect(600, 200, 200, 400)));
  EXPECT_TRUE(near(v->getViewRectInWorld(), Rect(600, 200, 200, 400)));
}

class ScrollButtonTest : public ScrollViewTest {
 protected:
  // A horizontal strip with a 100 x 50 button centred at (150, 100) of the strip: on screen at
  // (250, 200) while the strip is at its left end.
  void SetUp() override {
    // The base set-up has to run first, since makeHorizontal adds the view to the scene.
    ScrollViewTest::SetUp();
    view_ = makeHorizontal();
    button_ = Button::create("btn_up.png", "btn_down.png");
    button_->setPosition(150, 100);
    button_->addClickEventListener([this](Node*) { ++clicks_; });
    view_->addChild(button_, 5);
    h().step();
  }
  ScrollView* view_ = nullptr;
  Button* button_ = nullptr;
  int clicks_ = 0;
};

TEST_F(ScrollButtonTest, ATapOnAButtonInAScrollViewClicks) {
  h().tap({250, 200});
  EXPECT_EQ(clicks_, 1);
  EXPECT_FLOAT_EQ(view_->getInnerContainerPosition().x, 0.f);
}

TEST_F(ScrollButtonTest, ASmallWobbleStillClicks) {
  // Eight px sideways is still a tap, while the 15 px in the next test is a drag, so the distance
  // at which scrolling takes over lies between them.
  drag({250, 200}, {8, 3}, 2);
  EXPECT_EQ(clicks_, 1);
  EXPECT_FLOAT_EQ(view_->getInnerContainerPosition().x, 0.f);
}

TEST_F(ScrollButtonTest, DraggingFromAButtonScrollsAndCancelsThePress) {
  h().touchDown({250, 200});
  h().step();
  EXPECT_TRUE(button_->isHighlighted());
  // The point (235, 200) is still over the button, which spans x = 200 to 300, so the highlight is
  // lost to the scroll and not to the finger leaving the button.
  h().touchMove({235, 200});
  h().step();
  EXPECT_FALSE(button_->isHighlighted()) << "the drag took the press away";
  // The strip follows the whole 15 px, including the part moved before the drag was recognised.
  EXPECT_FLOAT_EQ(view_->getInnerContainerPosition().x, -15.f);
  // Finger and strip are both back where they began, yet lifting must not click: a press taken
  // away by a drag stays cancelled for the rest of that touch.
  h().touchMove({250, 200});  // back over the button
  h().step();
  h().advance(0.2f);
  h().touchUp({250, 200});
  h().step();
  EXPECT_EQ(clicks_, 0);
  EXPECT_FALSE(button_->isHighlighted());
  EXPECT_FLOAT_EQ(view_->getInnerContainerPosition().x, 0.f);
  // The next tap clicks again.
  h().tap({250, 200});
  EXPECT_EQ(clicks_, 1);
}

TEST_F(ScrollButtonTest, AButtonScrolledOutOfTheViewCannotBeTapped) {
  // The button now spans x = 30 to 130 and the view begins at 100. The tap at 90 hits the button
  // but not the view; the one at 120 hits both.
  view_->setInnerContainerPosition({-170, 0});  // the button's centre now at x = 80
  h().step();
  // Its right part is still in the view, its left part is outside it (left of x = 100).
  h().tap({90, 200});
  EXPECT_EQ(clicks_, 0);
  h().tap({120, 200});
  EXPECT_EQ(clicks_, 1);
}

TEST_F(ScrollButtonTest, AViewWithNothingToScrollLeavesThePressAlone) {
  // Inner area and view are now the same size, so there is no range to scroll. The 30 px drag,
  // long enough to take the press elsewhere, ends at x = 280, still on the button, and clicks.
  view_->setInnerContainerSize({400, 200});
  drag({250, 200}, {30, 0}, 3);
  EXPECT_EQ(clicks_, 1);
  EXPECT_FLOAT_EQ(view_->getInnerContainerPosition().x, 0.f);
}

// A pressable node of the game's own (not a button): a pad that lights while a finger is on it.
class Pad : public Node, public Pressable {
 public:
  static Pad* create() { return createNode<Pad>(); }
  void onEnter() override {
    Node::onEnter();
    TouchListener l;
    l.onTouchBegan = [this](Touch* t, Event*) {
      // A touch that misses the pad is declined and leaves `finger_` as it was.
      if (!isTouchableAt(t->getLocation())) return false;
      finger_ = t->getId();
      return true;
    };
    l.onTouchEnded = [this](Touch* t, Event*) {
      // Counts only if the lifted finger is still the one remembered, so the comparison must come
      // before the reset. After cancelPress the remembered id is -1 and the lift no longer
      // matches.
      if (t->getId() == finger_) ++presses;
      finger_ = -1;
    };
    Engine::current().events().addTouchListener(this, std::move(l));
  }
  // Tells the view which touch holds the pad, with -1 for none, so that a drag by that finger can
  // be matched to this press.
  int pressingTouchId() const override { return finger_; }
  void cancelPress() override { finger_ = -1; }
  int presses = 0;

 private:
  int finger_ = -1;
};

TEST_F(ScrollViewTest, ADragCancelsThePressOfAnyPressableNodeInTheView) {
  ScrollView* v = makeHorizontal();
  Pad* pad = Pad::create();
  pad->setContentSize({100, 50});
  pad->setPosition(100, 75);
  v->addChild(pad);
  h().step();
  // The plain tap shows that the pad does count presses, so the unchanged count after the drag
  // means a cancelled press and not a pad that was never reached.
  h().tap({250, 200});
  EXPECT_EQ(pad->presses, 1);
  drag({250, 200}, {-60, 0}, 3);
  EXPECT_EQ(pad->presses, 1) << "the drag took the press away";
  EXPECT_LT(v->getInnerContainerPosition().x, 0.f);
}

}  // namespace
}  // namespace cb::widget_test
