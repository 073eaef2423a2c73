#pragma once
// The autoplay's players of the title and the item picker.

#include <memory>

#include "game/toolkit/scene_player.h"

class TitleScene;
class ItemPickerScene;

// Taps Play.
std::unique_ptr<ScenePlayer> makeTitlePlayer(TitleScene* scene);
// Picks the next item of the line in turn (1, 2, ... for each line on its own), dragging the
// strip first when the item is off screen.
std::unique_ptr<ScenePlayer> makePickerPlayer(ItemPickerScene* scene);
