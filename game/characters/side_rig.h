#pragma once
// The four customers seen from the side, walking in place: the rig table of each animal and its
// looks ("NORMAL" walking in, "HAPPY" leaving with the parcel, "SAD" leaving without it). Times
// are base values that the builder multiplies by the walking factor. The monkey is written out in
// full; the other animals are its differences. Plain data: the game builds the animals from it
// (side_view.cpp) and the content pack generator draws every part where these rows put it.

#include <optional>
#include <string>
#include <vector>

#include "game/characters/rig.h"

namespace rig::side {

using P = Part;
using cb::Vec2;

inline const std::vector<Row>& monkeyRows() {
  static const std::vector<Row> rows = {
      {P::Demo, "Demo", P::Holder, {0.5f, 0.f}, {0.5f, 0.f}, Start::Transparent},
      {P::Leg1, "Leg1", P::Demo, {0.3f, 1.f}, {0.53f, 0.17f}},
      {P::Tail, "Tail", P::Demo, {0.9f, 0.f}, {0.4f, 0.18f}},
      {P::Leg2, "Leg2", P::Demo, {0.5f, 1.f}, {0.39f, 0.17f}},
      {P::Body, "Body", P::Demo, {0.53f, 0.5f}, {0.5f, 0.3f}},
      {P::Hand1, "Hand1", P::Demo, {0.1f, 0.9f}, {0.47f, 0.38f}},
      {P::Face, "Face", P::Demo, {0.5f, 0.f}, {0.5f, 0.41f}},
      {P::Ear1, "Ear1", P::Face, {0.81f, 0.5f}, {0.35f, 0.73f}},
      {P::WEyes, "WEyes", P::Face, {0.5f, 0.5f}, {0.72f, 0.45f}},
      {P::Eye1, "Eye1", P::WEyes, {0.5f, 0.5f}, {0.6f, 0.5f}},
      {P::CEyes, "CEyes", P::Face, {0.5f, 0.5f}, {0.72f, 0.45f}, Start::Hidden},
      {P::Chick, "Chick", P::Face, {0.5f, 0.9f}, {0.8f, 0.3f}},
      {P::Mouth1, "Mouth1", P::Face, {0.9f, 1.f}, {1.f, 0.38f}},
      {P::EBrow1, "EBrow1", P::Face, {0.5f, 0.5f}, {0.68f, 0.68f}},
      {P::Hair, "Hair", P::Face, {0.f, 0.25f}, {0.48f, 0.97f}},
  };
  return rows;
}

// ---------------------------------------------------------------- the monkey's looks

inline constexpr float kKick = 35;  // how far a leg kicks out, in Demo's points

inline Look monkeyNormal() {
  Look l;
  l.moves = {
      swing(P::Face, 2, -2, 0.6),
      swing(P::Ear1, 5, -5, 0.6),
      swing(P::Hand1, 80, 0, 0.6),
      pulse(P::Demo, 1.03f, 1, 0.3),
      shift(P::EBrow1, {0, 0}, {0, 4}, 0.6),
      drift(P::Eye1, {-2, 0}, 0.6),
      pulse(P::Hair, Vec2(0.9f, 1), Vec2(1, 0.9f), 0.3),
      swing(P::Hair, 5, -5, 0.6),
      swing(P::Tail, -5, 5, 0.6),
  };
  addWalkingLegs(l.moves, 0.3, kKick);
  return l;
}

inline Look monkeyHappy() {
  Look l;
  l.changes = {
      // Facing the way out, the parcel bag in the hand; a second copy of the hand is drawn over
      // the bag's handle.
      mirror(P::Demo),
      attach(P::Hand1, common("Bag_Img2.png"), {0.1f, 0.9f}, {0.5f, 0.f}, -40),
      attach(P::Hand1, own("Hand1"), {0.5f, 0.5f}, {0.5f, 0.5f}, 0),
      rotation(P::Hand1, 30),
  };
  l.moves = {
      swing(P::Face, 2, -2, 1.1),
      swing(P::Ear1, 5, -5, 1.1),
      shift(P::EBrow1, {0, 0}, {0, 4}, 1.1),
      drift(P::Eye1, {-2, 0}, 1.1),
      pulse(P::Hair, Vec2(0.9f, 1), Vec2(1, 0.9f), 0.55),
      swing(P::Hair, 5, -5, 1.1),
      swing(P::Tail, -5, 5, 1.1),
      swing(P::Hand1, 50, 30, 1.1),
  };
  addWalkingLegs(l.moves, 0.55, kKick);
  return l;
}

inline Look monkeySad() {
  Look l;
  l.changes = {
      mirror(P::Demo),
      overlay(P::Mouth1, own("Mouth2"), {0.5f, 1.f}, {0.5f, 1.f}),
      overlay(P::EBrow1, own("EBrow2"), {0.5f, 0.5f}, {0.5f, 0.5f}),
      place(P::Face, {0.45f, 0.41f}),
      rotation(P::Face, 12),
      rotation(P::Hand1, 30),
  };
  l.moves = {
      swing(P::Face, 14, 10, 1.1),
      swing(P::Hand1, 50, 30, 1.1),
      swing(P::Ear1, -5, 5, 1.1),
      swing(P::Tail, -40, -35, 1.1),
  };
  addWalkingLegs(l.moves, 0.55, kKick);
  // A slow bob of the whole animal.
  l.moves.push_back(shift(P::Demo, {0, 0}, {0, 3}, 1.1));
  return l;
}

// ---------------------------------------------------------------- the animals

struct SideAnimal {
  const char* prefix;
  std::vector<RowChange> rows;
  std::vector<Row> extraRows;  // put in before Leg1
  std::vector<Edit> normal, happy, sad;
};

// The rabbit walks with its long ears on a see-through back face, and shorter kicks.
inline std::vector<Edit> rabbitWalking(double swingTime, double stepTime) {
  return {
      add(swing(P::BackFace, 2, -2, swingTime)),
      add(swing(P::Ear2, -10, 10, swingTime)),
      add(shift(P::Ear2, {0, 0}, {10, 0}, swingTime)),
      replace(swing(P::Tail, -10, 10, swingTime)),
      replace(shift(P::Leg2, {30, 0}, {0, 0}, stepTime)),
      replace(shift(P::Leg1, {-30, 0}, {0, 0}, stepTime)),
  };
}

inline const SideAnimal& monkey() {
  static const SideAnimal a{"MNK2_", {}, {}, {}, {}, {}};
  return a;
}

inline const SideAnimal& rabbit() {
  static const SideAnimal a{
      "RBT2_",
      {
          drop(P::Ear1),  // the rabbit's ears are on the back face
          moveTo(P::Leg1, {0.51f, 0.14f}),
          moveTo(P::Leg2, {0.37f, 0.14f}),
          reshape(P::Tail, {1.f, 0.25f}, {0.28f, 0.15f}),
          moveTo(P::Body, {0.5f, 0.25f}),
          moveTo(P::Hand1, {0.48f, 0.31f}),
          moveTo(P::Face, {0.5f, 0.33f}),
          replacePicture(P::Hair, "Bow", {0.5f, 0.5f}, {0.38f, 0.97f}),
      },
      {
          {P::BackFace, "Face", P::Demo, {0.5f, 0.f}, {0.5f, 0.33f}, Start::Transparent},
          {P::Ear2, "Ear2", P::BackFace, {0.95f, 0.f}, {0.45f, 0.92f}},
          {P::Ear1, "Ear1", P::BackFace, {1.f, 0.f}, {0.4f, 0.88f}},
      },
      rabbitWalking(0.6, 0.3),
      rabbitWalking(1.1, 0.55),
      {
          replace(place(P::Face, {0.45f, 0.33f})),
          add(place(P::BackFace, {0.45f, 0.33f})),
          add(rotation(P::BackFace, 12)),
          add(rotation(P::Ear1, 40)),
          add(rotation(P::Ear2, 50)),
          add(swing(P::BackFace, 14, 10, 1.1)),
          replace(swing(P::Ear1, 30, 40, 1.1)),
          add(swing(P::Ear2, 40, 50, 1.1)),
          remove(swing(P::Tail, -40, -35, 1.1)),
          replace(shift(P::Leg2, {30, 0}, {0, 0}, 0.55)),
          replace(shift(P::Leg1, {-30, 0}, {0, 0}, 0.55)),
          // The rabbit's bob keeps one second a move whatever the window.
          replace(fixedTime(shift(P::Demo, {0, 0}, {0, 3}, 1))),
      },
  };
  return a;
}

inline const SideAnimal& bear() {
  static const SideAnimal a{
      "BR2_",
      {
          reshape(P::Tail, {0.9f, 0.5f}, {0.3f, 0.18f}),
          moveTo(P::Ear1, {0.35f, 0.75f}),
      },
      {},
      {},
      {},
      {replace(swing(P::Tail, -5, 5, 1.1))},
  };
  return a;
}

// clang-format off
inline const SideAnimal& cat() {
  static const SideAnimal a{
      "CAT2_",
      {
          moveTo(P::Leg1, {0.53f, 0.19f}),
          moveTo(P::Leg2, {0.39f, 0.19f}),
          reshape(P::Tail, {0.8f, 0.f}, {0.3f, 0.18f}),
          moveTo(P::Body, {0.5f, 0.32f}),
          moveTo(P::Face, {0.5f, 0.43f}),
          reshape(P::Ear1, {0.65f, 0.12f}, {0.34f, 0.73f}),
          drop(P::Hair),  // no hair motions either
      },
      {},
      {},
      {},
      {},
  };
  return a;
}
// clang-format on

inline std::optional<Look> lookOf(const SideAnimal& animal, const std::string& expression) {
  if (expression == "NORMAL") return withEdits(monkeyNormal(), animal.normal);
  if (expression == "HAPPY") return withEdits(monkeyHappy(), animal.happy);
  if (expression == "SAD") return withEdits(monkeySad(), animal.sad);
  return std::nullopt;  // standing still, blinking only
}

inline const SideAnimal& animal(Animal a) {
  return byAnimal(a, rabbit(), monkey(), bear(), cat());
}

// The still rig of an animal: its rows in creation order (the extra rows go before Leg1).
inline std::vector<Row> rowsOf(const SideAnimal& a) {
  return withChanges(monkeyRows(), a.rows, a.extraRows, P::Leg1);
}

}  // namespace rig::side
