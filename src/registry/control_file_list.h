#pragma once
// The list of control files kept in TARNO.CUE.
#include <array>
#include <string>
#include <vector>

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
  bool operator==(const ControlFileList&) const = default;
};

}  // namespace lumeck::registry

#include <string_view>

namespace lumeck::app {
struct App;
}

namespace lumeck::registry {

constexpr const char* kListTitle = "Tarno.ctl";

// The name without its trailing blanks (leading blanks stay), preceded by blanks to 12
// characters.
std::string RightAligned(std::string_view name);

// TARNO.CUE as bytes and back (pure). Parse throws files::FileError naming `fileName` for a
// list that cannot be taken as it stands: a count that is not a number or outside 1 to 10, fewer
// names than the count, or a name that is not a plain file name of at most 12 characters.
ControlFileList ParseControlFileList(std::string_view bytes,
                                     const std::string& fileName = kControlFileListName);
std::string FormatControlFileList(const ControlFileList& list);

// Read and write tarno.cue (as found on disk, whatever its case); throw files::FileError.
// A failed load leaves app.controlFiles as it was.
void LoadControlFileList(app::App& app);
void SaveControlFileList(const ControlFileList& list);
// The first run's tarno.cue: the count 1 and the name "tarno.ctl" without padding.
void CreateFirstControlFileList();

void ShowControlFileList(app::App& app, std::string_view title, int left);
// Position 1 to count, or 0 on Esc.
int PickControlFile(app::App& app, std::string_view title, int left);

// The name typed into the next row of the list, and the exit key that ended the field (0 is Esc).
struct EnteredName {
  std::string text;  // 12 characters
  int exitKey = 0;
};
EnteredName EnterControlFileName(app::App& app, std::string_view title, int left);

// The frame of the Add and Delete screens: the background, the list at column `left` and the
// blank panel behind their menu, columns 2 to `panelRight`.
void DrawListEditScreen(app::App& app, int left, int panelRight);
// Their two-item menu; the items are written back unhighlighted before the choice is acted on.
int ListEditMenu(app::App& app, const std::vector<std::string>& items);

// The main menu's Add and Delete screens.
void AddScreen(app::App& app);
void DeleteScreen(app::App& app);

// "Save changes?" when the Add or Delete screen leaves with a changed list: saves it, or
// drops the change (additions by the count on entry, deletions by reading the file again).
enum class Change { kAdditions, kDeletions };
void SaveChanges(app::App& app, Change change, int entryCount);

}  // namespace lumeck::registry
