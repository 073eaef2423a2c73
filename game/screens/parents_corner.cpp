#include "game/screens/parents_corner.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "game/album/album.h"
#include "game/core/layout.h"
#include "game/core/scene_id.h"
#include "game/toolkit/asked_twice.h"
#include "game/toolkit/atlases.h"
#include "game/toolkit/effects.h"
#include "game/toolkit/sound.h"

using layout::bx;
using layout::by;
using layout::canvas;
using layout::ky;

namespace {

// The panel's picture is 920 x 620; the rows and the note are placed in its own coordinates:
// the switches and actions in a column on the left, the note on privacy on the right.
constexpr float kRowsLeft = 56;
constexpr float kControlsX = 420;
constexpr float kControlScale = 0.85f;
constexpr float kFirstRowY = 440;
constexpr float kRowStep = 110;
constexpr float kNoteX = 720;

const cb::Color4B kInk{59, 38, 64, 255};
const cb::Color4B kHeading{214, 64, 120, 255};

// Short lines, so the note reads at a glance on a phone.
constexpr const char* kPrivacyNote =
    "Critter Boutique\n"
    "collects nothing\n"
    "and sends nothing.\n"
    "It needs no network\n"
    "and no account.\n"
    "\n"
    "What you choose here\n"
    "stays on this device.";

const char* switchPicture(bool on) {
  return on ? "Switch_On.png" : "Switch_Off.png";
}

void showSwitch(cb::Button* button, bool on) {
  button->loadTextures(switchPicture(on), switchPicture(on), "", cb::Button::TextureResType::LOCAL);
}

}  // namespace

std::vector<CornerAction> cornerActions() {
  // Each card is saved or deleted in the album itself, past the same gate.
  return {{"The album", "Clear", [] { Album::clearThisGamesAlbum(); }, "Sure?"}};
}

bool ParentsCornerScene::init() {
  if (!cb::Scene::init()) return false;
  listenToBackKey();
  loadGameAtlases();
  const cb::Size win = cb::Engine::current().director().getWinSize();
  // As large as the window lets it be (the card is 920 x 620), for a grown-up's thumb on a phone.
  scale_ = std::min(win.width / 1024.f, win.height / 700.f);

  // The title's room behind a paper card.
  cb::Sprite* room = cb::Sprite::create("BG_M1.png");
  room->setAnchorPoint({0.5f, 0.f});
  room->setPosition(win.width / 2, 0);
  room->setScale(bx(), by());
  addChild(room, 0);

  panel_ = cb::Sprite::create("Parents_Panel.png");
  panel_->setAnchorPoint({0.5f, 0.5f});
  // In the middle; on a window too narrow for that, a little right and down, clear of the back
  // button in the top left corner.
  const bool narrow = win.width / 2 - 460 * scale_ < 130 * ky();
  panel_->setPosition(win.width / 2 + (narrow ? 33 * scale_ : 0),
                      win.height / 2 - (narrow ? 34 * scale_ : 0));
  panel_->setScale(scale_);
  addChild(panel_, 1);

  addText("Parents' corner", 48, {460, 555}, {0.5f, 0.5f}, true);

  addText("Sound effects", 34, {kRowsLeft, kFirstRowY}, {0.f, 0.5f}, false);
  effectsSwitch_ =
      addButton(switchPicture(effectsOn()), {kControlsX, kFirstRowY}, [this] { flipEffects(); });
  addText("Music", 34, {kRowsLeft, kFirstRowY - kRowStep}, {0.f, 0.5f}, false);
  musicSwitch_ = addButton(switchPicture(musicOn()), {kControlsX, kFirstRowY - kRowStep},
                           [this] { flipMusic(); });
  for (CornerAction& action : cornerActions()) addActionRow(std::move(action));

  addText("Privacy", 36, {kNoteX, kFirstRowY + 10}, {0.5f, 0.5f}, true);
  cb::Label* note = addText(kPrivacyNote, 28, {kNoteX, kFirstRowY - 40}, {0.5f, 1.f}, false);
  note->setAlignment(cb::TextAlign::Center);

  backButton_ = cb::Button::create("BTN_Back.png", "BTN_Back.png");
  backButton_->setAnchorPoint({0.5f, 0.5f});
  backButton_->setPosition(canvas(60, 708));
  backButton_->setScale(ky());
  backButton_->addClickEventListener([this](cb::Node*) { goBack(); });
  addChild(backButton_, 9);
  return true;
}

cb::Label* ParentsCornerScene::addText(const std::string& text, float size, cb::Vec2 at,
                                       cb::Vec2 anchor, bool heading) {
  // Drawn at the window's own size, so it stays sharp at any scale.
  cb::Label* label = cb::Label::createWithTTF(text, "ARLRDBD.ttf", size * scale_);
  label->setTextColor(heading ? kHeading : kInk);
  label->setAnchorPoint(anchor);
  label->setAlignment(anchor.x == 0 ? cb::TextAlign::Left : cb::TextAlign::Center);
  label->setPosition(at);
  label->setScale(1.0f / scale_);
  panel_->addChild(label, 2);
  return label;
}

cb::Button* ParentsCornerScene::addButton(const std::string& picture, cb::Vec2 at,
                                          std::function<void()> onClick) {
  cb::Button* button = cb::Button::create(picture, picture);
  button->setAnchorPoint({0.5f, 0.5f});
  button->setPosition(at);
  button->setScale(kControlScale);
  button->addClickEventListener([button, onClick = std::move(onClick)](cb::Node*) {
    squeezeButton(button, kControlScale);
    onClick();
  });
  panel_->addChild(button, 2);
  return button;
}

cb::Button* ParentsCornerScene::addActionRow(CornerAction action) {
  const int row = static_cast<int>(actions_.size());
  if (row >= kActionRowsRoom) return nullptr;
  const float y = kFirstRowY - (2 + row) * kRowStep;
  addText(action.what, 34, {kRowsLeft, y}, {0.f, 0.5f}, false);
  // What a press does, once the word it may change is on the button.
  auto press = std::make_shared<std::function<void()>>();
  cb::Button* button = addButton("Parents_Button.png", {kControlsX, y}, [press] {
    playSound("Click_A2.mp3");
    if (*press) (*press)();
  });
  // The button's word, on it.
  const float textScale = scale_ * kControlScale;
  cb::Label* word = cb::Label::createWithTTF(action.button, "ARLRDBD.ttf", 32 * textScale);
  word->setTextColor({255, 255, 255, 255});
  word->setAnchorPoint({0.5f, 0.5f});
  word->setPosition(layout::within(button, 0.5, 0.55));
  word->setScale(1.0f / textScale);
  button->addChild(word, 1);
  *press =
      action.question.empty() ? action.run : askedTwice(button, word, action.question, action.run);
  actions_.push_back(std::move(action));
  return button;
}

void ParentsCornerScene::flipEffects() {
  const bool on = !effectsOn();
  setEffectsOn(on);
  showSwitch(effectsSwitch_, on);
  playSound("Click_A2.mp3");  // heard when they have just come on
}

void ParentsCornerScene::flipMusic() {
  playSound("Click_A2.mp3");
  const bool on = !musicOn();
  setMusicOn(on);
  showSwitch(musicSwitch_, on);
  followMusicSwitch();
}

void ParentsCornerScene::onBackKeyReleased() {
  if (backButton_->isTouchEnabled()) goBack();
}

void ParentsCornerScene::goBack() {
  squeezeButton(backButton_);
  playSound("Effect_B1.mp3");
  backButton_->setTouchEnabled(false);
  showScene(SceneId::Title);
}
