#pragma once
// DOS text files: CRLF lines and a byte 26 at the end.
#include <string>
#include <string_view>
#include <vector>

namespace lumeck::files {

constexpr char kEndOfFile = 26;

// Walks the lines of a DOS text file one at a time, as views into the bytes: CRLF, a lone LF or
// a lone CR ends a line, byte 26 ends the file, a last line without a line end still counts.
// A run of CRs followed by LF is one line end: a file converted to DOS line ends twice has
// CR CR LF, and its lines must not gain empty ones in between.
// One pass and no memory beyond the bytes, whatever their size.
class LineCursor {
 public:
  explicit LineCursor(std::string_view bytes)
      : bytes_(bytes.substr(0, bytes.find(files::kEndOfFile))),
        hasEndByte_(bytes_.size() < bytes.size()),
        afterEnd_(hasEndByte_ ? bytes.substr(bytes_.size() + 1) : std::string_view{}) {}

  // The next line without its line end; false once the bytes are used up.
  bool Next(std::string_view& line) {
    if (position_ >= bytes_.size()) return false;
    std::size_t end = position_;
    while (end < bytes_.size() && bytes_[end] != '\r' && bytes_[end] != '\n') ++end;
    line = bytes_.substr(position_, end - position_);
    position_ = end + 1;
    if (end < bytes_.size() && bytes_[end] == '\r' && end >= loneUntil_) {
      std::size_t run = end;
      while (run < bytes_.size() && bytes_[run] == '\r') ++run;
      if (run < bytes_.size() && bytes_[run] == '\n') {
        position_ = run + 1;
      } else {
        loneUntil_ = run;  // each CR of this run ends a line: the run is not scanned again
      }
    }
    ++number_;
    return true;
  }

  // The number (from 1) of the line Next gave last; 0 before the first.
  int Number() const { return number_; }

  // The bytes after the end-of-file byte 26, and the number of the line that holds that byte
  // (0 when there is none). The line number is known once Next has returned false.
  std::string_view AfterEnd() const { return afterEnd_; }
  int EndByteLine() const {
    if (!hasEndByte_) return 0;
    const bool onALineOfItsOwn = bytes_.empty() || bytes_.back() == '\r' || bytes_.back() == '\n';
    return onALineOfItsOwn ? number_ + 1 : number_;
  }

 private:
  std::string_view bytes_;
  bool hasEndByte_;
  std::string_view afterEnd_;
  std::size_t position_ = 0;
  std::size_t loneUntil_ = 0;  // the CRs before this position are known not to precede a LF
  int number_ = 0;
};

// Splits bytes into lines as LineCursor walks them: CRLF (or CRs then LF), a lone LF or a lone CR
// ends a line; byte 26 ends the file. A last line without a line end still counts; nothing after
// byte 26 is read.
std::vector<std::string> SplitLines(std::string_view bytes);
// Each line followed by CR LF, then one byte 26.
std::string JoinLines(const std::vector<std::string>& lines);

}  // namespace lumeck::files
