// Preview sheets for checking the art by eye: the animals assembled from their parts with the
// rig's fractions and anchors in every expression, and the title, shop and picker laid out with
// the scenes' positions on a 1385 x 768 and a 1024 x 768 window.
#pragma once

#include <string>

namespace content {

void writePreview(const std::string& dir);

}  // namespace content
