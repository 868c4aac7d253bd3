#pragma once
// The colour scheme of every screen, by what is drawn rather than by palette
// colour. A screen asks for a role right before it draws; the colours stay in
// force until the next role. The colours of each role, in the readable and
// the classic scheme, are in colours.cpp.
#include <cstdint>
#include <optional>

#include "console/console.h"

enum class ColourRole : std::uint8_t {
  // Title and choice screens.
  StartScreen,      // nested frames on the cyan ground
  StartTitleFrame,  // the frame around the title (foreground only)
  StartTitle,       // title, version and key hints (foreground only)
  StartText,        // the credits lines, and what follows the hints (foreground only)

  // Core shape and material selection.
  SelectionGround,  // the ground the screen is cleared to (background only)
  SelectionFrame,   // the full-screen frame around the menu

  // List menus.
  ListMenuFrame,     // frame and title
  ListMenuItem,      // the items not selected
  ListMenuSelected,  // the selected item

  // Exit confirmation.
  ExitBox,       // frame and title
  ExitItem,      // the answer not selected
  ExitSelected,  // the selected answer

  // Prompt screens.
  PromptScreen,  // the full-screen frame behind the prompt box
  PromptBox,     // frame and title of the box
  PromptLabel,   // the label before the field (foreground only)
  PromptField,   // the edit field, text as the label (background only)
  BlankGround,   // a screen cleared before the next prompts (classic: background only)

  // Help viewer.
  HelpText,        // the pages and the prompt below each one
  MissingHelpBox,  // the box of the message; the classic one keeps the calling screen's colours
  MissingHelp,     // the message (foreground only)

  // Result screens and the questions after them.
  ResultScreen,     // the cleared screen and its table
  ResultText,       // plain text on the result screens (foreground only)
  Question,         // the questions at the cursor (foreground only)
  OverflowWarning,  // the windings do not fit into the window (foreground only)

  // Core fault screens; the classic frame keeps the colour the last prompt left.
  FaultScreen,       // the cleared screen and its frame (classic: background only)
  FaultHeading,      // what is wrong with the core (foreground only)
  FaultFigure,       // the core's own figure and what it breaks (foreground only)
  FaultRequirement,  // what the design needs (foreground only)
  FaultAdvice,       // what to change (foreground only)
  FaultExitHint,     // the keys that leave or go on (foreground only)
  FaultWaiting,      // the text colour while the screen waits (foreground only)

  // Report file dialogs.
  ReportBox,         // frame of the box
  ReportText,        // the message inside (foreground only)
  ReportAnswerKeys,  // the yes/no keys after the question (foreground only)

  // The screen left behind when the program ends; stays last, the scheme is
  // checked against it.
  ProgramEnd,
};

// A role's colours; a role that leaves one of them as it is has no value there.
struct RoleColours {
  std::optional<console::Colour> foreground;
  std::optional<console::Colour> background;
};

// The role's colours in the scheme of this run.
const RoleColours& ColoursOf(ColourRole role);
const RoleColours& ColoursOf(ColourRole role, console::ColourScheme scheme);
// Sets the colours the role names, leaving the others in force.
void UseColours(ColourRole role);
