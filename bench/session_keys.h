#pragma once
// The keys of one whole design session: catalogue core Ш 20×40, steel Э41,Э43,
// 50 Hz, 0.2 mm, 220 V primary and one 12 V 2 A secondary, the placement
// check with the proposed values, and the report saved under the proposed
// name in an empty directory.
#include <cstdint>
#include <vector>

#include "console/console.h"

inline std::vector<std::uint8_t> SessionKeys() {
  using namespace console;
  std::vector<std::uint8_t> k;
  auto type = [&k](const char* text) { for (; *text != 0; ++text) k.push_back(static_cast<std::uint8_t>(*text)); };
  auto ext = [&k](ScanCode scan) { k.push_back(kKeyExtended); k.push_back(scan); };
  k.push_back(kKeyEnter);                       // title screen: any key
  k.push_back(kKeyEnter);                       // second screen: Enter
  k.push_back(kKeyEnter);                       // shape: Ш-образный
  ext(kScanPgDn); k.push_back(kKeyEnter);       // page 1: PgDn to "ДАЛЬШЕ...", Enter
  for (int i = 0; i < 15; ++i) ext(kScanDown);  // page 2: row 34 is item 16
  k.push_back(kKeyEnter);
  k.push_back(kKeyEnter);                       // material: Э41,Э43
  k.push_back(kKeyEnter);                       // frequency 50
  k.push_back(kKeyEnter);                       // lamination 0.2
  k.push_back(kKeyEnter);                       // two windings
  k.push_back(kKeyEnter);                       // primary 220 V
  type("12"); k.push_back(kKeyEnter);          // secondary voltage
  type("2"); k.push_back(kKeyEnter);           // secondary current
  k.push_back('y');                             // check the placement
  k.push_back(kKeyEnter);                       // bobbin 1.0
  k.push_back(kKeyEnter); k.push_back(kKeyEnter);  // proposed wire diameters
  k.push_back(kKeyEnter); k.push_back(kKeyEnter);  // insulation 0.1 and 0.5
  k.push_back('y');                             // save the report
  k.push_back(kKeyEnter);                       // proposed name
  k.push_back(kKeyEnter);                       // the saved message
  return k;
}
