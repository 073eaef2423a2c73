#include "game/toolkit/back_button.h"

#include <utility>

#include "engine/runtime/engine.h"
#include "engine/services/audio.h"
#include "engine/ui/button.h"
#include "game/toolkit/effects.h"
#include "game/toolkit/placing.h"
#include "game/toolkit/sound.h"

cb::Button* addBackButton(cb::Node* parent, cb::Vec2 at, float scale, int z,
                          std::function<void()> onClick) {
  cb::Button* back = cb::Button::create("BTN_Back.png", "BTN_Back.png");
  back->setAnchorPoint(kCentre);
  back->setPosition(at);
  back->setScale(scale);
  back->setTouchEnabled(true);
  back->addClickEventListener([onClick = std::move(onClick)](cb::Node*) { onClick(); });
  parent->addChild(back, z);
  return back;
}

void pressBackButton(cb::Button* back) {
  cb::Engine::current().audio().stopAllEffects();
  playSound("Effect_B1.mp3");
  back->setTouchEnabled(false);
  squeezeButton(back);
}
