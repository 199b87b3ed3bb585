/*
 * Lists the AKA entries of the open control file and lets the operator add, edit or delete one.
 * Help and delete come back to the redrawn list, while add and edit end the editor once
 * AddressDialog has stored a line. An edit splits the line, changes its first address part by
 * part, and BuildAkaLine joins it again with the other addresses. Entry n sits at index n - 1 of
 * both AkaLines and AkaAddresses, which have to change together.
 */
#include "editors/aka_editor.h"

#include <cstring>
#include <vector>

#include "app/frame.h"
#include "editors/dialog_menus.h"
#include "editors/dialogs.h"
#include "files/fixed_text.h"
#include "help/help_screen.h"

namespace lumeck::editors {

namespace {

constexpr const char* kTitle = "Aka";
constexpr int kHelpNumber = 2;
constexpr const char* kKeyword = "AKA ";
// Shorter than kKeyword by its blank, so a line such as AKA1:1/1 still gives its address.
constexpr std::size_t kKeywordLength = 3;    // compared when an AKA line is read
constexpr std::size_t kShortestAddress = 5;  // one digit each of zone, net and node: 1:1/1
constexpr const char* kNone = "None";
constexpr const char* kDeleteQuestion = " Delete this Aka? ";
constexpr const char* kDigits = "0123456789";

// The order serves as an index: items 1 to 3 pick parts 0 to 2 and rows 5 to 7, and Done has to
// stay fourth.
const std::vector<std::string> kAddressItems = {" Zone  ", " Net   ", " Node  ", " Done  "};
constexpr int kAddressDone = 4;

void DrawListScreen(app::App& app) {
  const int count = app.controlFile.AkaCount;
  app::TitleBanner(app.screen(), kTitle);
  app::FramedBox(app, 4, 1, 10, 10);
  if (count == 0) {
    app::FramedBox(app, 4, 34, 6, 44);
    app::WriteAt(app, 5, 38, kNone);
    return;
  }
  app::FramedBox(app, 4, 34, count + 5, 44);
  for (int i = 1; i <= count; ++i) app::WriteAt(app, 4 + i, 35, AkaLabel(i));
}

// The labels as a menu in place of the list; cannot be cancelled.
int PickAka(app::App& app) {
  const int count = app.controlFile.AkaCount;
  std::vector<std::string> labels;
  for (int i = 1; i <= count; ++i) labels.push_back(AkaLabel(i));
  app::FramedBox(app, 1, 36, 3, 42);
  app::WriteAt(app, 2, 38, kTitle);
  app::FramedBox(app, 4, 34, count + 5, 42);
  return app::StandardMenu(app, labels, 4, 34);
}

// Zone, net and node of one entry until " Done  " stores it.
void AddressDialog(app::App& app, int entryNumber, AkaParts parts, const std::string& others) {
  for (;;) {
    app::TitleBanner(app.screen(), kTitle);
    app::FramedBox(app, 4, 1, 9, 9);
    app::FramedBox(app, 4, 10, 9, 18);
    for (int k = 0; k < 3; ++k) app::WriteAt(app, 5 + k, 12, parts[k]);

    int choice;
    std::string line;
    // Done with a blank part, or with a line that would not fit, asks again without a redraw.
    for (;;) {
      choice = app::StandardMenu(app, kAddressItems, 4, 1);
      if (choice != kAddressDone) break;
      bool complete = true;
      for (const std::string& part : parts) complete = complete && !files::IsAllBlanks(part);
      if (!complete) continue;
      const std::string address = std::string(files::Trim(parts[0])) + ":" +
                                  std::string(files::Trim(parts[1])) + "/" +
                                  std::string(files::Trim(parts[2]));
      // Refused like an incomplete address rather than cutting off the addresses kept beside it.
      line = BuildAkaLine(address, others);
      if (!line.empty()) break;
    }

    if (choice == kAddressDone) {
      app.screen().Clear();
      ctlfile::ControlFile& file = app.controlFile;
      file.AkaLines[entryNumber - 1] = line;
      file.AkaAddresses[entryNumber - 1] = ctlfile::AkaAddressOf(line);
      return;
    }

    parts[choice - 1] = app::TypeUntilFilled(app, kDigits, kAkaPartWidth, 4 + choice, 12);
  }
}

void DeleteConfirmation(app::App& app) {
  ctlfile::ControlFile& file = app.controlFile;
  const int entryNumber = PickAka(app);
  const int count = file.AkaCount;
  app::FramedBox(app, count + 6, 28, count + 8, 49);
  app::WriteAt(app, count + 7, 30, kDeleteQuestion);
  app::FramedBox(app, count + 9, 36, count + 11, 41);
  if (app::StandardMenu(app, app::NoYesItems(), count + 9, 36) != app::kYes) return;
  file.AkaLines[entryNumber - 1] = std::string(ctlfile::kAkaWidth, ' ');
  // Lowered before the shift so that the loop's last read, at index AkaCount, is the former last
  // entry. Deleting 2 of 4 moves 3 and 4 down to 2 and 3.
  --file.AkaCount;
  for (int j = entryNumber; j <= file.AkaCount; ++j) {
    file.AkaLines[j - 1] = file.AkaLines[j];
    file.AkaAddresses[j - 1] = file.AkaAddresses[j];
  }
}

}  // namespace

// A missing separator leaves a part blank: 2:5020/7 gives 2, 5020 and 7; 5020/7 has no zone; a
// bare 5020 becomes the net, with zone and node blank.
AkaParts SplitAkaAddress(std::string_view text) {
  AkaParts parts;
  std::size_t scan = 0;
  if (const std::size_t colon = text.find(':'); colon != std::string_view::npos) {
    parts[0] = files::RightJustify(text.substr(0, colon), kAkaPartWidth);
    scan = colon + 1;
  } else {
    parts[0] = std::string(kAkaPartWidth, ' ');
  }
  const std::string_view rest = text.substr(scan);
  const std::size_t slash = rest.find('/');
  parts[1] = files::RightJustify(rest.substr(0, slash), kAkaPartWidth);
  parts[2] = files::RightJustify(
      slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1), kAkaPartWidth);
  return parts;
}

