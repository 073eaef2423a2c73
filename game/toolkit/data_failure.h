#pragma once
// A workshop scene whose level data is missing or faulty says so once and goes back to the shop:
// one "data error: ..." line in the log and one data_error event in the trace, the message naming
// the file, the key and what is wrong (a cb::DataError's text already does, e.g.
// "Data_V2.plist: WEAR_1_3.CutMove[4]: 7 is not a cut move (0 to 4)"). The scene keeps what it
// has built so far (its room and back button) and is replaced by the shop through the usual
// 1-second fade as soon as it runs, so the customer leaves sad; nothing crashes, nothing sticks.

// Given the DataError itself, the file it names is counted with the run's unusable assets.

#include <string>

namespace cb {
class DataError;
class Scene;
}  // namespace cb

void leaveOnDataError(cb::Scene* scene, const cb::DataError& error);
void leaveOnDataError(cb::Scene* scene, const std::string& message,
                      const std::string& file = std::string());
