#pragma once
#include <string>
#include <vector>

#include "kit/app.h"

namespace lumeck::app {

constexpr const char* kTitle = " Lumeck 1.0 ";
constexpr const char* kFarewell = "Thanks for using Lumeck";
constexpr const char* kNotice = "TARNO control file editor";

const std::vector<std::string>& MainMenuItems();

// Draws the main screen in its order and runs its menu; returns the chosen item (1 to 5).
int MainScreen(kit::App& app);

// Runs the main menu until " Quit Lumeck           ", then shows the farewell.
void MainMenuLoop(kit::App& app);

// Start-up from step 3 on (the colour scheme is fixed by the App): the first run's files and
// setup, the load of both registry files, then the main menu loop and the farewell.
void StartUp(kit::App& app);

// Clears the screen in bright white on black and writes the farewell line.
void Farewell(kit::App& app);

}  // namespace lumeck::app
