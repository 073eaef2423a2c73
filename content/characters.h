// The four customers, drawn part by part for the front view ("MNK1_Face.png" ...) and the walking
// side view ("MNK2_Face.png" ...), plus the shared mouths and the carried bag.
#pragma once

#include "content/atlas.h"
#include "content/canvas.h"
#include "content/rig_box.h"

#include <string>
#include <vector>

namespace content {

using Animal = rig::Animal;

struct Palette {
  Rgb fur;      // the coat
  Rgb furDark;  // brows, stripes, tufts
  Rgb light;    // muzzle, belly, paws
  Rgb inner;    // inside of the ears
  Rgb nose;
  Rgb cheek;
  Rgb accent;  // the rabbit's bow
};

const Palette& paletteOf(Animal a);

// The animals' frame names start with the game rigs' prefixes: rig::front::animal(a).prefix
// ("MNK1_" ...) and rig::side::animal(a).prefix ("MNK2_" ...).

// Char_Sprite1: every front-view part of the four animals and the shared "CHAR_Mouth1..4".
std::vector<Frame> frontFrames();
// Char_Sprite2: every side-view part of the four animals and "Bag_Img2.png".
std::vector<Frame> sideFrames();

// Where each part's frame lies in its animal's layout box ("Demo", bottom-left at 0, 0, y up)
// once the game's character builders have assembled the still animal: the boxes the parts were
// drawn in. A frame shown twice (the two hands, the two faces) is listed once per place.
struct PartBox {
  std::string frame;
  Box box;
};
std::vector<PartBox> frontPartBoxes();
std::vector<PartBox> sidePartBoxes();

// Shared drawing helpers of the two views.
void eggPath(cairo_t* cr, double cx, double cy, double rx, double ry, double taper);
void roundedTriangle(cairo_t* cr, double x0, double y0, double x1, double y1, double x2, double y2,
                     double r);
void drawPupil(cairo_t* cr, double cx, double cy, double rx, double ry);
void drawBag(cairo_t* cr, double x, double y, double w, double h, Rgb body, Rgb trim);

}  // namespace content
