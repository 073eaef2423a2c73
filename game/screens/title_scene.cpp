#include "game/screens/title_scene.h"

#include <utility>

#include "engine/action/action.h"
#include "engine/core/log.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "game/characters/animal_views.h"
#include "game/core/game_state.h"
#include "game/core/host_calls.h"
#include "game/core/scene_id.h"
#include "game/toolkit/adult_gate.h"
#include "game/toolkit/atlases.h"
#include "game/toolkit/effects.h"
#include "game/toolkit/placing.h"
#include "game/toolkit/sound.h"

using layout::times;
using layout::within;

TitleView TitleScene::view() const {
  TitleView v;
  v.playButton = playButton_;
  v.soundButton = soundButton_;
  v.rateButton = rateButton_;
  v.moreButton = moreButton_;
  v.cornerButton = cornerButton_;
  v.albumButton = albumButton_;
  v.titleParts.assign(nameParts_.begin(), nameParts_.end());
  return v;
}

bool TitleScene::init() {
  if (!cb::Scene::init()) return false;

  if (musicOn()) startMusic();
  listenToBackKey();

  loadGameAtlases();
  screen_ = Screen::ofWindow();
  const Screen& s = screen_;
  const float k = s.ky();
  gameState().shopEntry = ShopEntry::Begin;

  placePicture(this, "BG_M1.png", kBottomCentre, {static_cast<float>(0.5 * s.width()), 0},
               cb::Vec2(s.bx(), s.by()));
  cb::Layer* backLayer = cb::Layer::create();
  addChild(backLayer, 0);
  decorateTheBackWalls(backLayer);
  frontLayer_ = cb::Layer::create();
  addChild(frontLayer_, 3);
  setUpTheCounter();
  dropInTheName();
  letTheMonkeyPlay();

  buttons_ = cb::Layer::create();
  addChild(buttons_, 7);
  playButton_ = cb::Button::create("BTN_Play.png", "BTN_Play.png");
  playButton_->setPosition(s.canvas(550, 200));
  playButton_->setAnchorPoint(kCentre);
  playButton_->setScale(k);
  buttons_->addChild(playButton_);
  pulseBetween(playButton_, 0, 0.5f, times(1.1, k), k, true);
  playButton_->addClickEventListener([this](cb::Node*) { play(); });

  soundButton_ = addRowButton(1, "", [this] { switchTheSound(); });
  showSoundSwitch(soundButton_, anySoundOn());
  followMusicSwitch();
  rateButton_ = addRowButton(0, "BTN_Rate.png",
                             [this] { AdultGate::ask(this, [] { host::openRatePage(); }); });
  moreButton_ = addRowButton(2, "BTN_More.png",
                             [this] { AdultGate::ask(this, [] { host::openMoreGames(); }); });
  // The grown-ups' way in: small and plain, in the top left corner, away from the child's row.
  cornerButton_ =
      addButton("BTN_Parents.png", {60 * k, s.height() - 60 * k}, [this] { openParentsCorner(); });
  // The album's book, in the bottom right corner, clear of Play however it pulses.
  albumButton_ =
      addButton("BTN_Album.png", {s.width() - 80 * k, 70 * k}, [this] { openTheAlbum(); });
  return true;
}

void TitleScene::decorateTheBackWalls(cb::Node* layer) {
  const Screen& s = screen_;
  const float W = s.width(), H = s.height(), by = s.by();
  placeFrame(layer, "MS_Deco1.png", {0.9f, 0.9f}, {W, H}, by);
  cb::Sprite* wall = placePicture(layer, "BG_SideW3.png", {0.f, 1.f}, {0, H}, by);
  placeFrame(wall, "MS_Deco2.png", {0.45f, 0.f}, {wall->getContentSize().width + 20, 40});
}

void TitleScene::setUpTheCounter() {
  const Screen& s = screen_;
  const float W = s.width(), by = s.by();
  placePicture(frontLayer_, "Table_A1.png", {1.f, 0.f}, {W, 0}, cb::Vec2(s.bx(), by));
  cb::Sprite* shelf = placeFrame(frontLayer_, "MS_Deco0.png", {0.45f, 0.f},
                                 {static_cast<float>(0.65 * W), 60 * by}, by);
  const float h = shelf->getContentSize().height;
  placeFrame(shelf, "MS_Deco4.png", {0.5f, 0.3f}, within(shelf, 0.75, 0.55));
  placeFrame(shelf, "MS_Deco5.png", {0.5f, 0.3f}, {-50, static_cast<float>(0.8 * h)});
  placeFrame(shelf, "MS_Deco6.png", {0.5f, 0.3f}, {-50, static_cast<float>(0.1 * h)});
}

