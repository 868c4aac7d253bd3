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
  RoleColours readable;
  RoleColours classic;
};

// The whole colour scheme: role, then foreground and background in the
// readable scheme and in the classic one. The readable colours keep a role's
// hue where its ground allows: the fault screen moves to a black ground, on
// which its light colours stand out; texts on light grounds take dark ones.
constexpr SchemeRow kScheme[] = {
    {ColourRole::StartScreen, {kBlack, kCyan}, {kBlack, kCyan}},
    {ColourRole::StartTitleFrame, {kBlue, kKeep}, {kLightGrey, kKeep}},
    {ColourRole::StartTitle, {kBlue, kKeep}, {kLightGreen, kKeep}},
    {ColourRole::StartText, {kBlack, kKeep}, {kBlack, kKeep}},

    {ColourRole::SelectionGround, {kKeep, kBlack}, {kKeep, kBlack}},
    {ColourRole::SelectionFrame, {kLightRed, kBlack}, {kLightRed, kBlack}},

    {ColourRole::ListMenuFrame, {kWhite, kBlue}, {kWhite, kBlue}},
    {ColourRole::ListMenuItem, {kLightGrey, kBlue}, {kLightGrey, kBlue}},
    {ColourRole::ListMenuSelected, {kBlack, kCyan}, {kWhite, kCyan}},

    {ColourRole::ExitBox, {kWhite, kRed}, {kWhite, kRed}},
    {ColourRole::ExitItem, {kLightGrey, kRed}, {kLightGrey, kRed}},
    {ColourRole::ExitSelected, {kBlack, kLightGrey}, {kWhite, kLightGrey}},

    {ColourRole::PromptScreen, {kLightGrey, kBlue}, {kLightGrey, kBlue}},
    {ColourRole::PromptBox, {kBlue, kLightGrey}, {kWhite, kLightGrey}},
    {ColourRole::PromptLabel, {kBlack, kKeep}, {kDarkGrey, kKeep}},
    {ColourRole::PromptField, {kKeep, kCyan}, {kKeep, kCyan}},
    {ColourRole::BlankGround, {kLightGrey, kBlack}, {kKeep, kBlack}},

    {ColourRole::HelpText, {kWhite, kBlue}, {kWhite, kBlue}},
    {ColourRole::MissingHelpBox, {kLightMagenta, kBlack}, {kKeep, kKeep}},
    {ColourRole::MissingHelp, {kLightMagenta, kKeep}, {kLightMagenta, kKeep}},

    {ColourRole::ResultScreen, {kBlack, kLightGrey}, {kBlack, kLightGrey}},
    {ColourRole::ResultText, {kBlack, kKeep}, {kBlack, kKeep}},
    {ColourRole::Question, {kBlue, kKeep}, {kWhite, kKeep}},
    {ColourRole::OverflowWarning, {kRed, kKeep}, {kMagenta, kKeep}},

    {ColourRole::FaultScreen, {kLightGrey, kBlack}, {kKeep, kLightGrey}},
    {ColourRole::FaultHeading, {kLightRed, kKeep}, {kLightRed, kKeep}},
    {ColourRole::FaultFigure, {kLightRed, kKeep}, {kRed, kKeep}},
    {ColourRole::FaultRequirement, {kLightGreen, kKeep}, {kLightGreen, kKeep}},
    {ColourRole::FaultAdvice, {kLightCyan, kKeep}, {kLightCyan, kKeep}},
    {ColourRole::FaultExitHint, {kLightGrey, kKeep}, {kBlack, kKeep}},
    {ColourRole::FaultWaiting, {kCyan, kKeep}, {kCyan, kKeep}},

    {ColourRole::ReportBox, {kLightGrey, kRed}, {kLightGrey, kRed}},
    {ColourRole::ReportText, {kLightGrey, kKeep}, {kBlack, kKeep}},
    {ColourRole::ReportAnswerKeys, {kWhite, kKeep}, {kWhite, kKeep}},

    {ColourRole::ProgramEnd, {kLightGrey, kBlack}, {kLightGrey, kBlack}},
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

const RoleColours& ColoursOf(ColourRole role, console::ColourScheme scheme) {
  const SchemeRow& row = kScheme[static_cast<std::size_t>(role)];
  return scheme == console::ColourScheme::kClassic ? row.classic : row.readable;
}

const RoleColours& ColoursOf(ColourRole role) { return ColoursOf(role, console::CurrentColourScheme()); }

void UseColours(ColourRole role) {
  const RoleColours& colours = ColoursOf(role);
  // Tests whether a colour is present, not its value, so a role that names kBlack does set it.
  if (colours.foreground) console::SetForeground(*colours.foreground);
  if (colours.background) console::SetBackground(*colours.background);
}
