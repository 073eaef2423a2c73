// Front view of the four animals. Every part is drawn in the coordinates of the animal's layout
// box ("Demo"); each frame's box comes from the fractions and anchors the character builders use,
// so the assembled animal is exactly the one drawn here.
#include "content/characters.h"
#include "game/characters/front_rig.h"

#include <cmath>
#include <string>

namespace content {
namespace {

constexpr double kLine = 5.0;  // outline of the big parts
constexpr double kThin = 4.0;  // outline of small parts
constexpr Rgb kMouthInside = hex(0x8e2d48);
constexpr Rgb kTongue = hex(0xff7d97);
constexpr Rgb kEyeWhite = hex(0xffffff);

// What the animal wears on its head, as layoutOf finds it in the rig. HairLeft has its root at the
// right of its frame and grows to the left.
enum class Top { Hair, HairLeft, Bow, None };

// What the art decides: the sizes of the frames and the head's shape. Where each frame sits comes
// from the game's rig table (front_rig.h).
struct FrontSpec {
  Animal animal;
  double demoW, demoH;
  double bodyW, bodyH;
  double handW, handH;
  double earW, earH;
  // Head ellipse inside the 250 x 230 face box.
  double headCy, headRx, headRy;
};

// The numbers follow the field order of FrontSpec. For the rabbit the head's centre is 112 above
// the bottom of the face box with a vertical radius of 102, so the head spans 10 to 214 of the
// 230, which leaves room for the outline.
const FrontSpec kSpecs[] = {
    {Animal::Rabbit, 300, 440, 150, 156, 90, 118, 110, 200, 112, 104, 102},
    {Animal::Monkey, 300, 440, 156, 172, 90, 128, 110, 110, 114, 104, 104},
    {Animal::Bear, 320, 440, 176, 168, 92, 128, 130, 110, 110, 113, 100},
    {Animal::Cat, 300, 400, 156, 190, 90, 122, 180, 170, 106, 112, 96},
};

// frameSize gives this size to the Face of all four animals, so a fraction of the face, such as
// mouthY, becomes a height when multiplied by kFaceH.
constexpr double kFaceW = 250, kFaceH = 230;

// All boxes and points are in the coordinates of the Demo box, so parts drawn into separate frames
// still meet when they are assembled. Some boxes serve two pictures: weyes also holds the closed
// eyes, and brow holds both the calm and the sad brows.
struct Layout {
  Box demo, face, ear1, ear2, hand1, rightHand, hand2, leg1, leg2, body, weyes, eye1, eye2, chick,
      makeup, mouth1, mouth3, sad, nose, brow, top;
  Top topKind = Top::None;
  std::string sadMouth;  // the picture the sad look lays over the mouth
  double mouthY = 0;     // the mouth's (and the nose's) height in the face, a fraction
  cb::Vec2 shoulder;     // the hanging arm's anchor: where it hangs from
  cb::Vec2 raisedRoot;   // the raised arm's anchor: where it grows from
  double headCx, headCy, headRx, headRy;
  double eye1x, eye1y, eye2x, eye2y;
  double pawDx = -80, pawDy = 118;  // the raised paw from the raised arm's root corner
};

// The frame size of each picture of the still rig.
FrameSize frameSize(const FrontSpec& s, const rig::Row& row) {
  const std::string pic = row.picture;
  if (pic == "Demo") return {s.demoW, s.demoH};
  if (pic == "Face") return {kFaceW, kFaceH};
  if (pic == "Ear1" || pic == "Ear2") return {s.earW, s.earH};
  if (pic == "Hand1") return {s.handW + 30, s.handH};
  // A leg reaches from the floor up to where it hangs from, and a little past it.
  if (pic == "Leg1" || pic == "Leg2") return {80, row.at.y * s.demoH + 8};
  if (pic == "Body") return {s.bodyW, s.bodyH};
  if (pic == "WEyes" || pic == "CEyes") return {150, 70};
  if (pic == "Eye1" || pic == "Eye2") return {40, 44};
  if (pic == "Chick") return {236, 50};
  if (pic == "Makeup") return {s.animal == Animal::Cat ? 300 : kFaceW, kFaceH};
  if (pic == "Mouth1") return {70, 34};
  if (pic == "Nose") return {50, 34};
  if (pic == "EBrow1") return {170, 30};
  if (pic == "Hair") return {80, 70};
  if (pic == "Bow") return {110, 76};
  // A picture without a line above gets a default size, so a new picture in the rig's still rows
  // needs its own line here.
  return {};
}

Layout layoutOf(const FrontSpec& s) {
  using rig::Part;
  using Kind = rig::Change::Kind;
  const rig::front::FrontAnimal& animal = rig::front::animal(s.animal);
  const std::vector<rig::Row> rows = rig::front::rowsOf(animal);
  // The sizes come from frameSize, the places from the rows: changing a number in kSpecs resizes a
  // frame, while moving a part is done in the rig table.
  auto boxes = layOut(rows, [&](const rig::Row& r) { return frameSize(s, r); });
  Layout l;
  l.demo = boxes[Part::Demo];
  l.face = boxes[Part::Face];
  l.ear1 = boxes[Part::Ear1];
  l.ear2 = boxes[Part::Ear2];
  l.hand1 = boxes[Part::LeftHand];
  l.rightHand = boxes[Part::RightHand];
  l.leg1 = boxes[Part::Leg1];
  l.leg2 = boxes[Part::Leg2];
  l.body = boxes[Part::Body];
  l.weyes = boxes[Part::WEyes];
  l.eye1 = boxes[Part::Eye1];
  l.eye2 = boxes[Part::Eye2];
  l.chick = boxes[Part::Chick];
  l.makeup = boxes[Part::Makeup];
  l.mouth1 = boxes[Part::Mouth1];
  l.nose = boxes[Part::Nose];
  l.brow = boxes[Part::EBrow1];
  // The fraction is counted from the bottom of the face: 0.3 would put the mouth 0.3 * 230 = 69
  // above it. The muzzles, whiskers and nose are placed from this height too, so they follow the
  // mouth when the rig moves it.
  l.mouthY = rig::rowOf(rows, Part::Mouth1)->at.y;
  l.shoulder = rig::rowOf(rows, Part::LeftHand)->anchor;
  // Hair and bow share one rig part, and the picture's name tells them apart. A tuft whose anchor
  // lies right of its frame's middle grows to the left. Without such a row topKind stays None and
  // no head ornament is drawn.
  if (const rig::Row* top = rig::rowOf(rows, Part::Hair)) {
    l.top = boxes[Part::Hair];
    l.topKind = std::string(top->picture) == "Bow" ? Top::Bow
                : top->anchor.x > 0.5f             ? Top::HairLeft
                                                   : Top::Hair;
  }

  // The pictures the looks lay on the parts.
  const rig::Look hey = *rig::front::lookOf(animal, "HEY");
  const rig::Look sad = *rig::front::lookOf(animal, "SAD");
  // The rig has to define the HEY and SAD looks for each animal, with a raised left hand and a
  // mouth overlay in HEY and a mouth overlay in SAD, because the results are dereferenced
  // directly.
  const rig::Change& raised = *rig::changeOf(hey, Kind::Raise, Part::LeftHand);
  const rig::Change& open = *rig::changeOf(hey, Kind::Overlay, Part::Mouth1);
  const rig::Change& sadMouth = *rig::changeOf(sad, Kind::Overlay, Part::Mouth1);
  // The raised paw waves beside the head; the monkey, whose ears stand out at the sides of its
  // head, waves lower, under the ear, so the ear stays in sight.
  if (s.animal == Animal::Monkey) {
    l.pawDx = -76;
    l.pawDy = 78;
  }
  // The frame's height follows the paw: 118 + 57 = 175 as a rule, 78 + 57 = 135 for the monkey.
  // The middle finger reaches 30 above the paw's centre, so with the root at the frame's bottom
  // the other 27 stay free for the outline. Changing pawDy therefore needs no change here.
  l.hand2 = place(l.hand1, 140, l.pawDy + 57, raised.anchor, raised.at);
  l.raisedRoot = raised.anchor;
  l.mouth3 = place(l.mouth1, 60, 46, open.anchor, open.at);
  l.sad = place(l.mouth1, 56, 30, sadMouth.anchor, sadMouth.at);
  // frontFrames builds the frame's file name from this, so the picture keeps the name the rig asks
  // for.
  l.sadMouth = sadMouth.picture.name;

  l.headCx = l.face.x + kFaceW / 2;
  // headCy in the table is measured from the bottom of the face box, here it becomes a height in
  // the layout box.
  l.headCy = l.face.y + s.headCy;
  l.headRx = s.headRx;
  l.headRy = s.headRy;
  // The eye centres are those of the pupils' frames. The whites, lids and brows, and the monkey's
  // light patches, are placed from them and so stay on the eyes if the rig moves these.
  l.eye1x = l.eye1.cx();
  l.eye1y = l.eye1.cy();
  l.eye2x = l.eye2.cx();
  l.eye2y = l.eye2.cy();
  return l;
}

// ---------------------------------------------------------------- parts

void drawHead(cairo_t* cr, const FrontSpec& s, const Layout& l, const Palette& p) {
  const double cx = l.headCx, cy = l.headCy;
  switch (s.animal) {
    case Animal::Monkey: {
      ellipsePath(cr, cx, cy, l.headRx, l.headRy);
      fillOutlined(cr, p.fur, kLine);
      // The light face: one round patch around each eye joined to the muzzle.
      const double ex1 = l.eye1x, ex2 = l.eye2x, ey = l.eye1y;
      // The union gives the three shapes a single outline, with no lines where they overlap. The
      // patches sit 4 above the pupils' centres and 2 closer together than they are.
      unionOutlined(cr,
                    {[&](cairo_t* c) { circlePath(c, ex1 + 2, ey + 4, 40); },
                     [&](cairo_t* c) { circlePath(c, ex2 - 2, ey + 4, 40); },
                     [&](cairo_t* c) { ellipsePath(c, cx, l.face.y + 50, 70, 46); }},
                    p.light, 2.5);
      break;
    }
    case Animal::Rabbit: {
      ellipsePath(cr, cx, cy, l.headRx, l.headRy);
      fillOutlined(cr, p.fur, kLine);
      // Two puffy whisker pads under the nose.
      const double my = l.face.y + l.mouthY * kFaceH;
      // Each pad's centre is 17 from the middle and its half-width is 21, so the pads overlap by 8
      // and the union has no gap.
      unionOutlined(cr,
                    {[&](cairo_t* c) { ellipsePath(c, cx - 17, my - 4, 21, 16); },
                     [&](cairo_t* c) { ellipsePath(c, cx + 17, my - 4, 21, 16); }},
                    p.light, 2);
      break;
    }
    case Animal::Bear: {
      ellipsePath(cr, cx, cy, l.headRx, l.headRy);
      fillOutlined(cr, p.fur, kLine);
      const double my = l.face.y + l.mouthY * kFaceH;
      ellipsePath(cr, cx, my + 2, 50, 36);
      fillStroked(cr, p.light, outlineOf(p.fur), 2.5);
      break;
    }
    // The cheeks lie 40 below the head's centre, where the head is about 102 wide to each side.
    // They reach 80 + 34 = 114, so they stand out by about 12.
    case Animal::Cat: {
      // A wide head with fluffy cheeks.
      unionOutlined(cr,
                    {[&](cairo_t* c) { ellipsePath(c, cx, cy, l.headRx, l.headRy); },
                     [&](cairo_t* c) { ellipsePath(c, cx - 80, cy - 40, 34, 30); },
                     [&](cairo_t* c) { ellipsePath(c, cx + 80, cy - 40, 34, 30); }},
                    p.fur, kLine);
      const double my = l.face.y + l.mouthY * kFaceH;
      // The third ellipse is the chin: it reaches 26 below the mouth's height, while the two pads
      // end at 20.
      unionOutlined(cr,
                    {[&](cairo_t* c) { ellipsePath(c, cx - 18, my - 2, 24, 18); },
                     [&](cairo_t* c) { ellipsePath(c, cx + 18, my - 2, 24, 18); },
                     [&](cairo_t* c) { ellipsePath(c, cx, my - 14, 16, 12); }},
                    p.light, 2);
      break;
    }
  }
}

// The left ear (Ear1); Ear2 is its mirror picture.
void drawEar(cairo_t* cr, const FrontSpec& s, const Layout& l, const Palette& p) {
  // The ear is placed from the face box and not from its own frame, so it keeps its position
  // against the head. If an ear is moved or enlarged here, check that its frame still contains it.
  const Box& f = l.face;
  switch (s.animal) {
    case Animal::Monkey: {
      // The ear spans 41 left of the face box to 33 inside it. The head's edge is at 125 - 104 =
      // 21, so the two overlap by 12 and leave no gap.
      const double cx = f.x - 4, cy = f.y + 112;
      circlePath(cr, cx, cy, 37);
      fillOutlined(cr, p.fur, kLine);
      ellipsePath(cr, cx - 4, cy, 23, 25);
      fillOutlined(cr, p.light, 2.5);
      break;
    }
    case Animal::Rabbit: {
      // A long ear leaning a little outwards; its base hides behind the head.
      cairo_save(cr);
      cairo_translate(cr, f.x + 60, f.y + 280);
      // With y up a positive angle turns counter-clockwise, so the tip leans left, by about 9
      // degrees. Both ellipses are drawn before the restore so that the inner ear leans along.
      cairo_rotate(cr, 0.16);
      ellipsePath(cr, 0, 0, 27, 88);
      fillOutlined(cr, p.fur, kLine);
      ellipsePath(cr, 2, 6, 14, 68);
      fillStroked(cr, p.inner, mix(p.inner, kInk, 0.5), 2);
      cairo_restore(cr);
      break;
    }
    case Animal::Bear: {
      const double cx = f.x + 26, cy = f.y + 184;
      circlePath(cr, cx, cy, 32);
      fillOutlined(cr, p.fur, kLine);
      circlePath(cr, cx + 4, cy - 4, 17);
      fillOutlined(cr, p.inner, 2.5);
      break;
    }
    case Animal::Cat: {
      roundedTriangle(cr, f.x + 14, f.y + 140, f.x + 100, f.y + 196, f.x + 22, f.y + 262, 12);
      fillOutlined(cr, p.fur, kLine);
      roundedTriangle(cr, f.x + 34, f.y + 160, f.x + 84, f.y + 192, f.x + 34, f.y + 238, 8);
      fillStroked(cr, p.inner, mix(p.inner, kInk, 0.5), 2);
      break;
    }
  }
}

void drawBody(cairo_t* cr, const FrontSpec& s, const Layout& l, const Palette& p) {
  const Box& b = l.body;
  // The radii stop 6 short of the frame on each side to leave room for the outline: a body 150
  // wide gets a half-width of 69.
  eggPath(cr, b.cx(), b.cy(), b.w / 2 - 6, b.h / 2 - 6, 0.22);
  fillOutlined(cr, p.fur, kLine);
  const Rgb belly = s.animal == Animal::Rabbit ? kWhite : p.light;
  // The patch sits low on the body: its centre is at 40% of the frame's height, so it covers 10%
  // to 70%.
  ellipsePath(cr, b.cx(), b.cy() - b.h * 0.1, b.w * 0.28, b.h * 0.3);
  fillStroked(cr, belly, outlineOf(p.fur), 0);
  shine(cr, b.cx() - b.w * 0.22, b.cy() + b.h * 0.12, 10, 16, 0.25);
}

// outward is 1 or -1 and pushes the foot to that side. The heights 22, 14 and 12 are counted from
// the floor of the layout box, not from the leg's frame, so the feet stay level whatever the
// length of the leg.
void drawLeg(cairo_t* cr, const Box& leg, double outward, const Palette& p) {
  const double cx = leg.cx(), top = leg.y + leg.h;
  limb(
      cr,
      [&](cairo_t* c) {
        // Of the 27, half the limb's width takes 19, and the rest leaves room for the outline.
        cairo_move_to(c, cx, top - 27);  // the round top stays inside the frame
        cairo_line_to(c, cx + outward * 2, 22);
      },
      p.fur, 38, kLine);
  ellipsePath(cr, cx + outward * 6, 14, 30, 17);
  fillOutlined(cr, p.fur, kLine);
  ellipsePath(cr, cx + outward * 6, 12, 17, 9);
  fillStroked(cr, p.light, outlineOf(p.fur), 0);
}

// The hanging left arm: from the shoulder (the frame's anchor) down and out to the paw.
void drawHangingArm(cairo_t* cr, const Layout& l, const Palette& p) {
  const Box& h = l.hand1;
  const double sx = h.at(l.shoulder.x), sy = h.up(l.shoulder.y);  // the shoulder
  // The paw hangs by the frame's height less 26: for the rabbit 118 - 26 = 92 below the shoulder.
  // The circle below reaches 4 + 19 = 23 under this point, so with the shoulder at the frame's top
  // 3 are left for the outline.
  const double px = sx - 50, py = sy - h.h + 26;
  limb(
      cr,
      [&](cairo_t* c) {
        cairo_move_to(c, sx - 6, sy - 22);  // the shoulder's round end stays inside the frame
        cairo_curve_to(c, sx - 20, sy - 44, px + 6, py + 40, px, py);
      },
      p.fur, 30, kLine);
  circlePath(cr, px - 2, py - 4, 19);
  fillOutlined(cr, p.light, kThin);
}

// The raised left arm (the "Hand2" picture): from its bottom-right corner up to a waving paw.
void drawRaisedArm(cairo_t* cr, const Layout& l, const Palette& p) {
  const Box& r = l.hand2;
  // the corner the raised arm grows from
  const double cx = r.at(l.raisedRoot.x), cy = r.up(l.raisedRoot.y);
  const double jx = cx - 23, jy = cy + 23;  // the round root stays inside the frame
  // The paw is measured from the arm's root, by the same pawDy that set the frame's height in
  // layoutOf, so the two can't drift apart.
  const double px = cx + l.pawDx, py = cy + l.pawDy;
  limb(
      cr,
      [&](cairo_t* c) {
        cairo_move_to(c, jx, jy);
        // The arm leaves its root up and to the left, then comes to the paw steeply from below,
        // which makes the bend of the elbow.
        cairo_curve_to(c, jx - 30, jy + 30, px + 10, py - 40, px, py);
      },
      p.fur, 30, kLine);
  // An open paw with three little fingers.
  unionOutlined(cr,
                {[&](cairo_t* c) { circlePath(c, px, py, 21); },
                 [&](cairo_t* c) { circlePath(c, px - 15, py + 15, 8); },
                 [&](cairo_t* c) { circlePath(c, px, py + 22, 8); },
                 [&](cairo_t* c) { circlePath(c, px + 15, py + 15, 8); }},
                p.light, 2.5);
}

void drawEyeWhites(cairo_t* cr, const Layout& l) {
  // Both whites use the height of the first eye, as do the closed eyes, so the rig must keep the
  // two eyes level.
  for (double ex : {l.eye1x, l.eye2x}) {
    ellipsePath(cr, ex, l.eye1y, 21, 25);
    fillStroked(cr, kEyeWhite, kInk, 3.5);
  }
}

void drawClosedEyes(cairo_t* cr, const Layout& l) {
  // side is -1 for the left eye and 1 for the right. Multiplying by it turns each lash outwards,
  // from 18 to 26 off the eye's centre.
  for (int side = -1; side <= 1; side += 2) {
    const double ex = side < 0 ? l.eye1x : l.eye2x, ey = l.eye1y;
    cairo_move_to(cr, ex - 19, ey + 2);
    cairo_curve_to(cr, ex - 10, ey - 10, ex + 10, ey - 10, ex + 19, ey + 2);
    strokeLine(cr, kInk, 5);
    // a lash at the outer corner
    cairo_move_to(cr, ex + side * 18, ey + 1);
    cairo_line_to(cr, ex + side * 26, ey + 6);
    strokeLine(cr, kInk, 3.5);
  }
}

void drawCheeks(cairo_t* cr, const Layout& l, const Palette& p) {
  const double y = l.face.y + 40;
  // The cheeks lie 48 in from either side of the face box, at x 48 and 202, so they mirror each
  // other about the head's middle.
  for (double x : {l.face.x + 48, l.face.x + kFaceW - 48}) {
    ellipsePath(cr, x, y, 19, 11);
    setColor(cr, p.cheek, 0.7);
    cairo_fill(cr);
  }
}

void drawMakeup(cairo_t* cr, const FrontSpec& s, const Layout& l, const Palette& p) {
  // A soft shine on the top of the head...
  cairo_save(cr);
  // The shift comes before the rotation, so the ellipse turns about its own centre and not about
  // the corner of the layout box.
  cairo_translate(cr, l.headCx - 48, l.headCy + 64);
  cairo_rotate(cr, 0.5);
  ellipsePath(cr, 0, 0, 26, 11);
  setColor(cr, kWhite, 0.35);
  cairo_fill(cr);
  // The stripes, whiskers and freckles below use layout box coordinates, so the shift and rotation
  // must end here.
  cairo_restore(cr);
  const double my = l.face.y + l.mouthY * kFaceH;
  switch (s.animal) {
    case Animal::Cat: {
      // ...tabby stripes on the forehead and whiskers.
      const double top = l.headCy + l.headRy;
      // The middle stripe runs from 4 to 30 below the top of the head, the outer two only to 22,
      // and these lean inwards by 4 on the way down.
      for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, l.headCx + i * 22, top - 4);
        cairo_line_to(cr, l.headCx + i * 18, top - 30 + std::abs(i) * 8);
        strokeLine(cr, p.furDark, 8);
      }
      for (int side = -1; side <= 1; side += 2) {
        for (int k = 0; k < 3; ++k) {
          // The whiskers fan out: they start at 5 above, 2 below and 9 below the mouth's height
          // and end at 17 above, level with it and 17 below.
          const double y0 = my - 2 + (1 - k) * 7;
          cairo_move_to(cr, l.headCx + side * 40, y0);
          cairo_line_to(cr, l.headCx + side * 118, y0 + (1 - k) * 10 + 2);
          strokeLine(cr, mix(p.fur, kInk, 0.7), 2.5);
        }
        // One more stripe on each side runs from the widest part of the head 22 inwards, dropping
        // by 4.
        cairo_move_to(cr, l.headCx + side * l.headRx, l.headCy + 10);
        cairo_line_to(cr, l.headCx + side * (l.headRx - 22), l.headCy + 6);
        strokeLine(cr, p.furDark, 7);
      }
      break;
    }
    case Animal::Rabbit:
      // ...and a few freckles.
      for (int side = -1; side <= 1; side += 2) {
        for (int k = 0; k < 3; ++k) {
          // The freckles lie 58, 67 and 76 from the middle, the second one 6 higher, so each side
          // forms a flat triangle.
          circlePath(cr, l.headCx + side * (58 + k * 9), l.face.y + 58 + (k == 1 ? 6 : 0), 2.6);
          setColor(cr, hex(0xd79bb4));
          cairo_fill(cr);
        }
      }
      break;
    // These two get only the shine.
    case Animal::Monkey:
    case Animal::Bear:
      break;
  }
}

