#pragma once
// The autoplay's players of the title and the item picker.

#include <memory>

#include "game/toolkit/scene_player.h"

class TitleScene;
class ItemPickerScene;
class ParentsCornerScene;

// Taps Play (never a link: the grown-ups' gate is not the autoplay's to pass).
std::unique_ptr<ScenePlayer> makeTitlePlayer(TitleScene* scene);
// Taps back, as a child who found itself there would (the autoplay only comes here when it
// starts here).
std::unique_ptr<ScenePlayer> makeParentsCornerPlayer(ParentsCornerScene* scene);
// Picks the next item of the line in turn (1, 2, ... for each line on its own), dragging the
// strip first when the item is off screen.
std::unique_ptr<ScenePlayer> makePickerPlayer(ItemPickerScene* scene);
