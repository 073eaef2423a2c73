#include "game/screens/title_scene.h"

#include "engine/action/action.h"
#include "engine/core/log.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/scene/sprite.h"
#include "engine/services/audio.h"
#include "engine/services/key_value_store.h"
#include "engine/ui/button.h"
#include "game/core/host_calls.h"
#include "game/core/layout.h"
#include "game/core/game_state.h"
#include "game/core/host_calls.h"
#include "game/characters/animal_views.h"
#include "game/toolkit/adult_gate.h"
#include "game/toolkit/atlases.h"
#include "game/toolkit/effects.h"
#include "game/toolkit/sound.h"
#include "game/core/scene_id.h"

using layout::bx;
using layout::by;
using layout::canvas;
using layout::ky;
using layout::times;
using layout::within;

TitleScene* TitleScene::create() {
  return cb::createNode<TitleScene>();
}

TitleScene::TitleScene() = default;
TitleScene::~TitleScene() = default;

bool TitleScene::init() {
  if (!cb::Scene::init()) return false;

  if (musicOn()) startMusic();

  listenToBackKey();

  loadGameAtlases();
  WIN_SIZE = cb::Engine::current().director().getWinSize();
  const float W = WIN_SIZE.width;

  const float k = ky();
  BTN_POS = {{100 * k, 70 * k}, {210 * k, 70 * k}, {320 * k, 70 * k}};
  TITLE_POS = {{330, 250}, {280, 83}};
  gameState().shopEntry = ShopEntry::Begin;

  BG_SPR = cb::Sprite::create("BG_M1.png");
  BG_SPR->setAnchorPoint({0.5f, 0.f});
  BG_SPR->setPosition(static_cast<float>(0.5 * W), 0);
  BG_SPR->setScale(bx(), by());
  addChild(BG_SPR, 0);

  BACK_LAYER = cb::Layer::create();
  addChild(BACK_LAYER, 0);
  MS_DECO(BACK_LAYER, "BACK");

  FRONT_LAYER = cb::Layer::create();
  addChild(FRONT_LAYER, 3);
  MS_DECO(FRONT_LAYER, "FRONT");

  // The title holder is never seen; its frame's size gives the title parts their space.
  TITLE_NODE = cb::Sprite::createWithSpriteFrameName("Main_Title.png");
  TITLE_NODE->setAnchorPoint({0.5f, 0.5f});
  TITLE_NODE->setPosition(canvas(550, 550));
  TITLE_NODE->setScale(k);
  TITLE_NODE->setName("BEGIN");
  TITLE_NODE->setOpacity(0);
  addChild(TITLE_NODE, 5);

  for (int i = 0; i < 2; ++i) {
    cb::Sprite* part = cb::Sprite::createWithSpriteFrameName(cb::format("MTitle%d.png", i + 1));
    part->setAnchorPoint({0.5f, 0.5f});
    part->setPosition(TITLE_POS[i].x, TITLE_POS[i].y + 768);
    TITLE_NODE->addChild(part, 5);
    TITLE_SPR.push_back(part);
    TITLE_ANIM_1(i);
  }

  // The monkey stands, waves and dances in turn, 3 seconds each, rebuilt every time.
  CHAR_NODE = cb::Sprite::create();
  CHAR_NODE->setContentSize({200, 300});
  CHAR_NODE->setAnchorPoint({0.5f, 0.f});
  CHAR_NODE->setPosition(canvas(150, 50));
  CHAR_NODE->setScale(times(1.2, by()));
  CHAR_NODE->setOpacity(0);
  addChild(CHAR_NODE, 6);
  auto mood = [](const char* expression) {
    std::string e = expression;
    return cb::CallFuncN::create([e](cb::Node* n) { showFrontView(n, Animal::Monkey, e); });
  };
  CHAR_NODE->runAction(cb::RepeatForever::create(
      cb::Sequence::create(mood("NORMAL"), cb::DelayTime::create(3), mood("HEY"),
                           cb::DelayTime::create(3), mood("HAPPY"), cb::DelayTime::create(3))));

  BTN_LAYER = cb::Layer::create();
  addChild(BTN_LAYER, 7);

  PLAY_BTN = cb::Button::create("BTN_Play.png", "BTN_Play.png");
  PLAY_BTN->setPosition(canvas(550, 200));
  PLAY_BTN->setAnchorPoint({0.5f, 0.5f});
  PLAY_BTN->setScale(k);
  BTN_LAYER->addChild(PLAY_BTN);
  pulseBetween(PLAY_BTN, 0, 0.5f, times(1.1, k), k, true);

  SOUND_BTN = cb::Button::create();
  SOUND_BTN->setPosition(BTN_POS[1]);
  SOUND_BTN->setAnchorPoint({0.5f, 0.5f});
  SOUND_BTN->setScale(k);
  BTN_LAYER->addChild(SOUND_BTN);
  showSoundSwitch(SOUND_BTN, anySoundOn());
  followMusicSwitch();

  RATE_BTN = cb::Button::create("BTN_Rate.png", "BTN_Rate.png");
  RATE_BTN->setPosition(BTN_POS[0]);
  RATE_BTN->setAnchorPoint({0.5f, 0.5f});
  RATE_BTN->setScale(k);
  BTN_LAYER->addChild(RATE_BTN);

  MORE_BTN = cb::Button::create("BTN_More.png", "BTN_More.png");
  MORE_BTN->setPosition(BTN_POS[2]);
  MORE_BTN->setAnchorPoint({0.5f, 0.5f});
  MORE_BTN->setScale(k);
  BTN_LAYER->addChild(MORE_BTN);

  // The grown-ups' way in: small and plain, in the top left corner, away from the child's row.
  cornerButton_ = cb::Button::create("BTN_Parents.png", "BTN_Parents.png");
  cornerButton_->setAnchorPoint({0.5f, 0.5f});
  cornerButton_->setPosition(60 * k, WIN_SIZE.height - 60 * k);
  cornerButton_->setScale(k);
  BTN_LAYER->addChild(cornerButton_);
  cornerButton_->addClickEventListener([this](cb::Node*) { openParentsCorner(); });

  RATE_BTN->addClickEventListener([this](cb::Node*) { RATE_BTN_CLICKED(); });
  SOUND_BTN->addClickEventListener([this](cb::Node*) { SOUND_BTN_CLICKED(); });
  MORE_BTN->addClickEventListener([this](cb::Node*) { MORE_BTN_CLICKED(); });
  PLAY_BTN->addClickEventListener([this](cb::Node*) { PLAY_BTN_CLICKED(); });
  return true;
}

