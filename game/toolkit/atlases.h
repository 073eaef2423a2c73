#pragma once
// The sprite atlases every scene needs (game/toolkit/atlas_names.h), added to the frame cache, in
// their fixed order, before the scene makes a sprite.

void loadGameAtlases();
