#pragma once
// What the four clothes scenes share: their rooms (a full-window picture standing at canvas
// (512, 0) and the clothes table at the left edge), their way back to the shop (with an advert
// request), reading their item's level data once for all of them, and the praise of a step done.

#include <string>

#include "game/toolkit/workshop_scene.h"
#include "game/workshop_clothes/clothes_item.h"

// The frames of one clothes item: "G1L<line>_<kind><item><tail>.png" ("G1L2_Cloth3.png",
// "G1L1_Wood4_P2.png", ...).
struct ClothesFrames {
  int line = 1;
  int item = 1;
  std::string of(const char* kind, const std::string& tail = "") const;
};

// The sewing room's furniture over its picture "BG_A2.png" (sewing, ironing, decorating): the
// clothes table at the left edge and the item's paper pattern pinned to the wall (scale ky), so
// the child sees what is being made. Returns the table.
cb::Sprite* furnishTheSewingRoom(cb::Node* room, const Screen& screen, const ClothesFrames& item);

class ClothesScene : public WorkshopScene {
 public:
  // The line and the item the scene was made for (copied when it is made).
  int line() const { return line_; }
  int item() const { return item_; }

 protected:
  ClothesScene();

  const ClothesItem& itemData() const { return clothesItem(line_, item_); }
  // The sewing room of sewing, ironing and decorating: "BG_A2.png", furnished.
  void addSewingRoom();
  ClothesFrames frames() const { return {line_, item_}; }
  std::string itemFrame(const char* kind, const std::string& tail = "") const {
    return frames().of(kind, tail);
  }
  // A step is done: a voice praises and the sparkle "LC_Part_3.plist" shows over the room.
  void praiseTheStep();

 private:
  const int line_;
  const int item_;
};