std::string AkaLabel(int entry) {
  return " Aka " + files::RightJustify(std::to_string(entry), 3) + " ";
}

AkaLineAddresses SplitAkaLine(std::string_view line) {
  // Trimmed first, so the padding of a stored line is not taken for a blank between addresses. AKA
  // 1:1/1 1:1/2 gives 1:1/1 as the first and 1:1/2 as the others.
  const std::string_view text =
      files::Trim(line.size() > kKeywordLength ? line.substr(kKeywordLength) : std::string_view{});
  const std::size_t blank = text.find(' ');
  if (blank == std::string_view::npos) return {std::string(text), ""};
  return {std::string(text.substr(0, blank)), std::string(files::TrimLeft(text.substr(blank)))};
}

// Returns an empty string when address and others do not fit together. An accepted line is padded
// to kAkaWidth, so the two results cannot be confused.
std::string BuildAkaLine(std::string_view address, std::string_view others) {
  const std::string head = kKeyword + std::string(address);
  std::string kept(others);
  // Beside others this long not even the shortest address fits, so Done could never be
  // accepted: keep the whole addresses that fit, dropping from the end.
  const std::size_t room = ctlfile::kAkaWidth - std::strlen(kKeyword) - kShortestAddress - 1;
  // Room is kAkaWidth less 10: four for the keyword and its blank, five for the address, one
  // between. Others within it stay whole, and an address too long beside them is refused below.
  if (kept.size() > room)
    while (!kept.empty() && head.size() + 1 + kept.size() > ctlfile::kAkaWidth) {
      const std::size_t blank = kept.find_last_of(' ');
      // 1:1/2 1:1/3 becomes 1:1/2, then nothing. Trimming the end keeps a double blank from
      // costing an extra round.
      kept = blank == std::string::npos ? "" : std::string(files::TrimRight(kept.substr(0, blank)));
    }
  const std::string line = kept.empty() ? head : head + " " + kept;
  if (line.size() > ctlfile::kAkaWidth) return "";
  return files::Fit(line, ctlfile::kAkaWidth);
}

void AkaEditor(app::App& app) {
  ctlfile::ControlFile& file = app.controlFile;
  for (;;) {
    DrawListScreen(app);
    switch (ListMenu(app, file.AkaCount, ctlfile::kMaxAkas)) {
      case kAdd: {
        // Counted before the dialog because the new count is the new entry's number; the dialog
        // returns only after storing a line. The limit kMaxAkas is not tested here but handed to
        // ListMenu.
        ++file.AkaCount;
        const AkaParts blank = {std::string(kAkaPartWidth, ' '), std::string(kAkaPartWidth, ' '),
                                std::string(kAkaPartWidth, ' ')};
        AddressDialog(app, file.AkaCount, blank, "");
        return;
      }
      case kEdit: {
        const int entryNumber = PickAka(app);
        // Taken from the line itself: the working address is cut at 17 characters and would
        // drop the other addresses a line may hold.
        const AkaLineAddresses addresses = SplitAkaLine(file.AkaLines[entryNumber - 1]);
        AddressDialog(app, entryNumber, SplitAkaAddress(addresses.first), addresses.others);
        return;
      }
      case kDelete:
        DeleteConfirmation(app);
        break;
      case kHelp:
        help::HelpScreen(app, kTitle, kHelpNumber);
        break;
      default:
        return;
    }
  }
}

}  // namespace lumeck::editors
