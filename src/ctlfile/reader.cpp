#include "ctlfile/reader.h"

#include <algorithm>
#include <array>
#include <utility>

#include "ctlfile/keywords.h"
#include "files/text_file.h"
#include "text/fixed_text.h"

namespace lumeck::ctlfile {

namespace {

constexpr std::string_view kNode = FamilyOf(Keyword::kNode).Name;
constexpr std::string_view kAka = FamilyOf(Keyword::kAka).Name;
constexpr std::string_view kPointnet = FamilyOf(Keyword::kPointnet).Name;
constexpr std::string_view kPackers = FamilyOf(Keyword::kPackers).Name;
constexpr std::string_view kEndPackers = FamilyOf(Keyword::kPackers).BlockEnd;

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

// A line belongs to a keyword by its first characters alone, compared after upper-casing.
bool BeginsWith(std::string_view line, std::string_view keyword) {
  if (line.size() < keyword.size()) return false;
  for (std::size_t i = 0; i < keyword.size(); ++i)
    if (Upper(line[i]) != keyword[i]) return false;
  return true;
}

// Only the part of the line that fits is upper-cased and copied: a huge line costs nothing more
// than the scan that found its end.
void Store(std::string& field, std::string_view line, std::size_t width) {
  field.assign(line.substr(0, width));
  for (char& c : field) c = Upper(c);
  field.resize(width, ' ');
}

// The fields where the last line of a keyword wins: NODE, POINTNET and the paths.
constexpr int kNodeSlot = 0;
constexpr int kPointnetSlot = 1;
constexpr int kFirstPathSlot = 2;
constexpr int kSlots = kFirstPathSlot + static_cast<int>(kPathKeywordCount);

// The report's side of a read. Without a report every call returns at once, so the interactive
// read pays for nothing it does not use.
class Tally {
 public:
  using Kind = ReadNote::Kind;

  explicit Tally(ReadReport* report) : report_(report) {}

  // A line stored in a field of `width` that no later line replaces.
  void Stored(int line, std::string_view text, std::size_t width) {
    if (report_ != nullptr && text.size() > width)
      Note(line, Kind::kCut, text, static_cast<int>(width));
  }

  // A line stored in a field where the last one wins: the one it takes over from is replaced.
  // Whether the last one is cut is only known at the end.
  void StoredOver(int slot, std::string_view keyword, int line, std::string_view text,
                  std::size_t width) {
    if (report_ == nullptr) return;
    Holder& holder = holders_[slot];
    if (holder.Line != 0) {
      report_->Notes.push_back({holder.Line, Kind::kReplaced, std::move(holder.Text), slot, {}});
    }
    holder = {line, text::UpperAscii(text), keyword, width};
  }

  void Dropped(int line, Kind kind, std::string_view text, int number = 0) {
    if (report_ != nullptr) Note(line, kind, text, number);
  }

  void BlockOpened(int line) {
    if (report_ != nullptr) packersLines_.push_back(line);
  }

  // What is known only once the whole file has been read.
  void Finish(const ControlFile& file, const files::LineCursor& lines) {
    if (report_ == nullptr) return;
    std::vector<ReadNote>& notes = report_->Notes;
    for (ReadNote& note : notes) {
      if (note.What != Kind::kReplaced) continue;
      const Holder& holder = holders_[note.Number];
      note.Number = holder.Line;
      note.Keyword = holder.Keyword;
    }
    for (Holder& holder : holders_)
      if (holder.Line != 0 && holder.Text.size() > holder.Width)
        notes.push_back(
            {holder.Line, Kind::kCut, std::move(holder.Text), static_cast<int>(holder.Width), {}});
    if (file.PackerCount == 0) {
      // No block is written at all: each block is lost whole, words after its keywords with it.
      std::erase_if(notes, [](const ReadNote& n) {
        return n.What == Kind::kWordsAfterPackers || n.What == Kind::kWordsAfterEndPackers;
      });
      for (int line : packersLines_) Note(line, Kind::kEmptyBlock, kPackers, 0);
    }
    if (lines.AfterEnd().find_first_not_of(" \r\n\x1a") != std::string_view::npos)
      Note(lines.EndByteLine(), Kind::kAfterEndByte, {}, 0);
    std::stable_sort(notes.begin(), notes.end(),
                     [](const ReadNote& a, const ReadNote& b) { return a.Line < b.Line; });
  }

 private:
  struct Holder {
    int Line = 0;
    std::string Text;
    std::string_view Keyword;
    std::size_t Width = 0;
  };

