#pragma once
// A card of the album as a picture a grown-up keeps: the card drawn through the renderer into a
// picture of its own, twice its size, on the album's paper, read back once a frame has drawn it,
// and handed to the engine's picture saver (a PNG file in a folder on the desktop, a download in
// a browser) under a name made of its day and its item only ("album-2024-06-07-ballet-flats.png":
// nothing of the file's own text goes into a path). One log line says where it went, or why not.

#include <functional>
#include <string>

#include "engine/core/color.h"
#include "game/album/album_record.h"

namespace cb {
class Node;
}

inline constexpr int CARD_PICTURE_WIDTH = 840;
inline constexpr int CARD_PICTURE_HEIGHT = 560;
// The card at twice its size, on the album's paper.
inline constexpr float CARD_PICTURE_SCALE = 2.f;
inline constexpr cb::Color3B CARD_PICTURE_PAPER{255, 248, 234};

// The picture's file name.
std::string cardPictureName(const AlbumRecord& record);
// Starts the picture; `done(saved, said)` runs once, a frame or two later, with the log line.
// Nothing runs if `owner` goes first (its scene was left).
void saveCardPicture(cb::Node* owner, const AlbumRecord& record,
                     std::function<void(bool saved, const std::string& said)> done);
