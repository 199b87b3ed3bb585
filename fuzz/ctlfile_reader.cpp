// Arbitrary bytes as a control file: the model keeps its shape, and what the writer makes of it
// reads back to the same model.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "check.h"
#include "ctlfile/keywords.h"
#include "ctlfile/reader.h"
#include "ctlfile/save_losses.h"
#include "ctlfile/writer.h"
#include "files/dos_lines.h"

namespace {

using namespace lumeck;
using ctlfile::ControlFile;

constexpr std::string_view kAddress = "123/45     ";

// Exact width, and nothing a reader could not have stored: no line end, no end-of-file byte,
// no lower-case letter.
bool Clean(const std::string& field, std::size_t width) {
  if (field.size() != width) return false;
  for (char c : field)
    if (c == '\r' || c == '\n' || c == files::kEndOfFile || (c >= 'a' && c <= 'z')) return false;
  return true;
}

void CheckShape(const ControlFile& file) {
  for (const ctlfile::KeywordFamily& family : ctlfile::Keywords()) {
    const std::string name(family.Name);
    if (family.Line != nullptr) {
      Check(Clean(file.*family.Line, family.Width), name.c_str());
      continue;
    }
    // Entries past the count stay blank: only the reader's own lines are in use.
    ControlFile copy = file;
    const std::span<const std::string> entries = family.Entries(copy);
    const int count = file.*family.Count;
    Check(count >= 0 && count <= family.Maximum, (name + " count").c_str());
    for (int i = 0; i < family.Maximum; ++i) {
      const std::string& entry = entries[static_cast<std::size_t>(i)];
      Check(Clean(entry, family.Width), name.c_str());
      if (i >= count)
        Check(entry == std::string(family.Width, ' '), (name + " past the count").c_str());
    }
  }
}

// The lines, each followed by its line end (CRs then LF, LF, or one CR; none after the last),
// spell out the bytes up to the first byte 26, hold no line end themselves, and are numbered
// one after the other.
void CheckLines(std::string_view bytes) {
  const std::string_view text = bytes.substr(0, bytes.find(files::kEndOfFile));
  files::LineCursor cursor(bytes);
  std::size_t at = 0;
  int count = 0;
  std::string_view line;
  while (cursor.Next(line)) {
    Check(cursor.Number() == ++count, "lines numbered out of turn");
    Check(at < text.size(), "a line past the end of the text");
    Check(text.substr(at, line.size()) == line, "a line that is not the next bytes");
    Check(line.find_first_of("\r\n") == std::string_view::npos, "a line end inside a line");
    at += line.size();
    if (at == text.size()) break;
    Check(text[at] == '\r' || text[at] == '\n', "a line that stops short of its line end");
    std::size_t run = at;
    while (run < text.size() && text[run] == '\r') ++run;
    at = run < text.size() && text[run] == '\n' ? run + 1 : at + 1;
  }
  Check(at == text.size(), "text left over");
  Check(!cursor.Next(line), "a line after the end of the text");
}

ControlFile Read(std::string_view bytes) {
  ControlFile file;
  ctlfile::SetDefaults(file, kAddress);
  ctlfile::ReadControlFile(file, bytes);
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  CheckLines(bytes);

  const ControlFile first = Read(bytes);
  CheckShape(first);

  // The report is a by-product: the model read with it is the same, its notes in line order.
  ControlFile reported;
  ctlfile::SetDefaults(reported, kAddress);
  const ctlfile::SaveLossFinder finder(first);
  int previous = 1;
  std::size_t notes = 0;
  std::size_t losses = 0;
  ctlfile::ReadControlFile(reported, bytes, [&](const ctlfile::ReadNote& note) {
    Check(note.Line >= previous, "notes out of line order");
    previous = note.Line;
    ++notes;
    if (finder.Loss(note)) ++losses;
  });
  Check(reported == first, "the report changed the model");
  Check(losses <= notes, "more losses than notes");

  const std::string written = ctlfile::WriteControlFile(first);
  const ControlFile second = Read(written);
  CheckShape(second);
  Check(ctlfile::WriteControlFile(second) == written, "written file is not a fixed point");

  Check(second == first, "read(write(m)) differs from m");
  return 0;
}
