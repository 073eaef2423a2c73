/*
 * Opens a font on demand; a failure is not remembered here, so the next call asks the asset store
 * for the bytes again.
 */
#include "engine/assets/font_rasterizer.h"

#include "engine/assets/asset_store.h"

namespace cb {

bool openFontOnce(AssetStore& assets, FontRasterizer& fonts, const std::string& name) {
  if (fonts.isOpen(name)) return true;
  std::vector<unsigned char> bytes;
  if (!assets.readBytes(name, bytes)) return false;
  std::string error;
  if (fonts.openFont(name, std::move(bytes), error)) return true;
  assets.reportBroken(name, error.empty() ? "the font cannot be opened" : error);
  return false;
}

}  // namespace cb
