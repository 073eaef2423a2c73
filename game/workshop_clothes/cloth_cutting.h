#pragma once
// Cloth cutting, the first of the four scenes that make a piece of clothing (lines 1 and 2): the
// cloth and its level data (ClothCutting: "Data_V2.plist" WEAR_<line>_<item>) are the item's.
//
// Two stages. Laying: the wooden parts (pattern templates) wait beside their dotted outlines on
// the cloth; the child drags each onto its place (a part dropped elsewhere goes back). Cutting:
// the cloth falls apart into pieces with cut lines on them; for each line the child pushes the
// mover along it, one dot per move event that lands on the mover, then the scissors cut back
// along the line by themselves, a voice praises, and a cut-off piece may slide away. After the
// last cut the parts drop away and, 3 s later, an advert and the sewing scene follow.
//
// Level data that is missing or breaks the scene's limits is found before anything is built: one
// data error line, and back to the shop.

#include <vector>

#include "engine/core/geometry.h"
#include "game/workshop_clothes/clothes_workshop.h"

namespace cb {
class Sprite;
}  // namespace cb

// What a child sees of the scene.
struct ClothCuttingView {
  const cb::Sprite* cloth = nullptr;       // null when the data was faulty
  const cb::Sprite* hintHolder = nullptr;  // lies on the cloth; the hint hands are its children
  bool laying = true;                      // the wooden parts are being laid
  std::vector<const cb::Sprite*> waitingParts;  // beside the cloth (hidden while held or placed)
  std::vector<const cb::Sprite*> draggedParts;  // following the finger
  std::vector<const cb::Sprite*> placedParts;   // where the parts go (shown once placed)
  std::vector<const cb::Sprite*> outlines;      // the dotted places
  std::vector<bool> partPlaced;
  const cb::Sprite* mover = nullptr;  // null until the cutting starts
  bool moverHeld = false;
  int moverDot = 0;  // the dot of the current cut line the mover stands on
  std::vector<const cb::Sprite*> clothPieces;
  std::vector<const cb::Sprite*> cutLines;
};

// The wooden parts on the cloth as the laying starts: each waits beside its dotted outline, with
// its copy for the finger out of sight and its placed copy hidden on its place.
struct WoodenPartSprites {
  std::vector<cb::Sprite*> waiting, dragged, placed, outlines;
};

// The cloth fallen apart as the cutting starts: its pieces, the wooden parts on their places,
// every cut line (all showing) and the mover on the first line's first dot.
struct ClothPieceSprites {
  std::vector<cb::Sprite*> pieces, placedParts, cutLines;
  cb::Sprite* mover = nullptr;
};

class ClothCuttingScene : public ClothesScene {
 public:

  ClothCuttingView view() const;
  const ClothCutting& cutting() const { return data_; }

  // ---- the layout, shared with the workshop sheet
  // The cutting desk with its decorations, at canvas (612, 384).
  static cb::Sprite* placeTheDesk(cb::Node* room, const Screen& screen);
  // The item's whole cloth, on the desk.
  static cb::Sprite* placeTheCloth(cb::Node* room, const Screen& screen, const ClothesFrames& item,
                                   int z = 0);
  static WoodenPartSprites layOutTheWoodenParts(cb::Sprite* cloth, const ClothCutting& cutting,
                                                const ClothesFrames& item);
  static ClothPieceSprites cutTheClothApart(cb::Sprite* cloth, const ClothCutting& cutting,
                                            const ClothesFrames& item);
  // The scissors of cut `cut` at its last dot, on the piece they cut, before they cut back.
  static cb::Sprite* placeTheScissors(const std::vector<cb::Sprite*>& pieces,
                                      const ClothCutting& cutting, size_t cut);

 private:
  enum class Stage { Laying, Cutting, Done };

  std::optional<DataFailure> readLevelData() override;
  void buildRoom() override;
  void build() override;

  // ---- the steps, in the order the scene runs them
  void setUpTheLaying();
  void letTheLayingStart();  // 1 s in
  void showTheLayingHint(cb::Vec2 from, cb::Vec2 to);
  void pickUpPart(size_t k, cb::Vec2 onTheCloth);
  void dropPart(size_t k);
  void placeWoodenPart(size_t k);
  void parkTheDraggedPart(size_t k);
  void startCutting();     // every part placed
  void pushTheMover();     // a move on the held mover: the next dot
  void cutAlongTheLine();  // the mover reached the line's end: the scissors cut back along it
  void snipOnce(cb::Node* scissors);
  void finishTheCut();
  void startTheNextCutOrFinish();

  bool onTouchBegan(cb::Touch* touch, cb::Event* event) override;
  void onTouchMoved(cb::Touch* touch, cb::Event* event) override;
  void onTouchEnded(cb::Touch* touch, cb::Event* event) override;
  bool touchOnMover(cb::Vec2 scenePoint) const;

  ClothCutting data_;
  Stage stage_ = Stage::Laying;
  bool inputOn_ = false;
  int heldPart_ = -1;  // laying: the part the finger holds, -1 for none
  std::vector<bool> placed_;
  // Where the held part was last moved to, in the scene. Boxes are compared in the scene: a
  // point taken back into the scaled cloth's space may land a hair off the edge it was on.
  cb::Vec2 dropPoint_ = PARKING_POINT;
  size_t cut_ = 0;  // cutting: the cut line being worked on (after it: the cuts done)
  int moverDot_ = 0;
  bool moverHeld_ = false;
  int scissorsDot_ = 0;  // the dot the scissors go to next, counting down
  int piecesGone_ = 0;

  // ---- nodes (owned by the node tree)
  cb::Sprite* cloth_ = nullptr;
  cb::Sprite* hintHolder_ = nullptr;
  cb::Sprite* mover_ = nullptr;
  std::vector<cb::Sprite*> waitingParts_;
  std::vector<cb::Sprite*> draggedParts_;
  std::vector<cb::Sprite*> placedParts_;
  std::vector<cb::Sprite*> outlines_;
  std::vector<cb::Sprite*> cutLines_;
  std::vector<cb::Sprite*> clothPieces_;
};
