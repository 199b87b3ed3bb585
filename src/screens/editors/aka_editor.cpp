/*
 * Lists, adds, changes and deletes the AKA entries of the open control file, working on
 * app.ControlFile in place. RunListDialog drives the screen and calls back into the lambdas of
 * AkaEditor. An edited line is split into its first address and the rest, the first address into
 * three parts, and BuildAkaLine puts them together again when the operator is done. Each entry is
 * held twice, as a line and as an address, so both arrays and AkaCount must change together. Entry
 * numbers start at 1, array indexes at 0.
 */
#include "screens/editors/aka_editor.h"

#include <array>
#include <cstring>
#include <vector>

#include "kit/frame.h"
#include "screens/editors/dialog_menus.h"
#include "screens/editors/dialogs.h"
#include "text/field_list.h"
#include "text/fixed_text.h"

namespace lumeck::editors {

namespace {

constexpr const char* kTitle = "Aka";
constexpr int kHelpNumber = 2;
constexpr const char* kKeyword = "AKA ";
constexpr std::size_t kKeywordLength = 3;    // compared when an AKA line is read
constexpr std::size_t kShortestAddress = 5;  // one digit each of zone, net and node: 1:1/1
constexpr const char* kDeleteQuestion = " Delete this Aka? ";
constexpr const char* kDigits = "0123456789";

const std::vector<std::string> kAddressItems = {" Zone  ", " Net   ", " Node  ", " Done  "};
constexpr int kAddressDone = 4;

void DrawLabels(kit::App& app) {
  const int count = app.ControlFile.AkaCount;
  // The frame takes one row above and one below the labels: three entries fill rows 5 to 7 inside
  // a frame from row 4 to row 8.
  kit::FramedBox(app, 4, 34, count + 5, 44);
  for (int i = 1; i <= count; ++i) kit::WriteAt(app, 4 + i, 35, AkaLabel(i));
}

// The labels as a menu in place of the list; cannot be cancelled.
int PickAka(kit::App& app) {
  const int count = app.ControlFile.AkaCount;
  std::vector<std::string> labels;
  for (int i = 1; i <= count; ++i) labels.push_back(AkaLabel(i));
  kit::FramedBox(app, 1, 36, 3, 42);
  kit::WriteAt(app, 2, 38, kTitle);
  kit::FramedBox(app, 4, 34, count + 5, 42);
  // Labels are added in entry order, so the item number is also the entry number.
  return kit::StandardMenu(app, labels, 4, 34);
}

// Zone, net and node of one entry until " Done  " stores it.
void AddressDialog(kit::App& app, int entryNumber, AkaParts parts, const std::string& others) {
  for (;;) {
    kit::TitleBanner(app.screen(), kTitle);
    kit::FramedBox(app, 4, 1, 9, 9);
    kit::FramedBox(app, 4, 10, 9, 18);
    // Keeps, for each part, what its value covered on the screen, so that Uncover can put it back
    // before that part is typed anew.
    std::array<kit::Covered, 3> beyond;
    for (int k = 0; k < 3; ++k)
      beyond[k] = kit::WriteFieldValue(app, 5 + k, 12, parts[k], kAkaPartWidth);

    int choice;
    std::string line;
    // A refused Done only asks the menu again; the screen is drawn anew only after a part has been
    // typed.
    for (;;) {
      choice = kit::StandardMenu(app, kAddressItems, 4, 1);
      if (choice != kAddressDone) break;
      bool complete = true;
      for (const std::string& part : parts) complete = complete && !text::IsAllBlanks(part);
      if (!complete) continue;
      // The parts are padded for display, so they are trimmed first: "2", "280" and "45" give
      // "2:280/45".
      const std::string address = std::string(text::Trim(parts[0])) + ":" +
                                  std::string(text::Trim(parts[1])) + "/" +
                                  std::string(text::Trim(parts[2]));
      // Refused like an incomplete address rather than cutting off the addresses kept beside it.
      line = BuildAkaLine(address, others);
      if (!line.empty()) break;
    }

    if (choice == kAddressDone) {
      app.screen().Clear();
      ctlfile::ControlFile& file = app.ControlFile;
      // The address is taken from the finished line, not from the typed parts, so the two arrays
      // agree.
      file.AkaLines[entryNumber - 1] = line;
      file.AkaAddresses[entryNumber - 1] = ctlfile::AkaAddressOf(line);
      return;
    }

    kit::Uncover(app, beyond[choice - 1]);
    // Items 1 to 3 stand for parts 0 to 2, and row 4 + choice is the row on which the part was
    // drawn.
    parts[choice - 1] = kit::TypeUntilFilled(app, kDigits, kAkaPartWidth, 4 + choice, 12);
  }
}

void DeleteConfirmation(kit::App& app) {
  ctlfile::ControlFile& file = app.ControlFile;
  const int entryNumber = PickAka(app);
  // Read before the deletion to place the boxes: the list frame ends on row count + 5, so the
  // question starts right below it.
  const int count = file.AkaCount;
  kit::FramedBox(app, count + 6, 28, count + 8, 49);
  kit::WriteAt(app, count + 7, 30, kDeleteQuestion);
  kit::FramedBox(app, count + 9, 36, count + 11, 41);
  if (kit::StandardMenu(app, kit::NoYesItems(), count + 9, 36) != kit::kYes) return;
  // Both arrays are closed up with the count that still includes the deleted entry, so the count
  // is lowered last.
  text::CloseUp(file.AkaLines, file.AkaCount, entryNumber, ctlfile::kAkaWidth);
  text::CloseUp(file.AkaAddresses, file.AkaCount, entryNumber, ctlfile::kAkaAddressWidth);
  --file.AkaCount;
}

}  // namespace

AkaParts SplitAkaAddress(std::string_view text) {
  AkaParts parts;
  std::size_t scan = 0;
  // For "2:280/45" the zone is "2" and the scan goes on at index 2 with "280/45". Without a colon
  // the zone stays blank and the scan starts at 0.
  if (const std::size_t colon = text.find(':'); colon != std::string_view::npos) {
    parts[0] = text::RightJustify(text.substr(0, colon), kAkaPartWidth);
    scan = colon + 1;
  } else {
    parts[0] = std::string(kAkaPartWidth, ' ');
  }
  const std::string_view rest = text.substr(scan);
  const std::size_t slash = rest.find('/');
  // Without a slash the length is npos, so the whole rest becomes the net.
  parts[1] = text::RightJustify(rest.substr(0, slash), kAkaPartWidth);
  // The missing slash needs its own case: npos + 1 wraps to 0, and the net would be repeated as
  // the node.
  parts[2] = text::RightJustify(
      slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1), kAkaPartWidth);
  return parts;
}

