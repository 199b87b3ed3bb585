#include "kit/save_boxes.h"

#include "kit/message_box.h"
#include "text/fixed_text.h"

namespace lumeck::kit {

namespace {

// "line L: WHAT" within the box: WHAT loses its last words, whole, so that the line number and
// any number in WHAT stand as they are or not at all.
std::string ShownLoss(const ctlfile::SaveLoss& loss) {
  const std::string head = "line " + std::to_string(loss.Line) + ": ";
  const std::size_t room = kMessageWidth - head.size();
  if (loss.What.size() <= room) return head + loss.What;
  std::string_view what = std::string_view(loss.What).substr(0, room);
  if (loss.What[room] != ' ')
    if (const std::size_t blank = what.rfind(' '); blank != std::string_view::npos)
      what = what.substr(0, blank);
  return head + std::string(text::TrimRight(what));
}

}  // namespace

bool FailedSaveBox(App& app, const files::FileError& error, std::string_view backItem) {
  const std::vector<std::string> lines = {"Cannot save " + error.file(), error.reason()};
  return MessageBox(app, lines, {std::string(backItem), kLeaveItem}) == 1;
}

int ChangedOnDiskBox(App& app, std::string_view name, const std::vector<std::string>& items) {
  return MessageBox(app, {std::string(name) + kChangedOnDisk, kSinceRead}, items);
}

int LossBox(App& app, std::string_view name, const ctlfile::SaveLossSummary& losses,
            std::string_view backupOf, const std::vector<std::string>& items) {
  std::vector<std::string> lines = {"Saving " + std::string(name) + " drops " +
                                    std::to_string(losses.Lines) +
                                    (losses.Lines == 1 ? " line" : " lines")};
  for (const ctlfile::SaveLoss& loss : losses.First) lines.push_back(ShownLoss(loss));
  if (const int more = losses.More(); more > 0)
    lines.push_back("and " + std::to_string(more) + kMoreLosses);
  if (!backupOf.empty()) lines.push_back(std::string(backupOf) + kBackupKeeps);
  // What the box covered comes back: a box the save shows next stands over the screen the save
  // began from, not over what is left of this one.
  tui::Screen& screen = app.screen();
  const tui::Screen::Cells under = screen.cells();
  const int choice = MessageBox(app, lines, items);
  for (int r = 1; r <= tui::Screen::kRows; ++r)
    for (int c = 1; c <= tui::Screen::kCols; ++c) {
      const tui::Cell& cell = under[static_cast<std::size_t>((r - 1) * tui::Screen::kCols + c - 1)];
      screen.PutCell(r, c, cell.Ch, cell.Attr);
    }
  return choice;
}

}  // namespace lumeck::kit
