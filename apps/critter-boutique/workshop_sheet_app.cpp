// The workshop sheet: the sheets' application showing WorkshopSheet_Scene for the --line asked
// for (both clothes lines without one).

#include <memory>

#include "apps/critter-boutique/app_factory.h"
#include "game/screens/workshop_sheet.h"

std::unique_ptr<cb::Application> makeWorkshopSheetApplication(const LaunchOptions& options) {
  const int line = options.line.value_or(0);
  return makeSheetApplication([line] { return WorkshopSheetScene::create(line); });
}

cb::Size workshopSheetWindow(const LaunchOptions& options) {
  return WorkshopSheetScene::sheetSize(options.line.value_or(0));
}