void drawSmile(cairo_t* cr, const FrontSpec& s, const Box& m) {
  // The mouth hangs from the top of its frame. Its curves start 12 below the top and, as a curve
  // covers three quarters of the way to its level control points, sink to about 22.5 for the "w"
  // and 25.5 for the plain smile, well inside the frame's 34.
  const double cx = m.cx(), top = m.y + m.h;
  if (s.animal == Animal::Rabbit || s.animal == Animal::Cat) {
    // the little "w" mouth
    cairo_move_to(cr, cx - 20, top - 12);
    cairo_curve_to(cr, cx - 16, top - 26, cx - 2, top - 26, cx, top - 12);
    cairo_curve_to(cr, cx + 2, top - 26, cx + 16, top - 26, cx + 20, top - 12);
  } else {
    cairo_move_to(cr, cx - 24, top - 12);
    cairo_curve_to(cr, cx - 14, top - 30, cx + 14, top - 30, cx + 24, top - 12);
  }
  strokeLine(cr, kInk, 4.5);
}

void drawOpenMouth(cairo_t* cr, double cx, double top, double halfW, double depth) {
  cairo_move_to(cr, cx - halfW, top);
  // The lower lip ends at 0.9 of depth, three quarters of the 1.2 at which the control points lie:
  // about 23 for a depth of 26.
  cairo_curve_to(cr, cx - halfW, top - depth * 1.2, cx + halfW, top - depth * 1.2, cx + halfW, top);
  cairo_close_path(cr);
  fillStroked(cr, kMouthInside, kInk, 4);
  cairo_save(cr);
  // The same outline is traced again as a clip for the tongue. The tongue's ellipse spans 0.55 to
  // 1.35 of depth while the lip ends at 0.9, so without the clip it would hang out of the mouth.
  // Keep both outlines equal.
  cairo_move_to(cr, cx - halfW, top);
  cairo_curve_to(cr, cx - halfW, top - depth * 1.2, cx + halfW, top - depth * 1.2, cx + halfW, top);
  cairo_close_path(cr);
  cairo_clip(cr);
  ellipsePath(cr, cx, top - depth * 0.95, halfW * 0.6, depth * 0.4);
  setColor(cr, kTongue);
  cairo_fill(cr);
  // Drops the clip, which would otherwise cut off whatever is drawn next.
  cairo_restore(cr);
}

