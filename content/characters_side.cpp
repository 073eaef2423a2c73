// Side view of the four animals, facing right (the way they walk in), drawn like the front view:
// every part in the layout box's coordinates, each frame a window placed by the side rig.
#include "content/characters.h"
#include "game/characters/side_rig.h"

#include <cmath>
#include <string>

namespace content {
namespace {

// Stroke widths are in layout units and a stroke straddles its path. earOverHead relies on this
// width too, shrinking the head by half of kLine, so the head outline and the ears change
// together.
constexpr double kLine = 5.0;
constexpr double kThin = 4.0;
constexpr Rgb kMouthLine = kInk;
// The headCx and headCy of each spec are measured inside a box of this size, so changing it means
// setting the head centres again.
constexpr double kFaceW = 240, kFaceH = 230;

// What the art decides: the sizes of the frames and the head's shape. Where each frame sits comes
// from the game's rig table (side_rig.h).
struct SideSpec {
  Animal animal;
  double demoW, demoH;
  double tailW, tailH;
  double bodyW, bodyH;
  double earW, earH;
  double headCx, headCy, headRx, headRy;  // inside the 240 x 230 face box
};

// Rows are filled by position, in the order of the fields above. The Cat's last four numbers, 110,
// 106, 104 and 94, give a head spanning 6 to 214 across and 12 to 200 up, which leaves room for
// the outline inside the 240 x 230 box.
const SideSpec kSpecs[] = {
    {Animal::Rabbit, 300, 440, 100, 100, 150, 150, 150, 210, 112, 112, 100, 104},
    {Animal::Monkey, 300, 440, 160, 180, 150, 160, 100, 110, 108, 112, 100, 100},
    {Animal::Bear, 300, 440, 160, 80, 156, 150, 100, 120, 110, 108, 104, 98},
    {Animal::Cat, 300, 400, 200, 160, 140, 150, 150, 150, 110, 106, 104, 94},
};

// Holds everything the drawing functions need to place one animal's parts. The boxes share one
// coordinate system in which y grows upwards, so y + h is a box's top. The anchors are fractions
// of their own part's box and become coordinates only through at() and up().
struct Layout {
  Box demo, face, leg1, leg2, tail, body, hand, ear1, ear2, weyes, eye1, chick, mouth1, mouth2,
      brow, top;
  // ear2 means something only with hasEar2, and top, topRoot and bow only with hasTop; otherwise
  // they keep their defaults.
  bool hasEar2 = false, hasTop = false, bow = false;
  // The parts' anchors: where each one turns, hangs or grows from.
  cb::Vec2 leg1Pivot, leg2Pivot, tailRoot, bodyPivot, shoulder, topRoot;
  double hx, hy;  // head centre
};

// The frame size of each picture of the still rig.
FrameSize frameSize(const SideSpec& s, const rig::Row& row) {
  // Copying into a std::string makes each == below compare the text of the name.
  const std::string pic = row.picture;
  if (pic == "Demo") return {s.demoW, s.demoH};
  // A leg reaches from the floor up to where it hangs from, and a little past it.
  if (pic == "Leg1" || pic == "Leg2") return {90, row.at.y * s.demoH + 8};
  if (pic == "Tail") return {s.tailW, s.tailH};
  if (pic == "Body") return {s.bodyW, s.bodyH};
  if (pic == "Hand1") return {90, 100};
  if (pic == "Face") return {kFaceW, kFaceH};
  if (pic == "Ear1" || pic == "Ear2") return {s.earW, s.earH};
  // Open and closed eyes have the same size because both are drawn in the single weyes box.
  if (pic == "WEyes" || pic == "CEyes") return {50, 60};
  if (pic == "Eye1") return {30, 34};
  if (pic == "Chick") return {50, 30};
  if (pic == "Mouth1") return {50, 30};
  if (pic == "EBrow1") return {50, 24};
  if (pic == "Hair") return {80, 70};
  if (pic == "Bow") return {110, 76};
  // A picture not named above ends here with a default FrameSize, so a new part in the rig table
  // needs its own case.
  return {};
}

Layout layoutOf(const SideSpec& s) {
  using rig::Part;
  // The rig's rows say where each part hangs and frameSize says how big it is; layOut combines the
  // two into boxes looked up by part. Since the art is drawn from the same rows, a change in the
  // rig table moves the drawing with it.
  const rig::side::SideAnimal& animal = rig::side::animal(s.animal);
  const std::vector<rig::Row> rows = rig::side::rowsOf(animal);
  auto boxes = layOut(rows, [&](const rig::Row& r) { return frameSize(s, r); });
  // The result of rowOf is dereferenced unchecked, so ask only for parts that all four animals
  // have. Ear2 and Hair are optional and are tested for null further down.
  auto anchorOf = [&](Part part) { return rig::rowOf(rows, part)->anchor; };
  Layout l;
  l.demo = boxes[Part::Demo];
  l.leg1 = boxes[Part::Leg1];
  l.leg2 = boxes[Part::Leg2];
  l.tail = boxes[Part::Tail];
  l.body = boxes[Part::Body];
  l.hand = boxes[Part::Hand1];
  l.face = boxes[Part::Face];
  l.ear1 = boxes[Part::Ear1];
  l.weyes = boxes[Part::WEyes];
  l.eye1 = boxes[Part::Eye1];
  l.chick = boxes[Part::Chick];
  l.mouth1 = boxes[Part::Mouth1];
  l.brow = boxes[Part::EBrow1];
  l.leg1Pivot = anchorOf(Part::Leg1);
  l.leg2Pivot = anchorOf(Part::Leg2);
  l.tailRoot = anchorOf(Part::Tail);
  l.bodyPivot = anchorOf(Part::Body);
  l.shoulder = anchorOf(Part::Hand1);
  if (const rig::Row* ear2 = rig::rowOf(rows, Part::Ear2)) {
    l.ear2 = boxes[ear2->part];
    l.hasEar2 = true;
  }
  // Hair and bow share the Hair slot of the rig; the picture's name tells them apart, and
  // frameSize gives each its own size.
  if (const rig::Row* top = rig::rowOf(rows, Part::Hair)) {
    l.top = boxes[Part::Hair];
    l.hasTop = true;
    l.bow = std::string(top->picture) == "Bow";
    l.topRoot = top->anchor;
  }
  // The sad look lays its mouth over the smile.
  const rig::Look sad = *rig::side::lookOf(animal, "SAD");
  // Both lookups are dereferenced directly: every animal's rig must have a "SAD" look containing
  // an Overlay change on Mouth1.
  const rig::Change& sadMouth = *rig::changeOf(sad, rig::Change::Kind::Overlay, Part::Mouth1);
  l.mouth2 = place(l.mouth1, 40, 26, sadMouth.anchor, sadMouth.at);
  // Moves the head centre from face box to layout coordinates, so it has to come after l.face is
  // set. The Rabbit's centre lies 112 right of and 112 above the box's lower left corner.
  l.hx = l.face.x + s.headCx;
  l.hy = l.face.y + s.headCy;
  return l;
}

void headPath(cairo_t* cr, const SideSpec& s, const Layout& l) {
  ellipsePath(cr, l.hx, l.hy, s.headRx, s.headRy);
}

// Paints from back to front: head, snout, nose, markings, then the shine on top of them all. The
// Monkey's head is outlined alone with a lighter mask laid over it, while the other three join
// head and snout into one outline so that no line runs between them.
void drawHead(cairo_t* cr, const SideSpec& s, const Layout& l, const Palette& p) {
  const Box& f = l.face;
  // Snout, nose and whiskers are all offset from this height, so changing 0.38 moves them
  // together. The head, the shine and the Cat's stripes follow hx and hy instead.
  const double mouthTop = f.up(0.38);
  switch (s.animal) {
    case Animal::Monkey:
      headPath(cr, s, l);
      fillOutlined(cr, p.fur, kLine);
      // The mask joins a circle round the eye with an ellipse for the snout. The circle follows
      // the weyes box, so it stays behind the eye when the rig moves it; its radius of 36 leaves a
      // rim round the 16 x 22 eye white.
      unionOutlined(cr,
                    {[&](cairo_t* c) { circlePath(c, l.weyes.cx() + 4, l.weyes.cy() + 4, 36); },
                     [&](cairo_t* c) { ellipsePath(c, f.x + 196, mouthTop - 14, 40, 34); }},
                    p.light, 2.5);
      ellipsePath(cr, f.x + 226, mouthTop + 6, 3.5, 4.5);  // nostril
      setColor(cr, p.nose);
      cairo_fill(cr);
      break;
    case Animal::Rabbit:
      unionOutlined(cr,
                    {[&](cairo_t* c) { headPath(c, s, l); },
                     [&](cairo_t* c) { ellipsePath(c, f.x + 200, mouthTop - 4, 34, 30); }},
                    p.fur, kLine);
      ellipsePath(cr, f.x + 214, mouthTop - 10, 20, 15);
      fillStroked(cr, kWhite, outlineOf(p.fur), 0);
      roundedTriangle(cr, f.x + 222, mouthTop + 16, f.x + 236, mouthTop + 8, f.x + 232,
                      mouthTop + 22, 3);
      fillStroked(cr, p.nose, mix(p.nose, kInk, 0.6), 2);
      break;
    case Animal::Bear:
      unionOutlined(cr,
                    {[&](cairo_t* c) { headPath(c, s, l); },
                     [&](cairo_t* c) { ellipsePath(c, f.x + 196, mouthTop - 6, 36, 30); }},
                    p.fur, kLine);
      ellipsePath(cr, f.x + 204, mouthTop - 6, 30, 24);
      fillStroked(cr, p.light, outlineOf(p.fur), 0);
      ellipsePath(cr, f.x + 228, mouthTop + 12, 9, 10);
      fillStroked(cr, p.nose, kInk, 2.5);
      break;
    case Animal::Cat:
      unionOutlined(cr,
                    {[&](cairo_t* c) { headPath(c, s, l); },
                     [&](cairo_t* c) { ellipsePath(c, f.x + 200, mouthTop - 6, 32, 26); }},
                    p.fur, kLine);
      ellipsePath(cr, f.x + 208, mouthTop - 10, 24, 17);
      fillStroked(cr, p.light, outlineOf(p.fur), 0);
      roundedTriangle(cr, f.x + 222, mouthTop + 14, f.x + 236, mouthTop + 6, f.x + 234,
                      mouthTop + 20, 3);
      fillStroked(cr, p.nose, mix(p.nose, kInk, 0.6), 2);
      // tabby stripes on the back of the head and whiskers
      for (int i = 0; i < 3; ++i) {
        // The upper ends are 18 apart and the lower ones 16, so the stripes lean back a little
        // more each time: relative to hx they run from -30 to -34, from -12 to -18 and from 6 to
        // -2.
        cairo_move_to(cr, l.hx - 30 + i * 18, l.hy + s.headRy - 4);
        cairo_line_to(cr, l.hx - 34 + i * 16, l.hy + s.headRy - 28);
        strokeLine(cr, p.furDark, 7);
      }
      for (int k = 0; k < 2; ++k) {
        // Whiskers run backwards from the snout. For k = 0 the far end drops by 6; for k = 1 the
        // line starts 8 higher and stays level.
        cairo_move_to(cr, f.x + 200, mouthTop - 8 + k * 8);
        cairo_line_to(cr, f.x + 150, mouthTop - 14 + k * 14);
        strokeLine(cr, mix(p.fur, kInk, 0.7), 2.5);
      }
      break;
  }
  // the shine of the head
  cairo_save(cr);
  // Translating before rotating turns the ellipse about its own centre, and the save and restore
  // keep that turn away from later drawing. The height scales with the head: 0.62 of the Cat's 94
  // is about 58 above the centre.
  cairo_translate(cr, l.hx - 30, l.hy + s.headRy * 0.62);
  cairo_rotate(cr, 0.35);
  ellipsePath(cr, 0, 0, 24, 10);
  setColor(cr, kWhite, 0.35);
  cairo_fill(cr);
  cairo_restore(cr);
}

// An ear drawn over the head: where it overlaps the head it is plain fur, so no line crosses it.
template <typename Shape>
void earOverHead(cairo_t* cr, const SideSpec& s, const Layout& l, const Palette& p, Shape shape) {
  // The shape is called twice, first to paint the ear and then to clip to it, because painting
  // uses up the path. It must therefore only add a path and give the same one each time.
  shape(cr);
  fillOutlined(cr, p.fur, kLine);
  cairo_save(cr);
  shape(cr);
  cairo_clip(cr);
  // Same centre and radii as the head in drawHead, less half the outline: the Bear's 104 x 98
  // becomes 101.5 x 95.5. The clip keeps this fur within the ear, and the restore lifts the clip
  // before the caller draws the inner ear.
  ellipsePath(cr, l.hx, l.hy, s.headRx - kLine / 2, s.headRy - kLine / 2);
  setColor(cr, p.fur);
  cairo_fill(cr);
  cairo_restore(cr);
}

// Only the Rabbit looks at back, choosing between its two ear boxes. Its ears are placed from
// those boxes, whereas the other animals' ears are placed from the face box so that they stay
// lined up with the head.
void drawEar(cairo_t* cr, const SideSpec& s, const Layout& l, const Palette& p, bool back) {
  const Box& f = l.face;
  switch (s.animal) {
    case Animal::Monkey: {
      const double cx = f.x + 62, cy = f.y + 156;
      circlePath(cr, cx, cy, 30);
      fillOutlined(cr, p.fur, kLine);
      ellipsePath(cr, cx + 3, cy - 1, 17, 20);
      fillOutlined(cr, p.light, 2.5);
      break;
    }
    case Animal::Rabbit: {
      // Long ears swept back; the far one is a shade darker.
      const Box& e = back ? l.ear2 : l.ear1;
      const Rgb fur = back ? mix(p.fur, p.furDark, 0.6) : p.fur;
      // The ear grows from a base just below its pivot, hidden in the head, leaning back.
      const double pivotX = back ? e.at(0.95) : e.at(1.0);
      const double baseX = pivotX - (back ? 12 : 16), baseY = e.y - 6;
      const double lean = back ? 0.5 : 0.24, half = 87.5;
      cairo_save(cr);
      // Steps from the base along the leaning axis to the ellipse's centre. For the near ear, lean
      // 0.24 gives about 21 back and 85 up. The rotation below must use the same angle, or the
      // ear's foot leaves the base.
      cairo_translate(cr, baseX - half * std::sin(lean), baseY + half * std::cos(lean));
      cairo_rotate(cr, lean);
      ellipsePath(cr, 0, 0, 26, half + 4);
      fillOutlined(cr, fur, kLine);
      ellipsePath(cr, -2, 6, 13, 70);
      fillStroked(cr, p.inner, mix(p.inner, kInk, 0.5), 2);
      cairo_restore(cr);
      break;
    }
    case Animal::Bear: {
      const double cx = f.x + 70, cy = f.y + 196;
      earOverHead(cr, s, l, p, [&](cairo_t* c) { circlePath(c, cx, cy, 28); });
      circlePath(cr, cx + 2, cy + 4, 14);
      fillOutlined(cr, p.inner, 2.5);
      break;
    }
    case Animal::Cat: {
      // the far ear peeps out behind the near one, above the head only
      cairo_save(cr);
      // Under the even-odd rule a point inside both the ear frame and the head counts twice and
      // drops out, leaving the part of the frame outside the head. The rule must be set before the
      // clip, and is put back for the fill that follows.
      cairo_rectangle(cr, l.ear1.x, l.ear1.y, l.ear1.w, l.ear1.h);
      ellipsePath(cr, l.hx, l.hy, s.headRx, s.headRy);
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
      cairo_clip(cr);
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
      roundedTriangle(cr, f.x + 26, f.y + 170, f.x + 96, f.y + 184, f.x + 40, f.y + 256, 10);
      fillOutlined(cr, mix(p.fur, p.furDark, 0.55), kLine);
      cairo_restore(cr);
      earOverHead(cr, s, l, p, [&](cairo_t* c) {
        roundedTriangle(c, f.x + 54, f.y + 176, f.x + 124, f.y + 190, f.x + 70, f.y + 264, 10);
      });
      roundedTriangle(cr, f.x + 72, f.y + 204, f.x + 104, f.y + 206, f.x + 74, f.y + 244, 6);
      fillStroked(cr, p.inner, mix(p.inner, kInk, 0.5), 2);
      break;
    }
  }
}

// Egg and belly are drawn round the origin after the move and the turn, so they tilt together by
// about 4.6 degrees. The egg is inset by 8 and 6 to leave room for outline and tilt: the Cat's 140
// x 150 box gives radii of 62 and 69.
void drawBody(cairo_t* cr, const SideSpec& s, const Layout& l, const Palette& p) {
  const Box& b = l.body;
  const double cx = b.at(l.bodyPivot.x), cy = b.cy();
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, -0.08);
  eggPath(cr, 0, 0, b.w / 2 - 8, b.h / 2 - 6, 0.2);
  fillOutlined(cr, p.fur, kLine);
  ellipsePath(cr, b.w * 0.17, -b.h * 0.08, b.w * 0.2, b.h * 0.3);
  setColor(cr, s.animal == Animal::Rabbit ? kWhite : p.light);
  cairo_fill(cr);
  cairo_restore(cr);
}

void drawLeg(cairo_t* cr, const Box& leg, double pivotX, const Palette& p, bool far) {
  // Only the upper end follows the box's height; the lower end and the foot have fixed heights
  // above y = 0. A higher hip in the rig thus lengthens the leg and leaves the foot on the floor.
  const double top = leg.y + leg.h;
  const Rgb fur = far ? mix(p.fur, p.furDark, 0.5) : p.fur;
  limb(
      cr,
      [&](cairo_t* c) {
        cairo_move_to(c, pivotX, top - 25);  // the round top stays inside the frame
        cairo_line_to(c, pivotX, 20);
      },
      fur, 34, kLine);
  // Painted after the limb to cover its lower end, and set 10 ahead of the pivot so the toes point
  // the way the animal walks.
  ellipsePath(cr, pivotX + 10, 13, 28, 15);
  fillOutlined(cr, fur, kLine);
}

void drawTail(cairo_t* cr, const SideSpec& s, const Layout& l, const Palette& p) {
  const Box& t = l.tail;
  // The root is the point the tail turns about. Every tail is drawn as offsets from it, with
  // negative x leading away behind the animal.
  const double px = t.at(l.tailRoot.x), py = t.up(l.tailRoot.y);
  switch (s.animal) {
    case Animal::Monkey:
      limb(
          cr,
          [&](cairo_t* c) {
            cairo_move_to(c, px - 2, py + 14);
            cairo_curve_to(c, px - 60, py + 10, px - 110, py + 40, px - 100, py + 110);
            cairo_curve_to(c, px - 96, py + 150, px - 50, py + 150, px - 52, py + 120);
            cairo_curve_to(c, px - 54, py + 104, px - 70, py + 104, px - 72, py + 116);
          },
          p.fur, 16, kThin);
      break;
    case Animal::Rabbit:
      unionOutlined(cr,
                    {[&](cairo_t* c) { circlePath(c, px - 32, py + 6, 22); },
                     [&](cairo_t* c) { circlePath(c, px - 46, py + 20, 14); },
                     [&](cairo_t* c) { circlePath(c, px - 20, py + 24, 14); }},
                    kWhite, kThin);
      break;
    case Animal::Bear:
      // a round bobtail peeping out behind the body
      circlePath(cr, px - 8, py + 12, 18);
      fillOutlined(cr, p.fur, kThin);
      break;
    case Animal::Cat:
      limb(
          cr,
          [&](cairo_t* c) {
            cairo_move_to(c, px + 20, py + 22);
            cairo_curve_to(c, px - 50, py + 4, px - 84, py + 40, px - 70, py + 96);
            cairo_curve_to(c, px - 62, py + 128, px - 36, py + 134, px - 30, py + 116);
          },
          p.fur, 20, kThin);
      // a dark tip
      circlePath(cr, px - 31, py + 117, 9);
      setColor(cr, p.furDark);
      cairo_fill(cr);
      break;
  }
}

void drawArm(cairo_t* cr, const Layout& l, const Palette& p) {
  const Box& h = l.hand;
  const double sx = h.at(l.shoulder.x), sy = h.up(l.shoulder.y);
  // The arm ends at the paw's centre, where the circle of radius 16 hides the round end of the
  // 28-wide limb. Being 20 above the bottom, the paw and its outline fit in the frame.
  const double px = h.at(0.5), py = h.y + 20;
  limb(
      cr,
      [&](cairo_t* c) {
        cairo_move_to(c, sx + 12, sy - 12);  // the shoulder's round end stays inside the frame
        cairo_curve_to(c, sx + 14, sy - 40, px - 4, py + 40, px, py);
      },
      p.fur, 28, kLine);
  circlePath(cr, px, py, 16);
  fillOutlined(cr, p.light, kThin);
}

void drawSmile(cairo_t* cr, const Box& m) {
  // Measured down from the box's top: the corners lie 12 and 10 below it and the middle of the
  // curve 20 below, which makes the smile.
  const double top = m.y + m.h;
  cairo_move_to(cr, m.x + 14, top - 12);
  cairo_curve_to(cr, m.x + 22, top - 24, m.x + 36, top - 22, m.x + 42, top - 10);
  strokeLine(cr, kMouthLine, 4.5);
}

void drawSad(cairo_t* cr, const Box& m) {
  // The reverse of the smile: the ends lie at y and y + 2, and the middle rises to about y + 9.
  const double y = m.y + 8;
  cairo_move_to(cr, m.x + 8, y);
  cairo_curve_to(cr, m.x + 14, y + 12, m.x + 26, y + 12, m.x + 32, y + 2);
  strokeLine(cr, kMouthLine, 4.5);
}

void drawTop(cairo_t* cr, const SideSpec& s, const Layout& l, const Palette& p) {
  // Used by the hair alone. The tuft's base starts 14 below its anchor, and the tip sweeps forward
  // to hx + 54.
  const double hx = l.top.x + 6, ht = l.top.up(l.topRoot.y);
  if (l.bow) {
    const double cx = l.top.cx(), cy = l.top.cy();
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -0.2);
    // Multiplying x by side mirrors one half of the bow into the other. The knot comes last to
    // cover the inner corners of both.
    for (int side = -1; side <= 1; side += 2) {
      roundedTriangle(cr, side * 6, 0, side * 44, 24, side * 44, -24, 10);
      fillOutlined(cr, p.accent, kThin);
      circlePath(cr, side * 28, 6, 4);
      setColor(cr, kWhite, 0.9);
      cairo_fill(cr);
    }
    ellipsePath(cr, 0, 0, 11, 13);
    fillOutlined(cr, lighter(p.accent, 0.15), kThin);
    cairo_restore(cr);
    return;
  }
  unionOutlined(cr, {[&](cairo_t* c) {
                  cairo_move_to(c, hx + 2, ht - 14);
                  cairo_curve_to(c, hx + 10, ht + 24, hx + 34, ht + 40, hx + 54, ht + 30);
                  cairo_curve_to(c, hx + 34, ht + 24, hx + 28, ht + 2, hx + 24, ht - 14);
                  cairo_close_path(c);
                }},
                p.fur, 2.5);
}

}  // namespace

