#pragma once
// A picture shown in part, by a percentage from 0 to 100.
//
// BAR: the shown part is a rectangle of the picture. Along each axis its extent is
// (1 - rate) + rate * percentage / 100 of the picture (rate = the bar change rate on that axis),
// laid around the midpoint and pushed back inside the picture. A bar with change rate (0, 1) and
// midpoint (0.5, 0) fills from the bottom up; change rate (1, 0) and midpoint (0, 0.5) fills from
// the left.
// RADIAL: the shown part is a sector around the midpoint that sweeps clockwise from twelve
// o'clock (anticlockwise when reversed).
//
// Fractions are of the picture as drawn (a trimmed sprite frame: of its trimmed rectangle), and
// the shown part keeps its texture coordinates, so the picture never stretches.
// The sprite is not a child; the timer owns it and draws its picture tinted by the timer's colour
// and opacity (times the sprite's own). The timer's content size is the sprite's; its anchor is
// the centre.

#include "engine/render/draw_list.h"
#include "engine/scene/node.h"

namespace cb {

class Sprite;

class ProgressTimer : public Node {
 public:
  enum class Type { RADIAL, BAR };

  static ProgressTimer* create(Sprite* sprite);
  ProgressTimer();
  ~ProgressTimer() override;

  // Takes the sprite over (a loose node, or one taken from its parent); the previous one is
  // destroyed.
  void setSprite(Sprite* sprite);
  Sprite* getSprite() const { return sprite_; }
  void setType(Type t) { type_ = t; }
  Type getType() const { return type_; }
  // 0..100, clamped.
  void setPercentage(float percent);
  float getPercentage() const { return percentage_; }
  // Where the bar grows from / the centre of the sweep, in 0..1 of the picture.
  void setMidpoint(const Vec2& m);
  const Vec2& getMidpoint() const { return midpoint_; }
  // Which axes the bar grows along (0..1 each).
  void setBarChangeRate(const Vec2& rate);
  const Vec2& getBarChangeRate() const { return barChangeRate_; }
  // The bar grows from the opposite side; the sweep turns anticlockwise.
  void setReverseDirection(bool reverse) { reverse_ = reverse; }
  bool isReverseDirection() const { return reverse_; }

  void draw(DrawList& list, const Affine& nodeToWorld) override;

 private:
  Sprite* sprite_ = nullptr;
  Type type_ = Type::RADIAL;
  float percentage_ = 0.f;
  Vec2 midpoint_{0.5f, 0.5f};
  Vec2 barChangeRate_{1.f, 1.f};
  bool reverse_ = false;
};

}  // namespace cb
