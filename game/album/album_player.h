#pragma once
// The autoplay's player of the album: with cards, it turns to the next pages when there are any,
// looks at one card large for a while, puts it back and goes back to the title; an empty album
// it leaves through its Play button.

#include <memory>

#include "game/toolkit/scene_player.h"

class AlbumScene;

std::unique_ptr<ScenePlayer> makeAlbumPlayer(AlbumScene* scene);
