#pragma once
// The frame of the eight workshop scenes. Each scene's init runs the same opening:
//
//   loadGameAtlases(); the window's layout (screen())
//   readLevelData()   the scene's own part of the level data, checked (nothing is built yet)
//   buildRoom()       the scene's room: its full-window pictures, the table, a desk
//   the back button   "BTN_Back.png" at canvas (60, 700), scale ky, z-order 5
//   on faulty data:   one "data error: ..." line and the shop follows (the room stays meanwhile)
//   build()           everything else, in the order the scene runs its steps
//
// The back button squeezes, switches its touch off, asks the host for an advert where the scene
// does (WithAdvert) and opens the shop at once through the usual 1-second fade; the shop entry
// stays ShopEntry::Failed, so the customer leaves sad.

#include <functional>
#include <optional>
#include <string>

#include "engine/scene/scene.h"
#include "game/core/game_state.h"
#include "game/core/layout.h"
#include "game/core/scene_id.h"
#include "game/toolkit/level_data.h"

namespace cb {
class Button;
class Node;
class ProgressTimer;
class Sprite;
}  // namespace cb

// What faulty level data does to a scene: the message of its data error line (naming the file,
// the key path and what is wrong) and the file, counted with the run's unusable assets.
struct DataFailure {
  std::string message;
  std::string file;
};

template <class T>
std::optional<DataFailure> failureOf(const Checked<T>& read) {
  if (read) return std::nullopt;
  return DataFailure{read.error, read.file};
}

class WorkshopScene : public cb::Scene {
 public:
  enum class BackButton { WithAdvert, WithoutAdvert };

  bool init() final;

  const Screen& screen() const { return screen_; }
  cb::Button* backButton() const { return back_; }
  // The room's full-window picture and its table (nullptr in a room without one).
  cb::Sprite* background() const { return background_; }
  cb::Sprite* table() const { return table_; }

 protected:
  explicit WorkshopScene(BackButton back) : backAdvert_(back) {}

  virtual std::optional<DataFailure> readLevelData() { return std::nullopt; }
  virtual void buildRoom() = 0;
  virtual void build() = 0;
  // Before the back button leads to the shop: what the scene must stop (a looped sound).
  virtual void beforeLeaving() {}

  // The step is done: the next scene is built, the winner's jingle plays and the next scene
  // shows through the usual 1-second fade.
  void openNextScene(SceneId next);
  // The item is made (the decorating scenes' done button): the palette slides away, the button
  // fades, a jingle plays with hearts and confetti, and 3 s later the shop opens, where the
  // customer pays (ShopEntry::Won) and what was made (`whatWasMade`, asked then) goes into the
  // album.
  void celebrateTheFinishedItem(cb::Node* palette, cb::Node* doneButton,
                                std::function<MadeItem()> whatWasMade);

  // Set by buildRoom.
  cb::Sprite* background_ = nullptr;
  cb::Sprite* table_ = nullptr;

 private:
  void leaveForTheShop();

  Screen screen_;
  cb::Button* back_ = nullptr;
  BackButton backAdvert_;
};

// ---- the rooms' pieces, for a scene and for the workshop sheet's miniature windows alike

// A full-window picture file standing on the window's bottom centre, scaled by bx and by; z 0.
// The clothes rooms stand theirs at canvas point (512, 0), the shoe rooms at half the width
// (the same on a landscape window).
cb::Sprite* addClothesRoomPicture(cb::Node* room, const Screen& screen, const std::string& file);
cb::Sprite* addShoeRoomPicture(cb::Node* room, const Screen& screen, const std::string& file);
// The table frame at the left edge, its left middle at half the window's height, scale ky; z 0.
cb::Sprite* addTable(cb::Node* room, const Screen& screen, const std::string& frame);
// A bar of the frame filling its holder from the bottom up, at its holder's centre, `percent`
// full; z 0.
cb::ProgressTimer* addRisingBar(cb::Node* holder, const std::string& frame, float percent);
