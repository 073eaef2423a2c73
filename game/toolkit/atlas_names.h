/*
 * Keeps the plist names of the atlases in one compile-time table, a single definition shared by
 * all the code that includes it; nothing is loaded here.
 */
#pragma once
// The game's 49 sprite atlases, in the fixed order every scene loads them. The content pack
// generator writes exactly these.

#include <array>

// The size is written out, so it has to change with the list: a 50th name would not compile, while
// removing one without lowering the 49 would compile and leave a null pointer as the last entry,
// which a loop over the table would then meet.
inline constexpr std::array<const char*, 49> GAME_ATLASES = {
    "Main_Sprite1.plist",       "G1_Sprite1.plist",         "LVLS_Sprite1.plist",
    "Common_Sprite1.plist",     "Char_Sprite1.plist",       "Char_Sprite2.plist",
    "G1L1_Wear1_Sprite1.plist", "G1L1_Wear1_Sprite2.plist", "G1L1_Wear1_Sprite3.plist",
    "G1L1_Wear2_Sprite1.plist", "G1L1_Wear2_Sprite2.plist", "G1L1_Wear2_Sprite3.plist",
    "G1L1_Wear3_Sprite1.plist", "G1L1_Wear3_Sprite2.plist", "G1L1_Wear3_Sprite3.plist",
    "G1L1_Wear4_Sprite1.plist", "G1L1_Wear4_Sprite2.plist", "G1L1_Wear4_Sprite3.plist",
    "G1L1_Wear5_Sprite1.plist", "G1L1_Wear5_Sprite2.plist", "G1L1_Wear5_Sprite3.plist",
    "G1L1_Wear6_Sprite1.plist", "G1L1_Wear6_Sprite2.plist", "G1L1_Wear6_Sprite3.plist",
    "G1L2_Wear1_Sprite1.plist", "G1L2_Wear1_Sprite2.plist", "G1L2_Wear1_Sprite3.plist",
    "G1L2_Wear2_Sprite1.plist", "G1L2_Wear2_Sprite2.plist", "G1L2_Wear2_Sprite3.plist",
    "G1L2_Wear3_Sprite1.plist", "G1L2_Wear3_Sprite2.plist", "G1L2_Wear4_Sprite1.plist",
    "G1L2_Wear4_Sprite2.plist", "G1L2_Wear4_Sprite3.plist", "G1L2_Wear4_Sprite4.plist",
    "G1L2_Wear5_Sprite1.plist", "G1L2_Wear5_Sprite2.plist", "G1L2_Wear5_Sprite3.plist",
    "G1L2_Wear6_Sprite1.plist", "G1L2_Wear6_Sprite2.plist", "G1L2_Wear6_Sprite3.plist",
    "G2L1_Sprite1.plist",       "G2L1_Sprite2.plist",       "G2L2_Sprite1.plist",
    "G2L2_Sprite2.plist",       "STKR_Sprite1.plist",       "STKR_Sprite2.plist",
    "STKR_Sprite3.plist",
};
