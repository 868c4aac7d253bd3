/*
 * Keeps the colours of every screen role in one constexpr table and applies them to the console.
 * UseColours finds a role's row through ColoursOf, which indexes the table by the role's enum
 * value, and sets just the colours present there. A partial role therefore draws over what an
 * earlier role left, so the order of calls matters: PromptLabel after PromptBox gives dark grey on
 * light grey.
 */
#include "screens/ui/colours.h"

#include <array>
#include <cstddef>

namespace {

using console::kBlack, console::kBlue, console::kCyan, console::kRed, console::kMagenta,
    console::kLightGrey, console::kDarkGrey, console::kLightGreen, console::kLightCyan,
    console::kLightRed, console::kLightMagenta, console::kWhite;

// Marks the colour a role leaves as it is.
constexpr std::nullopt_t kKeep = std::nullopt;

struct SchemeRow {
  ColourRole role;
  // The roles that FillMenuColours reads for menu items must have both colours, since it calls
  // value() on them and an empty one would throw.
  RoleColours colours;
};

// The whole colour scheme: role, foreground, background.
constexpr SchemeRow kScheme[] = {
    {ColourRole::StartScreen, {kBlack, kCyan}},
    {ColourRole::StartTitleFrame, {kLightGrey, kKeep}},
    {ColourRole::StartTitle, {kLightGreen, kKeep}},
    {ColourRole::StartText, {kBlack, kKeep}},

    {ColourRole::SelectionGround, {kKeep, kBlack}},
    {ColourRole::SelectionFrame, {kLightRed, kBlack}},

    {ColourRole::ListMenuFrame, {kWhite, kBlue}},
    {ColourRole::ListMenuItem, {kLightGrey, kBlue}},
    {ColourRole::ListMenuSelected, {kWhite, kCyan}},

    {ColourRole::ExitBox, {kWhite, kRed}},
    {ColourRole::ExitItem, {kLightGrey, kRed}},
    {ColourRole::ExitSelected, {kWhite, kLightGrey}},

    {ColourRole::PromptScreen, {kLightGrey, kBlue}},
    {ColourRole::PromptBox, {kWhite, kLightGrey}},
    {ColourRole::PromptLabel, {kDarkGrey, kKeep}},
    {ColourRole::PromptField, {kKeep, kCyan}},
    {ColourRole::BlankGround, {kKeep, kBlack}},

    {ColourRole::HelpText, {kWhite, kBlue}},
    {ColourRole::MissingHelp, {kLightMagenta, kKeep}},

    {ColourRole::ResultScreen, {kBlack, kLightGrey}},
    {ColourRole::ResultText, {kBlack, kKeep}},
    {ColourRole::Question, {kWhite, kKeep}},
    {ColourRole::OverflowWarning, {kMagenta, kKeep}},

    {ColourRole::FaultScreen, {kKeep, kLightGrey}},
    {ColourRole::FaultHeading, {kLightRed, kKeep}},
    {ColourRole::FaultFigure, {kRed, kKeep}},
    {ColourRole::FaultRequirement, {kLightGreen, kKeep}},
    {ColourRole::FaultAdvice, {kLightCyan, kKeep}},
    {ColourRole::FaultExitHint, {kBlack, kKeep}},
    {ColourRole::FaultWaiting, {kCyan, kKeep}},

    {ColourRole::ReportBox, {kLightGrey, kRed}},
    {ColourRole::ReportText, {kBlack, kKeep}},
    {ColourRole::ReportAnswerKeys, {kWhite, kKeep}},

    {ColourRole::ProgramEnd, {kLightGrey, kBlack}},
};

// The scheme is looked up by role, so it must list every role once, in order.
constexpr bool ListsEveryRoleInOrder() {
  // The row number must equal the enum value: SelectionGround is 4 and has to stand in row 4,
  // after the four start rows.
  for (std::size_t i = 0; i < std::size(kScheme); ++i)
    if (static_cast<std::size_t>(kScheme[i].role) != i) return false;
  // Rows missing at the end would pass the loop, so the count is compared with the last role's
  // value plus one.
  return static_cast<std::size_t>(ColourRole::ProgramEnd) + 1 == std::size(kScheme);
}
static_assert(ListsEveryRoleInOrder());

}  // namespace

const RoleColours& ColoursOf(ColourRole role) {
  return kScheme[static_cast<std::size_t>(role)].colours;
}

void UseColours(ColourRole role) {
  const RoleColours& colours = ColoursOf(role);
  // Tests whether a colour is present, not its value, so a role that names kBlack does set it.
  if (colours.foreground) console::SetForeground(*colours.foreground);
  if (colours.background) console::SetBackground(*colours.background);
}
