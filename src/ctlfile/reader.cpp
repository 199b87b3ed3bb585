#include "ctlfile/reader.h"

#include <algorithm>
#include <array>
#include <utility>

#include "ctlfile/keywords.h"
#include "files/dos_lines.h"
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

// What a first read learns that the notes of a second one need: the line each field where the
// last one wins ends with, and whether any packers block is written at all.
struct Survey {
  std::array<int, kSlots> LastLine{};
  int PackerCount = 0;
};

// The notes' side of a read. Without a sink every call returns at once, so the interactive read
// pays for nothing it does not use. With a survey only (a first read), it learns the last lines;
// with a sink and the survey of a first read, it hands on each note at its own line.
class Tally {
 public:
  using Kind = ReadNote::Kind;

  Tally(const NoteSink* sink, Survey* survey, const KeptSink* kept = nullptr)
      : sink_(sink), survey_(survey), kept_(kept) {}

  // A line of `keyword` stored in a field of `width` that no later line replaces.
  void Stored(Keyword keyword, int line, std::string_view text, std::size_t width) {
    if (sink_ == nullptr) return;
    if (text.size() > width) Note(line, Kind::kCut, text, static_cast<int>(width));
    Kept(keyword, line, text);
  }

  // A line stored in a field where the last one wins: it is replaced unless it is that last one,
  // and that one may be cut.
  void StoredOver(int slot, Keyword family, std::string_view keyword, int line,
                  std::string_view text, std::size_t width) {
    if (sink_ == nullptr) {
      if (survey_ != nullptr) survey_->LastLine[slot] = line;
      return;
    }
    const int last = survey_->LastLine[slot];
    if (line != last) {
      (*sink_)({line, Kind::kReplaced, text::UpperAscii(text), last, keyword});
      return;
    }
    if (text.size() > width) Note(line, Kind::kCut, text, static_cast<int>(width));
    Kept(family, line, text);
  }

  void Dropped(int line, Kind kind, std::string_view text, int number = 0) {
    if (sink_ == nullptr) return;
    // With no block written at all each block is lost whole, words after its keywords with it.
    const bool inBlock = kind == Kind::kWordsAfterPackers || kind == Kind::kWordsAfterEndPackers;
    if (inBlock && survey_->PackerCount == 0) return;
    Note(line, kind, text, number);
  }

  void BlockOpened(int line) {
    if (sink_ != nullptr && survey_->PackerCount == 0) Note(line, Kind::kEmptyBlock, kPackers, 0);
  }

  // What is known only once the whole file has been read: it stands after every line.
  void Finish(const files::LineCursor& lines) {
    if (sink_ == nullptr) return;
    if (lines.AfterEnd().find_first_not_of(" \r\n\x1a") != std::string_view::npos)
      Note(lines.EndByteLine(), Kind::kAfterEndByte, {}, 0);
  }

 private:
  void Note(int line, Kind kind, std::string_view text, int number) {
    (*sink_)({line, kind, text::UpperAscii(text), number, {}});
  }

  void Kept(Keyword keyword, int line, std::string_view text) {
    if (kept_ != nullptr && *kept_) (*kept_)({line, keyword, text});
  }

  const NoteSink* sink_;
  Survey* survey_;
  const KeptSink* kept_;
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

namespace {

void Read(ControlFile& file, std::string_view bytes, Tally& tally) {
  using Kind = ReadNote::Kind;
  // The path keywords' names measured once, not on every line.
  struct PathField {
    std::string_view Name;
    std::string ControlFile::*Line;
    Keyword Family;
  };
  std::array<PathField, kPathKeywordCount> paths;
  for (std::size_t i = 0; i < paths.size(); ++i)
    paths[i] = {PathKeywords()[i].Name, PathKeywords()[i].Line, PathKeywords()[i].Keyword};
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
      tally.StoredOver(kNodeSlot, Keyword::kNode, kNode, number, line, kNodeWidth);
    } else if (BeginsWith(line, kAka)) {
      ++akaLines;
      if (nextAka < kMaxAkas) {
        Store(file.AkaLines[nextAka++], line, kAkaWidth);
        tally.Stored(Keyword::kAka, number, line, kAkaWidth);
      } else {
        tally.Dropped(number, Kind::kPastTenthAka, line, akaLines);
      }
    } else if (BeginsWith(line, kPointnet)) {
      Store(file.PointnetLine, line, kPointnetWidth);
      tally.StoredOver(kPointnetSlot, Keyword::kPointnet, kPointnet, number, line, kPointnetWidth);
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
          tally.Stored(Keyword::kPackers, lines.Number(), entry, kPackerWidth);
        } else if (!entry.empty()) {
          tally.Dropped(lines.Number(), Kind::kPastSixtiethPacker, entry, packerLines);
        }
      }
    } else {
      bool stored = false;
      for (std::size_t i = 0; i < paths.size() && !stored; ++i) {
        const auto& [name, field, family] = paths[i];
        if (BeginsWith(line, name)) {
          Store(file.*field, line, kPathWidth);
          tally.StoredOver(kFirstPathSlot + static_cast<int>(i), family, name, number, line,
                           kPathWidth);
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
  tally.Finish(lines);
}

}  // namespace

void ReadControlFile(ControlFile& file, std::string_view bytes, const NoteSink& sink,
                     const KeptSink& kept) {
  ControlFile scratch = file;  // the second read's model, the same as the first's
  Survey survey;
  Tally first(nullptr, &survey);
  Read(file, bytes, first);
  survey.PackerCount = file.PackerCount;
  Tally second(&sink, &survey, &kept);
  Read(scratch, bytes, second);
}

void ReadControlFile(ControlFile& file, std::string_view bytes, ReadReport* report) {
  if (report == nullptr) {
    Tally none(nullptr, nullptr);
    Read(file, bytes, none);
    return;
  }
  ReadControlFile(file, bytes, [report](const ReadNote& note) { report->Notes.push_back(note); });
}

}  // namespace lumeck::ctlfile
