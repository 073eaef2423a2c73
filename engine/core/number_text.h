#pragma once
// Numbers to and from text the same way on every build: std::from_chars / std::to_chars where the
// standard library has them for floating point, and on a browser build (whose library lacks
// them) strtod / snprintf made to give the same results: no blanks, no '+', no hex, nothing out
// of range accepted; the shortest text that reads back to the same double, fixed or scientific
// whichever is shorter (fixed on a tie), as to_chars writes it.

#include <string>

namespace cb {

// The whole of [first, last) as a number; false when it is not exactly one, or out of range.
bool parseFloatText(const char* first, const char* last, float& out);
bool parseDoubleText(const char* first, const char* last, double& out);
// A finite double as the shortest text that reads back to it.
std::string shortestText(double value);

namespace number_detail {
// The strtod / snprintf forms, in every build (the tests hold them against the standard ones).
bool parseDoubleWithStrtod(const char* first, const char* last, double& out);
bool parseFloatWithStrtof(const char* first, const char* last, float& out);
std::string shortestTextWithPrintf(double value);
}  // namespace number_detail

}  // namespace cb
