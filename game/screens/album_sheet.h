#pragma once
// The album sheet: every kind of card the album draws, through the real card builder: each of the
// 16 items made with decorations on its places (the shoes in a paint each), each animal's face, a
// card no animal bought, one whose recipe names a decoration its item no longer offers (drawn
// without it), a card shown large as the album shows it, the empty album's page, the page arrows
// and the title's book. Not part of the game's flow: the app renders it to a picture
// (--album-sheet) to look at the cards through the real renderer.

#include "engine/core/geometry.h"
#include "engine/scene/scene.h"

class AlbumSheetScene : public cb::Scene {
 public:
  static AlbumSheetScene* create();
  // The window the sheet is drawn for.
  static cb::Size sheetSize();

  bool init() override;
};
