/*
 * Builds both property lists in memory and writes them as XML; the two workshops add their entries
 * to one shared root, clothes first.
 */
#include "content/level_data.h"

#include "content/clothes_content.h"
#include "content/shoe_content.h"

namespace content {

PlistValue dataV2() {
  PlistValue root = PlistValue::dict();
  addClothesLevelData(root);
  addShoeLevelData(root);
  return root;
}

PlistValue dataMap1() {
  return shoeDataMap1();
}

void writeLevelData(const std::string& dir) {
  writeTextFile(dir + "/Data_V2.plist", dataV2().toXml());
  writeTextFile(dir + "/DataMap1.plist", dataMap1().toXml());
}

}  // namespace content
