#pragma once
#include <string>
#include <vector>

#include "kit/app.h"

namespace lumeck::app {

constexpr const char* kTitle = " Lumeck " LUMECK_VERSION " ";
constexpr const char* kFarewell = "Thanks for using Lumeck";
constexpr const char* kNotice = "TARNO control file editor";

const std::vector<std::string>& MainMenuItems();

// Draws the main screen in its order and runs its menu; returns the chosen item (1 to 5).
int MainScreen(kit::App& app);

// Runs the main menu until " Quit Lumeck           ", then shows the farewell.
void MainMenuLoop(kit::App& app);

// Runs the program in the current directory with the colours the App was made with: removes
// the leftovers of an interrupted save, creates the first run's files and asks for the node
// address when there is no TARNO.CUE (or node.cue is blank), loads both registry files, then
// runs the main menu loop and the farewell.
void StartUp(kit::App& app);

// Clears the screen in bright white on black and writes the farewell line.
void Farewell(kit::App& app);

}  // namespace lumeck::app
