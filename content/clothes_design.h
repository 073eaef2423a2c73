// The making of one clothes item, worked out once from its catalogue picture and a short plan:
// the garment's outline, the cut outline around it with the cut lines that free it from the cloth,
// the pattern parts (wooden templates) laid on it, the seam and the decoration place. The item's
// pictures and its level data are both drawn from this, so they cannot disagree.
//
// Three coordinate systems, all y up with the origin at the lower left, in pixels:
//   unit   the catalogue's unit square the item is drawn in
//   wear   the garment picture "G1L%d_Wear%d.png"
//   cloth  the cloth picture "G1L%d_Cloth%d.png"; the garment lies on it at `wearInCloth`
#pragma once

#include "content/catalogue.h"
#include "content/clothes_layout.h"
#include "content/shape_outline.h"

#include <string>
#include <vector>

namespace content {

// One cut line: the path the mover runs along and the scissors cut back.
struct ClothesCut {
  Polyline path;            // in cloth pixels
  std::vector<Pt> dots;     // the mover's stops, integers, on the path
  std::vector<int> angles;  // the scissors' angle at each dot, degrees clockwise from up
  int move = 0;             // 0 nothing leaves; 1 right, 2 up, 3 down, 4 left: the next scrap
};

// One wooden part (pattern template).
struct ClothesPart {
  Polyline outline;            // in cloth pixels
  Pt target;                   // where its centre goes, cloth pixels, integers
  int frameW = 0, frameH = 0;  // its picture, centred on the target
  double scale = 1;            // while it waits
  Pt start;  // its centre while it waits, cloth pixels, integers (before the reader's shift)
};

// A decoration choice.
struct ClothesDecoration {
  int motif = 0;      // index into the motif table (clothes_motifs.h)
  std::string image;  // frame name without ".png"
  std::string thumb;  // frame name without ".png"
};

struct ClothesDesign {
  const CatalogueItem* item = nullptr;
  int line = 0, index = 0;

  // The garment picture: its size, and where the unit square's origin lies on it.
  int wearW = 0, wearH = 0;
  Pt unitOrigin;
  Polyline garment;  // the garment's outline, wear pixels, clockwise
  Pt wearInCloth;    // cloth = wear + wearInCloth (whole pixels)

  Polyline cutOutline;           // around the garment, cloth pixels, clockwise
  std::vector<Polyline> pieces;  // cloth pixels: 0 the garment, then the scraps in leaving order
  std::vector<ClothesCut> cuts;
  std::vector<ClothesPart> parts;

  std::vector<Pt> seam;            // stitch points, wear pixels, integers, in sewing order
  std::vector<double> seamAngles;  // the garment's rotation at each stitch, degrees clockwise
  Rgb thread;

  Pt decoPlace;          // wear pixels, integers
  double decoShown = 0;  // the decoration's size on the garment as shown (its frame's size x
                         // the line's decoration scale)
  double decoScale = 1;  // 0.8 on line 1, 1.0 on line 2
  std::vector<ClothesDecoration> decorations;

  Pt unitToWear(Pt u) const { return unitOrigin + u * kGarmentUnit; }
  Pt wearToCloth(Pt w) const { return w + wearInCloth; }
  // "G1L1_Cloth3", ...: the item's frame names are this prefix pattern with the item number.
  std::string frame(const std::string& kind) const;
};

// The twelve clothes items, line 1 then line 2; each is worked out on first use.
const ClothesDesign& clothesDesign(int line, int index);

}  // namespace content
