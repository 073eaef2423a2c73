#pragma once
// The title screen: the shop room, the game's name dropping in and breathing, the monkey at the
// counter cycling through three moods, and the buttons: Play (to the shop) in the middle; in the
// bottom row rate the game, sound on/off and more games (the two links ask the grown-ups' gate
// first); the album's book in the bottom right corner (every item made so far); a small button in
// the top left corner opens the parents' corner, through the same gate. The hardware back key closes the gate when it shows, else goes to the host activity.
// Building the title sets the shop entry to ShopEntry::Begin, so the shop always starts with a
// new customer from here.
//
// A new button is one more addButton in init (its picture, its place, what a tap does; the
// squeeze and the click sound come with it); addRowButton places one in the bottom row.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/scene/scene.h"
#include "game/core/layout.h"

namespace cb {
class Button;
class Layer;
class Node;
class Sprite;
}  // namespace cb

// What a child sees of the title.
struct TitleView {
  const cb::Button* playButton = nullptr;
  const cb::Button* soundButton = nullptr;
  const cb::Button* rateButton = nullptr;
  const cb::Button* moreButton = nullptr;
  const cb::Button* cornerButton = nullptr;   // the parents' corner
  const cb::Button* albumButton = nullptr;    // the album's book
  std::vector<const cb::Sprite*> titleParts;  // the name's two parts
};

class TitleScene : public cb::Scene {
 public:
  bool init() override;

  TitleView view() const;

 private:
  // ---- building the title
  void decorateTheBackWalls(cb::Node* layer);
  void setUpTheCounter();
  void dropInTheName();
  void dropInNamePart(int index);
  void breathe(int index);
  void letTheMonkeyPlay();
  // A button of `picture` centred at `at` (window pixels), at scale ky, in the buttons' layer;
  // its click squeezes it, plays the click and then runs `onClick`. An empty picture leaves the
  // button to be dressed by the caller.
  cb::Button* addButton(const std::string& picture, cb::Vec2 at, std::function<void()> onClick);
  // A button of the bottom row at `slot` (0 is the leftmost).
  cb::Button* addRowButton(int slot, const std::string& picture, std::function<void()> onClick);

  // ---- the buttons
  void play();
  void switchTheSound();
  void openParentsCorner();
  void openTheAlbum();

  // The back key closes the grown-ups' gate when it shows, else goes to the host.
  void onBackKeyReleased() override;

  Screen screen_;
  std::vector<cb::Vec2> namePlaces_;  // resting places of the name's parts in their holder

  // ---- nodes (owned by the node tree)
  cb::Layer* frontLayer_ = nullptr;
  cb::Layer* buttons_ = nullptr;
  cb::Sprite* name_ = nullptr;  // never seen: the name's parts lie in it
  std::vector<cb::Sprite*> nameParts_;
  cb::Button* playButton_ = nullptr;
  cb::Button* soundButton_ = nullptr;
  cb::Button* rateButton_ = nullptr;
  cb::Button* moreButton_ = nullptr;
  cb::Button* cornerButton_ = nullptr;
  cb::Button* albumButton_ = nullptr;  // in the bottom right corner, (W - 80 ky, 70 ky)
};
