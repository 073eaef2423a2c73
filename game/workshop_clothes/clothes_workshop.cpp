#include "game/workshop_clothes/clothes_workshop.h"

#include "engine/core/log.h"
#include "engine/scene/sprite.h"
#include "game/core/game_state.h"
#include "game/toolkit/effects.h"
#include "game/toolkit/placing.h"
#include "game/toolkit/sound.h"

ClothesScene::ClothesScene()
    : WorkshopScene(BackButton::WithAdvert),
      line_(lineNumber(gameState().line)),
      item_(gameState().item) {}

std::string ClothesFrames::of(const char* kind, const std::string& tail) const {
  return cb::format("G1L%d_%s%d%s.png", line, kind, item, tail.c_str());
}

cb::Sprite* furnishTheSewingRoom(cb::Node* room, const Screen& screen, const ClothesFrames& item) {
  cb::Sprite* table = addTable(room, screen, "TableDeco_1.png");
  placeFrame(room, item.of("Pattern"), kCentre, screen.canvas(267, 634), screen.ky());
  return table;
}

void ClothesScene::addSewingRoom() {
  background_ = addClothesRoomPicture(this, screen(), "BG_A2.png");
  table_ = furnishTheSewingRoom(this, screen(), frames());
}

void ClothesScene::praiseTheStep() {
  praise();
  addParticles(background_, "LC_Part_3.plist", layout::within(background_, 0.5, 0.5), 1.0f, 0);
}
