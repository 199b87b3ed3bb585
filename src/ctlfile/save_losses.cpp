/*
 * Turns the notes of a control file read into the losses a save would cause. LossesOf makes the
 * sink given to the reader; on the first note it builds a SaveLossFinder from the lines the writer
 * gives for the model. Each note whose text is not among those lines is described and passed on,
 * and a SaveLossSummary can tally the results.
 */
#include "ctlfile/save_losses.h"

#include "ctlfile/keywords.h"
#include "ctlfile/writer.h"
#include "files/dos_lines.h"
#include "text/fixed_text.h"

namespace lumeck::ctlfile {

namespace {

// Kinds that name a keyword dereference Family, so their notes must carry one, as the reader's do.
std::string Describe(const ReadNote& note) {
  using Kind = ReadNote::Kind;
  switch (note.What) {
    case Kind::kNoKeyword:
      return "not kept: a line of no keyword Lumeck edits";
    case Kind::kReplaced:
      return "not kept: replaced by the " + std::string(note.Family->Name) + " line at line " +
             std::to_string(note.Number);
    // Number runs on across a family's blocks and counts blank entries too.
    case Kind::kPastLastEntry:
      return "not kept: " + NumberedPlace(note.Number) + " " + note.Family->EntryWords;
    case Kind::kCut:
      return "cut to " + std::to_string(note.Number) + " characters";
    case Kind::kWordsAfterName:
      return "not kept: the words after " + std::string(note.Family->Name);
    case Kind::kWordsAfterBlockEnd:
      return "not kept: the words after " + std::string(note.Family->BlockEnd);
    case Kind::kStrayBlockEnd:
      return "not kept: an " + std::string(note.Family->BlockEnd) + " line outside a " +
             std::string(note.Family->Name) + " block";
    case Kind::kEmptyBlock:
      return "not kept: a " + std::string(note.Family->Name) + " block that holds no line";
    case Kind::kAfterEndByte:
      return "not kept: the text after the end-of-file byte 26";
  }
  return {};
}

}  // namespace

std::string LossLine(std::string_view name, const SaveLoss& loss) {
  return std::string(name) + ":" + std::to_string(loss.Line) + ": " + loss.What + "\n";
}

std::string NumberedPlace(int n) {
  const std::string digits = std::to_string(n);
  const int lastTwo = n % 100;
  const char* suffix = "th";
  // 11 to 13 keep "th", and so do 111 to 113, hence the remainder by 100.
  if (lastTwo < 11 || lastTwo > 13) {
    if (n % 10 == 1) suffix = "st";
    if (n % 10 == 2) suffix = "nd";
    if (n % 10 == 3) suffix = "rd";
  }
  // Said aloud, eight..., eleven... and eighteen... begin with a vowel.
  const bool vowel = digits[0] == '8' || (digits.size() % 3 == 2 &&
                                          (digits.starts_with("11") || digits.starts_with("18")));
  return std::string(vowel ? "an " : "a ") + digits + suffix;
}

SaveLossFinder::SaveLossFinder(const ControlFile& file) {
  for (const std::string& line : files::SplitLines(WriteControlFile(file)))
    written_.emplace(text::Trim(line));
}

std::optional<SaveLoss> SaveLossFinder::Loss(const ReadNote& note) const {
  // A note of kAfterEndByte has an empty Text, which a blank written line would match, so it skips
  // the lookup.
  if (note.What != ReadNote::Kind::kAfterEndByte && written_.contains(note.Text))
    return std::nullopt;
  return SaveLoss{note.Line, Describe(note)};
}

// The sink holds `file` by reference, so the model must outlive it.
NoteSink LossesOf(const ControlFile& file, std::function<void(SaveLoss)> take) {
  // Built at the first note: the model is complete by then.
  return [&file, take = std::move(take),
          finder = std::optional<SaveLossFinder>()](const ReadNote& note) mutable {
    if (!finder) finder.emplace(file);
    if (std::optional<SaveLoss> loss = finder->Loss(note)) take(std::move(*loss));
  };
}

void SaveLossSummary::Add(SaveLoss loss) {
  if (Count == 0 || loss.Line != last_) ++Lines;
  last_ = loss.Line;
  ++Count;
  if (First.size() < Shown) First.push_back(std::move(loss));
}

}  // namespace lumeck::ctlfile
