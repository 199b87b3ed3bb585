#include "ctlfile/reader.h"

#include <algorithm>
#include <array>

#include "ctlfile/keywords.h"
#include "files/dos_lines.h"
#include "text/fixed_text.h"

namespace lumeck::ctlfile {

namespace {

constexpr const KeywordFamily& kNode = FamilyOf(Keyword::kNode);

// A line belongs to a keyword by its first characters alone, compared after upper-casing.
bool BeginsWith(std::string_view line, std::string_view keyword) {
  if (line.size() < keyword.size()) return false;
  for (std::size_t i = 0; i < keyword.size(); ++i)
    if (text::UpperAscii(line[i]) != keyword[i]) return false;
  return true;
}

// No keyword is the beginning of another, so the first family that matches is the only one.
const KeywordFamily* FamilyOfLine(std::string_view line) {
  for (const KeywordFamily& family : Keywords())
    if (BeginsWith(line, family.Name)) return &family;
  return nullptr;
}

// The block family whose end `line` is; nullptr when there is none.
const KeywordFamily* BlockEndedBy(std::string_view line) {
  for (const KeywordFamily& family : Keywords())
    if (family.Writing == Writing::kBlock && BeginsWith(line, family.BlockEnd)) return &family;
  return nullptr;
}

std::size_t IndexOf(const KeywordFamily& family) {
  return static_cast<std::size_t>(family.Keyword);
}

// Only the part of the line that fits is upper-cased and copied: a huge line costs nothing more
// than the scan that found its end.
void Store(std::string& field, std::string_view line, std::size_t width) {
  field.assign(line.substr(0, width));
  for (char& c : field) c = text::UpperAscii(c);
  field.resize(width, ' ');
}

// What a first read learns that the notes of a second one need: the line each single-line
// family ends with (the last one wins), and how many entries each list holds in the end.
struct Survey {
  std::array<int, kKeywordCount> LastLine{};
  std::array<int, kKeywordCount> Count{};
};

// The notes' side of a read. Without a sink every call returns at once, so the interactive read
// pays for nothing it does not use. With a survey only (a first read), it learns the last lines;
// with a sink and the survey of a first read, it hands on each note at its own line.
class Tally {
 public:
  using Kind = ReadNote::Kind;

  Tally(const NoteSink* sink, Survey* survey, const KeptSink* kept = nullptr)
      : sink_(sink), survey_(survey), kept_(kept) {}

  // A line of the list `family` stored in its entry, which no later line replaces.
  void Stored(const KeywordFamily& family, int line, std::string_view text) {
    if (sink_ == nullptr) return;
    if (text.size() > family.Width) Note(line, Kind::kCut, text, static_cast<int>(family.Width));
    Kept(family, line, text);
  }

  // A line stored in a single-line family's field, where the last one wins: it is replaced
  // unless it is that last one, and that one may be cut.
  void StoredOver(const KeywordFamily& family, int line, std::string_view text) {
    if (sink_ == nullptr) {
      if (survey_ != nullptr) survey_->LastLine[IndexOf(family)] = line;
      return;
    }
    const int last = survey_->LastLine[IndexOf(family)];
    if (line != last) {
      Note(line, Kind::kReplaced, text, last, &family);
      return;
    }
    if (text.size() > family.Width) Note(line, Kind::kCut, text, static_cast<int>(family.Width));
    Kept(family, line, text);
  }

  void Dropped(int line, Kind kind, std::string_view text, int number = 0,
               const KeywordFamily* family = nullptr) {
    if (sink_ == nullptr) return;
    // With no block written at all each block is lost whole, words after its keywords with it.
    const bool inBlock = kind == Kind::kWordsAfterName || kind == Kind::kWordsAfterBlockEnd;
    if (inBlock && survey_->Count[IndexOf(*family)] == 0) return;
    Note(line, kind, text, number, family);
  }

  void BlockOpened(const KeywordFamily& block, int line) {
    if (sink_ != nullptr && survey_->Count[IndexOf(block)] == 0)
      Note(line, Kind::kEmptyBlock, block.Name, 0, &block);
  }

  // What is known only once the whole file has been read: it stands after every line.
  void Finish(const files::LineCursor& lines) {
    if (sink_ == nullptr) return;
    if (lines.AfterEnd().find_first_not_of(" \r\n\x1a") != std::string_view::npos)
      Note(lines.EndByteLine(), Kind::kAfterEndByte, {}, 0);
  }

