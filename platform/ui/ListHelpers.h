// Small rules that the lists and date entries of any procedure share.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kv {

// "1,204 Records", "1 Record", "0 Records".
std::string RecordCountText(long records);

// The keys that move the date of a date field.
const std::vector<int>& DateKeys();

// The rows of a list visited after the highlighted one and then from the
// top, each once; the first that matches, or 0.
int WrapAroundScan(int rows, int highlighted, const std::function<bool(int row)>& matches);

// A list sized from `oldWidth` to `newWidth`: its first `count` columns
// (fewer when it has fewer) are scaled by the same ratio, each to the
// nearest whole unit; the others keep their widths.
void ScaleColumnWidths(std::vector<int>& widths, int oldWidth, int newWidth, size_t count);

}  // namespace kv