  void Note(int line, Kind kind, std::string_view text, int number) {
    report_->Notes.push_back({line, kind, text::UpperAscii(text), number, {}});
  }

  ReadReport* report_;
  std::array<Holder, kSlots> holders_{};
  std::vector<int> packersLines_;
};

}  // namespace

bool EndsPackersBlock(std::string_view line) { return BeginsWith(text::Trim(line), kEndPackers); }

void SetDefaults(ControlFile& file, std::string_view nodeAddress) {
  file.NodeLine = text::Fit(std::string(kNode) + " " + std::string(nodeAddress), kNodeWidth);
  file.AkaLines.fill(std::string(kAkaWidth, ' '));
  file.AkaCount = 0;
  file.PointnetLine = std::string(kPointnetWidth, ' ');
  file.PackerLines.fill(std::string(kPackerWidth, ' '));
  file.PackerCount = 0;
  for (const KeywordFamily& path : PathKeywords()) file.*path.Line = std::string(path.Width, ' ');
}

void ReadControlFile(ControlFile& file, std::string_view bytes, ReadReport* report) {
  using Kind = ReadNote::Kind;
  // The path keywords' names measured once, not on every line.
  std::array<std::pair<std::string_view, std::string ControlFile::*>, kPathKeywordCount> paths;
  for (std::size_t i = 0; i < paths.size(); ++i)
    paths[i] = {PathKeywords()[i].Name, PathKeywords()[i].Line};
  Tally tally(report);
  files::LineCursor lines(bytes);
  int nextAka = 0;
  int akaLines = 0;
  int nextPacker = 0;
  int packerLines = 0;
  std::string_view raw;
  while (lines.Next(raw)) {
    const std::string_view line = text::Trim(raw);
    const int number = lines.Number();
    if (BeginsWith(line, kNode)) {
      Store(file.NodeLine, line, kNodeWidth);
      tally.StoredOver(kNodeSlot, kNode, number, line, kNodeWidth);
    } else if (BeginsWith(line, kAka)) {
      ++akaLines;
      if (nextAka < kMaxAkas) {
        Store(file.AkaLines[nextAka++], line, kAkaWidth);
        tally.Stored(number, line, kAkaWidth);
      } else {
        tally.Dropped(number, Kind::kPastTenthAka, line, akaLines);
      }
    } else if (BeginsWith(line, kPointnet)) {
      Store(file.PointnetLine, line, kPointnetWidth);
      tally.StoredOver(kPointnetSlot, kPointnet, number, line, kPointnetWidth);
    } else if (BeginsWith(line, kPackers)) {
      tally.BlockOpened(number);
      if (line.size() > kPackers.size()) tally.Dropped(number, Kind::kWordsAfterPackers, line);
      // Lines inside the block are entries whatever they hold. Once all entries are taken the
      // rest of the block is still read up to ENDPACKERS, so its surplus lines are not taken for
      // keywords; a block left open ends with the file.
      while (lines.Next(raw)) {
        const std::string_view entry = text::Trim(raw);
        if (EndsPackersBlock(entry)) {
          if (entry.size() > kEndPackers.size())
            tally.Dropped(lines.Number(), Kind::kWordsAfterEndPackers, entry);
          break;
        }
        ++packerLines;
        if (nextPacker < kMaxPackers) {
          Store(file.PackerLines[nextPacker++], entry, kPackerWidth);
          tally.Stored(lines.Number(), entry, kPackerWidth);
        } else if (!entry.empty()) {
          tally.Dropped(lines.Number(), Kind::kPastSixtiethPacker, entry, packerLines);
        }
      }
    } else {
      bool stored = false;
      for (std::size_t i = 0; i < paths.size() && !stored; ++i) {
        const auto& [name, field] = paths[i];
        if (BeginsWith(line, name)) {
          Store(file.*field, line, kPathWidth);
          tally.StoredOver(kFirstPathSlot + static_cast<int>(i), name, number, line, kPathWidth);
          stored = true;
        }
      }
      if (!stored && !line.empty())
        tally.Dropped(number,
                      BeginsWith(line, kEndPackers) ? Kind::kStrayEndPackers : Kind::kNoKeyword,
                      line);
    }
  }
  file.AkaCount = nextAka;
  // Every line read into a block counts, a blank first one too: TARNO reads the lines after it.
  file.PackerCount = nextPacker;
  tally.Finish(file, lines);
}

}  // namespace lumeck::ctlfile
