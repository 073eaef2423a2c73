#pragma once
// The numbers of the workshops' layout that the content pack generator, the game and the tests
// all use: the art is drawn and the level data written from them, the scenes place by them, and
// the tests check the pack against them. Plain data, standard library only: the generator
// includes this header as it does the rig tables.

// Where each shoe's upper stands on its sole (items 1 to 4 at index 0 to 3): its bottom middle at
// a fraction of the sole's width, and a height in the sole's own pixels.
struct ShoeUpperPlace {
  double widthFraction;
  double height;
};
inline constexpr ShoeUpperPlace SHOE_UPPER_PLACES[4] = {
    {0.5, 60}, {0.51, 55}, {0.5, 62}, {0.49, 65}};

// The laser path of sole cutting: a pass cuts from point 0 to point LASER_LAST_DOT, so a path has
// at least LASER_PATH_POINTS points.
inline constexpr int LASER_LAST_DOT = 106;
inline constexpr int LASER_PATH_POINTS = LASER_LAST_DOT + 1;

// A wooden part of cloth cutting waits this many pixels left of the point the level data gives
// (the generator writes the point this far to the right of where the part is drawn waiting).
inline constexpr double WOODEN_PART_SHIFT = 50;

// The cutting desk's three decorations, their centres in the desk's own pixels.
struct DeskDecoration {
  const char* frame;
  double x, y;
};
inline constexpr DeskDecoration CUTTING_DESK_DECORATIONS[3] = {
    {"G1L1_Deco1.png", 330, 325}, {"G1L1_Deco2.png", 1115, 300}, {"G1L1_Deco3.png", 1115, 100}};
