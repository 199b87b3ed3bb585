#include "app/completion_words.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "app/command_line.h"
#include "app/edit_requests.h"
#include "ctlfile/keywords.h"
#include "kit/colour_scheme.h"

namespace lumeck::app {
namespace {

// The completion's lines by the word they offer: what follows the word.
std::map<std::string, std::string> Lines() {
  std::map<std::string, std::string> lines;
  std::istringstream in(CompletionWords());
  for (std::string line; std::getline(in, line);) {
    const std::size_t blank = line.find(' ');
    EXPECT_NE(blank, std::string::npos) << line;
    EXPECT_TRUE(lines.emplace(line.substr(0, blank), line.substr(blank + 1)).second) << line;
  }
  return lines;
}

std::string KeywordsWhere(bool (*takes)(const ctlfile::KeywordFamily&), const char* after) {
  std::string out = "keyword";
  for (const ctlfile::KeywordFamily& family : ctlfile::Keywords())
    if (takes(family)) out += " " + std::string(family.Name) + after;
  return out;
}

// Every option of the table is offered as --help spells it, and nothing else; the hidden one
// is neither offered nor told.
TEST(CompletionWords, OfferEveryOptionOfTheTable) {
  std::map<std::string, std::string> lines = Lines();
  const std::string help = HelpText();
  for (const OptionEntry& entry : OptionTable()) {
    const std::string name(entry.Long);
    if (entry.Hidden) {
      EXPECT_EQ(lines.count(name), 0u) << name;
      EXPECT_EQ(help.find(name), std::string::npos) << name;
      continue;
    }
    const bool joined = !entry.Short.empty() && !entry.Argument.empty();
    const std::string offered = name + (joined ? "=" : "");
    ASSERT_EQ(lines.count(offered), 1u) << offered;
    EXPECT_NE(help.find(offered), std::string::npos) << offered;
    EXPECT_EQ(lines[offered] == "-", entry.Argument.empty()) << offered;
    if (!entry.Short.empty()) {
      EXPECT_EQ(lines[std::string(entry.Short)], lines[offered]) << entry.Short;
      lines.erase(std::string(entry.Short));
    }
    lines.erase(offered);
  }
  for (const auto& [word, what] : lines) {
    EXPECT_EQ(what, "tail") << word;
    EXPECT_TRUE(kit::IsMonochromeSwitch(word)) << word;
  }
}

// The keywords each option takes are the table's, as the edits take them.
TEST(CompletionWords, OfferTheKeywordsEachOptionTakes) {
  std::map<std::string, std::string> lines = Lines();
  EXPECT_EQ(lines["--get"], KeywordsWhere([](const ctlfile::KeywordFamily&) { return true; }, ""));
  EXPECT_EQ(lines["--set"], KeywordsWhere(
                                [](const ctlfile::KeywordFamily& family) {
                                  return VerbTakes(EditRequest::Verb::kSet, family);
                                },
                                "="));
  for (const char* option : {"--add", "--delete"})
    EXPECT_EQ(lines[option],
              KeywordsWhere(
                  [](const ctlfile::KeywordFamily& family) { return family.Line == nullptr; }, "="))
        << option;
  // Each of them is taken by the command line as offered.
  for (const char* option : {"--set", "--add", "--delete"}) {
    std::istringstream words(lines[option]);
    std::string word;
    words >> word;
    while (words >> word) {
      EditRequest request;
      const std::string rule = ParseEditRequest(option, word, request);
      EXPECT_EQ(rule, "an empty value is refused") << option << " " << word;
    }
  }
}

// A listed file's name after the options that name one; a new name, a directory and an address
// are left to the user.
TEST(CompletionWords, TellWhatEachArgumentIs) {
  std::map<std::string, std::string> lines = Lines();
  const std::pair<const char*, const char*> cases[] = {
      {"-C", "directory"},
      {"--directory=", "directory"},
      {"--print", "listed"},
      {"--edit", "listed"},
      {"--delete-file", "listed"},
      {"--add-file", "text"},
      {"--set-node", "text"},
      {"--check", "-"},
      {"--list", "-"},
  };
  for (const auto& [option, what] : cases) EXPECT_EQ(lines[option], what) << option;
}

}  // namespace
}  // namespace lumeck::app
