/*
 * Holds the catalogue's text and turns each row from 1 up into a ready reading while the program
 * is being compiled, so that running code just looks readings up. ReadingOfRow takes the family
 * from FamilyLabel, the numbers from FieldNumber and the designation's text from NumberCharacters,
 * and the results fill kReadings, indexed by row number. The public functions below go through
 * that table, with element 0 standing for whatever lies outside the catalogue. The order of
 * definitions matters: the table must come after coreCatalogue and the constexpr helpers, because
 * constant evaluation can call only functions already defined. A row whose text does not fit its
 * reading stops the build.
 */
#include "engine/catalogue.h"

#include <algorithm>
#include <optional>

#include "engine/cp866.h"
#include "engine/number_format.h"

namespace engine {

// One line per row, the fields exactly as the catalogue pages show them:
// y (or d), y1 (or D), b, h, L, H, kk. The first row of a family carries its
// label in field 1; the ring rows leave h, L and H blank.
constexpr std::array<CatalogueEntry, 194> coreCatalogue{{
    {},
    {{"ШВ 3"_cpv, "   4"_cpv, "3.5"_cpv, "  8"_cpv, " 14"_cpv, "  12"_cpv, " 2.8"_cpv}},  // 1
    {{"-- 3"_cpv, " 6.3"_cpv, "3.5"_cpv, "  8"_cpv, " 14"_cpv, "  12"_cpv, " 2.8"_cpv}},  // 2
    {{"-- 4"_cpv, "   4"_cpv, " 5"_cpv, "  10"_cpv, " 20"_cpv, "  15"_cpv, " 3.4"_cpv}},  // 3
    {{"-- 4"_cpv, "   8"_cpv, " 5"_cpv, "  10"_cpv, " 20"_cpv, "  15"_cpv, " 3.4"_cpv}},  // 4
    {{"ША 5"_cpv, " 6.3"_cpv, " 5"_cpv, "12.5"_cpv, " 20"_cpv, "17.5"_cpv, " 4.3"_cpv}},  // 5
    {{"-- 5"_cpv, "  10"_cpv, " 5"_cpv, "12.5"_cpv, " 20"_cpv, "17.5"_cpv, " 4.3"_cpv}},  // 6
    {{"-- 6"_cpv, "   8"_cpv, " 6"_cpv, "  15"_cpv, " 24"_cpv, "  21"_cpv, " 5.2"_cpv}},  // 7
    {{"-- 6"_cpv, "12.5"_cpv, " 6"_cpv, "  15"_cpv, " 24"_cpv, "  21"_cpv, " 5.2"_cpv}},  // 8
    {{"-- 8"_cpv, "  10"_cpv, " 8"_cpv, "  20"_cpv, " 32"_cpv, "  28"_cpv, " 6.3"_cpv}},  // 9
    {{"-- 8"_cpv, "  16"_cpv, " 8"_cpv, "  20"_cpv, " 32"_cpv, "  28"_cpv, " 6.3"_cpv}},  // 10
    {{"--10"_cpv, "  16"_cpv, "10"_cpv, "  25"_cpv, " 40"_cpv, "  35"_cpv, " 8.6"_cpv}},  // 11
    {{"--10"_cpv, "  20"_cpv, "10"_cpv, "  25"_cpv, " 40"_cpv, "  35"_cpv, " 8.6"_cpv}},  // 12
    {{"--12"_cpv, "  25"_cpv, "12"_cpv, "  30"_cpv, " 48"_cpv, "  42"_cpv, "10.3"_cpv}},  // 13
    {{"Ш  9"_cpv, "   9"_cpv, " 9"_cpv, "22.5"_cpv, " 36"_cpv, "31.5"_cpv, "7.72"_cpv}},  // 14
    {{"-- 9"_cpv, "  12"_cpv, " 9"_cpv, "22.5"_cpv, " 36"_cpv, "31.5"_cpv, "7.72"_cpv}},  // 15
    {{"--12"_cpv, "  10"_cpv, "12"_cpv, "  30"_cpv, " 48"_cpv, "  42"_cpv, "  10"_cpv}},  // 16
    {{"--12"_cpv, "  12"_cpv, "12"_cpv, "  30"_cpv, " 48"_cpv, "  42"_cpv, "  10"_cpv}},  // 17
    {{"--12"_cpv, "  16"_cpv, "12"_cpv, "  30"_cpv, " 48"_cpv, "  42"_cpv, "  10"_cpv}},  // 18
    {{"--12"_cpv, "  20"_cpv, "12"_cpv, "  30"_cpv, " 48"_cpv, "  42"_cpv, "  10"_cpv}},  // 19
    {{"--12"_cpv, "  25"_cpv, "12"_cpv, "  30"_cpv, " 48"_cpv, "  42"_cpv, "  10"_cpv}},  // 20
    {{"--12"_cpv, "  32"_cpv, "12"_cpv, "  30"_cpv, " 48"_cpv, "  42"_cpv, "  10"_cpv}},  // 21
    {{"--16"_cpv, "  10"_cpv, "16"_cpv, "  40"_cpv, " 64"_cpv, "  56"_cpv, "13.7"_cpv}},  // 22
    {{"--16"_cpv, "  12"_cpv, "16"_cpv, "  40"_cpv, " 64"_cpv, "  56"_cpv, "13.7"_cpv}},  // 23
    {{"--16"_cpv, "  16"_cpv, "16"_cpv, "  40"_cpv, " 64"_cpv, "  56"_cpv, "13.7"_cpv}},  // 24
    {{"--16"_cpv, "  20"_cpv, "16"_cpv, "  40"_cpv, " 64"_cpv, "  56"_cpv, "13.7"_cpv}},  // 25
    {{"--16"_cpv, "  25"_cpv, "16"_cpv, "  40"_cpv, " 64"_cpv, "  56"_cpv, "13.7"_cpv}},  // 26
    {{"--16"_cpv, "  32"_cpv, "16"_cpv, "  40"_cpv, " 64"_cpv, "  56"_cpv, "13.7"_cpv}},  // 27
    {{"--16"_cpv, "  40"_cpv, "16"_cpv, "  40"_cpv, " 64"_cpv, "  56"_cpv, "13.7"_cpv}},  // 28
    {{"--20"_cpv, "  12"_cpv, "20"_cpv, "  50"_cpv, " 80"_cpv, "  70"_cpv, "17.4"_cpv}},  // 29
    {{"--20"_cpv, "  16"_cpv, "20"_cpv, "  50"_cpv, " 80"_cpv, "  70"_cpv, "17.4"_cpv}},  // 30
    {{"--20"_cpv, "  20"_cpv, "20"_cpv, "  50"_cpv, " 80"_cpv, "  70"_cpv, "17.4"_cpv}},  // 31
    {{"--20"_cpv, "  25"_cpv, "20"_cpv, "  50"_cpv, " 80"_cpv, "  70"_cpv, "17.4"_cpv}},  // 32
    {{"--20"_cpv, "  32"_cpv, "20"_cpv, "  50"_cpv, " 80"_cpv, "  70"_cpv, "17.4"_cpv}},  // 33
    {{"--20"_cpv, "  40"_cpv, "20"_cpv, "  50"_cpv, " 80"_cpv, "  70"_cpv, "17.4"_cpv}},  // 34
    {{"--20"_cpv, "  50"_cpv, "20"_cpv, "  50"_cpv, " 80"_cpv, "  70"_cpv, "17.4"_cpv}},  // 35
    {{"--25"_cpv, "  16"_cpv, "25"_cpv, "62.5"_cpv, "100"_cpv, "87.5"_cpv, "21.4"_cpv}},  // 36
    {{"--25"_cpv, "  20"_cpv, "25"_cpv, "62.5"_cpv, "100"_cpv, "87.5"_cpv, "21.4"_cpv}},  // 37
    {{"--25"_cpv, "  25"_cpv, "25"_cpv, "62.5"_cpv, "100"_cpv, "87.5"_cpv, "21.4"_cpv}},  // 38
    {{"--25"_cpv, "  32"_cpv, "25"_cpv, "62.5"_cpv, "100"_cpv, "87.5"_cpv, "21.4"_cpv}},  // 39
    {{"--25"_cpv, "  40"_cpv, "25"_cpv, "62.5"_cpv, "100"_cpv, "87.5"_cpv, "21.4"_cpv}},  // 40
    {{"--25"_cpv, "  50"_cpv, "25"_cpv, "62.5"_cpv, "100"_cpv, "87.5"_cpv, "21.4"_cpv}},  // 41
    {{"--25"_cpv, "  64"_cpv, "25"_cpv, "62.5"_cpv, "100"_cpv, "87.5"_cpv, "21.4"_cpv}},  // 42
    {{"--32"_cpv, "  20"_cpv, "32"_cpv, "  80"_cpv, "128"_cpv, " 112"_cpv, "27.4"_cpv}},  // 43
    {{"--32"_cpv, "  25"_cpv, "32"_cpv, "  80"_cpv, "128"_cpv, " 112"_cpv, "27.4"_cpv}},  // 44
    {{"--32"_cpv, "  32"_cpv, "32"_cpv, "  80"_cpv, "128"_cpv, " 112"_cpv, "27.4"_cpv}},  // 45
    {{"--32"_cpv, "  40"_cpv, "32"_cpv, "  80"_cpv, "128"_cpv, " 112"_cpv, "27.4"_cpv}},  // 46
    {{"--32"_cpv, "  50"_cpv, "32"_cpv, "  80"_cpv, "128"_cpv, " 112"_cpv, "27.4"_cpv}},  // 47
    {{"--32"_cpv, "  64"_cpv, "32"_cpv, "  80"_cpv, "128"_cpv, " 112"_cpv, "27.4"_cpv}},  // 48
    {{"--32"_cpv, "  80"_cpv, "32"_cpv, "  80"_cpv, "128"_cpv, " 112"_cpv, "27.4"_cpv}},  // 49
    {{"--40"_cpv, "  25"_cpv, "40"_cpv, " 100"_cpv, "160"_cpv, " 140"_cpv, "34.3"_cpv}},  // 50
    {{"--40"_cpv, "  32"_cpv, "40"_cpv, " 100"_cpv, "160"_cpv, " 140"_cpv, "34.3"_cpv}},  // 51
    {{"--40"_cpv, "  40"_cpv, "40"_cpv, " 100"_cpv, "160"_cpv, " 140"_cpv, "34.3"_cpv}},  // 52
    {{"--40"_cpv, "  50"_cpv, "40"_cpv, " 100"_cpv, "160"_cpv, " 140"_cpv, "34.3"_cpv}},  // 53
    {{"--40"_cpv, "  64"_cpv, "40"_cpv, " 100"_cpv, "160"_cpv, " 140"_cpv, "34.3"_cpv}},  // 54
    {{"--40"_cpv, "  80"_cpv, "40"_cpv, " 100"_cpv, "160"_cpv, " 140"_cpv, "34.3"_cpv}},  // 55
    {{"--40"_cpv, " 100"_cpv, "40"_cpv, " 100"_cpv, "160"_cpv, " 140"_cpv, "34.3"_cpv}},  // 56
    {{"ШЛ 4"_cpv, "   4"_cpv, " 4"_cpv, "  10"_cpv, " 16"_cpv, "  14"_cpv, " 3.4"_cpv}},  // 57
    {{"-- 4"_cpv, "   5"_cpv, " 4"_cpv, "  10"_cpv, " 16"_cpv, "  14"_cpv, " 3.4"_cpv}},  // 58
    {{"-- 4"_cpv, " 6.5"_cpv, " 4"_cpv, "  10"_cpv, " 16"_cpv, "  14"_cpv, " 3.4"_cpv}},  // 59
    {{"-- 4"_cpv, "   8"_cpv, " 4"_cpv, "  10"_cpv, " 16"_cpv, "  14"_cpv, " 3.4"_cpv}},  // 60
    {{"-- 5"_cpv, "   5"_cpv, " 5"_cpv, "  12"_cpv, " 20"_cpv, "  17"_cpv, " 4.2"_cpv}},  // 61
    {{"-- 5"_cpv, " 6.5"_cpv, " 5"_cpv, "  12"_cpv, " 20"_cpv, "  17"_cpv, " 4.2"_cpv}},  // 62
    {{"-- 5"_cpv, "   8"_cpv, " 5"_cpv, "  12"_cpv, " 20"_cpv, "  17"_cpv, " 4.2"_cpv}},  // 63
    {{"-- 5"_cpv, "  10"_cpv, " 5"_cpv, "  12"_cpv, " 20"_cpv, "  17"_cpv, " 4.2"_cpv}},  // 64
    {{"-- 6"_cpv, " 6.5"_cpv, " 6"_cpv, "  15"_cpv, " 24"_cpv, "  21"_cpv, " 5.1"_cpv}},  // 65
    {{"-- 6"_cpv, "   8"_cpv, " 6"_cpv, "  15"_cpv, " 24"_cpv, "  21"_cpv, " 5.1"_cpv}},  // 66
    {{"-- 6"_cpv, "  10"_cpv, " 6"_cpv, "  15"_cpv, " 24"_cpv, "  21"_cpv, " 5.1"_cpv}},  // 67
    {{"-- 6"_cpv, "12.5"_cpv, " 6"_cpv, "  15"_cpv, " 24"_cpv, "  21"_cpv, " 5.1"_cpv}},  // 68
    {{"-- 8"_cpv, "   8"_cpv, " 8"_cpv, "  20"_cpv, " 32"_cpv, "  27"_cpv, " 6.8"_cpv}},  // 69
    {{"-- 8"_cpv, "  10"_cpv, " 8"_cpv, "  20"_cpv, " 32"_cpv, "  27"_cpv, " 6.8"_cpv}},  // 70
    {{"-- 8"_cpv, "12.5"_cpv, " 8"_cpv, "  20"_cpv, " 32"_cpv, "  27"_cpv, " 6.8"_cpv}},  // 71
    {{"-- 8"_cpv, "  16"_cpv, " 8"_cpv, "  20"_cpv, " 32"_cpv, "  27"_cpv, " 6.8"_cpv}},  // 72
    {{"--10"_cpv, "  10"_cpv, "10"_cpv, "  25"_cpv, " 40"_cpv, "  35"_cpv, " 8.5"_cpv}},  // 73
    {{"--10"_cpv, "12.5"_cpv, "10"_cpv, "  25"_cpv, " 40"_cpv, "  35"_cpv, " 8.5"_cpv}},  // 74
    {{"--10"_cpv, "  16"_cpv, "10"_cpv, "  25"_cpv, " 40"_cpv, "  35"_cpv, " 8.5"_cpv}},  // 75
    {{"--10"_cpv, "  20"_cpv, "10"_cpv, "  25"_cpv, " 40"_cpv, "  35"_cpv, " 8.5"_cpv}},  // 76
    {{"--12"_cpv, "12.5"_cpv, "12"_cpv, "  35"_cpv, " 48"_cpv, "  42"_cpv, "10.2"_cpv}},  // 77
    {{"--12"_cpv, "  16"_cpv, "12"_cpv, "  35"_cpv, " 48"_cpv, "  42"_cpv, "10.2"_cpv}},  // 78
    {{"--12"_cpv, "  20"_cpv, "12"_cpv, "  35"_cpv, " 48"_cpv, "  42"_cpv, "10.2"_cpv}},  // 79
    {{"--12"_cpv, "  25"_cpv, "12"_cpv, "  35"_cpv, " 48"_cpv, "  42"_cpv, "10.2"_cpv}},  // 80
    {{"--16"_cpv, "  16"_cpv, "16"_cpv, "  40"_cpv, " 64"_cpv, "  56"_cpv, "13.6"_cpv}},  // 81
    {{"--16"_cpv, "  20"_cpv, "16"_cpv, "  40"_cpv, " 64"_cpv, "  56"_cpv, "13.6"_cpv}},  // 82
    {{"--16"_cpv, "  25"_cpv, "16"_cpv, "  40"_cpv, " 64"_cpv, "  56"_cpv, "13.6"_cpv}},  // 83
    {{"--16"_cpv, "  32"_cpv, "16"_cpv, "  40"_cpv, " 64"_cpv, "  56"_cpv, "13.6"_cpv}},  // 84
    {{"--20"_cpv, "  20"_cpv, "20"_cpv, "  50"_cpv, " 80"_cpv, "  70"_cpv, "17.1"_cpv}},  // 85
    {{"--20"_cpv, "  25"_cpv, "20"_cpv, "  50"_cpv, " 80"_cpv, "  70"_cpv, "17.1"_cpv}},  // 86
    {{"--20"_cpv, "  32"_cpv, "20"_cpv, "  50"_cpv, " 80"_cpv, "  70"_cpv, "17.1"_cpv}},  // 87
    {{"--20"_cpv, "  40"_cpv, "20"_cpv, "  50"_cpv, " 80"_cpv, "  70"_cpv, "17.1"_cpv}},  // 88
    {{"--25"_cpv, "  25"_cpv, "25"_cpv, "62.6"_cpv, "100"_cpv, "87.5"_cpv, "21.3"_cpv}},  // 89
    {{"--25"_cpv, "  32"_cpv, "25"_cpv, "62.6"_cpv, "100"_cpv, "87.5"_cpv, "21.3"_cpv}},  // 90
    {{"--25"_cpv, "  40"_cpv, "25"_cpv, "62.6"_cpv, "100"_cpv, "87.5"_cpv, "21.3"_cpv}},  // 91
    {{"--25"_cpv, "  50"_cpv, "25"_cpv, "62.6"_cpv, "100"_cpv, "87.5"_cpv, "21.3"_cpv}},  // 92
    {{"--32"_cpv, "  32"_cpv, "32"_cpv, "  80"_cpv, "128"_cpv, " 112"_cpv, "27.3"_cpv}},  // 93
    {{"--32"_cpv, "  40"_cpv, "32"_cpv, "  80"_cpv, "128"_cpv, " 112"_cpv, "27.3"_cpv}},  // 94
    {{"--32"_cpv, "  50"_cpv, "32"_cpv, "  80"_cpv, "128"_cpv, " 112"_cpv, "27.3"_cpv}},  // 95
    {{"--32"_cpv, "  64"_cpv, "32"_cpv, "  80"_cpv, "128"_cpv, " 112"_cpv, "27.3"_cpv}},  // 96
    {{"--40"_cpv, "  40"_cpv, "40"_cpv, " 100"_cpv, "160"_cpv, " 140"_cpv, "34.2"_cpv}},  // 97
    {{"--40"_cpv, "  50"_cpv, "40"_cpv, " 100"_cpv, "160"_cpv, " 140"_cpv, "34.2"_cpv}},  // 98
    {{"--40"_cpv, "  64"_cpv, "40"_cpv, " 100"_cpv, "160"_cpv, " 140"_cpv, "34.2"_cpv}},  // 99
    {{"--40"_cpv, "  80"_cpv, "40"_cpv, " 100"_cpv, "160"_cpv, " 140"_cpv, "34.2"_cpv}},  // 100
    {{"ШЛО4"_cpv, "   5"_cpv, " 5"_cpv, "  13"_cpv, " 18"_cpv, "  17"_cpv, " 4.4"_cpv}},  // 101
    {{"-- 4"_cpv, " 6.5"_cpv, " 5"_cpv, "  13"_cpv, " 18"_cpv, "  17"_cpv, " 4.4"_cpv}},  // 102
    {{"-- 4"_cpv, "   8"_cpv, " 5"_cpv, "  13"_cpv, " 18"_cpv, "  17"_cpv, " 4.4"_cpv}},  // 103
    {{"-- 4"_cpv, "  10"_cpv, " 5"_cpv, "  13"_cpv, " 18"_cpv, "  17"_cpv, " 4.4"_cpv}},  // 104
    {{"-- 5"_cpv, "   5"_cpv, "6.2"_cpv, " 16"_cpv, "22.4"_cpv, " 21"_cpv, " 5.6"_cpv}},  // 105
    {{"-- 5"_cpv, " 6.5"_cpv, "6.2"_cpv, " 16"_cpv, "22.4"_cpv, " 21"_cpv, " 5.6"_cpv}},  // 106
    {{"-- 5"_cpv, "   8"_cpv, "6.2"_cpv, " 16"_cpv, "22.4"_cpv, " 21"_cpv, " 5.6"_cpv}},  // 107
    {{"-- 5"_cpv, "  10"_cpv, "6.2"_cpv, " 16"_cpv, "22.4"_cpv, " 21"_cpv, " 5.6"_cpv}},  // 108
    {{"-- 6"_cpv, "   6"_cpv, "7.5"_cpv, " 23"_cpv, " 27"_cpv, "  29"_cpv, " 7.3"_cpv}},  // 109
    {{"-- 6"_cpv, " 8.5"_cpv, "7.5"_cpv, " 23"_cpv, " 27"_cpv, "  29"_cpv, " 7.3"_cpv}},  // 110
    {{"-- 6"_cpv, "  10"_cpv, "7.5"_cpv, " 23"_cpv, " 27"_cpv, "  29"_cpv, " 7.3"_cpv}},  // 111
    {{"-- 6"_cpv, "12.5"_cpv, "7.5"_cpv, " 23"_cpv, " 27"_cpv, "  29"_cpv, " 7.3"_cpv}},  // 112
    {{"-- 8"_cpv, "   8"_cpv, "10"_cpv, "  27"_cpv, " 36"_cpv, "  35"_cpv, " 9.6"_cpv}},  // 113
    {{"-- 8"_cpv, "  10"_cpv, "10"_cpv, "  27"_cpv, " 36"_cpv, "  35"_cpv, " 9.6"_cpv}},  // 114
    {{"-- 8"_cpv, "12.5"_cpv, "10"_cpv, "  27"_cpv, " 36"_cpv, "  35"_cpv, " 9.6"_cpv}},  // 115
    {{"-- 8"_cpv, "  16"_cpv, "10"_cpv, "  27"_cpv, " 36"_cpv, "  35"_cpv, " 9.6"_cpv}},  // 116
    {{"--10"_cpv, "  10"_cpv, "12.5"_cpv, "32"_cpv, " 45"_cpv, "  42"_cpv, "  11"_cpv}},  // 117
    {{"--10"_cpv, "12.5"_cpv, "12.5"_cpv, "32"_cpv, " 45"_cpv, "  42"_cpv, "  11"_cpv}},  // 118
    {{"--10"_cpv, "  16"_cpv, "12.5"_cpv, "32"_cpv, " 45"_cpv, "  42"_cpv, "  11"_cpv}},  // 119
    {{"--10"_cpv, "  20"_cpv, "12.5"_cpv, "32"_cpv, " 45"_cpv, "  42"_cpv, "  11"_cpv}},  // 120
    {{"--12"_cpv, "12.5"_cpv, "20"_cpv, "  44"_cpv, " 65"_cpv, "  57"_cpv, "14.7"_cpv}},  // 121
    {{"--12"_cpv, "  16"_cpv, "20"_cpv, "  44"_cpv, " 65"_cpv, "  57"_cpv, "14.7"_cpv}},  // 122
    {{"--12"_cpv, "  20"_cpv, "20"_cpv, "  44"_cpv, " 65"_cpv, "  57"_cpv, "14.7"_cpv}},  // 123
    {{"--12"_cpv, "  25"_cpv, "20"_cpv, "  44"_cpv, " 65"_cpv, "  57"_cpv, "14.7"_cpv}},  // 124
    {{"--16"_cpv, "  16"_cpv, "24"_cpv, "  64"_cpv, " 81"_cpv, "  71"_cpv, "18.1"_cpv}},  // 125
    {{"--16"_cpv, "  20"_cpv, "24"_cpv, "  64"_cpv, " 81"_cpv, "  71"_cpv, "18.1"_cpv}},  // 126
    {{"--16"_cpv, "  25"_cpv, "24"_cpv, "  64"_cpv, " 81"_cpv, "  71"_cpv, "18.1"_cpv}},  // 127
    {{"--16"_cpv, "  32"_cpv, "24"_cpv, "  64"_cpv, " 81"_cpv, "  71"_cpv, "18.1"_cpv}},  // 128
    {{"ШЛМ8"_cpv, "   8"_cpv, " 5"_cpv, "  14"_cpv, " 26"_cpv, "  22"_cpv, "   5"_cpv}},  // 129
    {{"-- 8"_cpv, "  10"_cpv, " 5"_cpv, "  14"_cpv, " 26"_cpv, "  22"_cpv, "   5"_cpv}},  // 130
    {{"-- 8"_cpv, "12,5"_cpv, " 5"_cpv, "  14"_cpv, " 26"_cpv, "  22"_cpv, "   5"_cpv}},  // 131
    {{"-- 8"_cpv, "  16"_cpv, " 5"_cpv, "  14"_cpv, " 26"_cpv, "  22"_cpv, "   5"_cpv}},  // 132
    {{"--10"_cpv, "  10"_cpv, " 6"_cpv, "  18"_cpv, " 32"_cpv, "  28"_cpv, " 6,4"_cpv}},  // 133
    {{"--10"_cpv, "12,5"_cpv, " 6"_cpv, "  18"_cpv, " 32"_cpv, "  28"_cpv, " 6,4"_cpv}},  // 134
    {{"--10"_cpv, "  16"_cpv, " 6"_cpv, "  18"_cpv, " 32"_cpv, "  28"_cpv, " 6,4"_cpv}},  // 135
    {{"--10"_cpv, "  20"_cpv, " 6"_cpv, "  18"_cpv, " 32"_cpv, "  28"_cpv, " 6,4"_cpv}},  // 136
    {{"--12"_cpv, "12,5"_cpv, " 8"_cpv, "  23"_cpv, " 40"_cpv, "  35"_cpv, " 8,1"_cpv}},  // 137
    {{"--12"_cpv, "  16"_cpv, " 8"_cpv, "  23"_cpv, " 40"_cpv, "  35"_cpv, " 8,1"_cpv}},  // 138
    {{"--12"_cpv, "  20"_cpv, " 8"_cpv, "  23"_cpv, " 40"_cpv, "  35"_cpv, " 8,1"_cpv}},  // 139
    {{"--12"_cpv, "  25"_cpv, " 8"_cpv, "  23"_cpv, " 40"_cpv, "  35"_cpv, " 8,1"_cpv}},  // 140
    {{"--16"_cpv, "  16"_cpv, "10"_cpv, "  26"_cpv, " 52"_cpv, "  42"_cpv, " 9,7"_cpv}},  // 141
    {{"--16"_cpv, "  20"_cpv, "10"_cpv, "  26"_cpv, " 52"_cpv, "  42"_cpv, " 9,7"_cpv}},  // 142
    {{"--16"_cpv, "  25"_cpv, "10"_cpv, "  26"_cpv, " 52"_cpv, "  42"_cpv, " 9,7"_cpv}},  // 143
    {{"--16"_cpv, "  32"_cpv, "10"_cpv, "  26"_cpv, " 52"_cpv, "  42"_cpv, " 9,7"_cpv}},  // 144
    {{"--20"_cpv, "  20"_cpv, "12"_cpv, "  36"_cpv, " 64"_cpv, "  56"_cpv, "12,7"_cpv}},  // 145
    {{"--20"_cpv, "  25"_cpv, "12"_cpv, "  36"_cpv, " 64"_cpv, "  56"_cpv, "12,7"_cpv}},  // 146
    {{"--20"_cpv, "  32"_cpv, "12"_cpv, "  36"_cpv, " 64"_cpv, "  56"_cpv, "12,7"_cpv}},  // 147
    {{"--20"_cpv, "  40"_cpv, "12"_cpv, "  36"_cpv, " 64"_cpv, "  56"_cpv, "12,7"_cpv}},  // 148
    {{"--25"_cpv, "  25"_cpv, "15"_cpv, "  45"_cpv, " 80"_cpv, "  70"_cpv, "  16"_cpv}},  // 149
    {{"--25"_cpv, "  32"_cpv, "15"_cpv, "  45"_cpv, " 80"_cpv, "  70"_cpv, "  16"_cpv}},  // 150
    {{"--25"_cpv, "  40"_cpv, "15"_cpv, "  45"_cpv, " 80"_cpv, "  70"_cpv, "  16"_cpv}},  // 151
    {{"--25"_cpv, "  50"_cpv, "15"_cpv, "  45"_cpv, " 80"_cpv, "  70"_cpv, "  16"_cpv}},  // 152
    {{"ОЛ10"_cpv, "  16"_cpv, "   4"_cpv, "  "_cpv, "   "_cpv, "    "_cpv, "   4"_cpv}},  // 153
    {{"--10"_cpv, "  16"_cpv, "   5"_cpv, "  "_cpv, "   "_cpv, "    "_cpv, "   4"_cpv}},  // 154
    {{"--10"_cpv, "  16"_cpv, " 6,5"_cpv, "  "_cpv, "   "_cpv, "    "_cpv, "   4"_cpv}},  // 155
    {{"--10"_cpv, "  16"_cpv, "   8"_cpv, "  "_cpv, "   "_cpv, "    "_cpv, "   4"_cpv}},  // 156
    {{"--12"_cpv, "  20"_cpv, "   5"_cpv, "  "_cpv, "   "_cpv, "    "_cpv, "   5"_cpv}},  // 157
    {{"--12"_cpv, "  20"_cpv, " 6,5"_cpv, "  "_cpv, "   "_cpv, "    "_cpv, "   5"_cpv}},  // 158
    {{"--12"_cpv, "  20"_cpv, "   8"_cpv, "  "_cpv, "   "_cpv, "    "_cpv, "   5"_cpv}},  // 159
    {{"--12"_cpv, "  20"_cpv, "  10"_cpv, "  "_cpv, "   "_cpv, "    "_cpv, "   5"_cpv}},  // 160
    {{"--16"_cpv, "  26"_cpv, " 6,5"_cpv, "  "_cpv, "   "_cpv, "    "_cpv, " 6,5"_cpv}},  // 161
    {{"--16"_cpv, "  26"_cpv, "   8"_cpv, "  "_cpv, "   "_cpv, "    "_cpv, " 6,5"_cpv}},  // 162
    {{"--16"_cpv, "  26"_cpv, "  10"_cpv, "  "_cpv, "   "_cpv, "    "_cpv, " 6,5"_cpv}},  // 163
    {{"--16"_cpv, "  26"_cpv, "12,5"_cpv, "  "_cpv, "   "_cpv, "    "_cpv, " 6,5"_cpv}},  // 164
    {{"--20"_cpv, "  32"_cpv, "   8"_cpv, "  "_cpv, "   "_cpv, "    "_cpv, " 8,1"_cpv}},  // 165
    {{"--20"_cpv, "  32"_cpv, "  10"_cpv, "  "_cpv, "   "_cpv, "    "_cpv, " 8,1"_cpv}},  // 166
    {{"--20"_cpv, "  32"_cpv, "12,5"_cpv, "  "_cpv, "   "_cpv, "    "_cpv, " 8,1"_cpv}},  // 167
    {{"--20"_cpv, "  32"_cpv, "  16"_cpv, "  "_cpv, "   "_cpv, "    "_cpv, " 8,1"_cpv}},  // 168
    {{"--25"_cpv, "  40"_cpv, "  10"_cpv, "  "_cpv, "   "_cpv, "    "_cpv, "10,2"_cpv}},  // 169
    {{"--25"_cpv, "  40"_cpv, "12,5"_cpv, "  "_cpv, "   "_cpv, "    "_cpv, "10,2"_cpv}},  // 170
    {{"--25"_cpv, "  40"_cpv, "  16"_cpv, "  "_cpv, "   "_cpv, "    "_cpv, "10,2"_cpv}},  // 171
    {{"--25"_cpv, "  40"_cpv, "20"_cpv, "    "_cpv, "   "_cpv, "    "_cpv, "10,2"_cpv}},  // 172
    {{"--25"_cpv, "  40"_cpv, "25"_cpv, "    "_cpv, "   "_cpv, "    "_cpv, "10,2"_cpv}},  // 173
    {{"--32"_cpv, "  50"_cpv, "16"_cpv, "    "_cpv, "   "_cpv, "    "_cpv, "12,8"_cpv}},  // 174
    {{"--32"_cpv, "  50"_cpv, "20"_cpv, "    "_cpv, "   "_cpv, "    "_cpv, "12,8"_cpv}},  // 175
    {{"--32"_cpv, "  50"_cpv, "25"_cpv, "    "_cpv, "   "_cpv, "    "_cpv, "12,8"_cpv}},  // 176
    {{"--32"_cpv, "  50"_cpv, "32"_cpv, "    "_cpv, "   "_cpv, "    "_cpv, "12,8"_cpv}},  // 177
    {{"--40"_cpv, "  64"_cpv, "20"_cpv, "    "_cpv, "   "_cpv, "    "_cpv, "16,3"_cpv}},  // 178
    {{"--40"_cpv, "  64"_cpv, "25"_cpv, "    "_cpv, "   "_cpv, "    "_cpv, "16,3"_cpv}},  // 179
    {{"--40"_cpv, "  64"_cpv, "32"_cpv, "    "_cpv, "   "_cpv, "    "_cpv, "16,3"_cpv}},  // 180
    {{"--40"_cpv, "  64"_cpv, "40"_cpv, "    "_cpv, "   "_cpv, "    "_cpv, "16,3"_cpv}},  // 181
    {{"--50"_cpv, "  80"_cpv, "25"_cpv, "    "_cpv, "   "_cpv, "    "_cpv, "20,4"_cpv}},  // 182
    {{"--50"_cpv, "  80"_cpv, "32"_cpv, "    "_cpv, "   "_cpv, "    "_cpv, "20,4"_cpv}},  // 183
    {{"--50"_cpv, "  80"_cpv, "40"_cpv, "    "_cpv, "   "_cpv, "    "_cpv, "20,4"_cpv}},  // 184
    {{"--50"_cpv, "  80"_cpv, "50"_cpv, "    "_cpv, "   "_cpv, "    "_cpv, "20,4"_cpv}},  // 185
    {{"--64"_cpv, " 100"_cpv, "32"_cpv, "    "_cpv, "   "_cpv, "    "_cpv, "25,8"_cpv}},  // 186
    {{"--64"_cpv, " 100"_cpv, "40"_cpv, "    "_cpv, "   "_cpv, "    "_cpv, "25,8"_cpv}},  // 187
    {{"--64"_cpv, " 100"_cpv, "50"_cpv, "    "_cpv, "   "_cpv, "    "_cpv, "25,8"_cpv}},  // 188
    {{"--64"_cpv, " 100"_cpv, "64"_cpv, "    "_cpv, "   "_cpv, "    "_cpv, "25,8"_cpv}},  // 189
    {{"--80"_cpv, " 128"_cpv, "40"_cpv, "    "_cpv, "   "_cpv, "    "_cpv, "32,6"_cpv}},  // 190
    {{"--80"_cpv, " 128"_cpv, "50"_cpv, "    "_cpv, "   "_cpv, "    "_cpv, "32,6"_cpv}},  // 191
    {{"--80"_cpv, " 128"_cpv, "64"_cpv, "    "_cpv, "   "_cpv, "    "_cpv, "32,6"_cpv}},  // 192
    {{"--80"_cpv, " 128"_cpv, "80"_cpv, "    "_cpv, "   "_cpv, "    "_cpv, "32,6"_cpv}},  // 193
}};

// Not constexpr on purpose: reaching it while the readings are worked out
// stops the build, as a row the readings cannot hold would.
void RowReadingDoesNotFit();

namespace {

// Adds one character to a RowText in place. The readings are built through this function, so the
// length check here guards firstDimension, designationTail and the working texts of the number
// helpers alike.
constexpr void Append(RowText& text, char c) {
  // The check comes before the write, so twelve characters fit and a thirteenth stops the build. A
  // constexpr function may contain a call to one that is not constexpr, as long as constant
  // evaluation never reaches it; that is what turns this branch into a compile-time check.
  if (text.size == text.bytes.size()) RowReadingDoesNotFit();
  // The character goes to the old end and then size moves past it, so view() always covers exactly
  // what has been appended and needs no terminating zero.
  text.bytes[text.size++] = c;
}

// A row belongs to the family of the nearest labelled row at or above it; the
// label is field 1 of that row without its dimension.
constexpr std::string_view FamilyLabel(int row) {
  // Walks upwards from the row itself, so a labelled row finds its own label at the first step.
  // Row 4 passes rows 4, 3 and 2, which start with \"--\", and stops at row 1, \"ШВ 3\"; row 155
  // stops at row 153, \"ОЛ10\". The row must not exceed 193, as the index is not checked here.
  for (int r = row; r >= 1; --r) {
    // The view refers to the catalogue's own characters, which last as long as the program. That
    // matters because the label cut from it is stored as a view in the finished table.
    const std::string_view first = coreCatalogue[static_cast<std::size_t>(r)].field(1);
    // Two dashes mean that the label is repeated from above. A new family therefore needs a real
    // label in its first row; with dashes there, its rows would silently join the family before
    // it.
    if (first.starts_with("--")) continue;
    // The label ends at the first blank or digit, whichever comes sooner: \"Ш  9\" is cut at the
    // blank and gives \"Ш\", \"ШЛО4\" is cut at the digit and gives \"ШЛО\". CP866 keeps its
    // Cyrillic letters outside ASCII, so no letter of a label can be mistaken for either.
    return first.substr(0, first.find_first_of(" 0123456789"));
  }
  // Reached only for a row below 1: row 1 carries a label, so a walk that starts inside the
  // catalogue ends there at the latest.
  return {};
}

// The digits and points of a field, a decimal comma read as the point:
// "ШВ 3" gives "3", "12,5" gives "12.5".
constexpr RowText NumberCharacters(std::string_view field) {
  // Built as text and not as a number, because a designation repeats the digits as the catalogue
  // writes them and no formatting of a double is then needed.
  RowText text;
  // Goes by index, since the test for a decimal comma takes the whole field and a position.
  // Characters that pass neither test are dropped, so the padding disappears: \"   8\" gives
  // \"8\".
  for (std::size_t i = 0; i < field.size(); ++i) {
    // The comma is tested first, so that it is replaced by a point before the plain number test is
    // asked. The catalogue uses both signs: row 68 has \"12.5\" and row 131 has \"12,5\", and both
    // come out as \"12.5\".
    if (IsDecimalComma(field, i))
      Append(text, '.');
    else if (IsNumberCharacter(field[i]))
      Append(text, field[i]);
  }
  // Returned by value with its characters inside, so the caller has to keep the result in a
  // variable for as long as it uses a view of it.
  return text;
}

// A field as a number: leading blanks skipped, a decimal comma read as the
// point; anything that is not digits with at most one point gives 0.
constexpr double FieldNumber(std::string_view field) {
  // Unlike NumberCharacters, this copy keeps whatever follows the leading blanks. A stray
  // character then spoils the whole field and is noticed by the check below, where dropping it
  // could join separate digits into a wrong number.
  RowText text;
  // In a blank field find_first_not_of returns npos, the largest size_t value; std::min brings it
  // down to the field's length, so the loop does not run and the text stays empty. For \" 6,4\"
  // the loop starts at index 1 and builds \"6.4\".
  for (std::size_t i = std::min(field.find_first_not_of(' '), field.size()); i < field.size(); ++i)
    Append(text, IsDecimalComma(field, i) ? '.' : field[i]);
  // The form is checked before the conversion, so that a field without a number is an ordinary 0
  // and not an error. The ring rows depend on this for their blank h, L and H.
  if (!IsDecimalText(text.view())) return 0;
  // The result is optional: a text can have the right form and still yield no value.
  const std::optional<double> value = ShortDecimalValue(text.view());
  // Such a text stops the build instead of becoming 0, because a 0 here would look the same as a
  // blank field and pass unnoticed into the calculations.
  if (!value) RowReadingDoesNotFit();
  // The optional holds a value here, as the line above ends constant evaluation otherwise.
  return *value;
}

// Works out one row completely. Row 131, with \"-- 8\", \"12,5\" and \" 5\" in front, gives family
// \"ШЛМ\", first dimension \"8\" and tail \"/12.5-5\", which DesignationOfRow in core.cpp joins to
// \"ШЛМ8/12.5-5\". Row 155 gives the numbers 10, 16, 6.5, 0, 0, 0, 4. The row must lie in 1..193.
constexpr CatalogueReading ReadingOfRow(int row) {
  // A reference is enough, since the entry belongs to the constant table and nothing here changes
  // it.
  const CatalogueEntry& entry = coreCatalogue[static_cast<std::size_t>(row)];
  // The texts start empty and the numbers at zero through their member initialisers; the appends
  // below rely on the empty start.
  CatalogueReading reading;
  // Stored as a view, while the other texts are kept by value: the label stands unchanged in the
  // catalogue, but the dimension texts are assembled here and would be gone after the return.
  reading.family = FamilyLabel(row);
  // Field 1 keeps its digits alone: the label before them is no number.
  for (const char c : entry.field(1))
    if (IsNumberCharacter(c)) Append(reading.firstDimension, c);
  // Has to follow the loop above, which fills firstDimension. Field 1 itself cannot be passed on:
  // \"--20\" is not a decimal text and would read as 0, whereas its digits give 20.
  reading.numbers[0] = FieldNumber(reading.firstDimension.view());
  // Fields count from 1 and the array from 0, hence n - 1; field 1 is left out because its number
  // is already set. For rings the same positions mean d, D and b, with zeros at indices 3 to 5, so
  // ReadCatalogueRow in core.cpp picks the members to fill by shape.
  for (int n = 2; n <= 7; ++n) reading.numbers[static_cast<std::size_t>(n - 1)] = FieldNumber(entry.field(n));
  // Each field's characters are kept by name: a view of a temporary would
  // outlive it in the loop.
  const auto second = NumberCharacters(entry.field(2));
  // Field 3 is b in both kinds of row, so the tail reads y1 and b for a window core, and D and b
  // for a ring.
  const auto third = NumberCharacters(entry.field(3));
  // The tail carries its own separators, so a designation is plain joining of family, first
  // dimension and tail.
  Append(reading.designationTail, '/');
  // Copied character by character through Append, so the length check applies here too. The
  // longest tail in the catalogue is that of row 118, \"/12.5-12.5\": ten characters out of the
  // twelve available.
  for (const char c : second.view()) Append(reading.designationTail, c);
  // The dash has to come between the two copies, as neither text brings a separator of its own.
  Append(reading.designationTail, '-');
  // Wider fields 2 or 3 in a new row would first be felt here: the two separators leave ten
  // characters for both dimensions together.
  for (const char c : third.view()) Append(reading.designationTail, c);
  // The reading can be copied freely into the table: its texts travel with it, and the family view
  // points at the catalogue and not at the reading.
  return reading;
}

// The lambda is called on the spot, and constexpr forces its result to be computed by the
// compiler. The table is therefore complete before any code runs, including the initialisers of
// globals in other files. Its size is one more than the last row, so that a row number serves
// directly as the index.
constexpr std::array<CatalogueReading, kLastCatalogueRow + 1> kReadings = [] {
  // The braces give every element its empty state. Row 0 keeps it: no family, empty texts and
  // seven zeros.
  std::array<CatalogueReading, kLastCatalogueRow + 1> readings{};
  // Starts at 1 to leave that empty element alone. Since each catalogue row passes through here,
  // an edit to any of them is checked at the next build, even if the program never asks for that
  // row. The bound is kLastCatalogueRow, so added rows are read only when that constant grows with
  // them.
  for (int row = 1; row <= kLastCatalogueRow; ++row) readings[static_cast<std::size_t>(row)] = ReadingOfRow(row);
  // Handing the array back by value lets it be filled by a loop and still end up as a constant.
  return readings;
}();

}  // namespace

// Accepts any int: 0, -5 and 194 all give the empty element, so callers need no range check before
// reading. The reference stays valid for the whole run and can be kept. A caller that must tell an
// outside row from a real one has to ask IsCatalogueRow, as DesignationOfRow does to put \"/-\" in
// place of the empty tail.
const CatalogueReading& CatalogueReadingOfRow(int row) {
  // The range is tested before the cast; a negative row turned into size_t would become a huge
  // index.
  return kReadings[IsCatalogueRow(row) ? static_cast<std::size_t>(row) : 0];
}

// Rows outside the catalogue have no family.
std::string familyOfRow(int row) { return std::string(CatalogueReadingOfRow(row).family); }

// Maps a row to one of three shapes; kRodShape is never returned. CatalogueCore calls this before
// reading the row, because the shape decides which members of the core the dimensions go to.
ShapeCode ShapeOfRow(int row) {
  // Rings are recognised by row number and not by label, so IsRingRow and the catalogue must agree
  // on where the rings begin: kFirstRingRow has to move if rows are inserted before row 153.
  if (IsRingRow(row)) return kRingShape;
  // The common beginning covers ШЛ, ШЛО and ШЛМ at once, rows 57 to 152, while ШВ, ША and the bare
  // Ш do not match it. The literal has the same _cpv suffix as the catalogue's fields, so the two
  // are compared in one encoding.
  if (CatalogueReadingOfRow(row).family.starts_with("ШЛ"_cpv)) return kArmouredShape;
  // Takes rows 1 to 56 and also a row outside the catalogue, whose family is empty.
  // CatalogueCore(0) is therefore a laminated core with zero dimensions and zero area.
  return kLaminatedShape;
}

}  // namespace engine
