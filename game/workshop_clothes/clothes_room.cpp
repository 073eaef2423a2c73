#include "game/workshop_clothes/clothes_room.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "game/core/layout.h"
#include "game/toolkit/effects.h"
#include "game/toolkit/sound.h"
#include "game/toolkit/data_failure.h"
#include "game/toolkit/workshop_room.h"
#include "game/workshop_clothes/clothes_data.h"

namespace clothes_room {

cb::Sprite* addBackground(cb::Node* scene, const char* picture) {
  cb::Sprite* bg = cb::Sprite::create(picture);
  bg->setAnchorPoint({0.5f, 0.f});
  bg->setPosition(layout::canvas(512, 0));
  // Width and height have separate factors, so the picture may be stretched out of proportion.
  bg->setScale(layout::bx(), layout::by());
  scene->addChild(bg, 0);
  return bg;
}

cb::Sprite* addTable(cb::Node* scene) {
  return workshop_room::addTable(scene, "TableDeco_1.png");
}

cb::Sprite* addPatternCard(cb::Node* scene, int line, int item) {
  return addFrame(scene, cb::format("G1L%d_Pattern%d.png", line, item), {0.5f, 0.5f},
                  layout::canvas(267, 634), layout::ky());
}

cb::Sprite* addFrame(cb::Node* parent, const std::string& frame, cb::Vec2 anchor, cb::Vec2 position,
                     float scale, int z) {
  cb::Sprite* sprite = cb::Sprite::createWithSpriteFrameName(frame);
  sprite->setAnchorPoint(anchor);
  sprite->setPosition(position);
  sprite->setScale(scale);
  parent->addChild(sprite, z);
  return sprite;
}

void praiseTheStep(cb::Sprite* background) {
  praise();
  addParticles(background, "LC_Part_3.plist", layout::within(background, 0.5, 0.5), 1.0f, 0);
}

cb::Button* leaveOnDataError(cb::Scene* scene, std::function<void()> onBack,
                             const std::string& message) {
  cb::Button* back = workshop_room::addBackButton(scene, std::move(onBack));
  // Every clothes scene reads its data from the one file: it is what is broken.
  ::leaveOnDataError(scene, message, clothes_data::kFile);
  return back;
}

}  // namespace clothes_room