 private:
  void Note(int line, Kind kind, std::string_view text, int number,
            const KeywordFamily* family = nullptr) {
    (*sink_)({line, kind, text::UpperAscii(text), number, family});
  }

  void Kept(const KeywordFamily& family, int line, std::string_view text) {
    if (kept_ != nullptr && *kept_) (*kept_)({line, family.Keyword, text});
  }

  const NoteSink* sink_;
  Survey* survey_;
  const KeptSink* kept_;
};

}  // namespace

bool EndsBlock(const KeywordFamily& block, std::string_view line) {
  return BeginsWith(text::Trim(line), block.BlockEnd);
}

void SetDefaults(ControlFile& file, std::string_view nodeAddress) {
  for (const KeywordFamily& family : Keywords()) {
    if (family.Line != nullptr) {
      file.*family.Line = std::string(family.Width, ' ');
      continue;
    }
    for (std::string& entry : family.Entries(file)) entry = std::string(family.Width, ' ');
    file.*family.Count = 0;
  }
  file.NodeLine = text::Fit(std::string(kNode.Name) + " " + std::string(nodeAddress), kNode.Width);
}

namespace {

void Read(ControlFile& file, std::string_view bytes, Tally& tally) {
  using Kind = ReadNote::Kind;
  files::LineCursor lines(bytes);
  // For each list: the entries taken, and the lines of it read (taken or not).
  std::array<int, kKeywordCount> next{};
  std::array<int, kKeywordCount> seen{};
  auto append = [&](const KeywordFamily& list, std::string_view entry, int number) {
    const std::size_t i = IndexOf(list);
    ++seen[i];
    if (next[i] < list.Maximum) {
      Store(list.Entries(file)[static_cast<std::size_t>(next[i]++)], entry, list.Width);
      tally.Stored(list, number, entry);
    } else if (!entry.empty()) {
      tally.Dropped(number, Kind::kPastLastEntry, entry, seen[i], &list);
    }
  };
  std::string_view raw;
  while (lines.Next(raw)) {
    const std::string_view line = text::Trim(raw);
    const int number = lines.Number();
    const KeywordFamily* family = FamilyOfLine(line);
    if (family == nullptr) {
      if (line.empty()) continue;
      const KeywordFamily* ended = BlockEndedBy(line);
      tally.Dropped(number, ended != nullptr ? Kind::kStrayBlockEnd : Kind::kNoKeyword, line, 0,
                    ended);
    } else if (family->Line != nullptr) {
      Store(file.*family->Line, line, family->Width);
      tally.StoredOver(*family, number, line);
    } else if (family->Writing != Writing::kBlock) {
      append(*family, line, number);
    } else {
      tally.BlockOpened(*family, number);
      if (line.size() > family->Name.size())
        tally.Dropped(number, Kind::kWordsAfterName, line, 0, family);
      // Lines inside the block are entries whatever they hold. Once all entries are taken the
      // rest of the block is still read up to its end, so its surplus lines are not taken for
      // keywords; a block left open ends with the file.
      while (lines.Next(raw)) {
        const std::string_view entry = text::Trim(raw);
        if (EndsBlock(*family, entry)) {
          if (entry.size() > family->BlockEnd.size())
            tally.Dropped(lines.Number(), Kind::kWordsAfterBlockEnd, entry, 0, family);
          break;
        }
        append(*family, entry, lines.Number());
      }
    }
  }
  // Every line read into a block counts, a blank first one too: TARNO reads the lines after it.
  for (const KeywordFamily& list : Keywords())
    if (list.Count != nullptr) file.*list.Count = next[IndexOf(list)];
  tally.Finish(lines);
}

}  // namespace

void ReadControlFile(ControlFile& file, std::string_view bytes, const NoteSink& sink,
                     const KeptSink& kept) {
  ControlFile scratch = file;  // the second read's model, the same as the first's
  Survey survey;
  Tally first(nullptr, &survey);
  Read(file, bytes, first);
  for (const KeywordFamily& list : Keywords())
    if (list.Count != nullptr) survey.Count[IndexOf(list)] = file.*list.Count;
  Tally second(&sink, &survey, &kept);
  Read(scratch, bytes, second);
}

void ReadControlFile(ControlFile& file, std::string_view bytes) {
  Tally none(nullptr, nullptr);
  Read(file, bytes, none);
}

}  // namespace lumeck::ctlfile
