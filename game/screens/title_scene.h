#pragma once
// The title screen: the shop room, the game's name dropping in and breathing, the monkey at the
// counter cycling through three moods, and four buttons: Play (to the shop), sound on/off, rate
// the game and more games; the two links ask the grown-ups' gate first. A small button in the
// top left corner opens the parents' corner, through the same gate. The hardware back key closes
// the gate when it shows, else goes to the host activity. Building the title
// sets the shop entry to ShopEntry::Begin, so the shop always starts with a new customer from here.

#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/runtime/touch.h"
#include "engine/scene/scene.h"

namespace cb {
class Button;
class Layer;
class Node;
class Sprite;
}  // namespace cb

class TitleScene : public cb::Scene {
 public:
  static TitleScene* create();

  TitleScene();
  ~TitleScene() override;
  bool init() override;

  // "BACK" or "FRONT" room decor; other texts add nothing.
  void MS_DECO(cb::Node* layer, std::string part);
  // The drop-in (1) and the breathing (2) of title part 0 or 1.
  void TITLE_ANIM_1(int index);
  void TITLE_ANIM_2(int index);

  // The back key: only its release reaches here.
  void onKeyReleased(cb::KeyCode key);
  void onBackKeyReleased() override;

  void PLAY_BTN_CLICKED();
  void SOUND_BTN_CLICKED();
  void RATE_BTN_CLICKED();
  void MORE_BTN_CLICKED();
  void openParentsCorner();

  // ---- nodes (owned by the node tree) and layout
  cb::Size WIN_SIZE;
  std::vector<cb::Vec2> BTN_POS;    // the bottom row, in window pixels (x and y both use ky)
  std::vector<cb::Vec2> TITLE_POS;  // resting places of the title parts in the holder
  std::vector<cb::Sprite*> TITLE_SPR;
  cb::Sprite* BG_SPR = nullptr;
  cb::Layer* BACK_LAYER = nullptr;
  cb::Layer* FRONT_LAYER = nullptr;
  cb::Layer* BTN_LAYER = nullptr;
  cb::Sprite* TITLE_NODE = nullptr;
  cb::Sprite* CHAR_NODE = nullptr;
  cb::Button* PLAY_BTN = nullptr;
  cb::Button* SOUND_BTN = nullptr;
  cb::Button* RATE_BTN = nullptr;
  cb::Button* MORE_BTN = nullptr;
  cb::Button* cornerButton_ = nullptr;  // the parents' corner, through the gate
};
