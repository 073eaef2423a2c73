#pragma once
// The layout as QA sees it: the box of every picture a drawn frame shows, in window pixels with
// the origin top left (as a screen reports points), and whether a child may touch it. Read from
// the frame's draw list, so it needs no GL and sees what the child sees: a picture hidden, fully
// transparent, scrolled out of its view, drawn into a render texture or as a clipping stencil is
// not there; one scrolled half out of its view is there with its visible half.
//
// A touch target (a button, a picture a touch handler tests: Node::isTouchTarget) is given by
// the box its hit test uses, and is there while it and its parents are visible even when it
// draws nothing (a transparent tap area; a button only while its touch is on); any other
// picture by the box its drawn pixels fill. A picture that lies wholly outside the window
// (parked, slid away) is left out; one that lies partly outside is there whole, so a check can
// see it stick out. Under a touch cover (Node::isTouchCover: the dimming behind a panel that
// takes every touch) nothing is a touch target: the boxes are there, with touch false.
//
//   {"t":3.000,"scene":"G2_LVL2","frame":"BTN_Back.png","touch":true,"x":4.0,"y":12.0,"w":112.0,
//    "h":112.0}

#include <string>
#include <vector>

#include "engine/core/geometry.h"

namespace cb {

class DrawList;
class Node;

struct PictureBox {
  std::string scene;  // the name of the scene it is in (during a fade, two scenes are drawn)
  std::string frame;  // the sprite frame or picture file shown, or a label's text
  bool touch = false;
  Rect rect;                   // window pixels, origin top left, y down
  const Node* node = nullptr;  // what drew it; valid until the next frame step
};

// One box per node and picture of the frame `list` drew from `scene`, in the order they were
// drawn (then the touch targets that drew nothing), for a window of `window`. Call it between
// frame steps: the nodes are the ones the frame was drawn from.
std::vector<PictureBox> pictureBoxes(const DrawList& list, const Node* scene, Size window);

// The box as one JSON line (with its newline) of the moment `t` (game seconds).
std::string pictureBoxLine(double t, const PictureBox& box);

}  // namespace cb
