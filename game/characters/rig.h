#pragma once
// How the animals are put together: a rig is a tree of body-part sprites described by a table of
// rows, and a look is the picture changes and endless motions of one expression. Every animal is
// the monkey's tables plus its own short list of differences, so the four animals share one
// builder. The tables themselves (front_rig.h, side_rig.h) are plain data: the content pack
// generator reads the same rows to draw every part where the game will put it.

#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/geometry.h"
#include "game/core/animal.h"

namespace cb {
class Node;
class Sprite;
}  // namespace cb

namespace rig {

using ::Animal;

// The one of four per-animal things that belongs to `a`.
template <class T>
const T& byAnimal(Animal a, const T& rabbit, const T& monkey, const T& bear, const T& cat) {
  switch (a) {
    case Animal::Rabbit:
      return rabbit;
    case Animal::Bear:
      return bear;
    case Animal::Cat:
      return cat;
    case Animal::Monkey:
      break;
  }
  return monkey;
}

// The body parts, front and side view alike. The rabbit's bow takes the place (and the motions)
// of the hair.
enum class Part : uint8_t {
  Holder,  // the node the caller passed in
  Demo,    // the see-through layout box of the whole animal
  BackFace,
  Ear1,
  Ear2,
  LeftHand,
  RightHand,
  Hand1,
  Leg1,
  Leg2,
  Tail,
  Body,
  Face,
  WEyes,
  Eye1,
  Eye2,
  CEyes,
  Chick,
  Makeup,
  Mouth1,
  Nose,
  EBrow1,
  Hair,
  Count
};

enum class Start : uint8_t { Shown, Transparent, Hidden, Flipped };

// One row of a rig table. Positions and anchors are fractions of the parent's and the part's own
// content size.
struct Row {
  Part part;
  const char* picture;  // after the animal's prefix, without ".png": "Face"
  Part parent;
  cb::Vec2 anchor;
  cb::Vec2 at;
  Start start = Start::Shown;
};

// One line of an animal's differences from the monkey's rig table.
struct RowChange {
  Part part;
  bool drop = false;  // the animal has no such part
  bool newAnchor = false;
  cb::Vec2 anchor{};
  bool newAt = false;
  cb::Vec2 at{};
  const char* picture = nullptr;  // another picture in this row
};
inline RowChange moveTo(Part part, cb::Vec2 at) {
  RowChange c{part};
  c.newAt = true;
  c.at = at;
  return c;
}
inline RowChange reshape(Part part, cb::Vec2 anchor, cb::Vec2 at) {
  RowChange c = moveTo(part, at);
  c.newAnchor = true;
  c.anchor = anchor;
  return c;
}
inline RowChange drop(Part part) {
  RowChange c{part};
  c.drop = true;
  return c;
}
inline RowChange replacePicture(Part part, const char* picture, cb::Vec2 anchor, cb::Vec2 at) {
  RowChange c = reshape(part, anchor, at);
  c.picture = picture;
  return c;
}

// The monkey's rows with an animal's differences applied, then `extra` rows put in before the
// row of `before`.
inline std::vector<Row> withChanges(const std::vector<Row>& base,
                                    const std::vector<RowChange>& changes,
                                    const std::vector<Row>& extra = {}, Part before = Part::Count) {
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

// The row of `part`, or nullptr when the rig has no such part.
inline const Row* rowOf(const std::vector<Row>& rows, Part part) {
  for (const Row& r : rows) {
    if (r.part == part) return &r;
  }
  return nullptr;
}

// A picture named after the animal ("Hand2" -> "MNK1_Hand2.png") or shared by all of them.
struct Pic {
  const char* name = "";
  bool shared = false;
};
inline Pic own(const char* name) {
  return {name, false};
}
inline Pic common(const char* name) {
  return {name, true};
}

// A picture change of an expression.
struct Change {
  enum class Kind : uint8_t {
    Raise,    // z-order 1 in its parent, see-through, carries a child picture
    Overlay,  // see-through, carries a child picture
    Attach,   // carries a child picture (rotated), keeps its own
    Mirror,   // scale x -1, y 1
    Rotate,   // rotation set
    Place,    // moved to a fraction of its parent's size
  };
  Kind kind;
  Part part;
  Pic picture{};
  cb::Vec2 anchor{0.5f, 0.5f};
  cb::Vec2 at{0.5f, 0.5f};
  bool flipped = false;
  float rotation = 0.f;
};
inline Change raise(Part part, Pic picture, cb::Vec2 anchor, cb::Vec2 at, bool flipped = false) {
  Change c{Change::Kind::Raise, part, picture, anchor, at};
  c.flipped = flipped;
  return c;
}
inline Change overlay(Part part, Pic picture, cb::Vec2 anchor, cb::Vec2 at) {
  return {Change::Kind::Overlay, part, picture, anchor, at};
}
inline Change attach(Part part, Pic picture, cb::Vec2 anchor, cb::Vec2 at, float rotation) {
  Change c{Change::Kind::Attach, part, picture, anchor, at};
  c.rotation = rotation;
  return c;
}
inline Change mirror(Part part) {
  return {Change::Kind::Mirror, part};
}
inline Change rotation(Part part, float degrees) {
  Change c{Change::Kind::Rotate, part};
  c.rotation = degrees;
  return c;
}
inline Change place(Part part, cb::Vec2 at) {
  Change c{Change::Kind::Place, part};
  c.at = at;
  return c;
}

// A motion of an expression. Times are base values: the side view multiplies them by its
// walking factor unless `fixedTime`.
struct Move {
  enum class Kind : uint8_t {
    Swing,  // forever: delay 0, rotate-to a.x, rotate-to b.x
    Pulse,  // forever: delay 0, scale-to a, scale-to b
    Shift,  // forever: move-to position + a, move-to position + b
    Hop,    // forever: jump-by (0, 0), height a.x, a.y jumps
    Turn,   // once: delay, rotate-to a.x, rotate-to 0
    Speak,  // once: delay, then the talking mouth
  };
  Kind kind;
  Part part;
  cb::Vec2 a{};
  cb::Vec2 b{};
  double time = 0;
  double delay = 0;
  bool fixedTime = false;
};
inline Move swing(Part part, float from, float to, double time) {
  return {Move::Kind::Swing, part, cb::Vec2(from, 0), cb::Vec2(to, 0), time};
}
inline Move pulse(Part part, cb::Vec2 from, cb::Vec2 to, double time) {
  return {Move::Kind::Pulse, part, from, to, time};
}
inline Move pulse(Part part, float from, float to, double time) {
  return pulse(part, cb::Vec2(from, from), cb::Vec2(to, to), time);
}
// move-to (x, y) + from then (x, y) + to.
inline Move shift(Part part, cb::Vec2 from, cb::Vec2 to, double time) {
  return {Move::Kind::Shift, part, from, to, time};
}
// move-to (x + d, y + d) then (x - d, y - d), (x, y) being where the part stands.
inline Move drift(Part part, cb::Vec2 by, double time) {
  return shift(part, by, -by, time);
}
// move-to (x, y - dy) then back to (x, y).
inline Move dip(Part part, float dy, double time) {
  return shift(part, cb::Vec2(0, -dy), cb::Vec2(0, 0), time);
}
inline Move hop(Part part, float height, int jumps, double time) {
  return {Move::Kind::Hop, part, cb::Vec2(height, static_cast<float>(jumps)), cb::Vec2(), time};
}
inline Move turn(Part part, double delay, float angle, double time) {
  Move m{Move::Kind::Turn, part, cb::Vec2(angle, 0), cb::Vec2(), time};
  m.delay = delay;
  return m;
}
inline Move speak(Part part, double delay) {
  Move m{Move::Kind::Speak, part};
  m.delay = delay;
  return m;
}
inline Move fixedTime(Move m) {
  m.fixedTime = true;
  return m;
}

// Walking in place: the legs swing and kick out `kick` points in opposite directions together.
inline void addWalkingLegs(std::vector<Move>& moves, double step, float kick) {
  moves.push_back(swing(Part::Leg2, -10, 0, step));
  moves.push_back(shift(Part::Leg2, cb::Vec2(kick, 0), cb::Vec2(0, 0), step));
  moves.push_back(swing(Part::Leg1, 10, 0, step));
  moves.push_back(shift(Part::Leg1, cb::Vec2(-kick, 0), cb::Vec2(0, 0), step));
}

struct Look {
  std::vector<Change> changes;
  std::vector<Move> moves;
};

// One line of an animal's differences from the monkey's look: add an item at the end, replace
// the first item of the same part and kind, or remove it.
struct Edit {
  enum class Op : uint8_t { Add, Replace, Remove };
  Op op;
  std::variant<Change, Move> item;
};
inline Edit add(Change c) {
  return {Edit::Op::Add, c};
}
inline Edit add(Move m) {
  return {Edit::Op::Add, m};
}
inline Edit replace(Change c) {
  return {Edit::Op::Replace, c};
}
inline Edit replace(Move m) {
  return {Edit::Op::Replace, m};
}
inline Edit remove(Change c) {
  return {Edit::Op::Remove, c};
}
inline Edit remove(Move m) {
  return {Edit::Op::Remove, m};
}
namespace detail {
template <class T>
void applyEdit(std::vector<T>& items, Edit::Op op, const T& item) {
  if (op == Edit::Op::Add) {
    items.push_back(item);
    return;
  }
  // Replace and Remove act on the first item of the same part and kind.
  for (auto it = items.begin(); it != items.end(); ++it) {
    if (it->part != item.part || it->kind != item.kind) continue;
    if (op == Edit::Op::Replace) {
      *it = item;
    } else {
      items.erase(it);
    }
    return;
  }
}
}  // namespace detail

inline Look withEdits(Look look, const std::vector<Edit>& edits) {
  for (const Edit& e : edits) {
    if (const Change* c = std::get_if<Change>(&e.item)) {
      detail::applyEdit(look.changes, e.op, *c);
    } else {
      detail::applyEdit(look.moves, e.op, std::get<Move>(e.item));
    }
  }
  return look;
}

// The first picture change of `kind` on `part` in a look, or nullptr.
inline const Change* changeOf(const Look& look, Change::Kind kind, Part part) {
  for (const Change& c : look.changes) {
    if (c.kind == kind && c.part == part) return &c;
  }
  return nullptr;
}

// The sprites of one built animal (nullptr for a part it does not have).
class Rig {
 public:
  cb::Sprite* operator[](Part p) const { return parts_[static_cast<size_t>(p)]; }
  void set(Part p, cb::Sprite* s) { parts_[static_cast<size_t>(p)] = s; }
  cb::Node* holder = nullptr;

 private:
  std::array<cb::Sprite*, static_cast<size_t>(Part::Count)> parts_{};
};

// Clears the holder and builds the rows on it, in order, with the animal's frame prefix.
Rig build(cb::Node* holder, const std::string& prefix, const std::vector<Row>& rows);
// The blink on CEyes: a fixed period drawn once from the engine's random source.
void startBlink(const Rig& rig);
// Applies the picture changes, then starts the motions, in order; durations times `timeFactor`.
void play(const Rig& rig, const std::string& prefix, const Look& look, float timeFactor);
// The blink's two states: the open eyes shown and the closed hidden, or the other way round.
void setEyesOpen(cb::Node* openEyes, cb::Node* closedEyes, bool open);
// The mouth talks for 3.6 s: a see-through holder over it flips through "CHAR_Mouth1.png" to
// "CHAR_Mouth4.png" every 0.3 s, then goes, and the mouth's own picture comes back.
void startTalking(cb::Sprite* mouth);

}  // namespace rig
