#pragma once
// The four customers seen from the front, standing at the counter: the rig table of each animal
// and its looks ("NORMAL", "WAITING", "HEY", "HAPPY", "SAD"). The monkey's rig and looks are
// written out in full; the rabbit, the bear and the cat are the monkey plus their differences.
// Plain data: the game builds the animals from it (front_view.cpp) and the content pack
// generator draws every part where these rows put it.

#include <optional>
#include <string>
#include <vector>

#include "game/characters/rig.h"

namespace rig::front {

using P = Part;
using cb::Vec2;

// The monkey, in creation order.
inline const std::vector<Row>& monkeyRows() {
  static const std::vector<Row> rows = {
      {P::Demo, "Demo", P::Holder, {0.5f, 0.f}, {0.5f, 0.f}, Start::Transparent},
      // A see-through copy of the face carries the ears behind the body.
      {P::BackFace, "Face", P::Demo, {0.5f, 0.f}, {0.5f, 0.42f}, Start::Transparent},
      {P::Ear1, "Ear1", P::BackFace, {0.85f, 0.4f}, {0.1f, 0.44f}},
      {P::Ear2, "Ear2", P::BackFace, {0.15f, 0.4f}, {0.9f, 0.44f}},
      {P::LeftHand, "Hand1", P::Demo, {0.8f, 1.f}, {0.32f, 0.45f}},
      {P::RightHand, "Hand1", P::Demo, {0.2f, 1.f}, {0.68f, 0.45f}, Start::Flipped},
      {P::Leg2, "Leg2", P::Demo, {0.5f, 1.f}, {0.4f, 0.23f}},
      {P::Leg1, "Leg1", P::Demo, {0.5f, 1.f}, {0.6f, 0.23f}},
      {P::Body, "Body", P::Demo, {0.5f, 0.5f}, {0.5f, 0.35f}},
      {P::Face, "Face", P::Demo, {0.5f, 0.f}, {0.5f, 0.42f}},
      {P::WEyes, "WEyes", P::Face, {0.5f, 0.5f}, {0.5f, 0.4f}},
      {P::Eye1, "Eye1", P::WEyes, {0.5f, 0.5f}, {0.24f, 0.46f}},
      {P::Eye2, "Eye2", P::WEyes, {0.5f, 0.5f}, {0.76f, 0.46f}},
      {P::CEyes, "CEyes", P::Face, {0.5f, 0.5f}, {0.5f, 0.4f}, Start::Hidden},
      {P::Chick, "Chick", P::Face, {0.5f, 0.9f}, {0.5f, 0.24f}},
      {P::Makeup, "Makeup", P::Face, {0.5f, 0.5f}, {0.5f, 0.5f}},
      {P::Mouth1, "Mouth1", P::Face, {0.5f, 1.f}, {0.5f, 0.2f}},
      {P::Nose, "Nose", P::Face, {0.5f, 0.25f}, {0.5f, 0.2f}},
      {P::EBrow1, "EBrow1", P::Face, {0.5f, 0.5f}, {0.5f, 0.62f}},
      {P::Hair, "Hair", P::Face, {0.f, 0.25f}, {0.47f, 0.94f}},
  };
  return rows;
}

// ---------------------------------------------------------------- the monkey's looks

// Both hands lift their paws: drawn over body and face, each carrying the raised-paw picture.
inline void raiseBothHands(Look& look) {
  look.changes.push_back(raise(P::LeftHand, own("Hand2"), {1.f, 0.f}, {0.8f, 0.6f}));
  look.changes.push_back(raise(P::RightHand, own("Hand2"), {0.f, 0.f}, {0.2f, 0.6f}, true));
}

inline Look monkeyNormal() {
  Look l;
  l.moves = {
      swing(P::BackFace, 2, -2, 1),
      swing(P::Face, 2, -2, 1),
      swing(P::Ear1, 5, -5, 1),
      swing(P::Ear2, -10, 10, 1),
      swing(P::RightHand, 5, 0, 1),
      swing(P::LeftHand, -5, 0, 1),
      pulse(P::Demo, 1.01f, 1, 0.5),
      drift(P::EBrow1, {0, -1}, 1),
      drift(P::Eye1, {-1, 0}, 1),
      drift(P::Eye2, {-1, 0}, 1),
      pulse(P::Mouth1, Vec2(0.9f, 1), Vec2(1, 0.9f), 0.5),
      swing(P::Hair, 5, -5, 1),
  };
  return l;
}

inline Look monkeyWaiting() {
  Look l = monkeyNormal();
  // The hands wave once at 5 s; the mouth talks from 3 s.
  l.moves.push_back(turn(P::RightHand, 5, -70, 0.5));
  l.moves.push_back(turn(P::LeftHand, 5, 70, 0.5));
  l.moves.push_back(speak(P::Mouth1, 3));
  return l;
}

inline Look monkeyHey() {
  Look l;
  raiseBothHands(l);
  l.changes.push_back(overlay(P::Mouth1, own("Mouth3"), {0.5f, 1.f}, {0.5f, 1.f}));
  l.moves = {
      swing(P::BackFace, 2, -2, 0.4),
      swing(P::Face, 2, -2, 0.4),
      swing(P::Ear1, 5, -5, 0.4),
      swing(P::Ear2, -10, 10, 0.4),
      swing(P::RightHand, 10, -10, 0.2),
      swing(P::LeftHand, -10, 10, 0.2),
      pulse(P::LeftHand, 1.2f, 1, 0.2),
      pulse(P::RightHand, 1.2f, 1, 0.2),
      pulse(P::Demo, 1.01f, 1, 0.2),
      drift(P::EBrow1, {0, -1}, 0.4),
      drift(P::Eye1, {-1, 0}, 0.4),
      drift(P::Eye2, {-1, 0}, 0.4),
      pulse(P::Mouth1, Vec2(0.9f, 1), Vec2(1, 0.9f), 0.5),
      swing(P::Hair, 5, -5, 0.4),
  };
  return l;
}

inline Look monkeyHappy() {
  Look l;
  raiseBothHands(l);
  l.changes.push_back(overlay(P::Mouth1, common("CHAR_Mouth2.png"), {0.5f, 1.f}, {0.5f, 0.5f}));
  l.moves = {
      swing(P::RightHand, 10, -10, 0.5),
      swing(P::LeftHand, -10, 10, 0.5),
      pulse(P::LeftHand, 1, 1.1f, 0.5),
      pulse(P::RightHand, 1, 1.1f, 0.5),
      // The whole animal bounces, rocks, sways and hops in place every second.
      pulse(P::Demo, 1.05f, 1, 0.5),
      swing(P::Demo, 3, -3, 1),
      drift(P::Demo, {20, 0}, 1),
      hop(P::Demo, 50, 1, 1),
  };
  return l;
}

inline Look monkeySad() {
  Look l;
  l.changes = {
      overlay(P::Mouth1, own("Mouth5"), {0.5f, 1.f}, {0.5f, 0.5f}),
      overlay(P::EBrow1, own("EBrow2"), {0.5f, 0.5f}, {0.5f, 0.5f}),
  };
  // clang-format off
  l.moves = {
      pulse(P::Demo, 1.02f, 1, 1),
      swing(P::Ear1, 5, -5, 1),
      swing(P::Ear2, -5, 5, 1),
      dip(P::Eye1, 2, 1),
      dip(P::Eye2, 2, 1),
      dip(P::EBrow1, 2, 1),
  };
  // clang-format on
  return l;
}

// ---------------------------------------------------------------- the animals

struct FrontAnimal {
  const char* prefix;
  std::vector<RowChange> rows;
  std::vector<Edit> hey;  // differences of "HEY"
  std::vector<Edit> sad;  // differences of "SAD"
};

// The bear and the cat greet with the left paw only; the right hand keeps its picture.
inline std::vector<Edit> oneHandedHey(Vec2 raisedPawAt) {
  return {
      replace(raise(P::LeftHand, own("Hand2"), {1.f, 0.f}, raisedPawAt)),
      remove(raise(P::RightHand, own("Hand2"), {0.f, 0.f}, {0.2f, 0.6f}, true)),
      replace(swing(P::BackFace, 10, 5, 0.4)),
      replace(swing(P::Face, 10, 5, 0.4)),
      replace(swing(P::RightHand, -20, -10, 0.2)),
      remove(pulse(P::RightHand, 1.2f, 1, 0.2)),
  };
}

inline Edit sadMouth(const char* picture) {
  return replace(overlay(P::Mouth1, own(picture), {0.5f, 1.f}, {0.5f, 0.5f}));
}

inline const FrontAnimal& monkey() {
  static const FrontAnimal a{"MNK1_", {}, {}, {}};
  return a;
}

inline const FrontAnimal& rabbit() {
  static const FrontAnimal a{
      "RBT1_",
      {
          moveTo(P::BackFace, {0.5f, 0.35f}),
          moveTo(P::Face, {0.5f, 0.35f}),
          reshape(P::Ear1, {1.f, 0.f}, {0.38f, 0.82f}),
          reshape(P::Ear2, {0.f, 0.f}, {0.62f, 0.82f}),
          moveTo(P::LeftHand, {0.32f, 0.4f}),
          moveTo(P::RightHand, {0.68f, 0.4f}),
          moveTo(P::Leg2, {0.39f, 0.19f}),
          moveTo(P::Leg1, {0.61f, 0.19f}),
          moveTo(P::Body, {0.5f, 0.29f}),
          moveTo(P::Eye1, {0.27f, 0.44f}),
          moveTo(P::Eye2, {0.73f, 0.44f}),
          moveTo(P::Mouth1, {0.5f, 0.24f}),
          reshape(P::Nose, {0.5f, 0.2f}, {0.5f, 0.24f}),
          moveTo(P::EBrow1, {0.5f, 0.64f}),
          // The bow sits where the hair would, and takes the hair's motions.
          replacePicture(P::Hair, "Bow", {0.5f, 0.5f}, {0.3f, 0.95f}),
      },
      {},
      {sadMouth("Mouth4")},
  };
  return a;
}

inline const FrontAnimal& bear() {
  static const FrontAnimal a{
      "BR1_",
      {
          reshape(P::Ear1, {0.7f, 0.4f}, {0.1f, 0.7f}),
          reshape(P::Ear2, {0.3f, 0.4f}, {0.9f, 0.7f}),
          reshape(P::Hair, {1.f, 0.25f}, {0.53f, 0.94f}),
      },
      oneHandedHey({0.8f, 0.6f}),
      {},
  };
  return a;
}

inline const FrontAnimal& cat() {
  static const FrontAnimal a{
      "CAT1_",
      {
          moveTo(P::BackFace, {0.5f, 0.44f}),
          moveTo(P::Face, {0.5f, 0.44f}),
          reshape(P::Ear1, {0.7f, 0.4f}, {0.2f, 0.75f}),
          reshape(P::Ear2, {0.3f, 0.4f}, {0.8f, 0.75f}),
          moveTo(P::LeftHand, {0.3f, 0.47f}),
          moveTo(P::RightHand, {0.7f, 0.47f}),
          moveTo(P::Body, {0.5f, 0.37f}),
          // No hair and no bow; nothing takes the hair's motions.
          drop(P::Hair),
      },
      oneHandedHey({0.9f, 0.7f}),
      {sadMouth("Mouth4")},
  };
  return a;
}

inline std::optional<Look> lookOf(const FrontAnimal& animal, const std::string& expression) {
  if (expression == "NORMAL") return monkeyNormal();
  if (expression == "WAITING") return monkeyWaiting();
  if (expression == "HEY") return withEdits(monkeyHey(), animal.hey);
  if (expression == "HAPPY") return monkeyHappy();
  if (expression == "SAD") return withEdits(monkeySad(), animal.sad);
  return std::nullopt;  // any other text: standing still, blinking only
}

inline const FrontAnimal& animal(Animal a) {
  return byAnimal(a, rabbit(), monkey(), bear(), cat());
}

// The still rig of an animal: its rows in creation order.
inline std::vector<Row> rowsOf(const FrontAnimal& a) {
  return withChanges(monkeyRows(), a.rows);
}

}  // namespace rig::front
