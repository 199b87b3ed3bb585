#pragma once
// What a save right after a read would not write back of the file that was read.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "ctlfile/control_file.h"
#include "ctlfile/reader.h"

namespace lumeck::ctlfile {

struct SaveLoss {
  int Line = 0;      // from 1
  std::string What;  // e.g. "not kept: an 11th AKA line", "cut to 50 characters"
  bool operator==(const SaveLoss&) const = default;
};

// What a save of `file` loses of the lines a read noted, one note at a time as the read hands
// them on, each described. A line whose whole text the save writes anyway (from another line: a
// repeated NODE line, say) loses nothing; neither do blank lines, blanks around a line, line
// ends, the order of the lines and upper-casing, which the read never notes.
class SaveLossFinder {
 public:
  // `file` as the read left it.
  explicit SaveLossFinder(const ControlFile& file);
  // The loss a save makes of the line of `note`; none when the save writes its text anyway.
  std::optional<SaveLoss> Loss(const ReadNote& note) const;

 private:
  std::unordered_set<std::string> written_;
};

// A read's note sink for `file` that hands `take` each loss a save of it makes, as the notes come.
NoteSink LossesOf(const ControlFile& file, std::function<void(SaveLoss)> take);

// The losses of a save as they are told: the first few, how many in all and on how many lines
// (a line may lose two things: a comment before the byte 26 and the text after it). A file of
// any size costs no more than the losses shown.
struct SaveLossSummary {
  SaveLossSummary() = default;  // shows none: for a file that loses nothing
  // Keeps the first `shown` losses.
  explicit SaveLossSummary(std::size_t shown) : Shown(shown) {}

  std::size_t Shown = 0;
  std::vector<SaveLoss> First;  // at most Shown, in line order
  int Count = 0;
  int Lines = 0;
  // Losses come in line order.
  void Add(SaveLoss loss);
  bool Empty() const { return Count == 0; }
  // The losses past those shown.
  int More() const { return Count - static_cast<int>(First.size()); }

 private:
  int last_ = 0;  // the line of the last loss
};

// A loss of the file shown as `name`, as --check tells it and the command line's guard repeats
// it: "NAME:LINE: what", a line.
std::string LossLine(std::string_view name, const SaveLoss& loss);

// "1st", "2nd", "11th", "23rd" with its article: "an 11th", "a 61st", "an 81st".
std::string NumberedPlace(int n);

}  // namespace lumeck::ctlfile