std::string AkaLabel(int entry) {
  return " Aka " + text::RightJustify(std::to_string(entry), 3) + " ";
}

AkaLineAddresses SplitAkaLine(std::string_view line) {
  // A line of three characters or fewer counts as having no address. The blank after the keyword
  // goes with the trim, so "AKA 2:280/45 2:280/46" gives "2:280/45" as the first address and
  // "2:280/46" as the others.
  const std::string_view text =
      text::Trim(line.size() > kKeywordLength ? line.substr(kKeywordLength) : std::string_view{});
  const std::size_t blank = text.find(' ');
  if (blank == std::string_view::npos) return {std::string(text), ""};
  return {std::string(text.substr(0, blank)), std::string(text::TrimLeft(text.substr(blank)))};
}

std::string BuildAkaLine(std::string_view address, std::string_view others) {
  const std::string head = kKeyword + std::string(address);
  std::string kept(others);
  // Beside others this long not even the shortest address fits, so Done could never be
  // accepted: keep the whole addresses that fit, dropping from the end.
  const std::size_t room = ctlfile::kAkaWidth - std::strlen(kKeyword) - kShortestAddress - 1;
  // room is kAkaWidth less 10: four for the keyword, five for the shortest address and one for the
  // blank between. Others that fit in it are never shortened; if the typed address is then too
  // long, the line is refused below.
  if (kept.size() > room)
    while (!kept.empty() && head.size() + 1 + kept.size() > ctlfile::kAkaWidth) {
      // Cutting at the last blank removes one whole address. When no blank is left the last
      // address goes too, which ends the loop.
      const std::size_t blank = kept.find_last_of(' ');
      kept = blank == std::string::npos ? "" : std::string(text::TrimRight(kept.substr(0, blank)));
    }
  const std::string line = kept.empty() ? head : head + " " + kept;
  // Empty means refused, and AddressDialog tests for it; an accepted line cannot be empty, since
  // it starts with the keyword.
  if (line.size() > ctlfile::kAkaWidth) return "";
  return text::Fit(line, ctlfile::kAkaWidth);
}

void AkaEditor(kit::App& app) {
  ctlfile::ControlFile& file = app.ControlFile;
  RunListDialog(app, {.Title = kTitle,
                      .HelpNumber = kHelpNumber,
                      .Maximum = ctlfile::kMaxAkas,
                      .Count = [&] { return file.AkaCount; },
                      .Prepare = nullptr,
                      .DrawList = [&] { DrawLabels(app); },
                      .Add =
                          [&] {
                            // The entry is counted before it is filled. This holds because
                            // AddressDialog returns only after storing a line at that number.
                            ++file.AkaCount;
                            const AkaParts blank = {std::string(kAkaPartWidth, ' '),
                                                    std::string(kAkaPartWidth, ' '),
                                                    std::string(kAkaPartWidth, ' ')};
                            AddressDialog(app, file.AkaCount, blank, "");
                            return true;
                          },
                      .Edit =
                          [&] {
                            const int entryNumber = PickAka(app);
                            // Taken from the line itself: the working address is cut at 17
                            // characters and would drop the other addresses a line may hold.
                            const AkaLineAddresses addresses =
                                SplitAkaLine(file.AkaLines[entryNumber - 1]);
                            AddressDialog(app, entryNumber, SplitAkaAddress(addresses.First),
                                          addresses.Others);
                            return true;
                          },
                      .Delete = [&] { DeleteConfirmation(app); }});
}

}  // namespace lumeck::editors
