// The album sheet: the sheets' application showing AlbumSheet_Scene.

#include <memory>

#include "apps/critter-boutique/app_factory.h"
#include "game/screens/album_sheet.h"

std::unique_ptr<cb::Application> makeAlbumSheetApplication(const LaunchOptions&) {
  return makeSheetApplication([] { return AlbumSheetScene::create(); });
}

cb::Size albumSheetWindow() {
  return AlbumSheetScene::sheetSize();
}
