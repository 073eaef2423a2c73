#include "game/workshop_clothes/finished_garment.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/sprite.h"
#include "game/core/layout.h"
#include "game/toolkit/placing.h"
#include "game/workshop_clothes/clothes_item.h"

using layout::within;

FinishedGarment buildGarment(int line, int item, const std::vector<cb::Vec2>& places) {
  FinishedGarment g;
  g.garment = cb::Sprite::createWithSpriteFrameName(cb::format("G1L%d_Wear%d.png", line, item));
  g.garment->setAnchorPoint(kCentre);
  // Boxes without a picture: a decoration goes at the centre of one.
  for (const cb::Vec2& place : places) {
    cb::Sprite* box = cb::Sprite::create();
    box->setContentSize({100, 100});
    box->setPosition(place);
    g.garment->addChild(box, 0);
    g.places.push_back(box);
  }
  return g;
}

cb::Sprite* putGarmentDecoration(cb::Sprite* place, int line, const std::string& decoration) {
  place->removeAllChildren();  // the previous decoration and its sparkle
  return placeFrame(place, decoration + ".png", kCentre, within(place, 0.5, 0.5),
                    line == 1 ? 0.8f : 1.0f);
}

FinishedGarment buildFinishedGarment(int line, int item,
                                     const std::vector<PlacedDecoration>& decorations,
                                     std::vector<std::string>& problems) {
  const Checked<ClothesDecorating>& data = clothesItem(line, item).decorating;
  if (!data) {
    problems.push_back(data.error);
    return {};
  }
  FinishedGarment g = buildGarment(line, item, data->places);
  for (const PlacedDecoration& d : decorations) {
    const bool offered = std::any_of(
        data->choices.begin(), data->choices.end(),
        [&d](const ClothesDecorationChoice& c) { return c.decoration == d.name; });
    // Clothes decorating puts its one decoration on the first place.
    if (d.place != 0 || !offered || g.places.empty()) {
      problems.push_back(cb::format("G1L%d_Wear%d has no decoration %s on place %d", line, item,
                                    d.name.c_str(), d.place));
      continue;
    }
    putGarmentDecoration(g.places[0], line, d.name);
  }
  return g;
}
