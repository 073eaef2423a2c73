#pragma once
// Nailing, the third of the four shoe scenes. The painted shoe (GameState::shoeColour) rises
// from below, upside down with its sole on top; three nails drop above it one after another, and
// the child taps the hammer nine times: each tap swings it, every third drives the current nail
// in and brings the next. After the ninth the shoe leaves, the second shoe is nailed the same way,
// and decorating follows. The back button leads to the shop (no advert here).

#include <vector>

#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "game/toolkit/workshop_scene.h"

namespace cb {
class Layer;
class Node;
class Sprite;
}  // namespace cb

// What a child sees of the scene.
struct NailingView {
  const cb::Sprite* pressTarget = nullptr;  // the hammer
  bool takesPress = false;                  // a tap on the hammer is taken now
  int strike = 1;                           // the strike of this shoe to come, 1 to 9
  const cb::Sprite* sole = nullptr;         // the shoe, upside down
  std::vector<const cb::Sprite*> nails;     // this shoe's three nails
  std::vector<cb::Vec2> nailPlaces;         // where each stands once it has dropped
  int shoe = 1;                             // 1 or 2
};

class NailingScene : public WorkshopScene {
 public:
  NailingScene();
  ~NailingScene() override;

  // Strikes per shoe: three for each of its three nails.
  static constexpr int kStrikes = 9;

  NailingView view() const;
  int item() const { return item_; }
  cb::Color3B colour() const { return colour_; }

  // ---- the layout, shared with the workshop sheet
  // Where the upside-down shoe stands once it has risen.
  static cb::Vec2 shoeInPlace(const Screen& screen);
  // The painted shoe of `item` at `at`, upside down with its sole on top.
  static cb::Sprite* placeTheShoe(cb::Node* room, const Screen& screen, int item,
                                  cb::Color3B colour, cb::Vec2 at);
  // Where each of the three nails stands once it has dropped.
  static std::vector<cb::Vec2> nailPlaces(const Screen& screen);
  // Nail picture `picture` (1 to 3) at `at`, hanging from its head.
  static cb::Sprite* placeTheNail(cb::Node* room, const Screen& screen, int picture, cb::Vec2 at);
  // How far a blow sinks a nail: whole pixels, the same on every screen.
  static cb::Vec2 nailSunkByABlow();
  // The head of a driven nail left on the shoe's tread, under where the nail stood.
  static cb::Sprite* leaveTheNailHead(cb::Sprite* sole, const cb::Sprite* nail, int picture);
  // Where the hammer rests over nail `nail` (0 to 2), and how far it follows the nail a blow.
  static cb::Vec2 hammerOverTheNail(const Screen& screen, size_t nail);
  static cb::Vec2 hammerFollowingABlow(const Screen& screen);
  // The hammer at `at`, upright.
  static cb::Sprite* placeTheHammer(cb::Node* room, const Screen& screen, cb::Vec2 at);

 private:
  enum class Shoe { First, Second };
  enum class Hammer { Coming, TakesTap, Swinging };

  std::optional<DataFailure> readLevelData() override;
  void buildRoom() override;
  void build() override;

  // ---- the steps, in the order the scene runs them
  void bringTheShoeAndItsNails();
  void letTheHammerTakeTaps();
  bool onTouchBegan(cb::Touch* touch, cb::Event* event) override;
  void swingTheHammer();
  void strikeTheNail();  // the blow, half-way through the swing
  void driveTheNailHome(size_t nail);
  void followTheNail();  // after the swing: the hammer follows the nail, or goes to the next
  void takeTheNextStrikeOrSendTheShoeAway();
  void nailTheSecondShoeOrFinish();

  const int item_;
  const cb::Color3B colour_;  // the shoe colour painted
  Shoe shoe_ = Shoe::First;
  Hammer hammer_ = Hammer::Coming;
  bool active_ = false;  // a tap on the hammer is taken
  int strike_ = 1;       // the strike to come, 1 to kStrikes
  std::vector<cb::Vec2> nailPlaces_;
  std::vector<cb::Sprite*> nails_;
  std::vector<int> nailPictures_;  // each nail's picture number, 1 to 3

  // ---- nodes (owned by the node tree)
  cb::Layer* stepLayer_ = nullptr;
  cb::Sprite* hammerSprite_ = nullptr;
  cb::Sprite* sole_ = nullptr;
};
