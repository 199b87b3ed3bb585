#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ctlfile/control_file.h"

namespace lumeck::ctlfile {

struct KeywordFamily;

// One line, or part of one, that a read did not take into the model as the file has it.
struct ReadNote {
  enum class Kind {
    kNoKeyword,           // a line of no keyword the model holds (blank lines are not noted)
    kReplaced,            // a single line's keyword line that a later one of its keyword replaced
    kPastLastEntry,       // a list's line after the last it holds (blank ones are not noted)
    kCut,                 // a stored line longer than its field
    kWordsAfterName,      // text after the keyword on the line opening a block
    kWordsAfterBlockEnd,  // text after the line closing a block
    kStrayBlockEnd,       // a block's closing line with no block open
    kEmptyBlock,          // a block's opening line, in a file whose blocks hold no line at all
    kAfterEndByte,        // more than blanks and line ends after the byte 26 (at its line)
  };
  int Line = 0;  // from 1
  Kind What = Kind::kNoKeyword;
  std::string Text;  // the whole line trimmed and upper-cased, as the reader compares it
  // kReplaced: the line that stands in the end; kPastLastEntry: the line's place among its kind;
  // kCut: the width of the field.
  int Number = 0;
  // The family of the line: kReplaced, kPastLastEntry and the block's notes.
  const KeywordFamily* Family = nullptr;
};

// Takes each note of a read as it comes.
using NoteSink = std::function<void(const ReadNote&)>;

// A line whose value the model keeps, as the file holds it: trimmed, in its own case and whole
// (a cut one is also noted). The NODE, POINTNET and path lines that stand in the end, the AKA
// lines up to the tenth, the packer lines up to the sixtieth.
struct KeptLine {
  int Line = 0;  // from 1
  ctlfile::Keyword Keyword = ctlfile::Keyword::kNode;
  std::string_view Text;
};
using KeptSink = std::function<void(const KeptLine&)>;

// The model with its defaults: NODE from the 11-character default address, everything else empty.
// FileName and ListPosition are left as given.
void SetDefaults(ControlFile& file, std::string_view nodeAddress);

// True when `line`, with blanks around it and in any case, begins with the end of the block
// family `block` (ENDPACKERS): read inside the block, it ends the block.
bool EndsBlock(const KeywordFamily& block, std::string_view line);

// Reads a control file's bytes over the model (the defaults set first by the caller).
void ReadControlFile(ControlFile& file, std::string_view bytes);
// The same, and hands each note of what the model does not take as the file has it to `sink`,
// in the order of their lines, keeping none, so that the notes of a file of any size cost no
// memory; the model is the same. The bytes are read twice: the model in `file` is complete
// before the first note comes. With `kept`, each kept line is handed to it as well, in line
// order with the notes.
void ReadControlFile(ControlFile& file, std::string_view bytes, const NoteSink& sink,
                     const KeptSink& kept = {});

}  // namespace lumeck::ctlfile
