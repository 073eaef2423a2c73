#include "game/toolkit/choice_palette.h"

#include <cmath>
#include <utility>

#include "engine/action/action.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "game/toolkit/effects.h"
#include "game/toolkit/placing.h"

namespace {

cb::Vec2 restPlace(const Screen& screen) {
  return {screen.width(), 384 * screen.by()};
}

}  // namespace

cb::ScrollView* addPalette(cb::Node* parent, const Screen& screen, float innerHeight, int shelves,
                           PaletteStart start, std::vector<cb::Sprite*>* shelfSprites) {
  const float ky = screen.ky(), by = screen.by();
  cb::ScrollView* palette = cb::ScrollView::create();
  palette->setDirection(cb::ScrollView::Direction::VERTICAL);
  palette->setContentSize({250 * ky, screen.height()});
  palette->setAnchorPoint({1.f, 0.5f});
  palette->setPosition(screen.width() + 300 * by, 384 * by);
  palette->setTouchEnabled(true);
  palette->setScrollBarEnabled(false);
  palette->setInnerContainerSize({250 * ky, innerHeight});
  parent->addChild(palette, 0);
  if (start == PaletteStart::ScrolledToItsBottom) palette->scrollToBottom(3.0f, false);
  palette->runAction(
      cb::Sequence::create(cb::DelayTime::create(1.5f), cb::MoveTo::create(0.5f, restPlace(screen))));

  // The shelves stand 200 by apart, each at a whole pixel, in the scrolling area under the
  // choices (placeFrame takes a plain node, which would put them on the view itself, unscrolled
  // and over the choices).
  float y = 0;
  for (int k = 0; k < shelves; ++k) {
    cb::Sprite* shelf = placeFrame(palette->getInnerContainer(), "G2L2_Desk1.png", kBottomCentre,
                                   {palette->getContentSize().width / 2, y}, by);
    if (shelfSprites) shelfSprites->push_back(shelf);
    y = std::floor(y + 200 * by);
  }
  return palette;
}

void restPalette(cb::ScrollView* palette, const Screen& screen, PaletteStart start) {
  palette->stopAllActions();
  palette->setPosition(restPlace(screen));
  if (start == PaletteStart::ScrolledToItsBottom) {
    palette->jumpToBottom();
  } else {
    palette->jumpToTop();
  }
}

void addChoiceButtons(ChoicePanel& panel, const std::vector<std::string>& looks, float scale,
                      cb::Vec2 lookAnchor, double lookAtY,
                      const std::function<void(int)>& onChoice) {
  for (size_t k = 0; k < looks.size(); ++k) {
    const int choice = static_cast<int>(k);
    const ChoiceButton c = addChoiceButton(panel.palette, choicePlace(choice) * scale, scale,
                                           looks[k], lookAnchor, lookAtY,
                                           [onChoice, choice] { onChoice(choice); });
    panel.buttons.push_back(c.button);
    panel.looks.push_back(c.look);
  }
}

void pressChoice(const std::vector<cb::Sprite*>& looks, int k) {
  for (size_t j = 0; j < looks.size(); ++j) looks[j]->setScale(static_cast<int>(j) == k ? 0.9f : 1.f);
}

ChoiceButton addChoiceButton(cb::ScrollView* palette, cb::Vec2 at, float scale,
                             const std::string& look, cb::Vec2 lookAnchor, double lookAtY,
                             std::function<void()> onClick) {
  // The button's own picture is see-through: it is the tap area, its child is the look.
  ChoiceButton c;
  c.button = cb::Button::create("BTN_Back.png", "BTN_Back.png");
  c.button->setAnchorPoint(kBottomCentre);
  c.button->setPosition(at);
  c.button->setScale(scale);
  c.button->setTouchEnabled(true);
  c.button->setOpacity(0);
  c.button->addClickEventListener([onClick = std::move(onClick)](cb::Node*) { onClick(); });
  palette->addChild(c.button, 5);
  c.look = placeFrame(c.button, look, lookAnchor, layout::within(c.button, 0.5, lookAtY));
  return c;
}

cb::Button* addNextButton(cb::Node* scene, std::function<void()> onClick) {
  cb::Button* next = cb::Button::create("BTN_Right.png", "BTN_Right.png");
  next->setAnchorPoint(kCentre);
  next->setPosition(PARKING_POINT);
  next->setScale(0);
  next->addClickEventListener([onClick = std::move(onClick)](cb::Node* n) {
    auto* button = static_cast<cb::Button*>(n);
    squeezeButton(button);
    button->setTouchEnabled(false);
    onClick();
  });
  scene->addChild(next, 5);
  return next;
}

cb::Vec2 nextButtonPlace(const Screen& screen) {
  return {screen.width() - 320 * screen.ky(), 700 * screen.ky()};
}

void bringInNextButton(cb::Button* next, const Screen& screen) {
  next->setPosition(nextButtonPlace(screen));
  next->runAction(cb::ScaleTo::create(0.5f, screen.ky()));
}
