// Building an animal from its rig table, and playing an expression's look on it.

#include "game/characters/rig.h"

#include <algorithm>
#include <utility>

#include "engine/action/action.h"
#include "engine/core/random.h"
#include "engine/runtime/engine.h"
#include "engine/scene/sprite.h"
#include "game/core/layout.h"
#include "game/toolkit/effects.h"

using cb::Vec2;

namespace rig {

// ---------------------------------------------------------------- building

namespace {

// A point at fractions of a node's content size.
Vec2 fractionOf(const cb::Node* node, Vec2 f) {
  const cb::Size& size = node->getContentSize();
  return Vec2(f.x * size.width, f.y * size.height);
}

std::string frameName(const std::string& prefix, const Pic& picture) {
  // A shared name is already a whole frame name, such as "CHAR_Mouth2.png", while an own name is
  // completed here: "MNK1_" and "Hand2" give "MNK1_Hand2.png".
  return picture.shared ? std::string(picture.name) : prefix + picture.name + ".png";
}

cb::Sprite* addPicture(cb::Node* parent, const std::string& frame, Vec2 anchor, Vec2 at) {
  cb::Sprite* s = cb::Sprite::createWithSpriteFrameName(frame);
  s->setAnchorPoint(anchor);
  s->setPosition(fractionOf(parent, at));
  parent->addChild(s);
  return s;
}

void applyChange(const Rig& rig, const std::string& prefix, const Change& c) {
  cb::Sprite* part = rig[c.part];
  // A change for a part this animal lacks is skipped, so the monkey's looks can be played on rigs
  // with dropped rows.
  if (part == nullptr) return;
  switch (c.kind) {
    case Change::Kind::Raise: {
      // Siblings are added without a z-order of their own, so 1 lifts the part above those built
      // after it, such as body and face.
      part->getParent()->reorderChild(part, 1);
      part->setOpacity(0);
      cb::Sprite* child = addPicture(part, frameName(prefix, c.picture), c.anchor, c.at);
      child->setFlippedX(c.flipped);
      break;
    }
    case Change::Kind::Overlay:
      // Opacity rather than visibility, because the replacement picture is a child of this part
      // and has to stay on screen.
      part->setOpacity(0);
      addPicture(part, frameName(prefix, c.picture), c.anchor, c.at);
      break;
    case Change::Kind::Attach:
      addPicture(part, frameName(prefix, c.picture), c.anchor, c.at)->setRotation(c.rotation);
      break;
    case Change::Kind::Mirror:
      // This sets the scale outright, so a Pulse on the same part would overwrite the mirroring;
      // the looks that mirror Demo give it no Pulse.
      part->setScaleX(-1.f);
      part->setScaleY(1.f);
      break;
    case Change::Kind::Rotate:
      part->setRotation(c.rotation);
      break;
    case Change::Kind::Place:
      part->setPosition(fractionOf(part->getParent(), c.at));
      break;
  }
}

cb::ActionPtr forever(cb::FiniteActionPtr a) {
  return cb::RepeatForever::create(std::move(a));
}

void startMove(const Rig& rig, const Move& m, float timeFactor) {
  cb::Sprite* part = rig[m.part];
  if (part == nullptr) return;  // the cat has no hair: nothing takes its motions
  const float t = m.fixedTime ? static_cast<float>(m.time) : layout::times(m.time, timeFactor);
  const float delay =
      m.fixedTime ? static_cast<float>(m.delay) : layout::times(m.delay, timeFactor);
  const Vec2 at = part->getPosition();
  switch (m.kind) {
    case Move::Kind::Swing:
      part->runAction(
          forever(cb::Sequence::create(cb::DelayTime::create(0.f), cb::RotateTo::create(t, m.a.x),
                                       cb::RotateTo::create(t, m.b.x))));
      break;
    case Move::Kind::Pulse:
      part->runAction(forever(cb::Sequence::create(cb::DelayTime::create(0.f),
                                                   cb::ScaleTo::create(t, m.a.x, m.a.y),
                                                   cb::ScaleTo::create(t, m.b.x, m.b.y))));
      break;
    case Move::Kind::Shift:
      part->runAction(forever(
          cb::Sequence::create(cb::MoveTo::create(t, at + m.a), cb::MoveTo::create(t, at + m.b))));
      break;
    case Move::Kind::Hop:
      part->runAction(forever(cb::JumpBy::create(t, Vec2(0, 0), m.a.x, static_cast<int>(m.a.y))));
      break;
    case Move::Kind::Turn:
      part->runAction(cb::Sequence::create(cb::DelayTime::create(delay),
                                           cb::RotateTo::create(t, m.a.x),
                                           cb::RotateTo::create(t, 0.f)));
      break;
    case Move::Kind::Speak:
      part->runAction(cb::Sequence::create(cb::DelayTime::create(delay),
                                           cb::CallFunc::create([part] { startTalking(part); })));
      break;
  }
}

}  // namespace

Rig build(cb::Node* holder, const std::string& prefix, const std::vector<Row>& rows) {
  // A second build on the same holder replaces the animal before it, actions and all.
  holder->removeAllChildren();
  Rig rig;
  rig.holder = holder;
  for (const Row& row : rows) {
    // A parent's row must come before its children's. A row whose parent is not built yet is
    // skipped, and so are the rows that hang from it.
    cb::Node* parent = row.parent == Part::Holder ? holder : rig[row.parent];
    if (parent == nullptr) continue;
    cb::Sprite* s = addPicture(parent, prefix + row.picture + ".png", row.anchor, row.at);
    switch (row.start) {
      case Start::Shown:
        break;
      case Start::Transparent:
        s->setOpacity(0);
        break;
      case Start::Hidden:
        s->setVisible(false);
        break;
      case Start::Flipped:
        s->setFlippedX(true);
        break;
    }
    rig.set(row.part, s);
  }
  return rig;
}

void startBlink(const Rig& rig) {
  cb::Sprite* open = rig[Part::WEyes];
  cb::Sprite* closed = rig[Part::CEyes];
  if (open == nullptr || closed == nullptr) return;
  // Each animal gets its own period, fixed while it stands: between 2 and 3 s open, 0.2 s shut.
  const uint32_t r = cb::Engine::current().random().next();
  const float openTime = static_cast<float>(2.0 + static_cast<double>(r) * 0x1p-32);
  closed->runAction(forever(cb::Sequence::create(
      cb::DelayTime::create(openTime),
      cb::CallFunc::create([open, closed] { setEyesOpen(open, closed, false); }),
      cb::DelayTime::create(0.2f),
      cb::CallFunc::create([open, closed] { setEyesOpen(open, closed, true); }))));
}

void play(const Rig& rig, const std::string& prefix, const Look& look, float timeFactor) {
  // Changes go first because a Shift measures from where Place has put the part. Nothing here
  // undoes an earlier look, so play expects a freshly built rig; a second call would stack more
  // pictures and motions on the first.
  for (const Change& c : look.changes) applyChange(rig, prefix, c);
  for (const Move& m : look.moves) startMove(rig, m, timeFactor);
}

void setEyesOpen(cb::Node* openEyes, cb::Node* closedEyes, bool open) {
  openEyes->setVisible(open);
  closedEyes->setVisible(!open);
}

void startTalking(cb::Sprite* mouth) {
  mouth->setOpacity(0);
  cb::Sprite* talking = cb::Sprite::createWithSpriteFrameName("CHAR_Mouth1.png");
  talking->setAnchorPoint(Vec2(0.5f, 0.8f));
  const cb::Size& size = mouth->getContentSize();
  talking->setPosition(Vec2(size.width / 2, size.height / 2));
  mouth->addChild(talking);
  // Frames 2, 3, 4, 1, ... every 0.3 s; the twelfth change (back to frame 1, at 3.6 s) is
  // followed at once by the talking mouth going away.
  talking->runAction(cb::Sequence::create(
      cb::Repeat::create(
          cb::Sequence::create(cb::DelayTime::create(0.3f),
                               cb::CallFunc::create(frameFlipper(talking, "CHAR_Mouth", 4))),
          12),
      cb::RemoveSelf::create()));
  // The mouth's own picture comes back as the talking one goes.
  mouth->runAction(cb::Sequence::create(cb::DelayTime::create(3.6f), cb::FadeIn::create(0.f)));
}

}  // namespace rig
