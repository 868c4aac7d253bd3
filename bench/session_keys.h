#pragma once
// The keys of one whole design session: catalogue core Ш 20×40, steel Э41,Э43,
// 50 Hz, 0.2 mm, 220 V primary and one 12 V 2 A secondary, the placement
// check with the proposed values, and the report saved under the proposed
// name (replacing an earlier one when asked).
#include <cstdint>
#include <vector>

inline std::vector<std::uint8_t> SessionKeys() {
  std::vector<std::uint8_t> k;
  auto type = [&k](const char* text) { for (; *text != 0; ++text) k.push_back(static_cast<std::uint8_t>(*text)); };
  auto ext = [&k](std::uint8_t scan) { k.push_back(0); k.push_back(scan); };
  k.push_back(13);                       // title screen: any key
  k.push_back(13);                       // second screen: Enter
  k.push_back(13);                       // shape: Ш-образный
  ext(81); k.push_back(13);              // page 1: PgDn to "ДАЛЬШЕ...", Enter
  for (int i = 0; i < 15; ++i) ext(80);  // page 2: row 34 is item 16
  k.push_back(13);
  k.push_back(13);                       // material: Э41,Э43
  k.push_back(13);                       // frequency 50
  k.push_back(13);                       // lamination 0.2
  k.push_back(13);                       // two windings
  k.push_back(13);                       // primary 220 V
  type("12\r");                          // secondary voltage
  type("2\r");                           // secondary current
  k.push_back('y');                      // check the placement
  k.push_back(13);                       // bobbin 1.0
  k.push_back(13); k.push_back(13);      // proposed wire diameters
  k.push_back(13); k.push_back(13);      // insulation 0.1 and 0.5
  k.push_back('y');                      // save the report
  k.push_back(13);                       // proposed name
  k.push_back(13);                       // the saved message
  return k;
}
