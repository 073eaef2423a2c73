#pragma once
// A card of the album: the item the child made, drawn again from its recipe by the workshop's own
// code (made_item_picture.h), on a photo card, the animal who bought it on a round badge beside
// it, and the day under the badge. A pair of shoes shows the shoe twice, one behind the other.
//
// The card is 380 x 240 points of its own (the picture "Album_Card.png"); it is built at a scale
// and its node's anchor is its centre.

#include <string>
#include <vector>

#include "game/album/album_record.h"

namespace cb {
class Node;
class Sprite;
}  // namespace cb

struct AlbumCard {
  static constexpr float kWidth = 380;
  static constexpr float kHeight = 240;

  cb::Sprite* card = nullptr;         // the photo card (its content is kWidth x kHeight)
  cb::Node* item = nullptr;           // the item's holder on the card
  cb::Node* face = nullptr;           // the animal's face (nullptr when no animal bought it)
  std::vector<std::string> problems;  // what of the recipe could not be drawn
};

// `expression` is the face's look ("NORMAL" on the pages, "HAPPY" shown large).
AlbumCard buildAlbumCard(const AlbumRecord& record, float scale, const std::string& expression);

// "7 Jun 2024"
std::string albumDateText(const CalendarDate& date);