void drawSad(cairo_t* cr, const Box& m) {
  const double cx = m.cx(), y = m.y + 8;
  cairo_move_to(cr, cx - 18, y);
  // The ends stay at y and the middle rises by 10.5, three quarters of 14, so the corners of the
  // mouth point down.
  cairo_curve_to(cr, cx - 10, y + 14, cx + 10, y + 14, cx + 18, y);
  strokeLine(cr, kInk, 4.5);
}

void drawNose(cairo_t* cr, const FrontSpec& s, const Layout& l, const Palette& p) {
  const double cx = l.nose.cx();
  const double base = l.face.y + l.mouthY * kFaceH;  // the point the nose rests on
  switch (s.animal) {
    case Animal::Monkey:
      for (int side = -1; side <= 1; side += 2) {
        ellipsePath(cr, cx + side * 8, base + 6, 4, 5);
        setColor(cr, p.nose);
        cairo_fill(cr);
      }
      break;
    case Animal::Bear:
      ellipsePath(cr, cx, base + 10, 19, 13);
      fillStroked(cr, p.nose, kInk, 2.5);
      shine(cr, cx - 6, base + 15, 6, 3, 0.6);
      break;
    case Animal::Rabbit:
    case Animal::Cat:
      // Two corners on top and one below, so the nose points down to 2 above the mouth's height.
      roundedTriangle(cr, cx - 13, base + 16, cx + 13, base + 16, cx, base + 2, 4);
      fillStroked(cr, p.nose, mix(p.nose, kInk, 0.6), 2.5);
      shine(cr, cx - 4, base + 12, 4, 2, 0.6);
      break;
  }
}

