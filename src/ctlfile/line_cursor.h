#pragma once
// Walks the lines of a DOS text file one at a time, as views into the bytes: the same lines as
// files::SplitLines gives, without copying them. A control file can be any size; reading it
// must cost one pass and no memory beyond the bytes themselves.
#include <string_view>

#include "files/text_file.h"

namespace lumeck::ctlfile {

class LineCursor {
 public:
  explicit LineCursor(std::string_view bytes)
      : bytes_(bytes.substr(0, bytes.find(files::kEndOfFile))) {}

  // The next line without its line end; false once the bytes are used up.
  bool Next(std::string_view& line) {
    if (position_ >= bytes_.size()) return false;
    std::size_t end = position_;
    while (end < bytes_.size() && bytes_[end] != '\r' && bytes_[end] != '\n') ++end;
    line = bytes_.substr(position_, end - position_);
    position_ = end + 1;
    if (end + 1 < bytes_.size() && bytes_[end] == '\r' && bytes_[end + 1] == '\n') ++position_;
    return true;
  }

 private:
  std::string_view bytes_;
  std::size_t position_ = 0;
};

}  // namespace lumeck::ctlfile
