// Building an animal from its rig table, and playing an expression's look on it.

#include "game/characters/rig.h"

#include <algorithm>
#include <utility>

#include "engine/action/action.h"
#include "engine/core/random.h"
#include "engine/runtime/engine.h"
#include "engine/scene/sprite.h"
#include "game/app/game_state.h"
#include "game/toolkit/bridge_method.h"

using cb::Vec2;

namespace rig {

// ---------------------------------------------------------------- rows

RowChange moveTo(Part part, Vec2 at) {
  RowChange c{part};
  c.newAt = true;
  c.at = at;
  return c;
}

RowChange reshape(Part part, Vec2 anchor, Vec2 at) {
  RowChange c = moveTo(part, at);
  c.newAnchor = true;
  c.anchor = anchor;
  return c;
}

RowChange drop(Part part) {
  RowChange c{part};
  c.drop = true;
  return c;
}

RowChange replacePicture(Part part, const char* picture, Vec2 anchor, Vec2 at) {
  RowChange c = reshape(part, anchor, at);
  c.picture = picture;
  return c;
}

std::vector<Row> withChanges(const std::vector<Row>& base, const std::vector<RowChange>& changes,
                             const std::vector<Row>& extra, Part before) {
  std::vector<Row> rows;
  for (const Row& row : base) {
    Row r = row;
    bool dropped = false;
    for (const RowChange& c : changes) {
      if (c.part != r.part) continue;
      if (c.drop) dropped = true;
      if (c.newAnchor) r.anchor = c.anchor;
      if (c.newAt) r.at = c.at;
      if (c.picture != nullptr) r.picture = c.picture;
    }
    if (dropped) continue;
    if (r.part == before) rows.insert(rows.end(), extra.begin(), extra.end());
    rows.push_back(r);
  }
  return rows;
}

// ---------------------------------------------------------------- looks

Change raise(Part part, Pic picture, Vec2 anchor, Vec2 at, bool flipped) {
  Change c{Change::Kind::Raise, part, picture, anchor, at};
  c.flipped = flipped;
  return c;
}

Change overlay(Part part, Pic picture, Vec2 anchor, Vec2 at) {
  return {Change::Kind::Overlay, part, picture, anchor, at};
}

Change attach(Part part, Pic picture, Vec2 anchor, Vec2 at, float rotation) {
  Change c{Change::Kind::Attach, part, picture, anchor, at};
  c.rotation = rotation;
  return c;
}

Change mirror(Part part) {
  return {Change::Kind::Mirror, part};
}

Change rotation(Part part, float degrees) {
  Change c{Change::Kind::Rotate, part};
  c.rotation = degrees;
  return c;
}

Change place(Part part, Vec2 at) {
  Change c{Change::Kind::Place, part};
  c.at = at;
  return c;
}

Move swing(Part part, float from, float to, double time) {
  return {Move::Kind::Swing, part, Vec2(from, 0), Vec2(to, 0), time};
}

Move pulse(Part part, float from, float to, double time) {
  return pulse(part, Vec2(from, from), Vec2(to, to), time);
}

Move pulse(Part part, Vec2 from, Vec2 to, double time) {
  return {Move::Kind::Pulse, part, from, to, time};
}

Move drift(Part part, Vec2 by, double time) {
  return shift(part, by, -by, time);
}

Move dip(Part part, float dy, double time) {
  return shift(part, Vec2(0, -dy), Vec2(0, 0), time);
}

Move shift(Part part, Vec2 from, Vec2 to, double time) {
  return {Move::Kind::Shift, part, from, to, time};
}

Move hop(Part part, float height, int jumps, double time) {
  return {Move::Kind::Hop, part, Vec2(height, static_cast<float>(jumps)), Vec2(), time};
}

Move turn(Part part, double delay, float angle, double time) {
  Move m{Move::Kind::Turn, part, Vec2(angle, 0), Vec2(), time};
  m.delay = delay;
  return m;
}

Move speak(Part part, double delay) {
  Move m{Move::Kind::Speak, part};
  m.delay = delay;
  return m;
}

Move fixedTime(Move m) {
  m.fixedTime = true;
  return m;
}

void addWalkingLegs(std::vector<Move>& moves, double step, float kick) {
  moves.push_back(swing(Part::Leg2, -10, 0, step));
  moves.push_back(shift(Part::Leg2, Vec2(kick, 0), Vec2(0, 0), step));
  moves.push_back(swing(Part::Leg1, 10, 0, step));
  moves.push_back(shift(Part::Leg1, Vec2(-kick, 0), Vec2(0, 0), step));
}

namespace {

template <class T>
bool sameSlot(const T& x, const T& y) {
  return x.part == y.part && x.kind == y.kind;
}

template <class T>
void applyEdit(std::vector<T>& items, Edit::Op op, const T& item) {
  if (op == Edit::Op::Add) {
    items.push_back(item);
    return;
  }
  auto it = std::find_if(items.begin(), items.end(),
                         [&](const T& existing) { return sameSlot(existing, item); });
  if (it == items.end()) return;
  if (op == Edit::Op::Replace) {
    *it = item;
  } else {
    items.erase(it);
  }
}

}  // namespace

Look withEdits(Look look, const std::vector<Edit>& edits) {
  for (const Edit& e : edits) {
    if (const Change* c = std::get_if<Change>(&e.item)) {
      applyEdit(look.changes, e.op, *c);
    } else {
      applyEdit(look.moves, e.op, std::get<Move>(e.item));
    }
  }
  return look;
}

// ---------------------------------------------------------------- building

namespace {

// A point at fractions of a node's content size.
Vec2 fractionOf(const cb::Node* node, Vec2 f) {
  const cb::Size& size = node->getContentSize();
  return Vec2(f.x * size.width, f.y * size.height);
}

std::string frameName(const std::string& prefix, const Pic& picture) {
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
  if (part == nullptr) return;
  switch (c.kind) {
    case Change::Kind::Raise: {
      part->getParent()->reorderChild(part, 1);
      part->setOpacity(0);
      cb::Sprite* child = addPicture(part, frameName(prefix, c.picture), c.anchor, c.at);
      child->setFlippedX(c.flipped);
      break;
    }
    case Change::Kind::Overlay:
      part->setOpacity(0);
      addPicture(part, frameName(prefix, c.picture), c.anchor, c.at);
      break;
    case Change::Kind::Attach:
      addPicture(part, frameName(prefix, c.picture), c.anchor, c.at)->setRotation(c.rotation);
      break;
    case Change::Kind::Mirror:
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
      part->runAction(cb::Sequence::create(
          cb::DelayTime::create(delay),
          cb::CallFunc::create([part] { Bridge_Method::CHAR_SPEAK_ANIM(part); })));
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
      cb::CallFunc::create([open, closed] { Bridge_Method::CLOSE_EYES(open, closed, "CLOSE"); }),
      cb::DelayTime::create(0.2f),
      cb::CallFunc::create([open, closed] { Bridge_Method::CLOSE_EYES(open, closed, "OPEN"); }))));
}

void play(const Rig& rig, const std::string& prefix, const Look& look, float timeFactor) {
  for (const Change& c : look.changes) applyChange(rig, prefix, c);
  for (const Move& m : look.moves) startMove(rig, m, timeFactor);
}

}  // namespace rig
