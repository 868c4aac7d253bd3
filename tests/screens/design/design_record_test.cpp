// The design state and the design file's record of inputs go into each other
// without losing an input the screens carry: a record taken into the state
// comes back the same, and so does the state from its record.
#include "screens/design/design_record.h"

#include <gtest/gtest.h>

#include <string>

#include "screens/design/design_state.h"

namespace {

// The inputs the screens carry; the steel's loss data, the current density
// and the rise are the command line's alone.
void ExpectSameInputs(const DesignFile& a, const DesignFile& b) {
  // The conditions below look only at a's kind and material, so a difference in either is reported
  // by its own check while the rest still go by what a says.
  EXPECT_EQ(a.coreKind, b.coreKind);
  if (a.coreKind == CoreKind::Catalogue) {
    EXPECT_EQ(a.catalogueRow, b.catalogueRow);
  }
  // The type and b are shared by both typed kinds, window and ring; the fields that belong to one
  // of them are compared in the blocks that follow.
  if (a.coreKind != CoreKind::Catalogue) {
    EXPECT_EQ(a.customCoreType, b.customCoreType);
    EXPECT_EQ(a.b, b.b);
  }
  if (a.coreKind == CoreKind::Window) {
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.y1, b.y1);
    EXPECT_EQ(a.h, b.h);
  }
  if (a.coreKind == CoreKind::Ring) {
    EXPECT_EQ(a.d, b.d);
    EXPECT_EQ(a.D, b.D);
  }
  EXPECT_EQ(a.materialChoice, b.materialChoice);
  // With a listed steel the two flux densities may differ without failing the comparison, since Bm
  // counts as an input only for the "other" material.
  if (a.materialChoice == engine::kOtherMaterial) {
    EXPECT_EQ(a.Bm, b.Bm);
  }
  EXPECT_EQ(a.frequency, b.frequency);
  EXPECT_EQ(a.laminationThickness, b.laminationThickness);
  EXPECT_EQ(a.primaryVoltage, b.primaryVoltage);
  // This one is an assertion because the loop indexes both lists by a's size; a shorter b would be
  // read past its end. On failure it leaves this helper, and the test that called it goes on.
  ASSERT_EQ(a.secondaries.size(), b.secondaries.size());
  for (std::size_t k = 0; k < a.secondaries.size(); ++k) {
    EXPECT_EQ(a.secondaries[k].voltage, b.secondaries[k].voltage) << k;
    EXPECT_EQ(a.secondaries[k].current, b.secondaries[k].current) << k;
  }
  EXPECT_EQ(a.placement, b.placement);
  EXPECT_EQ(a.bobbinThickness, b.bobbinThickness);
  EXPECT_EQ(a.layerInsulation, b.layerInsulation);
  EXPECT_EQ(a.windingInsulation, b.windingInsulation);
  EXPECT_EQ(a.realWireDiameters, b.realWireDiameters);
  EXPECT_EQ(a.enamelGrade, b.enamelGrade);
  EXPECT_EQ(a.leads, b.leads);
}

TEST(DesignRecordTest, RecordAndStateGoIntoEachOther) {
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"catalogue core, steel, defaults", "core = Ш20/40-20\nsteel = Э41,Э43\nsecondary = 12 2\n"},
      {"typed window core, flux density, placement with wires",
       "window = Ш 20 40 20 50\nbm = 1.25\nfrequency = 60\nlamination = 0.5\nprimary = 127\n"
       "secondary = 12 2\nsecondary = 6.3 1\nbobbin = 1.5\nwire = 0.2 0.75 0.55\nlayer = 0.1\ninsulation = 0.5\n"},
      {"typed ring core, a secondary at nothing", "ring = ОЛ 40 64 25\nsteel = Э310 ленточный\nsecondary = 24 1\n"
                                                  "secondary = 0 0\n"},
      {"catalogue ring core", "core = ОЛ80/128-80\nsecondary = 36 3\nfrequency = 400\n"},
      {"ring core laid layer by layer, grade 2 and leads",
       "core = ОЛ80/128-80\nsecondary = 36 3\nbobbin = 0.7\nwire = 0.3 1.2\nenamel = 2\nleads = 90\n"},
  };
  // Each case goes from text to file, to state, to record, then from that record to the state and
  // to a second record, with a comparison after each round.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const DesignFileResult parsed = ParseDesignFile(c.text, DesignFileUse::Screens);
    // The file is dereferenced below, so a text that does not parse has to stop the test here,
    // with the parser's message shown.
    ASSERT_TRUE(parsed.file) << parsed.error.message;
    // Starting from a fresh state keeps one case's inputs out of the next: the wires 0.75 and 0.55
    // of the second case must not turn up in the third, which names none.
    designState = DesignState{};
    TakeDesignFile(*parsed.file);
    // The cycle's placement question, answered as the file asks.
    designState.placementChecked = parsed.file->placement;
    const DesignFile record = DesignFileOfCurrentDesign();
    ExpectSameInputs(*parsed.file, record);

    // The state again from its own record: every input as it was.
    const DesignState state = designState;
    // The record is taken over the state it was made from, with no reset between, so taking it
    // must leave each input compared below unchanged.
    TakeDesignFile(record);
    designState.placementChecked = state.placementChecked;
    EXPECT_EQ(designState.materialChoice, state.materialChoice);
    EXPECT_EQ(designState.Bm, state.Bm);
    EXPECT_EQ(designState.frequency, state.frequency);
    EXPECT_EQ(designState.laminationThickness, state.laminationThickness);
    EXPECT_EQ(designState.windingCount, state.windingCount);
    // The voltages and currents are compared whole, not just up to windingCount, so the slots
    // beyond the last winding must stay as they were too.
    EXPECT_EQ(designState.voltage, state.voltage);
    EXPECT_EQ(designState.current, state.current);
    EXPECT_EQ(designState.isCustomCore, state.isCustomCore);
    EXPECT_EQ(designState.catalogueRow, state.catalogueRow);
    EXPECT_EQ(designState.customCoreType, state.customCoreType);
    EXPECT_EQ(designState.coreShape, state.coreShape);
    EXPECT_EQ(designState.coreArea, state.coreArea);
    EXPECT_EQ(designState.realWireDiameter, state.realWireDiameter);
    EXPECT_EQ(designState.bobbinThickness, state.bobbinThickness);
    EXPECT_EQ(designState.layerInsulation, state.layerInsulation);
    EXPECT_EQ(designState.windingInsulation, state.windingInsulation);
    EXPECT_EQ(designState.wrapThickness, state.wrapThickness);
    // This closes the circle: the record made from the state that took the first record must carry
    // the same inputs as that record.
    ExpectSameInputs(record, DesignFileOfCurrentDesign());
  }
  // The state is global, so the last case's inputs are cleared away for whatever test runs next in
  // the same program.
  designState = DesignState{};
}

}  // namespace
