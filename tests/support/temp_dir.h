#pragma once
// A fresh directory that a test works in (the program uses the current directory).
#include <string>

namespace lumeck::test {

class TempDir {
 public:
  TempDir();   // creates it and changes into it
  ~TempDir();  // changes back and removes it
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  void Write(const std::string& name, const std::string& bytes) const;
  std::string Read(const std::string& name) const;
  bool Exists(const std::string& name) const;
  // Names in the directory, sorted.
  std::string Listing() const;

 private:
  std::string path_;
  std::string previous_;
};

}  // namespace lumeck::test
