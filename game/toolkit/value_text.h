#pragma once
// The text forms of the level data: splitting at a delimiter, point texts ("412,300"), real point
// texts ("0.5,0.25") and colour texts ("255,128,0"). A text that is not of its form throws
// cb::DataError; `where` (the value's file and key path) starts the message when given.

#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/geometry.h"

// Read like lines of a stream: an empty text gives no pieces, a delimiter at the very end gives
// no empty last piece, two delimiters in a row give an empty piece between them.
std::vector<std::string> splitText(const std::string& text, char delimiter);
// "412,300" -> (412, 300) by the leading-integer rule; fewer than two pieces or a piece without
// a leading number is an error.
cb::Vec2 pointFromText(const std::string& text, const std::string& where = "");
// "0.5,0.25" by the leading-decimal rule.
cb::Vec2 realPointFromText(const std::string& text, const std::string& where = "");
// "255,128,0" -> colour; each piece kept to its low 8 bits.
cb::Color3B colourFromText(const std::string& text, const std::string& where = "");