void drawBrows(cairo_t* cr, const Layout& l, const Palette& p, bool sad) {
  // The height comes from the brow's frame but the x positions from the eyes, so that frame has to
  // span both eyes.
  const double y = l.brow.cy();
  const Rgb c = mix(p.furDark, kInk, 0.45);
  for (int side = -1; side <= 1; side += 2) {
    const double ex = side < 0 ? l.eye1x : l.eye2x;
    // side mirrors the sad pair: the left brow runs from 16 right of its eye at y + 7 down to 14
    // left of it at y - 5. The calm brow is symmetrical and needs no side; it arches from y - 3 to
    // y + 3.
    if (sad) {
      // inner ends up: worried
      cairo_move_to(cr, ex - side * 16, y + 7);
      cairo_line_to(cr, ex + side * 14, y - 5);
    } else {
      cairo_move_to(cr, ex - 15, y - 3);
      cairo_curve_to(cr, ex - 6, y + 5, ex + 6, y + 5, ex + 15, y - 3);
    }
    strokeLine(cr, c, 6.5);
  }
}

void drawTop(cairo_t* cr, const FrontSpec& s, const Layout& l, const Palette& p) {
  // Tufts are placed by the top of the head and not by their frame's height. Their roots start 4
  // to 14 below it, so they overlap the fur.
  const double ht = l.headCy + l.headRy;
  // the tuft's root, just inside the side of the frame it grows away from
  const double hx = l.topKind == Top::HairLeft ? l.top.x + l.top.w - 16 : l.top.x + 10;
  switch (l.topKind) {
    case Top::Hair:
      // a little curl of hair on the crown, growing to the right of its root
      unionOutlined(cr,
                    {[&](cairo_t* c) {
                       cairo_move_to(c, hx - 6, ht - 10);
                       cairo_curve_to(c, hx + 4, ht + 30, hx + 30, ht + 44, hx + 50, ht + 34);
                       cairo_curve_to(c, hx + 30, ht + 28, hx + 22, ht + 6, hx + 18, ht - 12);
                       cairo_close_path(c);
                     },
                     [&](cairo_t* c) {
                       cairo_move_to(c, hx + 8, ht - 10);
                       cairo_curve_to(c, hx + 20, ht + 16, hx + 40, ht + 18, hx + 52, ht + 8);
                       cairo_curve_to(c, hx + 40, ht + 4, hx + 34, ht - 6, hx + 30, ht - 14);
                       cairo_close_path(c);
                     }},
                    p.fur, 2.5);
      break;
    case Top::HairLeft:
      unionOutlined(cr, {[&](cairo_t* c) {
                      cairo_move_to(c, hx + 6, ht - 4);
                      cairo_curve_to(c, hx - 4, ht + 30, hx - 26, ht + 42, hx - 44, ht + 34);
                      cairo_curve_to(c, hx - 26, ht + 28, hx - 20, ht + 8, hx - 16, ht - 6);
                      cairo_close_path(c);
                    }},
                    p.fur, 2.5);
      break;
    case Top::Bow: {
      const double cx = l.top.cx(), cy = l.top.cy();
      cairo_save(cr);
      // The origin moves to the bow's centre, so the loops can be mirrored through side and the
      // whole bow tilts as one.
      cairo_translate(cr, cx, cy);
      cairo_rotate(cr, 0.25);
      for (int side = -1; side <= 1; side += 2) {
        roundedTriangle(cr, side * 6, 0, side * 46, 26, side * 46, -26, 10);
        fillOutlined(cr, p.accent, kThin);
        for (int k = 0; k < 2; ++k) {
          circlePath(cr, side * (26 + k * 10), (k ? -8 : 8), 4);
          setColor(cr, kWhite, 0.9);
          cairo_fill(cr);
        }
      }
      // The knot comes last: with a half-width of 11 it covers the inner ends of the loops, which
      // start 6 from the centre.
      ellipsePath(cr, 0, 0, 11, 13);
      fillOutlined(cr, lighter(p.accent, 0.15), kThin);
      cairo_restore(cr);
      break;
    }
    case Top::None:
      break;
  }
}

