#pragma once
// The list of control files kept in TARNO.CUE.
#include <array>
#include <string>

namespace lumeck::registry {

constexpr int kMaxControlFiles = 10;
constexpr std::size_t kNameWidth = 12;
constexpr const char* kControlFileListName = "tarno.cue";

struct ControlFileList {
  int count = 0;
  std::array<std::string, kMaxControlFiles> names;  // 12-character fields, positions 1..10
  ControlFileList() { names.fill(std::string(kNameWidth, ' ')); }
  // Position 1 to 10.
  std::string& Name(int position) { return names[position - 1]; }
  const std::string& Name(int position) const { return names[position - 1]; }
};

}  // namespace lumeck::registry

#include <string_view>

namespace lumeck::app {
struct App;
}

namespace lumeck::registry {

constexpr const char* kListTitle = "Tarno.ctl";

// The name without its trailing blanks, preceded by blanks to 12 characters.
std::string RightAligned(std::string_view name);

// TARNO.CUE as bytes and back (pure). Parse throws files::FileError for a malformed list.
ControlFileList ParseControlFileList(std::string_view bytes);
std::string FormatControlFileList(const ControlFileList& list);

// Read and write tarno.cue; throw files::FileError.
void LoadControlFileList(app::App& app);
void SaveControlFileList(const ControlFileList& list);
// The first run's tarno.cue: the count 1 and the name "tarno.ctl" without padding.
void CreateFirstControlFileList();

void ShowControlFileList(app::App& app, std::string_view title, int left);
// Position 1 to count, or 0 on Esc.
int PickControlFile(app::App& app, std::string_view title, int left);

// The main menu's Add and Delete screens.
void AddScreen(app::App& app);
void DeleteScreen(app::App& app);

}  // namespace lumeck::registry