// Each animal's pictures are cut from a single Layout, so they fit together again when the rig
// places them. The drawing lambdas capture the loop's locals by reference, so framed has to run
// them before the iteration ends.
std::vector<Frame> sideFrames() {
  std::vector<Frame> out;
  for (const SideSpec& s : kSpecs) {
    const Palette& p = paletteOf(s.animal);
    const Layout l = layoutOf(s);
    const std::string pre = rig::side::animal(s.animal).prefix;
    // Draws nothing: the picture only supplies a frame of the layout box's size.
    out.push_back(framed(pre + "Demo.png", l.demo, [](cairo_t*) {}));
    out.push_back(framed(pre + "Leg1.png", l.leg1, [&](cairo_t* cr) {
      // Leg1 is the far leg, drawn in darker fur; Leg2 is the near one.
      drawLeg(cr, l.leg1, l.leg1.at(l.leg1Pivot.x), p, true);
    }));
    out.push_back(framed(pre + "Leg2.png", l.leg2, [&](cairo_t* cr) {
      drawLeg(cr, l.leg2, l.leg2.at(l.leg2Pivot.x), p, false);
    }));
    out.push_back(framed(pre + "Tail.png", l.tail, [&](cairo_t* cr) { drawTail(cr, s, l, p); }));
    out.push_back(framed(pre + "Body.png", l.body, [&](cairo_t* cr) { drawBody(cr, s, l, p); }));
    out.push_back(framed(pre + "Hand1.png", l.hand, [&](cairo_t* cr) { drawArm(cr, l, p); }));
    out.push_back(framed(pre + "Face.png", l.face, [&](cairo_t* cr) { drawHead(cr, s, l, p); }));
    out.push_back(
        framed(pre + "Ear1.png", l.ear1, [&](cairo_t* cr) { drawEar(cr, s, l, p, false); }));
    if (l.hasEar2) {
      out.push_back(
          framed(pre + "Ear2.png", l.ear2, [&](cairo_t* cr) { drawEar(cr, s, l, p, true); }));
    }
    out.push_back(framed(pre + "WEyes.png", l.weyes, [&](cairo_t* cr) {
      ellipsePath(cr, l.weyes.cx(), l.weyes.cy(), 16, 22);
      fillStroked(cr, kWhite, kInk, 3.5);
    }));
    out.push_back(framed(pre + "Eye1.png", l.eye1,
                         [&](cairo_t* cr) { drawPupil(cr, l.eye1.cx(), l.eye1.cy(), 10, 13); }));
    // Uses the same box as WEyes, so a blink can swap the pictures without a shift. The lid curves
    // downwards, with a lash at its back end.
    out.push_back(framed(pre + "CEyes.png", l.weyes, [&](cairo_t* cr) {
      const double ex = l.weyes.cx(), ey = l.weyes.cy();
      cairo_move_to(cr, ex - 15, ey + 2);
      cairo_curve_to(cr, ex - 8, ey - 9, ex + 8, ey - 9, ex + 15, ey + 2);
      strokeLine(cr, kInk, 5);
      cairo_move_to(cr, ex - 14, ey + 1);
      cairo_line_to(cr, ex - 21, ey + 6);
      strokeLine(cr, kInk, 3.5);
    }));
    out.push_back(framed(pre + "Chick.png", l.chick, [&](cairo_t* cr) {
      ellipsePath(cr, l.chick.cx(), l.chick.up(0.55), 15, 9);
      setColor(cr, p.cheek, 0.7);
      cairo_fill(cr);
    }));
    out.push_back(
        framed(pre + "Mouth1.png", l.mouth1, [&](cairo_t* cr) { drawSmile(cr, l.mouth1); }));
    out.push_back(
        framed(pre + "Mouth2.png", l.mouth2, [&](cairo_t* cr) { drawSad(cr, l.mouth2); }));
    // Pass 0 writes EBrow1, a gentle arch, and pass 1 writes EBrow2, a straight line sloping down
    // towards the front. Both use one box, so they can be exchanged in place.
    for (int sad = 0; sad <= 1; ++sad) {
      out.push_back(
          framed(pre + "EBrow" + std::to_string(sad + 1) + ".png", l.brow, [&](cairo_t* cr) {
            const double x = l.brow.cx(), y = l.brow.cy();
            if (sad) {
              cairo_move_to(cr, x - 14, y + 6);
              cairo_line_to(cr, x + 12, y - 4);
            } else {
              cairo_move_to(cr, x - 14, y - 3);
              cairo_curve_to(cr, x - 6, y + 5, x + 6, y + 5, x + 14, y - 2);
            }
            strokeLine(cr, mix(p.furDark, kInk, 0.45), 6.5);
          }));
    }
    if (l.hasTop) {
      out.push_back(framed(pre + (l.bow ? "Bow.png" : "Hair.png"), l.top,
                           [&](cairo_t* cr) { drawTop(cr, s, l, p); }));
    }
  }
  // The carried bag hangs from the paw by its straps, which meet at the point the happy look
  // hangs it by; it is small enough to swing clear of the floor under the walking feet.
  const Box bag{0, 0, 80, 80};
  // A fraction of the bag's box, like the other anchors. The centre is only the fallback for when
  // no Attach change names this picture; if several do, the last one wins.
  cb::Vec2 hook{0.5f, 0.5f};
  for (const rig::Change& c : rig::side::monkeyHappy().changes) {
    if (c.kind == rig::Change::Kind::Attach && std::string(c.picture.name) == "Bag_Img2.png")
      hook = c.anchor;
  }
  out.push_back(framed("Bag_Img2.png", bag, [&](cairo_t* cr) {
    drawBag(cr, 14, 4, 60, 50, hex(0xff7eb3), hex(0xffe066));
    // Both straps gather in one path before the stroke. They are then built again and stroked
    // thinner in yellow, leaving about 1.75 of ink showing along each edge.
    for (double x : {26.0, 62.0}) {
      cairo_move_to(cr, x, 52);
      cairo_line_to(cr, bag.at(hook.x), bag.up(hook.y));
    }
    strokeLine(cr, kInk, 7);
    for (double x : {26.0, 62.0}) {
      cairo_move_to(cr, x, 52);
      cairo_line_to(cr, bag.at(hook.x), bag.up(hook.y));
    }
    strokeLine(cr, hex(0xffe066), 3.5);
  }));
  return out;
}

// Repeats the layout of sideFrames without drawing. Mouth2, EBrow2 and the bag have no entry here.
std::vector<PartBox> sidePartBoxes() {
  std::vector<PartBox> out;
  for (const SideSpec& s : kSpecs) {
    const Layout l = layoutOf(s);
    const std::string pre = rig::side::animal(s.animal).prefix;
    // The names are built as in sideFrames; keep the two in step, or a box will no longer match
    // its picture.
    auto add = [&](const char* part, const Box& b) { out.push_back({pre + part + ".png", b}); };
    add("Demo", l.demo);
    add("Leg1", l.leg1);
    add("Tail", l.tail);
    add("Leg2", l.leg2);
    add("Body", l.body);
    add("Hand1", l.hand);
    add("Face", l.face);
    add("Ear1", l.ear1);
    if (l.hasEar2) add("Ear2", l.ear2);
    add("WEyes", l.weyes);
    add("Eye1", l.eye1);
    add("CEyes", l.weyes);
    add("Chick", l.chick);
    add("Mouth1", l.mouth1);
    add("EBrow1", l.brow);
    if (l.hasTop) add(l.bow ? "Bow" : "Hair", l.top);
  }
  return out;
}

}  // namespace content
