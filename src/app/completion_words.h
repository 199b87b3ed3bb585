#pragma once
// What the bash completion offers, told by the program from its own tables, so that the script
// keeps no list of options or keywords of its own.
#include <string>

namespace lumeck::app {

// A line for each option as it is offered ("-C", "--directory=", "--print"), then what its
// argument is: "-" (none), "directory", "listed" (a listed control file, as --list prints
// them), "keyword" followed by the keywords it takes ("NODE=", or "NODE" for --get), or "text"
// (nothing to offer); and a line "/M tail" for each word of the command tail.
std::string CompletionWords();

}  // namespace lumeck::app
