#pragma once
// The winding data of worked designs, worked by hand once, for the engine's
// tests and the command line's.
//
// Wires: the thinnest standard size at least the computed diameter, with its
// grade 1 and grade 2 overall diameters; A = pi d^2/4. R20 = 0.017241 L/A,
// R75 = R20 310/255, copper m = 8.89 A L, loss P = I^2 R75. Secondary k:
// U0 = U1 Nk/N1, dU = Ik R75_k + I1 R75_1 Nk/N1, U0 - dU at full load, the
// drop (Uk - U_full)/Uk; turns for full load: the least N with
// N ((U1 - I1 R75_1)/N1 - Ik R75_k/Nk) >= Uk.
#include <optional>
#include <vector>

namespace harness {

struct WindingFigures {
  std::optional<double> standardWire, grade1, grade2;  // mm; none above the table
  double meanTurn, length, r20, r75, mass, loss;      // mm, m, Ω, Ω, g, W
  // Secondaries: the no-load and full-load voltage, the drop below the rated
  // voltage in %, the turns for full load.
  std::optional<double> noLoad, fullLoad, drop, fullLoadTurns;
};

struct DesignFigures {
  std::vector<WindingFigures> windings;
  double massTotal, lossTotal;  // g, W
};

// Case A (support/case_a.h) on the placement prompts' start values. Wires
// 0.16388 -> 0.170 (0.194, 0.205), 0.66905 -> 0.710 (0.762, 0.789); A =
// 0.0226980 and 0.3959192 mm^2; whole turns 968, 53. Bobbin 1, usable height
// 50 - 2(1+1) = 46.
//   delta1 = 968 / (46/(0.205*1.3)) * 0.305 + 0.5 = 5.608087*0.305 + 0.5 = 2.210467
//   delta2 = 52.8 / (46/(0.789*1.3)) * 0.889 + 0.5 = 1.177325*0.889 + 0.5 = 1.546642
//   MLT1 = 2*22 + 2*42 + 2pi(2.210467/2) = 128 + 6.944385 = 134.944385
//   MLT2 = 128 + 2pi(2.210467 + 0.773321) = 146.747690
//   L1 = 968*0.134944385 = 130.626165, R20 = 0.017241*130.626165/0.0226980 = 99.221298
//   L2 = 53*0.146747690 = 7.777628, R20 = 0.338691
//   U0 = 220*53/968 = 12.045455; dU = 2*0.411741 + 0.12*120.621970*53/968
//   = 0.823482 + 0.792516 = 1.615998: 10.429456 V, (12 - 10.429456)/12 = 13.087867 %
//   (220 - 14.474636)/968 - 0.823482/53 = 0.196782 V a turn: 12/0.196782 = 60.98 -> 61
inline const DesignFigures kCaseAStartFigures{
    {{0.17, 0.194, 0.205, 134.944385, 130.626165, 99.221298, 120.621970, 26.358437, 1.736956,
      std::nullopt, std::nullopt, std::nullopt, std::nullopt},
     {0.71, 0.762, 0.789, 146.747690, 7.777628, 0.338691, 0.411741, 27.375085, 1.646966,
      12.045455, 10.429456, 13.087867, 61}},
    53.733523,
    3.383922};

// Case A with bobbin 1.5, real wires 0.18 and 0.75, layers 0.05, windings
// 0.3: usable height 45.
//   delta1 = 968/(45/0.234)*0.23 + 0.3 = 5.033600*0.23 + 0.3 = 1.457728
//   delta2 = 52.8/(45/0.975)*0.8 + 0.3 = 1.144*0.8 + 0.3 = 1.2152
//   MLT1 = 2*23 + 2*43 + pi*1.457728 = 132 + 4.579588 = 136.579588
//   MLT2 = 132 + 2pi(1.457728 + 0.6076) = 144.976839
//   The real diameters are the wire in its enamel: of grade 1 within 0.18
//   mm lies 0.150 (0.171 overall), within 0.75 mm 0.630 (0.679).
//   A1 = pi 0.15^2/4 = 0.0176715, R20 = 0.017241*132.209041/A1 = 128.988564
//   A2 = pi 0.63^2/4 = 0.311725, R20 = 0.017241*7.683772/A2 = 0.424978
//   dU = 2*0.516639 + 0.12*156.809627*53/968 = 2.063557: 9.981898 V, 16.817518 %
//   (220 - 18.817155)/968 - 1.033279/53 = 0.188336 V a turn: 12/0.188336 = 63.7 -> 64
inline const DesignFigures kCaseAPlacedFigures{
    {{0.15, 0.171, 0.182, 136.579588, 132.209041, 128.988564, 156.809627, 20.769944, 2.258058,
      std::nullopt, std::nullopt, std::nullopt, std::nullopt},
     {0.63, 0.679, 0.704, 144.976839, 7.683772, 0.424978, 0.516639, 21.293508, 2.066557,
      12.045455, 9.981898, 16.817518, 64}},
    42.063451,
    4.324616};

// Ring 80/128-80, Э310 tape, 220 V; 12 V 2 A: turns 319.0928 and 17.4051
// (319, 17) on a bare-ring turn of 48 + 2*80 = 208 mm, the wires of case A.
//   L1 = 66.352, R20 = 0.017241*66.352/0.0226980 = 50.399792
//   L2 = 3.536, R20 = 0.153981; U0 = 220*17/319 = 11.724138;
//   dU = 2*0.187193 + 0.12*61.270336*17/319 = 0.766209: 10.957929 V, 8.683925 %;
//   (220 - 7.352440)/319 - 0.374386/17 = 0.644584 V a turn: 18.6 -> 19
inline const DesignFigures kRing80x128Figures{
    {{0.17, 0.194, 0.205, 208, 66.352, 50.399792, 61.270336, 13.388857, 0.882293, std::nullopt,
      std::nullopt, std::nullopt, std::nullopt},
     {0.71, 0.762, 0.789, 208, 3.536, 0.153981, 0.187193, 12.445736, 0.748772, 11.724138,
      10.957929, 8.683925, 19}},
    25.834593,
    1.631065};

// Ш 32x64 (b 32, h 80), Э310 plates, 0.35 mm; 220 V 1.2 A, 24 V 5 A, 12 V
// 10 A; turns 286, 31, 16 (286.4583, 31.25, 15.625). Wires 0.900 (0.959,
// 0.989), 1.800 (1.872, 1.909) and none for 2.526757, which is wound and
// counted as it is.
//   usable 76; delta = N/(76/(1.3 dr))*(dr + 0.1) + 0.5:
//   5.777343, 2.550056, 2.273916 (dr 0.989, 1.909, 2.526757)
//   MLT = 2*36 + 2*68 + 2pi(below + delta/2): 218.150059, 244.311354, 259.466309
//   A3 = pi 2.526757^2/4 = 5.014375; L3 = 16*0.259466309 = 4.151461
//   I1 R75_1 = 2.466673; (220 - 2.466673)/286 = 0.760606 V a turn
//   2: U0 = 220*31/286 = 23.846154, dU = 0.311905 + 2.466673*31/286 = 0.579272:
//      23.266882 V, 3.054658 %; 0.760606 - 0.311905/31 = 0.750545: 31.98 -> 32
//   3: U0 = 220*16/286 = 12.307692, dU = 0.173527 + 2.466673*16/286 = 0.311523:
//      11.996170 V, 0.031920 %; 0.760606 - 0.173527/16 = 0.749761: 16.005 -> 17
inline const DesignFigures kSh32x64Figures{
    {{0.9, 0.959, 0.989, 218.150059, 62.390917, 1.690865, 2.055561, 352.856425, 2.960008,
      std::nullopt, std::nullopt, std::nullopt, std::nullopt},
     {1.8, 1.872, 1.909, 244.311354, 7.573652, 0.051314, 0.062381, 171.333386, 1.559532,
      23.846154, 23.266882, 3.054658, 32},
     {std::nullopt, std::nullopt, std::nullopt, 259.466309, 4.151461, 0.0142740, 0.0173527,
      185.062982, 1.735274, 12.307692, 11.996170, 0.031920, 17}},
    709.252792,
    6.254815};

}  // namespace harness