void talkingMouth(cairo_t* cr, int which) {
  // Frames are 60 x 44; the mouth's top edge sits near the top of the frame.
  const double cx = 30, top = 38;
  // All four shapes have their upper edge at top, for example 8 - 8 or 16 - 16 below it, so the
  // upper lip stays still when the frames alternate. Another number draws nothing.
  switch (which) {
    case 1:
      ellipsePath(cr, cx, top - 8, 11, 8);
      fillStroked(cr, kMouthInside, kInk, 4);
      break;
    case 2:  // also the happy smile
      drawOpenMouth(cr, cx, top, 24, 26);
      break;
    case 3:
      ellipsePath(cr, cx, top - 16, 15, 16);
      fillStroked(cr, kMouthInside, kInk, 4);
      // This tongue needs no clip, since it lies wholly inside the mouth's ellipse.
      ellipsePath(cr, cx, top - 26, 9, 5);
      setColor(cr, kTongue);
      cairo_fill(cr);
      break;
    case 4:
      ellipsePath(cr, cx, top - 10, 20, 10);
      fillStroked(cr, kMouthInside, kInk, 4);
      break;
  }
}

}  // namespace

// For each animal layoutOf works out the boxes once, then every part is drawn in those shared
// coordinates into the frame of its own box. The talking mouths belong to no single animal and are
// added once, after the loop.
std::vector<Frame> frontFrames() {
  std::vector<Frame> out;
  for (const FrontSpec& s : kSpecs) {
    const Palette& p = paletteOf(s.animal);
    const Layout l = layoutOf(s);
    const std::string pre = rig::front::animal(s.animal).prefix;
    // Nothing is drawn here: the frame only carries the size of the layout box.
    out.push_back(framed(pre + "Demo.png", l.demo, [](cairo_t*) {}));
    out.push_back(framed(pre + "Face.png", l.face, [&](cairo_t* cr) { drawHead(cr, s, l, p); }));
    // The ear is held back in a local because its mirror picture is made from it. It is moved into
    // the list only after that, as mirroring it later would read a moved-from picture.
    Frame ear = framed(pre + "Ear1.png", l.ear1, [&](cairo_t* cr) { drawEar(cr, s, l, p); });
    out.push_back(Frame{pre + "Ear2.png", mirrored(ear.picture)});
    out.push_back(std::move(ear));
    out.push_back(
        framed(pre + "Hand1.png", l.hand1, [&](cairo_t* cr) { drawHangingArm(cr, l, p); }));
    out.push_back(
        framed(pre + "Hand2.png", l.hand2, [&](cairo_t* cr) { drawRaisedArm(cr, l, p); }));
    out.push_back(
        framed(pre + "Leg2.png", l.leg2, [&](cairo_t* cr) { drawLeg(cr, l.leg2, -1, p); }));
    out.push_back(
        framed(pre + "Leg1.png", l.leg1, [&](cairo_t* cr) { drawLeg(cr, l.leg1, 1, p); }));
    out.push_back(framed(pre + "Body.png", l.body, [&](cairo_t* cr) { drawBody(cr, s, l, p); }));
    out.push_back(framed(pre + "WEyes.png", l.weyes, [&](cairo_t* cr) { drawEyeWhites(cr, l); }));
    out.push_back(framed(pre + "Eye1.png", l.eye1,
                         [&](cairo_t* cr) { drawPupil(cr, l.eye1x, l.eye1y, 12, 15); }));
    out.push_back(framed(pre + "Eye2.png", l.eye2,
                         [&](cairo_t* cr) { drawPupil(cr, l.eye2x, l.eye2y, 12, 15); }));
    // Uses the box of the whites, so the closed eyes fit exactly where the open ones were.
    out.push_back(framed(pre + "CEyes.png", l.weyes, [&](cairo_t* cr) { drawClosedEyes(cr, l); }));
    out.push_back(framed(pre + "Chick.png", l.chick, [&](cairo_t* cr) { drawCheeks(cr, l, p); }));
    out.push_back(
        framed(pre + "Makeup.png", l.makeup, [&](cairo_t* cr) { drawMakeup(cr, s, l, p); }));
    out.push_back(
        framed(pre + "Mouth1.png", l.mouth1, [&](cairo_t* cr) { drawSmile(cr, s, l.mouth1); }));
    out.push_back(framed(pre + "Mouth3.png", l.mouth3, [&](cairo_t* cr) {
      // The upper lip lies 6 below the frame's top, and a half-width of 22 leaves 8 free on each
      // side of the 60. The lower lip ends about 25 further down, inside the height of 46.
      drawOpenMouth(cr, l.mouth3.cx(), l.mouth3.y + l.mouth3.h - 6, 22, 28);
    }));
    out.push_back(
        framed(pre + l.sadMouth + ".png", l.sad, [&](cairo_t* cr) { drawSad(cr, l.sad); }));
    out.push_back(framed(pre + "Nose.png", l.nose, [&](cairo_t* cr) { drawNose(cr, s, l, p); }));
    out.push_back(
        framed(pre + "EBrow1.png", l.brow, [&](cairo_t* cr) { drawBrows(cr, l, p, false); }));
    out.push_back(
        framed(pre + "EBrow2.png", l.brow, [&](cairo_t* cr) { drawBrows(cr, l, p, true); }));
    // Both kinds of tuft share one file name. An animal without hair or bow gets no frame here.
    if (l.topKind == Top::Hair || l.topKind == Top::HairLeft) {
      out.push_back(framed(pre + "Hair.png", l.top, [&](cairo_t* cr) { drawTop(cr, s, l, p); }));
    } else if (l.topKind == Top::Bow) {
      out.push_back(framed(pre + "Bow.png", l.top, [&](cairo_t* cr) { drawTop(cr, s, l, p); }));
    }
  }
  for (int i = 1; i <= 4; ++i) {
    out.push_back(framed("CHAR_Mouth" + std::to_string(i) + ".png", Box{0, 0, 60, 44},
                         [&](cairo_t* cr) { talkingMouth(cr, i); }));
  }
  return out;
}

