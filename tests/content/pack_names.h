// The names the title, shop, picker, album, characters, hints, sounds and the first workshop
// scenes (their rooms, desk and tool shelves) load from the content pack, written out here
// independently of the generator, so a picture or sound it forgets shows up. The item icons are
// those of the game's catalogue, the names the order bubble and the picker ask for.
#pragma once

#include <string>
#include <vector>

#include "game/core/catalogue.h"

namespace pack_names {

// Every atlas the game loads at start, in its loading order.
inline const std::vector<std::string>& atlases() {
  static const std::vector<std::string> names = {
      "Main_Sprite1",       "G1_Sprite1",         "LVLS_Sprite1",       "Common_Sprite1",
      "Char_Sprite1",       "Char_Sprite2",       "G1L1_Wear1_Sprite1", "G1L1_Wear1_Sprite2",
      "G1L1_Wear1_Sprite3", "G1L1_Wear2_Sprite1", "G1L1_Wear2_Sprite2", "G1L1_Wear2_Sprite3",
      "G1L1_Wear3_Sprite1", "G1L1_Wear3_Sprite2", "G1L1_Wear3_Sprite3", "G1L1_Wear4_Sprite1",
      "G1L1_Wear4_Sprite2", "G1L1_Wear4_Sprite3", "G1L1_Wear5_Sprite1", "G1L1_Wear5_Sprite2",
      "G1L1_Wear5_Sprite3", "G1L1_Wear6_Sprite1", "G1L1_Wear6_Sprite2", "G1L1_Wear6_Sprite3",
      "G1L2_Wear1_Sprite1", "G1L2_Wear1_Sprite2", "G1L2_Wear1_Sprite3", "G1L2_Wear2_Sprite1",
      "G1L2_Wear2_Sprite2", "G1L2_Wear2_Sprite3", "G1L2_Wear3_Sprite1", "G1L2_Wear3_Sprite2",
      "G1L2_Wear4_Sprite1", "G1L2_Wear4_Sprite2", "G1L2_Wear4_Sprite3", "G1L2_Wear4_Sprite4",
      "G1L2_Wear5_Sprite1", "G1L2_Wear5_Sprite2", "G1L2_Wear5_Sprite3", "G1L2_Wear6_Sprite1",
      "G1L2_Wear6_Sprite2", "G1L2_Wear6_Sprite3", "G2L1_Sprite1",       "G2L1_Sprite2",
      "G2L2_Sprite1",       "G2L2_Sprite2",       "STKR_Sprite1",       "STKR_Sprite2",
      "STKR_Sprite3",
  };
  return names;
}

// Sprite frames looked up by name in the loaded atlases.
inline std::vector<std::string> frames() {
  std::vector<std::string> names = {
      // hint hands
      "Hint_Hand1.png", "Hint_Hand2.png",
      // shop
      "Chat_Bbl1.png", "CoinImg1.png", "Bag_Img1.png", "MS_Deco7.png", "MS_Deco8.png",
      "MS_Deco9.png", "MS_Deco10.png", "MS_Deco11.png", "MS_Deco12.png", "MS_Deco13.png",
      "MS_Deco14.png",
      // title
      "Main_Title.png", "MTitle1.png", "MTitle2.png", "MS_Deco0.png", "MS_Deco1.png",
      "MS_Deco2.png", "MS_Deco4.png", "MS_Deco5.png", "MS_Deco6.png",
      // picker
      "LVL_Frame.png", "LVL_Shadow1.png",
      // characters: shared mouths and the carried bag
      "CHAR_Mouth1.png", "CHAR_Mouth2.png", "CHAR_Mouth3.png", "CHAR_Mouth4.png", "Bag_Img2.png",
      // the parts only some animals have, and their sad mouths
      "MNK1_Hair.png", "MNK1_Mouth5.png", "RBT1_Bow.png", "RBT1_Mouth4.png", "BR1_Hair.png",
      "BR1_Mouth5.png", "CAT1_Mouth4.png", "MNK2_Hair.png", "BR2_Hair.png", "RBT2_Bow.png",
      "RBT2_Ear2.png",
      // the first workshop scenes: the tool shelves and the cutting desk's decorations
      "TableDeco_1.png", "TableDeco_3.png", "G1L1_Deco1.png", "G1L1_Deco2.png", "G1L1_Deco3.png",
      // the album
      "Album_Card.png", "Album_Badge.png", "Album_Arrow.png", "Album_ArrowL.png", "Album_GrownUps.png",
      "Album_Empty.png"};
  // The icons of every item of the catalogue.
  for (int line = 1; line <= PRODUCT_LINE_COUNT; ++line) {
    for (int item = 1; item <= lineItemCount(line); ++item) {
      names.push_back(itemIconName(line, item));
    }
  }
  const char* frontParts[] = {"Demo",   "Face",   "Ear1",   "Ear2", "Hand1",  "Hand2", "Leg1",
                              "Leg2",   "Body",   "WEyes",  "Eye1", "Eye2",   "CEyes", "Chick",
                              "Makeup", "Mouth1", "Mouth3", "Nose", "EBrow1", "EBrow2"};
  const char* sideParts[] = {"Demo",   "Leg1",   "Leg2",   "Tail",  "Body",  "Hand1",
                             "Face",   "Ear1",   "WEyes",  "Eye1",  "CEyes", "Chick",
                             "Mouth1", "Mouth2", "EBrow1", "EBrow2"};
  for (const char* animal : {"MNK", "RBT", "BR", "CAT"}) {
    for (const char* part : frontParts) names.push_back(std::string(animal) + "1_" + part + ".png");
    for (const char* part : sideParts) names.push_back(std::string(animal) + "2_" + part + ".png");
  }
  return names;
}

// Pictures loaded as plain image files.
inline const std::vector<std::string>& pictures() {
  static const std::vector<std::string> names = {
      "BG_ML1.png", "BG_SideW1.png", "BG_SideW2.png", "BG_SideD1.png", "Table_A2.png",
      "BTN_Back.png", "BG_M1.png", "BG_SideW3.png", "Table_A1.png", "BTN_Play.png", "BTN_Rate.png",
      "BTN_More.png", "BTN_Sound1.png", "BTN_Sound2.png", "BG_P2.png", "BG_Q3.png", "Level_BTN.png",
      // the first workshop scenes
      "BG_A1.png", "BG_B1.png", "G1L1_Desk.png",
      // the album and the title's book button
      "BTN_Album.png", "BG_Album.png", "Album_Book.png",
      // the grown-ups' gate, the title's corner button and the parents' corner
      "Gate_Panel.png", "Gate_Ring.png", "Gate_Bar.png", "Gate_BarFill.png", "Gate_Close.png",
      "Gate_Dim.png", "Gate_Digit1.png", "Gate_Digit2.png", "Gate_Digit3.png", "Gate_Digit4.png",
      "Gate_Digit5.png", "Gate_Digit6.png", "Gate_Digit7.png", "Gate_Digit8.png", "Gate_Digit9.png",
      "BTN_Parents.png", "Parents_Panel.png", "Parents_Button.png", "Switch_On.png",
      "Switch_Off.png"};
  return names;
}

// Sounds, voices and the music.
inline const std::vector<std::string>& sounds() {
  static const std::vector<std::string> names = {
      "Effect_B1.mp3",    "Effect_B2.mp3",   "Click_A2.mp3",  "SEffect_X1.mp3",    "SEffect_X3.mp3",
      "Coin_collect.mp3", "ICN_Effect1.mp3", "Stream_S1.mp3", "hair trimmer.mp3",  "Hi.mp3",
      "ThankYou.mp3",     "Voice_G3.mp3",    "Voice_G4.mp3",  "BG_Music1.mp3",     "Amazing.mp3",
      "Awesome.mp3",      "Cool.mp3",        "Fabulous.mp3",  "Gorgeous.mp3",      "Great.mp3",
      "Love it.mp3",      "Nice.mp3",        "Perfect.mp3",   "Ask a grown-up.mp3"};
  return names;
}

}  // namespace pack_names