void TitleScene::MS_DECO(cb::Node* layer, std::string part) {
  const float W = WIN_SIZE.width;
  const float H = WIN_SIZE.height;
  if (part == "BACK") {
    cb::Sprite* deco1 = cb::Sprite::createWithSpriteFrameName("MS_Deco1.png");
    deco1->setAnchorPoint({0.9f, 0.9f});
    deco1->setPosition(W, H);
    deco1->setScale(by());
    layer->addChild(deco1);

    cb::Sprite* wall = cb::Sprite::create("BG_SideW3.png");
    wall->setAnchorPoint({0.f, 1.f});
    wall->setPosition(0, H);
    wall->setScale(by());
    layer->addChild(wall);

    cb::Sprite* deco2 = cb::Sprite::createWithSpriteFrameName("MS_Deco2.png");
    deco2->setAnchorPoint({0.45f, 0.f});
    deco2->setPosition(wall->getContentSize().width + 20, 40);
    wall->addChild(deco2);
  } else if (part == "FRONT") {
    cb::Sprite* table = cb::Sprite::create("Table_A1.png");
    table->setAnchorPoint({1.f, 0.f});
    table->setPosition(W, 0);
    table->setScale(bx(), by());
    FRONT_LAYER->addChild(table);

    cb::Sprite* deco0 = cb::Sprite::createWithSpriteFrameName("MS_Deco0.png");
    deco0->setAnchorPoint({0.45f, 0.f});
    deco0->setPosition(static_cast<float>(0.65 * W), 60 * by());
    deco0->setScale(by());
    FRONT_LAYER->addChild(deco0);

    const float h = deco0->getContentSize().height;
    struct Child {
      const char* frame;
      cb::Vec2 at;
    };
    const Child children[] = {
        {"MS_Deco4.png", within(deco0, 0.75, 0.55)},
        {"MS_Deco5.png", {-50, static_cast<float>(0.8 * h)}},
        {"MS_Deco6.png", {-50, static_cast<float>(0.1 * h)}},
    };
    for (const Child& c : children) {
      cb::Sprite* s = cb::Sprite::createWithSpriteFrameName(c.frame);
      s->setAnchorPoint({0.5f, 0.3f});
      s->setPosition(c.at);
      deco0->addChild(s);
    }
  }
}