// Runs the same layoutOf as frontFrames, so the boxes are those the parts were drawn in. Only the
// still animal is listed, along with the closed eyes: the raised arm, the open and sad mouths and
// the sad brows have no entry. Code that looks up a box by frame name must expect Hand1 twice.
std::vector<PartBox> frontPartBoxes() {
  std::vector<PartBox> out;
  for (const FrontSpec& s : kSpecs) {
    const Layout l = layoutOf(s);
    const std::string pre = rig::front::animal(s.animal).prefix;
    auto add = [&](const char* part, const Box& b) { out.push_back({pre + part + ".png", b}); };
    add("Demo", l.demo);
    add("Face", l.face);
    add("Ear1", l.ear1);
    add("Ear2", l.ear2);
    add("Hand1", l.hand1);
    add("Hand1", l.rightHand);  // the left one's picture, flipped
    add("Leg2", l.leg2);
    add("Leg1", l.leg1);
    add("Body", l.body);
    add("WEyes", l.weyes);
    add("Eye1", l.eye1);
    add("Eye2", l.eye2);
    add("CEyes", l.weyes);
    add("Chick", l.chick);
    add("Makeup", l.makeup);
    add("Mouth1", l.mouth1);
    add("Nose", l.nose);
    add("EBrow1", l.brow);
    if (l.topKind == Top::Hair || l.topKind == Top::HairLeft) add("Hair", l.top);
    if (l.topKind == Top::Bow) add("Bow", l.top);
  }
  return out;
}

}  // namespace content
