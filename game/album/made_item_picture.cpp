#include "game/album/made_item_picture.h"

#include "engine/core/log.h"
#include "engine/scene/sprite.h"
#include "game/workshop_clothes/finished_garment.h"
#include "game/workshop_shoes/finished_shoe.h"

MadeItemPicture buildMadeItemPicture(const MadeItem& made) {
  MadeItemPicture out;
  if (made.line == ProductLine::Shoes) {
    FinishedShoe shoe = buildFinishedShoe(made.item, made.colour.value_or(cb::Color3B{}),
                                          made.decorations, out.problems);
    out.node = shoe.sole;
    out.box = shoe.box;
  } else {
    FinishedGarment garment =
        buildFinishedGarment(lineNumber(made.line), made.item, made.decorations, out.problems);
    out.node = garment.garment;
    if (out.node) out.box = {{0, 0}, out.node->getContentSize()};
  }
  return out;
}
