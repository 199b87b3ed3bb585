#pragma once
#include <stdexcept>
#include <string>

namespace lumeck::files {

// The reason given for a file that exists but is not a regular file (a pipe, a device, a
// socket); a directory is reported as the system reports it.
constexpr const char* kNotRegularFile = "Not a regular file";

// A file that could not be opened, read or written: its name and the reason, with the system's
// error number where the system gave the reason (0 for a reason of the program's own).
class FileError : public std::runtime_error {
 public:
  FileError(std::string file, std::string reason)
      : std::runtime_error(file + ": " + reason),
        file_(std::move(file)),
        reason_(std::move(reason)) {}
  FileError(std::string file, int error) : FileError(std::move(file), SystemReason(error)) {
    error_ = error;
  }
  const std::string& file() const { return file_; }
  const std::string& reason() const { return reason_; }
  int error() const { return error_; }

 private:
  static std::string SystemReason(int error);

  std::string file_;
  std::string reason_;
  int error_ = 0;
};

}  // namespace lumeck::files