void TitleScene::TITLE_ANIM_1(int index) {
  if (index < 0 || index >= static_cast<int>(TITLE_SPR.size())) return;
  TITLE_SPR[index]->runAction(
      cb::Sequence::create(cb::DelayTime::create(static_cast<float>(index + 0.2)),
                           cb::EaseBackOut::create(cb::MoveTo::create(1.0f, TITLE_POS[index])),
                           cb::CallFunc::create([this, index] { TITLE_ANIM_2(index); })));
  // Once per title part, so two such pulses run on the holder together.
  const float k = ky();
  pulseBetween(TITLE_NODE, 2, 1, times(0.98, k), k, true);
}

void TitleScene::TITLE_ANIM_2(int index) {
  // The two parts breathe in opposite phase.
  if (index == 0) {
    pulseBetween(TITLE_SPR[0], 0, 0.5f, 0.98f, 1, true);
  } else if (index == 1) {
    pulseBetween(TITLE_SPR[1], 0, 0.5f, 1, 0.98f, true);
  }
}

void TitleScene::onKeyReleased(cb::KeyCode key) {
  if (key != cb::KeyCode::Back) return;
  // The back key closes the grown-ups' gate first.
  if (!AdultGate::dismissIn(this)) host::passBackKey();
}

void TitleScene::onBackKeyReleased() {
  onKeyReleased(cb::KeyCode::Back);
}

void TitleScene::PLAY_BTN_CLICKED() {
  squeezeButton(PLAY_BTN);
  playSound("Effect_B2.mp3");
  PLAY_BTN->setTouchEnabled(false);  // a second tap does nothing
  showSceneWhenReady(SceneId::Shop, PLAY_BTN);
}

void TitleScene::SOUND_BTN_CLICKED() {
  squeezeButton(SOUND_BTN);
  playSound("Click_A2.mp3");  // heard only if sound was on
  // The child's one button: everything off, or everything on again.
  const bool on = !anySoundOn();
  setEffectsOn(on);
  setMusicOn(on);
  showSoundSwitch(SOUND_BTN, on);
  followMusicSwitch();
}

void TitleScene::RATE_BTN_CLICKED() {
  squeezeButton(RATE_BTN);
  playSound("Click_A2.mp3");
  AdultGate::ask(this, [] { host::openRatePage(); });
}

void TitleScene::MORE_BTN_CLICKED() {
  squeezeButton(MORE_BTN);
  playSound("Click_A2.mp3");
  AdultGate::ask(this, [] { host::openMoreGames(); });
}

void TitleScene::openParentsCorner() {
  squeezeButton(cornerButton_);
  playSound("Click_A2.mp3");
  AdultGate::ask(this, [this] { showSceneWhenReady(SceneId::ParentsCorner, cornerButton_); });
}
