#pragma once
#include <stdexcept>
#include <string>

namespace lumeck::files {

// The reason given for a file that exists but is not a regular file (a pipe, a device, a
// socket); a directory is reported as the system reports it.
constexpr const char* kNotRegularFile = "Not a regular file";

// A file that could not be opened, read or written: its name and the system's reason.
class FileError : public std::runtime_error {
 public:
  FileError(std::string file, std::string reason)
      : std::runtime_error(file + ": " + reason),
        file_(std::move(file)),
        reason_(std::move(reason)) {}
  const std::string& file() const { return file_; }
  const std::string& reason() const { return reason_; }

 private:
  std::string file_;
  std::string reason_;
};

}  // namespace lumeck::files
