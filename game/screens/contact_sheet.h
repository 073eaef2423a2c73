#pragma once
// The contact sheet: every animal in every front expression ("NORMAL", "HAPPY", "SAD", "HEY",
// "WAITING") and side expression ("NORMAL", "HAPPY", "SAD"), built by the real character
// builders, and every item icon of the three lines, each with its name under it, on one screen.
// Not part of the game's flow: the app shows it to look at the art through the real renderer.

#include "engine/scene/scene.h"

class ContactSheetScene : public cb::Scene {
 public:
  static ContactSheetScene* create();

  ContactSheetScene();
  ~ContactSheetScene() override;
  bool init() override;
};