void TitleScene::dropInTheName() {
  // The name's holder is never seen; its frame's size gives the name's parts their space.
  name_ = placeFrame(this, "Main_Title.png", kCentre, screen_.canvas(550, 550), screen_.ky(), 5);
  name_->setOpacity(0);
  namePlaces_ = {{330, 250}, {280, 83}};
  for (int i = 0; i < 2; ++i) {
    const cb::Vec2 place = namePlaces_[static_cast<size_t>(i)];
    nameParts_.push_back(placeFrame(name_, cb::format("MTitle%d.png", i + 1), kCentre,
                                    {place.x, place.y + 768}, 1, 5));
    dropInNamePart(i);
  }
}

void TitleScene::dropInNamePart(int index) {
  nameParts_[static_cast<size_t>(index)]->runAction(cb::Sequence::create(
      cb::DelayTime::create(static_cast<float>(index + 0.2)),
      cb::EaseBackOut::create(cb::MoveTo::create(1.0f, namePlaces_[static_cast<size_t>(index)])),
      cb::CallFunc::create([this, index] { breathe(index); })));
  // Once per part of the name, so two such pulses run on the holder together.
  const float k = screen_.ky();
  pulseBetween(name_, 2, 1, times(0.98, k), k, true);
}

void TitleScene::breathe(int index) {
  // The two parts breathe in opposite phase.
  if (index == 0) {
    pulseBetween(nameParts_[0], 0, 0.5f, 0.98f, 1, true);
  } else {
    pulseBetween(nameParts_[1], 0, 0.5f, 1, 0.98f, true);
  }
}

void TitleScene::letTheMonkeyPlay() {
  // The monkey stands, waves and dances in turn, 3 seconds each, rebuilt every time.
  cb::Sprite* monkey = cb::Sprite::create();
  monkey->setContentSize({200, 300});
  monkey->setAnchorPoint(kBottomCentre);
  monkey->setPosition(screen_.canvas(150, 50));
  monkey->setScale(times(1.2, screen_.by()));
  monkey->setOpacity(0);
  addChild(monkey, 6);
  auto mood = [](const char* expression) {
    std::string e = expression;
    return cb::CallFuncN::create([e](cb::Node* n) { showFrontView(n, Animal::Monkey, e); });
  };
  monkey->runAction(cb::RepeatForever::create(
      cb::Sequence::create(mood("NORMAL"), cb::DelayTime::create(3), mood("HEY"),
                           cb::DelayTime::create(3), mood("HAPPY"), cb::DelayTime::create(3))));
}

cb::Button* TitleScene::addRowButton(int slot, const std::string& picture,
                                     std::function<void()> onClick) {
  const float k = screen_.ky();
  return addButton(picture, {(100 + 110 * static_cast<float>(slot)) * k, 70 * k},
                   std::move(onClick));
}

cb::Button* TitleScene::addButton(const std::string& picture, cb::Vec2 at,
                                  std::function<void()> onClick) {
  const float k = screen_.ky();
  cb::Button* button =
      picture.empty() ? cb::Button::create() : cb::Button::create(picture, picture);
  button->setPosition(at);
  button->setAnchorPoint(kCentre);
  button->setScale(k);
  buttons_->addChild(button);
  button->addClickEventListener([button, onClick = std::move(onClick)](cb::Node*) {
    squeezeButton(button);
    playSound("Click_A2.mp3");  // heard only if the sound is on
    onClick();
  });
  return button;
}

void TitleScene::onBackKeyReleased() {
  if (!AdultGate::dismissIn(this)) host::passBackKey();
}

void TitleScene::play() {
  squeezeButton(playButton_);
  playSound("Effect_B2.mp3");
  playButton_->setTouchEnabled(false);  // a second tap does nothing
  showSceneWhenReady(SceneId::Shop, playButton_);
}

void TitleScene::switchTheSound() {
  // The child's one button: everything off, or everything on again.
  const bool on = !anySoundOn();
  setEffectsOn(on);
  setMusicOn(on);
  showSoundSwitch(soundButton_, on);
  followMusicSwitch();
}

void TitleScene::openTheAlbum() {
  albumButton_->setTouchEnabled(false);  // a second tap does nothing
  showSceneWhenReady(SceneId::Album, albumButton_);
}

void TitleScene::openParentsCorner() {
  AdultGate::ask(this, [this] { showSceneWhenReady(SceneId::ParentsCorner, cornerButton_); });
}
