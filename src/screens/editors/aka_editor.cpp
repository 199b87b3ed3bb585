#include "screens/editors/aka_editor.h"

#include <array>
#include <vector>

#include "ctlfile/keywords.h"
#include "kit/frame.h"
#include "screens/editors/dialog_menus.h"
#include "screens/editors/dialogs.h"
#include "text/fixed_text.h"

namespace lumeck::editors {

namespace {

constexpr const ctlfile::KeywordFamily& kFamily = ctlfile::FamilyOf(ctlfile::Keyword::kAka);
constexpr const char* kTitle = kFamily.Title;
constexpr const char* kDeleteQuestion = " Delete this Aka? ";

const std::vector<std::string> kAddressItems = {" Zone  ", " Net   ", " Node  ", " Done  "};
constexpr int kAddressDone = 4;

void DrawLabels(kit::App& app) {
  const int count = app.ControlFile.AkaCount;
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
  return kit::StandardMenu(app, labels, 4, 34);
}

// Zone, net and node of one entry until " Done  " stores it.
void AddressDialog(kit::App& app, int entryNumber, AkaParts parts, const std::string& others) {
  for (;;) {
    kit::TitleBanner(app.screen(), kTitle);
    kit::FramedBox(app, 4, 1, 9, 9);
    kit::FramedBox(app, 4, 10, 9, 18);
    std::array<kit::Covered, 3> beyond;
    for (int k = 0; k < 3; ++k)
      beyond[k] = kit::WriteFieldValue(app, 5 + k, 12, parts[k], edits::AkaPartRule().Width);

    int choice;
    std::string line;
    for (;;) {
      choice = kit::StandardMenu(app, kAddressItems, 4, 1);
      if (choice != kAddressDone) break;
      const std::string address = edits::JoinAkaParts(parts);
      if (address.empty()) continue;
      // Refused like an incomplete address rather than cutting off the addresses kept beside it.
      line = BuildAkaLine(address, others);
      if (!line.empty()) break;
    }

    if (choice == kAddressDone) {
      app.screen().Clear();
      edits::StoreAka(app.ControlFile, entryNumber, line);
      return;
    }

    kit::Uncover(app, beyond[choice - 1]);
    parts[choice - 1] = kit::TypeUntilFilled(app, edits::AkaPartRule(), 4 + choice, 12);
  }
}

void DeleteConfirmation(kit::App& app) {
  ctlfile::ControlFile& file = app.ControlFile;
  const int entryNumber = PickAka(app);
  const int count = file.AkaCount;
  kit::FramedBox(app, count + 6, 28, count + 8, 49);
  kit::WriteAt(app, count + 7, 30, kDeleteQuestion);
  kit::FramedBox(app, count + 9, 36, count + 11, 41);
  if (kit::StandardMenu(app, kit::NoYesItems(), count + 9, 36) != kit::kYes) return;
  edits::DeleteAka(file, entryNumber);
}

}  // namespace

std::string AkaLabel(int entry) {
  return " Aka " + text::RightJustify(std::to_string(entry), 3) + " ";
}

void AkaEditor(kit::App& app) {
  ctlfile::ControlFile& file = app.ControlFile;
  RunListDialog(app, {.Title = kTitle,
                      .HelpNumber = ctlfile::MenuNumber(kFamily.Keyword),
                      .CanAdd = [&] { return edits::CanAddAka(file); },
                      .Count = [&] { return file.AkaCount; },
                      .Prepare = nullptr,
                      .DrawList = [&] { DrawLabels(app); },
                      .Add =
                          [&] {
                            ++file.AkaCount;
                            const std::string none(edits::AkaPartRule().Width, ' ');
                            const AkaParts blank = {none, none, none};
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
