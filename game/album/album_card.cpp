#include "game/album/album_card.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "game/album/made_item_picture.h"
#include "game/characters/animal_views.h"

namespace {

// Where things go on the card, in its own points.
constexpr cb::Rect kItemBox{{26, 30}, {224, 180}};  // the item is fitted into this
constexpr cb::Vec2 kBadgeAt{296, 150};
constexpr float kBadgeScale = 0.85f;
constexpr float kFaceScale = 0.34f;
constexpr cb::Vec2 kDateAt{296, 58};
constexpr float kDateSize = 23;
// The second shoe of a pair: behind the first, up and to the right, a little smaller.
constexpr cb::Vec2 kPairShift{0.16f, 0.22f};  // of the shoe's box
constexpr float kPairScale = 0.92f;
constexpr float kPairFit = 0.74f;  // of the box: room for the pair and the wings out at the back

// A picture of the item, its box fitted into `box` of `parent` (centred, the whole of it in).
void fitInto(cb::Node* parent, const MadeItemPicture& picture, const cb::Rect& box, float shrink,
             cb::Vec2 shift, int z) {
  const float s =
      std::min(box.size.width / picture.box.size.width, box.size.height / picture.box.size.height) *
      shrink;
  // The picture box's middle, in the node's own space, relative to its anchor point.
  const cb::Size content = picture.node->getContentSize();
  const cb::Vec2 anchor{picture.node->getAnchorPoint().x * content.width,
                        picture.node->getAnchorPoint().y * content.height};
  const cb::Vec2 middle{picture.box.origin.x + picture.box.size.width / 2 - anchor.x,
                        picture.box.origin.y + picture.box.size.height / 2 - anchor.y};
  picture.node->setScale(s);
  picture.node->setPosition(
      box.origin.x + box.size.width / 2 - middle.x * s + shift.x * picture.box.size.width * s,
      box.origin.y + box.size.height / 2 - middle.y * s + shift.y * picture.box.size.height * s);
  parent->addChild(picture.node, z);
}

}  // namespace

std::string albumDateText(const CalendarDate& date) {
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  return cb::format("%d %s %d", date.day, kMonths[std::clamp(date.month, 1, 12) - 1], date.year);
}

AlbumCard buildAlbumCard(const AlbumRecord& record, float scale, const std::string& expression) {
  AlbumCard c;
  c.card = cb::Sprite::createWithSpriteFrameName("Album_Card.png");
  c.card->setAnchorPoint({0.5f, 0.5f});
  c.card->setScale(scale);

  cb::Node* item = cb::Node::create();
  c.card->addChild(item, 1);
  c.item = item;
  MadeItemPicture front = buildMadeItemPicture(record.made);
  c.problems = front.problems;
  if (front.node) {
    if (record.made.line == ProductLine::Shoes) {
      // A pair: the second shoe first, so the first stands in front of it.
      MadeItemPicture back = buildMadeItemPicture(record.made);
      fitInto(item, back, kItemBox, kPairFit * kPairScale, kPairShift * 0.5f, 0);
      fitInto(item, front, kItemBox, kPairFit, kPairShift * -0.5f, 1);
    } else {
      fitInto(item, front, kItemBox, 1.f, {0, 0}, 0);
    }
  }

  cb::Sprite* badge = cb::Sprite::createWithSpriteFrameName("Album_Badge.png");
  badge->setPosition(kBadgeAt);
  badge->setScale(kBadgeScale);
  c.card->addChild(badge, 2);
  if (record.animal) {
    cb::Sprite* face = cb::Sprite::create();
    face->setContentSize({200, 300});
    face->setAnchorPoint({0.f, 0.f});
    face->setOpacity(0);
    face->setScale(kFaceScale);
    face->setPosition(kBadgeAt.x - FRONT_FACE_CENTRE_X * kFaceScale,
                      kBadgeAt.y - FRONT_FACE_CENTRE_Y * kFaceScale);
    showFrontFace(face, *record.animal, expression);
    c.card->addChild(face, 3);
    c.face = face;
  }

  // Its text drawn at the size it shows, so that a large card's day is as sharp as a small one's.
  const float textScale = std::max(scale, 0.25f);
  cb::Label* date =
      cb::Label::createWithTTF(albumDateText(record.date), "ARLRDBD.ttf", kDateSize * textScale);
  date->setScale(1 / textScale);
  date->setPosition(kDateAt);
  date->setTextColor({92, 64, 80, 255});
  c.card->addChild(date, 2);
  return c;
}
