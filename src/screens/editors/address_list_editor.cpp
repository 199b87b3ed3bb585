// A list of address lines (AKA): numbered labels, an address dialog of zone, net and node, and a
// delete confirmation under the pick list.
#include "screens/editors/address_list_editor.h"

#include <array>
#include <vector>

#include "edits/keyword_edits.h"
#include "kit/frame.h"
#include "screens/editors/dialog_menus.h"
#include "screens/editors/dialogs.h"
#include "text/fixed_text.h"

namespace lumeck::editors {

namespace {

using ctlfile::KeywordFamily;

const std::vector<std::string> kAddressItems = {" Zone  ", " Net   ", " Node  ", " Done  "};
constexpr int kAddressDone = 4;

// The list stands from column 34, its labels from column 35.
constexpr int kListLeft = 34;

// Entry 1 can stand for the others because numbers up to 999 fill the same three columns.
int LabelWidth(const KeywordFamily& list) { return static_cast<int>(EntryLabel(list, 1).size()); }

void DrawLabels(kit::App& app, const KeywordFamily& list) {
  const int count = app.ControlFile.*list.Count;
  // One row and column of frame surround the labels: 3 entries with 9-character labels give a box
  // over rows 4 to 8 and columns 34 to 44.
  kit::FramedBox(app, 4, kListLeft, count + 5, kListLeft + LabelWidth(list) + 1);
  for (int i = 1; i <= count; ++i) kit::WriteAt(app, 4 + i, kListLeft + 1, EntryLabel(list, i));
}

// The labels as a menu in place of the list; cannot be cancelled.
int PickEntry(kit::App& app, const KeywordFamily& list) {
  // Needs at least one entry, which the list menu ensures by refusing Edit and Delete on an empty
  // list. The result counts from 1.
  const int count = app.ControlFile.*list.Count;
  std::vector<std::string> labels;
  for (int i = 1; i <= count; ++i) labels.push_back(EntryLabel(list, i));
  kit::TitleBox(app.screen(), list.Title);
  kit::FramedBox(app, 4, kListLeft, count + 5, kListLeft + LabelWidth(list) - 1);
  return kit::StandardMenu(app, labels, 4, kListLeft);
}

// Zone, net and node of one entry until " Done  " stores it.
void AddressDialog(kit::App& app, const KeywordFamily& list, int entryNumber,
                   edits::AddressParts parts, const std::string& others) {
  const edits::FieldRule rule = edits::AddressPartRule(list);
  // Each pass redraws the dialog after a part is typed; the inner loop asks again without
  // redrawing while Done is refused. `parts` is a copy, so the stored line stays as it was until
  // Done.
  for (;;) {
    kit::TitleBanner(app.screen(), list.Title);
    kit::FramedBox(app, 4, 1, 9, 9);
    kit::FramedBox(app, 4, 10, 9, 18);
    std::array<kit::Covered, 3> beyond;
    for (int k = 0; k < 3; ++k)
      beyond[k] = kit::WriteFieldValue(app, 5 + k, 12, parts[k], rule.Width);

    int choice;
    std::string line;
    for (;;) {
      choice = kit::StandardMenu(app, kAddressItems, 4, 1);
      if (choice != kAddressDone) break;
      const std::string address = edits::JoinAddressParts(parts);
      if (address.empty()) continue;
      // Refused like an incomplete address rather than cutting off the addresses kept beside it.
      line = edits::BuildAddressLine(list, address, others);
      if (!line.empty()) break;
    }

    if (choice == kAddressDone) {
      app.screen().Clear();
      // `line` is not empty here, since Done leaves the inner loop only past the check above.
      edits::StoreEntry(app.ControlFile, list, entryNumber, line);
      return;
    }

    kit::Uncover(app, beyond[choice - 1]);
    // The field is typed on the row it was drawn on: Net is choice 2, so parts[1] and row 6.
    parts[choice - 1] = kit::TypeUntilFilled(app, rule, 4 + choice, 12);
  }
}

void DeleteConfirmation(kit::App& app, const KeywordFamily& list) {
  ctlfile::ControlFile& file = app.ControlFile;
  const int entryNumber = PickEntry(app, list);
  const int count = file.*list.Count;
  const std::string_view question = list.DeleteQuestion;
  // The question follows the length of the pick list: with 3 entries the list's frame ends on row
  // 8 and this box takes rows 9 to 11.
  kit::FramedBox(app, count + 6, 28, count + 8, 30 + static_cast<int>(question.size()) + 1);
  kit::WriteAt(app, count + 7, 30, question);
  kit::FramedBox(app, count + 9, 36, count + 11, 41);
  // Any answer but yes returns with the model unchanged.
  if (kit::StandardMenu(app, kit::NoYesItems(), count + 9, 36) != kit::kYes) return;
  edits::DeleteEntry(file, list, entryNumber);
}

}  // namespace

std::string EntryLabel(const KeywordFamily& list, int entry) {
  return list.EntryLabel + text::RightJustify(std::to_string(entry), 3) + " ";
}

// RunListDialog calls back into these lambdas for each menu choice. They capture by reference,
// which holds because the dialog is over before this function returns. Add and Edit return true to
// leave the list once the entry is stored; Delete has no such result.
void AddressListEditor(kit::App& app, const KeywordFamily& list) {
  ctlfile::ControlFile& file = app.ControlFile;
  RunListDialog(app, {.Title = list.Title,
                      .HelpNumber = ctlfile::MenuNumber(list.Keyword),
                      .CanAdd = [&] { return edits::CanAdd(file, list); },
                      .Count = [&] { return file.*list.Count; },
                      .Prepare = nullptr,
                      .DrawList = [&] { DrawLabels(app, list); },
                      .Add =
                          [&] {
                            // The entry is in use from here: the dialog is left only by storing it.
                            const int entryNumber = edits::AddEntry(file, list, "");
                            // Blanks as wide as a part start all three fields empty; a new entry
                            // has no other addresses to keep.
                            const std::string none(edits::AddressPartRule(list).Width, ' ');
                            AddressDialog(app, list, entryNumber, {none, none, none}, "");
                            return true;
                          },
                      .Edit =
                          [&] {
                            const int entryNumber = PickEntry(app, list);
                            // A line may hold several addresses: the first is edited, and the
                            // others pass through the dialog for BuildAddressLine to put back
                            // beside it.
                            const edits::LineAddresses addresses = edits::SplitAddresses(
                                edits::AfterKeyword(list, list.Entries(file)[entryNumber - 1]));
                            AddressDialog(app, list, entryNumber,
                                          edits::AddressFields(addresses.First,
                                                               edits::AddressPartRule(list).Width),
                                          addresses.Others);
                            return true;
                          },
                      .Delete = [&] { DeleteConfirmation(app, list); }});
}

}  // namespace lumeck::editors
