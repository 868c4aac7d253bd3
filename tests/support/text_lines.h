#pragma once
// Printed text taken apart for line-by-line checks.
#include <string>
#include <vector>

namespace harness {

// The lines of a text, each without its '\n'; a last line without one is
// not a line.
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

}  // namespace harness
