#include "game/toolkit/workshop_scene.h"

#include <utility>

#include "engine/action/action.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "game/core/game_state.h"
#include "game/core/host_calls.h"
#include "game/toolkit/atlases.h"
#include "game/toolkit/back_button.h"
#include "game/toolkit/data_failure.h"
#include "game/toolkit/effects.h"
#include "game/toolkit/placing.h"
#include "game/toolkit/sound.h"

bool WorkshopScene::init() {
  if (!cb::Scene::init()) return false;
  loadGameAtlases();
  screen_ = Screen::ofWindow();
  const std::optional<DataFailure> failure = readLevelData();
  buildRoom();
  back_ = addBackButton(this, screen_.canvas(60, 700), screen_.ky(), 5,
                        [this] { leaveForTheShop(); });
  if (failure) {
    leaveOnDataError(this, failure->message, failure->file);
    return true;
  }
  build();
  return true;
}

void WorkshopScene::leaveForTheShop() {
  beforeLeaving();
  squeezeButton(back_);
  back_->setTouchEnabled(false);
  if (backAdvert_ == BackButton::WithAdvert) host::showAdvert();
  // The shop entry stays ShopEntry::Failed: the customer leaves sad.
  showScene(SceneId::Shop);
}

void WorkshopScene::openNextScene(SceneId next) {
  cb::Scene* scene = buildScene(next);
  playSound("Winner_S1.mp3");
  showBuiltScene(scene);
}

void WorkshopScene::celebrateTheFinishedItem(cb::Node* palette, cb::Node* doneButton,
                                             std::function<MadeItem()> whatWasMade) {
  const float W = screen_.width(), kx = screen_.kx();
  palette->runAction(cb::MoveBy::create(0.5f, {500 * kx, 0}));
  doneButton->runAction(
      cb::Sequence::create(cb::DelayTime::create(0.5f), cb::FadeOut::create(1.0f)));
  playSound("Complete_E1.mp3");
  // Hearts from the bottom centre, confetti from both bottom corners.
  addParticles(this, "Part_Heart1.plist", {W / 2, 0}, kx, 100);
  addParticles(this, "Part_Confatti1.plist", {W, 0}, kx, 100);
  addParticles(this, "Part_Confatti2.plist", {0, 0}, kx, 100);
  scheduleOnce(
      [whatWasMade = std::move(whatWasMade)](float) {
        GameState& state = gameState();
        state.shopEntry = ShopEntry::Won;  // the customer pays and takes the parcel
        state.madeItem = whatWasMade();    // for the album
        showScene(SceneId::Shop);
      },
      3.0f, "finishTheOrder");
}

cb::Sprite* addClothesRoomPicture(cb::Node* room, const Screen& screen, const std::string& file) {
  return placePicture(room, file, kBottomCentre, screen.canvas(512, 0),
                      cb::Vec2(screen.bx(), screen.by()));
}

cb::Sprite* addShoeRoomPicture(cb::Node* room, const Screen& screen, const std::string& file) {
  return placePicture(room, file, kBottomCentre, {screen.width() / 2, 0},
                      cb::Vec2(screen.bx(), screen.by()));
}

cb::Sprite* addTable(cb::Node* room, const Screen& screen, const std::string& frame) {
  return placeFrame(room, frame, {0.f, 0.5f}, {0, screen.height() / 2}, screen.ky());
}

cb::ProgressTimer* addRisingBar(cb::Node* holder, const std::string& frame, float percent) {
  cb::ProgressTimer* bar = cb::ProgressTimer::create(cb::Sprite::createWithSpriteFrameName(frame));
  bar->setType(cb::ProgressTimer::Type::BAR);
  bar->setMidpoint({0.5f, 0.f});
  bar->setBarChangeRate({0.f, 1.f});
  bar->setPosition(layout::within(holder, 0.5, 0.5));
  bar->setPercentage(percent);
  holder->addChild(bar, 0);
  return bar;
}
