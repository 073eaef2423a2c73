// The two level data files of the pack: "Data_V2.plist" (the making and decorating data of every
// item, filled by both workshops) and "DataMap1.plist" (the laser path round each shoe's cut sole).
#pragma once

#include "content/plist_writer.h"

#include <string>

namespace content {

// The root dictionaries, as the pack writes them.
PlistValue dataV2();
PlistValue dataMap1();

// Writes dir/Data_V2.plist and dir/DataMap1.plist.
void writeLevelData(const std::string& dir);

}  // namespace content
