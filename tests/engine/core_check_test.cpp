// The core check on the engine's records: which cores pass, and which fault
// a rejected one is told.
#include "engine/core_check.h"

#include <gtest/gtest.h>

#include "engine/cp866.h"

namespace {

using engine::CoreFault;

TEST(CoreVerdict, ProductsProportionsAndCrossSection) {
  const struct Case {
    const char* what;
    engine::Core core;
    double required;
    bool passes;
    CoreFault fault;
  } cases[] = {
      // y·y1·b·h = 20·40·20·50 / 10⁴ = 80 cm⁴.
      {"window, product equal to the required one", engine::CatalogueCore(34), 80, true, CoreFault::Product},
      {"window, product too small", engine::CatalogueCore(34), 80.0000001, false, CoreFault::Product},
      {"window, stack thicker than 3 limbs", engine::CustomWindowCore("Ш"_cp, 10, 31, 20, 50), 1, false,
       CoreFault::StackRatio},
      // 8.4 / 2.8 comes out a hair above 3 in doubles and still passes.
      {"window, stack of exactly 3 limbs", engine::CustomWindowCore("Ш"_cp, 2.8, 8.4, 20, 50), 0.1, true,
       CoreFault::Product},
      // (D − d)·d·d·b = 24·40·40·25 / 10⁴ = 96, three times the product.
      {"ring, product equal to the required one", engine::CustomRingCore("ОЛ"_cp, 40, 64, 25), 32, true,
       CoreFault::Product},
      {"ring, product too small", engine::CustomRingCore("ОЛ"_cp, 40, 64, 25), 32.000001, false,
       CoreFault::Product},
      {"ring, outer diameter below the inner", engine::CustomRingCore("ОЛ"_cp, 40, 30, 25), 0, false,
       CoreFault::Diameters},
      {"ring of no cross-section and no load", engine::CustomRingCore("ОЛ"_cp, 40, 40, 25), 0, false,
       CoreFault::NoCrossSection},
      {"ring of no cross-section with a load", engine::CustomRingCore("ОЛ"_cp, 40, 40, 25), 1, false,
       CoreFault::NoCrossSection},
      // 1e-170 · 1e-170 · 0.01 cm² is below the smallest double.
      {"window of no cross-section", engine::CustomWindowCore("Ш"_cp, 1e-170, 1e-170, 20, 50), 0, false,
       CoreFault::NoCrossSection},
      {"window of no cross-section, stack too thick", engine::CustomWindowCore("Ш"_cp, 1e-170, 1e-169, 20, 50),
       0, false, CoreFault::StackRatio},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const engine::CoreVerdict verdict = engine::CheckCore(c.core, c.required);
    EXPECT_EQ(verdict.passes, c.passes);
    EXPECT_EQ(verdict.fault, c.fault);
    EXPECT_EQ(verdict.requiredCoreProduct, c.required);
    EXPECT_EQ(verdict.ring, engine::IsRing(c.core));
  }
}

}  // namespace
