#pragma once
// The picture a node shows, as a sprite shows its frame: looked up by name (a sprite frame of the
// loaded atlases, or a whole picture file of the asset root), and drawn as one quad in the node's
// own space. Sprites and buttons draw their pictures through these.

#include <string>

#include "engine/assets/texture.h"
#include "engine/core/color.h"
#include "engine/render/draw_list.h"

namespace cb {

class Node;

// The side of the stand-in for a picture file that is missing or declares no size: a button of
// the game's own size, large enough to see and to touch.
inline constexpr float kMissingPictureSide = 112;

// A frame of the loaded atlases, or nullptr (counted and logged once as missing).
SpriteFramePtr pictureFromFrame(const std::string& frameName);
// A whole picture file of the asset root. One that is missing or broken (counted and logged once)
// gives a stand-in of the size its header declares, else kMissingPictureSide square, that draws
// as the placeholder picture.
SpriteFramePtr pictureFromFile(const std::string& fileName);
// A frame covering a whole texture.
SpriteFramePtr pictureFromTexture(const TexturePtr& texture, const std::string& name);

// The picture's quad in its node's own space: the untrimmed box runs from (0, 0) to the frame's
// original size, the trimmed picture sits in it by the frame's offset. Fills the vertices with
// their texture coordinates and `color`; false when there is nothing to draw. Mirroring moves
// the picture inside the box; the box stays where it is.
bool pictureQuad(const SpriteFrame& frame, bool flippedX, bool flippedY, Color4B color,
                 Vertex (&v)[4]);

// Adds the quad to the draw list, mapped by `toWorld`, labelled with `label`.
// The frame's page is uploaded here if it has not been drawn before. A frame whose pixels cannot
// be had (its page missing or broken) draws the texture cache's placeholder over its quad.
void drawPictureQuad(DrawList& list, const SpriteFrame& frame, Vertex (&v)[4],
                     const Affine& toWorld, BlendFunc blend, const Name& label, const Node* node);

}  // namespace cb
