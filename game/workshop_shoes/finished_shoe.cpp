#include "game/workshop_shoes/finished_shoe.h"

#include <algorithm>

#include "engine/action/action.h"
#include "engine/core/log.h"
#include "engine/scene/sprite.h"
#include "game/core/layout.h"
#include "game/toolkit/placing.h"
#include "game/workshop_shoes/shoe_upper.h"

using layout::within;

namespace {

// The wings' second half: its frame and where it hinges.
struct Wing {
  const char* decoration;
  const char* otherHalf;
  cb::Vec2 anchor;
};
constexpr Wing kWings[] = {
    {"Deco_WingD1", "Deco_WingD1x.png", {1.f, 0.2f}},
    {"Deco_WingD2", "Deco_WingD2x.png", {0.95f, 0.2f}},
};

// One flap a second, from (from) to (to) and back, forever.
void flap(cb::Node* wing, cb::Vec2 from, cb::Vec2 to) {
  wing->runAction(cb::RepeatForever::create(cb::Sequence::create(
      cb::ScaleTo::create(0.5f, from.x, from.y), cb::ScaleTo::create(0.5f, to.x, to.y))));
}

}  // namespace

FinishedShoe buildShoe(int item, cb::Color3B colour, const std::vector<cb::Vec2>& places) {
  FinishedShoe shoe;
  shoe.item = item;
  shoe.sole = cb::Sprite::createWithSpriteFrameName(cb::format("G2L1_FooterB%d.png", item));
  shoe.sole->setAnchorPoint(kBottomCentre);
  const cb::Size sole = shoe.sole->getContentSize();
  float top = sole.height;
  if (cb::Sprite* upper = buildShoeUpper(shoe.sole, item, colour, ShoeLook::Finished))
    top = std::max(top, upper->getPositionY() + upper->getContentSize().height);
  shoe.box = {{0, 0}, {sole.width, top}};
  // Boxes without a picture: a decoration goes at the centre of one.
  for (const cb::Vec2& place : places) {
    cb::Sprite* holder = cb::Sprite::create();
    holder->setContentSize({100, 100});
    holder->setAnchorPoint(kCentre);
    holder->setPosition(place);
    shoe.sole->addChild(holder, 10);
    shoe.places.push_back(holder);
  }
  return shoe;
}

cb::Sprite* putShoeDecoration(FinishedShoe& shoe, const ShoeDecorationChoice& choice) {
  const int p = choice.place;
  cb::Sprite* holder = shoe.places[static_cast<size_t>(p)];
  // Some places sit in front of the strap (item 1, place 3) or behind the shoe (items 2 and 4,
  // place 1); once moved, they stay there.
  if (p == 3 && shoe.item == 1) shoe.sole->reorderChild(holder, 2);
  if (p == 1 && (shoe.item == 2 || shoe.item == 4)) shoe.sole->reorderChild(holder, 0);

  // A place holds one decoration: the new one replaces the old.
  holder->removeAllChildren();
  const cb::Vec2 centre(50, 50);
  cb::Sprite* deco =
      placeFrame(holder, choice.decoration + ".png", choice.anchor, centre, choice.scale, 1);
  for (const Wing& wing : kWings) {
    if (choice.decoration != wing.decoration) continue;
    // The second wing opens the other way; the two flap in opposite phase.
    cb::Sprite* other = placeFrame(holder, wing.otherHalf, wing.anchor, centre, choice.scale);
    flap(other, {0.9f, 1.f}, {1.f, 0.9f});
    flap(deco, {1.f, 0.9f}, {0.9f, 1.f});
  }
  if (choice.decoration == "Deco_LineD1") {
    placeFrame(deco, "Deco_LineD1x.png", kCentre, within(deco, 0.5, 0.5));
  }
  return deco;
}

FinishedShoe buildFinishedShoe(int item, cb::Color3B colour,
                               const std::vector<PlacedDecoration>& decorations,
                               std::vector<std::string>& problems) {
  const Checked<ShoeDecorating>& data = shoeDecorating(lineNumber(ProductLine::Shoes), item);
  if (!data) {
    problems.push_back(data.error);
    return {};
  }
  FinishedShoe shoe = buildShoe(item, colour, data->places);
  for (const PlacedDecoration& d : decorations) {
    const auto choice = std::find_if(
        data->choices.begin(), data->choices.end(), [&d](const ShoeDecorationChoice& c) {
          return c.decoration == d.name && c.place == d.place;
        });
    if (choice == data->choices.end() || static_cast<size_t>(d.place) >= shoe.places.size()) {
      problems.push_back(
          cb::format("shoe %d has no decoration %s on place %d", item, d.name.c_str(), d.place));
      continue;
    }
    putShoeDecoration(shoe, *choice);
  }
  return shoe;
}
