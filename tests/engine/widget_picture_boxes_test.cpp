// The picture boxes of a drawn frame (--boxes): what a child sees, in window pixels with the
// origin top left, and which boxes a child may touch.

#include <string>
#include <vector>

#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/picture_boxes.h"
#include "engine/ui/scroll_view.h"
#include "tests/engine/widget_fixture.h"

namespace cb::widget_test {
namespace {

class PictureBoxesTest : public WidgetTest {
 protected:
  Sprite* add(const std::string& picture, Vec2 at, Node* parent = nullptr) {
    Sprite* s = Sprite::create(picture);
    s->setAnchorPoint({0, 0});
    s->setPosition(at);
    (parent ? parent : scene())->addChild(s);
    return s;
  }
  std::vector<PictureBox> boxes() {
    h().step();
    return pictureBoxes(frame(), scene(), h().engine().director().getWinSize());
  }
  static const PictureBox* find(const std::vector<PictureBox>& boxes, const Node* node) {
    for (const PictureBox& b : boxes)
      if (b.node == node) return &b;
    return nullptr;
  }
};

TEST_F(PictureBoxesTest, APictureIsWhereTheChildSeesItFromTheTopLeft) {
  scene()->setSceneName("G2_LVL2");
  Sprite* box = add("box.png", {100, 700});  // 40 x 40, its top 8 px below the window's top
  Sprite* twice = add("box.png", {300, 100});
  twice->setScale(2);
  const auto b = boxes();
  ASSERT_NE(find(b, box), nullptr);
  EXPECT_EQ(find(b, box)->frame, "box.png");
  EXPECT_FALSE(find(b, box)->touch);
  EXPECT_TRUE(near(find(b, box)->rect, Rect(100, 768 - 740, 40, 40)));
  EXPECT_TRUE(near(find(b, twice)->rect, Rect(300, 768 - 180, 80, 80)));
  EXPECT_EQ(pictureBoxLine(2.5, *find(b, box)),
            "{\"t\":2.500,\"scene\":\"G2_LVL2\",\"frame\":\"box.png\",\"touch\":false,"
            "\"x\":100.0,\"y\":28.0,\"w\":40.0,\"h\":40.0}\n");
}

TEST_F(PictureBoxesTest, WhatTheChildCannotSeeIsLeftOutUnlessItCanBeTouched) {
  Sprite* hidden = add("box.png", {10, 10});
  hidden->setVisible(false);
  Sprite* underHidden = add("box.png", {10, 10}, hidden);
  underHidden->setVisible(true);
  Sprite* clear = add("box.png", {60, 10});
  clear->setOpacity(0);
  Sprite* tapArea = add("box.png", {110, 10});
  tapArea->setOpacity(0);
  tapArea->setTouchTarget(true);
  Sprite* parked = add("box.png", {50000000, 50000000});
  Sprite* halfOut = add("box.png", {1004, 10});
  const auto b = boxes();
  EXPECT_EQ(find(b, hidden), nullptr);
  EXPECT_EQ(find(b, underHidden), nullptr);
  EXPECT_EQ(find(b, clear), nullptr);
  ASSERT_NE(find(b, tapArea), nullptr);
  EXPECT_TRUE(find(b, tapArea)->touch);
  EXPECT_EQ(find(b, parked), nullptr);
  // Sticking out, and there whole: a check sees it stick out.
  ASSERT_NE(find(b, halfOut), nullptr);
  EXPECT_TRUE(near(find(b, halfOut)->rect, Rect(1004, 718, 40, 40)));
}

TEST_F(PictureBoxesTest, ButtonsAreTouchBoxesAndAScrollViewShowsOnlyItsView) {
  ScrollView* view = ScrollView::create();
  view->setAnchorPoint({0, 0});
  view->setPosition(100, 100);
  view->setContentSize({200, 300});
  view->setInnerContainerSize({200, 1000});
  scene()->addChild(view);
  // A vertical view starts at the top of its inner area: inner y 700 is at the view's bottom.
  Button* half = Button::create("btn_up.png");
  half->setPosition(100, 700);  // 100 x 50 around it: its lower half below the view
  view->addChild(half);
  Button* clearButton = Button::create("btn_up.png");  // a transparent tap area in the view
  clearButton->setOpacity(0);
  clearButton->setPosition(100, 900);
  view->addChild(clearButton);
  Button* out = Button::create("btn_up.png");
  out->setPosition(100, 100);  // scrolled out of the view
  view->addChild(out);
  Sprite* swatch = Sprite::create("box.png");
  swatch->setPosition(100, 0);  // far below the view
  view->addChild(swatch);
  const auto b = boxes();
  ASSERT_NE(find(b, half), nullptr);
  EXPECT_TRUE(find(b, half)->touch);
  EXPECT_EQ(find(b, half)->frame, "btn_up.png");
  EXPECT_TRUE(near(find(b, half)->rect, Rect(150, 768 - 125, 100, 25)));
  ASSERT_NE(find(b, clearButton), nullptr);
  EXPECT_TRUE(near(find(b, clearButton)->rect, Rect(150, 768 - 325, 100, 50)));
  EXPECT_EQ(find(b, out), nullptr);
  EXPECT_EQ(find(b, swatch), nullptr);
}

TEST_F(PictureBoxesTest, NothingUnderATouchCoverIsATouchBoxButWhatItsPanelHoldsOverIt) {
  Sprite* under = add("box.png", {100, 100});
  under->setTouchTarget(true);
  Sprite* quietUnder = add("box.png", {200, 100});
  quietUnder->setOpacity(0);
  quietUnder->setTouchTarget(true);
  Sprite* beside = add("box.png", {900, 700});  // outside the cover
  beside->setTouchTarget(true);
  Node* panel = Node::create();
  scene()->addChild(panel, 10);
  Sprite* cover = add("box.png", {0, 0}, panel);
  cover->setScale(10);  // 400 x 400 from the bottom left
  cover->setTouchCover(true);
  Sprite* onPanel = add("box.png", {150, 150}, panel);
  onPanel->setTouchTarget(true);
  Sprite* quietOnPanel = add("box.png", {250, 250}, panel);
  quietOnPanel->setOpacity(0);
  quietOnPanel->setTouchTarget(true);
  const auto b = boxes();
  for (const Node* n : {under, quietUnder, cover}) {
    ASSERT_NE(find(b, n), nullptr);
    EXPECT_FALSE(find(b, n)->touch);
  }
  for (const Node* n : {beside, onPanel, quietOnPanel}) {
    ASSERT_NE(find(b, n), nullptr);
    EXPECT_TRUE(find(b, n)->touch);
  }
}

}  // namespace
}  // namespace cb::widget_test
