/*
 * Turns the option table into plain text lines, one per spelling of each option that is not
 * hidden, pairing it with the kind of argument to complete. Keyword lists come from the keyword
 * families, narrowed to what the option's verb takes.
 */
#include "app/completion_words.h"

#include <string_view>

#include "app/command_line.h"
#include "app/edit_requests.h"
#include "ctlfile/keywords.h"

namespace lumeck::app {

namespace {

// An exact "KEYWORD=VALUE" filters the families by verb and ends each name in "="; any other
// argument lists every family bare.
std::string Keywords(std::string_view argument, std::string_view option) {
  std::string out = "keyword";
  const bool edit = argument == "KEYWORD=VALUE";
  for (const ctlfile::KeywordFamily& family : ctlfile::Keywords())
    if (!edit || VerbTakes(VerbOf(option), family))
      out += " " + std::string(family.Name) + (edit ? "=" : "");
  return out;
}

std::string ArgumentOf(const OptionEntry& entry) {
  const std::string_view argument = entry.Argument;
  if (argument.empty()) return "-";
  if (argument == "DIR") return "directory";
  if (argument.starts_with("KEYWORD")) return Keywords(argument, entry.Long);
  // A NAME is one of the list, but for the name --add-file adds.
  if (argument == "NAME" && entry.Long != "--add-file") return "listed";
  return "text";
}

}  // namespace

std::string CompletionWords() {
  std::string out;
  for (const OptionEntry& entry : OptionTable()) {
    if (entry.Hidden) continue;
    const std::string argument = ArgumentOf(entry);
    // With both spellings an option gets two lines: "-C directory", then "--directory= directory".
    if (!entry.Short.empty()) out += std::string(entry.Short) + " " + argument + "\n";
    // Offered as --help spells it: "--directory=" beside "-C DIR", "--print" alone.
    const bool joined = !entry.Short.empty() && !entry.Argument.empty();
    out += std::string(entry.Long) + (joined ? "=" : "") + " " + argument + "\n";
  }
  // A tail word has no table entry, so its line is written here.
  out += "/M tail\n";
  return out;
}

}  // namespace lumeck::app
